// The message-box answers that send the requests of the trade, the boards, the magic crystals,
// the security token and the restaurant.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "protocol/WorldMsgHelpers.h"
#include "trade/EmbedIE.h"
#include "protocol/Wiring.h"
#include "world/Character.h"

namespace {

constexpr int kGoldAnswer = 1560;
constexpr std::size_t kMaxGoldDigits = 10;
constexpr int kGoldInputLimit = 7;
constexpr int kNoMoneyLineType = 12;
constexpr DWORD kNoMoneyColour = 1;
constexpr int kBoardMode = 2;

const char* const kTooMuchGold = "你没有这么多钱!";
const char* const kGoldMustGrow = "您放的金币只能比原来多，不能减少，请重新输入：";

// The gold typed into the trade: nothing for 0 or more than ten digits; the refusals name the
// reason and ask again.
void GoldIntoTrade(const BoxAnswer& answer, bool fromRootBox) {
  TRACE_SCOPE("GoldIntoTrade");
  if (g_pSelfData == nullptr || g_pGameData == nullptr || g_pGameControl == nullptr) return;
  if (std::strlen(answer.input) > kMaxGoldDigits) return;
  const long long amount = std::atoll(answer.input);
  if (amount == 0) return;
  const char* refusal = nullptr;
  if (amount > static_cast<long long>(g_pSelfData->m_character.m_record.money)) {
    if (fromRootBox) protocol::PushTalkLine(kTooMuchGold, kNoMoneyLineType, kNoMoneyColour);
    refusal = kTooMuchGold;
  } else if (amount <= g_pGameData->m_tradeData.m_nOwnGold) {
    refusal = kGoldMustGrow;
  }
  if (refusal != nullptr) {
    g_MsgBoxMgr.PopEditBox(refusal, kGoldAnswer, 0, nullptr, true, kGoldInputLimit, 0, 0, nullptr);
    return;
  }
  g_pGameControl->SEND_Trade_Money_Tackin(static_cast<std::int32_t>(amount), 0);
}
void GoldFromRootBox(CMainWnd&, const BoxAnswer& answer) { GoldIntoTrade(answer, true); }
void GoldFromQueuedBox(CMainWnd&, const BoxAnswer& answer) { GoldIntoTrade(answer, false); }

// The destroy question carries the board it asked about; a later board answer may have put
// another board into the browser's information meanwhile.
void QueryBrowserBoard(CMainWnd&, const BoxAnswer& answer) {
  TRACE_SCOPE("QueryBrowserBoard");
  const std::int32_t owner = answer.word != 0
                                 ? static_cast<std::int32_t>(answer.word)
                                 : CEmbedIE::GetInstance()->GetBoardId();
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_BBS(owner, kBoardMode);
}

void AnswerToken(CMainWnd&, const BoxAnswer& answer) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Token_Answer(reinterpret_cast<const char*>(answer.word));
}

using enum BoxAnswerKind;
constexpr BoxAnswerEntry kSideAnswers[] = {
    {1560, kRootInput, GoldFromRootBox},   {1560, kQueued, GoldFromQueuedBox}, {1611, kQueued, QueryBrowserBoard},
    {1627, kQueued, AnswerToken},
};

}  // namespace

void InstallSideAnswers() { EnterBoxAnswers(kSideAnswers); }
