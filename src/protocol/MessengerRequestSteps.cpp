// The messenger's state report, which asks the messenger what is installed, and the answer to
// a token challenge, which closes the token window.
#include <cstring>

#include "core/Trace.h"
#include "net/GameControl.h"
#include "protocol/LoginProtocol.h"
#include "social/KeboVorel.h"
#include "ui/MainWin.h"

using namespace protocol;

int CMessengerFamily::SEND_Kebo_State() {
  TRACE_SCOPE("CGameControl::SEND_Kebo_State");
  MsgHeader header{};
  header.id = 2827;
  header.at6 = static_cast<BYTE>(g_KeboVorel.GetInstalled());
  return Control().SendRequest(header);
}

int CLoginFamily::SEND_Token_Answer(const char* answer) {
  TRACE_SCOPE("CGameControl::SEND_Token_Answer");
  if (answer == nullptr || answer[0] == 0) return -1;
  MsgHeader header{};
  header.id = 898;
  const int sent = Control().SendRequest(header, answer, std::strlen(answer));
  RootWndMsg(kCmdTokenWnd, 0, 0);
  return sent;
}
