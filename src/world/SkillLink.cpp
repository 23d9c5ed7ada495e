// The skill book's links to the world: the function keys that fire bound skills, the held
// skill that keeps the world view's clicks, the PK test, and the skill services the data
// floor asks for (root window, message boxes, current pet and pet bag, map grid, mouse tile).
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/SkillServices.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/WorldServices.h"
#include "world/Wiring.h"

namespace {

constexpr DWORD kKeySkillInterval = 1000;
constexpr int kCmdClosePetPack = 796;
constexpr int kUsePetSkill = 1;

// Goods in the pet bag or taken from it, over every pack type.
bool PetBagFill(int& count, int& capacity) {
  count = 0;
  for (int pack = 0; pack < kPackTypeCount; ++pack) {
    const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    const int slots = CCtrlGoodIcon::FindPackMax(pack);
    for (int i = 0; head != nullptr && i < slots; ++i)
      if (head[i].Wire().id != 0 && (pack == CXmlPetSkillMgr::kPetBagPack || head[i].GetSrcPack() == 2)) ++count;
  }
  capacity = CCtrlGoodIcon::FindPackMax(CXmlPetSkillMgr::kPetBagPack);
  return true;
}

}  // namespace

void InstallSkillLink() {
  SkillServicesTable& skills = SkillServices();
  skills.rootMsg = [](int id, WPARAM wParam, LPARAM lParam) {
    if (g_pMainWnd != nullptr) g_pMainWnd->Msg(id, wParam, lParam);
  };
  skills.alert = [](const char* text) {
    g_MsgBoxMgr.ClearAllExistMsgBox();
    g_MsgBoxMgr.PopSimpleAlert(text, 0, 0, nullptr, false);
  };
  skills.currentPet = [] { return FindCurPet(); };
  skills.petBagFill = PetBagFill;
  skills.isBlocked = [](int x, int y) { return g_pMapCellGrid == nullptr || g_pMapCellGrid->IsBlocked(x, y); };
  skills.mouseTile = [] {
    return g_pGameWnd != nullptr ? g_pGameWnd->MouseTile(CGameWnd::GetMouseX(), CGameWnd::GetMouseY()) : POINT{0, 0};
  };
}

bool CGameWnd::FireKeySkill(int key) {
  TRACE_SCOPE("CGameWnd::FireKeySkill");
  CMagicDataMgr& book = GetMagicDataMgr();
  const int slot = book.AdjustKeySlot(key, -1);
  int kind = 0;
  int id = 0;
  if (!book.DecodeKey(slot, kind, id)) return false;
  if (kind == 1) {
    const MagicEntry* entry = book.FindByKey(slot);
    if (entry == nullptr) return false;
    const WORD request = entry->record.id;
    return FireMagic(&request);
  }
  if (CSelfHelper::FindCurPetSkill(id) == 0) return false;
  const DWORD now = GetTickCount();
  if (now - m_dwKeySkillTick < kKeySkillInterval) return true;
  m_dwKeySkillTick = now;
  if (CallWorldService(&WorldServices::isPetSkillCasting, "isPetSkillCasting", id)) {
    if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kCmdClosePetPack, 0, 0);
  } else if (const CGoodRecord* pet = FindCurPet(); pet != nullptr && g_pGameControl != nullptr) {
    g_pGameControl->SEND_PetSkill(pet->Wire().id, kUsePetSkill, id, 0, 0);
  }
  return true;
}
