// The wardrobe being viewed: the server's menu of clothing types (main types with optional sub
// types), every wardrobe item it sent by id, the items listed under each type by sort key with
// the collected share, and the figure that previews them. The items are pack 32 (the
// player's wardrobe) or pack 35 (a house closet); those packs have no record array of their
// own, only the number of items.
#pragma once

#include <map>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "items/LooksPreviewer.h"
#include "platform/Types.h"

class CClothesMgr {
 public:
  static constexpr int kWardrobePack = 32;
  static constexpr int kClosetPack = 35;
  static constexpr std::size_t kNameBytes = 16;
  // The item flag of a good shown in the wardrobe but not collected yet.
  static constexpr BYTE kNotCollected = 0x40;

  struct Entry {
    DWORD id;
    WORD key;
  };

  class CSubClothesType {
   public:
    WORD id = 0;
    char name[kNameBytes] = {};
    std::vector<Entry> items;
    float percent = 0.0f;
    // Appends the entry unless one with the same id and key is listed.
    void PushItem(DWORD itemId, WORD key);
    void SetName(const char* text, std::size_t length);
  };

  class CMainClothesType : public CSubClothesType {
   public:
    std::vector<CSubClothesType> subTypes;
    CSubClothesType& GetLastSubType();
  };

  CClothesMgr();
  // Gives packs 32 and 35 their size: the number of items.
  static void InstallPacks();
  virtual ~CClothesMgr() = default;

  void ParseMenu(const BYTE* data, std::size_t length);
  void ParseItems(const BYTE* data, std::size_t length);
  bool UpdateItem(DWORD itemId, const BYTE* patches, std::size_t length);
  void ResetLooks(DWORD ownerId);
  // A changed own figure shows in an open preview of the own wardrobe.
  void RefreshOwnFigure();
  void SortClothes();
  void CalculatePercent();
  // -1 for an id without a record; else the total grows and, for a collected item, the
  // collected count (1; 0 for a goods record greyed by bit 0x40 of its item flags).
  int IsRealItem(DWORD itemId, int& collected, int& total) const;

  CMainClothesType& GetLastMainType();
  int GetMainTypeCount() const { return static_cast<int>(m_mainTypes.size()); }
  CMainClothesType* GetMainType(int index);
  // The sub type at the index, or the main type itself when it has none.
  static CSubClothesType* GetSubType(CMainClothesType* main, int index);
  // The first main type of the id and its first sub type of the sub id; the main type when
  // none matches or it has none; null when no main type matches.
  CSubClothesType* FindType(DWORD mainId, DWORD subId);
  static DWORD GetItemId(const CSubClothesType* type, int index);
  CGoodRecord* GetItem(DWORD itemId);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  int GetPack() const { return m_nKind == 1 ? kClosetPack : kWardrobePack; }
  int GetKind() const { return m_nKind; }
  void SetKind(int kind) { m_nKind = kind; }
  CLooksPreviewer& GetPreviewer() { return m_previewer; }
  DWORD GetOwnerId() const { return m_previewer.GetOwnerId(); }
  // Counts one draw of the window; true on every 25th, when the bag list is rebuilt.
  bool CountDraw() { return ++m_nDrawCount % 25 == 24; }

 private:
  std::map<DWORD, CGoodRecord> m_items;
  std::vector<CMainClothesType> m_mainTypes;
  CLooksPreviewer m_previewer;
  int m_nKind = 0;
  int m_nDrawCount = 0;
};

extern CClothesMgr g_ClothesMgr;

// Set while a wardrobe window exists; the main window's system close then closes the wardrobe.
extern bool g_bClothesWndOpen;
