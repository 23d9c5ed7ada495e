// The character list's figures are loaded before the selection screen shows them: the body
// images at once, the back layer and the weapon in the background.
#include <algorithm>

#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "render/TexManage.h"
#include "world/Character.h"
#include "world/FigureDraw.h"

namespace {

constexpr int kPreloadPriority = 1;
constexpr int kBodyRows = 0;
constexpr int kBackLayerRows = 22;
constexpr int kWeaponRows = 44;

// The frames of a figure part: the frame counts of its action table, times a factor, never
// more than the images one figure has in its file.
int PartFrames(int firstRow, int factor, int images) {
  long long frames = 0;
  for (int row = firstRow; row < firstRow + CharInfoTables::kRowsPerTable; ++row)
    frames += g_pClientData->m_charInfo.rows[row].value[2];
  return static_cast<int>(std::min<long long>(frames * factor, images));
}

// The images of one figure: `count` keys from the figure's first image.
void Preload(int file, int image, int count, bool immediate) {
  for (int i = 0; i < count; ++i) {
    const DWORD key = FigureKey(file, image + i);
    if (key == 0) return;
    if (immediate)
      g_pTexManage->GetTexImm2(kWorldTexPool, key, kPreloadPriority);
    else
      g_pTexManage->GetTex2(kWorldTexPool, key, 0, kPreloadPriority);
  }
}

}  // namespace

void PreloadCharListFigures() {
  TRACE_SCOPE("PreloadCharListFigures");
  if (g_pClientData == nullptr || g_pTexManage == nullptr) return;
  const int bodyFrames = PartFrames(kBodyRows, 1, kBodyImages);
  const int backFrames = PartFrames(kBackLayerRows, 2, kBodyImages);
  const int weaponFrames = PartFrames(kWeaponRows, 1, kWeaponImages);
  for (const CharSlotRecord& slot : g_pClientData->m_charList) {
    LooksRecord looks{};
    std::copy(std::begin(slot.looks), std::end(slot.looks), reinterpret_cast<BYTE*>(&looks));
    const int body = looks.body;
    Preload(kFileBodies + body / kBodiesPerFile, (body % kBodiesPerFile) * kBodyImages + 1, bodyFrames, true);
    if (const int back = looks.back; back != 0)
      Preload(kFileBackLayers + back / kBackLayersPerFile, (back % kBackLayersPerFile) * kBodyImages + 1, backFrames,
              false);
    if (const int weapon = looks.weapon; weapon != 0)
      Preload(kFileWeapons + weapon / kWeaponsPerFile, (weapon % kWeaponsPerFile) * kWeaponImages + 1, weaponFrames,
              false);
  }
}
