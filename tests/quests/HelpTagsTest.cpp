// Help-script tag files, the imported help read from them and its queue, and the assistant's
// notices with their little tips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HelpTexts.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "quests/AssTipMgr.h"
#include "quests/ImportHelpMgr.h"

namespace {

// A registered class outside the help tags that counts how often it is made.
int g_madeOutsiders = 0;
// The constructor is the one place that raises g_madeOutsiders, so the count shows whether GetTag
// makes an object of a registered class before it finds out that the class is no help tag.
// Checking the returned null alone would not tell the two apart.
class CCountingOutsider : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CCountingOutsider);

 public:
  CCountingOutsider() { ++g_madeOutsiders; }
};
IMPLEMENT_TAGCLASS(CCountingOutsider, CCtrlBaseTag)

std::string Text(const CScriptData& script) {
  // Runs are joined in line order with nothing between them, so line breaks vanish from the result
  // and a page of several lines compares as one string.
  std::string text;
  for (const ScriptLine& line : script.GetLines())
    for (const ScriptRun& run : line.runs) text += run.text;
  return text;
}

TEST(HelpTags, TagsTakeTheirArgumentsAndBodies) {
  // One text holds several edge cases: junk before the tag, doubled spaces between arguments, an
  // argument more than the tag takes, a line break right after the tag, and plain text before the
  // next tag.
  std::string_view text = "junk <importhelp  7  9 name extra>\r\nbody</importhelp>rest<localfreq 2>";
  std::unique_ptr<CHelpScriptor> tag(CHelpScriptor::GetTag(text));
  ASSERT_NE(tag, nullptr);
  ASSERT_TRUE(tag->IsKindOf(TAGCLASS(CImportHelp)));
  const auto& help = static_cast<const CImportHelp&>(*tag);
  // The two numbers share one id, the first in the upper 16 bits: 7 << 16 | 9 is 458761.
  EXPECT_EQ(help.GetId(), 7u << 16 | 9);
  EXPECT_EQ(help.m_strName, "name");
  ASSERT_EQ(help.m_scripts.size(), 1u);
  EXPECT_EQ(Text(help.m_scripts[0]), "body") << "the line break after the tag is dropped";
  EXPECT_EQ(help.m_scripts[0].GetWidth(), CImportHelp::kPageWidth);
  // GetTag moves the caller's view past the closing tag, which is how repeated calls walk through
  // a file. The next call then skips "rest" just as this one skipped "junk".
  EXPECT_EQ(text, "rest<localfreq 2>");
  tag.reset(CHelpScriptor::GetTag(text));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(static_cast<const CLocalFreq&>(*tag).m_nNumerator, 2);
  EXPECT_EQ(static_cast<const CLocalFreq&>(*tag).m_nDenominator, 1) << "a missing number reads 0, then 1";
  EXPECT_TRUE(text.empty());
}

TEST(HelpTags, UnreadableTagsEndTheReadingAndLeaveTheText) {
  // Each text stops the reader for a different reason. In the second one a '>' stands before the
  // first '<', and that is enough to end the reading although a complete tag follows.
  const std::string_view cases[] = {
      "no tag at all",
      "> before <importhelp 1 1 a>x</importhelp>",
      "<>",
      "<unknownword 1 2>",
      "<importhelp 1 1 a>no closer",
      "<CCountingOutsider>",  // registered, but no help tag
      "<CCtrlBaseTag>",
  };
  for (std::string_view c : cases) {
    // GetTag changes the view it is given, so it works on a copy and c stays as the reference for
    // the comparison below.
    std::string_view text = c;
    EXPECT_EQ(CHelpScriptor::GetTag(text), nullptr) << c;
    EXPECT_EQ(text, c) << "the text stays unchanged";
  }
  EXPECT_EQ(g_madeOutsiders, 0) << "nothing outside the help tags is ever made from a file";
}

TEST(ImportHelpMgr, EntriesMergeByIdAndTutorialPagesCount) {
  CImportHelpMgr helps;
  // The order matters here: 22/1 comes twice to show merging, the newbie pages differ in page and
  // map, and 47/1 stands behind the unknown word so that it must not be read.
  helps.InitText(
      "<importhelp 22 1 first>A</importhelp>\r\n<importhelp 22 1 again>B</importhelp>"
      "<newbie 1 0 p1>one</newbie><newbie 1 2 p1map2>one on map 2</newbie><newbie 2 0 p2>two</newbie>"
      "<testscript 1 2 3><testscript 4 5 6><localtips 1 1>tip</localtips>"
      "<importhelp 40 2 later>C</importhelp><localfreq 1 3><bogus><importhelp 47 1 lost>D</importhelp>");
  const CImportHelp* entry = helps.FindScript(22, 1);
  ASSERT_NE(entry, nullptr);
  // The first tag of an id gives the entry its name; the later tag adds its script but leaves the
  // name alone.
  EXPECT_EQ(entry->m_strName, "first");
  EXPECT_EQ(entry->m_scripts.size(), 2u) << "one script per tag of the id";
  EXPECT_NE(helps.GetHelpScript(40, 2), nullptr);
  EXPECT_EQ(helps.GetHelpScript(47, 1), nullptr) << "an unknown word ends the reading";
  EXPECT_EQ(helps.GetHelpScript(1, 1), nullptr) << "a little tip is no imported help";
  // A localfreq tag carries no id of its own and is found under 0/0.
  ASSERT_NE(helps.FindScript(0, 0), nullptr) << "a frequency is an imported-help entry without a page";
  EXPECT_TRUE(helps.FindScript(0, 0)->m_scripts.empty());
  EXPECT_EQ(helps.GetNewBieCount(), 2) << "two entries of page 1 count as one page";
  ASSERT_NE(helps.GetNewBieHelp(1), nullptr);
  EXPECT_EQ(Text(*helps.GetNewBieHelp(1)), "one") << "the map-0 page serves every map";
  EXPECT_EQ(helps.GetNewBieHelp(3), nullptr);
  ASSERT_NE(helps.GetTester(), nullptr);
  // With two testscript tags the later one is kept, hence 6 and not 3.
  EXPECT_EQ(helps.GetTester()->m_wThird, 6);

  // A text without any tag still empties the manager: InitText replaces what was read before and
  // does not add to it.
  helps.InitText("文件打开错误");
  EXPECT_EQ(helps.FindScript(22, 1), nullptr);
  EXPECT_EQ(helps.GetNewBieCount(), 0);
}

TEST(ImportHelpMgr, TheQueueKeepsThreeAndRefusesRepeats) {
  CImportHelpMgr helps;
  // Parts 1, 2 and 3 fill the list. The fourth call drops the back, 3, and appends 4, which leaves
  // 1, 2, 4.
  for (int part = 1; part <= 4; ++part) EXPECT_TRUE(helps.AddImportHelp(part, 0, 1));
  ASSERT_EQ(helps.GetWaiting().size(), 3u);
  EXPECT_EQ(helps.GetWaiting().back().part1, 4) << "the third was dropped for the fourth";
  // Dropping comes before the repeat check: 1, 2, 4 becomes 1, 2, and 4 equals neither end, so it
  // is appended again. In the next call the drop leaves 1, 2 once more, and now 2 is the back and
  // is refused.
  EXPECT_TRUE(helps.AddImportHelp(4, 0, 1)) << "a full list drops its back first, so the repeat is taken";
  EXPECT_FALSE(helps.AddImportHelp(2, 0, 1)) << "after the drop it equals the back";
  ASSERT_EQ(helps.GetWaiting().size(), 2u) << "the refused repeat has dropped the back all the same";
  EXPECT_EQ(helps.GetWaiting().back().part1, 2);
  // This fills the list again to 1, 2, 7, so that the unknown kind below meets a full list and
  // costs it the 7.
  EXPECT_TRUE(helps.AddImportHelp(7, 0, 1));
  EXPECT_FALSE(helps.AddImportHelp(5, 5, 3)) << "no help kind";
  EXPECT_EQ(helps.GetWaiting().size(), 2u) << "even an unknown kind drops the back of a full list";
  while (helps.GetFrontHelp() != 0) helps.PopFrontHelp();
  // Popping a help also remembers it as the one on screen. Forgetting it here gives the second
  // half a clean start with an empty list.
  helps.ResetLastShown();

  EXPECT_TRUE(helps.AddImportHelp(9, 9, 2));
  EXPECT_FALSE(helps.AddImportHelp(9, 9, 2)) << "equals the front";
  EXPECT_EQ(helps.GetFrontHelp(), 2);
  EXPECT_EQ(helps.PopFrontHelp().part1, 9);
  // The list is empty at this point, so the refusal comes from the remembered last pop and not
  // from a waiting entry.
  EXPECT_FALSE(helps.AddImportHelp(9, 9, 2)) << "the help on screen";
  EXPECT_TRUE(helps.AddImportHelp(9, 9, 1)) << "the same help of another kind";
  helps.ResetLastShown();
  // 9/9 of kind 1 is still waiting, but the kind is part of the comparison, so it does not block
  // kind 2.
  EXPECT_TRUE(helps.AddImportHelp(9, 9, 2)) << "accepted once the window closed";
  EXPECT_FALSE(helps.AddImportHelp(5, 5, 3));
  // Popping an empty list is allowed and yields a default PendingHelp.
  EXPECT_EQ(CImportHelpMgr().PopFrontHelp(), PendingHelp{});
}

TEST(ImportHelpMgr, TheKitsHelpTextsHoldEveryHelpTheClientQueues) {
  CImportHelpMgr helps;
  helps.InitText(datakit::ImportHelpText());
  for (const auto& [part1, part2] : {std::pair{22, 1}, std::pair{40, 2}, std::pair{47, 1}})
    EXPECT_NE(helps.GetHelpScript(part1, part2), nullptr) << part1 << "/" << part2;
  // The kit writes 40/2 as two tags, which merge into one entry with two scripts.
  EXPECT_EQ(helps.FindScript(40, 2)->m_scripts.size(), 2u);
  EXPECT_EQ(helps.GetNewBieCount(), 2);
  CAssTipMgr tips;
  tips.InitText(datakit::LocalTipsText());
  EXPECT_EQ(tips.GetLocalTipCount(), 2u);
  EXPECT_NE(tips.GetGoodbye(), nullptr);
}

class AssTips : public ::testing::Test {
 protected:
  void SetUp() override {
    client_ = std::make_unique<CClientData>();
    game_ = std::make_unique<CGameData>();
    // The tips reach the assistant setting and the imported help through these globals, so both
    // must be set before a test pushes a notice.
    g_pClientData = client_.get();
    g_pGameData = game_.get();
    g_pGameData->GetConfig().m_bElfOn = 1;
    // 3/4 is the entry that links can point to; 8/8 exists but has an empty body.
    client_->m_importHelpMgr.InitText("<importhelp 3 4 tiphelp>page</importhelp><importhelp 8 8 empty></importhelp>");
    // A fixed seed makes the random choices, and so the counts checked below, the same on each
    // run.
    SRand(7);
  }
  void TearDown() override {
    // The tips are emptied while the globals still point to live objects; the globals are cleared
    // before the members they point to are destroyed.
    tips_.InitText("");
    g_pGameData = nullptr;
    g_pClientData = nullptr;
  }
  // How many of n small-tip requests yield a notice.
  int SmallTips(int n) {
    int yielded = 0;
    for (int i = 0; i < n; ++i) {
      if (tips_.PushAssTip(CAssTipMgr::kSmallTip)) ++yielded;
      // Clearing after each request keeps the queue's limit from refusing notices, which would
      // distort the count.
      tips_.ClearTips();
    }
    return yielded;
  }
  std::unique_ptr<CClientData> client_;
  std::unique_ptr<CGameData> game_;
  CAssTipMgr tips_;
};

TEST_F(AssTips, TheFrequencyDecidesHowOftenALittleTipComes) {
  const char kTips[] = "<localtips 3 4>linked</localtips><localtips 9 9>unlinked</localtips>";
  tips_.InitText(std::string(kTips) + "<localfreq 1 1>");
  EXPECT_EQ(SmallTips(50), 50);
  tips_.InitText(std::string(kTips) + "<localfreq 0 0>");
  EXPECT_EQ(SmallTips(50), 50) << "zeros read as one";
  tips_.InitText(kTips);
  // One in three of 600 is 200 expected. The standard deviation is about 11.5, so the bounds of
  // 120 and 280 lie some seven deviations away.
  const int yielded = SmallTips(600);
  EXPECT_GT(yielded, 120) << "one in three on average without a frequency";
  EXPECT_LT(yielded, 280);
  tips_.InitText("<localfreq 1 1>");
  EXPECT_FALSE(tips_.PushAssTip(CAssTipMgr::kSmallTip)) << "no little tips";

  tips_.InitText(std::string(kTips) + "<localfreq 1 1>");
  for (int i = 0; i < 40; ++i) tips_.PushAssTip(CAssTipMgr::kSmallTip);
  while (const CAssistTips* tip = tips_.Front()) {
    // 3/4 is an entry set up by the fixture, so its tip links to 3 << 16 | 4, which is 196612. 9/9
    // has no entry and its link becomes 0.
    EXPECT_EQ(tip->m_dwLink, tip->m_strText == "linked" ? (3u << 16 | 4) : 0u) << "links only to an existing entry";
    tips_.PopFront();
  }
}

TEST_F(AssTips, SwitchesTheAssistantAndTheGoodbye) {
  tips_.InitText("<goodbye 1 2>first</goodbye><goodbye 3 4>second</goodbye>");
  ASSERT_TRUE(tips_.PushAssTip(CAssTipMgr::kGoodbye));
  // A later goodbye replaces an earlier one.
  EXPECT_EQ(tips_.Front()->m_strText, "second");
  EXPECT_EQ(tips_.Front()->m_dwLink, 3u << 16 | 4);
  // A switch set to nonzero turns its own kind off and leaves the others on.
  tips_.m_switches[CAssTipMgr::kSystem] = 1;
  EXPECT_FALSE(tips_.PushAssTip(CAssTipMgr::kSystem, "notice"));
  EXPECT_TRUE(tips_.PushAssTip(CAssTipMgr::kMessage, "mail"));
  g_pGameData->GetConfig().m_bElfOn = 0;
  EXPECT_FALSE(tips_.PushAssTip(CAssTipMgr::kGoodbye)) << "only the assistant setting refuses the goodbye";
  g_pGameData->GetConfig().m_bElfOn = 1;

  EXPECT_TRUE(tips_.PushAssTip(CAssTipMgr::kShortHelp, nullptr, 3u << 16 | 4));
  // Notices leave in the order they came. The queue holds the goodbye, the message and the short
  // help; the refused pushes left nothing in it.
  EXPECT_EQ(tips_.FrontKind(), CAssTipMgr::kGoodbye);
  tips_.PopFront();
  tips_.PopFront();
  // With no text given, a short help takes the name of the linked entry as its text, not its page.
  EXPECT_EQ(tips_.Front()->m_strText, "tiphelp");
  EXPECT_EQ(tips_.Front()->m_dwLink, 3u << 16 | 4);
  EXPECT_FALSE(tips_.PushAssTip(CAssTipMgr::kShortHelp, nullptr, 5u << 16 | 5)) << "no such entry";
  // The entry only has to exist; an empty page does not refuse the notice.
  EXPECT_TRUE(tips_.PushAssTip(CAssTipMgr::kShortHelp, nullptr, 8u << 16 | 8));
  EXPECT_STREQ(CAssTipMgr::GetKindName(CAssTipMgr::kSmallTip), "小贴士");
  EXPECT_EQ(CAssTipMgr::GetKindName(CAssTipMgr::kEmpty), nullptr);
}

TEST_F(AssTips, TheQueueIsBounded) {
  for (std::size_t i = 0; i < CAssTipMgr::kMaxTips; ++i) ASSERT_TRUE(tips_.PushAssTip(CAssTipMgr::kSystem, "n"));
  EXPECT_FALSE(tips_.PushAssTip(CAssTipMgr::kSystem, "one too many"));
  EXPECT_EQ(tips_.GetCount(), CAssTipMgr::kMaxTips);
}

}  // namespace
