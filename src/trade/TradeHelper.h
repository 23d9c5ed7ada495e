// The item mall's model: the shelf of goods the server offers (pack 18, the goods list of the
// NPC talk record), the category lists behind the mall's tabs, five featured goods, the
// player's basket (pack 13, at most twelve goods) with its gold and point totals, the gift
// texts, the mall's ranking rows and the purchase request built from the basket.
//
// The client never takes money itself: a purchase sends one request and gives the basket's
// goods back to the shelf counts; the server's answer brings the new bag, gold and points.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "items/LooksPreviewer.h"
#include "platform/Types.h"

#pragma pack(push, 1)
// A subcategory of the mall as the server sends it: its id (requests carry the low byte) and
// the label of its tab.
struct MallTypeEntry {
  WORD id;
  char name[14];
};
// A row of the mall's rankings: a non-zero marker fills the row.
struct MallRankRow {
  WORD marker;
  char name[16];
  WORD level;
};
#pragma pack(pop)
static_assert(sizeof(MallTypeEntry) == 16, "a mall type entry is 16 bytes");
static_assert(sizeof(MallRankRow) == 20, "a mall ranking row is 20 bytes");

// The key after each featured good: category, subcategory id, badge number (also the order
// of the featured goods), one unused byte.
struct MallFeaturedKey {
  DWORD value = 0;
  BYTE Category() const { return static_cast<BYTE>(value & 0xFF); }
  BYTE Subcategory() const { return static_cast<BYTE>(value >> 8 & 0xFF); }
  BYTE Badge() const { return static_cast<BYTE>(value >> 16 & 0xFF); }
};

// One basket good as the purchase confirmation and the purchase request see it.
struct MallBuyEntry {
  static constexpr DWORD kVoucherOption = 1;
  static constexpr DWORD kTicketOption = 2;
  DWORD goodId = 0;
  WORD quantity = 0;
  DWORD optionFlags = 0;
  DWORD answerMask = 0;
  WORD looks = 0;
  BYTE voucherKind = 0;
  DWORD answerValue = 0;
  WORD ticketKind = 0;
  std::string name;
};

// An entry of the buy list as the purchase request carries it.
#pragma pack(push, 1)
struct BuyListEntry {
  DWORD goodId = 0;
  WORD count = 0;
  WORD looks = 0;
  DWORD answered = 0;  // 1 when the entry's answer mask is set
};
#pragma pack(pop)
static_assert(sizeof(BuyListEntry) == 12, "a buy-list entry is 12 bytes on the wire");

class CTradeHelper {
 public:
  static constexpr int kShelfPack = 18;
  static constexpr int kBasketPack = 13;
  static constexpr int kFeaturedPack = 27;
  static constexpr int kBasketLimit = 12;
  static constexpr int kFeatured = 5;
  static constexpr int kCategories = 10;
  static constexpr int kRankRows = 15;
  static constexpr int kPageSize = 10;
  static constexpr std::size_t kFeaturedBytes = CGoodRecord::kWireSize + 4;
  static constexpr int kCmdMall = 876;
  static constexpr int kCmdPurchase = 917;

  CTradeHelper();
  virtual ~CTradeHelper();
  CTradeHelper(const CTradeHelper&) = delete;
  CTradeHelper& operator=(const CTradeHelper&) = delete;

  // The mall types: the category part (groups of category, count and entries) and the
  // featured part (goods records each followed by its key).
  void PrepareShelf(const BYTE* body, std::size_t typesLength, std::size_t featuredLength);
  // The ranking rows of a kind-128 buy menu (the whole message).
  void SetMenuEntries(const char* msg, int length);
  void SetMenuFlags(BYTE flagA, BYTE flagB);
  // A mall shelf arrived as pack 18: pages, the requested category committed, the basket
  // reconciled with the new stock.
  void InitShelf();
  const MallTypeEntry* GetTypeEntry(int category, int index) const;
  int GetTypeCount(int category) const;

  void SubmitType(int category, int index, bool toggle);
  void ToggleSubmit();
  void SubmitHot(int category, int subcategory, DWORD goodId);

  void ShelfToPushcart(DWORD goodId, int quantity);
  // A record of the caller's own (the restaurant's purchase windows).
  void ShelfToPushcart(CGoodRecord& record, int quantity);
  void PushcartToShelf(int index);
  void UpdatePushcart();
  void ClearPushcart(bool returnGoods);
  void Clear();
  void ClearShelf();

  void SetGiftTexts(const char* receiver, const char* message);
  void ConfirmPushcart();
  void SetItemRec(int index, int bit, bool set, DWORD value);
  void SendPushCart();
  const MallBuyEntry* GetBuyListItem(int index) const;
  int GetBuyListCount() const { return static_cast<int>(m_buyList.size()); }
  // The buy list as the purchase request carries it.
  std::vector<BuyListEntry> GetBuyListEntries() const;
  void ClearBuyList() { m_buyList.clear(); }
  // The point-coupon page of the mall.
  void OpenMall();

  // What the windows read.
  int GetPageCount() const { return m_nPageCount; }
  int GetCurPage() const { return m_nCurPage; }
  void SetCurPage(int page) { m_nCurPage = page; }
  int GetJumpPage() const { return m_nJumpPage; }
  void SetJumpPage(int page) { m_nJumpPage = page; }
  DWORD GetJumpGoodId() const { return m_dwJumpGoodId; }
  DWORD GetGoldTotal() const { return m_dwGoldTotal; }
  DWORD GetPointTotal() const { return m_dwPointTotal; }
  // The basket total in a good's own currency: gold for types 0 and 1, points for 2.
  DWORD GetTotalOfMoneyType(int moneyType) const;
  int GetCategory() const { return m_nCategory; }
  int GetEntryIndex() const { return m_nEntryIndex; }
  int GetRequestedCategory() const { return m_nRequestedCategory; }
  int GetRequestedIndex() const { return m_nRequestedIndex; }
  // The featured goods are pack 27, which the active mall generation fills; null without it.
  static CGoodRecord* GetFeatured(int i);
  MallFeaturedKey GetFeaturedKey(int i) const { return m_keys[static_cast<std::size_t>(i)]; }
  const MallRankRow& GetRankRow(int i) const { return m_rank[static_cast<std::size_t>(i)]; }
  int GetBuyMode() const { return m_nBuyMode; }
  void SetBuyMode(int mode) { m_nBuyMode = mode; }
  const std::string& GetReceiver() const { return m_strReceiver; }
  const std::string& GetMessage() const { return m_strMessage; }
  BYTE GetFlagA() const { return m_flagA; }
  BYTE GetFlagB() const { return m_flagB; }
  CLooksPreviewer& GetPreviewer() { return m_previewer; }
  // Goods in the basket (the pack counter of pack 13).
  static int GetBasketCount();
  static bool BasketFull();

 protected:
  // Where the model's shelf lives and what it posts; the newer model changes them.
  virtual int ShelfPack() const { return kShelfPack; }
  virtual int GoodsPerPage() const { return kPageSize; }
  virtual void PostRefresh();
  virtual void PostBasketFilled();
  virtual void CommitLayout() {}
  virtual void AfterPrepareShelf();
  virtual void AfterClear() {}
  // After a shelf good gave goods to the basket (the newer model clears an emptied one).
  virtual void AfterTakeFromShelf(CGoodRecord&) {}

  int m_nPageCount = 0;
  int m_nCurPage = 0;

 private:
  void ReadTypes(const BYTE* body, std::size_t length);
  void ReadFeatured(const BYTE* body, std::size_t length);
  void ReconcileBasket();
  // The basket's goods go back to the shelf they came from, and the basket is emptied.
  void ReturnPushcart();
  void GiveBackToShelf(const CGoodRecord& good);
  // Appends a copy of the good to the basket with the quantity; false when the basket is full.
  bool PutIntoBasket(const CGoodRecord& good, int quantity, int srcSlot);
  void SendKindRequest(int category, int subcategory, int flag);

  DWORD m_dwGoldTotal = 0;
  DWORD m_dwPointTotal = 0;
  std::array<std::vector<MallTypeEntry>, kCategories> m_types;
  int m_nCategory = 0;
  int m_nRequestedCategory = 0;
  int m_nEntryIndex = 0;
  int m_nRequestedIndex = 0;
  int m_nJumpPage = -1;
  DWORD m_dwJumpGoodId = 0;
  CLooksPreviewer m_previewer;
  std::array<MallFeaturedKey, kFeatured> m_keys{};
  std::vector<MallBuyEntry> m_buyList;
  int m_nBuyMode = 0;
  std::string m_strReceiver;
  std::string m_strMessage;
  BYTE m_flagA = 0;
  BYTE m_flagB = 0;
  std::array<MallRankRow, kRankRows> m_rank{};
};

// The one classic model, for the whole run.
CTradeHelper& GetTradeHelper();

// Which mall generation the server's mall messages feed: 0 (as shipped) the classic model and
// window, any other value the newer ones. Tests switch it.
int UseNewMall();
void SetUseNewMall(int value);

// Adds without wrapping: a sum that would pass the largest value stays there.
DWORD SaturatingAdd(DWORD a, DWORD b);
DWORD SaturatingMul(DWORD a, DWORD b);
