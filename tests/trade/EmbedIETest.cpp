/*
 * Drives the CEmbedIE instance against a fake page library that writes down every call made on it,
 * so a test can compare a whole run of calls as one string. Page values enter through the fake's
 * exported functions, pass the client's receiver and leave as server requests, window commands or
 * stored values. Requests are caught by a recorded link, and time is a counter the tests move by
 * hand. CEmbedIE outlives a single test, so it is Reset on both sides of each fixture test. The
 * fake's log has to be cleared after that Reset, or it would start with leftovers.
 */
#include "trade/EmbedIE.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Process.h"
#include "gamedata/DataBlocks.h"
#include "housing/HomeDetailMgr.h"
#include "net/GameControl.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "support/CompanionFixture.h"
#include "support/RequestRecorder.h"
#include "support/UiTestSupport.h"
#include "world/Character.h"

namespace {

using LogFn = const char* (*)();
using ClearFn = void (*)();
using ValueFn = int (*)(int page, const char* event, const char* value);
using NotifyFn = int (*)(int page);
using ThroughFn = int (*)(int page, int other, const char* event, const char* value);
using CountFn = int (*)();

// A recorded request: the header copied by value and the body bytes. The tests name header fields
// by byte offset from the start of the header, such as Word(6) or Dword(8). The offset plus the
// size read must stay inside MsgHeader, because nothing checks it.
struct SentRequest {
  MsgHeader header;
  std::string body;
  WORD Word(std::size_t offset) const {
    // Copied byte by byte, so an offset that is not aligned for the type is still a valid read.
    WORD v;
    std::memcpy(&v, reinterpret_cast<const BYTE*>(&header) + offset, sizeof v);
    return v;
  }
  DWORD Dword(std::size_t offset) const {
    DWORD v;
    std::memcpy(&v, reinterpret_cast<const BYTE*>(&header) + offset, sizeof v);
    return v;
  }
};

// The stand-in library lies in the suite's installation for the whole program: once loaded,
// the client keeps it.
class EmbedIE : public ::testing::Test {
 protected:
  // The install directory has to exist before the fake library can be put into it, and the library
  // has to be there before LoadLibraryA looks for it.
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    InstallFakeLibrary(*install_, "PageView", "pageview");
    // Held for the suite, so that the entries the tests read stay mapped before the client loads it.
    module_ = LoadLibraryA(kPageViewLibrary);
  }
  // The suite gives back its own handle before the directory that holds the library file goes.
  static void TearDownTestSuite() {
    FreeLibrary(module_);
    install_.reset();
  }

  // Builds the world in order of dependence: the globals the client reads come first, then the
  // link and clock, and the CEmbedIE instance is reset last. Clearing the fake's log and taking
  // the shell records after Reset gives the test empty ones to start from.
  void SetUp() override {
    // A fatal failure here ends SetUp, and gtest then skips the test body.
    ASSERT_TRUE(std::filesystem::current_path() == install_->Root() / "bin");
    install_->Write("data/game.ini", "[Config]\n");
    // Made-up handle numbers. What counts is that they are not null: without a main window
    // CreateWeb returns no page.
    g_hMainWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
    g_hInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x5678));
    g_pStream = &stream_;
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    // The body is copied by its length, so zero bytes inside it are kept and the record does not
    // depend on the sender's buffer.
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      requests_.push_back({header, std::string(static_cast<const char*>(body), length)});
    });
    // The lambda reads now_ through this fixture, so adding to now_ moves the client's clock.
    // TearDown has to remove it before the fixture object is gone.
    platform::SetTickSource([this] { return now_; });
    root_ = std::make_unique<uitest::TestRoot>();
    ie_ = CEmbedIE::GetInstance();
    ie_->Reset();
    Clear();
    platform::TakeShellOpenRecords();
  }
  // Takes things down in roughly the reverse order. CEmbedIE is reset while the stream, link and
  // control still exist, and the global pointers to the control and the character data are nulled
  // before their objects are freed.
  void TearDown() override {
    ie_->Reset();
    g_HomeDetailMgr.Property().Clear();
    root_.reset();
    platform::SetTickSource(nullptr);
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    g_pStream = nullptr;
    g_hMainWnd = nullptr;
    g_hInstance = nullptr;
  }

  static std::string Log() {
    LogFn log = FakeEntry<LogFn>(kPageViewLibrary, "FakePageView_Log");
    // A missing export gives a marker text, so the comparison fails with a readable cause instead
    // of a call through null.
    return log ? log() : "(no fake library)";
  }
  static void Clear() {
    if (ClearFn clear = FakeEntry<ClearFn>(kPageViewLibrary, "FakePageView_Clear")) clear();
  }
  // Doubles as the number of the newest page, the n in "create#n". It does not fall when a page is
  // released: the balance test still finds the log-in page at Pages() - 1 after destroying the
  // page made after it.
  static int Pages() {
    CountFn count = FakeEntry<CountFn>(kPageViewLibrary, "FakePageView_PageCount");
    return count ? count() : 0;
  }
  // The log-in page reports a value; false when it has no such watch.
  static bool Report(const char* event, const char* value) {
    // The value is sent from the newest page, so this speaks for the log-in page just as long as
    // no other page was made after it.
    ValueFn fn = FakeEntry<ValueFn>(kPageViewLibrary, "FakePageView_Value");
    return fn != nullptr && fn(Pages(), event, value) != 0;
  }
  static void Notify() {
    if (NotifyFn fn = FakeEntry<NotifyFn>(kPageViewLibrary, "FakePageView_Notify")) fn(Pages());
  }
  // A log-in request a little over the throttle after the last one.
  int Request(int kind) {
    // Adds 2001 ms before asking, so tests can call this in a row without meeting the throttle.
    now_ += CEmbedIE::kRequestInterval + 1;
    return ie_->SendGUIDRequest(kind);
  }
  std::vector<int> Commands() const {
    std::vector<int> codes;
    // Packs a command's code and first argument into one number: code 897 with argument 1 gives
    // 8971. This stays unambiguous while the argument is a single digit.
    for (const auto& c : root_->commands) codes.push_back(c.code * 10 + c.first);
    return codes;
  }
  // The player's own house stands out and is the current house record.
  void OwnHouse(DWORD house, bool boardOpen) {
    // The same number goes into the character's record and the house record. A board with this
    // number is then the player's own, and any other number is somebody else's.
    self_->m_character.m_record.cottageState = house;
    CHomeDetailMgr::CHomeProperty& property = g_HomeDetailMgr.Property();
    property.houseId = house;
    property.owner = "屋主";
    property.board = boardOpen ? 1 : 0;
  }

  static std::unique_ptr<TempInstall> install_;
  static inline HMODULE module_ = nullptr;
  CStream stream_;
  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CGameControl> control_;
  std::unique_ptr<uitest::TestRoot> root_;
  netrec::RecordedList<SentRequest> requests_;
  // Optional so that SetUp can start recording after the control exists and TearDown can stop it
  // before the control goes.
  std::optional<netrec::CRecordedLink> link_;
  std::uint64_t now_ = 500000;
  CEmbedIE* ie_ = nullptr;
};
std::unique_ptr<TempInstall> EmbedIE::install_;

TEST(EmbedIEAbsent, WithoutTheLibraryNoPageIsMadeAndNoRequestStarts) {
  // A fresh process: the library must never have been loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process whose failed expectations would not reach this one. Its
  // three checks are therefore folded into the exit code: 0 when there is no page, the request
  // answered 0 and no page counts as open.
  EXPECT_EXIT(
      {
        TempInstall install;
        g_hMainWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
        g_hInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x5678));
        CStream stream;
        g_pStream = &stream;
        platform::SetTickSource([] { return std::uint64_t{100000}; });
        IWebPage* page = CEmbedIE::CreateWeb(nullptr);
        const int answer = CEmbedIE::GetInstance()->SendGUIDRequest(CEmbedIE::kGuidMall);
        std::exit(page == nullptr && answer == 0 && CEmbedIE::GetOpenPages() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(EmbedIE, PagesAreMadePlacedAndReleasedThroughTheLibrary) {
  g_hMainWnd = nullptr;
  EXPECT_EQ(CEmbedIE::CreateWeb(nullptr), nullptr) << "no main window, no page";
  g_hMainWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));

  CControl owner;
  owner.m_nScreenX = 30;
  owner.m_nScreenY = 40;
  IWebPage* page = CEmbedIE::CreateWeb(&owner);
  ASSERT_NE(page, nullptr);
  const std::string n = std::to_string(Pages());
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 1);
  // The rectangle is relative to the owner: 30 + 5 and 40 + 6 give the 35,46 in the log, while the
  // size 100 by 50 passes unchanged. The next two calls lack an owner or a page and leave no
  // entry.
  CEmbedIE::MoveWeb(page, &owner, PageViewRect{5, 6, 100, 50});
  CEmbedIE::MoveWeb(page, nullptr, PageViewRect{5, 6, 100, 50});
  CEmbedIE::MoveWeb(nullptr, &owner, PageViewRect{5, 6, 100, 50});
  // Takes the pointer by reference and nulls it, which is why the repeated call below adds no
  // second release to the log.
  CEmbedIE::DestroyWeb(page);
  EXPECT_EQ(page, nullptr);
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 0);
  CEmbedIE::DestroyWeb(page);  // a second release finds nothing
  EXPECT_EQ(Log(), "create#" + n + "(80000000,0,0,0,0,window,instance);move#" + n + "(35,46,100,50,1);release#" + n + "();");
}

TEST_F(EmbedIE, ALogInRequestNavigatesTheHiddenPageOfItsKind) {
  struct Case {
    int kind;
    const char* setting;
    const char* address;
  };
  // An address from the ini replaces the built-in one when it starts with http or https and is
  // longer than the bare "http:". Other settings fall back to the default of the request's kind.
  const Case cases[] = {
      {CEmbedIE::kGuidMall, "", "https://mall.vorel.example/guid.aspx"},
      {CEmbedIE::kGuidMall, "VorelGuid=http://shop.example/g", "http://shop.example/g"},
      {CEmbedIE::kGuidMall, "VorelGuid=http:", "https://mall.vorel.example/guid.aspx"},  // five characters
      {CEmbedIE::kGuidMall, "VorelGuid=file:///etc/passwd", "https://mall.vorel.example/guid.aspx"},
      {CEmbedIE::kGuidBoard, "VorelBBSGuid=HTTPS://Board.Example/A", "https://board.example/a"},  // read lower-cased
      {CEmbedIE::kGuidQuestionBar, "", "https://bbs.vorel.example/authid.ashx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // The setting is written before the request that uses it. Reset then drops the page of the
    // previous case, so each case logs a fresh create, and Clear follows so that the log begins
    // with that create.
    install_->Write("data/game.ini", std::string("[Config]\n") + c.setting + "\n");
    ie_->Reset();
    Clear();
    EXPECT_EQ(Request(c.kind), 1);
    const std::string n = std::to_string(Pages());
    const std::string watch = "watch#" + n + "(";
    // The order is part of the check: the eight watches and the receiver are in place before the
    // page navigates, so no value can be reported before someone listens. The closing show with 0
    // keeps the page hidden.
    EXPECT_EQ(Log(), "create#" + n + "(80000000,0,0,0,0,window,instance);" + watch + "GUID,guid);" + watch +
                         "VMALLOUTPUT,balance);" + watch + "系统提示信息,VorelReturnID);" + watch +
                         "系统提示信息,VorelReturnTitle);" + watch + "系统提示信息,VorelSummary);" + watch +
                         "系统提示信息,VorelServerID);" + watch + "系统提示信息,VorelAreaID);" + watch +
                         "系统提示信息,VorelTopicID);sink#" + n + "(receiver);navigate#" + n + "(" + c.address +
                         ",0);show#" + n + "(0);");
    EXPECT_TRUE(ie_->IsRequestPending());
    EXPECT_EQ(ie_->GetGuidTag(), c.kind);
  }
  // The charge kind starts the system browser instead; the page stays hidden and unused.
  Clear();
  EXPECT_EQ(Request(CEmbedIE::kGuidCharge), 1);
  // No create and no navigate: the page left from the last case is reused and merely hidden again.
  EXPECT_EQ(Log(), "show#" + std::to_string(Pages()) + "(0);");
  const auto opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, "https://pay.vorel.example/");
}

TEST_F(EmbedIE, RequestsCloserThanTwoSecondsAreRefused) {
  ASSERT_EQ(Request(CEmbedIE::kGuidMall), 1);
  now_ += CEmbedIE::kRequestInterval;  // exactly 2000 ms later
  Clear();
  // At exactly 2000 ms the request is still refused, and it leaves no trace: no page call, and the
  // tag of the earlier request stays.
  EXPECT_EQ(ie_->SendGUIDRequest(CEmbedIE::kGuidBoard), 0);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(ie_->GetGuidTag(), CEmbedIE::kGuidMall);
  now_ += 1;
  // Accepted at 2001 ms after the first request, one tick after the refusal. A refused request
  // therefore does not start the interval again.
  EXPECT_EQ(ie_->SendGUIDRequest(CEmbedIE::kGuidBoard), 1);
  EXPECT_EQ(ie_->GetGuidTag(), CEmbedIE::kGuidBoard);
}

TEST_F(EmbedIE, TheReportedGuidGoesToTheServerAndTheTokenOpensTheWindowOfItsTag) {
  ASSERT_EQ(Request(CEmbedIE::kGuidBoard), 1);
  ASSERT_TRUE(Report("guid", "ABC-123"));
  ASSERT_EQ(requests_.size(), 1u);
  // The GUID travels as the bare body of request 1152, with the flag at header byte 6 and the kind
  // of the pending request at byte 10.
  EXPECT_EQ(requests_[0].header.id, 1152);
  EXPECT_EQ(requests_[0].body, "ABC-123");
  EXPECT_EQ(requests_[0].Word(6), 0) << "flag";
  EXPECT_EQ(requests_[0].Word(10), CEmbedIE::kGuidBoard);
  EXPECT_EQ(ie_->GetGUID(), "ABC-123");

  // The reply of another tag still stores its token and opens the window of the reply's tag.
  ie_->SetTokenOnly(0);
  ie_->SetToken("t0k", 77, 3, CEmbedIE::kGuidMall);
  EXPECT_EQ(ie_->GetToken(), "t0k");
  EXPECT_EQ(ie_->GetUserNumber(), 77u);
  EXPECT_EQ(ie_->GetUserSubNumber(), 3);
  // Command 897 with first argument 1. The pending request was for the board, yet the window
  // follows the tag given with the token.
  EXPECT_EQ(Commands(), std::vector<int>{8971});
  root_->commands.clear();
  ie_->SetTokenOnly(1);
  ie_->SetToken("other", 77, 3, CEmbedIE::kGuidQuestionBar);
  EXPECT_TRUE(root_->commands.empty()) << "token only";
  EXPECT_EQ(ie_->GetToken(), "other");
  ie_->SetTokenOnly(0);
  ie_->SetToken("x", 1, 1, 9);
  EXPECT_TRUE(root_->commands.empty()) << "no window for an unknown tag";

  // The charge kind's GUID carries flag 2, an absent GUID flag 1.
  requests_.clear();
  ASSERT_EQ(Request(CEmbedIE::kGuidCharge), 1);
  // SetGUID is called directly, without a page report. For the charge kind a real GUID gives flag
  // 2, but a null one gives flag 1 and an empty body, so absence outweighs the kind.
  ie_->SetGUID("g");
  ie_->SetGUID(nullptr);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].Word(6), 2);
  EXPECT_EQ(requests_[1].Word(6), 1);
  EXPECT_EQ(requests_[1].body, "");
}

TEST_F(EmbedIE, TheBalanceCountsOnlyAsA16BitDecimalFromThePendingLogInPage) {
  // Starts the coupons, value type 2, at 40, so the first case reports a balance that is already
  // known.
  self_->m_character.SetValueByType(40, 2);
  ASSERT_EQ(Request(CEmbedIE::kGuidMall), 1);
  struct Case {
    const char* value;
    DWORD coupons;
    bool sent;
  };
  // The cases run in order and each starts from the coupons the last one left. A request goes out
  // when the stored number changes: "40" changes nothing, "120" does. 65535 is the largest value
  // taken, and 65536, a sign, a leading space or trailing letters leave it standing. An absent
  // value counts as 0. The last text would be 9 as a number, yet the coupons stay 0 because a run
  // of digits that long is refused.
  const Case cases[] = {
      {"40", 40, false},  {"120", 120, true},    {"65535", 65535, true}, {"65536", 65535, false},
      {"-5", 65535, false}, {"12abc", 65535, false}, {" 7", 65535, false}, {nullptr, 0, true},
      {"00000000000000000009", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    requests_.clear();
    ASSERT_TRUE(Report("BALANCE", c.value));
    EXPECT_EQ(GetMoneyByType(2), c.coupons);
    ASSERT_EQ(requests_.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(requests_[0].header.id, 1152);
      EXPECT_EQ(requests_[0].Word(6), 1);
      EXPECT_EQ(requests_[0].Word(10), 0);
    }
  }
  // Another page reporting through the log-in page's receiver is not heard, nor is the log-in
  // page once its request is over.
  CControl owner;
  IWebPage* other = CEmbedIE::CreateWeb(&owner);
  ThroughFn through = FakeEntry<ThroughFn>(kPageViewLibrary, "FakePageView_ValueThrough");
  ASSERT_NE(through, nullptr);
  // The answer 1 means the value did get through to the receiver, so the coupons staying at 0
  // shows that the client itself turned it away.
  ASSERT_EQ(through(Pages(), Pages() - 1, "balance", "9"), 1);
  EXPECT_EQ(GetMoneyByType(2), 0u);
  CEmbedIE::DestroyWeb(other);
  const int loginPage = Pages() - 1;
  ie_->DestroyGUIDPage();
  ValueFn value = FakeEntry<ValueFn>(kPageViewLibrary, "FakePageView_Value");
  // With its page destroyed the watch is gone, so the fake answers 0. The direct call after it
  // passes by the library and is ignored too, because no request is pending.
  EXPECT_EQ(value(loginPage, "balance", "9"), 0);
  ie_->OnPageValue("balance", "9");
  EXPECT_EQ(GetMoneyByType(2), 0u);
}

TEST_F(EmbedIE, ATokenGoesEncodedIntoWebAddressesOnly) {
  ie_->SetToken("a b&c=d/字", 12, 7, 0);
  struct Case {
    const char* setting;
    std::string address;
  };
  // Built from user number 12 and sub-number 7, then the token encoded byte by byte: space becomes
  // %20, & becomes %26, = becomes %3D, / becomes %2F and the last character its two bytes D7 D6.
  // Left raw, the & and = would split the query. The caller's suffix is appended as it is.
  const std::string query = "?id=12_7&token=a%20b%26c%3Dd%2F%D7%D6&gamenumid=2";
  const Case cases[] = {
      {"", "https://pay.vorel.example/pay" + query},
      {"VorelCharge=https://charge.example/in", "https://charge.example/in" + query},
      {"VorelCharge=ftp://charge.example/in", "https://pay.vorel.example/pay" + query},
      {"VorelCharge=short", "https://pay.vorel.example/pay" + query},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    install_->Write("data/game.ini", std::string("[Config]\n") + c.setting + "\n");
    EXPECT_EQ(ie_->TokenAddress("VorelCharge", "https://pay.vorel.example/pay", "&gamenumid=2"), c.address);
  }
}

TEST_F(EmbedIE, BoardValuesAreSentOncePerRequestAsTheBoardAsks) {
  constexpr DWORD kHouse = 900;
  struct Case {
    const char* name;
    std::int32_t board;
    BYTE firstMode;
    bool boardOpen;
    const char* summary;
    const char* topicValue;
    int id;     // request id, 0 none
    int mode;   // 1412's mode
    DWORD value;
    std::string body;
  };
  // On the own board the summary picks the mode of request 1412, whatever its letter case:
  // "eXtract" gives 1, "Del" gives 2. Reading is mode 0 and carries the owner's name instead of
  // the title. Other summaries become a post, request 1410, unless the board is open. A post's
  // body is title, form feed, summary. A TopicID inside the topic value replaces the reported id,
  // 77 for 55; without that key 55 stays.
  const Case cases[] = {
      {"own board, reading", kHouse, 0, false, "S", nullptr, 1412, 0, 55, "屋主"},
      {"own board, extract", kHouse, 1, false, "eXtract", nullptr, 1412, 1, 55, "Title"},
      {"own board, delete", kHouse, 1, false, "Del", nullptr, 1412, 2, 55, "Title"},
      {"own board open, other summary", kHouse, 1, true, "S", nullptr, 1412, 0, 55, "屋主"},
      {"own board closed: a post", kHouse, 1, false, "S", nullptr, 1410, 0, 55, "Title\x0CS"},
      {"other board: a post on the topic", 31, 1, false, "S", "x?TopicID=77&y", 1410, 0, 77, "Title\x0CS"},
      {"other board without TopicID", 31, 1, false, "S", "x?Topic=77", 1410, 0, 55, "Title\x0CS"},
      {"other board, reading only: nothing stored", 31, 0, false, "S", nullptr, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnHouse(kHouse, c.boardOpen);
    requests_.clear();
    // The log-in page is kept from case to case, so values stored by the previous one have to be
    // cleared by hand.
    ie_->ClearBBSInfo();
    ie_->SetBBSInfo(c.board, 5, c.firstMode, 0);
    ASSERT_EQ(Request(CEmbedIE::kGuidBoard), 1);
    ASSERT_TRUE(Report("VorelReturnID", "55"));
    ASSERT_TRUE(Report("VorelReturnTitle", "Title"));
    ASSERT_TRUE(Report("VorelSummary", c.summary));
    ASSERT_TRUE(Report("VorelServerID", "s1"));
    if (c.topicValue != nullptr) {
      ASSERT_TRUE(Report("VorelTopicID", c.topicValue));
    }
    EXPECT_EQ(ie_->GetServerID(), "s1") << "always stored";
    Notify();
    // The second call must add nothing; the exact request counts below would show a repeat.
    Notify();  // a board goes once per request
    if (c.id == 0) {
      EXPECT_TRUE(requests_.empty());
      continue;
    }
    // The own house's board asks for the house's update after its answer (house operation 11).
    const bool ownBoard = c.board == static_cast<std::int32_t>(kHouse);
    // The own board sends its 1410 or 1412 first and the house request 1428 after it, so the order
    // in the record matters too.
    ASSERT_EQ(requests_.size(), ownBoard ? 2u : 1u);
    EXPECT_EQ(requests_[0].header.id, c.id);
    EXPECT_EQ(requests_[0].Dword(0), static_cast<DWORD>(c.board));
    if (c.id == 1412) {
      EXPECT_EQ(requests_[0].Word(6), c.mode);
    }
    EXPECT_EQ(requests_[0].Dword(8), c.value);
    EXPECT_EQ(requests_[0].body, c.body);
    if (ownBoard) {
      EXPECT_EQ(requests_[1].header.id, 1428);
      EXPECT_EQ(requests_[1].Word(10), 11);
    }
    // Sending uses up the stored values, so a later notification cannot post them again.
    EXPECT_EQ(ie_->GetReturnID(), 0);
    EXPECT_EQ(ie_->GetSummary(), "");
  }
}

TEST_F(EmbedIE, OverlongPageValuesAreCutOnACharacterBoundary) {
  OwnHouse(1, false);
  ie_->SetBBSInfo(1, 0, 1, 0);
  ASSERT_EQ(Request(CEmbedIE::kGuidBoard), 1);
  // One byte of room is left below the limit, and the next character needs two. Keeping half of it
  // would leave a broken character, so the cut falls before it and the result is one byte short of
  // the limit.
  std::string title(CEmbedIE::kLongestPageValue - 1, 'a');
  title += "字字";
  ASSERT_TRUE(Report("VorelReturnTitle", title.c_str()));
  EXPECT_EQ(ie_->GetReturnTitle(), std::string(CEmbedIE::kLongestPageValue - 1, 'a'));
  ASSERT_TRUE(Report("VorelReturnID", "99999999999"));
  EXPECT_EQ(ie_->GetReturnID(), 0) << "a number that does not fit counts as none";
}

}  // namespace
