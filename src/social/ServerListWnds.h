// The engagement book (913, "姻缘簿") and the common list (916): ten rows to a page under the
// column heads, two page buttons, the page figure and a notice that scrolls with the time the
// window has been open.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;

class CServerListWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS_ABSTRACT(CServerListWnd);

 public:
  static constexpr int kRowsPerPage = 10;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 protected:
  struct Column {
    int x;
    std::string head;
  };
  virtual int CommandId() const = 0;
  virtual int RowCount() const = 0;
  virtual std::string Title() const = 0;
  virtual std::string Notice() const = 0;
  virtual std::vector<Column> Columns() const = 0;
  // The cell of a row and column; empty where the row has none.
  virtual std::string Cell(int row, int column) const = 0;
  virtual void DrawBackground() {}

 private:
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 0;
  int m_nPageCount = 0;
  DWORD m_dwOpened = 0;
};

class CWeddingListWnd : public CServerListWnd {
  DECLARE_TAGCLASS(CWeddingListWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 913;
  static constexpr int kSkin = 402;

 protected:
  int CommandId() const override { return kId; }
  int RowCount() const override;
  std::string Title() const override { return "姻缘簿"; }
  std::string Notice() const override;
  std::vector<Column> Columns() const override;
  std::string Cell(int row, int column) const override;
  void DrawBackground() override;
};

class CCommonListWnd : public CServerListWnd {
  DECLARE_TAGCLASS(CCommonListWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 916;
  static constexpr int kSkin = 403;

 protected:
  int CommandId() const override { return kId; }
  int RowCount() const override;
  std::string Title() const override;
  std::string Notice() const override;
  std::vector<Column> Columns() const override;
  std::string Cell(int row, int column) const override;
};
