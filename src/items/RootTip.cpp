// The root window's hover tip: one CCtrlTip per root, described every frame by the builder of
// the tip code that the hovered control or character registered, and the equipped
// counterpart of a described item drawn beside it.
#include "items/RootTip.h"

#include <cstdint>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "items/CharEquipWndS.h"
#include "items/CtrlSkillButton.h"
#include "items/CtrlTip.h"
#include "items/OtherPlayerWndQ.h"
#include "mainwnd/MainWnd.h"
#include "ui/ToolkitRender.h"
#include "ui/WindowS.h"
#include "ui/WindowSAuto.h"

namespace {

template <class T>
const T* SubjectAs(CControl* owner) {
  return reinterpret_cast<const T*>(owner);
}

bool IsAutoWndOpen(CMainWnd& root, int id) {
  CCtrlWindowSAuto** window = root.FindAutoWndSlot(id);
  return window != nullptr && *window != nullptr;
}

// The counterpart that an open window offers for the described good: the equipment window
// the own worn good of the same slot, the other player's window his worn good of that slot.
const CGoodRecord* ComparisonGood(CMainWnd& root, const CGoodRecord& described) {
  TRACE_SCOPE("ComparisonGood");
  if (IsAutoWndOpen(root, CCharEquipWndS::kId)) return CCharEquipWndS::ComparisonFor(described);
  if (IsAutoWndOpen(root, COtherPlayerWndQ::kId))
    return CCharEquipWndS::ComparisonFor(described, COtherPlayerWndQ::kEquipPack);
  return nullptr;
}

// The counterpart described in the same tip beside the first description: its left edge 5
// pixels inside the first tip's right edge, or its right edge 5 pixels inside the first tip's
// left edge where the screen ends.
void DrawComparison(CMainWnd& root, CCtrlTip& tip, const CGoodRecord& described) {
  TRACE_SCOPE("DrawComparison");
  const CGoodRecord* good = ComparisonGood(root, described);
  if (good == nullptr || good->Wire().id == 0 || tip.m_bShow == 0) return;
  const int firstX = tip.m_nX;
  const int firstY = tip.m_nY;
  const int firstWidth = tip.m_nWidth;
  tip.DumpInfo(good);
  int x = firstX + firstWidth - 5;
  if (x + tip.m_nWidth > root.m_nWidth) x = firstX + 5 - tip.m_nWidth;
  tip.Move(x, firstY + 5);
  tip.m_bFollowMouse = 0;
  tip.Draw();
  tip.m_bFollowMouse = 1;
}

}  // namespace

void DescribeHover(CCtrlTip& tip, int code, CControl* owner) {
  TRACE_SCOPE("DescribeHover");
  switch (code) {
    case -1:
      tip.DumpControl(owner != nullptr ? owner->GetShowTips(tk::FrameCounter()) : nullptr);
      tip.m_bAbovePointer = owner != nullptr && owner->m_bTipAbove != 0 ? 1 : 0;
      break;
    case -3:
      tip.DumpInfo(SubjectAs<CGoodRecord>(owner));
      break;
    case -4:
      tip.DumpSkill(SubjectAs<CCtrlSkillButton>(owner));
      break;
    case -5:
      tip.DumpPetSkill(SubjectAs<CCtrlPetSkillBt>(owner));
      break;
    case -6:
      tip.DumpUidName();
      break;
    case -7:
      tip.DumpPsvPetSkill(SubjectAs<CCtrlPsvPetSkillBt>(owner));
      break;
    case -8:
      tip.DumpGameNameStatus();
      break;
    case -9:
      tip.DumpValueTips();
      break;
    case -10:
      tip.DumpCtrlAction(static_cast<int>(reinterpret_cast<std::intptr_t>(owner)));
      break;
    case -11: {
      const auto* window = owner != nullptr && owner->IsKindOf(TAGCLASS(CCtrlWindowS)) ? static_cast<CCtrlWindowS*>(owner)
                                                                                     : nullptr;
      tip.DumpLinkText(window != nullptr ? window->m_strLinkTip.c_str() : nullptr);
      break;
    }
    case -12:
      tip.DumpDoodad(SubjectAs<DoodadTipInfo>(owner));
      break;
    case -13:
      tip.DumpGuildSkill(SubjectAs<GuildSkillRef>(owner));
      break;
    case -14:
      tip.DumpRestaurantInfo(SubjectAs<RestaurantListEntry>(owner));
      break;
    case -2:
    case -15:
      tip.SetShow(false);
      tip.m_nContentKind = CCtrlTip::kNothing;
      break;
    default:
      tip.DumpChar(static_cast<DWORD>(code));
      if (tip.m_bShow == 0) tip.DumpDropGood(static_cast<DWORD>(code));
      break;
  }
}

void InstallRootTip() {
  TRACE_SCOPE("InstallRootTip");
  RootServices& services = GetRootServices();
  services.createTip = [](CMainWnd& root) -> std::unique_ptr<CControl> {
    auto tip = std::make_unique<CCtrlTip>(true);
    tip->Create(&root);
    tip->SetText("", false, false);
    tip->SetShow(true);
    return tip;
  };
  services.drawTip = [](CMainWnd& root, CControl& control) {
    auto& tip = static_cast<CCtrlTip&>(control);
    if (root.GetCursorKind() == 0) {
      tip.SetShow(false);
      tip.m_nContentKind = CCtrlTip::kNothing;
      return;
    }
    DescribeHover(tip, root.GetCursorKind(), root.m_pTipOwner);
    if (tip.m_bShow == 0) return;
    tip.Draw();
    if (tip.m_nContentKind == CCtrlTip::kItem && root.TipCode() == -3 && root.m_pTipOwner != nullptr)
      DrawComparison(root, tip, *SubjectAs<CGoodRecord>(root.m_pTipOwner));
  };
}
