// The registry of the other characters of the current map, looked up by the id the server
// addresses them with. Emptied on every map change and at log-out.
#pragma once

#include <map>
#include <memory>

#include "world/SimpleCharacter.h"

class CMapArray {
 public:
  // Adds the character or finds it when it is already held (x and y name its tile); with
  // mustExist an id not held gives null.
  CSimpleCharacter* AddCharacter(int x, int y, int id, bool mustExist);
  CSimpleCharacter* GetCharacter(int id) const;
  // Removes the character; ids not held are ignored. Non-zero on success.
  int DeleteCharacter(int id);
  void Clear();

 private:
  std::map<int, std::unique_ptr<CSimpleCharacter>> m_characters;
};
