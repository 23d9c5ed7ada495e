/*
 * Collects a prize item and postal details and sends them as one text. SetAppendItem moves an item
 * from its package into the prize pack, and the destructor gives back whatever is still held. OnOK
 * runs CheckBlank and opens either an alert or a confirmation; both answer through kCmdConfirm,
 * and only word 1 makes Msg call Submit, which sends BuildAnswer's text and closes the form.
 * PrizeId is the single test for a filled slot, with 0 meaning empty.
 */
#include "quests/MailInfoWndQ.h"

#include <cstdlib>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/FormFields.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "quests/Wiring.h"

IMPLEMENT_TAGCLASS(CMailInfoWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMailInfoWndQ, 92)

namespace {

constexpr WPARAM kMailWord = 1;
constexpr POINT kMailOkPlace{42, 241};
constexpr POINT kMailCancelPlace{173, 241};
constexpr int kDetailInputX = 94;
constexpr int kDetailInputWidth = 166;
constexpr int kPrizePack = 22;
constexpr POINT kPrizePlace{36, 33};
constexpr POINT kAddressPlace{94, 192};
constexpr SIZE kAddressSize{166, 44};
constexpr int kAddressBytes = 128;
constexpr int kAddressColumns = 26;
constexpr int kAddressLines = 3;
// The shortest details that pass.
constexpr std::size_t kNameMin = 4;
constexpr std::size_t kPhoneMin = 8;
constexpr std::size_t kPostcodeBytes = 6;
constexpr long kPostcodeMin = 10000;
constexpr std::size_t kAddressMin = 6;
constexpr POINT kNoticePlace{90, 33};
constexpr int kNoticePitch = 14;
constexpr const char* kNotice[] = {"如果信息有误，会导致您无法收", "到礼品，所以请务必确保以下信", "息的正确和有效"};

}  // namespace

void InstallMailInfoWnd() {
  FeatureWndCalls().setAppendItem = [](CControl* window, LPARAM icon) {
    auto* form = dynamic_cast<CMailInfoWndQ*>(window);
    if (form != nullptr) form->SetAppendItem(dynamic_cast<CCtrlGoodIcon*>(ParamCtrl(icon)));
  };
}

namespace {

void CloseForm() { RootWndMsg(questwnd::kCmdGiftForms, kMailWord, 0); }

}  // namespace

CMailInfoWndQ::~CMailInfoWndQ() {
  TRACE_SCOPE("CMailInfoWndQ::~CMailInfoWndQ");
  // Submit does not empty the slot itself, so a form closed by a submit comes through here with
  // its prize too.
  if (const DWORD prize = PrizeId(); prize != 0) CCtrlGoodIcon::ReturnItems(kPrizePack, prize);
}

void CMailInfoWndQ::OnCreate() {
  TRACE_SCOPE("CMailInfoWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  m_pOk = CCtrlButtonS::AddTo(this, kMailOkPlace.x, kMailOkPlace.y, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, kMailCancelPlace.x, kMailCancelPlace.y, tk::kCancelButtonType);
  m_pName = formfields::AddEdit(this, kDetailInputX, 82, kDetailInputWidth, 20);
  m_pMobile = formfields::AddEdit(this, kDetailInputX, 104, kDetailInputWidth, 24);
  m_pPhone = formfields::AddEdit(this, kDetailInputX, 126, kDetailInputWidth, 24);
  m_pEmail = formfields::AddEdit(this, kDetailInputX, 148, kDetailInputWidth, 36);
  m_pPostcode = formfields::AddEdit(this, kDetailInputX, 170, kDetailInputWidth, static_cast<int>(kPostcodeBytes));
  m_pPostcode->SetNumberOnly(true);
  m_pAddress = formfields::AddFreeText(this, kAddressPlace.x, kAddressPlace.y, kAddressSize.cx, kAddressSize.cy,
                                      kAddressBytes, kAddressColumns, kAddressLines);
  // A prize left behind by an earlier form goes back first.
  CCtrlGoodIcon::ReturnItems(kPrizePack, 0);
  m_pPrize = new CCtrlGoodIcon;
  AddControl(m_pPrize, -1);
  m_pPrize->Create(this, kPrizePlace.x, kPrizePlace.y, kPrizePack, 0);
  m_pName->SetFocus();
}

void CMailInfoWndQ::OnDraw() {
  TRACE_SCOPE("CMailInfoWndQ::OnDraw");
  CCtrlWindowS::OnDraw();
  // The three lines are drawn at y 33, 47 and 61.
  int y = kNoticePlace.y;
  for (const char* line : kNotice) {
    DrawString(kNoticePlace.x, y, line, kYellow, 0, 0, 0, 0);
    y += kNoticePitch;
  }
}

DWORD CMailInfoWndQ::PrizeId() const {
  const CGoodRecord* prize = m_pPrize != nullptr ? m_pPrize->GetGood() : nullptr;
  return prize != nullptr ? prize->Wire().id : 0;
}

void CMailInfoWndQ::SetAppendItem(CCtrlGoodIcon* icon) {
  TRACE_SCOPE("CMailInfoWndQ::SetAppendItem");
  // Icons of the prize pack are refused: taking one would send the held prize back and then try to
  // copy it from the slot just emptied.
  if (icon == nullptr || icon == m_pPrize || icon->GetPackType() == kPrizePack) return;
  // The held prize must go back before Copy overwrites its record, or the item and its recorded
  // origin would be lost. This runs before the source is examined, so even an empty icon clears
  // the slot.
  if (const DWORD held = PrizeId(); held != 0) CCtrlGoodIcon::ReturnItems(kPrizePack, held);
  CGoodRecord* source = icon->GetGood();
  CGoodRecord* prize = CCtrlGoodIcon::FindPackHead(kPrizePack);
  if (source == nullptr || source->IsEmpty() || prize == nullptr) return;
  prize->Copy(*source);
  // The origin is written after Copy, so the pack and slot of this icon stand whatever the copied
  // record carried.
  prize->SetSrcPack(static_cast<DWORD>(icon->GetPackType()));
  prize->SetSrcSlot(static_cast<DWORD>(icon->GetIndex()));
  // A zero id marks the old place as empty; otherwise the item would exist in both packs.
  source->SetId(0);
}

// Every check runs; the message of the last one that fails is the one shown.
const char* CMailInfoWndQ::CheckBlank() const {
  TRACE_SCOPE("CMailInfoWndQ::CheckBlank");
  // This check returns at once, unlike those below, because they read the controls it tests.
  if (m_pName == nullptr || m_pMobile == nullptr || m_pPhone == nullptr || m_pEmail == nullptr ||
      m_pPostcode == nullptr || m_pAddress == nullptr || m_pPrize == nullptr)
    return "出现严重问题，请关闭提交界面";
  using formfields::TextOf;
  const char* message = nullptr;
  // Sizes count bytes, so two characters of a two-byte encoding reach the minimum of 4.
  if (TextOf(m_pName).size() < kNameMin) message = "您的姓名长度少于4个字符";
  // Fails only when both numbers are short: an empty mobile with an 8-digit phone passes.
  if (TextOf(m_pMobile).size() < kPhoneMin && TextOf(m_pPhone).size() < kPhoneMin)
    message = "请至少填写移动电话和固定电话中的一项，且号码长度不少于8个字符";
  if (TextOf(m_pEmail).empty()) message = "您的电子邮件地址为空";
  const std::string postcode(TextOf(m_pPostcode));
  // The value test catches low codes that have the right length: "009999" gives 9999 and fails,
  // "010000" gives 10000 and passes. Base 10 is given explicitly, so the leading zero does not
  // mean octal.
  if (postcode.size() != kPostcodeBytes || std::strtol(postcode.c_str(), nullptr, 10) < kPostcodeMin)
    message = "您的邮政编码不为6位或者小于010000";
  if (TextOf(m_pAddress).size() < kAddressMin) message = "您的邮寄地址少于6个字符";
  if (PrizeId() == 0) message = "您尚未放入任何实物奖品";
  return message;
}

void CMailInfoWndQ::OnOK() {
  TRACE_SCOPE("CMailInfoWndQ::OnOK");
  if (const char* message = CheckBlank()) {
    // The alert answers with the same command as the confirmation but with word 0, which Msg
    // swallows, so the player returns to the form.
    g_MsgBoxMgr.PopSimpleAlert(message, kCmdConfirm, 0, nullptr, false);
    return;
  }
  g_MsgBoxMgr.PopSimpleComfirm(
      "即将提交您的信息，如果您确信所填信息正确无误请点击“确认”按钮，点击“取消”按钮重填", kCmdConfirm, 1,
      nullptr, false, tk::kOkButtonType, tk::kCancelButtonType);
}

void CMailInfoWndQ::OnCancel() {
  TRACE_SCOPE("CMailInfoWndQ::OnCancel");
  CloseForm();
}

std::string CMailInfoWndQ::BuildAnswer() const {
  TRACE_SCOPE("CMailInfoWndQ::BuildAnswer");
  using formfields::TextOf;
  const std::string prize = formfields::ItemIdText(PrizeId());
  // The fields carry no labels and are told apart by position alone, so the order here is part of
  // the message format.
  return formfields::JoinFields({prize, TextOf(m_pName), TextOf(m_pMobile), TextOf(m_pPhone), TextOf(m_pEmail),
                                 TextOf(m_pPostcode), TextOf(m_pAddress)});
}

void CMailInfoWndQ::Submit() {
  TRACE_SCOPE("CMailInfoWndQ::Submit");
  const std::string answer = BuildAnswer();
  // The limit is inclusive: 1000 bytes are sent, 1001 are not.
  if (answer.size() > kMaxAnswer) {
    g_MsgBoxMgr.PopSimpleAlert("    您所填写的资料过长，请修改", 0, 0, nullptr, false);
  } else if (g_pGameControl != nullptr) {
    g_pGameControl->SEND_Submit_Concrete_Item(answer.data(), answer.size());
  }
  CloseForm();
}

bool CMailInfoWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMailInfoWndQ::Msg");
  // Every word of this command is consumed here, but only 1, the confirmed answer, submits.
  if (code == kCmdConfirm) {
    if (first == 1) Submit();
    return true;
  }
  if (formfields::RunButtons(code, second, m_pOk, m_pCancel, [this] { OnOK(); }, [this] { OnCancel(); })) return true;
  return CCtrlWindowS::Msg(code, first, second);
}
