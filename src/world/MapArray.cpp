#include "world/MapArray.h"

#include "core/Trace.h"

CSimpleCharacter* CMapArray::AddCharacter(int, int, int id, bool mustExist) {
  TRACE_SCOPE("CMapArray::AddCharacter");
  if (CSimpleCharacter* held = GetCharacter(id)) return held;
  if (mustExist) return nullptr;
  auto& slot = m_characters[id];
  slot = std::make_unique<CSimpleCharacter>(id);
  return slot.get();
}

CSimpleCharacter* CMapArray::GetCharacter(int id) const {
  const auto it = m_characters.find(id);
  return it != m_characters.end() ? it->second.get() : nullptr;
}

int CMapArray::DeleteCharacter(int id) {
  TRACE_SCOPE("CMapArray::DeleteCharacter");
  return m_characters.erase(id) != 0 ? 1 : 0;
}

void CMapArray::Clear() {
  TRACE_SCOPE("CMapArray::Clear");
  m_characters.clear();
}
