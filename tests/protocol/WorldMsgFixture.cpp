#include "WorldMsgFixture.h"

#include <sstream>

#include "MagicViewHelpers.h"
#include "world/MagicShowControl.h"

namespace {

template <typename... Args>
std::string Call(const char* name, Args... args) {
  std::ostringstream text;
  text << name << "(";
  int i = 0;
  ((text << (i++ ? "," : "") << args), ...);
  text << ")";
  return text.str();
}

}  // namespace

void WorldMsgTest::SetUp() {
  ProtocolTest::SetUp();
  platform::SetTickSource([this] { return now_; });
  grid_ = std::make_unique<CMapCellGrid>();
  g_pMapCellGrid = grid_.get();
  g_pWeather = &weather_;
  g_pLight = &light_;
  g_dwMusicOverrideId = 0;
  Self().m_record.id = kSelfId;
  Self().SetTile(100, 100);
  savedWorld_ = GetWorldServices();
  WorldServices& world = GetWorldServices();
  world.createMagicOnView = [](int, DWORD, DWORD, int, int) {};

  g_pClientData->m_talkMgr.InitTalkCols(400);
  ProtocolServices& s = GetProtocolServices();
  s.createMagicOnView = [this](int effect, DWORD, DWORD object, DWORD target, const MagicShowFields& fields) {
    shows_.push_back({effect, object, target, fields});
    return true;
  };
  s.createStage = [this](DWORD object, int effect, int fx, int fy, int tx, int ty) {
    calls_.push_back(Call("createStage", object, effect, fx, fy, tx, ty));
  };
  s.endShowByKeys = [this](DWORD o, int a, int b) { calls_.push_back(Call("endShowByKeys", o, a, b)); };
  s.confirmMagicUse = [this](int skill) { calls_.push_back(Call("confirmMagicUse", skill)); };
  s.restoreLastMagicUse = [this](int skill) { calls_.push_back(Call("restoreLastMagicUse", skill)); };
  s.stampUse = [this](int kind) { calls_.push_back(Call("stampUse", kind)); };
  s.effectFrameDuration = [](int) { return 0; };
  s.autoPlayOnPlayerMoved = [this](int m, int x, int y) { calls_.push_back(Call("autoPlayOnPlayerMoved", m, x, y)); };
  s.autoPlayIsActive = [] { return false; };
  s.autoPlayIsHuntTarget = [this](CSimpleCharacter* node) { calls_.push_back(Call("isHuntTarget", node->GetId())); };
  s.autoPlayResetStatistics = [this] { calls_.push_back("resetStatistics()"); };
  s.autoPlayStopWithReason = [this](int k, int r) { calls_.push_back(Call("stopWithReason", k, r)); };
  s.autoPlaySwitch = [this](int on) { calls_.push_back(Call("autoPlaySwitch", on)); };
  s.closeNpcWnd = [this](DWORD id) { calls_.push_back(Call("closeNpcWnd", id)); };
  s.closeAirHaven = [this] { calls_.push_back("closeAirHaven()"); };
  s.setPuppetIntroValue = [this](int v) { calls_.push_back(Call("setPuppetIntroValue", v)); };
  s.sendChatText = [this](const char* text, int length) {
    calls_.push_back(Call("sendChatText", std::string(text, static_cast<std::size_t>(length)).size()));
  };
  g_pGameControl->SetRequestObserver([this](const MsgHeader& header, const void*, std::size_t) {
    if (header.id == 69) calls_.push_back("SEND_Objects_Position()");
    if (header.id == 75) calls_.push_back("SEND_Chat_List()");
  });
}

void WorldMsgTest::OpenView(const std::string& magicDescription) {
  view_ = OpenMagicView(magicDescription);
}

void WorldMsgTest::TearDown() {
  CloseMagicView(view_);
  Registry().Clear();
  Self().Clear();
  GetWorldServices() = savedWorld_;
  g_pMapCellGrid = nullptr;
  g_pWeather = nullptr;
  g_pLight = nullptr;
  grid_.reset();
  platform::SetTickSource(nullptr);
  ProtocolTest::TearDown();
}

SimpleCharacterRecord WorldMsgTest::Record(DWORD id, int kind) {
  SimpleCharacterRecord record{};
  record.id = id;
  record.looks.kind = static_cast<BYTE>(kind);
  std::snprintf(record.texts.name, sizeof record.texts.name, "c%u", id);
  return record;
}

CSimpleCharacter* WorldMsgTest::Appear(DWORD id, int x, int y, int kind) {
  const SimpleCharacterRecord record = Record(id, kind);
  Handle(Message(10, Bytes(&record, sizeof record), static_cast<std::int32_t>(id), static_cast<WORD>(x),
                 static_cast<WORD>(y)));
  return Node(id);
}

std::vector<std::string> WorldMsgTest::TakeCalls() {
  std::vector<std::string> calls;
  calls.swap(calls_);
  return calls;
}

std::vector<ShowCall> WorldMsgTest::TakeShows() {
  std::vector<ShowCall> shows;
  shows.swap(shows_);
  return shows;
}

bool WorldMsgTest::Called(const std::string& call) const {
  for (const std::string& seen : calls_) {
    if (seen == call) return true;
  }
  return false;
}

std::string WorldMsgTest::LastChatLine(int type) {
  const CTalkMsg* store = g_pClientData->m_talkMgr.GetTalk(type);
  const TalkLine* line = store->GetLine(store->GetCount() - 1);
  return line != nullptr && line->text != nullptr ? line->text : "";
}
