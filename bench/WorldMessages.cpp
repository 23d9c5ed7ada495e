// One frame's drain of 2,000 actor messages over 300 characters (each in turn appears, steps,
// attacks with eight hits, is patched and leaves) next to the reference: the same number of
// messages of an id without a handler, drained by the same queue in the same run. The ratio
// of the two is the cost of the world handlers; the budget is 2 ms for the mixed drain.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "MessageWorld.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "world/ActionQueue.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kMessages = 2000;
constexpr int kActors = 300;
constexpr DWORD kFirstId = 1000;
constexpr std::size_t kRecordHead = 32;

std::string Msg(WORD id, std::int32_t value, WORD p1, WORD p2, WORD p3, const std::string& body = {}) {
  const MsgHeader header{value, id, p1, p2, p3};
  std::string bytes(sizeof header, '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  return bytes + body;
}

template <typename T>
std::string Raw(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

struct World {
  World() {
    MakeMessageWorld();
    g_pSelfData->m_character.m_record.id = 1;
  }
};

std::vector<std::string> MixedMessages() {
  std::vector<std::string> messages;
  for (int k = 0; k < kMessages; ++k) {
    const int actor = (k / 5) % kActors;
    const DWORD id = kFirstId + static_cast<DWORD>(actor);
    const WORD x = static_cast<WORD>(100 + actor % 40);
    const WORD y = static_cast<WORD>(100 + actor / 40);
    switch (k % 5) {
      case 0: {
        // The head of a player's record: whole records for all 2,000 would not fit the queue.
        SimpleCharacterRecord record{};
        record.id = id;
        messages.push_back(Msg(10, static_cast<std::int32_t>(id), x, y, 0, Raw(record).substr(0, kRecordHead)));
        break;
      }
      case 1:
        messages.push_back(Msg(11, static_cast<std::int32_t>(id), 1 << 8, static_cast<WORD>(x + 1), y));
        break;
      case 2: {
        std::string body = Raw(static_cast<std::int32_t>(kFirstId)) + Raw(DWORD{0});
        for (int h = 0; h < 8; ++h) {
          STargetEntry entry{};
          entry.id = kFirstId + static_cast<DWORD>((actor + h) % kActors);
          entry.damage = 5;
          body += Raw(entry);
        }
        messages.push_back(Msg(417, static_cast<std::int32_t>(id), 1, x, y, body));
        break;
      }
      case 3: {
        const std::string patch = Raw(WORD{1}) + Raw(WORD{173}) + std::string(1, '\x20');
        messages.push_back(Msg(689, static_cast<std::int32_t>(id), 0, 0, 0, patch));
        break;
      }
      default:
        messages.push_back(Msg(30, static_cast<std::int32_t>(id), 0, 0, 0));
        break;
    }
  }
  return messages;
}

World& TheWorld() {
  static World world;
  return world;
}

void Drain(benchmark::State& state, const std::vector<std::string>& messages) {
  TheWorld();
  for (auto _ : state) {
    for (const std::string& message : messages) {
      if (!g_pGameControl->PushMsg(message.data(), static_cast<int>(message.size()))) {
        state.SkipWithError("the messages do not fit one queue");
        return;
      }
    }
    g_pGameControl->DispatchQueuedMsgs();
    benchmark::DoNotOptimize(g_pClientData->m_mapArray.GetCharacters().size());
  }
  g_pClientData->m_mapArray.Clear();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(messages.size()));
}

void BM_WorldMessagesDrain(benchmark::State& state) {
  static const std::vector<std::string> messages = MixedMessages();
  // Without the departures every actor stays: the handlers did their work.
  TheWorld();
  for (std::size_t k = 0; k < messages.size(); ++k) {
    if (k % 5 != 4) g_pGameControl->PushMsg(messages[k].data(), static_cast<int>(messages[k].size()));
  }
  g_pGameControl->DispatchQueuedMsgs();
  const std::size_t stayed = g_pClientData->m_mapArray.GetCharacters().size();
  g_pClientData->m_mapArray.Clear();
  if (stayed != kActors) {
    state.SkipWithError("the actors did not arrive");
    return;
  }
  Drain(state, messages);
}
BENCHMARK(BM_WorldMessagesDrain)->Unit(benchmark::kMicrosecond);

// The reference: as many messages, none with a handler.
void BM_EmptyDrain(benchmark::State& state) {
  static const std::vector<std::string> messages(kMessages, Msg(65000, 0, 0, 0, 0, std::string(20, 'e')));
  Drain(state, messages);
}
BENCHMARK(BM_EmptyDrain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
