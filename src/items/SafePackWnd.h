// The item safe box (pack 30) and its two forms. The box window shows 30 slots, the box's
// gold with a gold-move button, a service button and the personal-data button; closing it
// through the root window reports the slot layout (request 290 operation 1). The submit menu
// offers, in mode 1, the binding of personal data, opening the box without binding, the
// explanation, the wardrobe and leaving; in mode 2 the cancellation of the phone binding and
// leaving. The binding form checks the legal name, the mobile number and the e-mail address
// before it sends them; these texts are never written to a trace or log.
#pragma once

#include <cstdint>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlScroll;

class CSafePackWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSafePackWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 887;
  static constexpr int kSkin = 181;
  static constexpr int kSlots = 30;
  static constexpr int kColumns = 5;
  static constexpr int kServiceOperation = 4;
  static constexpr int kLayoutOperation = 1;

  CSafePackWnd();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // The layout of the occupied slots, {32-bit id, 16-bit slot} each, as request 290 op 1.
  static std::string PackLayout();
  static void SendPackInfo();

  CCtrlGoodIcon* GetIcon(int j) const { return j >= 0 && j < kSlots ? m_pIcons[j] : nullptr; }
  CCtrlButtonS* m_pService = nullptr;
  CCtrlButtonS* m_pPersonal = nullptr;
  CCtrlButtonS* m_pGold = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  CCtrlGoodIcon* m_pIcons[kSlots] = {};
};

class CSafePackSubmitWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSafePackSubmitWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 888;
  static constexpr int kLinkCommand = 527;
  static constexpr int kAnswerCommand = 3110;
  // The welcome menu's skin draws the pictures 9986 and 9987 (skin numbers from 456 on draw the
  // picture 436 below them): 364, where skin 182 would draw, is the health notice.
  static constexpr int kMenuSkin = 10422;
  enum Link : int { kBind = 0, kOpen, kExplain, kWardrobe, kLeave, kUnbindPhone, kLinkCount };

  explicit CSafePackSubmitWnd(int mode = 1);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  int GetMode() const { return m_nMode; }
  static const char* LinkText(int link);

 private:
  void OnLink(WPARAM link);
  void Close();

  int m_nMode = 1;
};

class CSafePackInfoWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSafePackInfoWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 889;
  static constexpr int kFields = 3;
  static constexpr int kMobileMax = 11;  // the only field with a limit of its own
  enum Field : int { kName = 0, kMobile = 1, kMail = 2 };

  CSafePackInfoWnd() = default;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  bool CheckText(int field) const;
  // The rules of the three fields on a text (empty texts fail).
  static bool IsLegalName(const char* text);
  static bool IsMobileNumber(const char* text);
  static bool IsMailAddress(const char* text);

  CCtrlEdit* GetEdit(int field) const { return field >= 0 && field < kFields ? m_pEdits[field] : nullptr; }
  CCtrlButtonS* m_pOk = nullptr;

 private:
  void SendBinding();

  CCtrlEdit* m_pEdits[kFields] = {};
};
