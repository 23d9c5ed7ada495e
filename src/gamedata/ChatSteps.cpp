// The chat's places in the start-up and session-reset lists (positions: gamedata/StaticData.h).
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"

namespace {

constexpr char kEmotionPath[] = "../data/help/emotion.xml";
constexpr int kClearAllChat = 12;

// Empties both histories, the chat partners and the last private target. The own block must exist
// by then, since the pointer is used unchecked.
void ClearNameHistories() {
  TRACE_SCOPE("ClearNameHistories");
  for (CNameHistory& history : g_pSelfData->m_nameHistories) history.Clear();
}

void ClearChat() {
  TRACE_SCOPE("ClearChat");
  g_pClientData->m_talkMgr.Clear(kClearAllChat);
}

void LoadEmotions() {
  TRACE_SCOPE("LoadEmotions");
  // The result is dropped: without the file the start-up goes on and emote commands simply find no
  // match.
  g_pClientData->m_emoteMgr.LoadFile(kEmotionPath);
}

void ClearExtraMessages() {
  TRACE_SCOPE("ClearExtraMessages");
  g_pClientData->m_extraMsgMgr.Clear();
}

void ClearBlockTimers() {
  TRACE_SCOPE("ClearBlockTimers");
  g_pClientData->m_blockData.Clear();
}

const DataStep kStartupNameHistories{DataStage::Startup, 90, ClearNameHistories};
const DataStep kStartupChat{DataStage::Startup, 243, ClearChat};
const DataStep kStartupEmotions{DataStage::Startup, 250, LoadEmotions};
// The same ClearChat serves start-up and reset, so both leave the line stores alike. The emote
// table has a start-up step only, as its file does not depend on the session.
const DataStep kResetChat{DataStage::Reset, 65, ClearChat};
const DataStep kResetExtraMessages{DataStage::Reset, 85, ClearExtraMessages};
const DataStep kResetBlockTimers{DataStage::Reset, 92, ClearBlockTimers};

}  // namespace
