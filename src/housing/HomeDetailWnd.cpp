/*
 * Builds and runs the window that describes the shown house, with its controls chosen by the
 * operation mode when the window is created. Most values are read from House() at each draw, while
 * the names in the person rows are copied once in CreateRows. Clicks, links, menu choices and
 * confirmations come together in Msg as commands under kId, which then send requests or refresh
 * single controls. Creation order matters, because the mode step makes the buttons and sets the
 * flag that later steps use.
 */
#include "housing/HomeDetailWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseText.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/WindowText.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "platform/Time.h"
#include "quests/HelpWndQ.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/GameWnd.h"

IMPLEMENT_TAGCLASS(CHomeDetailWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHomeDetailWnd, 209)

using housing::ShowCtrl;

namespace {

constexpr int kVisitor = CHouseMiscMgr::kVisitor;
constexpr int kOutside = CHouseMiscMgr::kOutside;
constexpr int kOwnHouse = CHouseMiscMgr::kOwnHouse;
constexpr int kOutsideOther = CHouseMiscMgr::kOutsideOther;
// Indexed by the mode, so the entries must stay in the order of the mode values.
constexpr int kSkins[] = {235, 209, 236, 0};
constexpr int kTakeBackType = 598;
constexpr int kTakeBackOutType = 600;
constexpr int kEnterType = 599;
constexpr int kBoardOpenType = 613;
constexpr int kBoardClosedType = 663;
constexpr int kPersonButtonType = 699;
// These types, the tips and the commands below are parallel arrays: index i describes one feature
// button in all three, and i is also the value the button sends.
constexpr int kFeatureTypes[CHomeDetailWnd::kFeatures] = {700, 701, 702, 703, 704};
constexpr const char* kFeatureTips[CHomeDetailWnd::kFeatures] = {
    "点击可打开魔法壁炉提示信息", "点击可打开水晶球提示信息", "点击可打开神秘之门提示信息", "点击可打开留言板", "更多功能"};
constexpr WPARAM kFeatureCommands[CHomeDetailWnd::kFeatures] = {
    CHomeDetailWnd::kFeatureIntro, CHomeDetailWnd::kFeatureIntro, CHomeDetailWnd::kFeatureIntro,
    CHomeDetailWnd::kOpenBoard, CHomeDetailWnd::kMoreFeatures};
// Has entries only for features 0 to 2, the ones whose command is kFeatureIntro; SendFeatureIntro
// checks the index against the same bound.
constexpr WORD kFeatureKinds[] = {44, 49, 0xFFFF};
constexpr int kRowY[2] = {56, 97};
constexpr int kLinkY[2] = {147, 165};
constexpr int kValueX = 111;
constexpr int kFengShuiCard = 15;
constexpr int kEnergyCard = 16;
constexpr int kEnter = 0;
constexpr int kFeatureIntroCode = 46;
constexpr int kPrivateChatInput = 2055;
constexpr int kMenuOpen = 526;
constexpr int kMaleIcon = 7333;
constexpr int kFemaleIcon = 7334;
constexpr int kNameIcon = 7332;
constexpr const char* kNoSpouse = "[配偶尚无]";
constexpr const char* kBoardTip = "留言功能开启后，小屋主人需先发表主题，其后访客才可回复留言。";
constexpr const char* kBoardHint = "点击此处开启小屋留言";
constexpr int kEditWnd = 4356;

// An unknown mode falls back to kOutside, which keeps the result valid as an index into kSkins.
int CurrentMode() {
  const int mode = g_HouseMiscMgr.GetOperMode();
  return mode >= kVisitor && mode <= kOutsideOther ? mode : kOutside;
}

}  // namespace

CHomeDetailWnd::CHomeDetailWnd() {
  TRACE_SCOPE("CHomeDetailWnd::CHomeDetailWnd");
  m_nWndIndex = kDetail;
  m_nMode = CurrentMode();
  SetSkinBase(kSkins[m_nMode]);
  SetAutoTitle(m_nMode == kVisitor ? "欢迎光临" : "详细信息");
  // Start time for the scrolling of the introduction in OnDraw.
  m_dwCreated = GetTickCount();
}

void CHomeDetailWnd::OnCreate() {
  TRACE_SCOPE("CHomeDetailWnd::OnCreate");
  CHouseWndBase::OnCreate();
  // The mode is read afresh for the controls; the skin and the title were already picked in the
  // constructor.
  m_nMode = CurrentMode();
  m_pTakeBack = CCtrlButtonS::AddTo(this, 48, 507, kTakeBackType);
  // Default place of the introduction. CreateModeControls replaces it for a visitor and for the
  // own house, so this line has to stay ahead of that call.
  m_intro = RECT{38, 312, 38 + 112, 312 + 128};
  // Without a house there are no mode controls: m_pBoard, m_pEnter and m_pScroll stay null and
  // m_bHelpLinks stays false, so the links are left out too.
  if (House().houseId != 0) CreateModeControls();
  if (m_bHelpLinks) CreateHelpLinks();
  CreateRows();
  // These two refreshes set the type and visibility of buttons made above, so they run once all of
  // them exist.
  UpdateHouseRelaseState();
  UpdateBBSStatus();
  g_HomeGuide.CheckWindowStep(kEditWnd, 1);
}

void CHomeDetailWnd::CreateModeControls() {
  TRACE_SCOPE("CHomeDetailWnd::CreateModeControls");
  switch (m_nMode) {
    case kVisitor:
      m_pScroll = new CCtrlScroll;
      AddControl(m_pScroll, -1);
      m_pScroll->Create(this, 140, 415, 24, 120, CCtrlScroll::kFactorySkin);
      // Runs after the scroll bar is made, because UpdateGF sets the bar's range and visibility
      // and ArrangeGF takes the indent from it.
      UpdateGF();
      m_intro = RECT{38, 206, 38 + 112, 206 + 146};
      m_bHelpLinks = true;
      break;
    case kOutside:
      m_pBoard = CCtrlButtonS::AddTo(this, 48, 446, kBoardClosedType);
      m_pEnter = CCtrlButtonS::AddTo(this, 48, 477, kEnterType);
      CreateProps(275);
      break;
    case kOwnHouse:
      m_pBoard = CCtrlButtonS::AddTo(this, 48, 474, kBoardClosedType);
      CreateProps(320);
      m_intro = RECT{38, 353, 38 + 112, 353 + 114};
      m_bHelpLinks = true;
      break;
    default:
      break;
  }
}

// Puts the four prop icons in a row 29 apart, at x 40, 69, 98 and 127. Only the height differs
// between modes, and the icon number is also its index in the house props pack.
void CHomeDetailWnd::CreateProps(int y) {
  for (int i = 0; i < kProps; ++i) {
    auto* icon = new CCtrlGoodIcon;
    AddControl(icon, -1);
    icon->Create(this, 40 + 29 * i, y, CCtrlGoodIcon::kPackHouseProps, i);
    icon->m_fScale = 0.6f;
    icon->SetTips("小屋的装饰道具栏");
    m_props[static_cast<std::size_t>(i)] = icon;
  }
}

void CHomeDetailWnd::CreateHelpLinks() {
  const char* const texts[2] = {"小屋风水值", "小屋能源值"};
  const char* const tips[2] = {"点击可查看提升风水值的详细帮助", "点击可查看提升小屋能源值的详细帮助"};
  const WPARAM types[2] = {kFengShuiHelp, kEnergyHelp};
  for (int i = 0; i < 2; ++i) {
    const CLinkText::Command command{kId, static_cast<int>(types[i]), 0};
    AddLinkedText(texts[i], 37, kLinkY[i], "", &command, tips[i]);
    // Colours the link just added, so it must directly follow AddLinkedText in the same pass.
    m_linkTexts.back().SetColor(0xFFFFFFFF, 0xFFFF7D00, 0xFFCF4E00);
  }
}

// Row 0 is the owner and row 1 the spouse, who is given the opposite sex: ownerFemale 1 makes the
// rows female 1 and 0. The names are copies, so a later change in the house record does not reach
// the rows.
void CHomeDetailWnd::CreateRows() {
  TRACE_SCOPE("CHomeDetailWnd::CreateRows");
  const auto& house = House();
  const bool buttons = m_nMode == kVisitor || m_nMode == kOutsideOther;
  for (int i = 0; i < 2; ++i) {
    PersonRow& row = m_rows[static_cast<std::size_t>(i)];
    row.y = kRowY[i];
    row.female = static_cast<BYTE>(house.ownerFemale != 0 ? (i == 0 ? 1 : 0) : (i == 0 ? 0 : 1));
    row.button = CCtrlButtonS::AddTo(this, 125, row.y, kPersonButtonType);
    ShowCtrl(row.button, buttons);
  }
  m_rows[0].name = house.owner;
  PersonRow& spouse = m_rows[1];
  if (house.hasSpouse != 0) {
    spouse.name = house.spouse;
    return;
  }
  spouse.name = kNoSpouse;
  // The name text is suppressed in OnDraw because the link below stands at the same spot, x 56 and
  // 20 under the row; drawing both would overlap them. The name icon is still drawn, as the name
  // is not empty.
  spouse.nameShown = 0;
  ShowCtrl(spouse.button, false);
  const CLinkText::Command command{kId, kMarryHelp, 0};
  AddLinkedText(kNoSpouse, 56, spouse.y + 20, "", &command, "点击可查看关于结婚的帮助信息");
}

// Matches the board button to the board value, at creation and again on kBoardChanged. A visitor's
// window has no board button, hence the early return.
void CHomeDetailWnd::UpdateBBSStatus() {
  TRACE_SCOPE("CHomeDetailWnd::UpdateBBSStatus");
  if (m_pBoard == nullptr) return;
  const bool open = House().board != 0;
  m_pBoard->ChangeType(open ? kBoardOpenType : kBoardClosedType);
  m_pBoard->SetTips(open ? nullptr : kBoardTip);
}

void CHomeDetailWnd::UpdateHouseRelaseState() {
  TRACE_SCOPE("CHomeDetailWnd::UpdateHouseRelaseState");
  if (m_pTakeBack != nullptr) {
    // The button's type follows whether the player has a house out, whichever house is shown;
    // whether the button is seen depends on the mode.
    m_pTakeBack->ChangeType(housing::OwnHouseId() != 0 ? kTakeBackOutType : kTakeBackType);
    ShowCtrl(m_pTakeBack, m_nMode == kOutside || m_nMode == kOwnHouse);
  }
  ShowCtrl(m_pEnter, m_nMode == kOutside || m_nMode == kOutsideOther);
}

// Rebuilds the feature list from nothing, so it can be repeated through kRebuildFeatures. The old
// buttons are removed before the list is cleared, because the list holds the pointers needed to do
// it.
void CHomeDetailWnd::UpdateGF() {
  TRACE_SCOPE("CHomeDetailWnd::UpdateGF");
  for (Feature& feature : m_features) {
    // RemoveControl takes the address of a pointer to the base type, so it works on a local copy;
    // the pointer left in the list is dropped by the clear below.
    CControl* button = feature.button;
    RemoveControl(&button);
  }
  m_features.clear();
  for (int i = 0; i < kFeatures; ++i) {
    Feature feature{kId, static_cast<int>(kFeatureCommands[i]), i, nullptr};
    // This position is provisional; ArrangeGF gives the button its real place at the end.
    feature.button = CCtrlButtonS::AddTo(this, 0, 30 * i, kFeatureTypes[i], kFeatureTips[i]);
    m_features.push_back(feature);
  }
  if (m_pScroll != nullptr) {
    const int count = static_cast<int>(m_features.size());
    // With five features and four places the bar is shown and its range is 1. Visibility has to be
    // settled before ArrangeGF, which reads it to choose the left edge.
    ShowCtrl(m_pScroll, count > kFeaturesShown);
    m_pScroll->SetRange(std::max(count - kFeaturesShown, 0));
  }
  ArrangeGF();
}

// Shows a run of four buttons starting at the scroll position. At position 1, button 0 is hidden
// and buttons 1 to 4 stand at y 415, 446, 477 and 508. Hidden buttons are moved as well, so their
// places stay in step with the scroll. Without a scroll bar the run starts at 0.
void CHomeDetailWnd::ArrangeGF() {
  TRACE_SCOPE("CHomeDetailWnd::ArrangeGF");
  const bool bar = m_pScroll != nullptr && m_pScroll->m_bShow != 0;
  const int first = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  const int x = bar ? 40 : 50;
  int shown = 0;
  for (int i = 0; i < static_cast<int>(m_features.size()); ++i) {
    CCtrlButtonS* button = m_features[static_cast<std::size_t>(i)].button;
    const bool on = i >= first && shown < kFeaturesShown;
    if (on) ++shown;
    ShowCtrl(button, on);
    button->Move(x, 415 + 31 * (i - first));
  }
}

void CHomeDetailWnd::CallBBS() {
  TRACE_SCOPE("CHomeDetailWnd::CallBBS");
  // A board with no topic stops only those who are neither in kOutside nor in kOwnHouse mode; in
  // these two the query is sent even while the board is 0.
  if (House().board == 0 && m_nMode != kOutside && m_nMode != kOwnHouse) {
    PopAlert("小屋主人尚未发表主题");
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_BBS(static_cast<std::int32_t>(House().houseId), 0);
}

// The same spell request serves both directions, so nothing here depends on whether the house is
// out. Any question to the player has to be asked before the call, as OnClick does.
void CHomeDetailWnd::TakeBack() {
  TRACE_SCOPE("CHomeDetailWnd::TakeBack");
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Player_Attack_Magic(static_cast<std::int32_t>(feature::OwnId()), 0, 0, housing::kHouseSpell);
  RootWndMsg(kId, 0, 0);
}

void CHomeDetailWnd::OpenPersonMenu(int row) {
  TRACE_SCOPE("CHomeDetailWnd::OpenPersonMenu");
  static const char* const kItems[2] = {"私聊密语", "加为好友"};
  g_MenuManager.BeginMenu();
  for (int i = 0; i < 2; ++i) {
    MenuItem item;
    item.command = kId;
    // The value tells Msg which person was meant, and the object carries the item number, which
    // comes back as the choice: 0 for private chat, 1 for adding a friend.
    item.value = row == 0 ? kOwnerMenu : kSpouseMenu;
    item.object = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
    std::strncpy(item.text, kItems[i], sizeof item.text - 1);
    g_MenuManager.AddItem(item);
  }
  g_MenuManager.EndMenu();
  RootWndMsg(kMenuOpen, 1, CtrlParam(m_pParent));
}

void CHomeDetailWnd::PersonMenuChoice(const std::string& name, int choice) {
  TRACE_SCOPE("CHomeDetailWnd::PersonMenuChoice");
  if (choice == 0) {
    // The partner's name is set before the chat input is asked for, so the input finds it in
    // place.
    if (g_pClientData != nullptr) g_pClientData->m_talkMgr.SetPrivateName(name.c_str());
    RootWndMsg(kPrivateChatInput, 0, 0);
  } else if (choice == 1 && g_pGameControl != nullptr) {
    g_pGameControl->SEND_Add_Friend(name.c_str());
  }
}

void CHomeDetailWnd::OpenMarryHelp() { CHelpWndQ::OpenFile("help/marry.txt"); }

// A help file without the card shows no box: an alert with no words tells the player nothing.
void CHomeDetailWnd::HelpCardAlert(int card) {
  const CCardHelper* helper = g_SeriesContentMgr.GetCard(card);
  if (helper != nullptr && !helper->m_text.empty()) PopAlert(helper->m_text.c_str());
}

void CHomeDetailWnd::SendFeatureIntro(int index) {
  TRACE_SCOPE("CHomeDetailWnd::SendFeatureIntro");
  if (index < 0 || index > 2 || g_pGameControl == nullptr) return;
  std::string body;
  // The body is the index as a DWORD followed by its kind as a WORD, in that order. Feature 1
  // sends 1 and then 49.
  Append(body, static_cast<DWORD>(index));
  Append(body, kFeatureKinds[index]);
  g_pGameControl->SEND_HouseOper(kFeatureIntroCode, body.data(), body.size());
}

bool CHomeDetailWnd::OnClick(const CControl* sender) {
  // Buttons that the mode did not create are null, so a null sender would otherwise match one of
  // them and set off its action.
  if (sender == nullptr) return false;
  if (sender == m_pEnter) {
    const DWORD id = House().houseId;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kEnter, &id, sizeof id);
    RootWndMsg(kId, 0, 0);
    return true;
  }
  if (sender == m_pTakeBack) {
    // While the guide runs the click is swallowed: it counts as handled but does nothing.
    if (g_HomeGuide.IsRunning()) return true;
    // Only taking a house back asks first. The answer returns to Msg as kTakeBack, which then
    // calls TakeBack; putting the house out goes there directly.
    if (housing::OwnHouseId() != 0)
      g_MsgBoxMgr.PopSimpleComfirm("您是否确定要将小屋收回？", kId, kTakeBack, nullptr);
    else
      TakeBack();
    return true;
  }
  if (sender == m_pBoard) {
    CallBBS();
    return true;
  }
  for (const Feature& feature : m_features) {
    if (sender != feature.button) continue;
    // The click goes through the root window as a command for this one. Button 1 sends 4355, 18
    // and 1, which Msg turns into SendFeatureIntro(1).
    RootWndMsg(feature.command, static_cast<WPARAM>(feature.type), feature.value);
    return true;
  }
  for (int i = 0; i < 2; ++i) {
    if (sender != m_rows[static_cast<std::size_t>(i)].button) continue;
    OpenPersonMenu(i);
    return true;
  }
  return false;
}

// Own commands are tried first, then clicks and the scroll bar. Whatever none of them takes, an
// unlisted kId command included, goes on to the base class.
bool CHomeDetailWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHomeDetailWnd::Msg");
  if (code == kId) {
    switch (first) {
      case kHouseOutChanged: UpdateHouseRelaseState(); return true;
      case kBoardChanged: UpdateBBSStatus(); return true;
      case kRefreshBoard:
        if (g_pGameControl != nullptr) {
          const auto id = static_cast<std::int32_t>(House().houseId);
          // A board in use gets two queries, with 2 ahead of 0; a board at 0 gets the second one
          // only.
          if (House().board != 0) g_pGameControl->SEND_Query_BBS(id, 2);
          g_pGameControl->SEND_Query_BBS(id, 0);
        }
        return true;
      case kTakeBack: TakeBack(); return true;
      case kRebuildFeatures: UpdateGF(); return true;
      case kOwnerMenu: PersonMenuChoice(m_rows[0].name, static_cast<int>(second)); return true;
      case kSpouseMenu: PersonMenuChoice(m_rows[1].name, static_cast<int>(second)); return true;
      case kOpenBoard: CallBBS(); return true;
      case kFeatureIntro: SendFeatureIntro(static_cast<int>(second)); return true;
      case kMarryHelp: OpenMarryHelp(); return true;
      case kMoreFeatures: PopAlert("更多带有神奇功能的魔法家具即将推出！"); return true;
      case kFengShuiHelp: HelpCardAlert(kFengShuiCard); return true;
      case kEnergyHelp: HelpCardAlert(kEnergyCard); return true;
      default: break;
    }
  }
  if (code == kNtClicked && OnClick(ParamCtrl(second))) return true;
  // The sender is compared with this window's own bar, so scroll messages from other controls
  // still reach the base class.
  if (code == kNtScrollPos && m_pScroll != nullptr && second == CtrlParam(m_pScroll)) {
    ArrangeGF();
    return true;
  }
  return CHouseWndBase::Msg(code, first, second);
}

void CHomeDetailWnd::OnDraw() {
  TRACE_SCOPE("CHomeDetailWnd::OnDraw");
  const auto& house = House();
  // Centres the name on x 96: a text 60 wide starts at 66.
  DrawString(96 - STRLEN(house.name.c_str(), 1) / 2, 34, house.name.c_str(), kWhite, 0, 0, 0, 1);
  for (const PersonRow& row : m_rows) {
    DrawTextureByNum(36, row.y, row.female != 0 ? kFemaleIcon : kMaleIcon, tk::kInterfacePackage, kWhite);
    DrawString(56, row.y, row.female != 0 ? "小屋女主人" : "小屋男主人", kWhite, 0, 0, 0, 1);
    if (row.name.empty()) continue;
    DrawTextureByNum(36, row.y + 20, kNameIcon, tk::kInterfacePackage, kWhite);
    if (row.nameShown != 0) DrawString(56, row.y + 20, row.name.c_str(), kWhite, 0, 0, 1, 1);
  }
  // The numbers stand beside the two help links and are read anew at each draw, so a changed value
  // needs no message to this window.
  if (m_nMode != kOutside && m_bHelpLinks) {
    DrawString(kValueX, kLinkY[0], Fmt("%u", house.fengShui).c_str(), kWhite, 0, 0, 0, 1);
    DrawString(kValueX, kLinkY[1], Fmt("%u", house.energy).c_str(), kWhite, 0, 0, 0, 1);
  }
  if ((m_nMode == kOutside || m_nMode == kOwnHouse) && house.figure != 0) {
    LooksRecord looks{};
    looks.kind = 2;
    looks.body = house.figure;
    FigureRecord figure;
    // The figure record only points at the local looks, so both have to stay alive until DrawLooks
    // returns.
    figure.looks = reinterpret_cast<const BYTE*>(&looks);
    // DrawLooks and DrawHouseText are given screen positions, so the window's origin is added
    // here, unlike in the DrawString calls above.
    CGameWnd::DrawLooks(m_nScreenX - 32, m_nScreenY + (m_nMode == kOutside ? 84 : 124), figure);
  }
  // One scroll step per 128 ms since creation: after 1280 ms the value is 10. The unsigned
  // subtraction stays right when the tick count wraps round.
  const int scroll = static_cast<int>((GetTickCount() - m_dwCreated) / 128);
  DrawHouseText(m_nScreenX + m_intro.left, m_nScreenY + m_intro.top, house.intro.c_str(), kWhite,
                m_intro.right - m_intro.left, m_intro.bottom - m_intro.top, scroll);
}

void CHomeDetailWnd::Draw() {
  TRACE_SCOPE("CHomeDetailWnd::Draw");
  CHouseWndBase::Draw();
  // The hint comes after the base Draw so that it lies over the window. It points at the top
  // middle of the board button and disappears once the board is in use.
  if ((m_nMode == kOutside || m_nMode == kOwnHouse) && House().board == 0 && m_pBoard != nullptr &&
      m_pBoard->m_bShow != 0)
    DrawHintBubble(m_pBoard->m_nScreenX + m_pBoard->m_nWidth / 2, m_pBoard->m_nScreenY, kBoardHint, false);
}
