/*
 * Shows the house's furniture six to a page from one list at a time and sends repair requests for
 * the picked piece or for the whole list. m_nListType decides what the icons show, what the pager
 * counts and what RepairAll sends, so a change of list goes through SetListType. Update recounts
 * and then renumbers, while page turns only renumber. Drawing also drives the regular search for
 * repair goods, whose result supplies the count on screen and the slot of the hidden goods icon.
 */
#include "housing/HouseRepairWnd.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "housing/DoodadIcon.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/HelpWndQ.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"

IMPLEMENT_TAGCLASS(CHouseRepairWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHouseRepairWnd, 214)

using feature::IsClick;

namespace {

constexpr int kDrugPicture = 2076;
constexpr int kListTabType = 635;
constexpr POINT kFxOffsetBeforeLookup{0, 20};
constexpr POINT kFxOffset{-45, 80};
constexpr int kFuncTypes[CHouseRepairWnd::kFuncs] = {715, 716, 717};

}  // namespace

CHouseRepairWnd::CHouseRepairWnd() {
  m_nWndIndex = kRepair;
  // Holds until the first FindGoodByInd call, which sets the other offset.
  m_fxOffset = kFxOffsetBeforeLookup;
}

void CHouseRepairWnd::OnCreate() {
  TRACE_SCOPE("CHouseRepairWnd::OnCreate");
  SetAutoTitle("制造家具");
  CHouseWndBase::OnCreate();
  for (int i = 0; i < kFuncs; ++i)
    m_funcs[static_cast<std::size_t>(i)] = CCtrlButtonS::AddTo(this, 50, 33 + 33 * i, kFuncTypes[i]);
  m_pListTabs = new CCtrlRadioGroup;
  AddControl(m_pListTabs, -1);
  m_pListTabs->Create(this, 34, 175, kListTabType, CHouseMiscMgr::kListCount, m_nListType, -65, false);
  for (int i = 0; i < kIcons; ++i) {
    auto* icon = new CRepairIcon;
    icon->m_dwLabelFlags = CDoodadIcon::kDuraLabel;
    AddControl(icon, -1);
    // Icon 5 lands in column 1, row 2: x 64 + 50 = 114 and y 180 + 64 * 2 = 308.
    icon->Create(this, 64 + 50 * (i % 2), 180 + 64 * (i / 2), CRepairIcon::kPack, i);
    m_icons[static_cast<std::size_t>(i)] = icon;
  }
  m_pNext = CCtrlButtonS::AddTo(this, 122, 378, 98);
  m_pPrev = CCtrlButtonS::AddTo(this, 32, 378, 97);
  m_pRepair = CCtrlButtonS::AddTo(this, 52, 474, 634);
  m_pRepairAll = CCtrlButtonS::AddTo(this, 52, 506, 633);
  // The whole bag, as the scan walks it, so that a good in its last slots is found too.
  m_pDrugIcon = new CCtrlGoodIcon;
  AddControl(m_pDrugIcon, -1);
  m_pDrugIcon->Create(this, 52, 423, CCtrlGoodIcon::kPackWholeBag, g_HouseMiscMgr.GetDrugScan().chosen);
  // Hidden and disabled, the icon only holds the chosen slot and a position; OnDraw paints the
  // picture and the count from that position.
  m_pDrugIcon->SetShow(false);
  m_pDrugIcon->SetEnable(false);
  Update();
}

void CHouseRepairWnd::Renumber() {
  for (int i = 0; i < kIcons; ++i) {
    CRepairIcon* icon = m_icons[static_cast<std::size_t>(i)];
    // The list goes to the icon along with the entry, because an entry number has a meaning only
    // within one list.
    icon->m_nListType = m_nListType;
    icon->SetIndex(m_pager.Entry(i));
  }
}

void CHouseRepairWnd::Update() {
  TRACE_SCOPE("CHouseRepairWnd::Update");
  m_pager.Count(g_HouseMiscMgr.Count(m_nListType));
  Renumber();
  // The recycle tab flashes while its list holds anything, whichever list is being shown.
  if (m_pListTabs != nullptr)
    m_pListTabs->SetRadioFlash(CHouseMiscMgr::kRecycleList, g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList) > 0);
}

void CHouseRepairWnd::SetListType(int listType) {
  TRACE_SCOPE("CHouseRepairWnd::SetListType");
  // The number comes straight from the tab message, so one outside the lists is ignored and the
  // current list stays.
  if (listType < 0 || listType >= CHouseMiscMgr::kListCount) return;
  m_nListType = listType;
  // The picked piece belongs to the list being left; if it were kept, the repair button would send
  // the id of a piece no longer shown.
  SetPickIconId(nullptr);
  Update();
}

void CHouseRepairWnd::OnFunc(int func) {
  TRACE_SCOPE("CHouseRepairWnd::OnFunc");
  switch (func) {
    // Differs from the plain book only in the mode, which is set before the shared call opens the
    // book.
    case kFuncBookHelp:
      CFurnitureContentWnd::SetNextMode(CFurnitureContentWnd::kModeHelp);
      [[fallthrough]];
    case kFuncBook:
      CSeriesContentMgr::OpenBook();
      break;
    case kFuncHelpPage:
      CHelpWndQ::OpenFile("help/MagicHouse2.txt");
      break;
    default:
      break;
  }
}

void CHouseRepairWnd::RepairDoodad() {
  TRACE_SCOPE("CHouseRepairWnd::RepairDoodad");
  const DWORD id = GetPickId();
  if (id == 0) {
    g_MsgBoxMgr.PopSimpleAlert("请先选择要修理的家具", 0, 0, nullptr, false);
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kRepairRequest, &id, sizeof id);
}

void CHouseRepairWnd::RepairAll() {
  TRACE_SCOPE("CHouseRepairWnd::RepairAll");
  // Only the list on show is tested, so pieces in another list do not let the request through.
  if (g_HouseMiscMgr.Count(m_nListType) == 0) {
    const std::string text = Fmt("%s中没有家具", CHouseMiscMgr::ListName(m_nListType));
    g_MsgBoxMgr.PopSimpleAlert(text.c_str(), 0, 0, nullptr, false);
    return;
  }
  // The payload is the list's number in one byte; the pieces themselves are not named.
  const BYTE list = static_cast<BYTE>(m_nListType);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kRepairAllRequest, &list, sizeof list);
}

const CGoodRecord* CHouseRepairWnd::FindGoodByInd(DWORD goodId) {
  TRACE_SCOPE("CHouseRepairWnd::FindGoodByInd");
  // Set at every lookup, even one that finds nothing.
  m_fxOffset = kFxOffset;
  // Searches all the lists, not just the one on show, and the first match in list order wins.
  for (int list = 0; list < CHouseMiscMgr::kListCount; ++list) {
    const int count = g_HouseMiscMgr.Count(list);
    for (int i = 0; i < count; ++i) {
      const CGoodRecord* good = g_HouseMiscMgr.GetLocGood(list, i);
      if (good != nullptr && good->Wire().id == goodId) return good;
    }
  }
  return nullptr;
}

bool CHouseRepairWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHouseRepairWnd::Msg");
  if (code == kId && first == kCmdRemapped) {
    Update();
    return true;
  }
  if (code == kId && first == kCmdDrugScan) {
    if (m_pDrugIcon != nullptr) m_pDrugIcon->SetIndex(g_HouseMiscMgr.GetDrugScan().chosen);
    return true;
  }
  if (code == kNtClicked && m_pListTabs != nullptr && ParamCtrl(second) == m_pListTabs) {
    SetListType(static_cast<int>(first));
    return true;
  }
  for (int i = 0; i < kFuncs; ++i) {
    if (!IsClick(code, second, m_funcs[static_cast<std::size_t>(i)])) continue;
    OnFunc(i);
    return true;
  }
  if (IsClick(code, second, m_pNext)) {
    if (m_pager.Next()) Renumber();
    return true;
  }
  if (IsClick(code, second, m_pPrev)) {
    if (m_pager.Prev()) Renumber();
    return true;
  }
  if (IsClick(code, second, m_pRepair)) {
    RepairDoodad();
    return true;
  }
  if (IsClick(code, second, m_pRepairAll)) {
    RepairAll();
    return true;
  }
  return CHouseWndBase::Msg(code, first, second);
}

void CHouseRepairWnd::OnDraw() {
  TRACE_SCOPE("CHouseRepairWnd::OnDraw");
  CHouseWndBase::OnDraw();
  // The bag is searched again only on frames that are multiples of kRescanFrames, not at every
  // draw.
  if (GetFrameCount() % CHouseMiscMgr::kRescanFrames == 0) g_HouseMiscMgr.UpdateRepaireDrug();
  DrawStringAlign(90 - 50, 146, 100, "家具修理", 1, kWhite, 0, 0, 0, 0);
  if (m_pDrugIcon != nullptr) {
    const CCtrlGoodIcon& icon = *m_pDrugIcon;
    DrawTextureByNum(icon.m_nX + 5, icon.m_nY + 5, kDrugPicture, kItemPackage, kWhite);
    // Whole hundreds only, rounded down: a total of 250 shows 2, and 99 shows 0.
    const std::string count = Fmt("%u", g_HouseMiscMgr.GetDrugScan().total / 100);
    DrawStringAlign(icon.m_nX + icon.m_nWidth + 20 - 30, icon.m_nY + icon.m_nHeight - 14, 60, count.c_str(), 1, kWhite,
                    0, 0, 0, 0);
  }
  if (m_pPrev != nullptr && m_pNext != nullptr) m_pager.DrawLabel(*this, *m_pPrev, *m_pNext, kWhite);
}
