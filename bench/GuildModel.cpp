// The whole guild picture's member list: a message 201 of 500 members in 20 groups parsed into
// a fresh model, which sorts the groups and the contribution list and builds the chat list,
// next to its reference in the same run, copying the message's bytes record by record.
// Budget: 5 ms for the parse (release build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "MessageWorld.h"
#include "gamedata/DataBlocks.h"
#include "net/Tlv.h"
#include "social/GuildMgr.h"

namespace {

constexpr int kGroups = 20;
constexpr int kMembers = 500;

std::string GroupMessage() {
  MsgHeader header{};
  header.id = CGuildMgr::kMsgId;
  header.at6 = 201;
  std::string message(reinterpret_cast<const char*>(&header), sizeof header);
  std::string body;
  for (int g = 0; g < kGroups; ++g) {
    const std::string group = g == kGroups / 2 ? "<XXX>" : "组" + std::to_string(g);
    TlvAppend(body, 6, group.data(), group.size());
    for (int m = 0; m < kMembers / kGroups; ++m) {
      const std::string name = "成员" + std::to_string(g * 100 + m);
      GuildMemberData data{};
      data.flags = static_cast<BYTE>((m % 3 == 0 ? 2 : 0) | ((m % 7) << 2));
      data.level = static_cast<BYTE>(10 + (m * 13) % 90);
      data.weekly = static_cast<WORD>(m * 31 % 200);
      data.total = static_cast<WORD>(m * 17 % 900);
      TlvAppend(body, 7, name.data(), name.size());
      TlvAppend(body, 8, &data, sizeof data);
    }
  }
  return message + body;
}

void BM_GuildGroupMessage(benchmark::State& state) {
  static const bool world = (MakeMessageWorld(), true);
  benchmark::DoNotOptimize(world);
  const std::string message = GroupMessage();
  for (auto _ : state) {
    CGuildMgr model;
    model.ParseData(message.data(), static_cast<int>(message.size()));
    benchmark::DoNotOptimize(model.chatList.data());
    if (model.chatList.size() != static_cast<std::size_t>(kMembers)) state.SkipWithError("members were lost");
  }
}
BENCHMARK(BM_GuildGroupMessage)->Unit(benchmark::kMicrosecond);

// The reference: the message's bytes copied in 22-byte pieces (a member's name and data).
void BM_GuildGroupCopy(benchmark::State& state) {
  const std::string message = GroupMessage();
  std::string copy(message.size(), '\0');
  for (auto _ : state) {
    for (std::size_t at = 0; at < message.size(); at += 22)
      std::memcpy(copy.data() + at, message.data() + at, std::min<std::size_t>(22, message.size() - at));
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_GuildGroupCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
