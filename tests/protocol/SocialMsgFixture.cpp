#include "SocialMsgFixture.h"

#include <algorithm>

#include "quests/AssTipMgr.h"

namespace {

std::string Call(const char* name, const std::string& arguments = {}) { return std::string(name) + "(" + arguments + ")"; }

std::string Bytes(const BYTE* data, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(data), length);
}

}  // namespace

void SocialMsgTest::SetUp() {
  ProtocolTest::SetUp();
  g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& info) {
    lines_.push_back(SeenLine{info.type, info.text ? info.text : "", info.colour, info.speaker, info.extra, info.flag,
                              info.noAnnounce, info.length});
  });
  g_AssTipMgr.ClearTips();
  ProtocolServices& s = GetProtocolServices();
  s.activityBulletinPush = [this](const char* text, DWORD colour, int first, int second) {
    calls_.push_back(Call("activityBulletinPush", std::string(text) + "," + std::to_string(colour) + "," +
                                                      std::to_string(first) + "," + std::to_string(second)));
  };
  s.volcanoTeamClear = [this] { calls_.push_back(Call("volcanoTeamClear")); };
  s.volcanoTeamRebuild = [this] { calls_.push_back(Call("volcanoTeamRebuild")); };
  s.updateTraceList = [this](int kind, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string all = std::to_string(kind);
    for (const auto& [name, content] : entries) all += "," + name + "=" + content;
    calls_.push_back(Call("updateTraceList", all));
  };
  RecordRequests();
}

void SocialMsgTest::TearDown() {
  g_AssTipMgr.ClearTips();
  g_pGameControl->SetRequestObserver(nullptr);
  ProtocolTest::TearDown();
}

std::vector<SeenLine> SocialMsgTest::TakeLines() { return std::exchange(lines_, {}); }

std::vector<std::string> SocialMsgTest::TakeCalls() { return std::exchange(calls_, {}); }

bool SocialMsgTest::Called(const std::string& call) const {
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

std::vector<std::string> SocialMsgTest::TakeRequests() { return std::exchange(requests_, {}); }
