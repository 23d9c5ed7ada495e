/*
 * Small helpers that the partner and search windows build on: text and shade look-up, choice
 * drop-downs, requests about another player, hit-testing of rows and blinking. They keep no state
 * of their own; they read the global data objects and act through the game control or a message to
 * the root window. When the object they read is null, the caller gets an empty text, 0 or (-1,
 * -1).
 */
#include "social/PartnerUi.h"

#include <cmath>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/LoverData.h"
#include "core/TextColor.h"
#include "mainwnd/MsgBoxMgr.h"
#include "social/SocialWndHelpers.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

namespace partner {

namespace {

constexpr int kPrivateChat = 2055;
constexpr int kProposeFunction = 2;
constexpr DWORD kLowBits = 0x3FFFFFFF;
constexpr DWORD kSelectedAlpha = 0x70000000;
constexpr std::uint64_t kBlinkCycle = 768;
constexpr std::uint64_t kBlinkHalf = 384;
constexpr double kBlinkMiddle = 192.0;
constexpr double kBlinkDepth = 176.0;

}  // namespace

DWORD TextColour(int type) { return GetPaletteColor(static_cast<BYTE>(CTextColor::GetColorIndex(type))); }

std::string OwnTextField(int n) {
  const char* text = g_pSelfData != nullptr ? g_pSelfData->m_character.GetTextField(n) : nullptr;
  return text != nullptr ? text : "";
}

bool Clicked(int code, LPARAM second, const CControl* button) {
  return code == kNtClicked && button != nullptr && second == CtrlParam(button);
}

std::string TextOf(const CControl* control) {
  const char* text = control != nullptr ? control->GetText() : nullptr;
  return text != nullptr ? text : "";
}

void ShowChoices(CChoiceEdit* edit, const std::vector<std::string>& choices) {
  TRACE_SCOPE("partner::ShowChoices");
  // The choice list is shared between edits, so the previous edit's choices must go before new
  // ones are pushed. The message that opens the drop-down comes last, when the list is complete.
  CEditPoper::ClearChoice();
  for (const std::string& choice : choices) CEditPoper::PushChoice(choice.c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(edit));
}

std::vector<std::string> NumberChoices(const char* head, int first, int last) {
  std::vector<std::string> choices;
  // A null head gives the numbers alone. A head with 1 to 3 gives four choices, and a first above
  // last adds no number.
  if (head != nullptr) choices.emplace_back(head);
  for (int n = first; n <= last; ++n) choices.push_back(std::to_string(n));
  return choices;
}

CChoiceEdit* AddChoiceEdit(CControlContainer* window, int x, int y, int width, const char* text, int maxLen,
                           bool ownGround) {
  auto* edit = new CChoiceEdit;
  window->AddControl(edit, -1);
  edit->Create(window, 1, -1, kWhite, ownGround ? kStyleColorBack : kStyleNoBack, x, y, width, 16);
  edit->m_bTypingAllowed = 0;
  if (maxLen > 0) edit->SetMaxLen(maxLen);
  edit->SetText(text);
  return edit;
}

DWORD InterfaceShade(int n) {
  if (g_pGameData == nullptr || n < 0 || n >= CConfigData::kShadeCount) return 0;
  return g_pGameData->GetConfig().m_dwCurColor[n];
}

DWORD HoverShade(int n) { return InterfaceShade(n) & kLowBits; }
// An alpha of 0xFF is masked to 0x3F and becomes 0x7F here; an alpha of 0 becomes 0x70.
DWORD SelectedShade(int n) { return HoverShade(n) | kSelectedAlpha; }

void ProposeTo(const std::string& name) {
  TRACE_SCOPE("partner::ProposeTo");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Lover_Function(kProposeFunction, nullptr, name.data(), name.size());
}

void BefriendPlayer(const std::string& name) {
  TRACE_SCOPE("partner::BefriendPlayer");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Add_Friend(name.c_str());
}

void StartPrivateChat(const std::string& name) {
  TRACE_SCOPE("partner::StartPrivateChat");
  // The target is set before the message, so that the chat opens with the name in place.
  if (g_pClientData != nullptr) g_pClientData->m_talkMgr.SetPrivateName(name.c_str());
  RootWndMsg(kPrivateChat, 0, 0);
}

int RowAt(int y, int top, int height, int rows) {
  // Keeps the division below from dividing by zero.
  if (height <= 0) return -1;
  const int row = (y - top) / height;  // truncated toward zero: a point just above the top is row 0
  return row >= 0 && row < rows ? row : -1;
}

POINT PointerIn(const CControl& control) {
  if (g_pControl == nullptr) return POINT{-1, -1};
  return POINT{g_pControl->m_nPointerX - control.m_nScreenX, g_pControl->m_nPointerY - control.m_nScreenY};
}

BYTE BlinkAlpha(std::uint64_t tick) {
  const std::uint64_t t = tick % kBlinkCycle;
  if (t >= kBlinkHalf) return 0xFF;
  // A triangle wave: t = 0 gives depth 0 and alpha 255, t = 96 gives 88 and 167, t = 192 gives 176
  // and 79, then it climbs back to 255 at 384.
  const double depth = (1.0 - std::fabs(static_cast<double>(t) - kBlinkMiddle) / kBlinkMiddle) * kBlinkDepth;
  return static_cast<BYTE>(255.0 - depth);
}

}  // namespace partner
