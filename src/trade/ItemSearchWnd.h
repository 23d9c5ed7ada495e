// The shop search at a shop NPC: the player types part of a goods name, the server answers
// with the hits of every player shop (possibly over several replies, which add up), and a
// click on a hit opens that shop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/TableDrawer.h"
#include "ui/WindowSAuto.h"

#pragma pack(push, 1)
struct ShopSearchHit {
  static constexpr std::size_t kBytes = 28;
  WORD shopId;
  BYTE unused[2];
  char shopName[18];
  DWORD price;
  WORD stock;
};
static_assert(sizeof(ShopSearchHit) == ShopSearchHit::kBytes);
#pragma pack(pop)

// Appends every whole hit of a reply body; a trailing part of a hit is ignored.
void AppendSearchHits(const char* body, std::size_t length, std::vector<ShopSearchHit>& hits);

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;

class CItemSearchWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CItemSearchWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 308;
  static constexpr int kCmdItemSearch = 3132;
  static constexpr int kVisibleRows = 10;
  static constexpr int kMaxTextBytes = 63;

  CItemSearchWnd();
  ~CItemSearchWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool OnWheel(SHORT delta) override;
  void OnDraw() override;

  void OnSearchItem();
  // A whole reply message of the given length: its category and its hits.
  void ParseShopItem(const char* msg, int length);
  void ScrollMove(int position);

  const std::vector<ShopSearchHit>& GetHits() const { return m_hits; }
  const std::string& GetSearchText() const { return m_strSearch; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetSearchButton() const { return m_pSearchBtn; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  int GetScrollRange() const { return m_nScrollRange; }
  int GetHoverRow() const { return m_table.m_nHoverRow; }

 private:
  std::string m_strSearch;
  std::vector<ShopSearchHit> m_hits;
  int m_nCategory = 0;
  int m_nScrollRange = 0;
  CTableDrawer m_table;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pSearchBtn = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
};
