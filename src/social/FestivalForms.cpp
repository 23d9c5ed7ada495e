/*
 * Three forms the server opens, the store of gift texts behind two of them, and two small
 * controls. A blessing offer goes into static members through SetBlessBulletin before its window
 * is created, since OnCreate sizes the content edit from the stored limit; confirming sends the
 * offer back with what was typed. ParseData fills g_GiftMgr, and both gift windows read it when
 * they are created, drawn and answered, so it has to be filled first. A gift answer is a TLV body
 * that ends with the stored token.
 */
#include "social/FestivalForms.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "items/ClientGoodBufMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "social/IndexedFields.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CBlessBulletinWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CBlessBulletinWnd, CBlessBulletinWnd::kSkin)
IMPLEMENT_TAGCLASS(CRecvIcon, CCtrlGoodIcon)
IMPLEMENT_TAGCLASS(CValentineDaySendWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CValentineDaySendWnd, CValentineDaySendWnd::kSkin)
IMPLEMENT_TAGCLASS(CValentineDayResvWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CValentineDayResvWnd, CValentineDayResvWnd::kSkin)
IMPLEMENT_TAGCLASS(CInputNumEdit, CCtrlEdit)

CGiftMgr g_GiftMgr;
// The offer is kept outside the window because it is stored before one is created. OnBtConfirm
// reads the header and offer at the click, so the offer stored last is the one that goes back.
MsgHeader CBlessBulletinWnd::s_header{};
int CBlessBulletinWnd::s_nContentLimit = 1;
std::string CBlessBulletinWnd::s_offer;

namespace {

constexpr int kGiftBackground = 7373;
constexpr int kInputBackground = 8982;
constexpr int kMessageBytes = 101;
constexpr int kClientGoodBuffer = 40;
// Types the client writes into its answers. Slot knows none of them, so ParseData would skip them
// in incoming data.
constexpr WORD kMessageItem = 7;
constexpr WORD kGoodItem = 6;
constexpr WORD kReplyItem = 15;

// Packs the text types into the eleven entries of m_texts: 1 to 5 become 0 to 4, 8 to 12 become 5
// to 9, and 14 becomes 10. Type 9, for example, lands in entry 6. Other types give -1, which
// callers must test before indexing.
int Slot(int type) {
  if (type >= 1 && type <= 5) return type - 1;
  if (type >= 8 && type <= 12) return type - 3;
  return type == 14 ? 10 : -1;
}

// The box is relative to the window. The offset grows by one for each kNoticeScrollPace ticks
// since opening, and the unsigned subtraction stays right when GetTickCount wraps: opened at
// 0xFFFFFFF0 and drawn at 0x10 gives 32.
void DrawNotice(const CControl& window, RECT box, const std::string& text, DWORD colour, DWORD opened) {
  if (text.empty()) return;
  const int offset = static_cast<int>((GetTickCount() - opened) / kNoticeScrollPace);
  tk::DrawScrollText(window.m_nScreenX + box.left, window.m_nScreenY + box.top, text.c_str(), colour,
                     box.right - box.left, box.bottom - box.top, offset, 16, 4, 0);
}

// A gift answer: shows the alert and answers false when the server asked for the missing part.
bool MissingPart(int alertType) {
  // An empty alert text means the part is optional: the caller goes on and sends the answer
  // without it.
  const std::string& alert = g_GiftMgr.GetText(alertType);
  if (alert.empty()) return false;
  PopAlert(alert.c_str());
  return true;
}

// The token travels as the two raw bytes of the WORD, and as 0 when no gift box carried one.
void AppendToken(std::string& body) {
  const WORD token = g_GiftMgr.GetToken();
  TlvAppend(body, CGiftMgr::kTokenType, &token, sizeof token);
}

// Without a game control the answer is dropped silently; the calling window still finishes as if
// it had been sent.
void SendGiftAnswer(const std::string& body) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_NpcUniData(body.data(), body.size());
}

CCtrlMultiEdit* AddGiftBox(CCtrlWindowSAuto* window, int x, int y, const std::string& initial) {
  auto* box = new CCtrlMultiEdit(kMessageBytes);
  window->AddControl(box, -1);
  box->Create(window, 0, x, y, 236, 64);
  box->m_dwTextColor = kBlack;
  box->SetInitText(initial.c_str());
  return box;
}

}  // namespace

// ---- Gift texts ----

void CGiftMgr::Clear() {
  // ParseData overwrites only what a body carries, so without a Clear in between, parts missing
  // from a new gift box keep the values of the earlier one.
  TRACE_SCOPE("CGiftMgr::Clear");
  for (std::string& text : m_texts) text.clear();
  m_item = CGoodRecord{};
  m_bHasItem = false;
  m_wToken = 0;
}

// Answers a reference, never a copy: either into m_texts, where the next ParseData or Clear
// changes it, or to one static empty string for a type without a slot.
const std::string& CGiftMgr::GetText(int type) const {
  static const std::string kNone;
  const int slot = Slot(type);
  return slot >= 0 ? m_texts[slot] : kNone;
}

void CGiftMgr::ParseData(const char* body, std::size_t length) {
  TRACE_SCOPE("CGiftMgr::ParseData");
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) {
    if (const int slot = Slot(item.type); slot >= 0) {
      m_texts[slot] = TlvText(item);
    } else if (item.type == kItemType && item.length == CGoodRecord::kWireSize) {
      // Only a record of exactly kWireSize is taken. Any other length leaves the item and its flag
      // untouched, so GetItem stays null if no whole item came before.
      m_item.SetWire(reinterpret_cast<const BYTE*>(item.data), true);
      m_bHasItem = true;
    } else if (item.type == kTokenType) {
      // Zeroed first because the item may hold fewer than two bytes, which would leave part of the
      // old token in place. A longer item is cut to two bytes.
      m_wToken = 0;
      std::memcpy(&m_wToken, item.data, std::min<std::size_t>(item.length, sizeof m_wToken));
    }
  }
}

// ---- The blessing bulletin ----

bool CBlessBulletinWnd::SetBlessBulletin(const char* msg, int length) {
  TRACE_SCOPE("CBlessBulletinWnd::SetBlessBulletin");
  // The size is cast to int so that a negative length fails here; compared as unsigned it would
  // pass as a huge number.
  if (msg == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return false;
  // Cannot wrap after the check above. A message of just the header gives an empty offer, which is
  // accepted.
  const std::size_t bodyLength = static_cast<std::size_t>(length) - sizeof(MsgHeader);
  // An offer that cannot travel back whole is refused rather than sent cut.
  if (bodyLength > kMaxOfferBytes) return false;
  std::memcpy(&s_header, msg, sizeof s_header);
  // Keeps the limit between 1 and 147: 0 becomes 1 and 500 becomes 147. The upper bound matters to
  // the request size too, as kMaxOfferBytes reserves exactly kMaxContent bytes for the content.
  s_nContentLimit = std::clamp<int>(s_header.at8, 1, kMaxContent);
  s_offer.assign(msg + sizeof(MsgHeader), bodyLength);
  return true;
}

void CBlessBulletinWnd::OnCreate() {
  TRACE_SCOPE("CBlessBulletinWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetAutoTitle("祝福公告");
  SetTitlePos(174, 15);
  SetCloseButton(m_nWidth - 35, 5, tk::kCloseButtonType);
  m_pOk = CCtrlButtonS::AddTo(this, 56, 218, 584);
  m_pCancel = CCtrlButtonS::AddTo(this, 222, 218, 585);
  m_pRecipient = new CCtrlEdit;
  AddControl(m_pRecipient, -1);
  m_pRecipient->Create(this, 1, -1, kWhite, 1, 30, 85, 298, 14);
  m_pRecipient->SetMaxLen(kRecipientBytes);
  // The limit is taken once, here; an offer stored later does not resize this edit.
  m_pContent = new CCtrlMultiEdit(s_nContentLimit);
  AddControl(m_pContent, -1);
  m_pContent->Create(this, 0, 26, 140, 300, 48);
  m_pRecipient->SetFocus();
  // Msg answers this pair, kId with 7, by giving the recipient edit the focus again.
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kId, 7, 0, nullptr);
}

void CBlessBulletinWnd::OnBtConfirm() {
  TRACE_SCOPE("CBlessBulletinWnd::OnBtConfirm");
  // The single-line edit may answer null, from which a std::string must not be built.
  const std::string recipient = m_pRecipient->GetText() != nullptr ? m_pRecipient->GetText() : "";
  const std::string content = m_pContent->GetText();
  if (recipient.empty()) {
    PopAlert("请输入公告对象名称！");
    return;
  }
  if (content.empty()) {
    PopAlert("请输入公告内容！");
    return;
  }
  // Item 0 is the server's offer byte for byte, item 1 the recipient, item 2 the content. Both
  // checks come earlier, so a refused form sends nothing and keeps what was typed.
  std::string body;
  TlvAppend(body, 0, s_offer.data(), s_offer.size());
  TlvAppend(body, 1, recipient.data(), recipient.size());
  TlvAppend(body, 2, content.data(), content.size());
  if (g_pGameControl != nullptr) {
    // The call gets a copy, so the stored header keeps the server's values.
    MsgHeader header = s_header;
    g_pGameControl->SEND_BlessBulletin(header, body.data(), body.size());
  }
  OnBtCancel();
}

void CBlessBulletinWnd::OnBtCancel() {
  TRACE_SCOPE("CBlessBulletinWnd::OnBtCancel");
  RootWndMsg(kId, 0);
}

bool CBlessBulletinWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CBlessBulletinWnd::Msg");
  if (code == kId && first == 7) {
    m_pRecipient->SetFocus();
    return true;
  }
  CControl* sender = ParamCtrl(second);
  // The null test matters before OnCreate has run: the buttons are null then, and a message
  // without a sender would match them.
  if (code == kNtClicked && sender != nullptr && (sender == m_pOk || sender == m_pCancel)) {
    if (sender == m_pOk) OnBtConfirm(); else OnBtCancel();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CBlessBulletinWnd::OnDraw() {
  TRACE_SCOPE("CBlessBulletinWnd::OnDraw");
  DrawString(28, 63, "请输入公告对象的角色名：", kWhite, 0, 0, 0, 1);
  DrawTextureByNum(26, 81, kInputBackground, kInterfacePackage, kWhite);
  char prompt[96];
  // The limit counts bytes and a Chinese character takes two in GBK, so 147 is shown as 73.
  std::snprintf(prompt, sizeof prompt, "请输入公告内容：（最多%d个中文字符）", s_nContentLimit / 2);
  DrawString(28, 124, prompt, kWhite, 0, 0, 0, 1);
  DrawInputBackground(26, 138, 304, 58);
}

// ---- The gift icon ----

CRecvIcon::CRecvIcon() { m_bNotifyClick = 1; }

// Points into g_GiftMgr, not at a copy, so a later ParseData changes what this icon holds. Null
// while no whole item has come.
CGoodRecord* CRecvIcon::GetGood() { return g_GiftMgr.GetItem(); }

int CRecvIcon::GetPackMaxNum(int) { return INT_MAX; }

// ---- Sending a gift ----

CValentineDaySendWnd::~CValentineDaySendWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CValentineDaySendWnd::OnCreate() {
  TRACE_SCOPE("CValentineDaySendWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetAutoTitle(g_GiftMgr.GetText(CGiftMgr::kSendTitle).c_str());
  SetTitlePos(128, 15);
  SetCloseButton(249, 6, tk::kCloseButtonType);
  m_pOk = CCtrlButtonS::AddTo(this, 101, 243, tk::kOkButtonType);
  m_pMessage = AddGiftBox(this, 23, 165, g_GiftMgr.GetText(CGiftMgr::kSendInitial));
  // The buffer is set up before the icon that refers to it is created, and the destructor frees it
  // again.
  g_ClientGoodBufMgr.InitBuf(1, true);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, 171, 100, kClientGoodBuffer, 0);
  m_dwOpened = GetTickCount();
}

// Collects message, goods and token in a local body and sends it only at the end, so either early
// return sends nothing and leaves the window open for another try.
void CValentineDaySendWnd::OnOk() {
  TRACE_SCOPE("CValentineDaySendWnd::OnOk");
  std::string body;
  const std::string message = TypedText(*m_pMessage);
  if (!message.empty()) {
    TlvAppend(body, kMessageItem, message.data(), message.size());
  } else if (MissingPart(CGiftMgr::kNoMessageAlert)) {
    return;
  }
  const CGoodRecord* goods = g_ClientGoodBufMgr.GetBuf();
  const int count = g_ClientGoodBufMgr.GetCount();
  // One item per good in the buffer, each holding just the good's id.
  for (int i = 0; i < count; ++i) {
    const DWORD id = goods[i].Wire().id;
    TlvAppend(body, kGoodItem, &id, sizeof id);
  }
  // The alert is looked up only when the buffer is empty; if the server gave no such alert, the
  // message goes out without a good.
  if (count == 0 && MissingPart(CGiftMgr::kNoItemAlert)) return;
  AppendToken(body);
  SendGiftAnswer(body);
  RootWndMsg(kId, 0);
}

bool CValentineDaySendWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CValentineDaySendWnd::Msg");
  // Testing m_pOk for null keeps a click without a sender from matching a button that does not
  // exist yet.
  if (code == kNtClicked && ParamCtrl(second) == m_pOk && m_pOk != nullptr) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CValentineDaySendWnd::OnDraw() {
  TRACE_SCOPE("CValentineDaySendWnd::OnDraw");
  DrawTextureByNum(16, 46, kGiftBackground, kInterfacePackage, kWhite);
  DrawNotice(*this, RECT{134, 46, 272, 96}, g_GiftMgr.GetText(CGiftMgr::kSendNotice), kWhite, m_dwOpened);
}

// ---- Receiving a gift ----

void CValentineDayResvWnd::OnCreate() {
  TRACE_SCOPE("CValentineDayResvWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetAutoTitle(g_GiftMgr.GetText(CGiftMgr::kRecvTitle).c_str());
  SetTitlePos(128, 15);
  SetCloseButton(247, 5, tk::kCloseButtonType);
  m_pGift = new CRecvIcon;
  AddControl(m_pGift, -1);
  m_pGift->Create(this, 168, 179, kClientGoodBuffer, 0);
  m_pReply = AddGiftBox(this, 23, 258, g_GiftMgr.GetText(CGiftMgr::kReplyInitial));
  m_pOk = CCtrlButtonS::AddTo(this, 101, 336, tk::kOkButtonType);
  m_dwOpened = GetTickCount();
}

// Works like the sending window's answer but carries no goods: the reply, or nothing if the server
// set no alert for a missing one, then the token.
void CValentineDayResvWnd::OnOk() {
  TRACE_SCOPE("CValentineDayResvWnd::OnOk");
  std::string body;
  const std::string reply = TypedText(*m_pReply);
  if (!reply.empty()) {
    TlvAppend(body, kReplyItem, reply.data(), reply.size());
  } else if (MissingPart(CGiftMgr::kNoReplyAlert)) {
    return;
  }
  AppendToken(body);
  SendGiftAnswer(body);
  RootWndMsg(kId, 0);
}

bool CValentineDayResvWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CValentineDayResvWnd::Msg");
  if (code == kNtClicked && ParamCtrl(second) == m_pOk && m_pOk != nullptr) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CValentineDayResvWnd::OnDraw() {
  TRACE_SCOPE("CValentineDayResvWnd::OnDraw");
  DrawTextureByNum(11, 140, kGiftBackground, kInterfacePackage, kWhite);
  const std::string& sender = g_GiftMgr.GetText(CGiftMgr::kSender);
  if (!sender.empty()) {
    DrawString(124, 136, "您收到了 ", kWhite, 0, 0, 0, 1);
    const DWORD nameColour = GetPaletteColor(CTextColor::GetColorIndex(6));
    // The name starts where the white prefix ends, measured with STRLEN, so it can have its own
    // colour on the same line.
    DrawString(124 + STRLEN("您收到了 ", 1), 136, sender.c_str(), nameColour, 0, 0, 0, 1);
    DrawString(124, 156, "的礼品！", kWhite, 0, 0, 0, 1);
  }
  DrawString(20, 38, g_GiftMgr.GetText(CGiftMgr::kRecvTop).c_str(), kWhite, 0, 0, 0, 1);
  DrawNotice(*this, RECT{24, 62, 259, 126}, g_GiftMgr.GetText(CGiftMgr::kRecvNotice), kBlack, m_dwOpened);
}

// ---- Digits only ----

CInputNumEdit::CInputNumEdit() {
  SetNumberOnly(true);
  // Eight digits reach 99999999 at most, which fits a 32-bit int.
  SetMaxLen(kMaxDigits);
}

// Filters before the base edit sees the character, so control characters are turned away here
// along with letters.
bool CInputNumEdit::OnChar(DWORD character) {
  TRACE_SCOPE("CInputNumEdit::OnChar");
  if (character < '0' || character > '9') return false;
  return CCtrlEdit::OnChar(character);
}
