/*
 * Holds the mall's state and turns clicks into server requests. A tab or featured-good click
 * records the wanted category and sends a kind request; InitShelf makes that request current,
 * takes the basket's quantities off the new stock and recounts the totals. The goods lie in icon
 * packs, and the basket's pack count doubles as its next free slot, so records and count must
 * change together. Confirming copies the basket into the buy list, gives the goods back, sends the
 * order and clears the purchase state. Windows learn of changes through root window messages.
 */
#include "trade/TradeHelper.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/Trace.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/GoodInFlight.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "trade/MallText.h"
#include "ui/MainWin.h"

namespace {

constexpr int kLowestCategory = 1;
constexpr int kHighestCategory = 9;
constexpr int kCmdNpcDialogue = 780;
constexpr WPARAM kDialogueAlone = static_cast<WPARAM>(-1);
constexpr int kMallValue = 8000;
constexpr const char* kBasketFull = "购物篮已满";

int g_nUseNewMall = 0;

CGoodRecord* PackHead(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
// A pack without a head counts as size 0, so loops bounded by this size never touch a null
// pointer.
int PackSize(int pack) { return PackHead(pack) != nullptr ? CCtrlGoodIcon::FindPackMax(pack) : 0; }

// The basket's good count, within the pack's size.
int BasketSize() { return std::min(CTradeHelper::GetBasketCount(), PackSize(CTradeHelper::kBasketPack)); }

// The quantity a basket good is bought and totalled with.
DWORD Quantity(const CGoodRecord& good) { return static_cast<DWORD>(good.GetMoveCount()); }

// Empties the basket; an empty one is left alone (emptying a record refreshes the bag's counters).
void EmptyBasket() {
  const CGoodRecord* basket = PackHead(CTradeHelper::kBasketPack);
  for (int i = 0; basket != nullptr && i < PackSize(CTradeHelper::kBasketPack); ++i) {
    if (basket[i].IsEmpty()) continue;
    CCtrlGoodIcon::ClearItems(CTradeHelper::kBasketPack, 0);
    return;
  }
  // Reached when no slot is filled. The count can still be above zero, since records may be
  // emptied in place, so it is reset here.
  CCtrlGoodIcon::PackCount(CTradeHelper::kBasketPack) = 0;
}

// Removes basket slot i; later goods move up one place.
void RemoveBasketSlot(int i) {
  CGoodRecord* basket = PackHead(CTradeHelper::kBasketPack);
  const int size = PackSize(CTradeHelper::kBasketPack);
  // Shifts to the end of the pack, not just to the count. In a pack of three holding A, B, C,
  // removing slot 0 gives B, C, C, and the last copy is then emptied.
  for (int j = i; j + 1 < size; ++j) basket[j].Copy(basket[j + 1]);
  if (size > 0) basket[size - 1].SetId(0);
  int& count = CCtrlGoodIcon::PackCount(CTradeHelper::kBasketPack);
  count = std::max(0, count - 1);
}

}  // namespace

// Compares before adding, so the test itself cannot wrap: 4294967290 plus 10 gives 4294967295
// instead of 4.
DWORD SaturatingAdd(DWORD a, DWORD b) { return a > std::numeric_limits<DWORD>::max() - b ? std::numeric_limits<DWORD>::max() : a + b; }

DWORD SaturatingMul(DWORD a, DWORD b) {
  // Dividing first finds an overflow without causing one: for 65536 times 65536 the limit is
  // 65535, so the result is the maximum and not 0. The zero test guards the division.
  if (a != 0 && b > std::numeric_limits<DWORD>::max() / a) return std::numeric_limits<DWORD>::max();
  return a * b;
}

int UseNewMall() { return g_nUseNewMall; }
void SetUseNewMall(int value) { g_nUseNewMall = value; }

CTradeHelper& GetTradeHelper() {
  static CTradeHelper helper;
  return helper;
}

CTradeHelper::CTradeHelper() = default;
CTradeHelper::~CTradeHelper() = default;

CGoodRecord* CTradeHelper::GetFeatured(int i) {
  // The pack may be smaller than the number of featured goods, so callers must expect null even
  // for an index below kFeatured.
  if (i < 0 || i >= std::min(kFeatured, PackSize(kFeaturedPack))) return nullptr;
  return PackHead(kFeaturedPack) + i;
}

int CTradeHelper::GetBasketCount() { return CCtrlGoodIcon::PackCount(kBasketPack); }

bool CTradeHelper::BasketFull() {
  const int count = GetBasketCount();
  // A missing basket pack has size 0 and therefore counts as full, which stops goods from being
  // put into it.
  return count >= kBasketLimit || count >= PackSize(kBasketPack);
}

DWORD CTradeHelper::GetTotalOfMoneyType(int moneyType) const {
  // Money types 0 and 1 share one total. UpdatePushcart sorts amounts by the same rule, so the two
  // must change together.
  if (moneyType == 0 || moneyType == 1) return m_dwGoldTotal;
  return moneyType == 2 ? m_dwPointTotal : 0;
}

// ---- Mall types and menus ----

void CTradeHelper::PrepareShelf(const BYTE* body, std::size_t typesLength, std::size_t featuredLength) {
  TRACE_SCOPE("CTradeHelper::PrepareShelf");
  // Must run before anything is read: it returns the old basket and wipes the featured goods,
  // their keys and the requested category.
  Clear();
  for (std::vector<MallTypeEntry>& list : m_types) list.clear();
  if (body != nullptr) {
    ReadTypes(body, typesLength);
    // The featured goods follow the category part directly, so typesLength is also their offset.
    ReadFeatured(body + typesLength, featuredLength);
  }
  AfterPrepareShelf();
  // Clear left the request at category 0; this makes the next InitShelf show the first entry of
  // category 1 unless another request comes first.
  m_nRequestedCategory = 1;
  m_nRequestedIndex = 0;
}

void CTradeHelper::ReadTypes(const BYTE* body, std::size_t length) {
  std::size_t at = 0;
  while (at + 2 <= length) {
    // Each group is a category byte, a count byte and that many entries. The remainder keeps any
    // byte inside the table, and a category that comes twice is appended to.
    std::vector<MallTypeEntry>& list = m_types[body[at] % kCategories];
    const std::size_t count = body[at + 1];
    at += 2;
    // A count past the category part keeps the entries that are there whole.
    const std::size_t whole = std::min(count, (length - at) / sizeof(MallTypeEntry));
    list.reserve(list.size() + whole);
    for (std::size_t i = 0; i < whole; ++i, at += sizeof(MallTypeEntry)) {
      MallTypeEntry entry;
      std::memcpy(&entry, body + at, sizeof entry);
      entry.name[sizeof entry.name - 1] = '\0';
      list.push_back(entry);
    }
    // The body ended inside this group; going on would take its leftover bytes for the next
    // category and count.
    if (whole < count) break;
  }
}

void CTradeHelper::ReadFeatured(const BYTE* body, std::size_t length) {
  struct Arrival {
    CGoodRecord good;
    MallFeaturedKey key;
  };
  std::vector<Arrival> arrived;
  // Each step is one good followed by its key; an incomplete last pair is ignored, and so are
  // pairs past kFeatured.
  for (std::size_t at = 0; at + kFeaturedBytes <= length && arrived.size() < kFeatured; at += kFeaturedBytes) {
    Arrival next;
    // Offers, not the player's goods: no bag counter depends on them.
    next.good.SetWire(body + at, true);
    std::memcpy(&next.key.value, body + at + CGoodRecord::kWireSize, sizeof next.key.value);
    arrived.push_back(next);
  }
  // Good and key are sorted as a pair, so that m_keys[i] still belongs to featured good i. Equal
  // badges keep their arrival order: badges 3, 1, 3 become the second, first and third arrival.
  std::stable_sort(arrived.begin(), arrived.end(),
                   [](const Arrival& a, const Arrival& b) { return a.key.Badge() < b.key.Badge(); });
  for (std::size_t i = 0; i < arrived.size(); ++i) {
    if (CGoodRecord* featured = GetFeatured(static_cast<int>(i))) featured->Copy(arrived[i].good);
    m_keys[i] = arrived[i].key;
  }
}

void CTradeHelper::AfterPrepareShelf() { m_previewer.InitLooks(0); }

void CTradeHelper::SetMenuEntries(const char* msg, int length) {
  TRACE_SCOPE("CTradeHelper::SetMenuEntries");
  // The rows start after 12 bytes; a shorter message leaves the present ranking untouched.
  if (msg == nullptr || length < 12) return;
  // Wiped first, so a shorter table leaves no old rows behind the new ones.
  m_rank = {};
  // The table holds fifteen rows; rows past them are not read.
  const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(length - 12) / sizeof(MallRankRow), kRankRows);
  std::memcpy(m_rank.data(), msg + 12, rows * sizeof(MallRankRow));
  for (std::size_t i = 0; i < rows; ++i) m_rank[i].name[sizeof m_rank[i].name - 1] = '\0';
}

void CTradeHelper::SetMenuFlags(BYTE flagA, BYTE flagB) {
  m_flagA = flagA;
  m_flagB = flagB;
}

const MallTypeEntry* CTradeHelper::GetTypeEntry(int category, int index) const {
  // The remainder of a negative number is negative in C++, so the size is added and the remainder
  // taken again: category -1 becomes the last one.
  const std::vector<MallTypeEntry>& list = m_types[static_cast<std::size_t>(((category % kCategories) + kCategories) % kCategories)];
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

int CTradeHelper::GetTypeCount(int category) const {
  return static_cast<int>(m_types[static_cast<std::size_t>(((category % kCategories) + kCategories) % kCategories)].size());
}

// ---- Shelf requests ----

void CTradeHelper::SendKindRequest(int category, int subcategory, int flag) {
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Buy_Kind_Ok(TalkNpc(), 0, category, subcategory & 0xFF, flag);
}

void CTradeHelper::SubmitType(int category, int index, bool toggle) {
  TRACE_SCOPE("CTradeHelper::SubmitType");
  category = std::clamp(category, kLowestCategory, kHighestCategory);
  index = std::clamp(index, 0, GetTypeCount(category));
  m_nRequestedCategory = category;
  m_nRequestedIndex = index;
  // A plain tab click cancels the page jump of an earlier featured-good click.
  m_dwJumpGoodId = 0;
  m_nJumpPage = -1;
  // The old goods go at once, so they cannot be bought while the new category is awaited.
  CCtrlGoodIcon::ClearItems(kShelfPack, 0);
  const MallTypeEntry* entry = GetTypeEntry(category, index);
  // A toggle asks for the opposite of m_flagB, 1 for zero and 0 for anything else, without
  // changing the member; SetMenuFlags does that.
  const int flag = toggle ? (m_flagB == 0 ? 1 : 0) : m_flagB;
  // A category without entries gives a null entry and is asked for with id 0.
  SendKindRequest(category, entry != nullptr ? entry->id : 0, flag);
}

void CTradeHelper::ToggleSubmit() { SubmitType(m_nCategory, m_nEntryIndex, true); }

// Finds the tab index that belongs to a good's subcategory and remembers the good, so that
// InitShelf can look up its page. An unknown subcategory sends nothing and keeps the earlier
// request.
void CTradeHelper::SubmitHot(int category, int subcategory, DWORD goodId) {
  TRACE_SCOPE("CTradeHelper::SubmitHot");
  category = std::clamp(category, kLowestCategory, kHighestCategory);
  const WORD wanted = static_cast<WORD>(subcategory & 0xFFFF);
  for (int i = 0; i < GetTypeCount(category); ++i) {
    if (GetTypeEntry(category, i)->id != wanted) continue;
    m_nRequestedCategory = category;
    m_nRequestedIndex = i;
    m_dwJumpGoodId = goodId;
    m_nJumpPage = -1;
    SendKindRequest(category, subcategory, 0);
    return;
  }
}

// ---- The shelf arrives ----

void CTradeHelper::InitShelf() {
  TRACE_SCOPE("CTradeHelper::InitShelf");
  // Only now does the request become the current category; until the goods arrive, the old one
  // stays in force.
  m_nCategory = m_nRequestedCategory;
  m_nEntryIndex = m_nRequestedIndex;
  CommitLayout();
  // At least 1, because the page count and the jump divide by it.
  const int perPage = std::max(1, GoodsPerPage());
  const int size = PackSize(ShelfPack());
  // Rounds up: 23 slots at 10 a page give (23 + 9) / 10 = 3 pages.
  m_nPageCount = (size + perPage - 1) / perPage;
  m_nCurPage = 0;
  if (m_dwJumpGoodId != 0) {
    const CGoodRecord* shelf = PackHead(ShelfPack());
    for (int i = 0; i < size; ++i) {
      if (shelf[i].IsEmpty() || shelf[i].Wire().id != m_dwJumpGoodId) continue;
      // Slot 17 at 10 a page is page 1, counted from 0. The result is left in m_nJumpPage while
      // m_nCurPage stays 0; a good that is not found leaves -1.
      m_nJumpPage = i / perPage;
      break;
    }
    m_dwJumpGoodId = 0;
  }
  // Must come before UpdatePushcart, which totals the corrected quantities and closes the gaps
  // left by emptied slots.
  ReconcileBasket();
  UpdatePushcart();
}

// The new shelf carries full stock, so what the basket already holds is taken off it, and the
// basket is cut where the stock no longer covers it.
void CTradeHelper::ReconcileBasket() {
  CGoodRecord* shelf = PackHead(ShelfPack());
  CGoodRecord* basket = PackHead(kBasketPack);
  const int shelfSize = PackSize(ShelfPack());
  const int basketSize = BasketSize();
  for (int s = 0; s < shelfSize; ++s) {
    CGoodRecord& good = shelf[s];
    // A pet is one animal, not a stock: the basket and the shelf keep it as it is.
    if (good.IsEmpty() || !good.IsGoods()) continue;
    int stock = good.Wire().count;
    for (int b = 0; basket != nullptr && b < basketSize; ++b) {
      CGoodRecord& held = basket[b];
      if (held.IsEmpty() || held.Wire().id != good.Wire().id) continue;
      if (stock == 0) {
        held.SetId(0);
        continue;
      }
      // With a stock of 5 and basket slots of 3 and 4, the first leaves 2; the second brings it to
      // -2 and is cut to 4 - 2 = 2. A further slot of the same good is emptied.
      stock -= static_cast<int>(Quantity(held));
      if (stock < 0) {
        held.SetCount(static_cast<WORD>(static_cast<int>(Quantity(held)) + stock));
        stock = 0;
      }
    }
    if (stock == 0)
      good.SetId(0);
    else
      good.SetCount(static_cast<WORD>(stock));
  }
}

// ---- Basket ----

bool CTradeHelper::PutIntoBasket(const CGoodRecord& good, int quantity, int srcSlot) {
  CGoodRecord* basket = PackHead(kBasketPack);
  if (basket == nullptr || BasketFull()) return false;
  // The count is the next free slot, which holds only while the basket has no gaps; UpdatePushcart
  // closes them.
  CGoodRecord& slot = basket[GetBasketCount()];
  slot.Copy(good);
  slot.SetCount(static_cast<WORD>(quantity));
  // A good taken from a loose record has source slot -1 and is stored with pack 0 and slot 0.
  slot.SetSrcPack(srcSlot >= 0 ? static_cast<DWORD>(ShelfPack()) : 0);
  slot.SetSrcSlot(srcSlot >= 0 ? static_cast<DWORD>(srcSlot) : 0);
  ++CCtrlGoodIcon::PackCount(kBasketPack);
  return true;
}

void CTradeHelper::ShelfToPushcart(DWORD goodId, int quantity) {
  TRACE_SCOPE("CTradeHelper::ShelfToPushcart");
  if (goodId == 0) return;
  CGoodRecord* shelf = PackHead(ShelfPack());
  const int size = PackSize(ShelfPack());
  int index = 0;
  while (index < size && (shelf[index].IsEmpty() || shelf[index].Wire().id != goodId)) ++index;
  if (index >= size) return;
  if (BasketFull()) {
    PopAlert(kBasketFull);
    return;
  }
  CGoodRecord& good = shelf[index];
  // Only the low 16 bits count and the least is 1, so both 0 and 65536 ask for one piece.
  const int wanted = std::max(1, quantity & 0xFFFF);
  // Goods are bought out of their stock; a pet is bought whole.
  if (good.IsGoods() && wanted > good.Wire().count) return;
  if (!PutIntoBasket(good, good.IsGoods() ? wanted : 1, index)) return;
  // Lowered only after the basket has its copy, so a refused put leaves the stock as it was.
  if (good.IsGoods()) good.SetCount(static_cast<WORD>(good.Wire().count - wanted));
  AfterTakeFromShelf(good);
  UpdatePushcart();
  PostRefresh();
}

// The same move for a record the caller holds. It has no shelf slot to return to, so the record
// itself is emptied when its stock runs out or when it is a pet, and no refresh is posted.
void CTradeHelper::ShelfToPushcart(CGoodRecord& record, int quantity) {
  TRACE_SCOPE("CTradeHelper::ShelfToPushcart");
  if (record.IsEmpty()) return;
  if (BasketFull()) {
    PopAlert(kBasketFull);
    return;
  }
  const int wanted = std::max(1, quantity & 0xFFFF);
  if (record.IsGoods() && wanted > record.Wire().count) return;
  if (!PutIntoBasket(record, record.IsGoods() ? wanted : 1, -1)) return;
  if (record.IsGoods()) record.SetCount(static_cast<WORD>(record.Wire().count - wanted));
  if (!record.IsGoods() || record.Wire().count == 0) record.SetId(0);
  UpdatePushcart();
}

void CTradeHelper::GiveBackToShelf(const CGoodRecord& good) {
  CGoodRecord back;
  back.Copy(good);
  CGoodInFlight::GiveBack(back);
}

void CTradeHelper::PushcartToShelf(int index) {
  TRACE_SCOPE("CTradeHelper::PushcartToShelf");
  if (index < 0 || index >= BasketSize()) return;
  const CGoodRecord& good = PackHead(kBasketPack)[index];
  // The reference points into the basket, so the good must be given back before the removal
  // overwrites the slot.
  if (!good.IsEmpty()) GiveBackToShelf(good);
  RemoveBasketSlot(index);
  UpdatePushcart();
  PostRefresh();
}

void CTradeHelper::UpdatePushcart() {
  TRACE_SCOPE("CTradeHelper::UpdatePushcart");
  // The totals are counted afresh from the basket, so no caller has to adjust them by a
  // difference.
  m_dwGoldTotal = 0;
  m_dwPointTotal = 0;
  CGoodRecord* basket = PackHead(kBasketPack);
  for (int i = 0; basket != nullptr && i < BasketSize();) {
    const CGoodRecord& good = basket[i];
    if (good.IsEmpty()) {
      // The next good has moved into slot i, so i stays put; BasketSize is read again on each pass
      // because the basket just shrank.
      RemoveBasketSlot(i);
      continue;
    }
    const DWORD amount = SaturatingMul(good.Wire().price, Quantity(good));
    const int type = good.Wire().moneyType;
    if (type == 0 || type == 1)
      m_dwGoldTotal = SaturatingAdd(m_dwGoldTotal, amount);
    else if (type == 2)
      m_dwPointTotal = SaturatingAdd(m_dwPointTotal, amount);
    ++i;
  }
  if (basket != nullptr && BasketSize() > 0 && !basket[0].IsEmpty()) PostBasketFilled();
}

void CTradeHelper::PostRefresh() { RootWndMsg(kCmdMall, 3, 0); }

void CTradeHelper::PostBasketFilled() { RootWndMsg(kCmdPurchase, m_nBuyMode != 0 ? 3 : 1, 0); }

void CTradeHelper::ReturnPushcart() {
  CGoodRecord* basket = PackHead(kBasketPack);
  // Walks the whole pack, not just the count, so a good beyond the count is returned too.
  for (int i = 0; basket != nullptr && i < PackSize(kBasketPack); ++i)
    if (!basket[i].IsEmpty()) GiveBackToShelf(basket[i]);
  EmptyBasket();
}

// Ends the purchase: totals, buy list, mode and gift texts are reset. With returnGoods the stock
// gets the basket's goods back; without it they are simply dropped.
void CTradeHelper::ClearPushcart(bool returnGoods) {
  TRACE_SCOPE("CTradeHelper::ClearPushcart");
  m_dwGoldTotal = 0;
  m_dwPointTotal = 0;
  if (returnGoods)
    ReturnPushcart();
  else
    EmptyBasket();
  m_buyList.clear();
  m_nBuyMode = 0;
  m_strReceiver.clear();
  m_strMessage.clear();
}

// Resets the paging and empties the basket without returning its goods; the shelf records
// themselves stay.
void CTradeHelper::ClearShelf() {
  m_nPageCount = 0;
  m_nCurPage = 0;
  EmptyBasket();
}

void CTradeHelper::Clear() {
  TRACE_SCOPE("CTradeHelper::Clear");
  // Whatever the basket held goes back to the shelf counts before it is emptied.
  ClearPushcart(true);
  ClearShelf();
  m_nCategory = m_nRequestedCategory = m_nEntryIndex = m_nRequestedIndex = 0;
  for (int i = 0; i < kFeatured; ++i)
    if (CGoodRecord* featured = GetFeatured(i)) featured->Copy(CGoodRecord{});
  m_keys = {};
  m_dwJumpGoodId = 0;
  m_nJumpPage = -1;
  m_previewer.ClearLooks();
  AfterClear();
}

// ---- Purchase ----

void CTradeHelper::SetGiftTexts(const char* receiver, const char* message) {
  // A std::string must not be assigned a null pointer, so null becomes an empty text.
  m_strReceiver = receiver != nullptr ? receiver : "";
  m_strMessage = message != nullptr ? message : "";
}

void CTradeHelper::ConfirmPushcart() {
  TRACE_SCOPE("CTradeHelper::ConfirmPushcart");
  // The list has to be complete before ReturnPushcart, which empties the basket it is built from.
  m_buyList.clear();
  const CGoodRecord* basket = PackHead(kBasketPack);
  for (int i = 0; basket != nullptr && i < PackSize(kBasketPack); ++i) {
    const CGoodRecord& good = basket[i];
    if (good.IsEmpty()) continue;
    const GoodWire& wire = good.Wire();
    MallBuyEntry entry;
    entry.goodId = wire.id;
    // Goods count at least 1, and a pet is always one piece.
    entry.quantity = good.IsGoods() && wire.count > 1 ? wire.count : 1;
    entry.looks = wire.Looks;
    entry.voucherKind = good.IsGoods() ? wire.hotMark : 0;
    entry.ticketKind = wire.byte31;
    entry.optionFlags = (entry.voucherKind != 0 ? MallBuyEntry::kVoucherOption : 0) |
                        (entry.ticketKind != 0 ? MallBuyEntry::kTicketOption : 0);
    entry.name = GoodName(good);
    m_buyList.push_back(entry);
  }
  ReturnPushcart();
  SendPushCart();
}

void CTradeHelper::SetItemRec(int index, int bit, bool set, DWORD value) {
  TRACE_SCOPE("CTradeHelper::SetItemRec");
  if (index >= 0 && index < GetBuyListCount() && bit >= 0 && bit < 32) {
    MallBuyEntry& entry = m_buyList[static_cast<std::size_t>(index)];
    // Bit 3 gives mask 8, which is added to or removed from the answers without touching the other
    // bits. The range test above matters because shifting by 32 or more is undefined.
    const DWORD mask = DWORD{1} << bit;
    entry.answerMask = set ? entry.answerMask | mask : entry.answerMask & ~mask;
    entry.answerValue = value;
  }
  SendPushCart();
}

void CTradeHelper::SendPushCart() {
  TRACE_SCOPE("CTradeHelper::SendPushCart");
  for (MallBuyEntry& entry : m_buyList) entry.answerMask |= MallBuyEntry::kVoucherOption | MallBuyEntry::kTicketOption;
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Buy_New(TalkNpc(), m_nBuyMode, m_strReceiver.c_str(),
                                          m_strMessage.c_str());
  // Comes after the send, which still needs the buy mode and gift texts that this resets. The
  // goods are not returned here, since ConfirmPushcart has already done so.
  ClearPushcart(false);
  PostRefresh();
}

const MallBuyEntry* CTradeHelper::GetBuyListItem(int index) const {
  if (index < 0 || index >= GetBuyListCount()) return nullptr;
  return &m_buyList[static_cast<std::size_t>(index)];
}

std::vector<BuyListEntry> CTradeHelper::GetBuyListEntries() const {
  std::vector<BuyListEntry> entries;
  for (const MallBuyEntry& entry : m_buyList)
    entries.push_back({entry.goodId, entry.quantity, entry.looks, entry.answerMask != 0 ? 1u : 0u});
  return entries;
}

void CTradeHelper::OpenMall() {
  TRACE_SCOPE("CTradeHelper::OpenMall");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Exchange_Menu_Click(0, "@dianquan", false, 0, kMallValue);
  CExchangeMenu& store = TalkRecord();
  // The previous talk's options and lists are dropped before the dialogue window is told, so it
  // does not find them in the record.
  store.ClearTalk();
  store.m_optionList.clear();
  store.m_auxList.clear();
  store.m_nBuySubKind = 0;
  RootWndMsg(kCmdNpcDialogue, kDialogueAlone, 0);
}
