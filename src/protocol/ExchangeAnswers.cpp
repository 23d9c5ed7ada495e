// The message-box answers that talk to the NPC the player is addressing: the blessing
// submission, the NPC edit boxes, a menu row with input, the guild rows of the NPC menu and
// the purchase confirmation.
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "net/GameControl.h"
#include "protocol/Wiring.h"

namespace {

constexpr std::size_t kMaxBlessing = 14;

void SubmitBlessing(CMainWnd& root, const BoxAnswer&) {
  TRACE_SCOPE("SubmitBlessing");
  const std::string& text = root.GetBlessText();
  if (g_pGameControl == nullptr || TalkNpc() == 0 || text.empty() || text.size() > kMaxBlessing) return;
  g_pGameControl->SEND_Message_Submit(TalkNpc(), 2, 0, text.c_str());
}

// The root box's input: stored as the blessing text, then sent to the NPC (1573 only with
// something typed).
void NpcInputAnswer(CMainWnd& root, const BoxAnswer& answer, bool needsInput) {
  root.SetBlessText(answer.input);
  if (g_pGameControl == nullptr || TalkNpc() == 0 || (needsInput && answer.input[0] == 0)) return;
  g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), answer.input, 0);
}
void NpcBoxInput(CMainWnd& root, const BoxAnswer& answer) { NpcInputAnswer(root, answer, false); }
void NpcBoxFilledInput(CMainWnd& root, const BoxAnswer& answer) { NpcInputAnswer(root, answer, true); }

// The queued NPC edit box sends its input without keeping it.
void NpcQueuedBox(CMainWnd&, const BoxAnswer& answer) {
  TRACE_SCOPE("NpcQueuedBox");
  if (g_pGameControl != nullptr && TalkNpc() != 0) g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), answer.input, 0);
}

// A menu row that asks for input: the row's command (the box's parameter), CR, the input.
void MenuRowInput(CMainWnd&, const BoxAnswer& answer) {
  TRACE_SCOPE("MenuRowInput");
  const auto* command = reinterpret_cast<const char*>(answer.word);
  if (g_pGameControl == nullptr || command == nullptr) return;
  const std::string text = std::string(command) + "\r" + answer.input;
  g_pGameControl->SEND_Exchange_Menu_Click(static_cast<DWORD>(TalkNpc()), text.c_str());
}

void GuildCancel(CMainWnd&, const BoxAnswer&) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Exchange_Menu_Click(static_cast<DWORD>(TalkNpc()), "@@guildcancel\r");
}

void LeaveGuild(CMainWnd&, const BoxAnswer&) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Exchange_Menu_Click(static_cast<DWORD>(TalkNpc()), "@@leaveguild\r");
}

void ConfirmPurchase(CMainWnd&, const BoxAnswer&) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Exchange_Buy_Ok(TalkNpc(), 0, 0, 0);
}

using enum BoxAnswerKind;
constexpr BoxAnswerEntry kExchangeAnswers[] = {
    {1556, kRootOk, SubmitBlessing},     {1567, kRootInput, MenuRowInput}, {1571, kRootInput, NpcBoxInput},
    {1571, kQueued, NpcQueuedBox},       {1573, kRootInput, NpcBoxFilledInput}, {1584, kRootOk, GuildCancel},
    {1585, kRootOk, LeaveGuild},         {1589, kRootOk, ConfirmPurchase}, {1589, kQueued, ConfirmPurchase},
};

}  // namespace

void InstallExchangeAnswers() { EnterBoxAnswers(kExchangeAnswers); }
