// Page scripts parsed and laid out, and the script box on the kit's help pages: drawn over
// its background with its picture, following its links, and reading local pages only from
// inside the data folder. With VOREL_SCREENSHOT_DIR set, the box's frame is saved there as
// script-box.bmp (docs/screenshots/script-box.png comes from it).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/UiRig.h"
#include "ScriptBoxArt.h"
#include "core/ScratchText.h"
#include "platform/Shell.h"
#include "ui/ScriptBox.h"
#include "ui/ScriptData.h"
#include "ui/richtext/XmlRichTextViewer.h"
#include "ui/richtext/XmlTextContext.h"
#include "ui/Scroll.h"

using uitest::UiRig;

namespace {

// ---- The page script ----

std::vector<int> Kinds(const ScriptLine& line) {
  // Reduces a line to the kinds of its runs, in order, so that it compares with a plain list.
  std::vector<int> kinds;
  for (const ScriptRun& run : line.runs) kinds.push_back(run.kind);
  return kinds;
}

TEST(ScriptData, LinkWordsMakeTheirKindsTargetsAndValues) {
  CScriptData script;
  script.SetScript(
      "<option/color:FF00FF00/height:20>\r\n"
      "a<t/color:FFFF0000><t/color:00000001><h/http://x.example><l/local:help/a.txt><b/background:3,8160>"
      "<7 rows/area:q><k/back:0><i/ie:www.example><o/other:zz><p/pic:12,340,1.5><q/pic:12,340>");
  EXPECT_EQ(script.GetLineHeight(), 20);
  EXPECT_EQ(script.GetDefaultColor(), 0xFF00FF00u);
  // The option tag sets the line height and default colour for the page and leaves no run, so the
  // line break after it does not start a paragraph.
  ASSERT_EQ(script.GetParagraphs().size(), 1u) << "the option line leaves no empty paragraph";
  const std::vector<ScriptRun>& runs = script.GetParagraphs()[0].runs;
  // The plain "a" and the eleven tags after it make one run each. The count is asserted because
  // the loop below indexes both lists together.
  ASSERT_EQ(runs.size(), 12u);
  struct Expect {
    int kind;
    const char* text;
    const char* target;
    DWORD value;
  };
  const Expect expect[] = {
      {0, "a", "", 0xFF00FF00},
      {2, "t", "", 0xFFFF0000},
      {2, "t", "", 0xFF00FF00},  // no alpha: the default colour
      {4, "h", "http://x.example", 0xFF00FF00},
      {5, "l", "help/a.txt", 0xFF00FF00},
      {6, "b", "", 3u << 16 | 8160},
      {7, "7 rows", "q", 7},
      {8, "k", "", 0xFF00FF00},
      {9, "i", "http://www.example", 0xFF00FF00},
      {0, "o", "", 0xFF00FF00},
      {3, "@=12,340,1.5", "", (96u << 8 | 12) << 16 | 340},
      {3, "@=12,340", "", 12u << 16 | 340},
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].kind, expect[i].kind);
    EXPECT_EQ(runs[i].text, expect[i].text);
    EXPECT_EQ(runs[i].target, expect[i].target);
    // A picture's number is checked through ScriptPictureRef below, on the same references without
    // their leading "@=".
    if (runs[i].kind != ScriptRun::kPicture) {
      EXPECT_EQ(runs[i].value, expect[i].value);
    }
  }
  // The background tag leaves a run and also sets the page's background: package 3 in the high
  // word, picture 8160 in the low word.
  EXPECT_EQ(script.GetBackground(), 3u << 16 | 8160);
  // The scale goes into the top byte as 1.5 x 64 = 96, above package 12 and picture 340. Without a
  // scale that byte stays 0.
  EXPECT_EQ(ScriptPictureRef("12,340,1.5"), (96u << 8 | 12) << 16 | 340);
  EXPECT_EQ(ScriptPictureRef("12,340"), 12u << 16 | 340);
  EXPECT_EQ(ScriptPictureRef(""), 0u);
}

TEST(ScriptData, ParagraphsEndAtCarriageReturnsAndLinesAtTheWidth) {
  CScriptData script;
  // A width of 60 pixels holds ten single-byte letters or five two-byte characters, so "kl" and
  // "x" move to lines of their own.
  script.SetSize(60, 16);
  script.SetScript("abcdefghijkl\r\n\r\n字字字字字x\r\nend");
  ASSERT_EQ(script.GetParagraphs().size(), 4u);
  // An empty paragraph still gets one run, which keeps its blank line in the layout.
  EXPECT_EQ(Kinds(script.GetParagraphs()[1]), std::vector<int>{ScriptRun::kEmpty});
  std::vector<std::string> lines;
  for (const ScriptLine& line : script.GetLines()) {
    std::string text;
    for (const ScriptRun& run : line.runs) text += run.text;
    lines.push_back(text);
  }
  // 6 pixels a byte: ten letters fill a line; a character is never split.
  EXPECT_EQ(lines, (std::vector<std::string>{"abcdefghij", "kl", "", "字字字字字", "x", "end"}));

  // A line narrower than one character drops it instead of looping.
  script.Format(4);
  EXPECT_FALSE(script.GetLines().empty());
  // A null script clears the page, so the lines of the earlier one do not remain.
  script.SetScript(nullptr);
  EXPECT_TRUE(script.GetLines().empty());
}

// ---- The script box on the kit ----

class ScriptBox : public UiRig {
 protected:
  // Runs once before the first test of the suite, so the packages, skins and script box kit are on
  // disk before any SetUp reads them.
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteScriptBoxKit(root);
    });
  }
  void SetUp() override {
    UiRig::SetUp();
    InstallPageScriptServices();
    // Written before a box is opened, since a box on page 0 shows the start page named here.
    install_->Write("data/game.ini", std::string("[Config]\nHelp=") + datakit::scriptboxart::kStartPage + "\n");
    // Taking the records empties the list, so a test counts only what it opened itself.
    platform::TakeShellOpenRecords();
  }
  CCtrlScriptBox* Open(int target, int x = 40) {
    auto* box = new CCtrlScriptBox;
    root_->AddControl(box, -1);
    // The helper returns a pointer, so a failed creation can be reported only with EXPECT.
    EXPECT_TRUE(box->Create(root_.get(), x, 40, 240, 160, nullptr, target));
    return box;
  }
  // Presses and releases the button at a point of the box, drawing between.
  void Click(CCtrlScriptBox* box, int x, int y, int upX, int upY) {
    // Points are relative to the box and are moved to the screen here, so a test need not know
    // where the box stands.
    root_->Down(box->m_nScreenX + x, box->m_nScreenY + y);
    DrawFrame();
    root_->Up(box->m_nScreenX + upX, box->m_nScreenY + upY);
  }
  static std::string FirstText(int target) {
    const CScriptData* script = GetPageScript(target);
    // A page without text answers with an empty string, because indexing its first run would read
    // past an empty list.
    if (script->GetParagraphs().empty() || script->GetParagraphs()[0].runs.empty()) return "";
    return script->GetParagraphs()[0].runs[0].text;
  }
};

TEST_F(ScriptBox, TheHelpPageDrawsOverItsBackgroundWithItsPicture) {
  // Both pictures are loaded before the frame is drawn; one that is not loaded would be drawn as
  // text instead.
  Preload({datakit::scriptboxart::kBackground, datakit::scriptboxart::kPicture});
  CCtrlScriptBox* box = Open(0);
  ASSERT_EQ(box->GetScript(), GetPageScript(0));
  EXPECT_EQ(box->m_nWidth, 260) << "the scroll bar's room is added";
  ASSERT_GE(box->GetScript()->GetLines().size(), 6u);
  DrawFrame();
  // The counted area is the 240 by 160 that Open asked for, without the 20 pixels added for the
  // scroll bar.
  EXPECT_GT(Changed(40, 40, 280, 200), 5000) << "background and text";
  // 160 pixels of height at 16 a line.
  EXPECT_EQ(box->GetVisibleLines(), 10);
  EXPECT_FALSE(box->GetScrollBar()->m_bShow) << "everything fits";
  SaveScreen("script-box");
}

TEST_F(ScriptBox, ALinkIsFollowedOnlyWhenPressedAndReleasedOnIt) {
  // The height of the loaded picture moves the links down, so linkY holds only when it is loaded
  // first.
  Preload({datakit::scriptboxart::kPicture});
  CCtrlScriptBox* box = Open(0);
  // The fifth line holds the links, 8 pixels lower for the taller picture line above.
  const int linkY = 4 * 16 + 8 + 4;
  Click(box, 200, linkY, 200, linkY);  // beside the links
  EXPECT_EQ(box->GetHistorySize(), 0u);
  // The first link covers x 0 to 47 and the second starts at 48, so this presses one and releases
  // on the other. Neither may be followed.
  Click(box, 4, linkY, 60, linkY);  // released on the other link
  EXPECT_EQ(box->GetHistorySize(), 0u);
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty());
  Click(box, 4, linkY, 8, linkY);
  EXPECT_EQ(box->GetHistorySize(), 1u);
  // The link was followed in a box on page 0, but its text arrives in page 1.
  EXPECT_EQ(FirstText(1), "第二页") << "a first-page box loads its links into the second page";
  // The first link is eight bytes of 6 pixels, so the second starts at 48 and these points lie 4
  // and 8 pixels inside it. A web link goes to the shell and not into the box's history.
  Click(box, 8 * 6 + 4, linkY, 8 * 6 + 8, linkY);
  const auto opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, "http://www.vorel.example");

  // The second page's back link returns to the script shown before.
  CCtrlScriptBox* second = Open(1, 320);
  ASSERT_EQ(second->GetScript(), GetPageScript(1));
  // Each box keeps its own history: the first box has an entry by now, but this one has none to go
  // back to. The link stands on the second line, hence 16 + 4.
  Click(second, 4, 16 + 4, 8, 16 + 4);  // back with no history: stays
  EXPECT_EQ(second->GetScript(), GetPageScript(1));
}

// A picture not loaded yet stands as its whole text and number, six pixels a byte, however long
// its text: a link after it lies where that text ends and is followed when pressed there.
TEST_F(ScriptBox, APictureNotLoadedShowsItsWholeTextAndTheLinkAfterItStandsPastIt) {
  // The sixty zeros leave the scale at 1 but make the picture's text long, so a text cut short
  // anywhere would move the link.
  const std::string scale = "1." + std::string(60, '0');
  const std::string page = "<p/pic:3,60000," + scale + "><LINK/ie:after.example>";
  // Made here and not with Open, whose 240 pixels are too narrow to keep this text and its link on
  // one line.
  auto* box = new CCtrlScriptBox;
  root_->AddControl(box, -1);
  ASSERT_TRUE(box->Create(root_.get(), 10, 40, 700, 160, nullptr, 0));
  box->GetScript()->SetScript(page.c_str());
  // The number after the colon is 3 x 65,536 + 60,000 = 256,608, without the scale. The whole text
  // is 81 bytes, so the link starts at 81 x 6 = 486.
  const std::string shown = "[@=3,60000," + scale + ":" + std::to_string(3 << 16 | 60000) + "]";
  const int linkX = static_cast<int>(shown.size()) * 6;
  ASSERT_LT(linkX + 24, 700);
  DrawFrame();
  // Four pixels before the link is still picture text, so a width counted too short would open the
  // link here.
  Click(box, linkX - 4, 4, linkX - 4, 4);  // on the picture's text
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty());
  Click(box, linkX + 2, 4, linkX + 4, 4);
  const auto opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, "http://after.example");
}

TEST_F(ScriptBox, LocalPagesAreReadOnlyFromInsideTheDataFolder) {
  CCtrlScriptBox* box = Open(1);
  // This file really exists beside the data folder, so an error for it comes from the path being
  // refused and not from a missing file.
  install_->Write("config.ini", "outside");
  install_->Write("data/help/ok.txt", "inside");
  struct Case {
    const char* path;
    const char* text;
  };
  const Case cases[] = {
      {"help/ok.txt", "inside"},
      {"HELP\\OK.TXT", "inside"},
      {"../config.ini", CCtrlScriptBox::kOpenError},
      {"help/../../config.ini", CCtrlScriptBox::kOpenError},
      {"/etc/hostname", CCtrlScriptBox::kOpenError},
      {"C:\\config.ini", CCtrlScriptBox::kOpenError},
      {"help/missing.txt", CCtrlScriptBox::kOpenError},
  };
  // A refused path and a missing file both replace the page with the same error text. Upper case
  // and backslashes still find the file inside.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    box->URLGetLocal(c.path, 1);
    EXPECT_EQ(FirstText(1), c.text);
  }
  // A page as long as the scratch buffer is cut before its last byte, on a character boundary.
  std::string big = "aa";
  while (big.size() < kScratchTextBytes + 10) big += "字";
  install_->Write("data/help/big.txt", big);
  box->URLGetLocal("help/big.txt", 1);
  // One byte of the buffer is kept back, and the two letters put each character at an even offset,
  // so the last one would be split and is dropped. With a buffer of 16 bytes, 15 could be used and
  // 2 + 6 x 2 = 14 would remain.
  EXPECT_EQ(FirstText(1).size(), kScratchTextBytes - 2);
}

TEST_F(ScriptBox, AtCommandsReachTheMainWindow) {
  // The command with a text puts it into the scratch buffer, so the buffer has to exist before the
  // first case runs.
  AllocScratchText();
  CCtrlScriptBox* box = Open(1);
  struct Case {
    const char* path;
    std::vector<int> commands;  // code * 10 + first
  };
  const Case cases[] = {
      {"@1", {8641}}, {"@2", {8670}}, {"@3@帮助", {8001, 8003}}, {"@3x", {}}, {"@9", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The root window collects commands across calls, so they are cleared to keep each case's list
    // its own.
    root_->commands.clear();
    box->URLGetLocal(c.path, 1);
    std::vector<int> seen;
    // Code and first value are packed into one number: 8641 is code 864 with 1, and 8001 then 8003
    // is code 800 sent twice, with 1 and with 3.
    for (const auto& command : root_->commands) seen.push_back(command.code * 10 + command.first);
    EXPECT_EQ(seen, c.commands);
  }
  // The text after the second @ is still there, since the two cases that send nothing leave the
  // buffer alone.
  EXPECT_STREQ(GetScratchText(), "帮助");
  FreeScratchText();
}

using XmlViewer = UiRig;

TEST_F(XmlViewer, TheViewerOwnsItsDocumentAndShowsANewTextFromTheTop) {
  auto* viewer = new CXmlRichTextViewer;
  viewer->SetText("<A>before creation</A>");  // no document yet: nothing happens
  root_->AddControl(viewer, -1);
  ASSERT_TRUE(viewer->Create(root_.get(), 20, 20, 200, 60, kStyleNoBack, 0, nullptr));
  // The viewer makes its document in Create, which is why the text set before it had nowhere to
  // go.
  ASSERT_NE(viewer->GetXmlDoc(), nullptr);
  EXPECT_EQ(viewer->GetDoc(), viewer->GetXmlDoc());
  std::string xml = "<A>";
  // The reference stands for a line feed, so the text has twenty lines inside one element.
  for (int i = 0; i < 20; ++i) xml += "line&#10;";
  viewer->SetText((xml + "</A>").c_str());
  EXPECT_GE(viewer->GetXmlDoc()->GetParagraphCount(), 1);
  EXPECT_EQ(viewer->GetScroll()->GetPos(), 0);
  DrawFrame();
  root_->RemoveControl(reinterpret_cast<CControl**>(&viewer));
}

// Joins the runs of a line, so that lines compare by what they show, however the text was divided
// into runs.
std::string LineText(const ScriptLine& line) {
  std::string text;
  for (const ScriptRun& run : line.runs) text += run.text;
  return text;
}

TEST(ScriptDataLimits, LongTokensAreCutAndNarrowWidthsPlaceEachCharacterAlone) {
  CScriptData script;
  // Used as both text and target, to show that each is cut to the limit on its own and that the
  // link keeps its kind.
  const std::string longText(64 * 1024, 'a');
  script.SetScript(("<" + longText + "/local:" + longText + ">").c_str());
  ASSERT_EQ(script.GetParagraphs().size(), 1u);
  const ScriptRun& link = script.GetParagraphs()[0].runs[0];
  EXPECT_EQ(link.kind, ScriptRun::kLocal);
  EXPECT_EQ(link.text.size(), CScriptData::kLongestToken);
  EXPECT_EQ(link.target.size(), CScriptData::kLongestToken);

  script.SetScript("字ab字");
  // All three widths are below the 6 pixels of one letter. Each character must still be placed, or
  // formatting would never get to the end of the text.
  for (int width : {5, 0, -4}) {
    script.Format(width);
    std::vector<std::string> lines;
    for (const ScriptLine& line : script.GetLines()) lines.push_back(LineText(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"字", "a", "b", "字"})) << "width " << width;
  }
  // 12 + 6 = 18 fills the first line exactly, and 6 + 12 = 18 the second, so a line may be as wide
  // as the limit.
  script.Format(18);
  ASSERT_EQ(script.GetLines().size(), 2u);
  EXPECT_EQ(LineText(script.GetLines()[0]), "字a");
  EXPECT_EQ(LineText(script.GetLines()[1]), "b字") << "nothing is lost";
}

TEST_F(ScriptBox, AHugeOrNegativeScaleNeverOverflowsAPictureSize) {
  CScriptData script;
  // A width of 2 to the power of 30 keeps the three pictures on one line even with the first at
  // its largest size.
  script.SetSize(1 << 30, 16);
  const std::string picture = std::to_string(datakit::scriptboxart::kPicture);
  script.SetScript(("<p/pic:3," + picture + ",1e300><p/pic:3," + picture + ",-2><p/pic:3," + picture + ",2>").c_str());
  ASSERT_EQ(script.GetLines().size(), 1u);
  const std::vector<ScriptRun>& runs = script.GetLines()[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_GT(runs[0].width, 0);
  // The scale of 1e300 is held to a width of at most 1,048,576, so adding up the widths of a line
  // stays within an int.
  EXPECT_LE(runs[0].width, 1 << 20);
  // A negative scale gives an empty picture and not a negative size, which would pull the next run
  // back to the left.
  EXPECT_EQ(runs[1].width, 0);
  EXPECT_EQ(runs[1].height, 0);
  EXPECT_EQ(runs[2].width, 48);
  // The other two pictures need 0 + 48 pixels and so share one line of 100.
  script.Format(100);
  EXPECT_EQ(script.GetLines().size(), 1u) << "the huge picture no longer fits and is dropped";
}

}  // namespace
