/*
 * Feeds the portrait drawing of CSelfHelper from the own character's record, read afresh at each
 * call.
 */
#include "world/OwnPortrait.h"

#include "gamedata/DataBlocks.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

void DrawOwnPortrait(CControl* control, int x, int y, int width, int height, float scale) {
  if (g_pSelfData == nullptr) return;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  // One field packs two values: 0x00020005 gives style 5, then temper 2.
  CSelfHelper::DrawPortait(control, x, y, width, height, static_cast<int>(record.unknown284 & 0xFFFF),
                           static_cast<int>(record.unknown284 >> 16), record.sex, scale);
}
