// The player shops as the shop-keeper NPC last reported them: the creation terms, the shop
// being browsed, the own shop (or one for sale) in full, one day's sale log and one page of
// the shop list, plus the shop rate of the last record received. The shop's goods lie in item
// pack 8. Every record is read from its message body with its length checked first; texts of
// fixed fields are read up to their zero or the field's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/TagClass.h"
#include "platform/Types.h"
#include "trade/FieldText.h"

#pragma pack(push, 1)
struct MerData {
  DWORD valueA;
  float rate;
  DWORD valueB;
  DWORD valueC;
  DWORD valueD;
  DWORD serverDate;  // seconds since 1970
};
static_assert(sizeof(MerData) == 24);

struct SimpleData {
  DWORD shopId;
  char owner[16];
  char name[18];
  WORD category;
  char date[12];
  float rate;
  DWORD values[6];
  BYTE flags[2];
  BYTE unused[6];
};
static_assert(sizeof(SimpleData) == 88);

struct ShopData {
  DWORD shopId;
  char owner[16];
  char name[18];
  char description[100];
  char date[12];
  WORD category;
  WORD state;  // 0 closed, 1 open, 2 for sale
  WORD categories;
  WORD counter;
  DWORD value;
  DWORD debt;
  DWORD funds;
  DWORD salePrice;
  float rate;
  float shareRate;
  DWORD values[6];
  BYTE flags[3];
  BYTE unused[3];
  WORD kept;
};
static_assert(sizeof(ShopData) == 214);

struct SaleRecord {
  char name[16];
  WORD count;
  DWORD amount;
  BYTE unused[4];
};
static_assert(sizeof(SaleRecord) == 26);

struct ShopListEntry {
  DWORD shopId;
  char owner[16];
  char name[18];
  WORD state;
  char date[12];
  char description[100];
  DWORD salePrice;
  WORD kept;
  BYTE unused[4];
};
static_assert(sizeof(ShopListEntry) == 162);
#pragma pack(pop)

enum ShopState : int { kShopClosed = 0, kShopOpen = 1, kShopForSale = 2 };

class CShopMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CShopMgr);

 public:
  // One record the manager keeps; SetData refuses a null or short source and keeps the old
  // record then.
  class CShopWrapper {
   public:
    virtual ~CShopWrapper() = default;
    virtual bool SetData(const void* data, std::size_t length) = 0;
    virtual void Clear() = 0;
  };

  // A wrapper of one fixed-size record whose rate (if any) goes to the manager's shop rate.
  template <typename Record>
  class CRecordWrapper : public CShopWrapper {
   public:
    explicit CRecordWrapper(float* rate) : m_pRate(rate) {}
    bool SetData(const void* data, std::size_t length) override;
    void Clear() override { m_record = Record{}; }
    const Record& Get() const { return m_record; }
    Record& Edit() { return m_record; }

   private:
    Record m_record{};
    float* m_pRate;
  };
  using CMerDataWrapper = CRecordWrapper<MerData>;
  using CSimpleDataWrapper = CRecordWrapper<SimpleData>;
  using CShopDataWapper = CRecordWrapper<ShopData>;

  class CSaleLogWapper : public CShopWrapper {
   public:
    static constexpr int kDateBytes = 10;
    static constexpr int kMaxRecords = 10;
    explicit CSaleLogWapper(const CMerDataWrapper& terms) : m_terms(terms) {}
    bool SetData(const void* data, std::size_t length) override;
    void Clear() override;
    int GetCount() const { return m_nCount; }
    const SaleRecord* GetRecord(int index) const;
    std::string GetDate() const { return std::string(m_date, kDateBytes); }
    // The date n days before the server date of the creation terms (the local clock when that
    // date cannot be read) as "yyyy-mm-dd".
    std::string QueryBillDate(int daysBack) const;

   private:
    const CMerDataWrapper& m_terms;
    char m_date[kDateBytes] = {};
    SaleRecord m_records[kMaxRecords] = {};
    int m_nCount = 0;
  };

  class CShopListWrapper : public CShopWrapper {
   public:
    static constexpr int kMaxEntries = 10;
    bool SetData(const void* data, std::size_t length) override;
    void Clear() override;
    int GetCount() const { return m_nCount; }
    const ShopListEntry* GetEntry(int index) const;
    int GetCurPage() const { return m_nCurPage; }
    int GetPageCount() const { return m_nPageCount; }
    void SetPages(int pageCount, int curPage) {
      m_nPageCount = pageCount;
      m_nCurPage = curPage;
    }
    int GetCategory() const { return m_nCategory; }
    void SetCategory(int category) { m_nCategory = category; }
    int GetListKind() const { return m_nListKind; }
    void SetListKind(int kind) { m_nListKind = kind; }

   private:
    ShopListEntry m_entries[kMaxEntries] = {};
    int m_nCount = 0;
    int m_nCurPage = 0;
    int m_nPageCount = 0;
    int m_nCategory = 0;
    int m_nListKind = 0;
  };

  enum Kind : int { kMerData = 0, kSimpleData = 1, kShopData = 2, kSaleLog = 3, kShopList = 4 };
  static constexpr std::int64_t kRenameFee = 100000;

  CShopMgr();
  void Clear();
  // Stores one record of the kind from the message body; other kinds are ignored.
  void InitMerData(int kind, const void* data, std::size_t length);
  void InitShopList(int pageCount, int curPage, int category, int listKind, const void* data, std::size_t length);
  // The answer to one of the own shop's operations changes the full record.
  void ApplyShopOperation(int op, const void* body, std::size_t length);

  const char* GetCategoryName(int index) const;
  // The index of the category with this name, 0 when none has it.
  int FindCategory(const std::string& name) const;
  float GetShopRate() const { return m_fShopRate; }
  void SetShopRate(float rate) { m_fShopRate = rate; }

  CMerDataWrapper m_merData{&m_fShopRate};
  CSimpleDataWrapper m_simpleData{&m_fShopRate};
  CShopDataWapper m_shopData{&m_fShopRate};
  CSaleLogWapper m_saleLog{m_merData};
  CShopListWrapper m_shopList;

 private:
  CShopWrapper* WrapperOf(int kind);
  float m_fShopRate = 0;
};

CShopMgr& GetShopMgr();
