// Face-to-face trade with another player: the invitation's answer, the goods and money each
// side puts on the table, both sides' states and the end of the trade. The own offer lies in
// pack 11, the partner's in pack 12, the rest in the game data's trade record.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/GoodInFlight.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SideMsgHelpers.h"
#include "protocol/TradeEnd.h"
#include "ui/MainWin.h"
#include "world/Character.h"

using namespace protocol;

namespace {

constexpr int kOwnOffer = 11;
constexpr int kPartnerOffer = 12;
constexpr int kCmdTradeWnd = 776;
constexpr int kCmdPlayerPicker = 828;
constexpr int kCmdTradeGold = 3074;
constexpr int kBoxTradeRefused = 2825;
constexpr int kGoldType = 0;
constexpr int kSecondType = 2;

// The first empty record of a pack, or null.
CGoodRecord* FirstEmpty(int pack) { return FirstFreeRecord(CCtrlGoodIcon::PackRecords(pack)); }

// Currency kinds 0 and 1 are gold, 2 the second currency; the offer of that kind, or null.
std::int32_t* OfferOfKind(int kind, std::int32_t& gold, std::int32_t& second) {
  // The result points at the caller's own variable, so writing through it changes the trade
  // record. Kind 1 gives the gold offer, kind 2 the second currency, and kind 3 gives null, which
  // callers must check.
  if (kind == 0 || kind == 1) return &gold;
  if (kind == 2) return &second;
  return nullptr;
}

}  // namespace

// Opens the trade once the invitation is accepted: the record is marked open and gets the
// partner's name before the trade window is told to show.
void CTradeFamily::MSG_Trade_Enable(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Enable");
  CTradeData* trade = OwnTrade();
  if (length < 12 || trade == nullptr) return;
  const std::string_view body = Body(msg, length);
  trade->m_nInviteFree = 1;
  // The own-money and success handlers do nothing until this flag is set.
  trade->m_bOpen = true;
  trade->SetPartnerName(body.data(), body.size());
  // Goods left over from an earlier trade would otherwise appear as this partner's offer.
  CCtrlGoodIcon::ClearItems(kPartnerOffer, 0);
  trade->m_dwTimeLineTick = GetTickCount();
  RootWndMsg(kCmdPlayerPicker, 0, 0);
  RootWndMsg(kCmdTradeWnd, 1, 0);
}

// Both answers to an invitation set m_nInviteFree back to 1; a refusal leaves the rest of the
// trade record as it was.
void CTradeFamily::MSG_Trade_Disable(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Disable");
  CTradeData* trade = OwnTrade();
  if (length < 12 || trade == nullptr || msg == nullptr) return;
  trade->m_nInviteFree = 1;
  Alert("交易邀请被拒绝！", kBoxTradeRefused);
}

// The server has accepted the good the player put down. The tick is reset and the good in flight
// settles in the offer; a refusal goes to MSG_Trade_Tackin_Failed instead.
void CTradeFamily::MSG_Trade_Object_Confirm(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Object_Confirm");
  CTradeData* trade = OwnTrade();
  if (length < 12 || trade == nullptr || msg == nullptr || g_pSelfData == nullptr) return;
  trade->m_dwTimeLineTick = 0;
  CGoodInFlight::PlaceOffer();
}

void CTradeFamily::MSG_Trade_Tackin_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Tackin_Failed");
  if (length < 12 || msg == nullptr) return;
  CGoodInFlight::RefuseOffer();
}

void CTradeFamily::MSG_Trade_Takeout_Succese(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Takeout_Succese");
  if (length < 12 || msg == nullptr) return;
  CGoodInFlight::TakeWithdrawn();
}

void CTradeFamily::MSG_Trade_Player_Object_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Player_Object_Info");
  if (!HasWireRecord(length, 12)) return;
  CGoodRecord* free = FirstEmpty(kPartnerOffer);
  // A good that finds no empty record is only logged, and the offer already shown stays as it is.
  if (free == nullptr) {
    DebugPrintf("MSG_Trade_Player_Object_Info: the partner's offer is full, the good is not shown\n");
    return;
  }
  free->LoadWire(reinterpret_cast<const BYTE*>(msg) + 12);
}

// Removes the first good with the sent id from the partner's pack and closes the gap, so the
// remaining goods keep their order.
void CTradeFamily::MSG_Trade_Peer_Object_Takeout(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Peer_Object_Takeout");
  if (!HasWireRecord(length, 12)) return;
  GoodWire wire;
  std::memcpy(&wire, msg + 12, sizeof wire);
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(kPartnerOffer);
  const int size = CCtrlGoodIcon::FindPackMax(kPartnerOffer);
  // Id 0 marks an empty record, so searching for it would match a free place instead of a good.
  if (head == nullptr || wire.id == 0) return;
  for (int i = 0; i < size; ++i) {
    if (head[i].Wire().id != wire.id) continue;
    // Copying has to run upwards, since each record is overwritten by the one after it. With A, B,
    // C and an empty record, removing B at index 1 gives A, C, empty, empty.
    for (int j = i; j + 1 < size; ++j) head[j].Copy(head[j + 1]);
    // In a full pack the shift leaves the last good standing twice, so the last record is emptied.
    head[size - 1].SetId(0);
    return;
  }
}

// Sets the own offer to the amount the server states and the own money to the value that came with
// it. The amount replaces the former offer and is not added to it.
void CTradeFamily::MSG_Trade_Money_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Money_Info");
  MsgHeader header;
  CTradeData* trade = OwnTrade();
  if (!ReadHeader(msg, length, header) || trade == nullptr) return;
  if (!trade->m_bOpen) {
    DebugPrintf("MSG_Trade_Money_Info: no trade is open, nothing changes\n");
    return;
  }
  const int kind = header.at10;
  // A kind above 2 changes neither offer nor money, yet the tick is still reset and the window
  // still gets the message.
  if (std::int32_t* offer = OfferOfKind(kind, trade->m_nOwnGold, trade->m_nOwnSecond)) {
    *offer = header.value;
    // The header's four bytes from +6 hold the own money to show. Comparing the pointer picks its
    // type: kinds 0 and 1 both lead to the gold offer, kind 2 to the second currency.
    if (g_pSelfData != nullptr)
      g_pSelfData->m_character.SetValueByType(static_cast<DWORD>(HeaderI32At6(header)),
                                              offer == &trade->m_nOwnGold ? kGoldType : kSecondType);
  }
  trade->m_dwTimeLineTick = 0;
  // The cast through DWORD stops a negative value from being sign-extended where WPARAM has 64
  // bits: -1 arrives as 0xFFFFFFFF.
  RootWndMsg(kCmdTradeGold, static_cast<WPARAM>(static_cast<DWORD>(header.value)), kind);
}

void CTradeFamily::MSG_Trade_Peer_Money_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Peer_Money_Info");
  MsgHeader header;
  CTradeData* trade = OwnTrade();
  if (!ReadHeader(msg, length, header) || trade == nullptr) return;
  if (std::int32_t* offer = OfferOfKind(header.at10, trade->m_nPartnerGold, trade->m_nPartnerSecond))
    *offer = header.value;
}

// The header's value names the side, 0 for the own and 1 for the partner's; another value changes
// neither state but still resets the tick.
void CTradeFamily::MSG_Trade_State(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_State");
  MsgHeader header;
  CTradeData* trade = OwnTrade();
  if (!ReadHeader(msg, length, header) || trade == nullptr) return;
  const int state = header.at10;
  if (header.value == 0) trade->m_nOwnState = state;
  if (header.value == 1) trade->m_nPartnerState = state;
  // Only the partner's confirmation starts the tick; each other state message sets it to 0.
  trade->m_dwTimeLineTick = header.value == 1 && state == CTradeData::kConfirmed ? GetTickCount() : 0;
}

// The goods and gold have changed hands, so both offers are emptied and nothing returns to the
// bag, unlike in EndTradeLocally.
void CTradeFamily::MSG_Trade_Success(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Success");
  CTradeData* trade = OwnTrade();
  if (length < 12 || msg == nullptr || trade == nullptr) return;
  if (!trade->m_bOpen) {
    DebugPrintf("MSG_Trade_Success: no trade is open, nothing changes\n");
    return;
  }
  trade->ClearTradeGoods();
  CCtrlGoodIcon::ClearItems(kOwnOffer, 0);
  CCtrlGoodIcon::ClearItems(kPartnerOffer, 0);
  RootWndMsg(kCmdTradeWnd, 0, 0);
}

void CTradeFamily::MSG_Trade_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Trade_Failed");
  if (length < 12 || msg == nullptr) return;
  protocol::EndTradeLocally();
}

// The record belongs to the game data, so callers must not delete it and have to check for null.
CTradeData* protocol::OwnTrade() { return g_pGameData != nullptr ? &g_pGameData->m_tradeData : nullptr; }

// Own money of 500 with 200 offered becomes 700. The offer itself stays in the record, so the
// caller has to clear it, or a second call would add the gold again.
void protocol::ReturnOfferedGold(const CTradeData& trade) {
  if (g_pSelfData == nullptr) return;
  CCharacter& self = g_pSelfData->m_character;
  self.SetValueByType(self.m_record.money + static_cast<DWORD>(trade.m_nOwnGold), kGoldType);
}

void protocol::EndTradeLocally() {
  TRACE_SCOPE("protocol::EndTradeLocally");
  CTradeData* trade = OwnTrade();
  if (trade == nullptr) return;
  // The amount is read from the trade record, so this comes before ClearTradeGoods.
  ReturnOfferedGold(*trade);
  // The held-back goods go into the bag's empty records in order; those that find none wait
  // in the trade record for room instead of leaving the player's view.
  CGoodRecord* held = trade->GetHeldBack();
  for (int i = 0; i < CTradeData::kHeldBackGoods; ++i) {
    if (held[i].IsEmpty()) continue;
    // The search starts afresh for each good, so a record filled in an earlier round is no longer
    // free and cannot be overwritten.
    if (CGoodRecord* free = FirstEmpty(CCtrlGoodIcon::kPackWholeBag)) {
      free->Copy(held[i]);
      continue;
    }
    // The field's size serves as the print limit, so a name that fills the whole field needs no
    // closing zero.
    DebugPrintf("EndTradeLocally: no free bag record for %u %.*s, it waits for room\n", held[i].Wire().id,
                static_cast<int>(sizeof held[i].Wire().name), held[i].Wire().name);
    trade->AddWaitingGood(held[i]);
  }
  CGoodInFlight::EndTrade();
  CCtrlGoodIcon::ClearItems(kPartnerOffer, 0);
  // The held-back goods have been copied out by now; clearing the record before the loop would
  // lose them.
  trade->ClearTradeGoods();
  RootWndMsg(kCmdTradeWnd, 0, 0);
}

namespace {

const CGameControl::MsgHandlerEntry kTradeHandlers[] = {
    {673, &CGameControl::MSG_Trade_Enable},
    {674, &CGameControl::MSG_Trade_Disable},
    {675, &CGameControl::MSG_Trade_Object_Confirm},
    {676, &CGameControl::MSG_Trade_Tackin_Failed},
    {677, &CGameControl::MSG_Trade_Takeout_Succese},
    {681, &CGameControl::MSG_Trade_Failed},
    {682, &CGameControl::MSG_Trade_Player_Object_Info},
    {683, &CGameControl::MSG_Trade_Peer_Object_Takeout},
    {684, &CGameControl::MSG_Trade_Money_Info},
    {686, &CGameControl::MSG_Trade_Peer_Money_Info},
    {687, &CGameControl::MSG_Trade_Success},
    {912, &CGameControl::MSG_Trade_State},
};
const CGameControl::CMsgFamily kTradeFamily(kTradeHandlers);

}  // namespace
