/*
 * Extends the protocol fixture with a steered clock, a cell grid, weather and light, published
 * through globals while a test runs. Tests feed in messages, then read back the recorded calls,
 * the running magic shows or the last chat line. TearDown restores the world services and
 * withdraws the globals before the base fixture goes.
 */
#include "support/WorldMsgFixture.h"

#include <algorithm>
#include <utility>

#include "support/MagicViewHelpers.h"
#include "world/AutoPlay.h"
#include "world/MagicShowControl.h"

void WorldMsgTest::SetUp() {
  ProtocolTest::SetUp();
  platform::SetTickSource([this] { return now_; });
  grid_ = std::make_unique<CMapCellGrid>();
  g_pMapCellGrid = grid_.get();
  g_pWeather = &weather_;
  g_pLight = &light_;
  g_dwMusicOverrideId = 0;
  Self().SetTile(100, 100);
  savedWorld_ = GetWorldServices();

  g_pClientData->m_talkMgr.InitTalkCols(400);
  RecordRequests();
}

// Only ids 69, 75 and 3030 become call texts here; 3030 also carries its body, so a test can
// compare what was sent.
void WorldMsgTest::OnRequestRecorded(const MsgHeader& header, const std::string& body) {
  if (header.id == 69) calls_.push_back("SEND_Objects_Position()");
  if (header.id == 75) calls_.push_back("SEND_Chat_List()");
  if (header.id == 3030) calls_.push_back(CallText("SEND_Message_Send", body));
}

// Kinds {5, 7} give one shared effect line, then "magic 5 ..." with its own stage line, then
// "magic 7 ..." with another.
void WorldMsgTest::OpenView(std::initializer_list<int> kinds) {
  std::string description = "effect 1 1 4 40 0 0 1 4 1 0\n";
  for (int kind : kinds) description += "magic " + std::to_string(kind) + " 0 m 0 0 0\nstage 1 1 0\n";
  OpenView(description);
}

void WorldMsgTest::OpenView(const std::string& magicDescription) {
  view_ = OpenMagicView(magicDescription);
}

void WorldMsgTest::TearDown() {
  CloseMagicView(view_);
  GetAutoPlay().Switch(false);
  Registry().Clear();
  Self().Clear();
  GetWorldServices() = savedWorld_;
  // The globals are nulled before the grid is freed, so none is left pointing at a dead object.
  g_pMapCellGrid = nullptr;
  g_pWeather = nullptr;
  g_pLight = nullptr;
  grid_.reset();
  platform::SetTickSource(nullptr);
  ProtocolTest::TearDown();
}

// Fields not set here stay zero. The kind is cut to one byte, and id 7 gets the name "c7".
SimpleCharacterRecord WorldMsgTest::Record(DWORD id, int kind) {
  SimpleCharacterRecord record{};
  record.id = id;
  record.looks.kind = static_cast<BYTE>(kind);
  std::snprintf(record.texts.name, sizeof record.texts.name, "c%u", id);
  return record;
}

// The character is made by handling message 10 rather than put in place directly; the result is
// whatever Node finds under the id afterwards.
CSimpleCharacter* WorldMsgTest::Appear(DWORD id, int x, int y, int kind) {
  const SimpleCharacterRecord record = Record(id, kind);
  Handle(Message(10, Bytes(&record, sizeof record), static_cast<std::int32_t>(id), static_cast<WORD>(x),
                 static_cast<WORD>(y)));
  return Node(id);
}

std::vector<std::string> WorldMsgTest::TakeCalls() { return calls_.Take(); }

std::vector<MadeShow> WorldMsgTest::TakeShows() {
  CMagicShowControl& control = GetMagicShowControl();
  std::vector<std::pair<DWORD, MadeShow>> made;
  for (const magic_show_t* show = control.GetRunning(); show != nullptr; show = show->next) {
    const magic_ref_count_t& ref = *show->ref;
    MadeShow seen{ref.kind, ref.caster, ref.target, {ref.values[0], ref.values[1], ref.values[2]},
                  show->x, show->y, show->vx, show->vy, show->blasted, show->value};
    made.emplace_back(ref.serial, seen);
  }
  // Sorting by serial makes the result independent of the order of the running list.
  std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The values are already copied, so clearing is harmless to them and the next take starts
  // afresh.
  control.ClearShows();
  std::vector<MadeShow> shows;
  for (const auto& entry : made) shows.push_back(entry.second);
  return shows;
}

// Matches the whole text exactly and leaves the record in place, unlike TakeCalls.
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
