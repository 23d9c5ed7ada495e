// The requests of the server's common dialogs, the house operations and the purchase of one
// item by its template index: they only build bytes.
#include "core/Trace.h"
#include "net/GameControl.h"

int CServerDialogFamily::SEND_Common_Dlg_Result(std::int32_t dialogId, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Common_Dlg_Result");
  if (data == nullptr || length == 0) return -1;
  MsgHeader header{};
  header.value = dialogId;
  header.id = 2015;
  return Control().SendRequest(header, data, length);
}

int CServerDialogFamily::SEND_HouseOper(int operation, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_HouseOper");
  MsgHeader header{};
  header.id = 1428;
  header.at10 = static_cast<WORD>(operation);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CServerDialogFamily::SEND_BuySingleByItemIndex(int index, int a, int b) {
  TRACE_SCOPE("CGameControl::SEND_BuySingleByItemIndex");
  MsgHeader header{};
  header.id = 848;
  header.at6 = static_cast<WORD>(index);
  header.at8 = static_cast<WORD>(a);
  header.at10 = static_cast<WORD>(b);
  return Control().SendRequest(header);
}
