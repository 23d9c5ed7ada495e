/*
 * Runs the crash report from trace file to upload inside a temporary installation.
 * WriteCrashReport adds its facts to exception.log, asks a callback for the player's reason, and
 * then keeps the file or posts it to the address in data/game.ini, here a loopback server. Further
 * tests cover the gathered facts, the dialog that supplies the reason, the hardware text and the
 * fatal signal handlers. The tick source, g_LaunchParams, g_pGameData and the adapter provider
 * belong to the whole process, so tests that set them must put them back.
 */
#include "app/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WinMain.h"
#include "core/ConfigData.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "platform/DialogFont.h"
#include "platform/DialogModel.h"
#include "platform/Encoding.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

std::optional<std::string> Cancel(HWND) { return std::nullopt; }
// The blanks, '&' and '%' have a meaning in form encoding, so this text arrives whole only if they
// are escaped.
std::optional<std::string> Describe(HWND) { return std::string("我按了技能键 & 100%"); }
// 100 bytes more than the 800 a reason may have.
std::optional<std::string> Rambling(HWND) { return std::string(900, 'r'); }

// Undoes the form encoding of a request body: '+' is a blank and "%26" is '&'. A '%' without two
// characters after it is kept as it stands.
std::string FormDecode(const std::string& body) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '+') {
      out += ' ';
    } else if (body[i] == '%' && i + 2 < body.size()) {
      out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
      // Passes the two hex digits; the loop's own step passes the '%'.
      i += 2;
    } else {
      out += body[i];
    }
  }
  return out;
}

// Holds the tick count still for one scope, so that the run time in a report is exact. The
// destructor removes the source, or later tests would see the frozen time.
class FixedClock {
 public:
  explicit FixedClock(std::uint64_t now) {
    platform::SetTickSource([now] { return now; });
  }
  ~FixedClock() { platform::SetTickSource(nullptr); }
};

CrashFacts Facts() {
  CrashFacts facts;
  facts.versionText = "晴岚国度-v3.0.0.10R";
  // Run times are counted from here: a clock at 66000 gives 65000 ms, written as "runtime: 65S".
  facts.startTick = 1000;
  return facts;
}

// The body of the one request the service received ("" when it got none or several).
std::string SingleBody(const LoopbackHttpServer& server) {
  // An empty result makes a following substr(9) throw, so a missing or doubled request fails the
  // test.
  const std::vector<LoopbackHttpServer::Request> requests = server.Requests();
  return requests.size() == 1 ? requests[0].body : std::string();
}

}  // namespace

TEST(CrashReport, CancelledReportStaysInTheTraceAndIsNotSent) {
  TempInstall install;
  install.Write("exception.log", "00435 DeleteGame\r\n");
  FixedClock clock(66000);
  LoopbackHttpServer server;
  // The address works, so the empty request list at the end is due to the cancelled question and
  // not to a failed upload.
  install.Write("data/game.ini", "[Config]\nFeedBack=" + server.HostAndPort() + "\n");

  EXPECT_EQ(WriteCrashReport(Facts(), Cancel), CrashReportResult::kNotSent);
  const std::string log = install.Read("exception.log");
  // rfind with position 0 tests for a prefix: the earlier trace line must still come first, with
  // the report added behind it.
  EXPECT_EQ(log.rfind("00435 DeleteGame\r\nWinMain\r\n\r\n------------\r\nNo Reason!\r\n------------\r\n"
                      "\r\nversion: 晴岚国度-v3.0.0.10R\r\ndxver: 888888\r\nruntime: 65SCPU: ",
                      0),
            0u)
      << log;
  EXPECT_EQ(log.find("config:"), std::string::npos) << "no game-data object, no configuration line";
  const std::string tail = "\r\n---------------------------------------------------\r\n";
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
  // Without a callback to ask, the outcome is the same as for a cancelled question.
  EXPECT_EQ(WriteCrashReport(Facts(), nullptr), CrashReportResult::kNotSent);
  EXPECT_TRUE(server.Requests().empty());
}

TEST(CrashReport, ASentReportCarriesTheFactsAndDeletesTheTrace) {
  // The area, server and character lines belong to a report from inside the game. At the log-in
  // screen the configuration line follows the run time directly.
  const struct {
    const char* name;
    bool inGame;
    const char* expectedLines;
  } cases[] = {
      {"in the game", true, "\r\nArea:北区 Server:一服\r\nName:小明\r\nconfig: D3D,1024,32,nlt,wt\r\n"},
      {"at the log-in screen", false, "runtime: 0S\r\nconfig: D3D,1024,32,nlt,wt\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempInstall install;
    LoopbackHttpServer server;
    install.Write("data/game.ini", "[Config]\nFeedBack=" + server.HostAndPort() + "\n");
    install.Write("exception.log", "00012 CGameControl::MSG_Monster_Action\r\n");
    // Equal to the start tick, hence "runtime: 0S".
    FixedClock clock(1000);
    // Puts a user name and password into g_LaunchParams, so that the search below has something to
    // find if a report ever included them.
    ParseCommandLine("-user:someone -password:Secret123");

    CConfigData settings;
    settings.m_n32BitColor = 1;
    settings.m_nLight = 0;
    CrashFacts facts = Facts();
    facts.settings = &settings;
    facts.inGame = c.inGame;
    facts.areaName = "北区";
    facts.serverName = "一服";
    facts.charName = "小明";
    facts.gameWidth = 1024;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WriteCrashReport(facts, Describe), CrashReportResult::kSent);
    const std::string shown = ::testing::internal::GetCapturedStderr();
    // A sent trace is removed, so the next report does not carry it again.
    EXPECT_FALSE(install.Exists("exception.log"));

    const std::string body = SingleBody(server);
    // "VorelBug=" has nine characters, which is what substr(9) cuts off; the assertion must come
    // first.
    ASSERT_EQ(body.rfind("VorelBug=", 0), 0u);
    std::string report = FormDecode(body.substr(9));
    std::string expected = c.expectedLines;
    // The upload carries line breaks as "<br>", so the expected lines are converted alike. The
    // loop ends because the replacement holds no "\r\n".
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.replace(at, 2, "<br>");
    EXPECT_NE(report.find("00012 CGameControl::MSG_Monster_Action<br>WinMain<br><br>------------<br>Reason:<br>我按了技能键 & 100%<br>"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(expected), std::string::npos) << report;
    EXPECT_EQ(report.find("Area:") != std::string::npos, c.inGame);
    // Both ways out are searched: the posted body and what was printed to stderr.
    for (const std::string& text : {report, shown}) {
      EXPECT_EQ(text.find("Secret123"), std::string::npos) << "the password never reaches a report";
      EXPECT_EQ(text.find("someone"), std::string::npos);
    }
    g_LaunchParams = LaunchParams{};
  }
}

// The area comes from game.ini and falls back to "area" with id 0. The server name stays empty
// until one is chosen.
TEST(CrashReport, FactsNameTheInstallationsAreaAndTheChosenServer) {
  const struct {
    const char* name;
    const char* gameIni;
    const char* chosenServer;  // null: none chosen yet
    const char* area;
    const char* server;
    int areaId;
  } cases[] = {
      {"before a server is chosen", "[Config]\r\nArea=北区\r\nAreaID=7\r\n", nullptr, "北区", "", 7},
      {"after the server list", "[Config]\r\nArea=北区\r\nAreaID=7\r\n", "一服", "北区", "一服", 7},
      {"without an area setting", "[Config]\r\n", "一服", "area", "一服", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempInstall install;
    install.Write("data/game.ini", c.gameIni);
    CGameData data;
    data.ReadAreaSettings();
    if (c.chosenServer) data.SetServerName(c.chosenServer);
    // GatherCrashFacts reads this global. It is cleared right after the call because data is a
    // local, and facts.settings goes on pointing into data, which must therefore outlive the
    // report written below.
    g_pGameData = &data;
    CrashFacts facts = GatherCrashFacts();
    g_pGameData = nullptr;
    EXPECT_EQ(data.GetAreaID(), c.areaId);
    EXPECT_EQ(facts.areaName, c.area);
    EXPECT_EQ(facts.serverName, c.server);
    EXPECT_EQ(facts.charName, "未知角色");
    EXPECT_EQ(facts.settings, &data.GetConfig());

    // Set by hand, since the area and name lines are left out of a report from outside the game.
    facts.inGame = true;  // the world view is open
    EXPECT_EQ(WriteCrashReport(facts, Cancel), CrashReportResult::kNotSent);
    const std::string expected = std::string("\r\nArea:") + c.area + " Server:" + c.server + "\r\nName:未知角色\r\nconfig: ";
    EXPECT_NE(install.Read("exception.log").find(expected), std::string::npos) << install.Read("exception.log");
  }
}

// Two limits apply one after the other: 800 bytes for the reason, then 8000 for the whole text.
// The second is counted before line breaks become "<br>": the report expected below decodes to
// 8008 bytes, as its four breaks grow by two bytes each.
TEST(CrashReport, OnlyTheFirst8000BytesAreSentAndTheReasonIsCut) {
  {
    SCOPED_TRACE("a long description is cut to 800 bytes");
    TempInstall install;
    LoopbackHttpServer server;
    install.Write("data/game.ini", "[Config]\nFeedBack=" + server.HostAndPort() + "\n");
    EXPECT_EQ(WriteCrashReport(Facts(), Rambling), CrashReportResult::kSent);
    const std::string report = FormDecode(SingleBody(server).substr(9));
    // The dashes right behind the 800th letter show that the cut falls exactly there.
    EXPECT_NE(report.find("Reason:<br>" + std::string(800, 'r') + "<br>---"), std::string::npos) << report;
  }
  {
    SCOPED_TRACE("a long trace is sent up to its first 8000 bytes");
    TempInstall install;
    LoopbackHttpServer server;
    install.Write("data/game.ini", "[Config]\nFeedBack=" + server.HostAndPort() + "\n");
    install.Write("exception.log", std::string(7500, 'x'));
    EXPECT_EQ(WriteCrashReport(Facts(), Rambling), CrashReportResult::kSent);
    const std::string report = FormDecode(SingleBody(server).substr(9));
    // 7500 bytes, "WinMain\r\n\r\n" and "------------\r\nReason:\r\n" leave 466 bytes of the reason.
    EXPECT_EQ(report, std::string(7500, 'x') + "WinMain<br><br>------------<br>Reason:<br>" + std::string(466, 'r'));
  }
}

TEST(CrashReport, AFailedUploadShowsTheAddressAndOpensTheTrace) {
  TempInstall install;
  // The test relies on nothing answering at this address, so that the upload fails.
  install.Write("data/game.ini", "[Config]\nFeedBack=127.0.0.1:9\nSupportMail=help@example.org\n");
  // Drops records left by earlier tests; the count of one below depends on it.
  platform::TakeShellOpenRecords();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WriteCrashReport(Facts(), Describe), CrashReportResult::kSendFailed);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(install.Exists("exception.log")) << "the file stays for the player to mail";
  EXPECT_NE(shown.find("help@example.org"), std::string::npos) << shown;
  const auto opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].target.find("exception.log"), std::string::npos);
}

// No answer is treated like a cancel, so a report nobody can confirm stays on the disk.
TEST(CrashReport, HeadlessThereIsNobodyToAsk) { EXPECT_EQ(AskCrashReason(nullptr), std::nullopt); }

// The dialog as the player meets it: a description field under its labels, 发送 and 取消 below.
TEST(CrashReportDialog, EveryControlStandsWholeInsideAndEveryLabelFitsItsLine) {
  const auto font = platform::CDialogFont::Open(platform::kDialogFontPixels);
  // Label widths can be measured only with a font that has the characters.
  if (!font) GTEST_SKIP() << "no Chinese font on this desktop";
  const platform::DialogLayout dialog = platform::LayoutFromTemplate(CrashReportDialog());
  EXPECT_EQ(dialog.caption, reinterpret_cast<const char*>(u8"<<晴岚国度>>异常报告"));
  int labels = 0, edits = 0, buttons = 0;
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const platform::DialogPlacedControl& control = dialog.controls[i];
    SCOPED_TRACE(i);
    EXPECT_GT(control.right - control.left, 0);
    EXPECT_GT(control.bottom - control.top, 0);
    EXPECT_TRUE(control.left >= 0 && control.top >= 0 && control.right <= dialog.width && control.bottom <= dialog.height);
    EXPECT_TRUE(font->Covers(control.text));
    EXPECT_LE(font->Measure(control.text), control.right - control.left);
    // Compares each pair once. Two rectangles overlap when both their horizontal and vertical
    // ranges do; the strict comparisons let controls touch at an edge.
    for (std::size_t j = 0; j < i; ++j) {
      const platform::DialogPlacedControl& other = dialog.controls[j];
      EXPECT_FALSE(control.left < other.right && other.left < control.right && control.top < other.bottom &&
                   other.top < control.bottom) << "covers " << j;
    }
    labels += control.kind == platform::DialogControlKind::kLabel;
    edits += control.kind == platform::DialogControlKind::kEdit;
    buttons += control.IsButton();
  }
  EXPECT_EQ(labels, 7);
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(buttons, 2);
}

// Sending returns the typed text, or "无" for an empty field. The cancel button and Escape both
// return no reason, even when something was typed.
TEST(CrashReportDialog, TheButtonPressedDecidesWhatIsSent) {
  const platform::DialogLayout dialog = platform::LayoutFromTemplate(CrashReportDialog());
  // Captions must match exactly, including the four blanks between the two characters.
  auto find = [&dialog](const std::u32string& text) {
    for (const auto& control : dialog.controls) {
      if (control.text == text) return control;
    }
    return platform::DialogPlacedControl{};
  };
  const platform::DialogPlacedControl send = find(U"发    送"), cancel = find(U"取    消");
  auto click = [](platform::CDialogModel& model, const platform::DialogPlacedControl& button) {
    // Press and release at the same point, five pixels inside the button's corner, make one click.
    model.PointerDown(button.left + 5, button.top + 5);
    model.PointerUp(button.left + 5, button.top + 5);
  };
  struct Case {
    const char8_t* typed;
    bool sendIt;
    bool escape;
    std::optional<std::string> reason;
  };
  const Case cases[] = {
      {u8"进副本时掉线", true, false, std::string("进副本时掉线")},
      {u8"", true, false, std::string("无")},
      {u8"进副本时掉线", false, false, std::nullopt},
      {u8"进副本时掉线", false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    platform::CDialogModel model(dialog);
    model.Text(reinterpret_cast<const char*>(c.typed));  // the field has the focus when the dialog opens
    if (c.escape) {
      model.Key(platform::DialogKey::kEscape);
    } else {
      click(model, c.sendIt ? send : cancel);
    }
    // The result is read through the optional, so the dialog must have closed by now.
    ASSERT_TRUE(model.Result());
    platform::DialogResult answer = *model.Result();
    // The dialog model works in UTF-8 while the reason is expected in GBK, so the text is
    // converted before it is judged.
    answer.edit = platform::Utf8ToGbk(answer.edit);
    EXPECT_EQ(CrashReasonFromDialog(answer), c.reason) << reinterpret_cast<const char*>(c.typed);
  }
}

TEST(HwInformation, ProcessorSystemMemoryAndAdapter) {
  // Starts without a provider, whatever an earlier test installed; the adapter line must then be
  // absent.
  SetAdapterInfoProvider(nullptr);
  std::string text = GetHwInformation();
  EXPECT_EQ(text.rfind("CPU: ", 0), 0u) << text;
  EXPECT_NE(text.find("MHz,"), std::string::npos);
  EXPECT_NE(text.find("\r\nOS: "), std::string::npos);
  EXPECT_NE(text.find("mem(F/T): "), std::string::npos);
  EXPECT_NE(text.find(",PF:"), std::string::npos);
  EXPECT_NE(text.find(",V:"), std::string::npos);
  EXPECT_EQ(text.find("Viedo"), std::string::npos);

  SetAdapterInfoProvider([] { return std::string("Software rasterizer"); });
  text = GetHwInformation();
  // "Viedo: " has 7 characters and the adapter name 19, so the last 26 are the whole line. The
  // spelling is the one the report writes.
  EXPECT_EQ(text.substr(text.size() - 26), "Viedo: Software rasterizer");
  // A provider that throws costs the report just its adapter line; the exception must not leave
  // GetHwInformation.
  SetAdapterInfoProvider([]() -> std::string { throw std::runtime_error("device gone"); });
  EXPECT_EQ(GetHwInformation().find("Viedo"), std::string::npos);
  SetAdapterInfoProvider(nullptr);
}

TEST(CrashReportDeathTest, AFatalSignalWritesTheReportAndStillEndsByTheSignal) {
  // The statement runs in a child process, so the handlers and the signal leave the test program
  // itself alone. KilledBySignal requires that the handler lets the signal end the process after
  // writing, rather than exiting normally.
  EXPECT_EXIT(
      {
        InstallFatalSignalHandlers([] { std::fputs("crash report written\n", stderr); });
        std::raise(SIGABRT);
      },
      ::testing::KilledBySignal(SIGABRT), "crash report written");
}

// A signal unwinds no traced method: without a line of its own, the report would go out on top
// of the trace an earlier run left behind and read as that run's crash.
TEST(CrashReportDeathTest, AFatalSignalStartsTheTraceAfresh) {
  // Created by the parent, so the file the dying child writes is still there to be read
  // afterwards.
  TempInstall install;
  install.Write("exception.log", "00435 DeleteGame\r\n");
  EXPECT_EXIT(
      {
        RestartExceptionTrace();
        InstallFatalSignalHandlers([] { WriteCrashReport(Facts(), Cancel); });
        std::raise(SIGILL);
      },
      ::testing::KilledBySignal(SIGILL), "");
  const std::string log = install.Read("exception.log");
  // The log must begin with the signal's own line and the report behind it; the line of the
  // earlier run is gone.
  EXPECT_EQ(log.rfind("00004 SIGILL\r\nWinMain\r\n", 0), 0u) << log;
  EXPECT_EQ(log.find("DeleteGame"), std::string::npos) << log;
}
