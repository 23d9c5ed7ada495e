// The magic descriptions as pictures. Description n is effect record n of the magic
// description file: its pictures are images base + 1 ... base + frames of resource file
// 80 + its file byte, drawn in its blend mode. Windows that show a picture of a description
// (the mall's featured-good badge) look it up here. A description the file does not hold is
// skipped (the magic table reports it once).
#pragma once

#include "platform/Types.h"

struct EffectRecord;
class CMagicShowControl;

class CMagicDescTable {
 public:
  explicit CMagicDescTable(const CMagicShowControl& tables) : m_tables(tables) {}

  // Description `index`; null when the file holds none.
  const EffectRecord* Find(int index) const;
  // Picture `picture` (0 the first) of description `index` at a screen point, scaled; false
  // when the description is missing, the picture lies beyond its frames or is not loaded yet.
  bool DrawPicture(int index, int picture, int x, int y, float scale) const;

 private:
  const CMagicShowControl& m_tables;
};

// The descriptions of the process's magic description file.
CMagicDescTable& GetMagicDescTable();
