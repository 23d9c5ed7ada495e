// A seeded run of random clicks, drags and keys over the real client's main window and its
// pop-out chat window, in a real X server, after the way into the sample world. Whatever the
// player does by pointer and key, the client neither ends nor trips the sanitizers. Leaving the
// world (or the program) through its own menus is allowed: the run logs in again and goes on.
// A failure prints the seed and the last fifty actions. VOREL_RANDOM_INPUT_SEED and
// VOREL_RANDOM_INPUT_SECONDS run it with another seed or for another time.
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "SampleSession.h"

using namespace xsession;

namespace {

constexpr unsigned kDefaultSeed = 20261215;
constexpr int kDefaultSeconds = 180;
constexpr std::size_t kKeptActions = 50;
// Actions between two looks for the pop-out chat window, which a click may open or close.
constexpr int kWindowLookPeriod = 20;
constexpr const char* kKeys[] = {"a",      "b",     "c",    "d",     "e",      "f",         "g",    "h",    "i",
                                 "j",      "k",     "l",    "m",     "n",      "o",         "p",    "q",    "r",
                                 "s",      "t",     "u",    "v",     "w",      "x",         "y",    "z",    "1",
                                 "2",      "3",     "5",    "9",     "0",      "Return",    "Escape", "Tab", "space",
                                 "slash",  "Up",    "Down", "Left",  "Right",  "BackSpace", "Delete", "Home", "End",
                                 "Prior",  "Next",  "F1",   "F2",    "F3",     "F5",        "F8",   "F10",  "F11",
                                 "F12"};
constexpr const char* kWords[] = {"hello", "/Ann hi", "@fps", "&x", "$peer hi", "a b c", "12345"};
constexpr const char* kSanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                           "AddressSanitizer:DEADLYSIGNAL"};

unsigned EnvNumber(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// One action of the run, told in a line from which it can be done again by hand.
struct Action {
  enum Kind { kClick, kRightClick, kDrag, kKey, kWords } kind = kClick;
  bool inPopOut = false;
  int x = 0;
  int y = 0;
  int toX = 0;
  int toY = 0;
  std::string text;

  std::string Describe() const {
    std::ostringstream line;
    line << (inPopOut ? "chat window: " : "main window: ");
    switch (kind) {
      case kClick: line << "left click at " << x << "," << y; break;
      case kRightClick: line << "right click at " << x << "," << y; break;
      case kDrag: line << "drag from " << x << "," << y << " to " << toX << "," << toY; break;
      case kKey: line << "key " << text; break;
      case kWords: line << "typed \"" << text << "\" and Return"; break;
    }
    return line.str();
  }
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

// Draws the actions from the seed: mostly clicks and keys, some drags and typed lines, a fifth
// of them over the pop-out chat window while it is shown.
class CActionSource {
 public:
  explicit CActionSource(unsigned seed) : random_(seed) {}

  Action Next(const WindowSize& main, const WindowSize* popOut) {
    Action action;
    action.inPopOut = popOut != nullptr && Below(5) == 0;
    const WindowSize& size = action.inPopOut ? *popOut : main;
    const int roll = Below(100);
    action.kind = roll < 40 ? Action::kClick : roll < 50 ? Action::kRightClick : roll < 62 ? Action::kDrag
                                                : roll < 92 ? Action::kKey : Action::kWords;
    action.x = Below(size.width);
    action.y = Below(size.height);
    action.toX = std::clamp(action.x + Below(301) - 150, 0, size.width - 1);
    action.toY = std::clamp(action.y + Below(301) - 150, 0, size.height - 1);
    if (action.kind == Action::kKey) action.text = kKeys[Below(static_cast<int>(std::size(kKeys)))];
    if (action.kind == Action::kWords) action.text = kWords[Below(static_cast<int>(std::size(kWords)))];
    return action;
  }

 private:
  int Below(int bound) { return std::uniform_int_distribution<int>(0, std::max(bound, 1) - 1)(random_); }

  std::mt19937 random_;
};

class RandomInput : public SampleSessionTest {
 protected:
  RandomInput() : SampleSessionTest("random-input") {}

  void EnterTheWorldAndLookAround() {
    ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
    popOut_ = *driver_;
    LookAtTheWindows();
  }

  // The main window's size, and whether the pop-out chat window is shown and how large.
  void LookAtTheWindows() {
    Shot shot;
    if (driver_->Capture(shot)) main_ = WindowSize{shot.width, shot.height};
    popOutShown_ = popOut_.FindWindowBesides(client_->Pid(), *driver_, 0) && popOut_.Capture(shot);
    if (popOutShown_) popOutSize_ = WindowSize{shot.width, shot.height};
  }

  void Perform(const Action& action) {
    CXDriver& window = action.inPopOut ? popOut_ : *driver_;
    switch (action.kind) {
      case Action::kClick: window.Click(action.x, action.y); break;
      case Action::kRightClick: window.Click(action.x, action.y, 3); break;
      case Action::kDrag: window.Drag(action.x, action.y, action.toX, action.toY); break;
      case Action::kKey: window.Key(action.text); break;
      case Action::kWords:
        if (window.Type(action.text)) window.Key("Return");
        break;
    }
    last_.push_back(action.Describe());
    if (last_.size() > kKeptActions) last_.pop_front();
  }

  std::string Log() const {
    std::ifstream in(ClientLog(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool SanitizerReport() const {
    const std::string log = Log();
    return std::any_of(std::begin(kSanitizerMarks), std::end(kSanitizerMarks),
                       [&](const char* mark) { return log.find(mark) != std::string::npos; });
  }
  // What a failure prints: the seed, the last actions and the end of the client's output.
  std::string Report(const std::string& what) const {
    std::ostringstream text;
    text << what << " after " << actions_ << " actions (seed " << seed_ << "; rerun with VOREL_RANDOM_INPUT_SEED="
         << seed_ << "). The last " << last_.size() << " actions:\n";
    for (const std::string& line : last_) text << "  " << line << "\n";
    const std::string log = Log();
    text << "client output (end):\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    return text.str();
  }

  // The client ended by itself (the quit page's exit) or left the world for the character
  // selection, which the sample account's script does not serve again: a clean end is checked
  // and the run starts anew.
  void StartOverWhenTheSessionEnded() {
    if (client_->Running() && !server_->WaitDone(0)) return;
    if (client_->Running()) client_->Signal(SIGTERM);
    const int code = client_->WaitExit(kExitTimeoutMs);
    ASSERT_EQ(code, 0) << Report("the client ended with exit code " + std::to_string(code));
    ASSERT_FALSE(SanitizerReport()) << Report("a sanitizer report");
    ++sessions_;
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldAndLookAround());
  }

  unsigned seed_ = EnvNumber("VOREL_RANDOM_INPUT_SEED", kDefaultSeed);
  int actions_ = 0;
  int sessions_ = 1;
  std::deque<std::string> last_;
  CXDriver popOut_{0};
  WindowSize main_;
  WindowSize popOutSize_;
  bool popOutShown_ = false;
};

TEST_F(RandomInput, ClicksDragsAndKeysOverTheWorldAndTheChatWindow) {
  const int seconds = static_cast<int>(EnvNumber("VOREL_RANDOM_INPUT_SECONDS", kDefaultSeconds));
  std::cout << "random input: seed " << seed_ << " for " << seconds << " s" << std::endl;
  ASSERT_NO_FATAL_FAILURE(EnterTheWorldAndLookAround());
  CActionSource source(seed_);
  const long long end = NowMs() + seconds * 1000LL;
  while (NowMs() < end) {
    if (actions_ % kWindowLookPeriod == 0) LookAtTheWindows();
    Perform(source.Next(main_, popOutShown_ ? &popOutSize_ : nullptr));
    ++actions_;
    ASSERT_NO_FATAL_FAILURE(StartOverWhenTheSessionEnded());
  }
  client_->Signal(SIGTERM);
  const int code = client_->WaitExit(kExitTimeoutMs);
  EXPECT_EQ(code, 0) << Report("the client ended with exit code " + std::to_string(code));
  EXPECT_FALSE(SanitizerReport()) << Report("a sanitizer report");
  std::cout << "random input: " << actions_ << " actions in " << sessions_ << " sessions" << std::endl;
}

}  // namespace
