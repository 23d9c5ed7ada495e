// Another player, inspected: his equipment and pets, figure, portrait, names and designation,
// with buttons to his wardrobe and visits to his garden, restaurant and castle. And the small
// popup that shows one item's full description.
#pragma once

#include <array>
#include <string>

#include "gamedata/GoodRecord.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlTip;

class COtherPlayerWndQ : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(COtherPlayerWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4392;
  static constexpr int kHotSale = 4391;
  static constexpr int kEquipSlots = 19;
  static constexpr int kEquipPack = 15;  // the inspected player's worn goods

  COtherPlayerWndQ();
  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void DoBeforeClose() override;
  void OnAfterOpen() override;

  void DrawPlayer(int x, int y);
  void DoVisitGarden();
  void DoVisitRestaurant();
  void DoVisitAirHaven();
  CCtrlGoodIcon* GetSlotIcon(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
  // The inspected player's name as the visits send it (at most 127 bytes).
  static std::string VisitName();
  DWORD GetStatusWord() const { return m_dwStatus; }

  CCtrlButtonS* m_pWardrobe = nullptr;
  CCtrlButtonS* m_pGarden = nullptr;
  CCtrlButtonS* m_pRestaurant = nullptr;
  CCtrlButtonS* m_pCastle = nullptr;
  static int s_nFrameCounter;

 private:
  void CloseAfterVisit();

  std::array<CCtrlGoodIcon*, kEquipSlots> m_slots{};
  std::array<CCtrlGoodIcon*, 2> m_pets{};
  int m_nFrame = 0;
  DWORD m_dwObjectId = 0;
  std::string m_strName;
  DWORD m_dwStatus = 0;
};

class CItemPropWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CItemPropWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 906;
  explicit CItemPropWnd(const CGoodRecord* record = nullptr);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t record);
  void OnCreate() override;
  void OnClickCloseButton() override;
  const CGoodRecord& GetRecord() const { return m_record; }
  CCtrlTip* GetTip() const { return m_pTip; }

 private:
  CGoodRecord m_record;
  CCtrlTip* m_pTip = nullptr;
};
