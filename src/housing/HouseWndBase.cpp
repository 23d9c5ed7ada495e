/*
 * Keeps the house windows exclusive, moves the player between them and plays their furniture
 * effects in turn. A tab click reaches Msg and then SwitchTo, which leaves a position in static
 * state for the next window's Create and posts that window's open command. Effects also enter
 * through Msg: ParseFxId queues them with ids supplied by the derived class, PlayNextFx starts the
 * front entry, and Draw advances the queue, so it moves only while the window is drawn. Icon
 * clicks and starting effects both change the pick through SetPickIconId.
 */
#include "housing/HouseWndBase.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "housing/DoodadIcon.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CHouseWndBase, CCtrlWindowSAuto)

namespace {

// Both tables are indexed by the Index enum, so their order must follow it; the ids themselves are
// not consecutive.
constexpr int kCommandIds[CHouseWndBase::kWndCount] = {4355, 4361, 4356, 4363, 4354, 4364, 4365};
constexpr int kWndTabTypes[CHouseWndBase::kWndCount] = {621, 622, 617, 619, 620, 0, 0};
constexpr int kTabBaseType = 621;
constexpr int kHouseCloseX = 143;
constexpr int kHouseCloseY = 9;
constexpr int kTitleX = 90;
constexpr int kTitleY = 8;
constexpr int kOpen = 1;
constexpr int kClose = 0;

}  // namespace

std::array<int, CHouseWndBase::kWndCount> CHouseWndBase::s_openFlags{};
POINT CHouseWndBase::s_switchPos{0, 0};

// Zero doubles as "no such window", which SwitchTo relies on to ignore a bad index; kNoIndex (7)
// also gives 0.
int CHouseWndBase::CommandId(int index) { return index >= 0 && index < kWndCount ? kCommandIds[index] : 0; }

int CHouseWndBase::TabButtonType(int index) { return index >= 0 && index < kWndCount ? kWndTabTypes[index] : 0; }

bool CHouseWndBase::IsOpenFlag(int index) {
  return index >= 0 && index < kWndCount && s_openFlags[static_cast<std::size_t>(index)] != 0;
}

POINT CHouseWndBase::GetSwitchPos() { return s_switchPos; }

// A new house window closes every house window, so that one is open at a time.
CHouseWndBase::CHouseWndBase() {
  TRACE_SCOPE("CHouseWndBase::CHouseWndBase");
  SetTitlePos(kTitleX, kTitleY);
  // While this base constructor runs, m_nWndIndex still holds kNoIndex (7), so the test passes for
  // indexes 0 to 6 and each gets the close command.
  for (int index = 0; index < kWndCount; ++index)
    if (index != m_nWndIndex) RootWndMsg(kCommandIds[index], kClose, 0);
}

CHouseWndBase::~CHouseWndBase() { s_openFlags[static_cast<std::size_t>(m_nWndIndex % kWndCount)] = 0; }

bool CHouseWndBase::Create(CControl* parent, int page) {
  TRACE_SCOPE("CHouseWndBase::Create");
  // The position has to be stored before the base Create runs, since that is where the window is
  // placed.
  SetSavedPos(s_switchPos.x, s_switchPos.y);
  SetFirstOpen(true);  // the saved position is read as a placement rule: 0 centres
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  SetCloseButton(kHouseCloseX, kHouseCloseY, tk::kHomeCloseButtonType);
  // In any other mode m_pTabs stays null, which Msg checks before comparing the sender with it.
  if (g_HouseMiscMgr.GetOperMode() == CHouseMiscMgr::kOwnHouse) CreateTabs();
  s_openFlags[static_cast<std::size_t>(m_nWndIndex % kWndCount)] = 1;
  return created;
}

// The strip of the five first windows, stacked downwards, each tab one pixel over the last.
void CHouseWndBase::CreateTabs() {
  TRACE_SCOPE("CHouseWndBase::CreateTabs");
  m_pTabs = new CCtrlRadioGroup;
  m_pTabs->m_bPacked = 1;
  m_pTabs->m_nOverlap = 1;
  AddControl(m_pTabs, -1);
  // The recycle bin (5) and the template window (6) have no tab of their own, so the index is
  // capped at 4, the last tab.
  m_pTabs->Create(this, 0, 0, kTabBaseType, kTabCount, std::min<int>(m_nWndIndex, kTabCount - 1), -1, false);
  // The tab types do not run in sequence from the base type (621, 622, 617, 619, 620), so each
  // button is given its own after creation.
  for (int i = 0; i < kTabCount; ++i) m_pTabs->SetRadioByttonType(kWndTabTypes[i], i);
}

bool CHouseWndBase::OnLeftButtonDown(int x, int y) {
  if (x < kStripWidth) return false;
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

void CHouseWndBase::OnClickCloseButton() {
  TRACE_SCOPE("CHouseWndBase::OnClickCloseButton");
  // Forgets the position left by a tab switch, so a house window opened after a normal close is
  // centred again.
  s_switchPos = POINT{0, 0};
  CCtrlWindowSAuto::OnClickCloseButton();
}

// The other window opens at the next frame: opening it now would close this window inside its
// own click handling, under the tab button and the strip that are still reporting the click.
void CHouseWndBase::SwitchTo(int index) {
  TRACE_SCOPE("CHouseWndBase::SwitchTo");
  if (index == m_nWndIndex) return;
  const int id = CommandId(index);
  if (id == 0) return;
  // Zero would mean "centre", so each coordinate is raised to at least 1: a window at 0 hands on
  // 1, and one at 200 hands on 201.
  s_switchPos = POINT{std::max(m_nX + 1, 1), std::max(m_nY + 1, 1)};
  PushFrameMsg(id, kOpen, index, nullptr);
}

bool CHouseWndBase::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHouseWndBase::Msg");
  // Only this window's own command id is handled here; subcommands other than these two, open and
  // close included, fall through to the base class.
  if (code == CommandId(m_nWndIndex % kWndCount)) {
    if (first == kCmdPlayFx) {
      // The buffer holds its count first; a count beyond what it holds reads only what is there.
      const std::vector<DWORD>& buffer = g_HouseMiscMgr.GetFxBuffer();
      if (buffer.empty()) return true;
      const std::size_t held = buffer.size() - 1;
      // With a buffer of {5, 10, 11}, held is 2 and the count becomes 2, not 5.
      const int count = static_cast<int>(std::min<std::size_t>(buffer[0], held));
      ParseFxId(reinterpret_cast<const std::int32_t*>(buffer.data() + 1), count, static_cast<int>(second));
      return true;
    }
    if (first == kCmdTopRight) {
      Move(tk::ScreenWidth() - m_nWidth, 0);
      return true;
    }
  }
  if (code == kNtClicked && m_pTabs != nullptr && ParamCtrl(second) == m_pTabs) {
    SwitchTo(static_cast<int>(first));
    return true;
  }
  if (code == CDoodadIcon::kNtIconClick) {
    CControl* sender = ParamCtrl(second);
    if (sender != nullptr && sender->IsKindOf(TAGCLASS(CDoodadIcon))) {
      const CGoodRecord* good = static_cast<CDoodadIcon*>(sender)->GetGood();
      // An icon without a good, or whose good has id 0, leaves the current pick as it was.
      if (good != nullptr && good->Wire().id != 0) SetPickIconId(good);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CHouseWndBase::SetPickIconId(const CGoodRecord* good) {
  TRACE_SCOPE("CHouseWndBase::SetPickIconId");
  const DWORD before = m_dwPickId;
  m_dwPickId = good != nullptr ? good->Wire().id : 0;
  m_wPickElement = good != nullptr ? good->Wire().AC1 : 0;
  m_wPickTemplate = good != nullptr ? good->GetTemplateIndex() : 0;
  // The hook runs after all three fields are updated, so an override reads the new pick through
  // the getters. Picking the same id again refreshes the element and template words but does not
  // call it.
  if (m_dwPickId != before) OnSetPickId(good);
}

void CHouseWndBase::GetFxIds(HouseFxEntry& entry, bool, int) {
  entry.mainFx = 0;
  entry.secondFx = 0;
}

WORD CHouseWndBase::GetPickElement(DWORD goodId) {
  const CGoodRecord* good = FindGoodByInd(goodId);
  return good != nullptr ? good->Wire().AC1 : 1;
}

const CGoodRecord* CHouseWndBase::FindGoodByInd(DWORD) { return nullptr; }

void CHouseWndBase::ParseFxId(const std::int32_t* ids, int count, int kind) {
  TRACE_SCOPE("CHouseWndBase::ParseFxId");
  for (int i = 0; ids != nullptr && i < count; ++i) {
    HouseFxEntry entry;
    entry.goodId = ids[i];
    // The flag tells the derived class that the batch is large: 4 ids give false, 5 give true.
    GetFxIds(entry, count > 4, kind);
    m_fxQueue.push_back(entry);
  }
  PlayNextFx();
}

void CHouseWndBase::PlayNextFx() {
  TRACE_SCOPE("CHouseWndBase::PlayNextFx");
  if (m_fxQueue.empty()) return;
  // The entry stays at the front of the queue while it plays and is read again after
  // SetPickIconId, so an OnSetPickId override must not remove it.
  const HouseFxEntry& entry = m_fxQueue.front();
  const DWORD id = static_cast<DWORD>(entry.goodId);
  // A good whose element word is 0 starts no effect; its entry waits at the front until StepFx
  // drops it. A good that is not shown gives 1 by default and still plays.
  if (GetPickElement(id) == 0) return;
  SetPickIconId(FindGoodByInd(id));
  m_mainFx.AddFrame(static_cast<DWORD>(entry.mainFx));
  m_mainFx.Resume();
  if (entry.secondFx == 0) {
    m_secondFx.Clear();
  } else {
    m_secondFx.AddFrame(static_cast<DWORD>(entry.secondFx));
    m_secondFx.Resume();
  }
}

void CHouseWndBase::StepFx() {
  const int x = m_nScreenX + m_fxOffset.x;
  const int y = m_nScreenY + m_fxOffset.y;
  const bool playing = m_mainFx.Draw(x, y);
  m_secondFx.Draw(x, y);
  // The main effect alone sets the pace; a second effect still running does not hold back the next
  // entry.
  if (playing || m_fxQueue.empty()) return;
  m_fxQueue.pop_front();
  PlayNextFx();
}

void CHouseWndBase::DrawPickFrame() {
  if (m_dwPickId == 0) return;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (!child->IsKindOf(TAGCLASS(CDoodadIcon))) continue;
    const CGoodRecord* good = static_cast<CDoodadIcon*>(child)->GetGood();
    // Only the first icon holding the picked id gets the frame, even if others show the same good.
    if (good == nullptr || good->Wire().id != m_dwPickId) continue;
    DrawTextureByNum(child->m_nX + 1, child->m_nY + 1, kSelectionFrame, tk::kInterfacePackage, 0xFFFFFFFF);
    return;
  }
}

void CHouseWndBase::Draw() {
  TRACE_SCOPE("CHouseWndBase::Draw");
  // The base draws first so that the pick frame, and then the effects, lie on top of the icons.
  CCtrlWindowSAuto::Draw();  // frame, children and the title, centred on the title line
  ++m_nFrameCount;
  DrawPickFrame();
  StepFx();
}
