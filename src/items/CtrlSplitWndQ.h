// The stack split dialog: the player chooses how many pieces of a stack to take, by typing,
// with a slider or with the +1 and -1 buttons. The part goes onto the mouse (target 0), into
// the mall basket (target 13) or to the linked sale (target 39). For a shop stack the dialog
// shows the unit price and the total, the total in the warning colour above the purchase
// limit the root hands it (command 1317). The root window keeps one dialog (command 827).
#pragma once

#include "mainwnd/MainWnd.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CGoodRecord;

class CCtrlSplitWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCtrlSplitWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kPlainSkin = 68;
  static constexpr int kPriceSkin = 69;
  static constexpr int kTargetMouse = 0;
  static constexpr int kTargetBasket = 13;
  static constexpr int kTargetLinkSale = 39;

  CCtrlSplitWndQ() : CCtrlSplitWndQ(nullptr, 1, 0) {}
  CCtrlSplitWndQ(CGoodRecord* good, int pack, int slot);
  // The dialog's place is kept for the next one.
  ~CCtrlSplitWndQ() override;
  // The factory the root calls with a GoodSlotParam (null: no good, pack 1, slot 0).
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param);

  void OnCreate() override;
  void OnClickCloseButton() override;
  bool OnKeyDown(int high, WPARAM first) override;
  void OnSetFocus() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void OnOk();
  void SetLimit(int limit) { m_nLimit = limit; }
  void SetTarget(int target) { m_nTarget = target; }
  int GetCount() const { return m_nCount; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlScroll* GetSlider() const { return m_pSlider; }
  CCtrlButtonS* GetOkButton() const { return m_pOkButton; }
  CCtrlButtonS* GetPlusButton() const { return m_pPlusButton; }
  CCtrlButtonS* GetMinusButton() const { return m_pMinusButton; }

 private:
  // The stack's count as a split can take it: 0 for a record that is not a goods record or has
  // no id.
  int StackCount() const;
  void ShowCount(int count);
  void ReadEdit();
  void Close();
  // Moves the carried part into the target pack, or back onto its stack when that is full.
  void PutIntoTarget();
  // The linked sale's purchase of the chosen count: the good stays where it is, the request
  // carries the choice and the buy window closes.
  void BuyLinkedSale(int count);

  CGoodRecord* m_pGood = nullptr;
  int m_nPack = 1;
  int m_nSlot = 0;
  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  int m_nLastCount = 0;
  int m_nCount = 0;
  int m_nLimit = 0;
  CCtrlScroll* m_pSlider = nullptr;
  CCtrlButtonS* m_pPlusButton = nullptr;
  CCtrlButtonS* m_pMinusButton = nullptr;
  int m_nTarget = kTargetMouse;
};
