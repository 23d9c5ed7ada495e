// The root window's hover tip: one CCtrlTip per root, described every frame by the builder of
// the tip code that the hovered control or character registered, and the equipped
// counterpart of a described item drawn beside it.
#include "items/RootTip.h"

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

// The claiming control as the control class a tip code names; none for any other control.
template <class T>
const T* ControlAs(const CTipSubject& subject) {
  return dynamic_cast<const T*>(subject.Owner());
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
// left edge where its right edge would reach the screen's.
void DrawComparison(CMainWnd& root, CCtrlTip& tip, const CGoodRecord& described) {
  TRACE_SCOPE("DrawComparison");
  const CGoodRecord* good = ComparisonGood(root, described);
  if (good == nullptr || good->Wire().id == 0 || tip.m_bShow == 0) return;
  const int firstX = tip.m_nX;
  const int firstY = tip.m_nY;
  const int firstWidth = tip.m_nWidth;
  tip.DumpInfo(good);
  int x = firstX + firstWidth - 5;
  if (x + tip.m_nWidth >= root.m_nWidth) x = firstX + 5 - tip.m_nWidth;
  tip.Move(x, firstY + 5);
  tip.m_bFollowMouse = 0;
  tip.Draw();
  tip.m_bFollowMouse = 1;
}

}  // namespace

void DescribeHover(CCtrlTip& tip, int code, const CTipSubject& subject) {
  TRACE_SCOPE("DescribeHover");
  CControl* owner = subject.Owner();
  switch (code) {
    case -1:
      tip.DumpControl(owner != nullptr ? owner->GetShowTips(tk::FrameCounter()) : nullptr);
      tip.m_bAbovePointer = owner != nullptr && owner->m_bTipAbove != 0 ? 1 : 0;
      break;
    case -3:
      tip.DumpInfo(subject.Record<CGoodRecord>());
      break;
    case -4:
      tip.DumpSkill(ControlAs<CCtrlSkillButton>(subject));
      break;
    case -5:
      tip.DumpPetSkill(ControlAs<CCtrlPetSkillBt>(subject));
      break;
    case -6:
      tip.DumpUidName();
      break;
    case -7:
      tip.DumpPsvPetSkill(ControlAs<CCtrlPsvPetSkillBt>(subject));
      break;
    case -8:
      tip.DumpGameNameStatus();
      break;
    case -9:
      tip.DumpValueTips();
      break;
    case -10:
      tip.DumpCtrlAction(subject.Number());
      break;
    case -11: {
      const auto* window = owner != nullptr && owner->IsKindOf(TAGCLASS(CCtrlWindowS)) ? static_cast<CCtrlWindowS*>(owner)
                                                                                     : nullptr;
      tip.DumpLinkText(window != nullptr ? window->m_strLinkTip.c_str() : nullptr);
      break;
    }
    case -12:
      tip.DumpDoodad(subject.Record<DoodadTipInfo>());
      break;
    case -13:
      tip.DumpGuildSkill(subject.Record<GuildSkillRef>());
      break;
    case -14:
      tip.DumpRestaurantInfo(subject.Record<RestaurantListEntry>());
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
    // A character's plate lies with the world, which draws it under the windows; the tip is
    // left for a pet stall's goods and a ground item.
    const int code = root.GetCursorKind();
    if (code == 0 || (code > 0 && CCtrlTip::HasPlate(static_cast<DWORD>(code)))) {
      tip.SetShow(false);
      tip.m_nContentKind = CCtrlTip::kNothing;
      return;
    }
    DescribeHover(tip, root.GetCursorKind(), root.TipSubject());
    if (tip.m_bShow == 0) return;
    tip.Draw();
    const CGoodRecord* described = root.TipCode() == -3 ? root.TipSubject().Record<CGoodRecord>() : nullptr;
    if (tip.m_nContentKind == CCtrlTip::kItem && described != nullptr) DrawComparison(root, tip, *described);
  };
}
