// The quest family: the quest list for the quest window, the quest texts and the task trace of
// the two trace panels.
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TaskTrace.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

constexpr int kMissionListEvent = 3077;
// Sent with 1 and the result word for a stop answer, with 2 for the other answers.
constexpr int kMissionInfo = 1297;
constexpr int kResultStart = 10;
// One past the last byte: the word fills +10 to +13, so a message needs at least 14 bytes to hold
// it.
constexpr int kResultEnd = 14;
constexpr int kTaskTraceWnd = 4473;
constexpr int kActivityTraceWnd = 4474;
constexpr int kTraceRefresh = 100;
// The values are the list kinds that the updateTraceList slot expects.
enum TraceList { kTaskList = 0, kActivityList = 1 };

using TraceEntries = std::vector<std::pair<std::string, std::string>>;

}  // namespace

void CQuestFamily::MSG_Mission_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Mission_List");
  // The window gets the message's own pointer, not a copy, so it has to read the list during this
  // call.
  RootWndMsg(kMissionListEvent, reinterpret_cast<WPARAM>(msg), static_cast<LPARAM>(length));
}

void CQuestFamily::MSG_Mission_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Mission_Info");
  MsgHeader header;
  if (g_pGameData == nullptr || !ReadHeader(msg, length, header)) return;
  const std::string text = BodyText(msg, length);
  COtherSimpleData& simple = g_pGameData->m_simpleData;
  // A stop answer carries a four-byte result word from +10, read only when the message holds it.
  if (header.at10 != 0 && length >= kResultEnd) {
    // Five bytes for a four-byte word: memcpy fills the first four and the zero behind them ends
    // the string.
    char word[kResultEnd - kResultStart + 1] = {};
    std::memcpy(word, msg + kResultStart, kResultEnd - kResultStart);
    simple.m_strQuestResult = word;
    simple.m_nQuestId = header.at10;
    simple.m_strQuestText = text;
    // The word lives on this stack frame; that is enough because the root window has finished with
    // it when the call returns.
    RootWndMsg(kMissionInfo, 1, reinterpret_cast<LPARAM>(word));
    return;
  }
  // Also reached when +10 is set but the message is shorter than 14 bytes. This path leaves the
  // quest id, result and first text untouched.
  simple.m_nQuestValues[0] = header.at6;
  simple.m_nQuestValues[1] = header.at8;
  simple.m_strQuestText2 = text;
  RootWndMsg(kMissionInfo, 2);
}

void CQuestFamily::MSG_TaskTrace(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_TaskTrace");
  const std::string_view body = Body(msg, length);
  // An empty body arrives here as a null pointer with size 0.
  const TaskTrace trace = ReadTaskTrace(body.data(), body.size());
  TraceEntries tasks;
  for (const TaskTraceGroup& group : trace.groups) tasks.emplace_back(group.title, group.text);
  TraceEntries activities;
  for (const TaskTraceEntry& entry : trace.entries) activities.emplace_back(entry.name, entry.second);
  ProtocolServices& services = GetProtocolServices();
  // Both lists are handed over even when one is empty, and before the refresh commands, so that
  // the panels redraw from the new entries.
  services.updateTraceList(static_cast<int>(kTaskList), tasks);
  services.updateTraceList(static_cast<int>(kActivityList), activities);
  RootWndMsg(kTaskTraceWnd, kTraceRefresh);
  RootWndMsg(kActivityTraceWnd, kTraceRefresh);
}

namespace {

const CGameControl::MsgHandlerEntry kQuestHandlers[] = {
    {274, &CGameControl::MSG_Mission_List},
    {400, &CGameControl::MSG_Mission_Info},
    {870, &CGameControl::MSG_TaskTrace},
};
// Nothing uses this object by name; constructing it hands over the table, so a new handler needs
// its row above.
const CGameControl::CMsgFamily kQuestFamily(kQuestHandlers);

}  // namespace
