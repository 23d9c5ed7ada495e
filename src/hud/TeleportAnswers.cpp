// The message-box answers of the house teleports: following a fireplace target, searching
// around a chosen point, showing the points found, and the fixed-point teleporter's teleport
// alone.
#include <string>

#include "core/Trace.h"
#include "housing/HouseMiscMgr.h"
#include "hud/TransportPointList.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "hud/Wiring.h"

namespace {

constexpr int kFollowOperation = 37;
constexpr int kTargetSearchOperation = 34;
constexpr int kMapSearchOperation = 39;
constexpr int kShowTargetsOperation = 45;

void FollowTarget(CMainWnd&, const BoxAnswer&) {
  TRACE_SCOPE("FollowTarget");
  if (g_pGameControl == nullptr) return;
  const CHouseTargetData::Target& chosen = g_HouseTargetData.chosen;
  // The two texts are joined by one NUL, and the size is passed along because the body cannot be
  // read as a C string: "ab" and "cd" make 5 bytes.
  const std::string body = chosen.text + '\0' + chosen.second;
  g_pGameControl->SEND_HouseOper(kFollowOperation, body.data(), body.size());
}

// One flag picks both the text and the operation, so the two must stay paired. The body is x and y
// as WORDs, then the text with no terminator. Coordinates keep only their low 16 bits.
void SearchAround(bool allowChoosing) {
  TRACE_SCOPE("SearchAround");
  if (g_pGameControl == nullptr) return;
  const CHouseTargetData& centre = g_HouseTargetData;
  const bool mapSearch = centre.mapSearch != 0;
  std::string body;
  Append(body, static_cast<WORD>(centre.valueX));
  Append(body, static_cast<WORD>(centre.valueY));
  body += mapSearch ? centre.destinationText : centre.fireplaceText;
  g_pGameControl->SEND_HouseOper(mapSearch ? kMapSearchOperation : kTargetSearchOperation, body.data(), body.size());
  // Set only for the root's box and only after a request has gone out; without a game connection
  // the flag stays as it was.
  if (allowChoosing) g_TransportPointList.m_bChoosingAllowed = true;
}
void SearchAroundFromRootBox(CMainWnd&, const BoxAnswer&) { SearchAround(true); }
void SearchAroundFromQueuedBox(CMainWnd&, const BoxAnswer&) { SearchAround(false); }

void ShowTargetsFound(CMainWnd&, const BoxAnswer&) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kShowTargetsOperation);
}

// False makes the request's last byte '0', for no team.
void TeleportAlone(CMainWnd&, const BoxAnswer&) { g_TransportPointList.SendPointTeleport(false); }

using enum BoxAnswerKind;
// The same box number may act differently by kind: 1616 allows choosing only when answered as
// kRootOk. Number 1619 is entered for kQueued alone.
constexpr BoxAnswerEntry kAnswers[] = {
    {1614, kRootOk, FollowTarget},           {1614, kQueued, FollowTarget},
    {1616, kRootOk, SearchAroundFromRootBox}, {1616, kQueued, SearchAroundFromQueuedBox},
    {1617, kRootOk, ShowTargetsFound},       {1617, kQueued, ShowTargetsFound},
    {1619, kQueued, TeleportAlone},
};

}  // namespace

void InstallTeleportAnswers() { EnterBoxAnswers(kAnswers); }
