/*
 * Draws one picture of an effect record: the record comes from the shared magic tables, its frame
 * count limits the picture number, and its file, base and blend select the texture and draw mode.
 */
#include "world/MagicDescTable.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "ui/ToolkitRender.h"
#include "world/MagicShowControl.h"

namespace {

constexpr int kMagicFileBase = 80;

}  // namespace

const EffectRecord* CMagicDescTable::Find(int index) const { return m_tables.GetEffectEntry(index); }

bool CMagicDescTable::DrawPicture(int index, int picture, int x, int y, float scale) const {
  TRACE_SCOPE("CMagicDescTable::DrawPicture");
  const EffectRecord* record = Find(index);
  if (record == nullptr || picture < 0 || picture >= record->frames) return false;
  ITexture* texture = tk::GetTex(kMagicFileBase + record->file, record->base + picture + 1);
  if (texture == nullptr) return false;
  tk::SetDrawMode(record->blend);
  tk::DrawTextureZoom(x, y, texture, scale, scale, kWhite);
  // The draw mode outlasts the call, so it is put back for whatever is drawn next.
  tk::SetDrawMode(0);
  return true;
}

CMagicDescTable& GetMagicDescTable() {
  static CMagicDescTable table(GetMagicShowControl());
  return table;
}
