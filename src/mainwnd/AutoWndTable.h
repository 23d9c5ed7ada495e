// The table of the windows the root window makes on demand: each window command id from 4354
// to 4477 names the registered class of its window and the root's layer it opens in, and the
// table keeps the one open window of each id. Ids outside the table lead to a shared slot that always stays empty, so every
// operation on them finds no window. The auto-link list pairs a holder window with a window
// attached to it (the attached window moves with its holder).
#pragma once

#include <vector>

#include "ui/MainWin.h"

class CCtrlWindowSAuto;
class CTagClass;

class CAutoWndTable {
 public:
  static constexpr int kFirstId = 4354;
  static constexpr int kLastId = 4477;

  struct Entry {
    int id;
    CCtrlWindowSAuto* window;
    const char* className;  // the registered class that makes the window
    WndLayer layer = WndLayer::kWindow;
  };
  struct Link {
    int holder;
    int attached;
    bool beside = false;  // opens next to its holder, not at a stored offset of its own
  };

  CAutoWndTable();
  CAutoWndTable(const CAutoWndTable&) = delete;
  CAutoWndTable& operator=(const CAutoWndTable&) = delete;

  // The window slot of the first entry with this id, else the shared empty slot.
  CCtrlWindowSAuto** FindAutoWndSlot(int id);
  // The id of the entry that holds the window; 0 when none does.
  int FindAutoWndId(const CCtrlWindowSAuto* window) const;
  bool SetAutoWndSlot(int id, CCtrlWindowSAuto* window);
  bool IsAutoWnd(const CCtrlWindowSAuto* window) const;
  // The class records registered for an id, in table order (classes not linked into the
  // program are left out).
  std::vector<const CTagClass*> FindClasses(int id) const;
  bool HasEntry(int id) const;
  // The layer the window of an id opens in: the ordinary windows' unless its entry names another.
  WndLayer LayerOf(int id) const;

  // Every entry's window := null (the windows themselves belong to the root window).
  void ForgetWindows();

  const std::vector<Entry>& GetEntries() const { return m_entries; }
  const std::vector<Link>& GetLinks() const { return m_links; }

 private:
  void InitAutoMsgList();
  void InitAutoLinkList();
  void PushAutoLink(int holder, int attached, bool beside = false) { m_links.push_back(Link{holder, attached, beside}); }

  std::vector<Entry> m_entries;
  std::vector<Link> m_links;
  CCtrlWindowSAuto* m_pEmptySlot = nullptr;
};
