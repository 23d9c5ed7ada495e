/*
 * Counts the revive items in the bag and picks the stack to use, and keeps the kind and loss of a
 * death read from a message body.
 */
#include "hud/RebirthMgr.h"

#include <cstring>
#include <vector>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "net/Tlv.h"

CRebirthMgr g_RebirthMgr;
ReliveDeathInfo g_ReliveDeath;

namespace {

constexpr WORD kLossItem = 1;

void ResetRebirth() { g_RebirthMgr.Clear(); }
const DataStep kResetRebirth{DataStage::Reset, 97, ResetRebirth};

}  // namespace

void CRebirthMgr::Clear() {
  m_dwTotal = 0;
  m_dwCount = 0;
  m_dwItemId = 0;
  m_wLooks = 0;
}

int CRebirthMgr::Update() {
  TRACE_SCOPE("CRebirthMgr::Update");
  Clear();
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int slots = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag);
  int smallest = 0;
  for (int slot = 0; bag != nullptr && slot < slots; ++slot) {
    const CGoodRecord& good = bag[slot];
    if (good.IsEmpty() || !good.IsGoods() || good.GetTemplateIndex() != kReviveItem) continue;
    const int size = good.GetMoveCount();
    // An id of 0 means no stack yet. Stacks of 5, 2 and 7 give the id of the 2, a count of 14 and
    // a return value of 2; equal sizes keep the earlier stack.
    if (m_dwItemId == 0 || size < smallest) {
      smallest = size;
      m_dwItemId = good.Wire().id;
    }
    m_dwCount += static_cast<DWORD>(size);
    m_wLooks = good.Wire().Looks;
  }
  m_dwTotal = m_dwCount;
  return m_dwItemId != 0 ? smallest : 0;
}

void ReliveDeathInfo::Set(int deathKind, const char* body, std::size_t length) {
  TRACE_SCOPE("ReliveDeathInfo::Set");
  kind = deathKind;
  loss = 0;
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) {
    if (item.type != kLossItem) continue;
    if (item.length >= sizeof(DWORD)) std::memcpy(&loss, item.data, sizeof(DWORD));
    // The first loss item ends the search, even if it is too short and leaves the loss at 0.
    return;
  }
}
