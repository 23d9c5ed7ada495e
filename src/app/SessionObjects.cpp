#include "app/SessionObjects.h"

#include "gamedata/SessionObjects.h"
#include "quests/ImportHelpMgr.h"
#include "quests/MissionMgr.h"
#include "social/GuildMgr.h"

namespace {

class CSelfSessionObjects final : public CSelfDataObjects {
 public:
  CGuildMgr& GuildMgr() override { return m_guildMgr; }
  CMissionMgr& MissionMgr() override { return m_missionMgr; }

 private:
  CGuildMgr m_guildMgr;
  CMissionMgr m_missionMgr;
};

class CClientSessionObjects final : public CClientDataObjects {
 public:
  CImportHelpMgr& ImportHelpMgr() override { return m_importHelpMgr; }

 private:
  CImportHelpMgr m_importHelpMgr;
};

}  // namespace

void InstallSessionObjects() {
  SetSessionObjectMakers({
      [] { return std::unique_ptr<CSelfDataObjects>(std::make_unique<CSelfSessionObjects>()); },
      [] { return std::unique_ptr<CClientDataObjects>(std::make_unique<CClientSessionObjects>()); },
  });
}
