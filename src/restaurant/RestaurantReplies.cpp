// The restaurant replies (message 886, sub-type in the header word at +6, first parameter at
// +8, second at +10): the dispatcher and the replies that belong to the whole restaurant game.
// A reply shorter than its header, and sub-types the client has no use for, change nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "net/Compress.h"
#include "net/ProtocolValues.h"
#include "net/ReplyBody.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantUi.h"

namespace {

// Items beyond the fifth are dropped.
constexpr std::size_t kOfferItems = 5;

// Indexed by the result code of an order. Code 0 is success and is handled before the lookup,
// hence the null; codes 1 to 13 have a text, and higher ones show nothing.
constexpr const char* kOrderRefusals[] = {
    nullptr,
    "找不到座位",
    "座位上有人",
    "找不到菜谱",
    "没有掌勺厨师，或者掌勺厨师被餐厅主人修改了!",
    "找不到食物配置!",
    "没有设置价格或者折扣被修改了!",
    "资金不够!",
    "菜的原料不够!",
    "厨师不可进食!",
    "掌勺厨师体力不足!",
    "代码异常",
    "厨师等级不足,不能吃这道菜!",
    "该菜仅供NPC食用"};

// The rank list of each kind of reply 34 (0, 1, 2, 4), as the lists are declared (0, 4, 1, 2).
int RankListOf(WORD kind) {
  // The kinds equal the tab numbers of the rank page, whose kTabList holds the same mapping; the
  // two must change together. Kind 3, the ranks by dish, gets -1 here because OnRanks handles it
  // first.
  switch (kind) {
    case 0: return 0;
    case 4: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return -1;
  }
}

// Cuts an item into entries of fixed size. A length that isn't a whole multiple gives no entries
// at all, rather than a list with a broken last one.
std::vector<RankEntry> ReadRanks(const TlvView& item) {
  std::vector<RankEntry> entries;
  const std::size_t size = std::tuple_size_v<RankEntry>;
  if (item.length == 0 || item.length % size != 0) return entries;
  for (std::size_t at = 0; at < item.length; at += size) entries.push_back(reply::ReadRecord<RankEntry>(item.data + at, size));
  return entries;
}

void ClearHeldLock() {
  if (g_pSelfData != nullptr) g_pSelfData->m_mouseGood.state = 0;
}

}  // namespace

// Keeps the header in a member because the notice carries only its address, and a local copy would
// be gone once this returns. The next call overwrites it.
void CRestaurantData::NoticeHeader(int code, const MsgHeader& header, std::int32_t value) {
  m_noticeHeader = header;
  m_noticeHeader.value = value;
  Notice(code, reinterpret_cast<LPARAM>(&m_noticeHeader));
}

void CRestaurantData::ParseRestaurantMsg(const char* msg, int length) {
  TRACE_SCOPE("CRestaurantData::ParseRestaurantMsg");
  // Compared as signed numbers, so a negative length is turned away before the unsigned
  // subtraction below, where it would become huge.
  if (msg == nullptr || length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  const MsgHeader header = ReadMsgHeader(msg);
  const char* body = msg + netproto::kMsgHeaderSize;
  const auto size = static_cast<std::size_t>(length) - netproto::kMsgHeaderSize;
  CRestaurantEmloyeeEquipMgr& equip = g_RestaurantEmloyeeEquipMgr;
  switch (header.at6) {
    case 1: return OnEnter(header, body, size);
    case 2:
      m_visited.ParseData(msg, length);
      return Notice(131, 0);
    case 3:
      m_own.ParseData(msg, length);
      return Notice(131, 0);
    case 4: return GetCurRestaurant().ParseMenuData(msg, length);
    case 5: return m_own.ParseGoodData(msg, length);
    case 6: return DelayedNotice(150, 112, 0, 2);
    case 7:
      m_own.m_wGardenLevel = header.at8;
      return;
    case 8: return m_own.ParseEmployData(msg, length);
    case 9: return DelayedNotice(50, 122, header.at8, 2);
    case 10: return OnSeat(header);
    case 11: return m_own.ParseRecordData(msg, length);
    case 13: return equip.ParseGoodMoveFail(msg, length);
    case 18: return m_own.ParseEventData(msg, length);
    case 19:
      // Only the values 0 and 1 are queued; others are dropped without a notice.
      if (header.at8 > 1) return;
      m_washEvents.push_back(header.at8);
      return Notice(125, 19);
    case 31: return OnFriendList(header, body, size);
    case 32: return ShowTip("设置留言成功,次日生效!");
    case 33: return OnChampionInfo(header, body, size);
    case 34: return OnRanks(body, size);
    case 35:
      GetRestaurant(header.at8 == 0).ParsePayOffData(msg, length);
      return Notice(126, 35);
    case 50: return Notice(124, 50);
    case 51: return OnWash(header);
    case 52: return Notice(124, 52);
    case 53:
    case 54: return equip.ParseEquipUpdate(msg, length);
    case 55:
      // Released before parsing, so the lock goes whatever the parser makes of the message.
      ClearHeldLock();
      return equip.ParseEmployeeEquip(msg, length);
    case 56: return ClearHeldLock();
    case 57: return equip.ParseEquipData(msg, length);
    case 58:
      ClearHeldLock();
      return equip.ParseEquipUpdate(msg, length);
    case 59: return OnStrengthen(header);
    case 60: return OnKitchenwareOffers(header, body, size);
    case 62: return Notice(107, header.at8);
    case 1000: return OnChampions(header, body, size);
    default: return;
  }
}

// Result 1 means that the player has no restaurant, and other results but 0 are ignored. An empty
// body keeps the current owner and data and only brings the page up.
void CRestaurantData::OnEnter(const MsgHeader& header, const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantData::OnEnter");
  if (header.at8 == 1) return ShowTip("该玩家没有餐厅!");
  if (header.at8 != 0) return;
  if (length != 0) {
    // The name may fill the body without a closing zero, so its length is bounded by the body.
    const std::string_view owner(body, strnlen(body, length));
    m_bOwn = owner == SelfName() ? 1 : 0;
    GetCurRestaurant().Clear();
  }
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kRestaurantWnd, 1, 0);
  Notice(100, 0);
}

// The first parameter names the event: 0 answers a request for a seat, 1 is leaving after 90
// seconds without an order, 2 answers an order, 3 is losing the seat to an NPC guest. The second
// is a result code, read for 0 and 2 only.
void CRestaurantData::OnSeat(const MsgHeader& header) {
  TRACE_SCOPE("CRestaurantData::OnSeat");
  const WORD code = header.at10;
  switch (header.at8) {
    case 0:
      if (code == 0) {
        m_dwSeatTick = GetTickCount();
        DelayedNotice(50, 108, 0, 1);
      } else {
        // A refused seat ends the pending request.
        m_bSeatRequested = 0;
      }
      return;
    case 1:
      m_bLeftSeat = 1;
      DelayedNotice(1, 123, 0, 1);
      return ShowTip("90秒内未点菜,自动离开!");
    case 2:
      if (code == 0) {
        DelayedNotice(1, 123, 0, 1);
        m_bOrdered = 1;
      } else if (code < std::size(kOrderRefusals)) {
        ShowTip(kOrderRefusals[code]);
      }
      return;
    case 3:
      m_bLeftSeat = 1;
      DelayedNotice(1, 123, 0, 1);
      return ShowTip("有NPC客人要坐这张桌子，你离开了座位!");
    default:
      return;
  }
}

// The reply states its own record size. With size 40 and a body of 100 bytes, two records are read
// and the last 20 bytes are left. Size 0 would never advance, so it gives an empty list.
void CRestaurantData::OnFriendList(const MsgHeader& header, const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantData::OnFriendList");
  const std::size_t size = header.at10;
  m_friends.clear();
  for (std::size_t at = 0; size != 0 && at + size <= length; at += size)
    m_friends.push_back(reply::ReadRecord<FriendRestaurantEntry>(body + at, size));
  Notice(118, 31);
}

void CRestaurantData::OnChampionInfo(const MsgHeader& header, const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantData::OnChampionInfo");
  m_championInfo.fill(0);
  // Bounded by the announced size, the buffer and the bytes that came; whatever isn't copied stays
  // zero from the fill above.
  std::memcpy(m_championInfo.data(), body, std::min({std::size_t{header.at8}, m_championInfo.size(), length}));
  Notice(127, 33);
}

// Inflates the body and replaces just the lists it contains. If inflating fails, the old lists
// stay.
void CRestaurantData::OnRanks(const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantData::OnRanks");
  std::vector<BYTE> ranks(reply::kInflateBytes);
  // Goes in as the room in the buffer and comes back as the inflated length.
  unsigned long size = ranks.size();
  if (UncompressBuffer(ranks.data(), &size, body, static_cast<unsigned long>(length)) != 0) return;
  std::vector<TlvView> items;
  TlvSplitBuffer(ranks.data(), size, items);
  for (const TlvView& item : items) {
    if (item.type == 3) {
      m_rankByDish.clear();
      for (const RankEntry& entry : ReadRanks(item)) {
        const CDish* dish = entry[0] != 0 ? g_XmlRestaurantMgr.FindDish(entry[0]) : nullptr;
        // Dish number 0 stands for all dishes; a number that the dish table doesn't know is
        // skipped.
        if (entry[0] != 0 && dish == nullptr) continue;
        // Filed by name because the rank page searches with the text of its dish field.
        m_rankByDish[dish != nullptr ? dish->m_name : restaurant_ui::kAllDishes].push_back(entry);
      }
    } else if (const int list = RankListOf(item.type); list >= 0) {
      m_ranks[list] = ReadRanks(item);
    }
  }
}

// The reward is the reply's value times the rate of the visited restaurant, so 3 at a rate of 20
// gives 60; in the player's own restaurant it is 0.
void CRestaurantData::OnWash(const MsgHeader& header) {
  TRACE_SCOPE("CRestaurantData::OnWash");
  m_wWashValue = header.at8;
  m_wWashReward = IsOwnShown() ? 0 : static_cast<WORD>(header.at8 * m_visited.GetInfo().washReward);
  Notice(124, 51);
}

// Result 0 is success. The second parameter is the current level in either case and goes into both
// the tip and the notice.
void CRestaurantData::OnStrengthen(const MsgHeader& header) {
  TRACE_SCOPE("CRestaurantData::OnStrengthen");
  const bool success = header.at8 == 0;
  char text[64];
  std::snprintf(text, sizeof text, success ? "强化成功,当前等级%d" : "强化失败,当前等级%d", header.at10);
  ShowTip(text);
  DelayedNotice(1, success ? 135 : 136, header.at10, 1);
}

void CRestaurantData::OnKitchenwareOffers(const MsgHeader& header, const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantData::OnKitchenwareOffers");
  // A refusal leaves the offers already shown in place.
  if (header.at8 != 0) return;
  m_kitchenwareOffers.clear();
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (std::size_t i = 0; i < std::min(items.size(), kOfferItems); ++i) {
    const TlvView& item = items[i];
    // Byte 0 is the bought flag and the record follows it, so a shorter item holds no record.
    // Skipping it moves the later offers up one place.
    if (item.length < 2) continue;
    // A record shorter than the wire record arrives with its missing bytes zero.
    BYTE wire[CGoodRecord::kWireSize] = {};
    std::memcpy(wire, item.data + 1, std::min<std::size_t>(item.length - 1u, sizeof wire));
    KitchenwareOffer offer;
    offer.bought = static_cast<BYTE>(item.data[0]);
    offer.good.LoadWire(wire);
    m_kitchenwareOffers.push_back(offer);
  }
  // The header goes along because the purchase page reads the level segment and the server time
  // from it.
  NoticeHeader(110, header, header.value);
}

void CRestaurantData::OnChampions(const MsgHeader& header, const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantData::OnChampions");
  m_champions.clear();
  const std::size_t size = std::min<std::size_t>(header.at8, sizeof(ChampionEntry));
  for (std::size_t at = 0; size != 0 && at + size <= length; at += size) {
    const auto entry = reply::ReadRecord<ChampionEntry>(body + at, size);
    // Kept by category: a later record of the same category replaces the earlier one.
    m_champions[entry.category] = entry;
  }
}
