/*
 * Puts the world message handlers on a stage where their effects can be read back. SetUp points
 * the globals at objects the fixture owns and swaps services for lambdas that append to calls_ or
 * shows_, so a test sends a message and then compares the recorded text. Because requests, service
 * calls and world calls share calls_, their relative order can be checked too. TakeCalls and
 * TakeShows empty their list as they answer, while Called only looks. OpenView is optional and
 * adds a game window with its own magic descriptions; TearDown undoes it only when it was used.
 */
#include "WorldMsgFixture.h"

#include <sstream>

#include "MagicKit.h"
#include "world/MagicShowControl.h"

namespace {

// Formats a call as its name and arguments with commas and no blanks: Call("endShowByKeys", 7, 1,
// 2) gives "endShowByKeys(7,1,2)". Expected strings in tests have to match this form exactly.
template <typename... Args>
std::string Call(const char* name, Args... args) {
  std::ostringstream text;
  text << name << "(";
  // The counter is 0 only for the first argument, so a comma goes before each later one and none
  // trails.
  int i = 0;
  ((text << (i++ ? "," : "") << args), ...);
  text << ")";
  return text.str();
}

}  // namespace

void WorldMsgTest::SetUp() {
  ProtocolTest::SetUp();
  // The clock reads now_ through this fixture, so a test moves time by assigning the member, and
  // TearDown must detach the lambda before the fixture dies.
  platform::SetTickSource([this] { return now_; });
  grid_ = std::make_unique<CMapCellGrid>();
  g_pMapCellGrid = grid_.get();
  g_pWeather = &weather_;
  g_pLight = &light_;
  g_dwMusicOverrideId = 0;
  Self().m_record.id = kSelfId;
  Self().SetTile(100, 100);
  // Saved before the first assignment below; saved later, TearDown would put the recording lambdas
  // back, and they point at a fixture that is gone.
  savedWorld_ = GetWorldServices();
  WorldServices& world = GetWorldServices();
  world.endShowsOf = [this](DWORD id, DWORD) { calls_.push_back(Call("endShowsOf", id)); };
  world.keboMoveto = [this](const char* map, const char*, int x, int y) { calls_.push_back(Call("keboMoveto", map, x, y)); };
  // These two are stubbed to do nothing, so calls to them leave no entry in calls_.
  world.createMagicOnView = [](int, DWORD, DWORD, int, int) {};
  world.keboOtherMoveto = [](const char*, const char*, const char*, int, int) {};

  g_pClientData->m_talkMgr.InitTalkCols(400);
  ProtocolServices& s = GetProtocolServices();
  // Kept as a structure rather than as text, so that a test can look at single fields. The second
  // argument is dropped, and the answer is always success.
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
  s.keboSomeOneAppear = [this](const char* name, const char*, const char*, int x, int y) {
    calls_.push_back(Call("keboSomeOneAppear", name, x, y));
  };
  s.keboShareHappiness = [this](int k, int sub, const char* text) { calls_.push_back(Call("keboShareHappiness", k, sub, text)); };
  s.keboRefreshService = [this] { calls_.push_back("keboRefreshService()"); };
  s.autoPlayOnPlayerMoved = [this](int m, int x, int y) { calls_.push_back(Call("autoPlayOnPlayerMoved", m, x, y)); };
  s.autoPlayIsActive = [] { return false; };
  // Recorded as "isHuntTarget", without the service's prefix; several auto-play entries below are
  // shortened in the same way, so search for the recorded name.
  s.autoPlayIsHuntTarget = [this](CSimpleCharacter* node) { calls_.push_back(Call("isHuntTarget", node->GetId())); };
  s.autoPlayResetStatistics = [this] { calls_.push_back("resetStatistics()"); };
  s.autoPlayStopWithReason = [this](int k, int r) { calls_.push_back(Call("stopWithReason", k, r)); };
  s.autoPlaySwitch = [this](int on) { calls_.push_back(Call("autoPlaySwitch", on)); };
  s.housePlayEffect = [this](DWORD e, int effect) {
    calls_.push_back(Call("housePlayEffect", e, effect));
    return true;
  };
  s.houseElementOp = [this](DWORD e, int mode) { calls_.push_back(Call("houseElementOp", e, mode)); };
  s.setHouseMode = [this](int mode) { calls_.push_back(Call("setHouseMode", mode)); };
  s.newbieGuideClear = [this] { calls_.push_back("newbieGuideClear()"); };
  s.setPigMonitorFlags = [this] { calls_.push_back("setPigMonitorFlags()"); };
  s.clearRestaurantEquip = [this] { calls_.push_back("clearRestaurantEquip()"); };
  s.sendChatText = [this](const char* text, int length) {
    // Only the length is recorded, not the words: a text sent with length 5 becomes
    // "sendChatText(5)".
    calls_.push_back(Call("sendChatText", std::string(text, static_cast<std::size_t>(length)).size()));
  };
  // Of the outgoing requests only ids 69 and 75 are noted here; others pass without an entry in
  // calls_.
  g_pGameControl->SetRequestObserver([this](const MsgHeader& header, const void*, std::size_t) {
    if (header.id == 69) calls_.push_back("SEND_Objects_Position()");
    if (header.id == 75) calls_.push_back("SEND_Chat_List()");
  });
}

// Loads the descriptions before the window is made, and setting view_ is what tells TearDown to
// unload them again.
void WorldMsgTest::OpenView(const std::string& magicDescription) {
  const std::string magic = datakit::magic::BuildMagicFile(magicDescription);
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  view_ = std::make_unique<CGameWnd>();
}

void WorldMsgTest::TearDown() {
  if (view_) {
    // Shows go first, then the window, and the descriptions last, the reverse of how OpenView and
    // the test built them up.
    GetMagicShowControl().ClearShows();
    view_.reset();
    GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
  }
  Registry().Clear();
  Self().Clear();
  GetWorldServices() = savedWorld_;
  // The globals are cleared before the grid is freed, so g_pMapCellGrid never points at a deleted
  // grid.
  g_pMapCellGrid = nullptr;
  g_pWeather = nullptr;
  g_pLight = nullptr;
  grid_.reset();
  platform::SetTickSource(nullptr);
  ProtocolTest::TearDown();
}

// The name is derived from the id, so id 7 is called "c7"; snprintf cuts it to the field. The kind
// is narrowed to one byte and must lie in 0 to 255.
SimpleCharacterRecord WorldMsgTest::Record(DWORD id, int kind) {
  SimpleCharacterRecord record{};
  record.id = id;
  record.looks.kind = static_cast<BYTE>(kind);
  std::snprintf(record.texts.name, sizeof record.texts.name, "c%u", id);
  return record;
}

// Goes through the real handler of message 10 instead of inserting a node directly, then looks the
// node up by id. Coordinates travel as WORDs, so negative values would wrap.
CSimpleCharacter* WorldMsgTest::Appear(DWORD id, int x, int y, int kind) {
  const SimpleCharacterRecord record = Record(id, kind);
  Handle(Message(10, Bytes(&record, sizeof record), static_cast<std::int32_t>(id), static_cast<WORD>(x),
                 static_cast<WORD>(y)));
  return Node(id);
}

// Swapping with an empty list hands out the calls so far and starts afresh, so the next check sees
// only what came after.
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

// Reads the newest line of one chat type; a missing line or one without text gives an empty string
// rather than a null pointer.
std::string WorldMsgTest::LastChatLine(int type) {
  const CTalkMsg* store = g_pClientData->m_talkMgr.GetTalk(type);
  const TalkLine* line = store->GetLine(store->GetCount() - 1);
  return line != nullptr && line->text != nullptr ? line->text : "";
}
