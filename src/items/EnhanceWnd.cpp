/*
 * Runs four windows that pair a piece of equipment with a tool and send the server a request
 * naming both ids. SetParam brings the mode or the tool before OnCreate builds the controls from
 * it; clicks and server answers then arrive through Msg. The decoration and degrade windows keep
 * their goods in work packs, while the ball and the oil share the one client good buffer, filled
 * on creation and freed before closing. Waiting and counting have no timer of their own: they
 * advance in the drawing methods, which also send the delayed request and unlock the slot.
 */
#include "items/EnhanceWnd.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/NonsuchBallMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/WindowText.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CDecoWnd, CCtrlWindowSAuto)
WindowClassState CDecoWnd::s_classState{10, 100, 273, true, 0, 0};
IMPLEMENT_TAGCLASS(CDegradeTicketWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CDegradeTicketWnd, 125)
IMPLEMENT_TAGCLASS(CNonsuchBallWnd, CCtrlWindowSAuto)
WindowClassState CNonsuchBallWnd::s_classState{10, 0, 269, true, 0, 0};
IMPLEMENT_TAGCLASS(CBlessOilWnd, CCtrlWindowSAuto)
WindowClassState CBlessOilWnd::s_classState{10, 0, 253, true, 0, 0};

// 1 bores and 2 enchases. It is static because IsUsable and GetMode are asked without a window;
// the constructor resets it to 0, so a mode from an earlier window does not carry over.
int CDecoWnd::s_nDecoMode = 0;

using feature::IsClick;

namespace {

constexpr int kNewPackWnd = 4360;
constexpr int kCharPackWnd = 4380;
constexpr int kPackGap = 58;

bool IsDecorativeClothing(const CGoodRecord& good) {
  return good.Wire().StdMode == 28 || good.Wire().StdMode == 29;
}
// The flag bit counts only on a record that is goods, so the same bit on another record does not
// read as drilled.
bool IsDrilled(const CGoodRecord& good) { return good.IsGoods() && (good.Wire().itemFlags & 0x02) != 0; }
bool HasGem(const CGoodRecord& good) { return good.Wire().fengShui != 0; }
// The shape is needed as well as the kind, since kind 202 alone does not make a good an awl.
bool IsAwl(const CGoodRecord& good) { return good.Wire().StdMode == 202 && good.GetShape() == 7; }
bool IsInlayGem(const CGoodRecord& good) { return good.Wire().StdMode == 350; }

// The open package window (the new one, else the classic one), or null.
CCtrlWindowS* OpenPackWindow() {
  if (g_pMainWnd == nullptr) return nullptr;
  for (const int id : {kNewPackWnd, kCharPackWnd}) {
    CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(id);
    // Two different nulls are possible: no slot for this window id, or a slot with no window in it
    // at present.
    if (slot != nullptr && *slot != nullptr) return *slot;
  }
  return nullptr;
}

// The package window moved to a screen point with the windows attached to it, as a drag
// moves them, so that they do not stay behind over the window placed beside it.
void MovePackWindow(CCtrlWindowS& pack, int x, int y) { pack.MoveDelta(x - pack.m_nScreenX, y - pack.m_nScreenY); }

CCtrlGoodIcon* AddSlot(CCtrlWindowSAuto* window, int x, int y, int pack, int slot, const char* tip) {
  auto* icon = new CCtrlGoodIcon;
  window->AddControl(icon, -1);
  icon->Create(window, x, y, pack, slot);
  icon->SetTips(tip);
  return icon;
}

// Entry 0 is the tool and entry 1 the equipment. Callers index the result without testing it, so
// it is meant for the time between InitToolBuffer and FreeToolBuffer.
CGoodRecord* Buffer() { return g_ClientGoodBufMgr.GetBuf(); }

// The client good buffer holds two goods for the ball and the oil: the tool, then the
// equipment; each good put in notifies the window.
void InitToolBuffer(DWORD toolId, int command) {
  g_ClientGoodBufMgr.InitBuf(2, false);
  g_ClientGoodBufMgr.PutGood(toolId, false);
  // The 6 equals kRefresh in both windows, so a notification arrives in Msg as that command and
  // leads to RefreshAttrList or Refresh.
  g_ClientGoodBufMgr.SetNotify(command, 6, 0);
}

void FreeToolBuffer() {
  // The notification goes first, so that nothing done while freeing the goods is reported to the
  // window that is closing.
  g_ClientGoodBufMgr.SetNotify(0, 0, 0);
  g_ClientGoodBufMgr.FreeBuf();
}

void HideButton(CCtrlButtonS* button) {
  if (button == nullptr) return;
  button->SetEnable(false);
  button->SetShow(false);
}

}  // namespace

// Either half of a pair tells the mode: an awl answers 1 just as undrilled clothing does, and a
// gem answers 2 just as drilled clothing does. Null, empty and unrelated goods answer 0.
int GetDecoMode(const CGoodRecord* good) {
  TRACE_SCOPE("GetDecoMode");
  if (good == nullptr || good->IsEmpty()) return 0;
  if (IsDecorativeClothing(*good)) {
    if (!IsDrilled(*good)) return 1;
    static constexpr BYTE kBlocking[] = {5, 6, 50, 51, 52, 53, 54, 55, 56, 57, 68, 69};
    // The attributes lie in ex as ten pairs with the code at the even index, so pair 3 is read
    // from ex[6]. One blocking code in any pair is enough to rule out enchasing. The gem field is
    // not looked at here; IsUsable tests that one.
    for (int pair = 0; pair < 10; ++pair) {
      const BYTE code = static_cast<BYTE>(good->Wire().ex[2 * pair]);
      if (std::find(std::begin(kBlocking), std::end(kBlocking), code) != std::end(kBlocking)) return 0;
    }
    return 2;
  }
  if (IsAwl(*good)) return 1;
  if (IsInlayGem(*good)) return 2;
  return 0;
}

// ---- Decoration ----

CDecoWnd::CDecoWnd() { s_nDecoMode = 0; }

CDecoWnd::~CDecoWnd() { StoreClassState(); }

void CDecoWnd::SetParam(LPARAM mode) {
  // Any other value leaves the mode at the 0 set by the constructor.
  if (mode == 1 || mode == 2) {
    s_nDecoMode = static_cast<int>(mode);
  } else {
    feature::RootLater(kId, 0, 0);
  }
}

void CDecoWnd::OnCreate() {
  TRACE_SCOPE("CDecoWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(240, 3, 1);
  SetAutoTitle(s_nDecoMode == 2 ? "装饰服饰宝石镶嵌" : "装饰服饰打孔");
  SetTitlePos((m_nWidth - 24) / 2, 13);
  m_pClothes = AddSlot(this, 53, 112, CCtrlGoodIcon::kPackDecoration, 0, "服饰栏");
  m_pTool = AddSlot(this, 172, 112, CCtrlGoodIcon::kPackDecoration, 1, s_nDecoMode == 2 ? "宝石栏" : "道具栏");
  // Just one of the two buttons is made, and the pointer of the other stays null for the life of
  // the window. Code that walks over both has to allow for that.
  if (s_nDecoMode == 2) {
    m_pEnchase = CCtrlButtonS::AddTo(this, 88, 166, 772);
  } else {
    m_pBore = CCtrlButtonS::AddTo(this, 88, 166, 771);
  }
  AdjustPos();
}

void CDecoWnd::DoBeforeClose() { CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackDecoration, 0); }

// Beside an open package window, which moves to (50, 60).
void CDecoWnd::AdjustPos() {
  CCtrlWindowS* pack = OpenPackWindow();
  if (pack == nullptr) return;
  // The package window moves first because its new position is read in the next step. With a
  // package width of 300 this window lands at x = 50 + 300 + 58 = 408 and y = 60.
  MovePackWindow(*pack, 50, 60);
  MoveScreen(pack->m_nScreenX + pack->m_nWidth + kPackGap, pack->m_nScreenY);
}

// Refusals of real goods in slots 0 and 1 raise an alert in modes 1 and 2, so calling this as a
// mere query can open a message box. Empty goods, negative slots and slots above 1 are refused
// silently.
bool CDecoWnd::IsUsable(const CGoodRecord& good, int slot) {
  TRACE_SCOPE("CDecoWnd::IsUsable");
  if (good.IsEmpty() || slot < 0) return false;
  const int mode = s_nDecoMode;
  if (slot == 0) {
    if (IsDecorativeClothing(good) && mode == 1) {
      if (!IsDrilled(good)) return true;
      PopAlert("请放入未打孔的装饰服饰。");
      return false;
    }
    if (IsDecorativeClothing(good) && mode == 2) {
      // The drill test precedes the gem test, so undrilled clothing is told about the missing hole
      // whatever its gem field holds.
      if (!IsDrilled(good)) {
        PopAlert("请放入已打孔的装饰服饰。");
      } else if (HasGem(good)) {
        PopAlert("请放入未镶嵌宝石的装饰服饰。");
      } else {
        return true;
      }
      return false;
    }
    // Reached by goods that are not decorative clothing, and by clothing too while the mode is 0.
    PopAlert("请将装饰服饰放入服饰栏。");
    return false;
  }
  if (slot != 1) return false;
  if (mode == 1) {
    if (IsAwl(good)) return true;
    PopAlert("请在道具栏中放入金刚锥。");
  } else if (mode == 2) {
    if (IsInlayGem(good)) return true;
    PopAlert("请在宝石栏中放入镶嵌宝石。");
  }
  return false;
}

void CDecoWnd::EnableControls(bool enable) {
  // The casts give the braced list a single element type, which the loop needs because icons and
  // buttons are different classes.
  for (CControl* control : {static_cast<CControl*>(m_pClothes), static_cast<CControl*>(m_pTool),
                            static_cast<CControl*>(m_pBore), static_cast<CControl*>(m_pEnchase)})
    if (control != nullptr) control->SetEnable(enable);
}

// The bore and enchase buttons: the request leaves after the wait, the slots locked meanwhile.
void CDecoWnd::Start() {
  const CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackDecoration);
  if (slots == nullptr) return;
  // The clothing is checked again at the click, as the pack may have changed since it was put in.
  // For the tool, only its presence is tested below.
  if (!IsUsable(slots[0], 0)) {
    CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackDecoration, slots[0].Wire().id);
    return;
  }
  if (!slots[1].IsEmpty()) {
    // Nothing is sent yet. These three steps arm the wait, and DrawTimeLine calls SendMsg once it
    // has passed.
    EnableControls(false);
    m_bRunning = true;
    m_dwStartTick = GetTickCount();
  } else {
    PopAlert("请在物品栏中放入相应物品。");
  }
}

void CDecoWnd::SendMsg() {
  // The pack is looked up anew because the wait lies between the click and this call. If a good is
  // gone by now, no request leaves, but the controls are enabled again all the same.
  const CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackDecoration);
  if (slots != nullptr && !slots[0].IsEmpty() && !slots[1].IsEmpty() && g_pGameControl != nullptr)
    g_pGameControl->SEND_JEWEL_OPERATE(slots[0].Wire().id, slots[1].Wire().id, s_nDecoMode == 1 ? 6 : 7, nullptr, 0);
  EnableControls(true);
}

// The command carries no verdict that is used here; success is read from the clothing itself. The
// record must therefore already show the new hole or gem when kResult arrives, otherwise nothing
// happens.
void CDecoWnd::Result() {
  TRACE_SCOPE("CDecoWnd::Result");
  const CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackDecoration);
  if (slots == nullptr || slots[0].IsEmpty()) return;
  if (s_nDecoMode == 1 && IsDrilled(slots[0])) {
    feature::RootLater(kId, 0, 0);
  } else if (s_nDecoMode == 2 && HasGem(slots[0])) {
    // Clearing first lets a second success play from the start instead of adding to the frames of
    // the previous one.
    m_result.Clear();
    m_result.AddFrame(kResultEffect);
    m_bResultShown = true;
  }
}

void CDecoWnd::DrawInfo() {
  DrawBoxText(*this, {20, 45, 230, 50},
              s_nDecoMode == 2 ? "    在服饰栏和宝石栏放入装饰类服饰和宝石，可进行服饰镶嵌操作。镶嵌成功后，服饰将具有宝石数值。"
                               : "    在服饰栏和道具栏放入装饰类服饰和道具，可进行服饰打孔操作。",
              kBlack);
  DrawString(55, 125, "服饰栏", kBlack, 0, 0, 0, 1);
  DrawString(175, 125, s_nDecoMode == 2 ? "宝石栏" : "道具栏", kBlack, 0, 0, 0, 1);
}

void CDecoWnd::DrawTimeLine() {
  const DWORD now = GetTickCount();
  // The wait ends on the first frame drawn more than 3000 ms after the click, so a window that is
  // not drawn does not send. The unsigned subtraction stays right when the tick counter wraps. The
  // running flag drops before SendMsg, so the request goes out once per click.
  if (m_bRunning && now - m_dwStartTick > kWaitTime) {
    m_bRunning = false;
    SendMsg();
    return;
  }
  // While idle the start follows the clock, which holds the bar at 0. During the wait, 1500 ms
  // gives 1500 / 3000 = 0.5.
  if (!m_bRunning) m_dwStartTick = now;
  DrawPerLine({19, 201, 230, 9}, static_cast<float>(now - m_dwStartTick) / static_cast<float>(kWaitTime), false);
}

void CDecoWnd::DrawResultEffect() {
  // A false result from Draw ends the effect, and OnDraw stops calling this method.
  if (!m_result.Draw(tk::ScreenWidth() / 2, tk::ScreenHeight() / 2)) m_bResultShown = false;
}

void CDecoWnd::OnDraw() {
  TRACE_SCOPE("CDecoWnd::OnDraw");
  DrawInfo();
  DrawTimeLine();
  if (m_bResultShown) DrawResultEffect();
}

bool CDecoWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CDecoWnd::Msg");
  if (IsClick(code, second, m_pBore) || IsClick(code, second, m_pEnchase)) {
    Start();
    return true;
  }
  if (code == kId && first == kResult) {
    Result();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Degrade ticket ----

const char* CDegradeTicketWnd::TitleOf(int shape) {
  static constexpr const char* kTitles[] = {"降7级属性", "降8级属性", "降9级属性", "降10级属性"};
  // Shape 2 reads kTitles[1], "降8级属性". Shapes outside 1 to 4, including the initial 0, get the
  // general title.
  return shape >= 1 && shape <= 4 ? kTitles[shape - 1] : "降级属性";
}

void CDegradeTicketWnd::SetParam(LPARAM ticket) {
  // The parameter is a pointer to the ticket's record. Only the id and the shape are copied, so
  // the record need not outlive this call; null leaves both at 0.
  const auto* record = reinterpret_cast<const CGoodRecord*>(ticket);
  if (record == nullptr) return;
  m_dwTicketId = record->Wire().id;
  m_nTicketShape = record->GetShape();
}

CDegradeTicketWnd::~CDegradeTicketWnd() { StoreClassState(); }

void CDegradeTicketWnd::OnCreate() {
  TRACE_SCOPE("CDegradeTicketWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetAutoTitle(TitleOf(m_nTicketShape));
  SetTitlePos(93, 27);
  m_pOk = CCtrlButtonS::AddTo(this, 20, 135, 4);
  SetCloseButton(95, 135, 5);
  m_pSlot = AddSlot(this, 70, 61, kPack, 0, "放入装备");
  // The work pack's record may still hold values from an earlier use, so its id and its source
  // fields are blanked before the player puts anything in.
  if (CGoodRecord* record = CCtrlGoodIcon::FindPackHead(kPack)) {
    record->SetId(0);
    record->SetSrcPack(0);
    record->SetSrcSlot(0);
  }
  CCtrlWindowS* pack = OpenPackWindow();
  if (pack == nullptr) return;
  // Centres the package window, the gap and this window as one group. With a screen 1024 wide, a
  // window of 200 and a package of 300, x is (1024 - 200 - 300 - 58) / 2 = 233; this window starts
  // at 591 and ends at 791, which leaves 233 on the right as well.
  const int x = (tk::ScreenWidth() - m_nWidth - pack->m_nWidth - kPackGap) / 2;
  MovePackWindow(*pack, x, (tk::ScreenHeight() - pack->m_nHeight) / 2);
  MoveScreen(pack->m_nScreenX + pack->m_nWidth + kPackGap, pack->m_nScreenY);
}

void CDegradeTicketWnd::DoBeforeClose() { CCtrlGoodIcon::ReturnItems(kPack, 0); }

void CDegradeTicketWnd::OnDraw() { DrawString(43, 113, "你确定要修改吗？", kWhite, 0, 0, 0, 1); }

void CDegradeTicketWnd::OnOK() {
  const CGoodRecord* record = CCtrlGoodIcon::FindPackHead(kPack);
  // Only the presence of a good is tested on this side; whether the piece suits the ticket is not
  // examined here.
  if (record == nullptr || record->IsEmpty()) {
    PopAlert("请放入需要降级的装备。");
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_JEWEL_OPERATE(record->Wire().id, m_dwTicketId, 8, nullptr, 0);
  feature::RootLater(kId, 0, 0);
}

bool CDegradeTicketWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CDegradeTicketWnd::Msg");
  if (IsClick(code, second, m_pOk)) {
    OnOK();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Top-attribute ball ----

int CNonsuchBallWnd::MaxLevelOf(int templateIndex) {
  // Several templates share a limit. The 0 for other templates matters to InitMaxLevel, which does
  // not let the window carry on with it.
  switch (templateIndex) {
    case 6106:
    case 6194: return 60;
    case 6107:
    case 6195: return 80;
    case 6108:
    case 6183: return 90;
    case 6179: return 99;
    case 20086:
    case 20087: return 105;
    default: return 0;
  }
}

void CNonsuchBallWnd::SetParam(LPARAM ballId) { m_dwBallId = static_cast<DWORD>(ballId); }

CNonsuchBallWnd::~CNonsuchBallWnd() { StoreClassState(); }

void CNonsuchBallWnd::OnCreate() {
  TRACE_SCOPE("CNonsuchBallWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(373, 2, 1);
  SetAutoTitle("极品球");
  SetTitlePos(190, 13);
  // The buffer must be filled before InitMaxLevel runs at the end, because that reads the ball
  // from entry 0.
  InitToolBuffer(m_dwBallId, kId);
  // The icon is bound to entry 1 of the buffer, so what the player drops here is the equipment and
  // never replaces the ball.
  m_pSlot = AddSlot(this, 81, 105, CCtrlGoodIcon::kPackGoodBuf, 1, "放入装备");
  m_pUpgrade = CCtrlButtonS::AddTo(this, 55, 180, 767);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 375, 86, 18, 114, CCtrlScroll::kFactorySkin);
  m_pScroll->SetRange(0);
  m_pScroll->SetPos(0);
  InitMaxLevel();
}

void CNonsuchBallWnd::DoBeforeClose() { FreeToolBuffer(); }

void CNonsuchBallWnd::InitMaxLevel() {
  const CGoodRecord& ball = Buffer()[0];
  m_nMaxLevel = !ball.IsEmpty() && ball.IsGoods() ? MaxLevelOf(ball.Wire().Index) : 0;
  if (m_nMaxLevel == 0) feature::RootLater(kId, 0, 0);
}

void CNonsuchBallWnd::RefreshAttrList() {
  TRACE_SCOPE("CNonsuchBallWnd::RefreshAttrList");
  // The id is cleared first, so that with no equipment in the buffer OnDraw leaves the attribute
  // list out.
  m_dwEquipId = 0;
  if (g_ClientGoodBufMgr.GetCount() <= 1) {
    m_pScroll->SetPos(0);
    m_pScroll->SetRange(0);
    return;
  }
  const CGoodRecord& equip = Buffer()[1];
  m_dwEquipId = equip.Wire().id;
  m_nAttrKind = g_pClientData != nullptr ? g_pClientData->m_nonsuchBallMgr.FindKind(equip) : 0;
  const int names =
      g_pClientData != nullptr ? static_cast<int>(g_pClientData->m_nonsuchBallMgr.GetItemNames(m_nAttrKind).size()) : 0;
  // The range is the number of rows that do not fit: 10 names with 7 visible rows give 3, and 5
  // names give 0 instead of -2.
  m_pScroll->SetRange(std::max(0, names - kVisibleRows));
  m_pScroll->SetPos(0);
}

void CNonsuchBallWnd::HideUpgrade() { HideButton(m_pUpgrade); }

// Runs on kBallLeft. No method of this class shows the button again once it is hidden.
void CNonsuchBallWnd::CheckBallLeft() {
  if (Buffer()[0].IsEmpty()) HideUpgrade();
}

// The equipment's level is not compared with m_nMaxLevel here; that value feeds the hint text and
// GetMaxLevel. The equipment id is taken from the buffer at the click, not from m_dwEquipId, which
// dates from the last refresh.
void CNonsuchBallWnd::OnUpgrade() {
  if (Buffer()[0].IsEmpty()) {
    PopAlert("极品球已经使用完，请购买更多的极品球进行装备升级。");
    HideUpgrade();
  } else if (g_ClientGoodBufMgr.GetCount() < 2) {
    PopAlert("请放入需要升级的装备。");
  } else if (const DWORD equip = Buffer()[1].Wire().id; equip != 0) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_JEWEL_OPERATE(equip, m_dwBallId, 5, nullptr, 0);
  } else {
    HideUpgrade();
    feature::RootLater(kId, 0, 0);
  }
}

void CNonsuchBallWnd::OnDraw() {
  TRACE_SCOPE("CNonsuchBallWnd::OnDraw");
  DrawBoxText(*this, {205, 43, 190, 40}, "使用后升级装备的某一项属性会变为以下1项的极品属性：", kWhite);
  if (Buffer()[0].IsEmpty()) {
    DrawBoxText(*this, {20, 56, 170, 60}, "极品球已经使用完，请购买更多的极品球进行装备升级。", kBlack);
    HideUpgrade();
  } else if (m_pUpgrade != nullptr && m_pUpgrade->m_bShow != 0) {
    DrawBoxText(*this, {20, 60, 170, 60}, Fmt("请放入%d级以下的装备进行升级", m_nMaxLevel).c_str(), kBlack);
  }
  // Equipment of no kind lists the one line of kind 0, that nothing can be upgraded.
  if (m_dwEquipId == 0 || g_pClientData == nullptr) return;
  const auto& names = g_pClientData->m_nonsuchBallMgr.GetItemNames(m_nAttrKind);
  // The scroll position is the index of the top row. With 10 names and position 3, rows 0 to 6
  // show names 3 to 9, the last at y = 85 + 17 * 6 = 187. The second loop bound covers lists
  // shorter than the view.
  const int first = std::max(0, m_pScroll->GetPos());
  for (int row = 0; row < kVisibleRows && first + row < static_cast<int>(names.size()); ++row)
    DrawString(200, 85 + 17 * row, names[static_cast<std::size_t>(first + row)].c_str(), kWhite, 0, 0, 0, 1);
}

bool CNonsuchBallWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNonsuchBallWnd::Msg");
  if (IsClick(code, second, m_pUpgrade)) {
    OnUpgrade();
    return true;
  }
  if (code == kId && first == kRefresh) {
    RefreshAttrList();
    return true;
  }
  if (code == kId && first == kBallLeft) {
    CheckBallLeft();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Bless oil ----

int CBlessOilWnd::ShownValue(int oldValue, int gain, DWORD elapsed) {
  // A gain of 40 takes 40 * 15 + 500 = 1100 ms. After 550 ms half of it is counted, so an old
  // value of 310 shows as 330, and from 1100 ms on it is exactly 350. A gain of 0 still gives 500
  // ms, so the division never meets a zero length.
  const DWORD length = AnimLength(gain);
  const int counted = elapsed >= length ? gain : static_cast<int>(static_cast<double>(elapsed) / length * gain);
  return oldValue + counted;
}

void CBlessOilWnd::SetParam(LPARAM oilId) { m_dwOilId = static_cast<DWORD>(oilId); }

CBlessOilWnd::~CBlessOilWnd() { StoreClassState(); }

void CBlessOilWnd::OnCreate() {
  TRACE_SCOPE("CBlessOilWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(217, 5, 1);
  SetAutoTitle("祝福油");
  SetTitlePos(110, 13);
  InitToolBuffer(m_dwOilId, kId);
  m_pSlot = AddSlot(this, 167, 60, CCtrlGoodIcon::kPackGoodBuf, 1, "放入装备");
  m_pBless = CCtrlButtonS::AddTo(this, 89, 58, 725);
  // Needs both the button and the filled buffer, so it follows InitToolBuffer and AddTo.
  UpdateButton();
  if (m_byReturn != 0) CheckReturn();
  Refresh(true);
}

void CBlessOilWnd::DoBeforeClose() { FreeToolBuffer(); }

void CBlessOilWnd::Refresh(bool send) {
  TRACE_SCOPE("CBlessOilWnd::Refresh");
  m_dwEquipId = 0;
  // DrawLevels takes 0 to mean that the count has not started. Without this reset the next
  // blessing would measure from the previous start.
  m_dwAnimStart = 0;
  if (g_ClientGoodBufMgr.GetCount() > 1) {
    const GoodWire& equip = Buffer()[1].Wire();
    m_dwEquipId = equip.id;
    // Until the server answers, the new values equal the current ones and DrawLevels shows no
    // change. Level and percent are joined into one number for counting: level 3 with 10 percent
    // is 310.
    m_byNewLevel = equip.refineLevel;
    m_byNewPercent = equip.blessing;
    m_nOldValue = equip.refineLevel * 100 + equip.blessing;
  }
  // The oil id is read again from the buffer on each refresh. When either good is absent its id is
  // 0 and no preview is requested.
  m_dwOilId = Buffer()[0].Wire().id;
  if (m_dwEquipId != 0 && m_dwOilId != 0 && send && g_pGameControl != nullptr)
    g_pGameControl->SEND_JEWEL_OPERATE(m_dwEquipId, m_dwOilId, 3, nullptr, 0);
}

void CBlessOilWnd::UpdateButton() {
  if (m_pBless == nullptr) return;
  const bool oil = !Buffer()[0].IsEmpty();
  m_pBless->SetEnable(oil);
  m_pBless->SetShow(oil);
}

void CBlessOilWnd::CheckReturn() {
  if (m_byReturn == 0) return;
  // The equipment goes back first and Refresh follows, so that the ids and values are taken from
  // the buffer as it is afterwards.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackGoodBuf, m_dwEquipId);
  Refresh(true);
}

void CBlessOilWnd::OnBless() {
  if (m_dwEquipId == 0) {
    PopAlert("请放入需要升级的装备。");
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_JEWEL_OPERATE(m_dwEquipId, m_dwOilId, 4, nullptr, 0);
  // From here DrawLevels counts up instead of showing the preview. The slot stays locked until
  // that count ends, which keeps the equipment in place while its values are animated.
  m_bAnimating = true;
  UpdateButton();
  if (m_pSlot != nullptr) m_pSlot->SetEnable(false);
}

void CBlessOilWnd::DrawLevels() {
  const GoodWire& equip = Buffer()[1].Wire();
  if (m_bAnimating) {
    // The target follows the latest kAnswer, so an answer that arrives during the count changes
    // the gain and the length at once. A target below the old value counts as no gain.
    const int target = m_byNewLevel * 100 + m_byNewPercent;
    const int gain = std::max(0, target - m_nOldValue);
    const DWORD now = GetTickCount();
    if (m_dwAnimStart == 0) m_dwAnimStart = now;
    const DWORD elapsed = now - m_dwAnimStart;
    int shown = m_nOldValue;
    if (elapsed < AnimLength(gain)) {
      m_bAnimRunning = true;
      shown = ShownValue(m_nOldValue, gain, elapsed);
    } else if (m_bAnimRunning) {
      m_bAnimRunning = false;
      m_bAnimating = false;
      shown = ShownValue(m_nOldValue, gain, elapsed);
      if (m_pSlot != nullptr) m_pSlot->SetEnable(true);
      PushFrameMsg(kId, kRefresh, 0, nullptr);
    }
    DrawString(20, 142, Fmt("等级：%d", equip.refineLevel).c_str(), kBlack, 0, 0, 0, 1);
    // The remainder drops the level part: 350 shows as 50%, and a count from 380 that has reached
    // 410 shows as 10%.
    DrawString(20, 156, Fmt("加持度：%d%%", shown % 100).c_str(), kBlack, 0, 0, 0, 1);
    return;
  }
  // Without oil there is nothing to preview, so the record's own values are shown plainly.
  if (m_bNoOil) {
    DrawString(20, 142, Fmt("等级：%d", equip.refineLevel).c_str(), kBlack, 0, 0, 0, 1);
    DrawString(20, 156, Fmt("加持度：%d%%", equip.blessing).c_str(), kBlack, 0, 0, 0, 1);
    return;
  }
  const bool sameLevel = equip.refineLevel == m_byNewLevel;
  const bool samePercent = equip.blessing == m_byNewPercent;
  DrawString(20, 142,
             Fmt(sameLevel ? "等级：+%d -- +%d" : "等级：+%d -> +%d", equip.refineLevel, m_byNewLevel).c_str(),
             sameLevel ? kBlack : kRed, 0, 0, 0, 1);
  DrawString(20, 156,
             Fmt(samePercent ? "加持度：%d%% -- %d%%" : "加持度：%d%% -> %d%%", equip.blessing, m_byNewPercent).c_str(),
             samePercent || !sameLevel ? kBlack : kRed, 0, 0, 0, 1);
  DrawString(20, 170, "（加持度达到100%时等级提升）", kBlack, 0, 0, 0, 1);
}

void CBlessOilWnd::OnDraw() {
  TRACE_SCOPE("CBlessOilWnd::OnDraw");
  DrawTextureByNum(32, 41, 7394, tk::kInterfacePackage, kWhite);
  const bool buttonShown = m_pBless != nullptr && m_pBless->m_bShow != 0;
  if (m_dwEquipId == 0) {
    if (buttonShown)
      DrawBoxText(*this, {26, 142, 194, 60},
                  "祝福油可使装备的永久属性增加，放入装备后点击使用箭头，将使装备获得祝福加持。", kBlack);
    return;
  }
  if (buttonShown) {
    const CGoodRecord& oil = Buffer()[0];
    if (!oil.IsEmpty()) {
      // A count of 0 stands for a single good and is shown as 1.
      const int count = oil.Wire().count == 0 ? 1 : oil.Wire().count;
      DrawString(m_pBless->m_nX - 10, m_pBless->m_nY - 20, Fmt("剩余：%d个祝福油", count).c_str(), kWhite, 0, 0, 0, 1);
    } else {
      m_bNoOil = true;
    }
  }
  // DrawLevels reads entry 1, and m_dwEquipId may still name equipment that has left the buffer
  // since the last refresh, so the count is checked as well.
  if (g_ClientGoodBufMgr.GetCount() < 2) return;
  DrawString(20, 128, "装备提升：", kBlue, 0, 0, 0, 1);
  DrawLevels();
}

bool CBlessOilWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CBlessOilWnd::Msg");
  if (IsClick(code, second, m_pBless)) {
    OnBless();
    return true;
  }
  if (code == kId && first == kRefresh) {
    Refresh(true);
    return true;
  }
  if (code == kId && first == kAnswer) {
    // The answer packs four bytes, lowest first: 0x00000A04 means level 4, 10 percent and no
    // return. Unlike the commands above, it is also passed on to the base class.
    const auto bytes = static_cast<DWORD>(second);
    m_byNewLevel = static_cast<BYTE>(bytes);
    m_byNewPercent = static_cast<BYTE>(bytes >> 8);
    m_byReturn = static_cast<BYTE>(bytes >> 16);
    m_byFourth = static_cast<BYTE>(bytes >> 24);
    CheckReturn();
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
