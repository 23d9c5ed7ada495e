// The objects of the floors above the game data that the two data blocks name: the own guild's
// model and the quest lists beside the own-character block, the imported help beside the client
// block. The session wiring (app) makes them: each block asks for its set as the first thing it
// does when it is made and ends the set as the last thing it does when it goes, so the objects
// outlive every use through the block, and the game data knows their classes only by name.
#pragma once

#include <memory>

class CGuildMgr;
class CImportHelpMgr;
class CMissionMgr;

class CSelfDataObjects {
 public:
  virtual ~CSelfDataObjects() = default;
  virtual CGuildMgr& GuildMgr() = 0;
  virtual CMissionMgr& MissionMgr() = 0;
};

class CClientDataObjects {
 public:
  virtual ~CClientDataObjects() = default;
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
