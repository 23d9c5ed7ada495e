// The objects of the floors above the game data that the two data blocks name: the own
// character, the own-player helper, the own guild's model and the quest lists beside the
// own-character block, the map's actor registry and the imported help beside the client block.
// The session wiring (app) makes them: each block asks for its set as the first thing it does
// when it is made and ends the set as the last thing it does when it goes, so the objects
// outlive every use through the block, and the game data knows their classes only by name.
#pragma once

#include <memory>

#include "platform/Types.h"

class CCharacter;
class CGuildMgr;
class CImportHelpMgr;
class CMapArray;
class CMissionMgr;
class CSelfHelper;
struct CharacterRecord;

class CSelfDataObjects {
 public:
  virtual ~CSelfDataObjects() = default;
  virtual CCharacter& Character() = 0;
  virtual CSelfHelper& Helper() = 0;
  virtual CGuildMgr& GuildMgr() = 0;
  virtual CMissionMgr& MissionMgr() = 0;

  // What the floors below the world read (and hold) of the own character and its helper.
  virtual const CharacterRecord& OwnRecord() = 0;
  virtual bool IsInputHeld() = 0;
  virtual void HoldInput() = 0;
  virtual bool IsOwnDead() = 0;
  virtual void GetSkillKeys(DWORD out[4]) = 0;
  virtual void SetSkillKeys(const DWORD keys[4]) = 0;
  virtual bool IsStatusOn(int n) = 0;
};

class CClientDataObjects {
 public:
  virtual ~CClientDataObjects() = default;
  virtual CMapArray& MapArray() = 0;
  virtual CImportHelpMgr& ImportHelpMgr() = 0;
};

struct SessionObjectMakers {
  std::unique_ptr<CSelfDataObjects> (*self)() = nullptr;
  std::unique_ptr<CClientDataObjects> (*client)() = nullptr;
};

// Installed by the session wiring before any block is made.
void SetSessionObjectMakers(const SessionObjectMakers& makers);
// The sets of a new block; std::logic_error when the wiring is not installed.
std::unique_ptr<CSelfDataObjects> MakeSelfDataObjects();
std::unique_ptr<CClientDataObjects> MakeClientDataObjects();
