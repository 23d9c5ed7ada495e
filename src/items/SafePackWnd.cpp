/*
 * Runs three windows around one server request: the slot box, a menu of links and a form for
 * personal data. What they send about the box goes through SendSafeBox, where the operation number
 * selects the action and an optional byte body carries the data. The windows ask for each other
 * with queued frame messages, in which a command with value 0 closes a window and a nonzero value
 * opens it. The menu and the form share one answer command, so each compares the object pointer in
 * the message with itself before acting. The slot layout is read from the pack data, not from the
 * icons, and leaves through the hook that InstallSafeBox sets.
 */
#include "items/SafePackWnd.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/Colours.h"
#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/WindowText.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "items/Wiring.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CSafePackWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSafePackWnd, CSafePackWnd::kSkin)
IMPLEMENT_TAGCLASS_PARAM(CSafePackSubmitWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSafePackSubmitWnd, CSafePackSubmitWnd::kMenuSkin)
IMPLEMENT_TAGCLASS(CSafePackInfoWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSafePackInfoWnd, 183)

namespace {

// Tested in the own record's optionFlags; it decides both the picture of the personal-data button
// and the window its click opens.
constexpr DWORD kBoundBit = 0x20000;
constexpr int kServiceSkin = 538;
constexpr int kBoundSkin = 540;
constexpr int kUnboundSkin = 539;
constexpr int kGoldSkin = 92;
constexpr int kGoldSound = 11;
// Indexed by the menu's mode, 1 or 2; entry 0 only fills the gap.
constexpr int kSubmitSkins[3] = {0, CSafePackSubmitWnd::kMenuSkin, 44};

// Without an own record the player counts as unbound.
bool PersonalDataBound() {
  const CharacterRecord* record = feature::OwnRecord();
  return record != nullptr && (record->optionFlags & kBoundBit) != 0;
}

// An empty body goes out as a null pointer with size 0. The size travels with the data, so zero
// bytes inside a body are kept. Without a game control nothing is sent.
void SendSafeBox(int operation, const std::string& body = {}) {
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_SAFEPACK_OPER(operation, body.empty() ? nullptr : body.data(), body.size());
}

using feature::IsClick;

}  // namespace

// ---- The box ----

CSafePackWnd::CSafePackWnd() { m_nPageCount = 1; }

// Slot j stands in column j % 5 and row j / 5: slot 7 is in column 2 of row 1, at x 30 + 110 = 140
// and y 56 + 50 = 106.
void CSafePackWnd::OnCreate() {
  TRACE_SCOPE("CSafePackWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(303, 9, 1);
  for (int j = 0; j < kSlots; ++j) {
    m_pIcons[j] = new CCtrlGoodIcon;
    AddControl(m_pIcons[j], -1);
    m_pIcons[j]->Create(this, 30 + 55 * (j % kColumns), 56 + 50 * (j / kColumns), CCtrlGoodIcon::kPackSafeBox, j);
  }
  m_pService = CCtrlButtonS::AddTo(this, 35, 355, kServiceSkin);
  // The picture is chosen here once, while Msg reads the binding flag afresh at each click.
  m_pPersonal = CCtrlButtonS::AddTo(this, 220, 355, PersonalDataBound() ? kBoundSkin : kUnboundSkin);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 300, 53, 22, 297, CCtrlScroll::kFactorySkin);
  // The six rows of five icons already show all 30 slots, so the bar gets the range 0.
  m_pScroll->SetRange(0);
  m_pGold = CCtrlButtonS::AddTo(this, 162, 22, kGoldSkin);
  m_pGold->SetClickSound(kGoldSound);
}

bool CSafePackWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSafePackWnd::Msg");
  if (IsClick(code, second, m_pService)) {
    SendSafeBox(kServiceOperation);
    return true;
  }
  if (IsClick(code, second, m_pPersonal)) {
    // A bound player gets the submit menu with value 2, an unbound one goes straight to the
    // binding form.
    if (PersonalDataBound()) {
      PushFrameMsg(CSafePackSubmitWnd::kCommand, 2, 0, nullptr);
    } else {
      PushFrameMsg(CSafePackInfoWnd::kCommand, 1, 0, nullptr);
    }
    return true;
  }
  if (IsClick(code, second, m_pGold)) {
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.MoveGold(CSelfHelper::kGoldSafeBox);
    return true;
  }
  if (code == kNtScrollPos && m_pScroll != nullptr && ParamCtrl(second) == m_pScroll) {
    // The scroll position counts rows, and the icons stay in place while their slot numbers shift:
    // position 1 gives base 5, so icon 0 shows slot 5.
    const int base = kColumns * static_cast<int>(first);
    for (int j = 0; j < kSlots; ++j) m_pIcons[j]->SetIndex(base + j);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CSafePackWnd::OnDraw() {
  TRACE_SCOPE("CSafePackWnd::OnDraw");
  static constexpr char kTitle[] = "保保箱";
  // Half the text's width is taken off, which centres the title on x 87; the gold below loses its
  // whole width and so ends at x 288.
  DrawString(87 - STRLEN(kTitle, 1) / 2, 20, kTitle, kWhite, 0, 0, 0, 1);
  const CharacterRecord* record = feature::OwnRecord();
  if (record == nullptr) return;
  const std::string gold = FormatThousands(record->safeBoxMoney);
  DrawString(288 - STRLEN(gold.c_str(), 1), 32, gold.c_str(), GetColor(), 0, 0, 0, 1);
}

void CSafePackWnd::OnClickCloseButton() { PushFrameMsg(kCommand, 0, 0, nullptr); }

// Empty slots are skipped but the others keep their own index, so gaps survive: goods in slots 0
// and 4 give two entries, 12 bytes, with the slot numbers 0 and 4. A missing pack gives an empty
// body.
std::string CSafePackWnd::PackLayout() {
  std::string body;
  const CGoodRecord* goods = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackSafeBox);
  // The smaller of the two limits keeps the loop inside the pack's array and the report within 30
  // slots.
  const int size = std::min(CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackSafeBox), kSlots);
  for (int i = 0; goods != nullptr && i < size; ++i) {
    const DWORD id = goods[i].Wire().id;
    if (id == 0) continue;
    const WORD slot = static_cast<WORD>(i);
    // Id and slot are appended one after the other rather than as a struct, so no padding gets
    // between entries and each takes exactly 6 bytes.
    body.append(reinterpret_cast<const char*>(&id), sizeof id);
    body.append(reinterpret_cast<const char*>(&slot), sizeof slot);
  }
  return body;
}

// An empty box is reported too, as the operation without a body.
void CSafePackWnd::SendPackInfo() {
  TRACE_SCOPE("CSafePackWnd::SendPackInfo");
  SendSafeBox(kLayoutOperation, PackLayout());
}

// ---- The submit menu ----

CSafePackSubmitWnd::CSafePackSubmitWnd(int mode) : m_nMode(mode == 2 ? 2 : 1) {
  m_nPageCount = 1;
  // The class state is static and shared by all menus, so each construction writes the skin of its
  // own mode before OnCreate can run.
  s_classState.skin = kSubmitSkins[m_nMode];
}

// The constructor turns every value except 2 into mode 1, which keeps the index into kSubmitSkins
// within range.
CCtrlBaseTag* CSafePackSubmitWnd::CreateWithParam(std::uintptr_t mode) {
  return new CSafePackSubmitWnd(static_cast<int>(mode));
}

// The texts stand in the order of the Link enumerators, which index them; a number outside the
// range gives an empty text.
const char* CSafePackSubmitWnd::LinkText(int link) {
  static constexpr const char* kTexts[kLinkCount] = {"绑定个人资料", "不绑定个人资料，直接打开保保箱",
                                                     "为什么绑定个人资料", "进入我的晴岚衣橱",
                                                     "离开",           "我要取消手机绑定"};
  return link >= 0 && link < kLinkCount ? kTexts[link] : "";
}

void CSafePackSubmitWnd::OnCreate() {
  TRACE_SCOPE("CSafePackSubmitWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  static constexpr int kModeOneLinks[] = {kBind, kOpen, kExplain, kWardrobe, kLeave};
  static constexpr int kModeTwoLinks[] = {kUnbindPhone, kLeave};
  // The span lets one loop walk either array, though their lengths differ.
  const std::span<const int> links = m_nMode == 1 ? std::span<const int>(kModeOneLinks) : std::span<const int>(kModeTwoLinks);
  // Links follow 16 pixels apart: in mode 1 the five stand at y 220, 236, 252, 268 and 284, in
  // mode 2 the two stand at 60 and 76.
  int y = m_nMode == 1 ? 220 : 60;
  for (const int link : links) {
    // The link's number is the command's first value, and Msg hands it to OnLink.
    const CLinkText::Command command{kLinkCommand, link, 0};
    AddLinkedText(LinkText(link), 32, y, LinkText(link), &command, nullptr);
    y += 16;
  }
}

void CSafePackSubmitWnd::OnDraw() {
  TRACE_SCOPE("CSafePackSubmitWnd::OnDraw");
  static constexpr char kWelcome[] =
      "    欢迎您使用“保保箱”，保保箱是经过大魔法师多年研究出来的全新产品。您可千万不要小看这个东西哦。"
      "它可以让你最多存放30件物品,并且保护你保保箱里的贵重物品不会丢失。\n"
      "    为了让更多的人体验到保保箱的神奇之处,大魔法师将免费送每个人5个空间位保保箱。使用保保箱需要将你"
      "的重要资料绑定,这样它就会认你为主人了。当你体验到保保箱的神奇之处时，我这还有空间位更大的保保箱，"
      "最多还可以扩大25个空间位，当然，你得付给我点卷作为我的资费，以后我将会研究出更多的好东西为您服务。\n";
  DrawBoxText(*this, {32, 40, 340, 204}, m_nMode == 1 ? kWelcome : "请选择您需要更改的信息：", kWhite);
}

// The request is queued, so the menu still exists while the handler that called this finishes.
void CSafePackSubmitWnd::Close() { PushFrameMsg(kCommand, 0, 0, nullptr); }

// Only leaving closes the menu here. The other links leave it open, and the phone cancellation
// closes it once its question is answered.
void CSafePackSubmitWnd::OnLink(WPARAM link) {
  switch (link) {
    case kBind:
      PushFrameMsg(CSafePackInfoWnd::kCommand, 1, 0, nullptr);
      break;
    case kOpen:
      SendSafeBox(0);
      break;
    case kExplain:
      g_MsgBoxMgr.PopSimpleAlert(
          "绑定个人资料后，上线第一次打开保保箱时，必须输入服务器发送到绑定手机上的验证码才可以进入保保箱，要注意:\n"
          "1．\t上线第一次打开保保箱，需要验证一次，之后您可以正常使用保保箱，当您退出游戏再次进入打开保保箱需要验证。\n"
          "2．\t每次验证，需要使用魔法钥匙一次。（魔法钥匙在商场购买，1点点券可以使用十次）",
          0, 0, nullptr, false);
      break;
    case kWardrobe:
      if (g_pGameControl != nullptr) g_pGameControl->SEND_ClothesWndOper(feature::OwnId(), 0, 0);
      break;
    case kLeave:
      Close();
      break;
    case kUnbindPhone: {
      // Both buttons answer with the same command and this menu as the object; the value tells
      // them apart, 0 for OK and 2 for cancel.
      tagMsgBoxInfo box;
      box.strText = "我们将发送确认信息到您前次申请的手机上，以验证本次操作的合法性。";
      box.nOkCmd = kAnswerCommand;
      box.nOkValue = 0;
      box.pOkObject = this;
      box.nCancelCmd = kAnswerCommand;
      box.nCancelValue = 2;
      box.pCancelObject = this;
      box.dwFlags = kMsgBoxCancel;
      g_MsgBoxMgr.PushMsg(box);
      break;
    }
    default:
      break;
  }
}

bool CSafePackSubmitWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSafePackSubmitWnd::Msg");
  if (code == kEvKeyDown && first == VK_ESCAPE) {
    Close();
    return true;
  }
  if (code == kLinkCommand) {
    OnLink(first);
    return true;
  }
  // The answers of the unbinding question carry this menu as their object: the binding
  // form's confirmation (the same command) is not this menu's to act on.
  if (code == kAnswerCommand && reinterpret_cast<CSafePackSubmitWnd*>(second) == this) {
    // Nothing is sent to the server until this OK arrives. A value other than 0 or 2 falls through
    // to the base class.
    if (first == 0) {
      SendSafeBox(3);
      Close();
      return true;
    }
    if (first == 2) {
      g_MsgBoxMgr.PopSimpleAlert("您的此次修改失败", 0, 0, nullptr, false);
      Close();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// ---- The binding form ----

void CSafePackInfoWnd::OnCreate() {
  TRACE_SCOPE("CSafePackInfoWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  // The three fields stand 22 pixels apart, at y 75, 97 and 119, in the order of the Field
  // enumerators.
  for (int i = 0; i < kFields; ++i) {
    m_pEdits[i] = new CCtrlEdit;
    AddControl(m_pEdits[i], -1);
    m_pEdits[i]->Create(this, 1, -1, kWhite, 0x801, 93, 75 + 22 * i, 166, 14);
  }
  m_pEdits[kMobile]->SetMaxLen(kMobileMax);
  m_pEdits[kMobile]->SetNumberOnly(true);
  m_pOk = CCtrlButtonS::AddTo(this, 32, 143, 4);
  SetCloseButton(202, 143, 5);
}

void CSafePackInfoWnd::OnDraw() {
  TRACE_SCOPE("CSafePackInfoWnd::OnDraw");
  DrawBoxText(*this, {24, 26, 232, 48},
              "如果信息有误，会导致您无法取出日后存放的物品，所以请务必确保以下信息的正确和有效。（手机目前只支持中国移动用户）",
              kWhite);
}

void CSafePackInfoWnd::OnClickCloseButton() { PushFrameMsg(kCommand, 0, 0, nullptr); }

// Every character double-byte; a lead byte with nothing after it fails the name.
bool CSafePackInfoWnd::IsLegalName(const char* text) {
  // The loop moves two bytes at a time. Testing p[1] for zero first keeps the step from jumping
  // over the terminator; apart from that the second byte may have any value, even below 0x80.
  if (text == nullptr || *text == 0) return false;
  for (const char* p = text; *p != 0;) {
    if (static_cast<BYTE>(*p) < 0x80 || p[1] == 0) return false;
    p += 2;
  }
  return true;
}

bool CSafePackInfoWnd::IsMobileNumber(const char* text) {
  // The exact length is checked first, so the reads of single characters below stay inside the
  // text. After the digit test only the prefixes 134 to 139 pass; 133 fails.
  if (text == nullptr || std::strlen(text) != kMobileMax) return false;
  if (!std::all_of(text, text + kMobileMax, [](char c) { return c >= '0' && c <= '9'; })) return false;
  return text[0] == '1' && text[1] == '3' && text[2] >= '4' && text[2] <= '9';
}

// Any address the player gives: the server checks it when it binds the data.
bool CSafePackInfoWnd::IsMailAddress(const char* text) { return text != nullptr && *text != 0; }

// A field number outside 0 to 2 has no edit and fails here, so the default branch is reached only
// by the mail field.
bool CSafePackInfoWnd::CheckText(int field) const {
  const CCtrlEdit* edit = GetEdit(field);
  if (edit == nullptr || edit->GetText() == nullptr || *edit->GetText() == 0) return false;
  switch (field) {
    case kName: return IsLegalName(edit->GetText());
    case kMobile: return IsMobileNumber(edit->GetText());
    default: return IsMailAddress(edit->GetText());
  }
}

// Call only after CheckText has passed for all three fields, since the texts are used without a
// null test. The body is name, zero byte, mobile, zero byte, mail; the mail has no terminator and
// ends with the body's size.
void CSafePackInfoWnd::SendBinding() {
  std::string body = m_pEdits[kName]->GetText();
  body.push_back('\0');
  body += m_pEdits[kMobile]->GetText();
  body.push_back('\0');
  body += m_pEdits[kMail]->GetText();
  SendSafeBox(2, body);
  // Overwrites the personal texts in this buffer before the string releases it.
  std::fill(body.begin(), body.end(), '\0');
}

// Sending takes two passes: the OK click checks the fields and asks for confirmation, and the
// confirming answer checks them again before SendBinding.
bool CSafePackInfoWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSafePackInfoWnd::Msg");
  if (IsClick(code, second, m_pOk)) {
    static constexpr const char* kRefusals[kFields] = {"请填写真实姓名", "我们目前只支持中国移动用户，请重新输入",
                                                       "请填写正确的邮件地址"};
    // The first failing field in the order name, mobile, mail shows its own refusal, and the rest
    // are not looked at.
    for (int i = 0; i < kFields; ++i) {
      if (!CheckText(i)) {
        g_MsgBoxMgr.PopSimpleAlert(kRefusals[i], 0, 0, nullptr, false);
        return true;
      }
    }
    // This form is passed as the answer's object because the submit menu listens for the same
    // command.
    g_MsgBoxMgr.PopSimpleComfirm(
        "请再次确认您输入的信息，如果信息有误，会导致您无法取出日后存放的物品，请务必确保信息的正确和有效。",
        CSafePackSubmitWnd::kAnswerCommand, 0, this, false, 4, 5);
    return true;
  }
  if (code == CSafePackSubmitWnd::kAnswerCommand && first == 0 && reinterpret_cast<CSafePackInfoWnd*>(second) == this) {
    for (int i = 0; i < kFields; ++i)
      if (!CheckText(i)) return true;  // changed after the confirmation: nothing leaves
    SendBinding();
    PushFrameMsg(kCommand, 0, 0, nullptr);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// The root window's closing of the box (and its clean-up) sends the layout through this.
void InstallSafeBox() {
  // The control argument is ignored because the layout comes from the pack data and needs no
  // window.
  FeatureWndCalls().sendPackInfo = [](CControl*) { CSafePackWnd::SendPackInfo(); };
}
