/*
 * Supplies the concrete objects behind two abstract interfaces, so that the game-data code can
 * hold characters, maps and managers without knowing their types. InstallSessionObjects registers
 * two makers, and each call of a maker builds a fresh set whose members live exactly as long as
 * the object that holds them.
 */
#include "app/SessionObjects.h"

#include "gamedata/SessionObjects.h"
#include "quests/ImportHelpMgr.h"
#include "quests/MissionMgr.h"
#include "social/GuildMgr.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

// The accessors hand out references into this object, so callers must not keep them beyond its
// life. The narrower queries below them forward to the same members, so both ways see one state.
class CSelfSessionObjects final : public CSelfDataObjects {
 public:
  CCharacter& Character() override { return m_character; }
  CSelfHelper& Helper() override { return m_helper; }
  CGuildMgr& GuildMgr() override { return m_guildMgr; }
  CMissionMgr& MissionMgr() override { return m_missionMgr; }

  const CharacterRecord& OwnRecord() override { return m_character.m_record; }
  bool IsInputHeld() override { return m_character.m_nInputHold != 0; }
  void HoldInput() override { m_character.m_nInputHold = 1; }
  bool IsOwnDead() override { return m_character.IsDead(); }
  void GetSkillKeys(DWORD out[4]) override { m_character.GetSkillKeys(out); }
  void SetSkillKeys(const DWORD keys[4]) override { m_character.SetSkillKeys(keys); }
  bool IsStatusOn(int n) override { return m_helper.IsStatusOn(n); }

 private:
  CCharacter m_character;
  CSelfHelper m_helper;
  CGuildMgr m_guildMgr;
  CMissionMgr m_missionMgr;
};

class CClientSessionObjects final : public CClientDataObjects {
 public:
  CMapArray& MapArray() override { return m_mapArray; }
  CImportHelpMgr& ImportHelpMgr() override { return m_importHelpMgr; }

 private:
  CMapArray m_mapArray;
  CImportHelpMgr m_importHelpMgr;
};

}  // namespace

void InstallSessionObjects() {
  // Each lambda names the base pointer as its result, since make_unique alone would give it the
  // derived type.
  SetSessionObjectMakers({
      [] { return std::unique_ptr<CSelfDataObjects>(std::make_unique<CSelfSessionObjects>()); },
      [] { return std::unique_ptr<CClientDataObjects>(std::make_unique<CClientSessionObjects>()); },
  });
}
