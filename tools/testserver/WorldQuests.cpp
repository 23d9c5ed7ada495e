// quests.world: the quests the NPCs hand out, and the quest log's pages of the taken ones.
//   quest id=N [level=N] to=NPC name=TEXT text=TEXT done=TEXT
// A link of npc.world (quest=N) hands it out with `text`; talking to `to` afterwards completes
// it and `to` says `done`. The log (273, the general list) answers the taken and done quests after
// the last one the client holds, one message 274 each, and an empty 274 once none is left. The
// task trace lists the quests taken and not yet done: sent when the world takes the connection
// (while one is taken) and whenever a quest is taken or done.
#include <algorithm>

#include "WorldFamilies.h"

namespace testserver {

const WorldQuest* CWorldQuests::Find(WORD id) const {
  const auto found = quests_.find(id);
  return found == quests_.end() ? nullptr : &found->second;
}

const WorldQuest* CWorldQuests::Take(WORD id) {
  const auto found = quests_.find(id);
  if (found == quests_.end()) return nullptr;
  if (found->second.state == QuestState::kOffered) found->second.state = QuestState::kTaken;
  return &found->second;
}

const WorldQuest* CWorldQuests::CompleteAt(long npc) {
  for (auto& [id, quest] : quests_) {
    if (quest.state != QuestState::kTaken || quest.target != npc) continue;
    quest.state = QuestState::kDone;
    return &quest;
  }
  return nullptr;
}

std::vector<const WorldQuest*> CWorldQuests::Listed(WORD after) const {
  std::vector<const WorldQuest*> listed;
  for (auto quest = quests_.upper_bound(after); quest != quests_.end(); ++quest) {
    if (quest->second.state != QuestState::kOffered) listed.push_back(&quest->second);
  }
  return listed;
}

bool CWorldQuests::AnyTaken() const {
  return std::any_of(quests_.begin(), quests_.end(),
                     [](const auto& quest) { return quest.second.state == QuestState::kTaken; });
}

void SendTaskTrace(const CWorldQuests& quests, IWorldOutput& out) {
  constexpr WORD kTaskTrace = 870;
  constexpr WORD kGroupTitle = 0;
  constexpr WORD kGroupText = 1;
  std::string body;
  for (const WorldQuest* quest : quests.Listed(0)) {
    if (quest->state == QuestState::kTaken) body += TlvItem(kGroupTitle, quest->name) + TlvItem(kGroupText, quest->text);
  }
  MsgHeader header{};
  header.id = kTaskTrace;
  out.Send(header, body);
}

namespace {

constexpr WORD kAskQuestList = 273;
constexpr WORD kListEntry = 274;
constexpr char kGeneralList[] = "taskinfo";
constexpr char kSeparator = 0x0C;
// The log's field separator; the texts NPCs say hold no marks of their talk menu either.
constexpr char kLogMarks[] = "\x0c";
constexpr char kTalkAndLogMarks[] = "\x0c<>$";
constexpr int kGeneralKind = 1;
constexpr char kTakenState[] = "进行中";
constexpr char kDoneState[] = "已完成";

class CQuestsFamily : public IWorldFamily {
 public:
  explicit CQuestsFamily(WorldState& state) : quests_(state.quests) {}

  const char* File() const override { return "quests.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind != "quest") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow({"id", "level", "to", "name", "text", "done"});
      WorldQuest quest;
      quest.id = static_cast<WORD>(record.Number("id", 1, 0xFFFF));
      quest.level = static_cast<int>(record.NumberOr("level", 1, 999, 1));
      quest.target = record.Number("to", 1, 0x7FFFFFFF);
      quest.name = record.TextWithout("name", kLogMarks);
      quest.text = record.TextWithout("text", kTalkAndLogMarks);
      quest.done = record.TextWithout("done", kTalkAndLogMarks);
      catalog.Define("quest", quest.id, record);
      catalog.Refer("npc", quest.target, record);
      quests_.Define(quest);
    }
  }

  void Start(IWorldOutput& out) override {
    if (quests_.AnyTaken()) SendTaskTrace(quests_, out);
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (message.header.id != kAskQuestList) return false;
    const WORD after = message.header.at6;
    const std::size_t wanted = message.header.at8;
    const std::vector<const WorldQuest*> listed =
        message.body == kGeneralList ? quests_.Listed(after) : std::vector<const WorldQuest*>{};
    for (std::size_t i = 0; i < listed.size() && i < wanted; ++i) SendEntry(*listed[i], out);
    if (listed.size() < wanted || wanted == 0) {
      MsgHeader end{};
      end.id = kListEntry;
      out.Send(end, {});
    }
    return true;
  }

 private:
  static void SendEntry(const WorldQuest& quest, IWorldOutput& out) {
    MsgHeader header{};
    header.id = kListEntry;
    header.at6 = quest.id;
    header.at8 = 1;  // present
    const std::string sep(1, kSeparator);
    out.Send(header, std::to_string(quest.level) + sep + std::to_string(kGeneralKind) + sep + "0" + sep + "0" + sep +
                         (quest.state == QuestState::kDone ? kDoneState : kTakenState) + sep + quest.name + sep +
                         quest.text);
  }

  CWorldQuests& quests_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeQuestsFamily(WorldState& state) { return std::make_unique<CQuestsFamily>(state); }

}  // namespace testserver
