// The four small windows of the player shops: the list of shops at a shop-keeper (844), the
// registration form of a new shop (843), the sale log of one day (845) and the sale-price
// dialog of the own shop (848). They read the shop manager at every draw.
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CChoiceEdit;
class CSymboledEdit;

// What the shop windows share: a choice edit with an arrow beside it, the arrow filling the
// shared drop-down with the given choices.
class CShopChoice {
 public:
  void Create(CCtrlWindowS* window, int x, int y, int width, int maxLen, int arrowX, int arrowY);
  // Fills the drop-down with the texts and opens it under the edit.
  void Drop(const std::string* texts, int count) const;
  CChoiceEdit* Edit() const { return m_pEdit; }
  CCtrlButtonS* Arrow() const { return m_pArrow; }

 private:
  CChoiceEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pArrow = nullptr;
};

class CShopListWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShopListWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 844;
  static constexpr int kListX = 36;
  static constexpr int kListTop = 121;
  static constexpr int kListWidth = 228;
  static constexpr int kRowHeight = 21;

  CShopListWndQ();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void QueryShop();
  void CallDropSel();
  int GetSelected() const { return m_nSelected; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 private:
  bool SelectAt(int x, int y);
  void AskPage(int category, int page) const;

  int m_nSelected = 0;
  DWORD m_dwSelectTick = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pEnter = nullptr;
  CShopChoice m_category;
};

class CShopCreateWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShopCreateWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 843;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  void CreateShop();
  void CallDropSel();
  CSymboledEdit* GetNameEdit() const { return m_pName; }
  CChoiceEdit* GetCategoryEdit() const { return m_category.Edit(); }

 private:
  CSymboledEdit* m_pName = nullptr;
  CCtrlButtonS* m_pCheck = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CShopChoice m_category;
};

class CShopBillWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShopBillWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 845;
  static constexpr int kDays = 5;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  void CallBillDate();
  CChoiceEdit* GetDateEdit() const { return m_date.Edit(); }
  CCtrlButtonS* GetDateArrow() const { return m_date.Arrow(); }

 private:
  CShopChoice m_date;
};

class CShopSaleCFMWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShopSaleCFMWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 848;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  CCtrlEdit* GetPriceEdit() const { return m_pPrice; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  CCtrlEdit* m_pPrice = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};
