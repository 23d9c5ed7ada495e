// The NPC exchange requests that read the packs or the mall's buy list: the purchase, the
// mall purchase and the goods handed in; the basket goes out as {u32 id, u16 amount} entries.
#include <string>
#include <vector>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "protocol/ExchangeHelpers.h"
#include "protocol/ItemMsgHelpers.h"
#include "trade/TradeHelperNew.h"

using namespace protocol;

namespace {

// Builds three outgoing exchange requests, each from a zeroed MsgHeader and a byte body handed to
// SendRequest. Bodies made from the icon packs hold six-byte entries, four bytes of id and two of
// amount, while the mall purchase copies its list entries as they lie in memory. Both purchases
// empty a pack or the buy list before they send, so whatever the body needs must be copied out
// first.
void AppendEntry(std::string& body, DWORD id, WORD count) {
  body.append(reinterpret_cast<const char*>(&id), sizeof id);
  body.append(reinterpret_cast<const char*>(&count), sizeof count);
}

}  // namespace

WORD protocol::AppendBasket(std::string& body) {
  WORD entries = 0;
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackSubmit);
  for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackSubmit); ++i) {
    // Empty slots are neither written nor counted, so the result matches the body and not the pack
    // size: five slots with two filled give 2 and 12 bytes.
    if (head[i].IsEmpty()) continue;
    AppendEntry(body, head[i].Wire().id, static_cast<WORD>(head[i].GetMoveCount()));
    ++entries;
  }
  return entries;
}

int CExchangeFamily::SEND_Exchange_Buy_Ok(std::int32_t npc, DWORD itemId, int count, int option) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Buy_Ok");
  MsgHeader header{};
  header.id = 1014;
  header.value = npc;
  header.at8 = static_cast<WORD>(option & 0xFF);
  std::string body;
  // A count buys that many of one item; an id without a count buys a record from the NPC's goods;
  // neither of them buys the whole basket.
  if (count != 0) {
    AppendEntry(body, itemId, static_cast<WORD>(count));
    header.at6 = 1;
    CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackSubmit, 0);
  } else if (itemId != 0) {
    const CGoodRecord* good = FindGoodById(CCtrlGoodIcon::kPackNpcGoods, itemId);
    // Leaves before anything is cleared or sent.
    if (good == nullptr) return -1;
    AppendEntry(body, itemId, 0);
    header.at6 = 1;
    // The option replaces the low byte of the price: price 0x00012345 with option 2 becomes
    // 0x00012302, sent as at8 0x2302 and at10 0x0001.
    const DWORD price = (good->Wire().price & ~0xFFu) | static_cast<DWORD>(option & 0xFF);
    header.at8 = static_cast<WORD>(price & 0xFFFF);
    header.at10 = static_cast<WORD>(price >> 16);
    CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackNpcGoods, 0);
  } else {
    header.at6 = AppendBasket(body);
    CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackSubmit, 0);
  }
  return Control().SendRequest(header, body.data(), body.size());
}

int CExchangeFamily::SEND_Exchange_Buy_New(std::int32_t npc, int option, const char* text1, const char* text2) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Buy_New");
  CTradeHelper& mall = GetActiveMall();
  const std::vector<BuyListEntry> entries = mall.GetBuyListEntries();
  MsgHeader header{};
  header.id = 1014;
  header.value = npc;
  header.at6 = static_cast<WORD>(entries.size());
  // The low byte is fixed at 1 and the option fills the high byte, so option 2 gives 0x0201.
  header.at10 = static_cast<WORD>(1 | (option & 0xFF) << 8);
  std::string body(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(BuyListEntry));
  if ((option == 1 || option == 2) && text1 != nullptr) {
    body += text1;
    if (text2 != nullptr && text2[0] != '\0') {
      // The zero byte is the boundary between the two texts; without it they would run together.
      body.push_back('\0');
      body += text2;
    }
  }
  mall.ClearBuyList();
  return Control().SendRequest(header, body.data(), body.size());
}

int CExchangeFamily::SEND_Exchange_Submit_Goods(std::int32_t a, int value) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Submit_Goods");
  MsgHeader header{};
  header.id = 35088;
  header.value = a;
  header.at10 = static_cast<WORD>(value);
  std::string body;
  // The returned count is not needed in the header: the body size divided by six gives it.
  AppendBasket(body);
  return Control().SendRequest(header, body.data(), body.size());
}
