/*
 * Reports clicks on furniture icons to the parent window and draws a durability label below repair
 * icons. CRepairIcon overrides GetGood to read a manager list by type and index, so the click
 * handler inherited from CDoodadIcon reports goods from that list.
 */
#include "housing/DoodadIcon.h"

#include <string>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TipsMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "core/TextHelpers.h"

IMPLEMENT_TAGCLASS(CDoodadIcon, CCtrlGoodIcon)
IMPLEMENT_TAGCLASS(CRepairIcon, CDoodadIcon)

namespace {

constexpr int kNoDuraTip = 0x8;  // tip flag: the good shows no durability
constexpr DWORD kDuraLabelColour = 0xFFFFFFFF;

}  // namespace

bool CDoodadIcon::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CDoodadIcon::OnLeftButtonUp");
  const bool taken = CControl::OnLeftButtonUp(x, y);
  if (m_pParent == nullptr) return taken;
  const CGoodRecord* good = GetGood();
  // An icon without a good still reports the click, with id 0.
  m_pParent->Msg(kNtIconClick, good != nullptr ? good->Wire().id : 0, CtrlParam(this));
  return taken;
}

CGoodRecord* CRepairIcon::GetGood() {
  // The lists are the manager's; the icon reads them only.
  return const_cast<CGoodRecord*>(g_HouseMiscMgr.GetLocGood(m_nListType, m_nIndex));
}

int CRepairIcon::GetPackMaxNum(int) { return g_HouseMiscMgr.Count(m_nListType); }

std::string CRepairIcon::DuraText(const CGoodRecord& good) {
  // Adding 50 before dividing by 100 rounds to the nearest point: 1249 gives 12 and 1250 gives 13.
  const int dura = (good.Wire().Dura + 50) / 100;
  const int duraMax = (good.Wire().DuraMax + 50) / 100;
  return Fmt("%d/%d", dura, duraMax);
}

void CRepairIcon::OnDraw() {
  TRACE_SCOPE("CRepairIcon::OnDraw");
  if ((m_dwLabelFlags & kDuraLabel) == 0) return;
  const CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty() || (g_TipsMgr.GetTipsFlag(good) & kNoDuraTip) != 0) return;
  const std::string text = DuraText(*good);
  // The text is centred on the icon's width and starts at its lower edge: a 30-pixel text under a
  // 40-pixel icon begins at x 5.
  DrawString((m_nWidth - STRLEN(text.c_str(), 1)) / 2, m_nHeight, text.c_str(), kDuraLabelColour, 0, 0, 1, 1);
}
