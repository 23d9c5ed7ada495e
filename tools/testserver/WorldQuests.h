// The player's quests in the sample world: those quests.world defines, taken at an NPC's link
// and done by talking to the NPC each one names. The NPCs take and complete them; the quest log
// lists the taken and done ones.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace testserver {

enum class QuestState { kOffered, kTaken, kDone };

struct WorldQuest {
  WORD id = 0;
  int level = 0;
  long target = 0;  // the NPC whom talking to completes it
  std::string name;
  std::string text;  // what the NPC handing it out says, and the log shows
  std::string done;  // what the target says on completing it
  QuestState state = QuestState::kOffered;
};

class CWorldQuests {
 public:
  // False when the id is there already.
  bool Define(const WorldQuest& quest) { return quests_.emplace(quest.id, quest).second; }
  const WorldQuest* Find(WORD id) const;
  // The quest, taken when it was only offered; nothing for an unknown id.
  const WorldQuest* Take(WORD id);
  // Completes the first taken quest that talking to `npc` finishes; nothing when none does.
  const WorldQuest* CompleteAt(long npc);
  // The taken and done quests with an id above `after`, by id.
  std::vector<const WorldQuest*> Listed(WORD after) const;
  // Whether a quest is taken and not yet done.
  bool AnyTaken() const;

 private:
  std::map<WORD, WorldQuest> quests_;
};

}  // namespace testserver
