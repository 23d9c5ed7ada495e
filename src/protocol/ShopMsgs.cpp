// Player shops and the item mall: the shop data and goods (pack 8), the shop list and bill, the
// mall's shelves, recommendations, hot items and vouchers, the web control's log-in token, and
// the purchase prompt. The shop and voucher managers take their data directly; the mall's
// managers and the web control are reached through their slots.
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ItemPrompt.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SideMsgHelpers.h"
#include "trade/EmbedIE.h"
#include "trade/HotItemMgr.h"
#include "trade/ShopMgr.h"
#include "trade/TradeHelperNew.h"
#include "trade/YuanBaoMgr.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

constexpr int kShopPack = 8;
constexpr int kMaxShopGoods = 30;
// One leading byte, which the reader skips, and then the good's wire record.
constexpr std::size_t kShopEntry = 1 + CGoodRecord::kWireSize;
constexpr std::size_t kOwnerGoodsOffset = 88;
// Like the owner's offset, counted from the start of the body, so the 12 header bytes are not
// included.
constexpr std::size_t kShopGoodsOffset = 214;
constexpr std::size_t kMallEntry = 160;
// Both token limits apply to the whole message; 12 is the bare header, so an empty token still
// passes.
constexpr int kShortestToken = 12;
constexpr int kLongestToken = 1024;
constexpr int kVoucherPages = 6;
constexpr DWORD kPromptInterval = 15000;
constexpr int kCmdShopData = 846;
constexpr int kCmdShopOperation = 1322;
constexpr int kCmdShopBill = 845;
constexpr int kCmdShopList = 844;
constexpr int kCmdMallTypes = 876;
constexpr int kCmdNewMall = 4430;
constexpr int kCmdVouchers = 1318;
constexpr std::size_t kPromptTextBytes = 255;

// The three header values that the creation data and the bill carry as zeros.
bool ZeroHeader(const MsgHeader& header) {
  return header.value == 0 && HeaderI32At6(header) == 0 && header.at10 == 0;
}

}  // namespace

void CShopFamily::MSG_ShopCreateInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShopCreateInfo");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || !ZeroHeader(header)) return;
  const std::string_view body = Body(msg, length);
  GetShopMgr().InitMerData(0, body.data(), body.size());
}

// Kind 1 carries its goods from body offset 88, kinds 2 and 3 from 214, and both of these are
// stored as data type 2. The kind and the size are checked before anything is stored, so a
// rejected message leaves the shop and the pack as they were. The window command comes last, when
// both are filled.
void CShopFamily::MSG_ShopData(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShopData");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const int kind = header.at6;
  if (kind < 1 || kind > 3) return;
  const std::string_view body = Body(msg, length);
  std::size_t at = kind == 1 ? kOwnerGoodsOffset : kShopGoodsOffset;
  if (body.size() < at) return;  // a short shop record changes nothing
  GetShopMgr().InitMerData(kind == 1 ? 1 : 2, body.data(), body.size());
  // The loop below writes only as many slots as the body has entries, so the pack is cleared
  // first.
  CCtrlGoodIcon::ClearItems(kShopPack, 0);
  CCtrlGoodIcon::PackMode(kShopPack) = kind;
  CGoodRecord* pack = CCtrlGoodIcon::FindPackHead(kShopPack);
  // Stops at 30 goods, the end of the body or a missing pack. An entry cut off at the end is not
  // read: an owner's body of 88 bytes, two full entries and a few more bytes loads two goods.
  for (int read = 0; pack != nullptr && read < kMaxShopGoods && at + kShopEntry <= body.size(); ++read) {
    // The + 1 steps over the entry's leading byte.
    pack[read].LoadWire(reinterpret_cast<const BYTE*>(body.data() + at + 1));
    at += kShopEntry;
  }
  RootWndMsg(kCmdShopData, static_cast<WPARAM>(kind), 0);
}

void CShopFamily::MSG_ShopOperation(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShopOperation");
  MsgHeader header;
  // +10 and +11 are read as two separate bytes here: the kind, and a flag that must not be zero
  // for the operation to be applied.
  if (!ReadHeader(msg, length, header) || HeaderByte(header, 11) == 0) return;
  const int kind = HeaderByte(header, 10);
  const std::string_view body = Body(msg, length);
  // The manager applies the operation first, so the window finds the changed data when the command
  // reaches it.
  GetShopMgr().ApplyShopOperation(kind, body.data(), body.size());
  RootWndMsg(kCmdShopOperation, static_cast<WPARAM>(kind), 0);
}

void CShopFamily::MSG_ShopBill(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShopBill");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || !ZeroHeader(header)) return;
  const std::string_view body = Body(msg, length);
  // Data type 3 is the bill; the creation data uses 0 and the shop data 1 or 2.
  GetShopMgr().InitMerData(3, body.data(), body.size());
  RootWndMsg(kCmdShopBill, 1, 0);
}

void CShopFamily::MSG_ShopList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShopList");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CShopMgr& shops = GetShopMgr();
  float rate;
  // The header field holds the bits of a float. Copying them keeps the rate, where a cast would
  // convert the number: 0x3F800000 has to become 1.0, not 1065353216.
  std::memcpy(&rate, &header.value, sizeof rate);
  shops.SetShopRate(rate);
  const std::string_view body = Body(msg, length);
  shops.InitShopList(static_cast<int>(header.at6), static_cast<int>(header.at10), HeaderByte(header, 8),
                     HeaderByte(header, 9), body.data(), body.size());
  RootWndMsg(kCmdShopList, 1, 0);
}

void CShopFamily::MSG_ShoppingMallTypes(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShoppingMallTypes");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // The mall entries stand at the end of the body and at10 counts them. With at10 = 3 they take
  // 480 bytes, so a 500-byte body has 20 bytes in front of them.
  const std::size_t entries = header.at10 * kMallEntry;
  // Needed before the subtraction below, which is unsigned and would wrap to a huge length if the
  // entries were larger than the body.
  if (entries > body.size()) return;
  GetActiveMall().PrepareShelf(reinterpret_cast<const BYTE*>(body.data()), body.size() - entries, entries);
  // The mall generation in use opens its window.
  if (UseNewMall() != 0)
    RootWndMsg(kCmdNewMall, 1, 0);
  else
    RootWndMsg(kCmdMallTypes, 1, 0);
}

void CShopFamily::MSG_ShoppingMall_New_Commend(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShoppingMall_New_Commend");
  const std::string_view body = Body(msg, length);
  // An empty message makes no call, so it does not replace the recommendations already held.
  if (body.empty()) return;
  GetTradeHelperNew().SetCommendItems(reinterpret_cast<const BYTE*>(body.data()), body.size());
}

void CShopFamily::MSG_HotItem_Index(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_HotItem_Index");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  g_HotItemMgr.ParseIndex(static_cast<int>(header.at6), reinterpret_cast<const BYTE*>(body.data()), body.size());
}

void CShopFamily::MSG_YuanBaoList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_YuanBaoList");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  CYuanBaoMgr& vouchers = GetYuanBaoMgr();
  vouchers.InitData(body.data(), body.size());
  // The remainder keeps the mode within 0 to 5: a value of 8 selects 2.
  vouchers.SetMode(header.at6 % kVoucherPages);
  RootWndMsg(kCmdVouchers, 0, 0);
}

void CShopFamily::MSG_BlockBlock_Flag(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_BlockBlock_Flag");
  const std::string_view body = Body(msg, length);
  // The block data lives in the client data, so a message that comes before that object exists is
  // dropped.
  if (body.empty() || g_pClientData == nullptr) return;
  g_pClientData->m_blockData.SetData(reinterpret_cast<const BYTE*>(body.data()), body.size());
}

void CShopFamily::MSG_ShoppingToken(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ShoppingToken");
  MsgHeader header;
  if (length > kLongestToken || length < kShortestToken || !ReadHeader(msg, length, header)) return;
  CEmbedIE* browser = CEmbedIE::GetInstance();
  // SEND_ShoppingGUID clears this flag before its request; the reply's byte at +8 sets it again,
  // ahead of the token itself.
  browser->SetTokenOnly(HeaderByte(header, 8));
  const std::string token = BodyText(msg, length);
  // The reply's +6 is the user sub-number and its +10 the tag of the request it answers.
  browser->SetToken(token.c_str(), static_cast<DWORD>(header.value), header.at6, header.at10);
}

// Shows the purchase prompt unless the same item was prompted less than 15 seconds ago. A
// different item passes at once and becomes the remembered one, so two items that alternate are
// both shown each time.
void CShopFamily::MSG_Item_Prompt(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Item_Prompt");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const DWORD now = GetTickCount();
  ItemPromptGuard& last = Control().m_itemPrompt;
  if (!last.started) {
    // The guard starts with item 0 and the current tick, so a first prompt for any other item is
    // shown, while one for item 0 falls into the interval.
    last = ItemPromptGuard{0, now, true};
  }
  const std::int32_t item = header.at6;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFF000 to 0x1000 is
  // 8192 ms. A suppressed prompt does not renew the tick, so with repeats at 10 and 16 seconds the
  // second is shown.
  if (item == last.item && now - last.tick < kPromptInterval) return;
  last.item = item;
  last.tick = now;
  // The window copies the record when it opens; the record only has to last the call.
  std::string text = item >= 6000 && item <= 6003
                         ? "装备小金锤后，即可打破聚宝箱，并有极大概率获得其中的宝贝！每点点券可购买一把持久为2的"
                           "小金锤，每次攻击消耗1点持久。"
                         : BodyText(msg, length);
  // The limit counts bytes, and a Chinese character takes two in GBK, so the cut goes by
  // GbkFitLength and not simply at 255. It applies to the fixed text as well as to the server's.
  text.resize(GbkFitLength(text, kPromptTextBytes));
  const ItemPromptRecord record(item, 0, 70, text.c_str());
  RootWndMsg(kCmdAutoSaleWnd, 1, reinterpret_cast<LPARAM>(&record));
}

namespace {

// Pairs each message id with its handler. The token reply has the same id, 1152, as the request
// that SEND_ShoppingGUID sends.
const CGameControl::MsgHandlerEntry kShopHandlers[] = {
    {437, &CGameControl::MSG_ShopCreateInfo},
    {653, &CGameControl::MSG_ShoppingMallTypes},
    {654, &CGameControl::MSG_HotItem_Index},
    {693, &CGameControl::MSG_ShopData},
    {849, &CGameControl::MSG_Item_Prompt},
    {869, &CGameControl::MSG_ShoppingMall_New_Commend},
    {949, &CGameControl::MSG_ShopOperation},
    {1072, &CGameControl::MSG_BlockBlock_Flag},
    {1152, &CGameControl::MSG_ShoppingToken},
    {1205, &CGameControl::MSG_ShopBill},
    {1352, &CGameControl::MSG_YuanBaoList},
    {1461, &CGameControl::MSG_ShopList},
};
// Takes effect through its constructor alone, which receives the table.
const CGameControl::CMsgFamily kShopFamily(kShopHandlers);

}  // namespace
