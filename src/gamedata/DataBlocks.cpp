/*
 * Builds the two long-lived data blocks and implements their shared storage work. Both blocks size
 * their goods arrays once from kGoodsPackSizes, then hand out spans over them and empty the
 * records in place. The global pointers start null, and the two name readers check for that, so
 * they can be called before the own block exists.
 */
#include "gamedata/DataBlocks.h"

#include <cstring>

#include "core/Trace.h"

CSelfData* g_pSelfData = nullptr;
CClientData* g_pClientData = nullptr;

namespace {

template <std::size_t N>
std::array<std::vector<CGoodRecord>, N> MakeGoodsPacks(const int (&sizes)[N]) {
  std::array<std::vector<CGoodRecord>, N> packs;
  for (std::size_t i = 0; i < N; ++i) packs[i].resize(static_cast<std::size_t>(sizes[i]));
  return packs;
}

template <std::size_t N>
std::span<CGoodRecord> PackAt(std::array<std::vector<CGoodRecord>, N>& packs, int pack) {
  // The range check keeps a wrong pack number from indexing the array: of the client's five
  // arrays, pack 4 gives 5 records and pack 5 an empty span. Spans stay usable because no code
  // here resizes a pack after construction.
  if (pack < 0 || pack >= static_cast<int>(N)) return {};
  return packs[static_cast<std::size_t>(pack)];
}

// Empties records in place: they stay constructed and no counter is refreshed.
template <std::size_t N>
void ZeroPacks(std::array<std::vector<CGoodRecord>, N>& packs) {
  static const BYTE zeroWire[CGoodRecord::kWireSize] = {};
  static const BYTE zeroExtra[CGoodRecord::kExtraSize] = {};
  for (auto& pack : packs) {
    for (CGoodRecord& good : pack) {
      good.SetWire(zeroWire, true);
      good.SetExtra(zeroExtra);
    }
  }
}

}  // namespace

// The references bind to objects that m_pObjects owns, so m_pObjects must stay declared before
// them: members are initialised in declaration order, not in the order written here.
CSelfData::CSelfData()
    : m_pObjects(MakeSelfDataObjects()),
      m_character(m_pObjects->Character()),
      m_helper(m_pObjects->Helper()),
      m_guildMgr(m_pObjects->GuildMgr()),
      m_missionMgr(m_pObjects->MissionMgr()),
      m_goodsPacks(MakeGoodsPacks(kGoodsPackSizes)) {
  TRACE_SCOPE("CSelfData::CSelfData");
}

std::span<CGoodRecord> CSelfData::GetGoodsPack(int pack) {
  return PackAt(m_goodsPacks, pack);
}

void CSelfData::ZeroGoodsPacks() {
  TRACE_SCOPE("CSelfData::ZeroGoodsPacks");
  ZeroPacks(m_goodsPacks);
}

void CSelfData::ClearSingleGoods() {
  TRACE_SCOPE("CSelfData::ClearSingleGoods");
  for (CGoodRecord& good : m_singleGoods) good.SetId(0);
}

std::string SelfName() {
  if (g_pSelfData == nullptr) return {};
  const auto& name = g_pSelfData->OwnRecord().characterName;
  // The reference keeps the array type, so sizeof is the field's full size and a name that fills
  // it without a zero is not read past its end.
  return std::string(name, strnlen(name, sizeof name));
}

std::string SelfTextName() {
  if (g_pSelfData == nullptr) return {};
  const auto& name = g_pSelfData->OwnRecord().texts.name;
  return std::string(name, strnlen(name, sizeof name));
}

CClientData::CClientData()
    : m_pObjects(MakeClientDataObjects()),
      m_mapArray(m_pObjects->MapArray()),
      m_importHelpMgr(m_pObjects->ImportHelpMgr()),
      m_goodsPacks(MakeGoodsPacks(kGoodsPackSizes)) {
  TRACE_SCOPE("CClientData::CClientData");
  // The character lists have no initialisers of their own and would hold indeterminate bytes
  // without this.
  ZeroPlainData();
  // Linked in the body because m_extraMsgMgr is declared after m_talkMgr and is constructed later.
  m_talkMgr.SetExtraMsgMgr(&m_extraMsgMgr);
}

CClientData::~CClientData() = default;

IChatDocument& CClientData::WebDocument() {
  // Clearing also comes through here, so ClearWebText before any use makes the document first, and
  // can throw std::bad_alloc.
  if (!m_pWebText) m_pWebText = MakeChatDocument();
  return *m_pWebText;
}

CTextContext& CClientData::GetWebText() { return WebDocument().ViewedDocument(); }

void CClientData::ClearWebText() { WebDocument().Clear(); }

std::span<CGoodRecord> CClientData::GetGoodsPack(int pack) {
  return PackAt(m_goodsPacks, pack);
}

// Leaves the single good, the web text, the creation mode and the preview as they are.
void CClientData::ZeroPlainData() {
  TRACE_SCOPE("CClientData::ZeroPlainData");
  std::memset(&m_charInfo, 0, sizeof(m_charInfo));
  std::memset(m_charList, 0, sizeof(m_charList));
  std::memset(m_deletedChars, 0, sizeof(m_deletedChars));
  m_selChar = 0;
  m_selDeletedChar = 0;
  m_orderList.clear();
  ZeroGoodsPacks();
}

void CClientData::ZeroGoodsPacks() {
  TRACE_SCOPE("CClientData::ZeroGoodsPacks");
  ZeroPacks(m_goodsPacks);
}

void CClientData::ClearCharNames() {
  // An empty name marks an empty slot, so the other fields can stay; the deleted list is not
  // touched.
  for (CharSlotRecord& slot : m_charList) std::memset(slot.name, 0, sizeof(slot.name));
}

