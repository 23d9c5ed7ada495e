/*
 * Tests the loading and formatting of the online award text and the parsing of task trace
 * snippets. The first test writes packed tables into a temporary install and loads them through
 * the manager, while the other two pass XML text in directly. Together they fix what survives a
 * repeated load or parse: a loaded award text stays, and a snippet replaces only the parts it
 * names.
 */
#include <gtest/gtest.h>

#include "TableFiles.h"
#include "gamedata/AreaConfigMgrMgr.h"
#include "gamedata/XmlTaskTraceParse.h"

namespace {

// Relative to the working folder, whereas install.Write takes its path from the root of the
// install; both lead to the same file.
constexpr const char* kAreaConfigPath = "../data/help/AreaConfigMgr.pkt";

TEST(AreaConfigMgrMgrTest, LoadsOnceAndRetriesOnlyWhileMissing) {
  TempInstall install;
  CAreaConfigMgrMgr mgr;
  mgr.LoadFile(kAreaConfigPath);
  // A missing file does not count as loaded, so the next LoadFile tries again.
  EXPECT_FALSE(mgr.IsLoaded());
  install.Write("data/help/AreaConfigMgr.pkt",
                PackedTable("<a><OnlineAward content=\"one\"/><onlineaward content=\"x\"/>"
                            "<OnlineAward content=\"%s 还有 %d 分钟\"/></a>"));
  mgr.LoadFile(kAreaConfigPath);
  EXPECT_TRUE(mgr.IsLoaded());
  EXPECT_EQ(mgr.GetContent(), "%s 还有 %d 分钟");  // the last "OnlineAward"
  install.Write("data/help/AreaConfigMgr.pkt", PackedTable("<a><OnlineAward content=\"new\"/></a>"));
  // The file now holds "new", but a loaded manager does not read it again.
  mgr.LoadFile(kAreaConfigPath);
  EXPECT_EQ(mgr.GetContent(), "%s 还有 %d 分钟");

  for (const BadPackedFile& bad : BadPackedFiles("<a><OnlineAward content=\"x\"/></a>")) {
    install.Write("data/help/AreaConfigMgr.pkt", bad.bytes);
    CAreaConfigMgrMgr given;
    given.LoadFile(kAreaConfigPath);
    EXPECT_TRUE(given.IsLoaded()) << bad.what;  // given up for good
    EXPECT_EQ(given.GetContent(), "") << bad.what;
  }
}

TEST(AreaConfigMgrMgrTest, ContentIsFormattedOnlyWithMatchingConversions) {
  // The text is formatted only if it takes one string and then one integer; otherwise it comes
  // back unchanged. With 42, %05d gives 00042 and %x gives 2a. In %-4s the name fills two of the
  // four places, so two spaces follow.
  const struct {
    const char* content;
    const char* shown;
  } cases[] = {
      {"%s 还有 %d 分钟", "甲 还有 42 分钟"},
      {"%-4s|%05d|100%%", "甲  |00042|100%"},
      {"%s %x", "甲 2a"},
      {"%d %s", "%d %s"},      // wrong order
      {"%s", "%s"},            // too few
      {"%s %d %d", "%s %d %d"},  // too many
      {"%s %ld", "%s %ld"},    // length modifiers are not taken
      {"%s %*d", "%s %*d"},
      {"%s %n", "%s %n"},
      {"%s %9999d", "%s %9999d"},
      {"%s %d%", "%s %d%"},
      {"no conversions", "no conversions"},
  };
  for (const auto& c : cases) {
    CAreaConfigMgrMgr mgr;
    mgr.LoadXmlText(std::string("<a><OnlineAward content=\"") + c.content + "\"/></a>");
    EXPECT_EQ(mgr.FormatContent("甲", 42), c.shown) << c.content;
  }
}

TEST(XmlTaskTraceParseTest, SnippetsFillTheirParts) {
  CXmlTaskTraceParse parse;
  ASSERT_TRUE(parse.ParseTaskXml("<Npc Name=\"村长\" Color=\"ff0000ff\"/>"));
  EXPECT_EQ(parse.m_npc.m_name, "村长");
  EXPECT_EQ(parse.m_npc.m_color, 0xFF0000FFu);
  EXPECT_EQ(parse.GetLastPart(), &parse.m_npc);

  ASSERT_TRUE(parse.ParseTaskXml("<Npc Name=\"铁匠\"/><Text Name=\"去看看\"/>"));
  // The new snippet names Npc without a colour, so the blue set by the first one must not remain.
  EXPECT_EQ(parse.m_npc.m_color, 0xFF00FF00u);  // the default again
  EXPECT_EQ(parse.GetLastKind(), "Text");
  EXPECT_EQ(parse.GetLastPart(), &parse.m_text);
  EXPECT_EQ(parse.m_text.m_color, 0xFFFF7D00u);

  ASSERT_TRUE(parse.ParseTaskXml("<Monster Name=\"野狼\"/><Location Name=\"东郊\"/><Other/>"));
  EXPECT_EQ(parse.GetLastKind(), "Other");
  // An unknown element still becomes the last kind, but it has no part, so the pointer is null and
  // callers must test it.
  EXPECT_EQ(parse.GetLastPart(), nullptr);
  EXPECT_EQ(parse.m_monster.m_color, 0xFF00FF00u);
  EXPECT_EQ(parse.m_location.m_color, 0xFFFFFF00u);
  EXPECT_EQ(parse.m_text.m_name, "去看看");  // not named again: kept

  // False means that there was no text at all. Text that is not well-formed still answers true, so
  // the result does not show whether a part was filled.
  EXPECT_FALSE(parse.ParseTaskXml(""));
  EXPECT_FALSE(parse.ParseTaskXml(nullptr));
  EXPECT_TRUE(parse.ParseTaskXml("<Npc Name=\"broken\">"));  // not well-formed: nothing changes
  EXPECT_EQ(parse.m_npc.m_name, "铁匠");
  EXPECT_EQ(parse.GetLastKind(), "Other");
  // A text that closes the wrapper early fills nothing outside it.
  EXPECT_TRUE(parse.ParseTaskXml("</Task><Task><Npc Name=\"outside\"/>"));
  EXPECT_EQ(parse.m_npc.m_name, "铁匠");
}

}  // namespace
