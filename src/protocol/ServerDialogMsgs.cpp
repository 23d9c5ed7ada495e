// The server's common dialog (2812): the description goes to the root window, which builds the
// dialog from it before the handler returns.
#include "core/Trace.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "ui/MainWin.h"

void CServerDialogFamily::MSG_RECV_Common_Dlg(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_Common_Dlg");
  MsgHeader header;
  if (!protocol::ReadHeader(msg, length, header)) return;
  CommonDlgHandOver record;
  record.length = length - static_cast<int>(sizeof(MsgHeader));
  record.dialogId = header.value;
  record.data = reinterpret_cast<const BYTE*>(msg) + sizeof(MsgHeader);
  RootWndMsg(kCmdCommonDlg, reinterpret_cast<WPARAM>(&record), 0);
}

namespace {

const CGameControl::MsgHandlerEntry kServerDialogHandlers[] = {
    {2812, &CGameControl::MSG_RECV_Common_Dlg},
};
const CGameControl::CMsgFamily kServerDialogFamily(kServerDialogHandlers);

}  // namespace
