// The server's festival forms: the paid blessing bulletin (4476), which echoes the server's
// offer with the recipient and the content; the gift pair, the sending window (4397) that gives
// an item from the client good buffer with a message and the receiving window (4398) that shows
// the gift and answers, both filled from the gift texts the NPC box carried (CGiftMgr); the
// gift icon; and a digits-only edit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "net/MsgHeader.h"
#include "ui/Edit.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

// The texts, the gift item and the token of the last gift box.
class CGiftMgr {
 public:
  enum Text : int {
    kSendTitle = 1,
    kSendInitial = 2,
    kSendNotice = 3,
    kNoMessageAlert = 4,
    kNoItemAlert = 5,
    kRecvTitle = 8,
    kRecvTop = 9,
    kRecvNotice = 10,
    kReplyInitial = 11,
    kNoReplyAlert = 12,
    kSender = 14,
  };
  static constexpr WORD kItemType = 13;
  static constexpr WORD kTokenType = 16;

  void Clear();
  void ParseData(const char* body, std::size_t length);

  const std::string& GetText(int type) const;
  // The gift item, or null while none was sent whole.
  CGoodRecord* GetItem() { return m_bHasItem ? &m_item : nullptr; }
  WORD GetToken() const { return m_wToken; }

 private:
  std::string m_texts[11];
  CGoodRecord m_item;
  bool m_bHasItem = false;
  WORD m_wToken = 0;
};

extern CGiftMgr g_GiftMgr;

class CBlessBulletinWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CBlessBulletinWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4476;
  static constexpr int kSkin = 404;
  static constexpr int kMaxContent = 147;
  static constexpr int kRecipientBytes = 16;
  // The offer travels back in one TLV item of one request beside the recipient and the content.
  static constexpr std::size_t kMaxOfferBytes = 65536 - 12 - 3 * 4 - kRecipientBytes - kMaxContent;

  // Stores an offer (header and body); false, with nothing stored, when it cannot go back.
  static bool SetBlessBulletin(const char* msg, int length);
  static int GetContentLimit() { return s_nContentLimit; }
  static const std::string& GetOffer() { return s_offer; }

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  CCtrlEdit* GetRecipientEdit() const { return m_pRecipient; }
  CCtrlMultiEdit* GetContentEdit() const { return m_pContent; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  void OnBtConfirm();
  void OnBtCancel();

  static MsgHeader s_header;
  static int s_nContentLimit;
  static std::string s_offer;

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pRecipient = nullptr;
  CCtrlMultiEdit* m_pContent = nullptr;
};

// The received gift: the gift manager's item, never full.
class CRecvIcon : public CCtrlGoodIcon {
  DECLARE_TAGCLASS(CRecvIcon);

 public:
  CRecvIcon();
  CGoodRecord* GetGood() override;
  int GetPackMaxNum(int packType = 0) override;
};

class CValentineDaySendWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CValentineDaySendWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4397;
  static constexpr int kSkin = 405;

  ~CValentineDaySendWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  CCtrlMultiEdit* GetMessageEdit() const { return m_pMessage; }
  CCtrlGoodIcon* GetSlot() const { return m_pSlot; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void OnOk();

  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  DWORD m_dwOpened = 0;
};

class CValentineDayResvWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CValentineDayResvWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4398;
  static constexpr int kSkin = 406;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  CRecvIcon* GetGiftIcon() const { return m_pGift; }
  CCtrlMultiEdit* GetReplyEdit() const { return m_pReply; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void OnOk();

  CRecvIcon* m_pGift = nullptr;
  CCtrlMultiEdit* m_pReply = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  DWORD m_dwOpened = 0;
};

// A single-line edit of at most eight digits; every other typed character is ignored.
class CInputNumEdit : public CCtrlEdit {
  DECLARE_TAGCLASS(CInputNumEdit);

 public:
  static constexpr int kMaxDigits = 8;

  CInputNumEdit();
  bool OnChar(DWORD character) override;
};
