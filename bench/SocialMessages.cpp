// The social messages' two long readers next to their references in the same run: a guild page
// (753) of 20 teams and 200 members handled by the dispatcher, and a grouped friend list (449)
// of 500 names in 10 relation groups; each against one pass over the same bytes counting their
// separators. Budget: 500 µs each (release build).
#include <benchmark/benchmark.h>

#include <string>

#include "MessageWorld.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"

namespace {

void TheWorld() {
  static const bool made = (MakeMessageWorld(), true);
  (void)made;
}

std::string Message(WORD id, WORD p1, const std::string& body) {
  const MsgHeader header{0, id, p1, 0, 0};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

// Name, leader, flag, standing, notice, 20 teams, 200 members in the third list, 200 titles in
// the second.
std::string GuildPage() {
  std::string page = "红玫瑰旅团\x0D" "团长大人\x0D" "1\x0D" "12\x0D";
  for (int line = 0; line < 5; ++line) page += "今天晚上八点集合攻城\x0C";
  page += '\x0D';
  for (int team = 0; team < 20; ++team) page += "第" + std::to_string(team) + "小队\x0C";
  page += '\x0D';
  for (int member = 0; member < 200; ++member) page += "成员" + std::to_string(member) + "\x0C";
  page += '\x0D';
  for (int member = 0; member < 200; ++member) page += "封号" + std::to_string(member) + "\x0C";
  return Message(753, 0, page);
}

std::string FriendList() {
  std::string body;
  for (int group = 0; group < 10; ++group) {
    body += "分组" + std::to_string(group) + "/50/";
    for (int name = 0; name < 50; ++name) body += "好友" + std::to_string(group * 50 + name) + "/";
  }
  return Message(449, 1, body);
}

void Handle(benchmark::State& state, const std::string& message) {
  for (auto _ : state) {
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
    benchmark::ClobberMemory();
  }
}

// The reference: one pass over the message counting the separators of both kinds of list.
void Scan(benchmark::State& state, const std::string& message) {
  for (auto _ : state) {
    int marks = 0;
    for (char c : message) marks += c == '\x0C' || c == '\x0D' || c == '/';
    benchmark::DoNotOptimize(marks);
  }
}

void BM_GuildPage(benchmark::State& state) {
  TheWorld();
  Handle(state, GuildPage());
  if (g_pGameData->m_guildData.m_teams.size() != 20) state.SkipWithError("the page did not fill 20 teams");
}
BENCHMARK(BM_GuildPage)->Unit(benchmark::kMicrosecond);

void BM_GuildPageScan(benchmark::State& state) { Scan(state, GuildPage()); }
BENCHMARK(BM_GuildPageScan)->Unit(benchmark::kMicrosecond);

void BM_GroupedFriendList(benchmark::State& state) {
  TheWorld();
  Handle(state, FriendList());
  if (g_pClientData->m_nameGroups[1].GetTeamCount() != 10) state.SkipWithError("the list did not fill 10 groups");
}
BENCHMARK(BM_GroupedFriendList)->Unit(benchmark::kMicrosecond);

void BM_GroupedFriendListScan(benchmark::State& state) { Scan(state, FriendList()); }
BENCHMARK(BM_GroupedFriendListScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
