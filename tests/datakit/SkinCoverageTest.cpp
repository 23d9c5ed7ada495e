// Every framed window whose size comes from a skin finds that skin in the sample installation:
// the registered window classes are made one by one and asked for their skin and pages; the
// skins a class takes only later (by screen width, mode or kind) and the classes without a
// skin are the one table below. Every button type the windows create finds its three looks:
// the types are read from the windows themselves, each class opened on the game stage the way
// the root window opens a window and its controls walked.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AssembledKit.h"
#include "Install.h"
#include "Packages.h"
#include "core/TagClass.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "hud/CommonDlgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/MessageWndS.h"
#include "items/CtrlSplitWndQ.h"
#include "items/PetComposeWndQ.h"
#include "login/UserLoginWnd.h"
#include "quests/NewbieMsgBox.h"
#include "render/Packages.h"
#include "render/Stream.h"
#include "support/CharacterData.h"
#include "support/GameStageRig.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/TempDir.h"
#include "trade/MallTradeDialogs.h"
#include "ui/ButtonS.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxInfo.h"
#include "ui/WindowS.h"

namespace {

enum class Sizing {
  kAlsoTakes,     // besides the skin it is made with, the listed skins
  kSizedInCode,   // no skin: the class (or its base) gives the window its size
  kNeverOpened,   // a base of a family: only its members are opened
};

struct ClassSkins {
  const char* className;
  Sizing sizing;
  std::initializer_list<int> skins;
};

// Skins by screen width, mode, kind or page that a class chooses after it is made, and the
// classes whose size comes from no skin.
const ClassSkins kClassSkins[] = {
    // By screen width: the bottom panel, the chat pane and the shortcut bars.
    {"CGamePanelWndQ", Sizing::kAlsoTakes, {CGamePanelWndQ::LayoutFor(800).skin, CGamePanelWndQ::LayoutFor(1024).skin}},
    {"CMessageWndS", Sizing::kAlsoTakes, {CMessageWndS::kSkinNarrow, CMessageWndS::kSkinWide}},
    {"CAccelWndQ", Sizing::kAlsoTakes, {40, 175}},
    {"CAccelExtWnd", Sizing::kAlsoTakes, {172, 173}},
    // By mode or kind given when opened.
    {"CCommonDlgWnd", Sizing::kAlsoTakes, {CCommonDlgWnd::kStylePlain, CCommonDlgWnd::kStyleField}},
    {"CCtrlMsgBoxS", Sizing::kAlsoTakes, {kMsgBoxSkinPlain, kMsgBoxSkinInput}},
    {"CCtrlMsgBoxQ", Sizing::kAlsoTakes, {kMsgBoxSkinPlain, kMsgBoxSkinInput}},
    {"CNewbieMsgBox", Sizing::kAlsoTakes, {CNewbieMsgBox::kPortraitStyle}},
    {"CCtrlSplitWndQ", Sizing::kAlsoTakes, {CCtrlSplitWndQ::kPlainSkin, CCtrlSplitWndQ::kPriceSkin}},
    {"CUserLoginWnd", Sizing::kAlsoTakes, {CUserLoginWnd::kPlainSkin, CUserLoginWnd::kCodeSkin}},
    {"CShoppingMallTradeWnd", Sizing::kAlsoTakes, {CShoppingMallTradeWnd::kSkin, CShoppingMallTradeWnd::kGiftSkin}},
    {"CPetComposeWndQ",
     Sizing::kAlsoTakes,
     {CPetComposeWndQ::FrameSkin(11), CPetComposeWndQ::FrameSkin(12), CPetComposeWndQ::FrameSkin(13),
      CPetComposeWndQ::FrameSkin(18)}},
    {"CNameListWndQ", Sizing::kAlsoTakes, {55, 56, 94, 199}},
    {"CGuildCreateWndQ", Sizing::kAlsoTakes, {44, 45, 57}},
    {"CQueryResourceSendWnd", Sizing::kAlsoTakes, {98, 180, 203}},
    {"CHomeDetailWnd", Sizing::kAlsoTakes, {209, 235, 236}},
    {"CYuanBaoSaleWnd", Sizing::kAlsoTakes, {161}},
    // By page of their own.
    {"CGardenToolCardWnd", Sizing::kAlsoTakes, {294, 295, 296}},
    {"CGardenExchangeWnd", Sizing::kAlsoTakes, {287, 288, 289}},
    {"CHousePowerWnd", Sizing::kAlsoTakes, {215, 218, 225, 226}},
    // Sized in code.
    {"CEditPoper", Sizing::kSizedInCode, {}},
    {"CTraceWnd", Sizing::kSizedInCode, {}},
    {"CTaskTraceWnd", Sizing::kSizedInCode, {}},
    {"CActivityTraceWnd", Sizing::kSizedInCode, {}},
    {"CCharWndQ", Sizing::kSizedInCode, {}},
    {"CSelectCharWndQ", Sizing::kSizedInCode, {}},
    {"CLoginWnd", Sizing::kSizedInCode, {}},
    {"CRalationCharWndS", Sizing::kSizedInCode, {}},
    {"CCharSettingWndS", Sizing::kSizedInCode, {}},
    {"CPigLeaveGameWnd", Sizing::kSizedInCode, {}},
    {"CItemPropWnd", Sizing::kSizedInCode, {}},
    {"CLoveTreeWnd", Sizing::kSizedInCode, {}},
    {"CLoveTreeStockWnd", Sizing::kSizedInCode, {}},
    {"CLoveTreeConsignWnd", Sizing::kSizedInCode, {}},
    {"CLoveAdWnd", Sizing::kSizedInCode, {}},
    {"CIEBBSWnd", Sizing::kSizedInCode, {}},
    {"CMessageBoardExplainWnd", Sizing::kSizedInCode, {}},
    {"CMessageBoard", Sizing::kSizedInCode, {}},
    {"CVoteResultWnd", Sizing::kSizedInCode, {}},
    {"CTeamWndQ", Sizing::kSizedInCode, {}},
    {"CTeamMemberWnd", Sizing::kSizedInCode, {}},
    {"CTeamRoomWnd", Sizing::kSizedInCode, {}},
    {"CUseLuckyWnd", Sizing::kSizedInCode, {}},
    {"CAltarGetRewardWnd", Sizing::kSizedInCode, {}},
    {"CVolcanoWizardWnd", Sizing::kSizedInCode, {}},
    {"CVolcanoIslandMonWnd", Sizing::kSizedInCode, {}},
    {"CVolcanoScriptBassWnd", Sizing::kSizedInCode, {}},
    {"CCommonVolcanoMsgWnd", Sizing::kSizedInCode, {}},
    {"CAutoSaleWnd", Sizing::kSizedInCode, {}},
    {"CConfirmUnprotectionWnd", Sizing::kSizedInCode, {}},
    {"CUnprotectionWnd", Sizing::kSizedInCode, {}},
    {"CProtectionDetailWnd", Sizing::kSizedInCode, {}},
    {"CProtectionWnd", Sizing::kSizedInCode, {}},
    {"CPubSoulBallExpWnd", Sizing::kSizedInCode, {}},
    {"CPubSoulBallOpenWnd", Sizing::kSizedInCode, {}},
    {"CPubSoulBallCloseWnd", Sizing::kSizedInCode, {}},
    {"CAltarBasicWnd", Sizing::kSizedInCode, {}},
    {"CSoleBallWnd", Sizing::kSizedInCode, {}},
    {"CBUOUIntroduceWnd", Sizing::kSizedInCode, {}},
    {"CPuppetScoreWnd", Sizing::kSizedInCode, {}},
    {"CPuppetEffectWnd", Sizing::kSizedInCode, {}},
    {"CServiceWndQ", Sizing::kSizedInCode, {}},
    {"CMissionWndQPlus", Sizing::kSizedInCode, {}},
    {"CDoodadEntryWnd", Sizing::kSizedInCode, {}},
    {"CHomeEntryWnd", Sizing::kSizedInCode, {}},
    {"CGardenWnd", Sizing::kSizedInCode, {}},
    {"CExtraMsgWnd", Sizing::kSizedInCode, {}},
    {"CCountDownWnd", Sizing::kSizedInCode, {}},
    {"CPlayerMonWnd", Sizing::kSizedInCode, {}},
    {"CPetMonitorWnd", Sizing::kSizedInCode, {}},
    {"CMonitorWndQ", Sizing::kSizedInCode, {}},
    {"CLowerRightWndQ", Sizing::kSizedInCode, {}},
    {"CHealthNoticeWnd", Sizing::kSizedInCode, {}},
    {"CWndHelpWnd", Sizing::kSizedInCode, {}},
    // Bases whose members are the windows opened.
    {"CCtrlWindowS", Sizing::kNeverOpened, {}},
    {"CCtrlWindowSAuto", Sizing::kNeverOpened, {}},
    {"CClubWndBase", Sizing::kNeverOpened, {}},
    {"CPKBaseWndS", Sizing::kNeverOpened, {}},
    {"CShopViewWndBase", Sizing::kNeverOpened, {}},
    {"CFurnitureBaseWnd", Sizing::kNeverOpened, {}},
    {"CFurnitureUpgradeWnd", Sizing::kNeverOpened, {}},
    // The alarm holder makes no controls and draws nothing of its own.
    {"CHelpAlarmWnd", Sizing::kSizedInCode, {}},
    // Sized in code; SkinlessWindowsTest opens them and checks that the size holds their controls.
    {"CAutoCompositeConfigWnd", Sizing::kSizedInCode, {}},
    {"CAutoCompositeWnd", Sizing::kSizedInCode, {}},
    {"CBuOuRankWnd", Sizing::kSizedInCode, {}},
    {"CPlayerSearchWnd", Sizing::kSizedInCode, {}},
    {"CDarkContractWnd", Sizing::kSizedInCode, {}},
    {"CLookForMasterWnd", Sizing::kSizedInCode, {}},
    {"CLinkeItemBuyWnd", Sizing::kSizedInCode, {}},
    {"CLinkeItemSaleWnd", Sizing::kSizedInCode, {}},
    {"CEventsBoardWnd", Sizing::kSizedInCode, {}},
};

bool IsFramedWindow(const CTagClass* record) {
  for (const CTagClass* own = record; own != nullptr; own = own->m_pBaseClass) {
    if (own == TAGCLASS(CCtrlWindowS)) return true;
  }
  return false;
}

// The skins a window of the class is made with: its skin and, unless its pages share one, the
// skins of its further pages.
std::vector<int> MadeWithSkins(CCtrlWindowS& window) {
  const int skin = window.m_nSkinNumber != 0 ? window.m_nSkinNumber : window.GetSkinBase();
  std::vector<int> skins;
  if (skin < 1) return skins;
  const int pages = window.m_bSkinIgnoresPage != 0 ? 1 : std::max(1, window.m_nPageCount);
  for (int page = 0; page < pages; ++page) skins.push_back(skin + page);
  return skins;
}

bool HasPicture(CStream& stream, int number) {
  StreamHandle* handle = stream.Open(kInterfacePackage, number);
  if (handle == nullptr) return false;
  char first = 0;
  const bool read = stream.Read(&first, 1, 1, handle) == 1;
  stream.Close(handle);
  return read;
}

class KitSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some windows read the data blocks when they are made.
    g_pGameData = new CGameData;
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
  }
  void TearDown() override {
    FreeCharacterData();
    delete g_pGameData;
    g_pGameData = nullptr;
  }
};

TEST_F(KitSkins, EveryWindowClassSizedByASkinFindsItInTheInstallation) {
  TempInstall install;
  ASSERT_TRUE(kitcache::Write(install.Root(), KitInstall::kDataKit));
  CStream stream;
  std::map<std::string, const ClassSkins*> listed;
  for (const ClassSkins& entry : kClassSkins) listed[entry.className] = &entry;
  std::set<std::string> seen;
  int checked = 0;
  for (const CTagClass* record = g_pFirstClass; record != nullptr; record = record->m_pNextClass) {
    if (!IsFramedWindow(record) || record->m_pfnCreateObject == nullptr) continue;
    const std::string name = record->m_lpszClassName;
    seen.insert(name);
    std::unique_ptr<CCtrlBaseTag> object(record->CreateObject());
    auto* window = dynamic_cast<CCtrlWindowS*>(object.get());
    ASSERT_NE(window, nullptr) << name;
    std::vector<int> skins = MadeWithSkins(*window);
    const auto entry = listed.find(name);
    const Sizing sizing = entry != listed.end() ? entry->second->sizing : Sizing::kAlsoTakes;
    if (sizing == Sizing::kNeverOpened) continue;
    if (entry != listed.end()) skins.insert(skins.end(), entry->second->skins.begin(), entry->second->skins.end());
    if (skins.empty()) {
      EXPECT_NE(entry, listed.end()) << name << " has no skin and is not listed as sized in code";
      continue;
    }
    EXPECT_NE(sizing, Sizing::kSizedInCode) << name << " is listed as sized in code but has a skin";
    for (const int skin : skins) {
      EXPECT_TRUE(HasPicture(stream, CCtrlWindowS::SkinTextureNumber(skin))) << name << " finds no skin " << skin;
      ++checked;
    }
  }
  EXPECT_GT(checked, 200) << "the registered window classes were found";
  for (const ClassSkins& entry : kClassSkins) EXPECT_TRUE(seen.count(entry.className)) << entry.className << " is listed but not registered";
}

// Button types by the first window class seen making them.
using MadeTypes = std::map<int, std::string>;

// The types of the buttons under a control; a button with further states (not a radio button,
// which keeps one type) names the type of each state.
void CollectButtonTypes(const CControl& control, const std::string& className, MadeTypes& types) {
  if (const auto* button = dynamic_cast<const CCtrlButtonS*>(&control); button != nullptr && button->m_nButtonType > 0) {
    const int states = button->m_bRadio != 0 ? 1 : std::max(1, button->m_nMaxState + 1);
    for (int state = 0; state < states; ++state) types.emplace(button->m_nButtonType + state, className);
  }
  const auto* container = dynamic_cast<const CControlContainer*>(&control);
  if (container == nullptr) return;
  for (const CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext)
    CollectButtonTypes(*child, className, types);
}

class KitButtons : public stagetest::GameStageRig {};

TEST_F(KitButtons, EveryButtonTypeTheWindowsCreateFindsItsLooksInTheInstallation) {
  MadeTypes types;
  // A pop-up menu makes its item buttons from the items published when it opens.
  types.emplace(CCtrlMenuWndQ::kItemButtonType, "CCtrlMenuWndQ");
  // The tutorial-style box takes its tutorial OK button from the request and the guides.
  for (const int type : {CNewbieMsgBox::kOkPicture, CNewbieMsgBox::kHomeEndPicture, CNewbieMsgBox::kGardenEndPicture})
    types.emplace(type, "CNewbieMsgBox");
  // The mystery card's choice box: the card board's button and the EXP ball wheel's.
  for (const int type : {769, 768}) types.emplace(type, "the card's choice box");
  int opened = 0;
  for (const CTagClass* record = g_pFirstClass; record != nullptr; record = record->m_pNextClass) {
    if (!IsFramedWindow(record) || record->m_pfnCreateObject == nullptr) continue;
    const std::string name = record->m_lpszClassName;
    auto* window = dynamic_cast<CCtrlWindowS*>(record->CreateObject());
    ASSERT_NE(window, nullptr) << name;
    root_->AddControl(window, -1);
    window->Create(root_, 0);
    CollectButtonTypes(*window, name, types);
    CControl* made = window;
    root_->RemoveControl(&made);
    ++opened;
  }
  EXPECT_GT(opened, 200) << "the registered window classes were opened";
  CStream& stream = *g_pStream;
  // What the kit wrote under each number: a button's looks that the kit wrote as another
  // picture show that picture.
  const kittest::AssembledKit& kit = kittest::SampleKitNumbers();
  ASSERT_TRUE(kit.assembled);
  const datakit::KitNumbers& numbers = kit.numbers;
  for (const auto& [type, className] : types) {
    const int first = CCtrlButtonS::ButtonTexIndex(type);
    const bool drawn = HasPicture(stream, first) && HasPicture(stream, first + 1) && HasPicture(stream, first + 2);
    EXPECT_TRUE(drawn) << className << " makes button type " << type << ", whose looks " << first << "-" << first + 2
                       << " the installation lacks";
    for (int look = 0; look < 3 && drawn; ++look) {
      const int writer = numbers.interfacePackage.ButtonTypeAt(static_cast<WORD>(first + look));
      EXPECT_EQ(writer, type)
          << className << " makes button type " << type << ", whose look " << first + look << " the kit writes as "
          << (writer > 0 ? "a look of button type " + std::to_string(writer) : std::string("another picture"));
    }
  }
}

}  // namespace
