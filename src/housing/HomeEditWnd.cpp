/*
 * Lets the player furnish the house: it lists the furniture in the bag by tab and page, and hands
 * placing, turning and cancelling to g_HouseScene. RebuildBagMap is the centre of it, mapping page
 * entries to bag slots and pointing the icons at them. It runs at creation, on tab and page
 * changes, on request and at intervals while drawing. Scene edit mode is switched on with the
 * controls and left in the destructor, so it lasts no longer than the window.
 */
#include "housing/HomeEditWnd.h"

#include <algorithm>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TipsMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/FlyEffect.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseScene.h"
#include "housing/HouseText.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CDoodadEditIcon, CDoodadIcon)
IMPLEMENT_TAGCLASS(CHomeEditWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHomeEditWnd, 208)

using housing::ShowCtrl;

namespace {

constexpr int kTabBase = 591;
constexpr int kTabTypes[2] = {592, 591};
constexpr int kOpTypes[4] = {593, 588, 590, 589};
constexpr int kOpsY = 290;
constexpr int kOpsX = 32;
constexpr int kPrevType = 97;
constexpr int kNextType = 98;
constexpr POINT kPrevPos{32, 268};
constexpr POINT kNextPos{122, 268};
constexpr POINT kFlyPoint{96, 128};
constexpr int kIconAimKey = 5;
constexpr int kRescanFast = 50;
constexpr int kRescanSlow = 100;
constexpr const char* kReplaceAllAsk = "您确定要重放所有家具吗？";

// The tip lines of a good, each ended by a line feed.
class CTipText : public ITipLines {
 public:
  // Gathers the lines as plain text; the other arguments are ignored and a null line adds nothing,
  // not even a line feed.
  void AddText(const char* text, DWORD, int, int) override {
    if (text == nullptr) return;
    m_text += text;
    m_text += '\n';
  }
  std::string m_text;
};

}  // namespace

bool CDoodadEditIcon::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CDoodadEditIcon::OnLeftButtonUp");
  // The base class handles the release first and its answer is what the caller gets; placing is
  // started whatever that answer is.
  const bool taken = CDoodadIcon::OnLeftButtonUp(x, y);
  g_HouseScene.StartPlacing(GetGood(), true);
  return taken;
}

CHomeEditWnd::CHomeEditWnd() {
  TRACE_SCOPE("CHomeEditWnd::CHomeEditWnd");
  m_nWndIndex = kEdit;
  SetAutoTitle("布置家居");
  // The guide starts on tab 0, ordinary use on tab 1. OnCreate passes the same value to the radio
  // group, so the marked tab and the list agree.
  m_nTab = g_HomeGuide.IsRunning() ? 0 : 1;
  // -1 stands for no bag slot, here and in the icons' index.
  m_bagMap.fill(-1);
  // Must not be 0, because DrawPreview draws no text then; this lets the recommendation show
  // before anything is picked.
  m_dwDescriptionStart = GetTickCount();
}

// Editing ends with the window: the current operation is cancelled and the piece put back.
CHomeEditWnd::~CHomeEditWnd() { g_HouseScene.LeaveEditMode(); }

void CHomeEditWnd::OnCreate() {
  TRACE_SCOPE("CHomeEditWnd::OnCreate");
  CHouseWndBase::OnCreate();
  // Kept because ShowControls shrinks the window to nothing when hiding and needs this size to
  // bring it back.
  m_fullSize = SIZE{m_nWidth, m_nHeight};
  m_pTabGroup = new CCtrlRadioGroup;
  AddControl(m_pTabGroup, -1);
  m_pTabGroup->Create(this, 34, 36, kTabBase, 2, m_nTab, -120, false);
  for (int i = 0; i < 2; ++i) m_pTabGroup->SetRadioByttonType(kTabTypes[i], i);
  CreateOperations();
  m_pPrev = CCtrlButtonS::AddTo(this, kPrevPos.x, kPrevPos.y, kPrevType);
  m_pNext = CCtrlButtonS::AddTo(this, kNextPos.x, kNextPos.y, kNextType);
  CreateIcons();
  // Over the picture and the text below it, down to the text's bottom.
  m_pMall = new CCtrlButtonS;
  AddControl(m_pMall, -1);
  // The base Create is called by name to give the button a free size instead of one taken from a
  // button type.
  m_pMall->CControl::Create(this, kPicture.left, kPicture.top, kPicture.right - kPicture.left,
                            kText.bottom - kPicture.top, kStyleNoBack, 0, nullptr);
  m_pMall->SetTips("点击可打开晴岚商城进行购买");
  // Walks the child list, so it has to follow the creation of the controls. It also puts the scene
  // into edit mode.
  ShowControls(true);
  RebuildBagMap();
  g_HomeGuide.CheckWindowStep(kId, 1);
}

// Lays the buttons out by their own widths with a gap of 1. The loop index is the operation number
// OnOperation switches on, so kOpTypes has to keep the order of those numbers.
void CHomeEditWnd::CreateOperations() {
  int x = kOpsX;
  for (int i = 0; i < kOpCount; ++i) {
    CCtrlButtonS* button = CCtrlButtonS::AddTo(this, x, kOpsY, kOpTypes[i]);
    x += button->m_nWidth + 1;
    m_ops[static_cast<std::size_t>(i)] = button;
  }
  m_ops[kTurn]->SetTips("选中家具后，可按鼠标右键改变家具的方向");
  m_ops[kReplaceOne]->SetText("单独重放");
  m_ops[kReplaceAll]->SetText("所有重放");
  m_ops[kCancel]->SetTips("选中家具后，可按ESC键取消家具的选择");
}

void CHomeEditWnd::CreateIcons() {
  for (int j = 0; j < kIcons; ++j) {
    auto* icon = new CDoodadEditIcon;
    AddControl(icon, -1);
    // Two columns, filled row by row: icon 3 stands in the right column of the second row, at x
    // 115 and y 81.
    icon->Create(this, 66 + 49 * (j % 2), 35 + 46 * (j / 2), CCtrlGoodIcon::kPackWholeBag, j);
    m_icons[static_cast<std::size_t>(j)] = icon;
  }
  m_icons[0]->m_nHomeGuideAim = kIconAimKey;
}

// Size, child visibility and scene edit mode change together, so a hidden window takes no room and
// leaves no editing active.
void CHomeEditWnd::ShowControls(bool on) {
  TRACE_SCOPE("CHomeEditWnd::ShowControls");
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) ShowCtrl(child, on);
  ReSize(on ? m_fullSize.cx : 0, on ? m_fullSize.cy : 0);
  g_HouseScene.SetEditMode(on);
}

// Collects the slots holding furniture of the current tab, fills up the last page, corrects the
// page number and then updates the icons. Nothing is kept from the map before, so it can be called
// at any time, even before the icons exist.
void CHomeEditWnd::RebuildBagMap() {
  TRACE_SCOPE("CHomeEditWnd::RebuildBagMap");
  m_bagMap.fill(-1);
  int count = 0;
  int empty = -1;
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  // Limited to kBagSlots, the room in m_bagMap; without a bag the count is 0 and only the padding
  // below fills the map.
  const int slots = bag != nullptr ? std::min(CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag), kBagSlots) : 0;
  for (int slot = 0; slot < slots; ++slot) {
    const GoodWire& wire = bag[slot].Wire();
    if (wire.id == 0) {
      if (empty < 0) empty = slot;
      continue;
    }
    // The two tabs share the furniture by AC2: up to and including kTabSplit belongs to tab 0,
    // anything above to tab 1.
    const bool inTab = m_nTab == 0 ? wire.AC2 <= kTabSplit : wire.AC2 > kTabSplit;
    if (wire.StdMode == CGoodRecord::kFurnitureStdMode && inTab) m_bagMap[static_cast<std::size_t>(count++)] = slot;
  }
  // Whole pages: the rest of the last page shows the first empty slot.
  while (count < kBagSlots && (count == 0 || count % kIcons != 0)) m_bagMap[static_cast<std::size_t>(count++)] = empty;
  m_nEntryCount = count;
  m_nPageCount = (count + kIcons - 1) / kIcons;
  // Pieces may have left the bag since the last build, so the page can lie past the end. The inner
  // max keeps the upper bound from falling below the lower one, which std::clamp requires.
  m_nPage = std::clamp(m_nPage, 0, std::max(m_nPageCount - 1, 0));
  for (int j = 0; j < kIcons; ++j) {
    CDoodadEditIcon* icon = m_icons[static_cast<std::size_t>(j)];
    if (icon == nullptr) continue;
    const int entry = m_nPage * kIcons + j;
    const bool used = entry < m_nEntryCount;
    icon->SetIndex(used ? m_bagMap[static_cast<std::size_t>(entry)] : -1);
    icon->SetEnable(used);
  }
}

std::string CHomeEditWnd::PageLabel() const {
  // Pages count from 0 inside and from 1 for the player; without pages the label reads 0 / 0.
  return Fmt("%d / %d", m_nPageCount == 0 ? 0 : m_nPage + 1, m_nPageCount);
}

const CGoodRecord* CHomeEditWnd::FindGoodByInd(DWORD goodId) {
  // Empty bag slots carry id 0, so a search for 0 would return one of them as a good.
  if (goodId == 0) return nullptr;
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int slots = bag != nullptr ? CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag) : 0;
  for (int slot = 0; slot < slots; ++slot)
    if (bag[slot].Wire().id == goodId) return &bag[slot];
  return nullptr;
}

// Builds the description once when the pick changes, so drawing only has to scroll it. A null good
// leaves it empty.
void CHomeEditWnd::OnSetPickId(const CGoodRecord* good) {
  TRACE_SCOPE("CHomeEditWnd::OnSetPickId");
  m_description.clear();
  // Zero keeps DrawPreview from drawing any text; the last line sets the time again once a good's
  // text is ready, so each description scrolls from its beginning.
  m_dwDescriptionStart = 0;
  if (good == nullptr) return;
  const GoodWire& wire = good->Wire();
  // The length is bounded by the field, since a name that fills it need not end in a zero byte.
  m_description.assign(wire.name, strnlen(wire.name, sizeof wire.name));
  m_description += '\n';
  CTipText tip;
  // A result of -1 leaves the tip out and the description is the name alone.
  if (g_TipsMgr.DumpTips(good, &tip) != -1) m_description += tip.m_text;
  m_dwDescriptionStart = GetTickCount();
}

void CHomeEditWnd::OnOperation(int op) {
  TRACE_SCOPE("CHomeEditWnd::OnOperation");
  switch (op) {
    case kTurn: g_HouseScene.SetOperation(CHouseScene::kOpTurn); break;
    case kReplaceOne:
      // The guide is told of the step before the scene changes operation.
      g_HomeGuide.CheckPlaceStep(1, 0xFFFF, 0, 0);
      g_HouseScene.SetOperation(CHouseScene::kOpReplaceOne);
      break;
    // Nothing is moved yet: a confirmed answer comes back to Msg as kReplaceAllAnswer, and the
    // operation starts there.
    case kReplaceAll: g_MsgBoxMgr.PopSimpleComfirm(kReplaceAllAsk, kId, kReplaceAllAnswer, nullptr); break;
    case kCancel: g_HouseScene.SetOperation(CHouseScene::kOpCancel); break;
    default: break;
  }
}

// Keys go to the scene, reduced to their low 16 bits, and its answer decides whether the key was
// used.
bool CHomeEditWnd::OnKeyDown(int, WPARAM key) { return g_HouseScene.OnKeyDown(static_cast<int>(key & 0xFFFF)); }

bool CHomeEditWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHomeEditWnd::Msg");
  if (code == kId) {
    switch (first) {
      case kRebuild: RebuildBagMap(); return true;
      case kClearPick: SetPickIconId(nullptr); return true;
      case kReplaceAllAnswer: g_HouseScene.SetOperation(CHouseScene::kOpReplaceAll); return true;
      default: break;
    }
  }
  if (code == kNtClicked && second != 0) {
    const CControl* sender = ParamCtrl(second);
    if (sender == m_pTabGroup) {
      // The mask keeps the tab at 0 or 1. The page returns to the first, as a page number of one
      // tab means nothing in the other.
      m_nTab = static_cast<int>(first) & 1;
      m_nPage = 0;
      RebuildBagMap();
      return true;
    }
    if (sender == m_pPrev || sender == m_pNext) {
      // The page stops at both ends instead of going round: on the first page of three, back stays
      // at 0, and forward ends at 2.
      if (sender == m_pPrev && m_nPage > 0) --m_nPage;
      if (sender == m_pNext && m_nPage < m_nPageCount - 1) ++m_nPage;
      RebuildBagMap();
      return true;
    }
    if (sender == m_pMall) {
      GetActiveMall().OpenMall();
      return true;
    }
    for (int op = 0; op < kOpCount; ++op) {
      if (sender != m_ops[static_cast<std::size_t>(op)]) continue;
      OnOperation(op);
      return true;
    }
  }
  return CHouseWndBase::Msg(code, first, second);
}

// A picked piece comes first, then the recommended grade, then nothing. The mall button lies over
// this area, so it is shown only with a recommendation and a click on a picked piece's picture
// does not open the mall.
void CHomeEditWnd::DrawPreview() {
  int picture = 0;
  const std::string* text = nullptr;
  std::string recommend;
  if (GetPickId() != 0) {
    picture = GetPickElementValue();
    text = &m_description;
    ShowCtrl(m_pMall, false);
  } else if (const CFurnitureGrade* grade = g_HomeHelpMgr.FindGradeByItemIndex(g_HomeDetailMgr.Property().recommendedGrade)) {
    picture = grade->m_itemTex;
    text = &grade->m_recommend;
    ShowCtrl(m_pMall, true);
  } else {
    ShowCtrl(m_pMall, false);
  }
  if (picture != 0) {
    const RECT rect{m_nScreenX + kPicture.left, m_nScreenY + kPicture.top, m_nScreenX + kPicture.right,
                    m_nScreenY + kPicture.bottom};
    g_HouseScene.DrawHouseElementIcon(picture, rect, true);
  }
  // Both a missing text and a start time of 0 end here, after the picture has been drawn.
  if (text == nullptr || m_dwDescriptionStart == 0) return;
  const int scroll = static_cast<int>((GetTickCount() - m_dwDescriptionStart) / 128);
  DrawHouseText(m_nScreenX + kText.left, m_nScreenY + kText.top, text->c_str(), 0xFFFFFFFF,
                kText.right - kText.left, kText.bottom - kText.top, scroll);
}

void CHomeEditWnd::OnDraw() {
  TRACE_SCOPE("CHomeEditWnd::OnDraw");
  // The pieces' fly effects start from and end at this point.
  g_FlyEffectList.SetEditWndPoint(m_nScreenX + kFlyPoint.x, m_nScreenY + kFlyPoint.y);
  const bool halfRate = g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl == 2;
  // Rescans the bag by counting draws, so changes show up without a message: at the 51st draw, or
  // the 101st when the frame control is 2.
  if (++m_wRescan > (halfRate ? kRescanSlow : kRescanFast)) {
    m_wRescan = 0;
    RebuildBagMap();
  }
  const std::string label = PageLabel();
  // The middle between the left edge of the back button and the right edge of the forward button.
  // With a forward button 20 wide it is 87, and a label 30 wide starts at 72.
  const int middle = (kPrevPos.x + kNextPos.x + (m_pNext != nullptr ? m_pNext->m_nWidth : 0)) / 2;
  DrawString(middle - STRLEN(label.c_str(), 1) / 2, kPrevPos.y + 2, label.c_str(), 0xFFFFFFFF, 0, 0, 0, 1);
  DrawPreview();
}
