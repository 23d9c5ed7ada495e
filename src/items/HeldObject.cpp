// What hangs on the pointer, drawn by the root window above every window once a frame: the good
// picked up whole or in part, or the gold being moved, centred on the pointer; with nothing
// held, the icon of a skill that waits for its target once the pointer has left the point
// where the skill was armed. The waiting spell's icon also serves as the aiming pointer.
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/Wiring.h"
#include "mainwnd/MainWnd.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMoneyPicture = 2121;
// A waiting skill's icon has its top left corner this far above and left of the pointer.
constexpr int kOwnSkillReach = 26;
constexpr int kPetSkillReach = 20;

void DrawCentred(int package, int number, int x, int y) {
  if (ITexture* picture = tk::GetTex(package, number))
    tk::DrawTextureNL(x - picture->GetWidth() / 2, y - picture->GetHeight() / 2, picture, 0xFFFFFFFF);
}

// The icon of a waiting skill: an own skill's button picture, or the pet kind's first icon
// after one.
ITexture* WaitingSkillIcon(const PendingCast& cast) {
  const int number = cast.kind == CMagicDataMgr::kOwnSkill ? CCtrlSkillButton::GetMagicTexIndex(cast.id)
                                                           : CCtrlPetSkillBt::GetTexIndexStart(cast.id) + 1;
  return number != 0 ? tk::GetTex(tk::kInterfacePackage, number) : nullptr;
}

// The icon of an own spell that waits for its target, for the aiming pointer.
ITexture* WaitingSpellIcon() {
  PendingCast cast;
  if (!GetMagicDataMgr().GetPendingCast(cast) || cast.kind != CMagicDataMgr::kOwnSkill) return nullptr;
  return WaitingSkillIcon(cast);
}

void DrawWaitingSkill(int x, int y) {
  CMagicDataMgr& magic = GetMagicDataMgr();
  PendingCast cast;
  if (!magic.GetPendingCast(cast) || !magic.PendingCastMoved(x, y)) return;
  const int reach = cast.kind == CMagicDataMgr::kOwnSkill ? kOwnSkillReach : kPetSkillReach;
  if (ITexture* icon = WaitingSkillIcon(cast)) tk::DrawTextureNL(x - reach, y - reach, icon, 0xFFFFFFFF);
}

void DrawHeldObject(int x, int y) {
  TRACE_SCOPE("DrawHeldObject");
  if (const CGoodRecord* good = CCtrlGoodIcon::HeldGood()) {
    DrawCentred(CCtrlGoodIcon::kItemPackage, good->Wire().Looks, x, y);
  } else if (g_pSelfData != nullptr && g_pSelfData->m_helper.IsMovingGold()) {
    DrawCentred(CCtrlGoodIcon::kItemPackage, kMoneyPicture, x, y);
  } else {
    DrawWaitingSkill(x, y);
  }
}

}  // namespace

void InstallHeldObject() {
  GetRootServices().drawHeldObject = DrawHeldObject;
  GetRootServices().waitingSpellIcon = WaitingSpellIcon;
}
