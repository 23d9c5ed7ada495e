/*
 * Turns the outward effects of the social message handlers into data that a test can compare.
 * SetUp lets the base prepare the client, then hooks the talk manager and replaces services with
 * lambdas that append to lines_ or calls_, and finally starts recording requests. The Take
 * functions hand over a list and leave it empty, while Called searches the calls without using
 * them up. TearDown detaches the request observer and clears two global managers before the base
 * runs.
 */
#include "SocialMsgFixture.h"

#include <algorithm>

#include "events/ActivityBulletinMgr.h"
#include "events/VolcanoIslandMgr.h"

namespace {

// The text has the form name(arguments), so a call without arguments reads "voteClear()".
std::string Call(const char* name, const std::string& arguments = {}) { return std::string(name) + "(" + arguments + ")"; }

std::string Bytes(const BYTE* data, std::size_t length) {
  // The explicit length keeps zero bytes inside the data.
  return std::string(reinterpret_cast<const char*>(data), length);
}

}  // namespace

void SocialMsgTest::SetUp() {
  ProtocolTest::SetUp();
  g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& info) {
    // A line with null text is recorded as an empty one.
    lines_.push_back(SeenLine{info.type, info.text ? info.text : "", info.colour, info.speaker, info.extra, info.flag,
                              info.noAnnounce, info.length});
  });
  ProtocolServices& s = GetProtocolServices();
  // This service and keboLoggedIn give fixed answers and record nothing.
  s.assTipCount = [] { return 0; };
  s.assTipPush = [this](int kind, const char* text) {
    calls_.push_back(Call("assTipPush", std::to_string(kind) + "," + text));
  };
  s.importHelpAdd = [this](int a, int b, int id) {
    calls_.push_back(Call("importHelpAdd", std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(id)));
    // Id 0 is answered with false, any other id with true.
    return id != 0;
  };
  // Only the length is recorded here, not the bytes.
  s.guildMgrParse = [this](const char*, int length) { calls_.push_back(Call("guildMgrParse", std::to_string(length))); };
  s.keboJoinGroup = [this](const char* leader, int value) {
    calls_.push_back(Call("keboJoinGroup", std::string(leader) + "," + std::to_string(value)));
  };
  s.keboLeaveGroup = [this](int value) { calls_.push_back(Call("keboLeaveGroup", std::to_string(value))); };
  s.teamMemberParse = [this](const char* text, std::size_t length) {
    // Null is written as the word null, which keeps it apart from an empty text, recorded as
    // "teamMemberParse()".
    calls_.push_back(Call("teamMemberParse", text ? std::string(text, length) : "null"));
  };
  s.teamRoomParse = [this](const char* text, std::size_t length) {
    calls_.push_back(Call("teamRoomParse", std::string(text, length)));
  };
  s.keboAddGameFriend = [this](const char* name, int state, int last) {
    calls_.push_back(Call("keboAddGameFriend", std::string(name) + "," + std::to_string(state) + "," + std::to_string(last)));
  };
  s.keboSetGameFriendStatus = [this](const char* name, int state) {
    calls_.push_back(Call("keboSetGameFriendStatus", std::string(name) + "," + std::to_string(state)));
    // The name "Same" alone gets false, so a test can choose either answer by the name it uses.
    return std::string(name) != "Same";
  };
  s.keboDelGameFriend = [this](const char* name) { calls_.push_back(Call("keboDelGameFriend", name)); };
  s.keboLoggedIn = [] { return false; };
  s.keboOpFriendGroup = [this](int op, const char* name, const char* newName) {
    // A null newName leaves the last field empty, but its comma stays.
    calls_.push_back(Call("keboOpFriendGroup", std::to_string(op) + "," + name + "," + (newName ? newName : "")));
  };
  s.keboClearPrivateMarkers = [this] { calls_.push_back(Call("keboClearPrivateMarkers")); };
  const auto recordData = [this](const char* name) {
    // The inner lambda copies this and name, because it runs long after recordData has returned.
    // The names passed below are literals, so the copied pointer stays good.
    return [this, name](const BYTE* data, std::size_t length) { calls_.push_back(Call(name, Bytes(data, length))); };
  };
  s.loverInitialData = recordData("loverInitialData");
  s.loverAddSearchData = recordData("loverAddSearchData");
  s.loverInitialTreeData = recordData("loverInitialTreeData");
  s.playerSearchResult = recordData("playerSearchResult");
  s.weddingListParse = recordData("weddingListParse");
  s.voteParse = recordData("voteParse");
  s.voteParseSecond = recordData("voteParseSecond");
  s.weddingListClear = [this] { calls_.push_back(Call("weddingListClear")); };
  s.voteClear = [this] { calls_.push_back(Call("voteClear")); };
  s.updateTraceList = [this](int kind, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string all = std::to_string(kind);
    // Kind 1 with the pair Name and Second becomes "updateTraceList(1,Name=Second)".
    for (const auto& [name, content] : entries) all += "," + name + "=" + content;
    calls_.push_back(Call("updateTraceList", all));
  };
  RecordRequests();
}

void SocialMsgTest::TearDown() {
  // The observer goes while g_pGameControl is still there and before the base teardown, so nothing
  // sent later is recorded into this test.
  g_pGameControl->SetRequestObserver(nullptr);
  // What the handlers handed the island's party and the notice queue stays with this test.
  g_VolcanoTeamAdcMgr.ClearMembers();
  g_ActivityBulletinMgr.Clear();
  ProtocolTest::TearDown();
}

// The exchange empties the list as it returns it, so the next check sees only what came after.
std::vector<SeenLine> SocialMsgTest::TakeLines() { return std::exchange(lines_, {}); }

std::vector<std::string> SocialMsgTest::TakeCalls() { return std::exchange(calls_, {}); }

bool SocialMsgTest::Called(const std::string& call) const {
  // The whole string must match, arguments included.
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

std::vector<std::string> SocialMsgTest::TakeRequests() { return std::exchange(requests_, {}); }
