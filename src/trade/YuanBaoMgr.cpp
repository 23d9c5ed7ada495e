/*
 * Holds the voucher exchange's data: the parsed offers to buy, and four face-value slots in which
 * a sale is put together. InitData turns the received text into sorted offers, SetStatus marks
 * one, and the two Build functions write the choices back as separated fields. SetProtoPrice and
 * SetProtoNum edit the slots and send message 1319, which the sale window answers by refreshing.
 * InitData resets the mode to 0, so SetMode has to follow it, and InitProto must be called for the
 * same mode because SetMode leaves the faces alone.
 */
#include "trade/YuanBaoMgr.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "trade/TradeUi.h"
#include "trade/EmbedIE.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CYuanBao, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CYuanBaoProtoType, CYuanBao)
IMPLEMENT_TAGCLASS(CYuanBaoMgr, CCtrlBaseTag)

namespace {

constexpr DWORD kSmallFaces[] = {1, 5, 10, 30};
constexpr DWORD kLargeFaces[] = {100, 250, 500, 1000};
constexpr int kSaleTextTag = 3;

void AppendField(std::string& text, std::uint64_t value) {
  // The separator goes in front of every field but the first, so the text never ends in one. It is
  // a zero byte, so the text's length must come from size(), not strlen.
  if (!text.empty()) text += CYuanBaoMgr::kSeparator;
  text += std::to_string(value);
}

void StartVouchers() { GetYuanBaoMgr().Init(); }
void ResetVouchers() { GetYuanBaoMgr().Clear(); }

const DataStep kStartVouchers{DataStage::Startup, 244, StartVouchers};
const DataStep kResetVouchers{DataStage::Reset, 47, ResetVouchers};

}  // namespace

std::vector<DWORD> SplitNumberFields(const char* text, std::size_t length, char separator) {
  std::vector<DWORD> fields;
  if (text == nullptr || length == 0) return fields;
  std::uint64_t value = 0;
  bool digits = true;
  // Runs one step past the last byte so that the end closes the final field as a separator would.
  // A text that ends in a separator therefore yields one more field, 0.
  for (std::size_t i = 0; i <= length; ++i) {
    if (i == length || text[i] == separator) {
      fields.push_back(static_cast<DWORD>(std::min<std::uint64_t>(value, 0xFFFFFFFFu)));
      value = 0;
      digits = true;
      continue;
    }
    const char c = text[i];
    if (digits && c >= '0' && c <= '9') {
      // The cap at 2^32 keeps value * 10 far from 64-bit overflow however many digits follow, yet
      // stays above 0xFFFFFFFF, so the cut when the field is stored still gives that maximum.
      value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), 0x100000000ull);
    } else {
      digits = false;  // the field's value is its leading digits
    }
  }
  return fields;
}

int YuanBaoPicture(int iconMode, DWORD face) {
  // Small icons fall back to picture 379 for an unknown face, while large ones return 0, which the
  // icon's OnDraw takes as nothing to draw.
  if (iconMode == 0) {
    switch (face) {
      case 1: return 388;
      case 5: return 385;
      case 10: return 386;
      case 30: return 387;
      default: return 379;
    }
  }
  switch (face) {
    case 100: return 458;
    case 250: return 459;
    case 500: return 460;
    case 1000: return 461;
    default: return 0;
  }
}

void CYuanBao::Clear() {
  m_dwId = 0;
  m_dwFace = 0;
  m_dwPrice = 0;
  m_dwFourth = 0;
  m_dwUnitPrice = 0;
  m_dwStatus = 0;
}

void CYuanBao::AssignData(const DWORD* fields, std::size_t count) {
  TRACE_SCOPE("CYuanBao::AssignData");
  // Clearing first leaves 0 in the members a short record does not reach and drops an earlier
  // selection.
  Clear();
  DWORD* targets[] = {&m_dwId, &m_dwFace, &m_dwPrice, &m_dwFourth};
  for (std::size_t i = 0; i < std::size(targets) && i < count; ++i) *targets[i] = fields[i];
  // Whole-number division: a price of 1250 for face 100 gives 12. A face of 0 counts as 1 to avoid
  // dividing by zero.
  m_dwUnitPrice = m_dwPrice / std::max<DWORD>(m_dwFace, 1);
}

void CYuanBaoProtoType::Clear() {
  CYuanBao::Clear();
  m_dwCount = 0;
}

CYuanBaoMgr::CYuanBaoMgr() { Clear(); }

void CYuanBaoMgr::Clear() {
  TRACE_SCOPE("CYuanBaoMgr::Clear");
  m_nMode = 0;
  m_nFields = 0;
  m_offers.clear();
  // Only price and count are reset; the faces that InitProto set stay in place.
  for (CYuanBaoProtoType& proto : m_protos) {
    proto.m_dwPrice = 0;
    proto.m_dwCount = 0;
  }
}

void CYuanBaoMgr::InitProto(int mode) {
  TRACE_SCOPE("CYuanBaoMgr::InitProto");
  const DWORD* faces = mode == 1 ? kLargeFaces : kSmallFaces;
  for (int i = 0; i < kFaceValues; ++i) {
    m_protos[i].Clear();
    m_protos[i].m_dwFace = faces[i];
  }
}

void CYuanBaoMgr::InitData(const char* text, std::size_t length) {
  TRACE_SCOPE("CYuanBaoMgr::InitData");
  // Comes before the checks so that a refused text leaves an empty list, not the previous offers.
  Clear();
  const std::vector<DWORD> fields = SplitNumberFields(text, length, kSeparator);
  if (fields.empty() || fields[0] < kLeastFields) return;
  const std::size_t perRecord = fields[0];
  m_nFields = static_cast<int>(perRecord);
  // The leading count belongs to no record: a 4 followed by nine numbers gives (10 - 1) / 4 = 2
  // records, and the last number is dropped.
  const std::size_t records = (fields.size() - 1) / perRecord;
  m_offers.reserve(records);
  for (std::size_t r = 0; r < records; ++r) m_offers.emplace_back().AssignData(&fields[1 + r * perRecord], perRecord);
  // Offer indexes refer to this sorted order; offers equal in all three keys keep the order in
  // which they arrived.
  std::stable_sort(m_offers.begin(), m_offers.end(), [](const CYuanBao& a, const CYuanBao& b) {
    if (a.m_dwFace != b.m_dwFace) return a.m_dwFace < b.m_dwFace;
    if (a.m_dwPrice != b.m_dwPrice) return a.m_dwPrice < b.m_dwPrice;
    return a.m_dwFourth < b.m_dwFourth;
  });
}

void CYuanBaoMgr::SetStatus(int index, DWORD bit, bool on) {
  TRACE_SCOPE("CYuanBaoMgr::SetStatus");
  CYuanBao* offer = GetYuanBao(index);
  if (offer == nullptr) return;
  // The argument is a bit position while SetFlag takes a mask: position 0 becomes 1, which is
  // kSelected. The & 31 keeps the shift within 32 bits.
  const DWORD mask = DWORD{1} << (bit & 31);
  offer->SetFlag(mask, on);
  if (bit != 0) return;
  for (CYuanBao& other : m_offers)
    if (&other != offer) other.SetFlag(CYuanBao::kSelected, !on);
}

void CYuanBaoMgr::SetProtoPrice(int index, std::int64_t price) {
  TRACE_SCOPE("CYuanBaoMgr::SetProtoPrice");
  CYuanBaoProtoType* proto = GetYuanBaoProto(index);
  if (proto == nullptr) return;
  proto->m_dwPrice = static_cast<DWORD>(std::clamp<std::int64_t>(price, 0, 0xFFFFFFFF));
  RootWndMsg(1319);
}

void CYuanBaoMgr::SetProtoNum(int index, std::int64_t count) {
  TRACE_SCOPE("CYuanBaoMgr::SetProtoNum");
  CYuanBaoProtoType* proto = GetYuanBaoProto(index);
  if (proto == nullptr) return;
  std::int64_t n = std::clamp<std::int64_t>(count, 0, 0xFFFFFFFF);
  std::int64_t others = 0;
  // Adds up what the other slots already claim, in units of the currency, so the four counts
  // together are held against one balance.
  for (const CYuanBaoProtoType& other : m_protos)
    if (&other != proto) others += std::int64_t{other.m_dwCount} * other.m_dwFace;
  const std::int64_t face = proto->m_dwFace;
  const std::int64_t balance = GetMoneyByType(CurrencyOfMode(m_nMode));
  // With a balance of 1000, other slots worth 300 and a face of 100, a count of 9 needs 1200; 700
  // is left, so the count becomes 7.
  if (balance < n * face + others) {
    const std::int64_t left = std::max<std::int64_t>(balance - others, 0);
    n = left / std::max<std::int64_t>(face, 1);
    // The modes of a currency of their own name it; the others are cut without a word.
    static constexpr const char* kTexts[] = {"目前剩余的点券数为%lld\n%lld元面值的点券只能再售%lld张",
                                             "目前剩余的声望为%lld\n%lld点面值的声望券只能再售%lld张",
                                             "目前剩余的面值为%lld\n%lld点的兑奖券只能再售%lld张"};
    if (m_nMode >= 0 && m_nMode < static_cast<int>(std::size(kTexts))) {
      char text[160];
      std::snprintf(text, sizeof text, kTexts[m_nMode], static_cast<long long>(left), static_cast<long long>(face),
                    static_cast<long long>(n));
      PopAlert(text);
    }
  }
  proto->m_dwCount = static_cast<DWORD>(n);
  // Sent after the count is stored, because the sale window refreshes its edits from the slots and
  // so replaces a typed number that was cut.
  RootWndMsg(1319);
}

// The pointer leads into the vector, so the next InitData or Clear makes it invalid; look it up
// again instead of keeping it.
CYuanBao* CYuanBaoMgr::GetYuanBao(int index) {
  return index >= 0 && index < GetCount() ? &m_offers[static_cast<std::size_t>(index)] : nullptr;
}

CYuanBaoProtoType* CYuanBaoMgr::GetYuanBaoProto(int index) {
  return index >= 0 && index < kFaceValues ? &m_protos[index] : nullptr;
}

int CYuanBaoMgr::CurrencyOfMode(int mode) {
  switch (mode) {
    case 0: return 2;
    case 1: return 4;
    case 2: return 8;
    default: return 0;  // gold
  }
}

std::string CYuanBaoMgr::BuildPurchaseText() const {
  TRACE_SCOPE("CYuanBaoMgr::BuildPurchaseText");
  std::string text;
  for (const CYuanBao& offer : m_offers)
    if (offer.TestFlag(CYuanBao::kSelected)) AppendField(text, offer.m_dwId);
  return text;
}

std::string CYuanBaoMgr::BuildSaleText() const {
  TRACE_SCOPE("CYuanBaoMgr::BuildSaleText");
  std::string text;
  // The tag and three numbers for each of the four faces make 13 fields, whatever the counts are.
  AppendField(text, kSaleTextTag);
  for (const CYuanBaoProtoType& proto : m_protos) {
    AppendField(text, proto.m_dwFace);
    AppendField(text, proto.m_dwPrice);
    AppendField(text, proto.m_dwCount);
  }
  return text;
}

std::int64_t CYuanBaoMgr::SaleTotal() const {
  std::int64_t total = 0;
  // Widened before multiplying: 100000 vouchers at 50000 come to 5000000000, more than 32 bits
  // hold.
  for (const CYuanBaoProtoType& proto : m_protos) total += std::int64_t{proto.m_dwCount} * proto.m_dwPrice;
  return total;
}

CYuanBaoMgr& GetYuanBaoMgr() {
  static CYuanBaoMgr manager;
  return manager;
}
