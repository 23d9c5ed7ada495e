/*
 * Keeps a single process-wide menu in a function-local static and fills it in a fixed order.
 * BeginMenu empties it, AddItem appends copies, and EndMenu makes the count visible to the static
 * readers. Clear withdraws it again.
 */
#include "ui/MenuManager.h"

#include "core/Trace.h"

CMenuManager g_MenuManager;

namespace {

struct PublishedMenu {
  int count = 0;
  std::vector<MenuItem> items;
};

PublishedMenu& Published() {
  static PublishedMenu menu;
  return menu;
}

}  // namespace

void CMenuManager::BeginMenu() {
  TRACE_SCOPE("CMenuManager::BeginMenu");
  PublishedMenu& published = Published();
  // With the count at -1, GetItem refuses every index until EndMenu sets the real count.
  published.count = -1;
  published.items.clear();
  m_nCount = 0;
  m_nOption = 0;
  m_bPlaced = 0;
}

bool CMenuManager::AddItem(const MenuItem& item) {
  TRACE_SCOPE("CMenuManager::AddItem");
  if (m_nCount < 0 || m_nCount >= kMaxItems) return false;
  MenuItem copy = item;
  // Forces a terminator, so a text that fills all 20 bytes keeps its first 19.
  copy.text[MenuItem::kTextSize - 1] = '\0';
  Published().items.push_back(copy);
  ++m_nCount;
  return true;
}

void CMenuManager::PlaceAt(int x, int y) {
  m_nX = x;
  m_nY = y;
  m_bPlaced = 1;
}

void CMenuManager::EndMenu() {
  TRACE_SCOPE("CMenuManager::EndMenu");
  if (m_nCount >= 0) Published().count = m_nCount;
  m_nCount = -1;
}

int CMenuManager::Clear() {
  TRACE_SCOPE("CMenuManager::Clear");
  PublishedMenu& published = Published();
  const bool cleared = published.count > 0 || m_nCount > 0;
  if (cleared) {
    published.count = 0;
    published.items.clear();
    m_nCount = -1;
  }
  m_bTakeFocus = 1;
  m_nOption = 0;
  // When nothing was cleared, this is 0 (begun but empty) or -1.
  return cleared ? 0 : m_nCount;
}

int CMenuManager::GetItemCount() { return Published().count; }

bool CMenuManager::GetItem(int index, MenuItem& item) {
  const PublishedMenu& published = Published();
  if (index < 0 || index >= published.count || index >= static_cast<int>(published.items.size())) return false;
  item = published.items[static_cast<size_t>(index)];
  return true;
}
