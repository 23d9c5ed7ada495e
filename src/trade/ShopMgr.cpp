/*
 * Keeps the shop data last received in message bodies for the shop windows to read. InitMerData
 * picks one of five wrappers by kind and lets it copy the bytes; InitShopList does the same for a
 * list page and then adds its paging, while ApplyShopOperation patches the full record in place.
 * The three single records write their rate into one shared shop rate, so the last one stored
 * decides it. A step of the Reset stage clears the whole manager.
 */
#include "trade/ShopMgr.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/StaticData.h"

IMPLEMENT_TAGCLASS(CShopMgr, CCtrlBaseTag)

namespace {

constexpr const char* kCategoryNames[] = {"原料类", "成品类"};

// Copies a body text into a fixed field: up to its zero or the body's end, cut on a character
// boundary so that the field keeps its terminating zero.
template <std::size_t N>
void SetField(char (&field)[N], const void* body, std::size_t length) {
  const char* text = static_cast<const char*>(body);
  const std::size_t end = text != nullptr ? strnlen(text, length) : 0;
  const std::size_t kept = GbkFitLength(std::string_view(text != nullptr ? text : "", end), N - 1);
  std::memset(field, 0, N);
  if (kept > 0) std::memcpy(field, text, kept);
}

// The bytes are copied out because a value may lie unaligned in the body; on a null or short body
// the value stays as it was.
template <typename T>
bool ReadAt(const void* body, std::size_t length, std::size_t offset, T& value) {
  if (body == nullptr || length < offset + sizeof value) return false;
  std::memcpy(&value, static_cast<const char*>(body) + offset, sizeof value);
  return true;
}

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, so the leap day falls at its end and the month formula needs
  // no leap test. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080: 584388 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: day 0 gives era 4, yoe 369, doy 306 and mp 10, hence day 1, month
// 1 and, with the January step back to the calendar year, 1970.
void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

void ResetShops() { GetShopMgr().Clear(); }

const DataStep kResetShops{DataStage::Reset, 46, ResetShops};

}  // namespace

template <typename Record>
bool CShopMgr::CRecordWrapper<Record>::SetData(const void* data, std::size_t length) {
  TRACE_SCOPE("CShopMgr::CRecordWrapper::SetData");
  if (data == nullptr || length < sizeof(Record)) return false;
  std::memcpy(&m_record, data, sizeof(Record));
  // A refused body returns before this, so it leaves the shared rate alone too.
  if (m_pRate != nullptr) *m_pRate = m_record.rate;
  return true;
}

// SetData is defined in this source file, so other files can link only to the record types
// instantiated here. A further type needs its own line and a rate field.
template class CShopMgr::CRecordWrapper<MerData>;
template class CShopMgr::CRecordWrapper<SimpleData>;
template class CShopMgr::CRecordWrapper<ShopData>;

// The body is ten date characters without a zero, then records of 26 bytes. A body of 70 bytes
// gives two records and its last 8 bytes are ignored; one of 10 bytes gives a date with no sales.
bool CShopMgr::CSaleLogWapper::SetData(const void* data, std::size_t length) {
  TRACE_SCOPE("CShopMgr::CSaleLogWapper::SetData");
  if (data == nullptr || length < kDateBytes) return false;
  const char* bytes = static_cast<const char*>(data);
  std::memcpy(m_date, bytes, kDateBytes);
  m_nCount = 0;
  // Only whole records are read.
  for (std::size_t at = kDateBytes; at + sizeof(SaleRecord) <= length && m_nCount < kMaxRecords;
       at += sizeof(SaleRecord))
    std::memcpy(&m_records[m_nCount++], bytes + at, sizeof(SaleRecord));
  return true;
}

void CShopMgr::CSaleLogWapper::Clear() {
  std::memset(m_date, 0, sizeof m_date);
  std::memset(m_records, 0, sizeof m_records);
  m_nCount = 0;
}

const SaleRecord* CShopMgr::CSaleLogWapper::GetRecord(int index) const {
  return index >= 0 && index < m_nCount ? &m_records[index] : nullptr;
}

std::string CShopMgr::CSaleLogWapper::QueryBillDate(int daysBack) const {
  TRACE_SCOPE("CShopMgr::CSaleLogWapper::QueryBillDate");
  const std::time_t serverDate = static_cast<std::time_t>(m_terms.Get().serverDate);
  std::tm local{};
  if (localtime_r(&serverDate, &local) == nullptr) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
  }
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  // Going through a day number carries the subtraction over month and year ends: one day before
  // 2024-03-01 is 2024-02-29.
  CivilFromDays(DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) - daysBack, year, month, day);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(year), month, day);
  return text;
}

// There is no minimum length here: an empty body that is not null gives a page without entries and
// still succeeds.
bool CShopMgr::CShopListWrapper::SetData(const void* data, std::size_t length) {
  TRACE_SCOPE("CShopMgr::CShopListWrapper::SetData");
  if (data == nullptr) return false;
  const char* bytes = static_cast<const char*>(data);
  m_nCount = 0;
  for (std::size_t at = 0; at + sizeof(ShopListEntry) <= length && m_nCount < kMaxEntries;
       at += sizeof(ShopListEntry))
    std::memcpy(&m_entries[m_nCount++], bytes + at, sizeof(ShopListEntry));
  return true;
}

void CShopMgr::CShopListWrapper::Clear() {
  std::memset(m_entries, 0, sizeof m_entries);
  m_nCount = 0;
  m_nCurPage = 0;
  m_nPageCount = 0;
  m_nCategory = 0;
  m_nListKind = 0;
}

const ShopListEntry* CShopMgr::CShopListWrapper::GetEntry(int index) const {
  return index >= 0 && index < m_nCount ? &m_entries[index] : nullptr;
}

CShopMgr::CShopMgr() { Clear(); }

void CShopMgr::Clear() {
  TRACE_SCOPE("CShopMgr::Clear");
  // The result is used unchecked, so WrapperOf must know every kind from kMerData to kShopList.
  for (int kind = kMerData; kind <= kShopList; ++kind) WrapperOf(kind)->Clear();
  // The wrappers clear only their records, so the shared rate is reset here.
  m_fShopRate = 0;
}

CShopMgr::CShopWrapper* CShopMgr::WrapperOf(int kind) {
  switch (kind) {
    case kMerData:
      return &m_merData;
    case kSimpleData:
      return &m_simpleData;
    case kShopData:
      return &m_shopData;
    case kSaleLog:
      return &m_saleLog;
    case kShopList:
      return &m_shopList;
    default:
      return nullptr;
  }
}

void CShopMgr::InitMerData(int kind, const void* data, std::size_t length) {
  TRACE_SCOPE("CShopMgr::InitMerData");
  CShopWrapper* wrapper = WrapperOf(kind);
  if (wrapper == nullptr) return;
  // These two are emptied first, so a refused body leaves no old page or log; the single records
  // keep their old content instead.
  if (kind == kSaleLog || kind == kShopList) wrapper->Clear();
  wrapper->SetData(data, length);
}

void CShopMgr::InitShopList(int pageCount, int curPage, int category, int listKind, const void* data,
                            std::size_t length) {
  TRACE_SCOPE("CShopMgr::InitShopList");
  InitMerData(kShopList, data, length);
  // The paging is set after InitMerData, whose Clear would wipe it.
  m_shopList.SetCategory(category);
  m_shopList.SetPages(pageCount, curPage);
  m_shopList.SetListKind(listKind);
}

void CShopMgr::ApplyShopOperation(int op, const void* body, std::size_t length) {
  TRACE_SCOPE("CShopMgr::ApplyShopOperation");
  ShopData& shop = m_shopData.Edit();
  switch (op) {
    case 1:
      SetField(shop.description, body, length);
      break;
    case 2:
    case 3: {
      DWORD funds = 0;
      DWORD debt = 0;
      // Both amounts are read before either is stored, so a body under 8 bytes changes neither
      // funds nor debt.
      if (!ReadAt(body, length, 0, funds) || !ReadAt(body, length, 4, debt)) return;
      shop.funds = funds;
      shop.debt = debt;
      break;
    }
    case 4: {
      WORD state = 0;
      if (ReadAt(body, length, 0, state)) shop.state = state;
      break;
    }
    case 6:
      SetField(shop.name, body, length);
      break;
    case 7:
      shop.state = kShopForSale;
      break;
    case 8:
      shop.state = kShopClosed;
      break;
    default:
      break;
  }
}

const char* CShopMgr::GetCategoryName(int index) const {
  return index == 0 || index == 1 ? kCategoryNames[index] : "";
}

// Only the second name is compared, as the first category and an unknown name both give 0.
int CShopMgr::FindCategory(const std::string& name) const { return name == kCategoryNames[1] ? 1 : 0; }

CShopMgr& GetShopMgr() {
  static CShopMgr manager;
  return manager;
}
