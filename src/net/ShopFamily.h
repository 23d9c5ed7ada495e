// Player shops and the item mall: the game-control object's request builders (SEND_...) and message
// handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CShopFamily : public CGameControlFamily<CShopFamily> {
 public:
  static constexpr std::size_t kMaxShopName = 255;
  static constexpr std::size_t kMaxConcreteItem = 1000;
  // 436: +0 the NPC whose menu is open, body the name; nothing for no name or one over 255 bytes.
  int SEND_Check_Shop_Name(const char* name);
  // 692: +0 a, +6 (i32) b, byte +10 c, byte +11 d, body the data (its text length for 0).
  int SEND_Shop_Operate(std::int32_t a, std::int32_t b, int c, int d, const char* data, std::size_t length);
  // 1204: +0 a, byte +8 b, byte +9 c, +10 (u16) the page d.
  int SEND_Query_Shop_List(std::int32_t a, int b, int c, int d);
  // 1460: +0 a, +6 (i32) b, byte +10 c, byte +11 d.
  int SEND_Query_Shop(std::int32_t a, std::int32_t b, int c, int d);
  // 1120: the data, cut to 1000 bytes.
  int SEND_Submit_Concrete_Item(const void* data, std::size_t length);
  int SEND_DianQuan_Confirm();
  // 1152: +10 (u16) a, byte +6 b, body the GUID; the web control's token-only flag goes first.
  int SEND_ShoppingGUID(const char* guid, int a, int b);
  void MSG_ShopCreateInfo(const char* msg, int length);
  void MSG_ShopData(const char* msg, int length);
  void MSG_ShopOperation(const char* msg, int length);
  void MSG_ShopBill(const char* msg, int length);
  void MSG_ShopList(const char* msg, int length);
  void MSG_ShoppingMallTypes(const char* msg, int length);
  void MSG_ShoppingMall_New_Commend(const char* msg, int length);
  void MSG_HotItem_Index(const char* msg, int length);
  void MSG_YuanBaoList(const char* msg, int length);
  void MSG_BlockBlock_Flag(const char* msg, int length);
  void MSG_ShoppingToken(const char* msg, int length);
  void MSG_Item_Prompt(const char* msg, int length);
  // The last purchase prompt: a prompt for the same item within 15,000 ms is not shown again.
  struct ItemPromptGuard {
    std::int32_t item = 0;
    DWORD tick = 0;
    bool started = false;
  };
};
