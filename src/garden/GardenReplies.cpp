// The garden replies (message 884, reply code in the header word at +6): each handler reads
// its body from offset 12 up to the message length, never past it. Counted records are read
// whole only; a record shorter than its entry leaves the rest of the entry zero. Walked
// bodies end at an unknown item and at an item that runs past the message.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenSeedWnd.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "mainwnd/MainWnd.h"
#include "net/Compress.h"
#include "net/MsgHeader.h"
#include "net/ProtocolValues.h"
#include "net/ReplyBody.h"
#include "net/Tlv.h"
#include "protocol/ProtocolServices.h"
#include "ui/AutoTip.h"

namespace {

using netproto::kMsgHeaderSize;
using reply::FieldText;
using reply::kInflateBytes;
using reply::ReadAt;
using reply::ReadRecord;

// Each of these two serves both as the id GardenChildWnd looks up and as the message code sent to
// the window it finds.
constexpr int kSeedWnd = 4454;
constexpr int kFruitWnd = 4458;
constexpr int kSetupTextsCmd = 3130;
// These ids go into the second field of a GardenWindowMsg and name the child that the message
// concerns.
constexpr WORD kPlotsWnd = 4463;
constexpr WORD kNurseryWnd = 4455;
constexpr WORD kNewsWnd = 4456;
constexpr WORD kTaskWnd = 4464;
constexpr WORD kFriendWnd = 43;
// Record sizes in bytes of the rank lists. OnGetRank copies exactly this many bytes into each
// element, so an element type must hold at least as many.
constexpr std::size_t kRank73 = 73;
constexpr std::size_t kRank75 = 75;
constexpr std::size_t kRank84 = 84;
// Offsets inside an 84-byte plant record: the name is read from byte 18 for at most 16 bytes, the
// level is the two bytes at 68 and 69.
constexpr std::size_t kRankPlantName = 18;
constexpr std::size_t kRankPlantLevel = 68;

// Garden window message types.
enum GardenWndType : int {
  kTypeOpen = 1,
  kTypeRedraw = 6,
  kTypeSeedWnd = 9,
  kTypeLoaded = 14,
  kTypeChild = 16,
  kTypePlotText = 21,
  kTypeResearch = 34,
  kTypePlantLvlup = 37,
};

void GardenWnd(int type, LPARAM param = 0) { CGardenMgr::NotifyGardenWnd(type, param); }

// The message is taken by value and its address is passed on, so the pointer is good only until
// this call returns. A receiver that wants the fields later must copy them.
void GardenChild(int type, GardenWindowMsg message) { GardenWnd(type, reinterpret_cast<LPARAM>(&message)); }

// A text shown over a plot; the text lives for the call.
void PlotText(const std::string& text, WORD plot) {
  // The text pointer is packed into the first field, and the length in bytes travels beside it as
  // a 16-bit value.
  GardenChild(kTypePlotText, GardenWindowMsg{reinterpret_cast<LPARAM>(text.c_str()), kPlotsWnd, kTypeRedraw, plot,
                                             static_cast<WORD>(text.size())});
}

bool GardenWndOpen() {
  // The main window keeps a slot for the garden window. The slot itself is dereferenced, and a
  // null inside it means that the window is closed.
  return g_pMainWnd != nullptr && *g_pMainWnd->FindAutoWndSlot(CGardenMgr::kGardenWnd) != nullptr;
}

// The garden window's seed strip (4454) or barn (4458) while the window is open.
CControl* GardenChildWnd(int id) {
  if (!GardenWndOpen()) return nullptr;
  // The cast gives null when the slot holds a window of another type, which callers then see as if
  // the garden were closed.
  auto* garden = dynamic_cast<CGardenWnd*>(*g_pMainWnd->FindAutoWndSlot(CGardenMgr::kGardenWnd));
  if (garden == nullptr) return nullptr;
  if (id == CGardenSeedWnd::kId) return garden->GetSlot(CGardenWnd::kSeedSlot);
  if (id == CGardenFruitWnd::kId) return garden->GetSlot(CGardenWnd::kFruitSlot);
  return nullptr;
}

// `count` records of `size` bytes from offset 12: whole records only, none of size 0.
template <typename Entry>
std::vector<Entry> ReadCounted(const char* msg, int length, std::size_t count, std::size_t size) {
  std::vector<Entry> entries;
  // This also keeps the division below from dividing by zero when the header gives no record size.
  if (size == 0) return entries;
  // The header's count is only an upper limit. A 50-byte message with 16-byte records has room for
  // 38 / 16 = 2, so a count of 5 yields two entries and the last 6 bytes are ignored.
  const std::size_t room = static_cast<std::size_t>(length - kMsgHeaderSize) / size;
  for (std::size_t i = 0; i < std::min(count, room); ++i)
    entries.push_back(ReadRecord<Entry>(msg + kMsgHeaderSize + i * size, size));
  return entries;
}

// The texts of the body after the header.
std::vector<std::string> TextRun(const char* msg, int length, std::size_t limit) {
  return reply::ReadTextRun(msg + kMsgHeaderSize, static_cast<std::size_t>(length - kMsgHeaderSize), limit);
}

// One item of a walked body: {u16 type, u16 word, data}; lands (5) and crops (8) carry a
// record count in the word and the record size in a third word, the others a data length.
struct WalkItem {
  WORD type = 0;
  WORD word = 0;
  // Written only for lands and crops. The walking loops reuse one WalkItem, so after an item of
  // another type this still holds an earlier item's value.
  WORD recordSize = 0;
  // Points into the message and owns nothing, so it must not outlive the handler's call.
  const char* data = nullptr;
  std::size_t size = 0;
};
constexpr WORD kItemLands = 5;
constexpr WORD kItemInfo = 7;
constexpr WORD kItemCrops = 8;
constexpr WORD kItemOwner = 11;
constexpr WORD kItemSeedList = 24;

// The item at `at`, and `at` moved past it; false at the end and for an item that runs past
// the message.
bool NextWalkItem(const char* msg, int length, std::size_t& at, WalkItem& item) {
  const auto end = static_cast<std::size_t>(length);
  // The type and the word need four bytes. Fewer than that at the end of the message finish the
  // walk.
  if (at + 4 > end) return false;
  item.type = ReadAt<WORD>(msg, at);
  item.word = ReadAt<WORD>(msg, at + 2);
  std::size_t head = 4;
  item.size = item.word;
  // A list's data length is the count times the record size. Type 5 with word 3 and record size 10
  // takes 6 + 30 = 36 bytes, where type 7 with word 30 takes 4 + 30 = 34.
  if (item.type == kItemLands || item.type == kItemCrops) {
    if (at + 6 > end) return false;
    item.recordSize = ReadAt<WORD>(msg, at + 4);
    head = 6;
    item.size = static_cast<std::size_t>(item.word) * item.recordSize;
  }
  // The check comes before the position moves, so after a failure `at` still stands at the item
  // that did not fit. The type, word and size of `item` have been overwritten by then.
  if (at + head + item.size > end) return false;
  item.data = msg + at + head;
  at += head + item.size;
  return true;
}

// The land or crop records of a walked list, by plot.
template <typename Record, auto Plot>
void FillPlots(std::map<WORD, Record>& map, const WalkItem& item) {
  // A walked list replaces the whole map. Clearing first means that a list with no records, or
  // with record size 0, leaves the map empty.
  map.clear();
  if (item.recordSize == 0) return;
  for (std::size_t i = 0; i < item.word; ++i) {
    const Record record = ReadRecord<Record>(item.data + i * item.recordSize, item.recordSize);
    // The key is the member given as the Plot template argument. When two records name the same
    // plot, the later one wins.
    map[record.*Plot] = record;
  }
}

// The 16-bit value of an item, from as many of its bytes as it has (at most 2).
WORD ItemWord(const TlvView& item) {
  // Starting from zero matters for short items: an empty item gives 0, and on a little-endian
  // machine a single byte 7 gives 7. Of a longer item only the first two bytes count.
  WORD value = 0;
  std::memcpy(&value, item.data, std::min<std::size_t>(item.length, sizeof value));
  return value;
}

}  // namespace

// Picks the handler by the reply code. Codes that share a handler are told apart again inside it
// by reading the header a second time.
void CGardenMgr::ParseMsg(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::ParseMsg");
  // The handlers subtract the header size from the length and convert the result to an unsigned
  // size. A shorter message would wrap to a huge body there, so it has to be turned away here.
  if (msg == nullptr || length < static_cast<int>(kMsgHeaderSize)) return;
  const MsgHeader header = ReadMsgHeader(msg);
  switch (header.at6) {
    case 501: return OnGardenData(msg, length);
    case 502: return OnGardenInfo(msg, length);
    case 503: return OnBuySeed(msg, length);
    case 504: return OnSeedShop(msg, length);
    case 505: return OnSeedStore(msg, length);
    case 506: return OnFruitStore(msg, length);
    case 507: return OnReap(msg, length);
    case 508: return OnSteal(msg, length);
    case 509:
    case 510: return OnFruitCountChange(msg, length);
    case 511: return OnTipsConfig(msg, length);
    case 512:
    case 523:
    case 524: return OnFriendList(msg, length);
    case 513:
    case 517: return OnToolCardList(msg, length);
    case 515: return OnGetRecord(msg, length);
    case 516: return OnGetRank(msg, length);
    case 519: return OnGetGardenPresentFriends(msg, length);
    case 520: return OnUseBackgroundCard(msg, length);
    case 521: return OnGetWeather(msg, length);
    case 522: return OnEstimateLevel(msg, length);
    case 525: return OnOwnGardenInfo(msg, length);
    case 526: return OnGetResearchResult(msg, length);
    case 527: return OnGetPlantLvlup(msg, length);
    case 528: return OnTaskList(msg, length);
    case 529: return OnGetStealLvlup(msg, length);
    case 530: return OnGardenRgList(msg, length);
    case 531: return OnGardenHint(msg, length);
    // These three codes belong to the cell manager, which gets the whole message with its header.
    case 532:
    case 533:
    case 534: return g_GardenCellMgr.ParseMsg(msg, length);
    case 535: return OnGardenDecNumber(msg, length);
    case 536: return OnNoGuildTime(msg, length);
    case 537:
    case 539:
    case 540: return OnSkinFlag(msg, length);
    case 538:
    case 541: return OnTreeHint(msg, length);
    case 542: return On_RP_REAP_LOVE_LAND(msg, length);
    // An unknown code is dropped without touching any state.
    default: return;
  }
}

// Loads a complete garden. Items take effect as they are walked, so when the walk breaks off at an
// unknown item, what came before it stays applied and the window is still told.
void CGardenMgr::OnGardenData(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGardenData");
  WalkItem item;
  for (std::size_t at = kMsgHeaderSize; NextWalkItem(msg, length, at, item);) {
    if (item.type == kItemLands) FillPlots<GardenLandRecord, &GardenLandRecord::plot>(m_lands, item);
    else if (item.type == kItemCrops) FillPlots<GardenCropRecord, &GardenCropRecord::plot>(m_crops, item);
    else if (item.type == kItemInfo) SetShownInfo(item.data, item.size);
    else if (item.type == kItemOwner) SetOwnerName(item.data, item.size);
    else if (item.type == kItemSeedList) PartitionSeedList(item.data, item.size);
    else break;
  }
  // A zero at +8 lets the reply open the garden window; any other value only refreshes it. Opening
  // has to come first so that the two messages below find the new window.
  if (ReadMsgHeader(msg).at8 == 0 && !GardenWndOpen()) GardenWnd(kTypeOpen);
  GardenWnd(kTypeLoaded);
  GardenWnd(kTypeRedraw);
}

// Applies changes to single plots, unlike OnGardenData, which replaces the maps whole. Items are
// split by the TLV reader here, so an unknown type is skipped and does not end the loop.
void CGardenMgr::OnGardenInfo(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGardenInfo");
  // This plot only places the text of an item 15. Land and crop records carry their own plot
  // number.
  const WORD plot = ReadMsgHeader(msg).at8;
  std::vector<TlvView> items;
  TlvSplitBuffer(msg + kMsgHeaderSize, static_cast<std::size_t>(length - kMsgHeaderSize), items);
  for (const TlvView& item : items) {
    switch (item.type) {
      case kItemInfo:
        SetShownInfo(item.data, item.length);
        break;
      case 12: {
        // The record is stored under its own plot, adding the plot or overwriting it, and the
        // other plots stay as they are.
        const auto land = ReadRecord<GardenLandRecord>(item.data, item.length);
        m_lands[land.plot] = land;
        break;
      }
      case 13: {
        const auto crop = ReadRecord<GardenCropRecord>(item.data, item.length);
        m_crops[crop.plot] = crop;
        break;
      }
      case 15:
        PlotText(TlvText(item), plot);
        break;
      case 21:
        // The item's value is the plot whose crop is gone. Erasing a plot without a crop does
        // nothing.
        m_crops.erase(ItemWord(item));
        break;
      default:
        break;
    }
  }
  GardenWnd(kTypeRedraw);
}

void CGardenMgr::OnBuySeed(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnBuySeed");
  // The new wealth is taken over only while the player's own garden is on show, where the shown
  // and the own information describe the same owner. During a visit neither copy changes.
  if (m_bOwnGarden) {
    const auto wealth = static_cast<DWORD>(ReadMsgHeader(msg).value);
    m_shownInfo.wealth = wealth;
    m_ownInfo.wealth = wealth;
    GardenWnd(kTypeRedraw);
  }
  // Sent in both cases, whether or not the wealth was taken over.
  GardenRequest(16);
}

void CGardenMgr::OnSeedShop(const char*, int) {
  TRACE_SCOPE("CGardenMgr::OnSeedShop");
  // Nothing is read from the reply; its arrival alone makes child 4455 redraw.
  GardenChild(kTypeChild, GardenWindowMsg{0, kNurseryWnd, kTypeRedraw, 0, 0});
}

void CGardenMgr::OnSeedStore(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnSeedStore");
  const MsgHeader header = ReadMsgHeader(msg);
  // The header gives the record count at +8 and the record size at +10, so the server may send
  // records shorter than the entry type.
  m_seedStore = ReadCounted<GardenSeedEntry>(msg, length, header.at8, header.at10);
  // Highest seed id first.
  std::sort(m_seedStore.begin(), m_seedStore.end(), [](const auto& a, const auto& b) { return a.seedId > b.seedId; });
  if (GardenWndOpen()) {
    // An open garden window without a seed strip gets message 9 in place of the strip's redraw.
    if (CControl* seedWnd = GardenChildWnd(kSeedWnd)) seedWnd->Msg(kSeedWnd, kTypeRedraw, 0);
    else GardenWnd(kTypeSeedWnd);
  }
  // The main window is told as well, even while the garden is closed.
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kSeedWnd, kTypeRedraw, 0);
}

void CGardenMgr::OnFruitStore(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnFruitStore");
  const MsgHeader header = ReadMsgHeader(msg);
  // Kept in the order received. OnFruitCountChange later edits single entries of this list.
  m_fruitStore = ReadCounted<GardenFruitEntry>(msg, length, header.at8, header.at10);
  // With the garden closed there is nobody to redraw, but the list has been stored all the same.
  if (CControl* fruitWnd = GardenChildWnd(kFruitWnd)) fruitWnd->Msg(kFruitWnd, kTypeRedraw, 0);
}

void CGardenMgr::OnReap(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnReap");
  // A reply without any body byte is ignored completely: no redraw and no new request follow.
  if (length < 13) return;
  const MsgHeader header = ReadMsgHeader(msg);
  std::vector<TlvView> items;
  TlvSplitBuffer(msg + kMsgHeaderSize, static_cast<std::size_t>(length - kMsgHeaderSize), items);
  for (const TlvView& item : items) {
    // Only land records (12) matter here. Each brings its plot's new state and gets its own text.
    if (item.type != 12) continue;
    const auto land = ReadRecord<GardenLandRecord>(item.data, item.length);
    m_lands[land.plot] = land;
    char text[64];
    // The amount comes from the header, so every plot in one reply shows the same number.
    std::snprintf(text, sizeof text, "收获数量：%d", header.at8);
    PlotText(text, land.plot);
  }
  GardenWnd(kTypeRedraw);
  // Request 17 fetches the fruit store again, because the reaped amount is not added to
  // m_fruitStore here.
  GardenRequest(17);
}

void CGardenMgr::OnSteal(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnSteal");
  const MsgHeader header = ReadMsgHeader(msg);
  // Byte 12 tells whether the theft went unseen and byte 13 whether the card took effect. A reply
  // too short to hold a byte counts as zero, so a bare header gives the text about being caught.
  const bool unseen = length > 12 && msg[12] != 0;
  const bool cardUsed = length > 13 && msg[13] != 0;
  const int fruits = header.at10;
  char text[128];
  // The count at +10 already includes the card's gain, so the text halves it for the picked part:
  // 10 shows 5 picked and 10 received, and an odd 7 shows 3 and 7. A theft that was seen never
  // mentions the card.
  if (unseen && m_bStealCard && cardUsed)
    std::snprintf(text, sizeof text, "采摘数量：%d，由于使用幻影助收卡，获得了%d个果实", fruits / 2, fruits);
  else if (unseen)
    std::snprintf(text, sizeof text, "采摘数量：%d", fruits);
  else
    std::snprintf(text, sizeof text, "采摘时被人发现后逃跑，采摘数量：%d", fruits);
  // Here +8 is the plot and +10 the fruit count, while OnReap reads its count from +8.
  PlotText(text, header.at8);
}

void CGardenMgr::OnFruitCountChange(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnFruitCountChange");
  // The count is the u32 at offset 10: the second parameter and the body's first two bytes.
  if (length < 14) return;
  const WORD plantId = ReadMsgHeader(msg).at8;
  const auto count = ReadAt<DWORD>(msg, 10);
  const auto found = std::find_if(m_fruitStore.begin(), m_fruitStore.end(),
                                  [&](const GardenFruitEntry& e) { return e.plantId == plantId; });
  // A plant missing from the store is not added, since the reply brings only an id and a count.
  if (found == m_fruitStore.end()) return;
  // A count of zero removes the entry, so the store holds no plant that was used up this way.
  if (count == 0) m_fruitStore.erase(found);
  else found->count = count;
}

void CGardenMgr::OnTipsConfig(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnTipsConfig");
  std::vector<TlvView> items;
  TlvSplitBuffer(msg + kMsgHeaderSize, static_cast<std::size_t>(length - kMsgHeaderSize), items);
  m_tipTexts.clear();
  // The slot carries over from item to item: each type 14 sets it for the texts that follow. The
  // sequence 14 (3), 15, 15, 14 (4), 15 puts the texts in slots 3, 3 and 4. Texts before the first
  // 14 land in slot 0.
  DWORD slot = 0;
  for (const TlvView& item : items) {
    if (item.type == 14) {
      // Cleared first because an item shorter than four bytes fills only part of the value, and
      // the rest would keep bytes of the previous slot.
      slot = 0;
      std::memcpy(&slot, item.data, std::min<std::size_t>(item.length, sizeof slot));
    } else if (item.type == 15) {
      m_tipTexts.push_back(GardenTipText{slot, TlvText(item)});
    }
  }
  // Sent after the list is complete, and also when the reply held no texts.
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kSetupTextsCmd, 0, 0);
}

void CGardenMgr::OnFriendList(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnFriendList");
  const MsgHeader header = ReadMsgHeader(msg);
  // Codes 512, 523 and 524 fill lists 0, 1 and 2. The same number goes to the friend window below
  // to say which list changed.
  const WORD number = header.at6 == 512 ? 0 : header.at6 == 523 ? 1 : 2;
  std::vector<GardenFriendEntry>& list = m_friends[number];
  list = ReadCounted<GardenFriendEntry>(msg, length, header.at8, header.at10);
  // A name that fills its whole field is cut so that it ends inside it.
  for (GardenFriendEntry& entry : list) {
    // A result equal to the field size means that no terminator was found, so later reads as a C
    // string would run out of the field.
    if (strnlen(entry.name, sizeof entry.name) == sizeof entry.name)
      GbkTruncate(entry.name, static_cast<int>(sizeof entry.name) - 1);
  }
  // Love land first, then ripe crops, then the rest; unstable within a group.
  const auto group = [](const GardenFriendEntry& e) { return (e.flags & 0x2) != 0 ? 0 : (e.flags & 0x1) != 0 ? 1 : 2; };
  // The test for 0x2 comes first, so an entry with both flag bits set sorts with the love lands.
  if (list.size() > 1) std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return group(a) < group(b); });
  GardenChild(kTypeChild, GardenWindowMsg{0, kFriendWnd, number, 0, 0});
}

// Code 513 fills the exchange list and 517 the shop list. No window is told of either.
void CGardenMgr::OnToolCardList(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnToolCardList");
  const MsgHeader header = ReadMsgHeader(msg);
  (header.at6 == 513 ? m_toolCardExchange : m_toolCardShop) =
      ReadCounted<GardenToolCardEntry>(msg, length, header.at8, header.at10);
}

void CGardenMgr::OnGetRecord(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGetRecord");
  m_news = TextRun(msg, length, kNewsBytes - 1);
  // An empty reply still clears m_news but sends no redraw.
  if (!m_news.empty()) GardenChild(kTypeChild, GardenWindowMsg{0, kNewsWnd, kTypeRedraw, 0, 0});
}

// Inflates the body and splits it into one item per ranking. Rankings that the reply does not
// contain keep their old entries.
void CGardenMgr::OnGetRank(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGetRank");
  std::vector<BYTE> ranks(kInflateBytes);
  // Passed in as the room in the buffer and used afterwards as the number of bytes inflated.
  unsigned long size = ranks.size();
  const auto packedSize = static_cast<unsigned long>(length - kMsgHeaderSize);
  // A body that does not inflate leaves all rankings as they were.
  if (UncompressBuffer(ranks.data(), &size, msg + kMsgHeaderSize, packedSize) != 0) return;
  std::vector<TlvView> items;
  TlvSplitBuffer(ranks.data(), size, items);
  // The list is emptied before the length is checked, so a damaged item leaves an empty ranking
  // and not an outdated one. With 73-byte records, 146 bytes give two entries and 150 give none.
  const auto refill = [](auto& list, const TlvView& item, std::size_t entrySize) {
    list.clear();
    if (item.length % entrySize != 0) return;
    list.resize(item.length / entrySize);
    for (std::size_t i = 0; i < list.size(); ++i) std::memcpy(list[i].data(), item.data + i * entrySize, entrySize);
  };
  for (const TlvView& item : items) {
    switch (item.type) {
      case 16: refill(m_wealthRank, item, kRank73); break;
      case 17: refill(m_stealRank, item, kRank75); break;
      case 18: refill(m_helpRank, item, kRank75); break;
      case 22: refill(m_visitRank, item, kRank75); break;
      case 23: {
        m_plantRanks.clear();
        // The plant ranking is compressed a second time inside its item, so it needs a buffer of
        // its own.
        std::vector<BYTE> plants(kInflateBytes);
        unsigned long plantsSize = plants.size();
        // This failure ends the whole handler, and items after this one stay unread. The length
        // check below gives up only this item.
        if (UncompressBuffer(plants.data(), &plantsSize, item.data, item.length) != 0) return;
        if (plantsSize % kRank84 != 0) break;
        for (std::size_t at = 0; at < plantsSize; at += kRank84) {
          GardenRankEntry84 entry;
          std::memcpy(entry.data(), plants.data() + at, kRank84);
          // An entry whose two level bytes are both zero takes its level from byte 1 of the
          // record.
          if (entry[kRankPlantLevel] == 0 && entry[kRankPlantLevel + 1] == 0) entry[kRankPlantLevel] = entry[1];
          const auto* name = reinterpret_cast<const char*>(entry.data() + kRankPlantName);
          // Entries are grouped by plant name and keep their order of arrival within a group. The
          // name ends at the first zero byte or after 16 bytes.
          m_plantRanks[std::string(name, strnlen(name, 16))].push_back(entry);
        }
        break;
      }
      default:
        break;
    }
  }
}

void CGardenMgr::OnGetGardenPresentFriends(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGetGardenPresentFriends");
  m_presentFriends = TextRun(msg, length, kPresentFriendBytes - 1);
}

void CGardenMgr::OnUseBackgroundCard(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnUseBackgroundCard");
  // Starting from the shown information means that fields beyond the end of a short item keep
  // their current values.
  GardenInfo work = m_shownInfo;
  bool shown = false;
  WalkItem item;
  for (std::size_t at = kMsgHeaderSize; NextWalkItem(msg, length, at, item);) {
    if (item.type == kItemOwner) {
      const std::string name = FieldText(item.data, item.size, kOwnerNameBytes - 1);
      // The shown garden is updated only when the reply names its owner. Without an owner item
      // `shown` stays false.
      shown = name == m_ownerName;
    } else if (item.type == kItemInfo) {
      std::memcpy(&work, item.data, std::min(item.size, sizeof work));
    } else {
      break;
    }
  }
  // The own information is replaced in either case; the test below concerns only the garden on
  // screen.
  m_ownInfo = work;
  if (!shown) return;
  m_shownInfo = work;
  GardenWnd(kTypeRedraw);
}

void CGardenMgr::OnGetWeather(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGetWeather");
  constexpr int kWeatherMsgBytes = 48;
  // Only the exact size is accepted: 12 header bytes, 4 for the server time and 32 for the
  // entries. Those 32 bytes hold four entries of 8, so the loop must not run over more.
  if (length != kWeatherMsgBytes) return;
  for (std::size_t k = 0; k < std::size(m_weather); ++k) {
    CGardenWeather& weather = m_weather[k];
    const std::size_t at = 16 + 8 * k;
    weather.m_kind = ReadAt<WORD>(msg, at);
    weather.m_light = ReadAt<WORD>(msg, at + 2);
    weather.m_humidity = ReadAt<WORD>(msg, at + 4);
    // The only signed field of the entry, so that temperatures below zero survive.
    weather.m_temperature = ReadAt<std::int16_t>(msg, at + 6);
    weather.m_index = static_cast<std::int32_t>(k);
  }
  const auto serverTime = ReadAt<DWORD>(msg, 12);
  // A server time of zero leaves the weather times as they were, although the entries above have
  // been replaced.
  if (serverTime > 0) SetWeatherTimes(serverTime);
}

void CGardenMgr::OnEstimateLevel(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnEstimateLevel");
  m_wEstimateLevel = ReadMsgHeader(msg).at8;
}

// Refreshes only the player's own information. Owner, land and crop items are stepped over unread,
// so the garden on show is not disturbed; another item type ends the walk.
void CGardenMgr::OnOwnGardenInfo(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnOwnGardenInfo");
  WalkItem item;
  for (std::size_t at = kMsgHeaderSize; NextWalkItem(msg, length, at, item);) {
    if (item.type == kItemInfo) std::memcpy(&m_ownInfo, item.data, std::min(item.size, sizeof m_ownInfo));
    else if (item.type != kItemOwner && item.type != kItemLands && item.type != kItemCrops) break;
  }
}

void CGardenMgr::OnGetResearchResult(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGetResearchResult");
  // The raw bytes are kept, and the research window reads its fields from them by offset. A reply
  // shorter than the buffer leaves the tail of the previous result in place.
  std::memcpy(m_research, msg + kMsgHeaderSize, std::min<std::size_t>(length - kMsgHeaderSize, sizeof m_research));
  GardenWnd(kTypeResearch);
}

void CGardenMgr::OnGetPlantLvlup(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGetPlantLvlup");
  std::memcpy(m_plantLvlup, msg + kMsgHeaderSize, std::min<std::size_t>(length - kMsgHeaderSize, sizeof m_plantLvlup));
  // The plant id lies at byte 0 and the new level at the odd offset 3, which is why both are read
  // by offset and not through a struct.
  const auto plantId = ReadAt<WORD>(reinterpret_cast<const char*>(m_plantLvlup), 0);
  const auto level = ReadAt<WORD>(reinterpret_cast<const char*>(m_plantLvlup), 3);
  const auto found = std::find_if(m_ownSeedList.begin(), m_ownSeedList.end(),
                                  [&](const GardenSeedListEntry& e) { return e.plantId == plantId; });
  // The own seed list is brought up to date before the window is told, so a redraw finds the new
  // level. A plant not in the list is ignored.
  if (found != m_ownSeedList.end()) found->value = level;
  GardenWnd(kTypePlantLvlup);
}

void CGardenMgr::OnTaskList(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnTaskList");
  std::vector<TlvView> items;
  TlvSplitBuffer(msg + kMsgHeaderSize, static_cast<std::size_t>(length - kMsgHeaderSize), items);
  m_tasks.clear();
  for (const TlvView& item : items) {
    // Three words come before the text. An item of exactly six bytes is valid and has an empty
    // text.
    if (item.type != 25 || item.length < 6) continue;
    // The text ends at its first zero byte or at the end of the item, whichever comes first.
    m_tasks.push_back(GardenTaskEntry{ReadAt<WORD>(item.data, 0), ReadAt<WORD>(item.data, 2), ReadAt<WORD>(item.data, 4),
                                      std::string(item.data + 6, strnlen(item.data + 6, item.length - 6u))});
  }
  if (!m_tasks.empty()) GardenChild(kTypeChild, GardenWindowMsg{0, kTaskWnd, kTypeRedraw, 0, 0});
}

void CGardenMgr::OnGetStealLvlup(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnGetStealLvlup");
  // The header counts levels from zero, so a 4 announces level 5.
  const int level = ReadMsgHeader(msg).at8 + 1;
  const CStealLevel* reached = g_XmlGardenMgr.GetStealLevel(level);
  const CStealLevel* first = g_XmlGardenMgr.GetStealLevel(1);
  // A level that regains nothing would divide by zero: no tip for it.
  if (reached == nullptr || first == nullptr || reached->m_strengthDaily == 0 || first->m_strengthDaily == 0) return;
  constexpr DWORD kHeadColour = 0xFFFFFF00;
  constexpr DWORD kLineColour = 0xFF00FFFF;
  std::vector<BYTE> tip;
  CAutoTip::PushTipHead(tip, 300, 4, 0);
  char text[128];
  std::snprintf(text, sizeof text, "采摘术升至%u级!", static_cast<unsigned>(level));
  CAutoTip::PushTipSeg(tip, text, kHeadColour, 1, 2);
  std::snprintf(text, sizeof text, "最大体力值提升至：%u", static_cast<unsigned>(reached->m_strength));
  CAutoTip::PushTipSeg(tip, text, kLineColour, 1, 1);
  // The recovery speed is given relative to level 1. With 24 points a day at level 1 and 36 at the
  // new level the tip shows 150% and 24 / 36 = 0.7 hours per point. The percentage is cut, not
  // rounded.
  const auto percent = static_cast<int>(static_cast<double>(reached->m_strengthDaily) / first->m_strengthDaily * 100);
  std::snprintf(text, sizeof text, "体力恢复速度：%d%%(%.1f小时恢复1点)", percent, 24.0 / reached->m_strengthDaily);
  CAutoTip::PushTipSeg(tip, text, kLineColour, 1, 1);
  std::snprintf(text, sizeof text, "采摘%d级以下土地作物成功率极高", level);
  CAutoTip::PushTipSeg(tip, text, kLineColour, 1, 1);
  g_AutoTip.AddTip(tip.data(), tip.size());
}

// Only the count is taken from the header. The record size is fixed to the entry type, so the
// server cannot send shorter records here.
void CGardenMgr::OnGardenRgList(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::OnGardenRgList");
  m_backgrounds =
      ReadCounted<GardenBackgroundEntry>(msg, length, ReadMsgHeader(msg).at8, sizeof(GardenBackgroundEntry));
}

void CGardenMgr::OnGardenHint(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnGardenHint");
  // The hint is a 32-bit value that covers both header words, at +8 and at +10.
  GetProtocolServices().setGardenHint(ReadAt<DWORD>(msg, 8));
}

void CGardenMgr::OnGardenDecNumber(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnGardenDecNumber");
  const MsgHeader header = ReadMsgHeader(msg);
  // Passes the header's value and both parameters on to the plots window unchanged.
  GardenChild(kTypeChild, GardenWindowMsg{header.value, kPlotsWnd, 9, header.at8, header.at10});
}

void CGardenMgr::OnNoGuildTime(const char*, int) {
  TRACE_SCOPE("CGardenMgr::OnNoGuildTime");
  g_XmlGardenMgr.ClearGuardTime();
}

void CGardenMgr::OnSkinFlag(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnSkinFlag");
  const MsgHeader header = ReadMsgHeader(msg);
  // Code 537 looks only at the low byte, so 0x0100 means off for it. For 539 and 540 any nonzero
  // word means on.
  if (header.at6 == 537) m_bSkinB = (header.at8 & 0xFF) != 0;
  else if (header.at6 == 539) m_bSkinC = header.at8 != 0;
  else m_bSkinA = header.at8 != 0;
}

// Code 538 raises the Christmas tree hint and 541 the money tree hint. This handler only sets
// them; it does not clear them.
void CGardenMgr::OnTreeHint(const char* msg, int) {
  TRACE_SCOPE("CGardenMgr::OnTreeHint");
  (ReadMsgHeader(msg).at6 == 538 ? m_bChristmasTreeHint : m_bMoneyTreeHint) = true;
}

void CGardenMgr::On_RP_REAP_LOVE_LAND(const char* msg, int length) {
  TRACE_SCOPE("CGardenMgr::On_RP_REAP_LOVE_LAND");
  const std::size_t bodySize = static_cast<std::size_t>(length - kMsgHeaderSize);
  // The whole body is the text. It needs no terminator, because the search stops at the end of the
  // message.
  PlotText(std::string(msg + kMsgHeaderSize, strnlen(msg + kMsgHeaderSize, bodySize)), ReadMsgHeader(msg).at8);
}
