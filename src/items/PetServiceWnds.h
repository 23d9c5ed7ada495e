// The small pet service windows: the pet's bag (skill 1), trade with an NPC through the pet
// (4), the parcel sent to another player (5), the advertisement (6), the pet's stall (7) and
// training (15); and the rename window of the pet keeper's dialogue.
#pragma once

#include <array>

#include "items/IconGrid.h"
#include "items/PetMiscWndQ.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CSymboledEdit;

class CPetPackWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetPackWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  // The pack window closes only through its command.
  void OnClickCloseButton() override {}
  // The tip of a window point: the bag text, the load text, or null.
  static std::string TipAt(int x, int y);

 private:
  CCtrlButtonS* m_pHandOver = nullptr;
  std::string m_strTip;
};

class CPetTradeWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetTradeWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~CPetTradeWndQ() override;
  void OnCreate() override;
  void Draw() override;
  std::size_t OnOk() override;

  // The trade list's price (price × count of every good) and the load the checks use.
  DWORD TotalPrice() const;
  int CheckedLoad() const;
  int ToggleState() const;
  CIconGrid& Goods() { return m_goods; }
  CIconGrid& List() { return m_list; }

 protected:
  // Creates the two grids and their bars at the given places (the buy window uses its own).
  void CreateGrids(int goodsPack, const GridPlace& top, const GridPlace& bottom, int scrollX, int topScrollY,
                   int bottomScrollY);
  void FollowGrids();

  CIconGrid m_goods;
  CIconGrid m_list;
  CCtrlButtonS* m_pToggle = nullptr;
};

class CPetAdWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetAdWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kMaxText = 120;
  void OnCreate() override;
  std::size_t OnOk() override;
  CCtrlMultiEdit* GetEdit() const { return m_pEdit; }

 private:
  CCtrlMultiEdit* m_pEdit = nullptr;
};

class CPetParcelWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetParcelWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  // A skin of its own, apart from the stalls' list skin: its second column of goods stands where
  // the stall's price fields have their wells. It draws the pictures 9988 and 9989 (skin numbers
  // from 456 on draw the picture 436 below them), which no other picture of the interface takes.
  static constexpr int kSkin = 10424;
  CPetParcelWndQ();
  ~CPetParcelWndQ() override;
  void OnCreate() override;
  void Draw() override;
  bool OnLeftButtonUp(int x, int y) override;
  std::size_t OnOk() override;
  CCtrlEdit* GetNameEdit() const { return m_pName; }
  CIconGrid& Grid() { return m_grid; }

 private:
  CIconGrid m_grid;
  CCtrlEdit* m_pName = nullptr;
};

class CPetSaleWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetSaleWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kRows = 4;
  CPetSaleWndQ();
  ~CPetSaleWndQ() override;
  void OnCreate() override;
  void Draw() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnInputUpdata(CInputEdit* edit) override;
  std::size_t OnOk() override;
  CInputEdit* GetPrice(int row) const { return m_prices[static_cast<std::size_t>(row)]; }
  CCtrlEdit* GetNameEdit() const { return m_pName; }
  CIconGrid& Grid() { return m_grid; }

 private:
  void RestoreLastStall();

  CIconGrid m_grid;
  std::array<CInputEdit*, kRows> m_prices{};
  std::array<DWORD, kRows> m_shownIds{};
  CCtrlEdit* m_pName = nullptr;
};

class CPetTrainWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetTrainWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
};

class CPetRenameWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPetRenameWnd);
  DECLARE_WINDOWS_STATE();

 public:
  ~CPetRenameWnd() override;
  static constexpr int kCmd = 881;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  CSymboledEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetOk() const { return m_pOk; }

 private:
  CSymboledEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
