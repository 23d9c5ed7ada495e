#include "world/WorldServices.h"

#include "core/Audio.h"
#include "gamedata/DataBlocks.h"
#include "net/FeedbackReport.h"
#include "world/Character.h"

namespace {

// A figure's or an effect's sound at a tile, heard where the own character stands.
void PlaySoundAtTile(int kind, int sound, int x, int y, bool own) {
  if (g_pSelfData == nullptr) return;
  const CCharacter& self = g_pSelfData->m_character;
  PlayFigureSound(kind, sound, self.GetTileX(), self.GetTileY(), x, y, own);
}

}  // namespace

WorldServices& GetWorldServices() {
  static WorldServices services = [] {
    WorldServices defaults;
    defaults.postFeedback = SendFeedbackReport;
    defaults.playSound = PlaySoundAtTile;
    return defaults;
  }();
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetWorldServices)
