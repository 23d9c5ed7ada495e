// The requests of the server's common dialogs, the house operations, the arena state query, the
// hundred grid and the purchase of one item by its template index: they only build bytes.
#include "core/Trace.h"
#include "net/GameControl.h"

int CGameControl::SEND_Common_Dlg_Result(std::int32_t dialogId, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Common_Dlg_Result");
  if (data == nullptr || length == 0) return -1;
  MsgHeader header{};
  header.value = dialogId;
  header.id = 2015;
  return SendRequest(header, data, length);
}

int CGameControl::SEND_HouseOper(int operation, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_HouseOper");
  MsgHeader header{};
  header.id = 1428;
  header.param3 = static_cast<WORD>(operation);
  return SendRequest(header, data, data != nullptr ? length : 0);
}

int CGameControl::SEND_PK_Status_Query(int a, int b, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_PK_Status_Query");
  MsgHeader header{};
  header.id = 277;
  header.param1 = static_cast<WORD>((a & 0xFF) | (b & 0xFF) << 8);
  return SendRequest(header, data, data != nullptr ? length : 0);
}

int CGameControl::SEND_OperHundredGrid(int operation, int value) {
  TRACE_SCOPE("CGameControl::SEND_OperHundredGrid");
  MsgHeader header{};
  header.id = 256;
  header.param1 = static_cast<WORD>(operation & 0xFF);
  header.param2 = static_cast<WORD>(value);
  return SendRequest(header);
}

int CGameControl::SEND_BuySingleByItemIndex(int index, int a, int b) {
  TRACE_SCOPE("CGameControl::SEND_BuySingleByItemIndex");
  MsgHeader header{};
  header.id = 848;
  header.param1 = static_cast<WORD>(index);
  header.param2 = static_cast<WORD>(a);
  header.param3 = static_cast<WORD>(b);
  return SendRequest(header);
}
