/*
 * Checks how a feedback text becomes a form body and how that body is posted. FormatFeedbackForm
 * turns line breaks into marks, percent-encodes the value and stops at the size limit on a whole
 * piece; SendFeedbackReport reads host and path from data/game.ini and posts the form. The sending
 * tests write that ini into a temporary install, and a local server records what arrives.
 */
#include "net/FeedbackReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

TEST(FeedbackForm, LineBreaksBecomeMarksAndTheValueIsEncoded) {
  // CR LF counts as one break, and so does a run of LFs, but two CRs count as two. The marks are
  // encoded with the rest of the value, so each appears as %3Cbr%3E.
  const struct {
    const char* name;
    std::string text;
    std::string form;
  } cases[] = {
      {"CR LF and a run of LFs give one mark each", "a\r\nb\n\nc", "VorelBug=a%3Cbr%3Eb%3Cbr%3Ec"},
      {"each CR is a mark", "a\r\rb", "VorelBug=a%3Cbr%3E%3Cbr%3Eb"},
      {"form separators survive", "x=1&y=2", "VorelBug=x%3D1%26y%3D2"},
      {"percent and plus survive", "100% +1", "VorelBug=100%25+%2B1"},
      {"unreserved characters stay", "Aa0-_.*", "VorelBug=Aa0-_.*"},
      {"GBK bytes are escaped", "错", "VorelBug=%B4%ED"},
      {"empty text", "", "VorelBug="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatFeedbackForm(kFeedbackFieldName, c.text.c_str()), c.form);
  }
  // A null text is treated like an empty one.
  EXPECT_EQ(FormatFeedbackForm(kFeedbackFieldName, nullptr), "VorelBug=");
}

TEST(FeedbackForm, ALongTextIsCutToTheLimitWithoutSplittingACharacterOrAMark) {
  // "VorelBug=" and the terminating zero leave 10230 bytes for the value.
  const std::string plain(20000, 'a');
  EXPECT_EQ(FormatFeedbackForm(kFeedbackFieldName, plain.c_str()).size(), 9 + 10230u);

  // Encoded, the pair takes six bytes and one is left, so the whole character goes; a lone %B4
  // would be half a character.
  const std::string gbk = std::string(10229, 'a') + "错";  // the pair would end one byte too late
  EXPECT_EQ(FormatFeedbackForm(kFeedbackFieldName, gbk.c_str()), "VorelBug=" + std::string(10229, 'a'));

  const std::string marked = std::string(10227, 'a') + "\n";  // the mark needs 4 bytes, 3 are left
  EXPECT_EQ(FormatFeedbackForm(kFeedbackFieldName, marked.c_str()), "VorelBug=" + std::string(10227, 'a'));
}

// The limit holds for the encoded form: texts whose characters all need escapes are cut on a
// whole escape, far shorter than the same number of plain bytes.
TEST(FeedbackForm, TheEncodedFormFitsTheLimitAndEndsOnAWholeEscape) {
  // With 10230 bytes for the value, six-byte pieces fit 1705 times and three-byte ones 3410 times
  // without a rest. Eight-byte marks fit 1278 times, which is 10224 bytes and leaves six unused.
  const struct {
    const char* name;
    std::string text;
    std::string unit;  // the encoded form of one repeated piece
  } cases[] = {
      {"double-byte characters", [] { std::string t; for (int i = 0; i < 5000; ++i) t += "错"; return t; }(), "%B4%ED"},
      {"escaped single bytes", std::string(20000, '%'), "%25"},
      {"line breaks", std::string(20000, '\r'), "%3Cbr%3E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string form = FormatFeedbackForm(kFeedbackFieldName, c.text.c_str());
    // Strictly below the limit, because the terminating zero needs a byte too.
    ASSERT_LT(form.size(), kFeedbackFormLimit);
    const std::string value = form.substr(9);
    EXPECT_GT(value.size() + c.unit.size(), kFeedbackFormLimit - 10) << "cut only when the next piece does not fit";
    ASSERT_EQ(value.size() % c.unit.size(), 0u);
    for (std::size_t at = 0; at < value.size(); at += c.unit.size()) ASSERT_EQ(value.compare(at, c.unit.size(), c.unit), 0) << at;
  }
}

TEST(SendFeedbackReport, PostsTheFormToTheConfiguredService) {
  TempInstall install;
  LoopbackHttpServer server;
  // The path is given without a leading slash, and the request line must have one.
  install.Write("data/game.ini", "[Config]\nFeedBack=" + server.HostAndPort() + "\nFDFileName=app/bug/bug.asp\n");
  ASSERT_TRUE(SendFeedbackReport("line one\r\nA&B=100%"));
  const std::vector<LoopbackHttpServer::Request> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/app/bug/bug.asp");
  EXPECT_EQ(requests[0].version, "HTTP/1.0");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].body, "VorelBug=line+one%3Cbr%3EA%26B%3D100%25");
}

TEST(SendFeedbackReport, ShortSettingsOrAnUnreachableServiceSendNothing) {
  const struct {
    const char* name;
    std::string ini;
  } cases[] = {
      {"a host of four characters", "[Config]\nFeedBack=abcd\n"},
      {"a path of four characters", "[Config]\nFeedBack=127.0.0.1:9\nFDFileName=a.sp\n"},
      {"nobody listening", "[Config]\nFeedBack=127.0.0.1:9\n"},
      {"a host that is not a host name", "[Config]\nFeedBack=evil host/../x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new install for each case keeps one case's settings out of the next.
    TempInstall install;
    install.Write("data/game.ini", c.ini);
    EXPECT_FALSE(SendFeedbackReport("text"));
  }
}
