// The messenger bridge with the library absent, present, and present without most entries:
// the start-up and its settings, the positions and voice settings passed on, the stop
// sequence, the exit, and the "$" line.
#include <filesystem>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "platform/Library.h"
#include "social/KeboVorel.h"
#include "support/DebugOutput.h"
#include "support/TestPaths.h"

namespace {

using LogFn = const char* (*)();
using ResetFn = void (*)();
using SetUserFn = void (*)(DWORD, DWORD);

// Drives the bridge CKeboVorel against fake messenger libraries that write down the calls they
// receive as text. A test links a fake into the data folder, Init loads it, the bridge's methods
// call into it, and TakeLog reads the text and empties it, so the next expectation starts from a
// clean log. The log lives in the loaded library and is lost once nobody holds it. Tests that
// install no fake check what the bridge answers, saves and shows on its own.
constexpr char kLibrary[] = "../data/keboVorel.dll";

class KeboBridge : public SocialTest {
 protected:
  // Places lib<fake>.so in the installation's data folder as the messenger library.
  void InstallFake(const char* fake) {
    // Either fake gets the same link name, because the bridge looks for one library name. The link
    // must exist before Init, and create_symlink throws if it is already there, so a test can
    // install one fake at most.
    std::filesystem::create_symlink(testpaths::FakelibDir() / (std::string("lib") + fake + ".so"),
                                    install_.Root() / "data" / "libkeboVorel.so");
  }
  // The cast is unchecked: Fn has to match the real signature of the entry. A library that cannot
  // be loaded gives null, so TakeLog, which calls the result at once, needs an installed fake.
  template <typename Fn>
  Fn Entry(const char* name) {
    // Loading a library that is already in memory gives the same module with one more reference,
    // so the entry found here reads the very log the bridge's calls went to.
    HMODULE module = LoadLibraryA(kLibrary);
    if (module == nullptr) return nullptr;
    Fn fn = reinterpret_cast<Fn>(GetProcAddress(module, name));
    FreeLibrary(module);  // the bridge's own load keeps it in memory
    return fn;
  }
  // The calls the library saw since the last take.
  std::string TakeLog() {
    // Copied into a string before the reset, since the entry hands out a bare pointer into the
    // library's own memory.
    const std::string log = Entry<LogFn>("FakeKebo_Log")();
    Entry<ResetFn>("FakeKebo_Reset")();
    return log;
  }
  std::string Settings() const { return install_.Read("data/config.ini"); }
};

TEST_F(KeboBridge, WithoutTheLibraryEveryFeatureStaysOffAndTheSettingsAreStillSaved) {
  // Capturing starts before Init, because the failed load is reported during it.
  CapturedDebugOutput output;
  CKeboVorel bridge;
  bridge.Init("Vorel R");
  EXPECT_NE(output.Take().find("Load keboVorel.dll failed"), std::string::npos);
  EXPECT_FALSE(bridge.IsLoaded());
  EXPECT_EQ(bridge.KEBO_fini(), -1);
  EXPECT_EQ(bridge.KEBO_getCurrentUserUin(), 0u);
  EXPECT_EQ(bridge.KEBO_otherMoveto("Bob", "Map", "m1", 1, 2), 0);
  EXPECT_EQ(bridge.KEBO_setEnableAudio(0, true), 0);
  // Nothing is called, yet the choice is kept: switching audio 0 on gave IMTeamVoice=Yes, this
  // line gives IMVoiceTalk=No and the volume below gives IMMicVol=55.
  bridge.KEBO_setEnableMic(false);
  bridge.KEBO_setAudioVolume(55);
  EXPECT_FALSE(bridge.CheckInstall(true, true));
  EXPECT_EQ(bridge.GetInstalled(), 0);
  bridge.RefreshService(5);
  EXPECT_EQ(bridge.GetUpdateTick(), 0u) << "no library, no service to refresh";
  const std::string settings = Settings();
  for (const char* line : {"IMTeamVoice=Yes", "IMVoiceTalk=No", "IMMicVol=55"}) {
    EXPECT_NE(settings.find(line), std::string::npos) << line << "\n" << settings;
  }
  EXPECT_EQ(g_pGameData->GetConfig().m_nIMMicVol, 55);
  KeboStatus status;
  // Set to 9 first, so that a call which left the record untouched would be noticed.
  status.userLow = 9;
  bridge.KEBO_getMyIMStatus(&status);
  EXPECT_EQ(status.userLow, 0u) << "the status record reads as zeros";
  EXPECT_TRUE(bridge.StopService(nullptr));
}

TEST_F(KeboBridge, TheVoiceSettingsReadYesOnlyWhenTheyAreExactlyYes) {
  // Letter case does not matter, so YES counts, but Y and a quoted "yes " with its trailing space
  // do not. Missing keys give 0, 1, 1 and 80, while a volume that is no number gives 0 and not the
  // default of 80.
  struct Case {
    const char* file;
    BYTE team, invitable, talk;
    int volume;
  } cases[] = {
      {"", 0, 1, 1, 80},
      {"IMTeamVoice=YES\r\nIMVoiceInvitable=Y\r\nIMVoiceTalk=\"yes \"\r\nIMMicVol=30\r\n", 1, 0, 0, 30},
      {"IMTeamVoice=no\r\nIMVoiceInvitable=yes\r\nIMVoiceTalk=No\r\nIMMicVol=x\r\n", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    install_.Write("data/config.ini", std::string("[Config]\r\n") + c.file);
    CKeboVorel bridge;
    bridge.Init("V");
    const CConfigData& config = g_pGameData->GetConfig();
    EXPECT_EQ(config.m_bIMTeamVoice, c.team) << c.file;
    EXPECT_EQ(config.m_bIMVoiceInvitable, c.invitable) << c.file;
    EXPECT_EQ(config.m_bIMVoiceTalk, c.talk) << c.file;
    EXPECT_EQ(config.m_nIMMicVol, c.volume) << c.file;
  }
}

TEST_F(KeboBridge, TheLibraryIsFedPositionsAndSettingsAndStoppedInOrder) {
  InstallFake("keboVorel");
  CapturedDebugOutput output;
  // Held by pointer because the test destroys the bridge half-way to see what its destructor asks
  // of the library.
  auto bridge = std::make_unique<CKeboVorel>();
  bridge->Init("Vorel R");
  EXPECT_EQ(output.Take().find("KEBO_Vorel_"), std::string::npos) << "every entry is found";
  ASSERT_TRUE(bridge->IsLoaded());
  // The test's own hold keeps the library and its log in memory while bridges come and go.
  HMODULE hold = LoadLibraryA(kLibrary);
  EXPECT_EQ(TakeLog(), "init(Vorel R);");

  // An empty name, a null one and "3rd", which begins with a digit, cause no call at all. Other
  // names go through with the file name and coordinates unchanged.
  struct Move {
    const char* map;
    const char* expected;
  } moves[] = {
      {"", ""},
      {nullptr, ""},
      {"3rd", ""},
      {"Port", "moveto(1,Port,port.map,3,4);"},
      {"晴岚城", "moveto(1,晴岚城,port.map,3,4);"},
      // 20 bytes of Chinese text: cut to 18 so that no character is split.
      {"一二三四五六七八九十", "moveto(1,一二三四五六七八九,port.map,3,4);"},
  };
  for (const Move& move : moves) {
    bridge->KEBO_moveto(move.map, "port.map", 3, 4);
    EXPECT_EQ(TakeLog(), move.expected) << (move.map ? move.map : "(null)");
  }
  bridge->KEBO_otherMoveto("Bob", "Port", "port.map", 5, 6);
  // The 7 comes from the fake and is handed through; the same call without a library answers 0.
  EXPECT_EQ(bridge->KEBO_setEnableAudio(0, true), 7);
  bridge->KEBO_setEnableAudio(1, false);
  bridge->KEBO_setEnableMic(true);
  bridge->KEBO_setAudioVolume(60);
  EXPECT_EQ(TakeLog(), "other(Bob,Port,port.map,5,6);audio(0,1);audio(1,0);mic(1);volume(60);");
  // With a library loaded the tick is stored, whereas without one it stays 0.
  bridge->RefreshService(1234);
  EXPECT_EQ(bridge->GetUpdateTick(), 1234u);
  EXPECT_EQ(TakeLog(), "") << "the refresh asks the library nothing without a log-in";

  // The status is read first, then the observers are taken off by registering null, and the
  // log-out comes last. There is no fini here: that belongs to the bridge's destruction, so a
  // stopped bridge can still be used.
  const std::string stop =
      "status;RegVolumeObserver(null);RegRequestRoleInfo(null);RegChatObserver(null);RegOpIMFriendObserver(null);"
      "RegOpIMFriendGroupObserver(null);RegFriendListObserver(null);RegFriendStatusObserver(null);"
      "RegIMStatusObserver(null);RegRequestRoleDetail(null);logout;";
  bridge->StopService("group");
  bridge->StopService(nullptr);
  EXPECT_EQ(TakeLog(), stop + stop) << "a second stop repeats the calls harmlessly";

  // No user was ever seen, but the initialised library is still finalised before it goes.
  EXPECT_EQ(bridge->GetSeenMarker(), -1);
  bridge.reset();
  EXPECT_EQ(TakeLog(), "fini;");
  bridge = std::make_unique<CKeboVorel>();
  bridge->Init("again");
  EXPECT_EQ(TakeLog(), "init(again);");
  // The two halves are joined as high then low: 1 in the upper 32 bits and 5 in the lower give
  // 0x100000005. Reading this user also moves the marker from -1 to 0, which changes what the
  // destructor does below.
  Entry<SetUserFn>("FakeKebo_SetUser")(5, 1);
  EXPECT_EQ(bridge->KEBO_getCurrentUserUin(), 0x100000005ull);
  EXPECT_EQ(bridge->GetSeenMarker(), 0);
  EXPECT_FALSE(bridge->CheckInstall(false, false));
  EXPECT_EQ(TakeLog(), "status;status;");
  // Fetched before the bridge goes and called afterwards, which works because hold keeps the
  // library in memory.
  const LogFn log = Entry<LogFn>("FakeKebo_Log");
  bridge.reset();
  EXPECT_EQ(std::string(log()), stop + "fini;") << "a seen user stops the service, then the library ends";
  FreeLibrary(hold);
}

TEST_F(KeboBridge, MissingEntriesAreNamedAndTheirCallsSkipped) {
  InstallFake("keboVorelPartial");
  CapturedDebugOutput output;
  CKeboVorel bridge;
  bridge.Init("V");
  const std::string debug = output.Take();
  // The line end is part of the search text, so a name cannot match as the beginning of a longer
  // one.
  for (const char* missing : {"KEBO_Vorel_logoutServer\n", "KEBO_Vorel_stopInviteTalk\n", "KEBO_Vorel_opHintMsg\n"}) {
    EXPECT_NE(debug.find(missing), std::string::npos) << missing;
  }
  EXPECT_EQ(debug.find("KEBO_Vorel_moveto\n"), std::string::npos);
  bridge.KEBO_moveto("Port", "p", 1, 1);
  // None of the stop calls shows in the log at the end, not even the log-out: a missing entry is
  // stepped over and the stop carries on.
  bridge.StopService(nullptr);
  EXPECT_EQ(bridge.KEBO_otherMoveto("Bob", "Port", "p", 1, 1), 0);
  bridge.SetTalkPeer("Bob", 0, false);
  EXPECT_TRUE(bridge.KEBO_stopInviteTalk(nullptr, true));
  EXPECT_EQ(bridge.GetTalkPeer(nullptr), nullptr) << "the partner goes even without the library's entry";
  EXPECT_TRUE(TakeLines().empty()) << "and no text is shown";
  EXPECT_EQ(TakeLog(), "init(V);moveto(Port);");
}

TEST_F(KeboBridge, DollarLinesTellThatTheMessengerCannotDeliverThem) {
  CKeboVorel bridge;
  // Blank lines show nothing. A lone "$" is answered with the text for an empty name, and in the
  // last case the name ends at the space, so the message text after it is not shown.
  struct Case {
    const char* line;
    const char* shown;  // null: nothing
  } cases[] = {
      {"   ", nullptr},
      {"", nullptr},
      {"$", "你没有登陆语桥或语桥中不存在该好友 空名字"},
      {"$张三 你好", "你没有登陆语桥或语桥中不存在该好友 张三"},
  };
  for (const Case& c : cases) {
    // Set to 77 before each line, so the 0 expected afterwards proves that even a line showing
    // nothing drops the target.
    bridge.SetWhisperTarget(77);
    bridge.SEND_Message_Private(c.line, static_cast<int>(std::strlen(c.line)), 0);
    EXPECT_EQ(bridge.GetWhisperTarget(), 0u) << c.line;
    const std::vector<std::string> lines = TakeLines();
    if (c.shown == nullptr) {
      EXPECT_TRUE(lines.empty()) << c.line;
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{c.shown}) << c.line;
      EXPECT_EQ(lineTypes_.back(), 3);
      EXPECT_EQ(lineColours_.back(), 251u);
    }
  }
  EXPECT_TRUE(requests_.empty()) << "nothing reaches the server";
}

TEST_F(KeboBridge, TeamRolesAndPromptsWithoutThePlayerData) {
  CKeboVorel bridge;
  TeamMemberRecord leader{0, 1, 0, "Lead"};
  TeamMemberRecord member{0, 0, 0, "Mem"};
  g_pGameData->m_teamList.Add(leader);
  g_pGameData->m_teamList.Add(member);
  // The role is 1 for the record with its second value set and 0 for the other. As 0 is a real
  // role, an unknown name has to be told by -1.
  EXPECT_EQ(bridge.GetTeamMemberRole("Lead"), 1);
  EXPECT_EQ(bridge.GetTeamMemberRole("Mem"), 0);
  EXPECT_EQ(bridge.GetTeamMemberRole("Out"), -1);
  // Taken away for one call only. The check below is an EXPECT, which goes on after a failure, so
  // the pointer is put back in either case; an ASSERT would return before that.
  CSelfData* self = std::exchange(g_pSelfData, nullptr);
  EXPECT_EQ(bridge.PromptIMMsg("%s", "lost"), 0);
  g_pSelfData = self;
  EXPECT_TRUE(TakeLines().empty());
}

}  // namespace
