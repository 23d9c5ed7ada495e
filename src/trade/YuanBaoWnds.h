// The voucher exchange's windows: the buy window (841) shows the offers five to a row and
// buys the selected one; the sale window (842) takes a price and a count for each of the four
// face values and offers them. Each offer or face value is one icon: its picture with the
// price under it, and for a face value the count to sell.
#pragma once

#include "platform/Types.h"
#include "ui/ControlContainer.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CYuanBao;

class CYuanBaoIcon : public CControlContainer {
  DECLARE_TAGCLASS(CYuanBaoIcon);

 public:
  static constexpr int kWidth = 72;  // four face values 82 apart fit in the 400-wide sale window
  static constexpr int kHeight = 100;
  static constexpr int kPictureMiddle = 20;

  // The icon centred on (x, y) of the parent for the record of the index.
  bool CreateAt(CControl* parent, int x, int y, int index);
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  virtual void Update();
  virtual CYuanBao* GetYuanBao();
  void SetIndex(int index) { m_nIndex = index; }
  int GetIndex() const { return m_nIndex; }
  CCtrlButtonS* GetPicture() const { return m_pPicture; }
  CCtrlEdit* GetPriceEdit() const { return m_pPrice; }

 protected:
  CCtrlEdit* AddEdit(int y, int maxLen);
  int m_nIndex = 0;
  CCtrlButtonS* m_pPicture = nullptr;
  CCtrlEdit* m_pPrice = nullptr;
};

class CYuanBaoProtoIcon : public CYuanBaoIcon {
  DECLARE_TAGCLASS(CYuanBaoProtoIcon);

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Update() override;
  CYuanBao* GetYuanBao() override;
  CCtrlEdit* GetCountEdit() const { return m_pCount; }

 private:
  CCtrlEdit* m_pCount = nullptr;
};

class CYuanBaoBuyWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CYuanBaoBuyWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 841;
  static constexpr int kCmdList = 1318;
  static constexpr int kIcons = 20;
  static constexpr int kColumns = 5;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  void Update();
  void Buy();
  CYuanBaoIcon* GetIcon(int i) const { return i >= 0 && i < kIcons ? m_pIcons[i] : nullptr; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  int GetScrollRange() const;

 private:
  CYuanBaoIcon* m_pIcons[kIcons] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  int m_nScroll = 0;
};

class CYuanBaoSaleWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CYuanBaoSaleWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 842;
  static constexpr int kCmdTotal = 1319;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void Update();
  void Sell();
  CYuanBaoProtoIcon* GetIcon(int i) const { return i >= 0 && i < 4 ? m_pIcons[i] : nullptr; }
  CCtrlEdit* GetTotalEdit() const { return m_pTotal; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  CYuanBaoProtoIcon* m_pIcons[4] = {};
  CCtrlEdit* m_pTotal = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
