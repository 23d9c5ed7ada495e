// What the dating centre, the small partner windows and their data hand the rest of the client
// at start-up: the root window's calls on the dating-centre pages, the master search, the
// blessing board and the pet contest list, and the message handlers' slots of the blessings,
// the pet contest and the true-love vote.
#include "social/PartnerLink.h"

#include "mainwnd/FeatureWndCommands.h"
#include "protocol/ProtocolServices.h"
#include "social/LoverWnd.h"
#include "social/MasterSearchWnds.h"
#include "social/PetRun.h"
#include "social/PlayerSearchMgr.h"
#include "social/VoteResult.h"
#include "social/XmasBless.h"

namespace {

template <typename Window>
Window* As(CControl* window, const CTagClass* kind) {
  return window != nullptr && window->IsKindOf(kind) ? static_cast<Window*>(window) : nullptr;
}

void InstallWindowCalls() {
  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.createLoveWnd = [](int page) -> CControl* { return CLoverWnd::CreateLoveWnd(page); };
  calls.loveKind = [](CControl* window) {
    const CLoverWnd* page = As<CLoverWnd>(window, TAGCLASS(CLoverWnd));
    return page != nullptr ? page->GetPage() : -1;
  };
  calls.lookForMasterSetType = [](CControl* window, WPARAM mode) {
    if (CLookForMasterWnd* search = As<CLookForMasterWnd>(window, TAGCLASS(CLookForMasterWnd))) search->SetType(static_cast<int>(mode));
  };
  calls.xmasUpdate = [](CControl* window) {
    if (CXmasBlessWnd* board = As<CXmasBlessWnd>(window, TAGCLASS(CXmasBlessWnd))) board->Update();
  };
  calls.petRunUpdate = [](CControl* window) {
    if (CPetRunWnd* list = As<CPetRunWnd>(window, TAGCLASS(CPetRunWnd))) list->Update();
  };
}

void InstallMessageSlots() {
  ProtocolServices& services = GetProtocolServices();
  services.xmasBlessReady = [] { return g_XmasBlessMgr.IsReceived(); };
  services.xmasBlessAssign = [](const char* data, std::size_t length, int totalPages, int page, std::int32_t) {
    g_XmasBlessMgr.AssignData(data, length, totalPages, page);
  };
  services.petRunAssignRecords = [](const BYTE* data, int recordSize, std::size_t length) {
    g_PetRunMgr.AssignRecords(data, static_cast<std::size_t>(recordSize < 0 ? 0 : recordSize), length);
  };
  services.petRunUpdateRecord = [](const BYTE* data, std::size_t length) { g_PetRunMgr.UpdateRecord(data, length); };
  // The NPC box's ranking and the player search's reply go to the one manager.
  services.playerSearchData = [](const BYTE* data, std::size_t length) { g_PlayerSearchMgr.SetMeritRanking(data, length); };
  services.playerSearchResult = [](const BYTE* data, std::size_t length) {
    g_PlayerSearchMgr.ClearSearchData();
    g_PlayerSearchMgr.ParseSearchResult(data, length);
  };
  services.voteClear = [] { g_VoteMgr.Clear(); };
  services.voteParse = [](const BYTE* data, std::size_t length) { g_VoteMgr.ParseData(data, length); };
  services.voteParseSecond = [](const BYTE* data, std::size_t length) {
    g_VoteMgr.SetTitle(reinterpret_cast<const char*>(data), length);
  };
}

const bool kPartnerLink = (InstallPartnerLink(), true);

}  // namespace

void InstallPartnerLink() {
  InstallWindowCalls();
  InstallMessageSlots();
}
