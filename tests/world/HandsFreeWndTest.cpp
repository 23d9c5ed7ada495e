// The hands-free settings window drawn headless: its pages, the flag boxes, the capped
// thresholds and the restore button.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "hud/MonitorWndQ.h"
#include "support/GameStageRig.h"
#include "support/ItemsFixture.h"
#include "support/RootPointer.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "world/Character.h"
#include "world/HandsFreeItems.h"
#include "world/HandsFreeWndS.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace {

using itemstest::ItemWindowsTest;

// The folders of a page list, in order.
template <typename Folder>
std::vector<Folder*> Folders(CCtrlClubItem* list) {
  std::vector<Folder*> folders;
  for (CControl* child = list->GetRoot()->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* folder = dynamic_cast<Folder*>(child)) folders.push_back(folder);
  return folders;
}

class HandsFreeWndTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    install_.Write("data/help/autopick.xml",
                   "<r><ItemType Name=\"杂物\"><Item Name=\"石头\" Pick=\"0\"/><Item Name=\"木头\"/></ItemType>"
                   "<ItemType Name=\"\"><Item Name=\"无名\"/></ItemType>"
                   "<ItemType Name=\"药品\"><Item Name=\"红色半成品\" SemiDrug=\"20\" UseSemiOn=\"1\"/>"
                   "<Item Name=\"蓝色半成品\" SemiDrug=\"-10\"/></ItemType></r>");
    GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
    GetAutoPickMgr().SetDefaultFlag();
    self_->m_character.m_record.hpMax = 800;
    self_->m_character.m_record.mpMax = 300;
    CHandsFreeWndS::SetStartPage(0);
    pointer_.emplace(*root_);
  }
  void TearDown() override {
    pointer_.reset();
    GetAutoPickMgr().Clear();
    CHandsFreeWndS::SetStartPage(0);
    ItemWindowsTest::TearDown();
  }
  // The window where it opens, away from the screen's corner.
  CHandsFreeWndS* OpenWindow() {
    auto* window = Open<CHandsFreeWndS>();
    EXPECT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0) << "opened at the corner";
    return window;
  }
  // A click on line n of an open folder.
  void ClickLine(CTickListFolder* folder, int n) {
    pointer_->ClickIn(*folder, 30, folder->GetSwitch()->m_nHeight + n * folder->GetRowHeight() + 2);
  }
  TempInstall install_;
  std::optional<CRootPointer> pointer_;
};

TEST_F(HandsFreeWndTest, FlagBoxesFollowTheSettings) {
  auto* window = OpenWindow();
  DrawFrame();
  EXPECT_EQ(window->GetFlagBox(14), nullptr);
  EXPECT_EQ(window->GetFlagBox(16), nullptr);
  ASSERT_NE(window->GetFlagBox(12), nullptr);
  EXPECT_EQ(window->GetFlagBox(11)->GetState(), 1);
  pointer_->ClickOn(window->GetFlagBox(12));
  EXPECT_TRUE(GetAutoPickMgr().IsAutoFlagOn(12));
  EXPECT_EQ(window->GetFlagBox(11)->GetState(), 0);

  pointer_->ClickOn(window->GetFlagBox(7));
  EXPECT_FALSE(GetAutoPickMgr().IsAutoFlagOn(7));
  pointer_->ClickOn(window->GetRestoreButton());
  EXPECT_TRUE(GetAutoPickMgr().IsAutoFlagOn(7));
  EXPECT_EQ(window->GetFlagBox(7)->GetState(), 1);
  EXPECT_EQ(window->GetFlagBox(12)->GetState(), 0);
}

// The 选项 page reads: every box has its caption 17 pixels from its left edge (the long ones
// on two lines).
TEST_F(HandsFreeWndTest, TheOptionsPageShowsEveryCaptionOnItsBox) {
  auto* window = OpenWindow();
  DrawFrame();
  for (int flag = 1; flag <= 15; ++flag) {
    if (flag == 14) continue;
    const CCtrlButtonS* box = window->GetFlagBox(flag);
    ASSERT_NE(box, nullptr) << flag;
    const int x = box->m_nScreenX + 17;
    const int y = box->m_nScreenY + box->m_nHeight / 2 - 6;
    EXPECT_GT(Changed(std::max(x, box->m_nScreenX + box->m_nWidth), y, x + 48, y + 12), 20) << flag;
  }
  const CCtrlButtonS* twoLines = window->GetFlagBox(12);
  const int below = twoLines->m_nScreenY + twoLines->m_nHeight / 2 - 6 + 14;
  EXPECT_GT(Changed(twoLines->m_nScreenX + 17, below, twoLines->m_nScreenX + 17 + 60, below + 12), 20)
      << "the second line of 选择捡取";
}

// The window as the player opens it on the kit's installation: 轻松 on the head-up display, then
// 高级设置 in its menu. The five second captions stand above their boxes, written in the palette
// colour of text type 6 on the window's body.
class HandsFreeWndOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    CHandsFreeWndS::SetStartPage(0);
    g_pSelfData->m_helper.SetStatus(10, true);
    // The kit's pick catalogue, as the program reads it at start-up.
    GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
  }
  void TearDown() override {
    GetAutoPickMgr().Clear();
    GameStageRig::TearDown();
  }
  // The window opened from the head-up display's menu, turned to a page by its tab.
  CHandsFreeWndS* OpenByPointer(int page) {
    FrameWithPicturesLoaded();
    auto* monitor = Find<CMonitorWndQ>();
    if (monitor == nullptr) return nullptr;
    ClickOn(monitor->GetButton(CMonitorWndQ::kQuickPlay));
    Frame();
    PickMenuEntry("高级设置");
    auto* window = Opened<CHandsFreeWndS>();
    if (window == nullptr) return nullptr;
    if (page != 0) ClickOn(window->GetTabs()->GetRadio(page));
    FrameWithPicturesLoaded();
    return window;
  }
};

TEST_F(HandsFreeWndOnStage, TheSecondCaptionsShowAboveTheirBoxes) {
  CHandsFreeWndS* window = OpenByPointer(0);
  ASSERT_NE(window, nullptr);
  // The window's body beside its close button, where nothing is written.
  const DWORD body = Pixel(window->m_nScreenX + window->m_nWidth - 8, window->m_nScreenY + 200);
  for (const int flag : {1, 5, 10, 11, 13}) {
    const CCtrlButtonS* box = window->GetFlagBox(flag);
    ASSERT_NE(box, nullptr) << flag;
    const int x = box->m_nScreenX + box->m_nWidth;
    const int y = box->m_nScreenY - 16;
    ASSERT_LT(x + 30, window->m_nScreenX + window->m_nWidth) << "second caption of " << flag << " left the window";
    int letters = 0;
    for (int row = y; row < y + 12; ++row)
      for (int column = x; column < x + 30; ++column) letters += Pixel(column, row) != body;
    EXPECT_GT(letters, 20) << "second caption of " << flag;
  }
}

// The 补给 tab's page: the HP and MP edits show their numbers on their own background to their
// right ends; the semi-finished potion lists beside them write nothing over them.
TEST_F(HandsFreeWndOnStage, TheSupplyListsStandClearOfTheEdits) {
  CHandsFreeWndS* window = OpenByPointer(1);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetPage(), 1);
  for (int index : {0, 1}) {
    const CCtrlEdit* edit = window->GetThresholdEdit(index);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->GetText(), std::to_string(GetAutoPickMgr().GetDrinkValue(index)));
    // Right of the number (at most five digits) the edit holds only its background; its top
    // row is the frame drawn round the edit above.
    const int left = edit->m_nScreenX + 40;
    const DWORD background = Pixel(left, edit->m_nScreenY + edit->m_nHeight / 2);
    int covered = 0;
    for (int y = edit->m_nScreenY + 1; y < edit->m_nScreenY + edit->m_nHeight; ++y)
      for (int x = left; x < edit->m_nScreenX + edit->m_nWidth; ++x) covered += Pixel(x, y) != background;
    EXPECT_EQ(covered, 0) << "edit " << index;
  }
}

// The two potion folders of the 补给 page write their captions beside their switches: the
// right half of each caption's place holds letters, the row above them only the list's body.
TEST_F(HandsFreeWndOnStage, TheFolderCaptionsStandBesideTheirSwitches) {
  CHandsFreeWndS* window = OpenByPointer(1);
  ASSERT_NE(window, nullptr);
  auto* list = dynamic_cast<CAutoDrugType*>(window->GetPageList());
  ASSERT_NE(list, nullptr);
  for (const CAutoDrugItem* folder : Folders<CAutoDrugItem>(list)) {
    const CCtrlButtonS* knob = folder->GetSwitch();
    ASSERT_EQ(knob->m_nWidth, 16);
    const std::string caption = knob->GetText();
    // Five letters of 12 pixels, from 18 pixels right of the switch's left edge.
    const int left = knob->m_nScreenX + 18 + 30;
    const int right = knob->m_nScreenX + 18 + 60;
    const DWORD body = Pixel(left, knob->m_nScreenY);
    int letters = 0;
    for (int y = knob->m_nScreenY + 2; y < knob->m_nScreenY + 14; ++y)
      for (int x = left; x < right; ++x) letters += Pixel(x, y) != body;
    EXPECT_GT(letters, 20) << caption;
  }
}

// On the small screen the pick list's folder switch shows its tip where the pointer rests and
// opens the folder at a click, a click on a line flips its pick, the restore button takes the
// flip back, and the close box closes the window.
TEST_F(HandsFreeWndOnStage, TheFolderSwitchesAndTheCloseBoxAnswerThePointer) {
  ASSERT_EQ(root_->m_nWidth, 800);
  CHandsFreeWndS* window = OpenByPointer(2);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetPage(), 2);
  auto* list = dynamic_cast<CHandsFreeType*>(window->GetPageList());
  ASSERT_NE(list, nullptr);
  const std::vector<CHandsFreeItem*> folders = Folders<CHandsFreeItem>(list);
  ASSERT_FALSE(folders.empty());
  CHandsFreeItem* folder = folders.front();
  ASSERT_FALSE(folder->IsOpen());
  RestOn(folder->GetSwitch());
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"点选后自动捡取"});
  ClickOn(folder->GetSwitch());
  FrameWithPicturesLoaded();
  ASSERT_TRUE(folder->IsOpen()) << "the switch opens its folder";
  const std::vector<std::string> lines = folder->Lines();
  ASSERT_FALSE(lines.empty());
  const int picked = GetAutoPickMgr().IsItemPickOn(lines.front().c_str());
  ClickIn(*folder, 30, folder->GetSwitch()->m_nHeight + 2);
  EXPECT_NE(GetAutoPickMgr().IsItemPickOn(lines.front().c_str()), picked) << "the line flips its pick";
  ClickOn(window->GetRestoreButton());
  Frame();
  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn(lines.front().c_str()), picked) << "the restore button reloads the defaults";

  ClickOn(window->m_pCloseBtn);
  Frame();
  EXPECT_EQ(Find<CHandsFreeWndS>(), nullptr) << "the close box closes the window";
}

TEST_F(HandsFreeWndTest, ThresholdsAreCappedAtTheMaximum) {
  CHandsFreeWndS::SetStartPage(1);
  auto* window = OpenWindow();
  DrawFrame();
  ASSERT_NE(window->GetThresholdEdit(0), nullptr);
  ASSERT_NE(window->GetFlagBox(16), nullptr);
  for (const auto& [index, typed, stored] : {std::tuple{0, "99999", 800}, std::tuple{1, "250", 250},
                                              std::tuple{1, "301", 300}, std::tuple{2, "99999", 99999}}) {
    window->GetThresholdEdit(index)->SetText(typed);
    window->Msg(kNtEditChanged, 0, CtrlParam(window->GetThresholdEdit(index)));
    EXPECT_EQ(GetAutoPickMgr().GetDrinkValue(index), stored) << index << " " << typed;
  }
}

TEST_F(HandsFreeWndTest, TabsChangeThePageAndClosingSaves) {
  auto* window = OpenWindow();
  window->Msg(kNtClicked, 1, CtrlParam(window->GetTabs()));
  EXPECT_EQ(window->GetPage(), 1);
  EXPECT_EQ(window->GetFlagBox(7), nullptr);
  EXPECT_NE(window->GetThresholdEdit(2), nullptr);
  DrawFrame();
  std::strcpy(self_->m_character.m_record.characterName, "小明");
  GetAutoPickMgr().SetItemPickOn("石头", true);
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  GetAutoPickMgr().ClearConfig();
  GetAutoPickMgr().ReadConfig();
  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn("石头"), 1);
}

TEST_F(HandsFreeWndTest, ThePickListHasAFolderPerNamedTypeAndLinesFlipTheirPick) {
  CHandsFreeWndS::SetStartPage(2);
  auto* window = OpenWindow();
  auto* list = dynamic_cast<CHandsFreeType*>(window->GetPageList());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsItemOpen());
  EXPECT_EQ(list->m_nX, 20);
  EXPECT_EQ(list->m_nY, 77);
  EXPECT_EQ(list->m_nWidth, CHandsFreeType::kWidth);
  const std::vector<CHandsFreeItem*> folders = Folders<CHandsFreeItem>(list);
  ASSERT_EQ(folders.size(), 2u) << "the type without a name has no folder";
  EXPECT_STREQ(folders[0]->GetSwitch()->GetText(), "杂物");
  EXPECT_STREQ(folders[0]->GetSwitch()->GetTips(), "点选后自动捡取");
  EXPECT_EQ(folders[0]->Lines(), (std::vector<std::string>{"石头", "木头"}));
  EXPECT_EQ(folders[0]->LineAt(folders[0]->GetSwitch()->m_nHeight + 1), -1) << "closed";

  folders[0]->SetOpen(true);
  DrawFrame();
  const int switchHeight = folders[0]->GetSwitch()->m_nHeight;
  EXPECT_EQ(folders[0]->GetLaidOutHeight(), switchHeight + 2 * folders[0]->GetRowHeight());
  EXPECT_EQ(folders[1]->m_nY - folders[0]->m_nY, folders[0]->GetLaidOutHeight()) << "the next folder moves down";
  pointer_->PointIn(*folders[0], 30, switchHeight + folders[0]->GetRowHeight() + 2);
  EXPECT_STREQ(folders[0]->GetTips(), "木头");
  pointer_->PointIn(*folders[0], 30, switchHeight + 2);
  EXPECT_STREQ(folders[0]->GetTips(), "石头") << "the tip follows the line";
  pointer_->PointIn(*folders[0], 30, switchHeight + 5 * folders[0]->GetRowHeight());
  EXPECT_NE(root_->m_pHoverWnd, folders[0]) << "below the lines the folder shows no tip";

  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn("石头"), 0);
  ClickLine(folders[0], 0);
  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn("石头"), 1);
  ClickLine(folders[0], 0);
  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn("石头"), 0) << "a second click restores it";
  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn("木头"), 1);
  DrawFrame();

  window->Msg(kNtClicked, 0, CtrlParam(window->GetTabs()));
  EXPECT_EQ(window->GetPageList(), nullptr) << "the options page has no list";
  DrawFrame();
}

TEST_F(HandsFreeWndTest, TheSupplyPageListsTheTwoSemiPotionLists) {
  CHandsFreeWndS::SetStartPage(1);
  auto* window = OpenWindow();
  auto* list = dynamic_cast<CAutoDrugType*>(window->GetPageList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_nX, 168);
  EXPECT_EQ(list->m_nY, 77);
  const std::vector<CAutoDrugItem*> folders = Folders<CAutoDrugItem>(list);
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_STREQ(folders[0]->GetSwitch()->GetText(), "半成品红药");
  EXPECT_STREQ(folders[1]->GetSwitch()->GetText(), "半成品蓝药");
  EXPECT_STREQ(folders[1]->GetSwitch()->GetTips(), "勾上则会自动使用");
  EXPECT_EQ(folders[0]->Lines(), (std::vector<std::string>{"红色半成品"}));
  EXPECT_EQ(folders[1]->Lines(), (std::vector<std::string>{"蓝色半成品"}));
  for (CAutoDrugItem* folder : folders) folder->SetOpen(true);
  DrawFrame();
  ClickLine(folders[1], 0);
  EXPECT_EQ(GetAutoPickMgr().IsUseSemiOn("蓝色半成品"), 1);
  ClickLine(folders[0], 0);
  EXPECT_EQ(GetAutoPickMgr().IsUseSemiOn("红色半成品"), 0);
  ClickLine(folders[0], 1);
  EXPECT_EQ(GetAutoPickMgr().IsUseSemiOn("红色半成品"), 0) << "no line there";
  DrawFrame();
}

}  // namespace
