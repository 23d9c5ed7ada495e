/*
 * Checks the parser that turns a received text into rows of fields. Byte 0x0c ends a field and
 * 0x0d ends a record, and a record counts only once its 0x0d has arrived. Rows pile up over
 * successive calls until Clear, and GetField and FindRow then read them by row and column.
 */
#include "core/RecvDataList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Records = std::vector<std::vector<std::string>>;

TEST(RecvDataList, SplitsRecordsAndFields) {
  // The literals are split after each escape because a hex escape takes in every hex digit that
  // follows: "\x0cb" would be read as one escape, not as 0x0c and the letter b.
  const struct {
    const char* name;
    std::string text;
    int added;
    Records records;
  } cases[] = {
      {"two records, an empty last field", "a\x0c"
                                           "b\x0d"
                                           "c\x0c\x0d",
       2, {{"a", "b"}, {"c", ""}}},
      {"no record separator gives no record", "a\x0c"
                                              "b\x0c"
                                              "c",
       0, {}},
      {"an unended last record is dropped", "x\x0dy\x0cz", 1, {{"x"}}},
      {"an empty record has one empty field", "\x0d", 1, {{""}}},
      {"empty text", "", 0, {}},
      {"GBK text passes whole", "名字\x0c等级\x0d", 1, {{"名字", "等级"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRecvDataList list(5, nullptr, -1);
    EXPECT_EQ(list.AnalyseTheData(c.text.data(), static_cast<int>(c.text.size())), c.added);
    // Rebuilding the rows as nested vectors lets one comparison cover the row count, the field
    // counts and the texts.
    Records records(static_cast<std::size_t>(list.GetRowCount()));
    for (int row = 0; row < list.GetRowCount(); ++row) {
      for (int column = 0; column < list.GetFieldCount(row); ++column) {
        records[static_cast<std::size_t>(row)].push_back(list.GetField(row, column));
      }
    }
    EXPECT_EQ(records, c.records);
  }
}

TEST(RecvDataList, ANegativeLengthRunsToTheZeroAndANullTextIsRefused) {
  CRecvDataList list(2, "a\x0c"
                        "b\x0d",
                     -1);
  EXPECT_EQ(list.GetRowCount(), 1);
  // A null text answers -1, unlike a text without complete records, which answers 0, and the row
  // already held stays.
  EXPECT_EQ(list.AnalyseTheData(nullptr, 5), -1);
  // Later replies add to the rows held until the owner clears them.
  EXPECT_EQ(list.AnalyseTheData("c\x0d", -1), 1);
  EXPECT_EQ(list.GetRowCount(), 2);
  list.Clear();
  EXPECT_EQ(list.GetRowCount(), 0);
}

TEST(RecvDataList, GetFieldAnswersNullOutsideTheRecords) {
  CRecvDataList list(2, "a\x0c"
                        "b\x0d"
                        "c\x0c\x0d",
                     -1);
  // An empty field that exists is an empty string, while a place outside the records is null, so
  // callers can tell them apart.
  EXPECT_STREQ(list.GetField(1, 1), "");
  EXPECT_STREQ(list.GetField(0, 0), "a");
  EXPECT_EQ(list.GetField(2, 0), nullptr);
  EXPECT_EQ(list.GetField(0, 2), nullptr);
  EXPECT_EQ(list.GetField(-1, 0), nullptr);
  EXPECT_EQ(list.GetField(0, -1), nullptr);
}

TEST(RecvDataList, RowsBeyondSixteenBitsKeepTheirOwnIndex) {
  std::string text;
  // Each row holds its own number, which makes a wrong row visible: 65536 cut to 16 bits would be
  // 0 and return "0".
  for (int row = 0; row <= 65536; ++row) text += std::to_string(row) + "\x0d";
  CRecvDataList list(1, text.c_str(), static_cast<int>(text.size()));
  ASSERT_EQ(list.GetRowCount(), 65537);
  EXPECT_STREQ(list.GetField(65536, 0), "65536");
  EXPECT_EQ(list.GetField(65537, 0), nullptr);
  // The column must not be cut either, or 65536 would find column 0.
  EXPECT_EQ(list.GetField(0, 65536), nullptr);
}

TEST(RecvDataList, FindRowSearchesAHalfOpenRangeCutToTheRows) {
  CRecvDataList list(2, "k\x0c"
                        "1\x0d"
                        "m\x0c"
                        "2\x0d"
                        "k\x0c"
                        "3\x0d",
                     -1);
  // The arguments are the text, the column to compare, the first row and the row after the last.
  EXPECT_EQ(list.FindRow("k", 0, 0, 3), 0);
  EXPECT_EQ(list.FindRow("k", 0, 1, 3), 2);
  EXPECT_EQ(list.FindRow("k", 0, 1, 2), -1);   // the end row is excluded
  EXPECT_EQ(list.FindRow("k", 0, 1, 100), 2);  // an end beyond the rows is cut
  EXPECT_EQ(list.FindRow("2", 1, 0, 3), 1);
  EXPECT_EQ(list.FindRow("x", 0, 0, 3), -1);
  EXPECT_EQ(list.FindRow(nullptr, 0, 0, 3), -1);
  EXPECT_EQ(list.FindRow("k", 5, 0, 3), -1);  // no such column
  CRecvDataList empty(2, nullptr, -1);
  EXPECT_EQ(empty.FindRow("k", 0, 0, 10), -1);
}
