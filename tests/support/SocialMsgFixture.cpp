/*
 * Keeps the talk lines and trace list updates that the client produces as plain values a test can
 * compare. SetUp runs the base fixture first, then hooks the talk manager and the service table,
 * and the Take functions hand over what has gathered and leave the list empty. Tips are cleared at
 * both ends, so none pass from one test to the next.
 */
#include "support/SocialMsgFixture.h"

#include <algorithm>

#include "events/ActivityBulletinMgr.h"
#include "events/VolcanoIslandMgr.h"
#include "quests/AssTipMgr.h"

void SocialMsgTest::SetUp() {
  ProtocolTest::SetUp();
  g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& info) {
    lines_.push_back(SeenLine{info.type, info.text ? info.text : "", info.colour, info.speaker, info.extra, info.flag,
                              info.noAnnounce, info.length});
  });
  g_AssTipMgr.ClearTips();
  ProtocolServices& s = GetProtocolServices();
  s.updateTraceList = [this](int kind, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Kind 2 with the one entry {a, b} gives "2,a=b".
    std::string all = std::to_string(kind);
    for (const auto& [name, content] : entries) all += "," + name + "=" + content;
    calls_.push_back(CallText("updateTraceList", all));
  };
  RecordRequests();
}

void SocialMsgTest::TearDown() {
  g_AssTipMgr.ClearTips();
  // What the handlers handed the island's party and the notice queue stays with this test.
  g_VolcanoTeamAdcMgr.ClearMembers();
  g_ActivityBulletinMgr.Clear();
  ProtocolTest::TearDown();
}

std::vector<SeenLine> SocialMsgTest::TakeLines() { return std::exchange(lines_, {}); }

std::vector<std::string> SocialMsgTest::TakeCalls() { return std::exchange(calls_, {}); }

// Matches the whole recorded text and leaves the list as it is.
bool SocialMsgTest::Called(const std::string& call) const {
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

std::vector<std::string> SocialMsgTest::TakeRequests() { return requests_.Take(); }
