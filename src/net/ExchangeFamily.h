// NPC talk menus and NPC exchange: the game-control object's request builders (SEND_...) and
// message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CExchangeFamily : public CGameControlFamily<CExchangeFamily> {
 public:
  int SEND_Exchange_Get_Tex(std::int32_t npc, DWORD key);
  // 1014 in three forms: a count buys that many of the item; an item without a count buys
  // the NPC goods entry with its price (the option byte in its lowest byte); neither buys the
  // whole basket (pack 13).
  int SEND_Exchange_Buy_Ok(std::int32_t npc, DWORD itemId, int count, int option);
  // 1014 of the shop trade object's buy list, which is emptied once sent; options 1 and 2
  // carry the receiver and, when there is one, the gift message.
  int SEND_Exchange_Buy_New(std::int32_t npc, int option, const char* text1, const char* text2);
  int SEND_Exchange_Buy_Kind_Ok(std::int32_t npc, int a, int b, int c, int d);
  int SEND_Exchange_Submit_Goods(std::int32_t a, int value);
  int SEND_Exchange_Proxy_Sale(std::int32_t a, int b, DWORD c, int count);
  int SEND_Exchange_Proxy_Page(int a, int b, int c, const char* text);
  void MSG_Exchange_Talk_Menu(const char* msg, int length);
  void MSG_Exchange_Talk_End(const char* msg, int length);
  void MSG_Exchange_Buy_Menu(const char* msg, int length);
  void MSG_Exchange_Second_Buy_Menu(const char* msg, int length);
  void MSG_Exchange_Poison_Menu(const char* msg, int length);
  void MSG_Exchange_Sale_Window(const char* msg, int length);
  void MSG_Exchange_Repair_Window(const char* msg, int length);
  void MSG_Exchange_Storage_Window(const char* msg, int length);
  void MSG_Exchange_Forge_Window(const char* msg, int length);
  void MSG_Exchange_Getback_Window(const char* msg, int length);
  void MSG_Exchange_Tray_Wnd(const char* msg, int length);
  void MSG_Exchange_Slot_Value(const char* msg, int length);
  void MSG_Exchange_Sale_Ok(const char* msg, int length);
  void MSG_Exchange_Buy_Ok(const char* msg, int length);
  void MSG_Exchange_Repair_Success(const char* msg, int length);
  void MSG_Exchange_Sale_Fail(const char* msg, int length);
  void MSG_Exchange_Repair_Fail(const char* msg, int length);
  void MSG_Exchange_Buy_Fail(const char* msg, int length);
  void MSG_Exchange_Storage_Failed(const char* msg, int length);
  void MSG_Exchange_Getback_Fail(const char* msg, int length);
  void MSG_Exchange_Getback_Ok(const char* msg, int length);
  void MSG_Exchange_Forge_Percent(const char* msg, int length);
  void MSG_Exchange_Forge_Result(const char* msg, int length);
  void MSG_Exchange_Bless_Result(const char* msg, int length);
  void MSG_Exchange_Forge_Experience(const char* msg, int length);
  void MSG_Exchange_Poison_Need(const char* msg, int length);
  void MSG_Exchange_Put_Result(const char* msg, int length);
  void MSG_Exchange_Submit_Result(const char* msg, int length);
  void MSG_Bad_Good(const char* msg, int length);
  void MSG_Market_List(const char* msg, int length);
};
