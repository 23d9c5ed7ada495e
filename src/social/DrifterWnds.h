// The short texts a player writes for the NPC in talk (a love drift bottle, a blessing, a
// wish) and the window that reads a received drift bottle. A writing window keeps the NPC
// that asked from its creation on, so its answer reaches that NPC even after another talk.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

class CDrifterSendWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CDrifterSendWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 854;
  enum Kind : int { kBottle = 1, kBlessing = 2 };

  explicit CDrifterSendWnd(int kind = kBottle);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  CCtrlMultiEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetOk() const { return m_pOk; }
  int GetKind() const { return m_nKind; }

 private:
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  std::int32_t m_nNpc;
  int m_nKind;
};

class CMakeAWishWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMakeAWishWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 856;

  CMakeAWishWnd();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  CCtrlMultiEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetOk() const { return m_pOk; }

 private:
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  std::int32_t m_nNpc;
};

class CDrifterRecvWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CDrifterRecvWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 855;
  static constexpr int kBottleArrived = 3083;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  // A bottle: the sender's name ended by a zero byte, then the text up to the length. Data
  // without a zero byte inside the length is no bottle.
  bool TakeBottle(const char* data, std::size_t length);
  const std::string& GetSender() const { return m_sender; }
  CCtrlMultiEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetPropose() const { return m_pPropose; }
  CCtrlButtonS* GetBefriend() const { return m_pBefriend; }

 private:
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pBefriend = nullptr;
  CCtrlButtonS* m_pPropose = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  std::string m_sender = "无名氏";
};
