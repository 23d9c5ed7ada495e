// events.world: the quiz contest. Its bulletins announce it as soon as the world takes the
// connection; the menu link of its host signs the player up: the contest window opens counting
// down to the start, then the questions come one by one. An answer given in time is judged
// right or wrong, a right one adds its points to the score, and a question left unanswered
// counts as wrong when its time runs out; after a pause the next question follows. The last
// one ends the contest with a bulletin of the score. Quitting leaves the contest.
//   bulletin colour=N text=TEXT                     a notice at the start (colour: palette entry)
//   quiz link=TEXT start=S answer=S pause=S points=N result=TEXT
//                                                   the sign-up link, the seconds to the first
//                                                   question, to answer one and between two, the
//                                                   points of a right answer and the final
//                                                   bulletin's words, followed by the score
//   question text=TEXT a=TEXT b=TEXT c=TEXT d=TEXT right=1-4
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "WorldFamilies.h"
#include "WorldMessages.h"

namespace testserver {

namespace {

constexpr WORD kBulletin = 276;
constexpr WORD kQuiz = 401;
// What the contest's messages carry at +6, both ways.
constexpr WORD kOpen = 0;
constexpr WORD kQuestion = 1;
constexpr WORD kScore = 2;
constexpr WORD kJudged = 3;
constexpr WORD kAnswer = 1;  // from the client
constexpr WORD kQuit = 2;    // from the client
constexpr WORD kRight = 1;
constexpr WORD kWrong = 0;
constexpr std::size_t kTopName = 16;  // a row of the top list: {name[16], u32 score}

void SendBulletin(int colour, const std::string& text, IWorldOutput& out) {
  MsgHeader header{};
  header.id = kBulletin;
  header.at6 = static_cast<WORD>(colour);
  out.Send(header, text);
}

void SendQuiz(WORD what, int second, int third, const std::string& body, IWorldOutput& out) {
  MsgHeader header{};
  header.id = kQuiz;
  header.at6 = what;
  header.at8 = static_cast<WORD>(second);
  header.at10 = static_cast<WORD>(third);
  out.Send(header, body);
}

struct Question {
  std::string text;
  std::array<std::string, 4> choices;
  int right = 0;  // 0-3
};

struct QuizRules {
  std::string link;
  int startSeconds = 0;
  int answerSeconds = 0;
  int pauseSeconds = 0;
  int points = 0;
  std::string result;
};

// One player's run through the contest: which question is asked, until when, and the score.
class CQuizRun {
 public:
  CQuizRun(const QuizRules& rules, const std::vector<Question>& questions, const WorldPlayer& player)
      : rules_(rules), questions_(questions), player_(player) {}

  bool Running() const { return due_.has_value(); }

  void SignUp(IWorldOutput& out) {
    score_ = 0;
    asked_ = 0;
    answering_ = false;
    SendQuiz(kOpen, rules_.startSeconds, static_cast<int>(questions_.size()), {}, out);
    due_ = WorldClock::now() + std::chrono::seconds(rules_.startSeconds);
  }

  void Quit() { due_.reset(); }

  // An answer counts for the question being asked, once.
  void Answer(int number, int choice, IWorldOutput& out) {
    if (!answering_ || number != asked_) return;
    Judge(choice == questions_[static_cast<std::size_t>(asked_ - 1)].right, out);
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) {
    if (!due_ || now < *due_) return;
    if (answering_) return Judge(false, out);
    ++asked_;
    const Question& question = questions_[static_cast<std::size_t>(asked_ - 1)];
    std::string body = question.text;
    for (const std::string& choice : question.choices) body += '\0' + choice;
    SendQuiz(kQuestion, asked_, rules_.answerSeconds, body, out);
    answering_ = true;
    due_ = now + std::chrono::seconds(rules_.answerSeconds);
  }

 private:
  void Judge(bool right, IWorldOutput& out) {
    answering_ = false;
    if (right) score_ += rules_.points;
    SendQuiz(kJudged, right ? rules_.points : 0, right ? kRight : kWrong, {}, out);
    // The top list is the player alone.
    std::string row(kTopName, '\0');
    std::memcpy(row.data(), player_.name.data(), std::min(player_.name.size(), kTopName - 1));
    const auto score = static_cast<std::uint32_t>(score_);
    row += RecordBytes(score);
    SendQuiz(kScore, score_, 1, row, out);
    if (asked_ == static_cast<int>(questions_.size())) {
      due_.reset();
      SendBulletin(0, rules_.result + std::to_string(score_), out);
      return;
    }
    due_ = WorldClock::now() + std::chrono::seconds(rules_.pauseSeconds);
  }

  const QuizRules& rules_;
  const std::vector<Question>& questions_;
  const WorldPlayer& player_;
  std::optional<WorldClock::time_point> due_;
  int asked_ = 0;  // the number of the question asked last, from 1
  bool answering_ = false;
  int score_ = 0;
};

class CEventsFamily : public IWorldFamily {
 public:
  explicit CEventsFamily(const WorldState& state) : run_(rules_, questions_, state.player) {}

  const char* File() const override { return "events.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog&) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "bulletin") {
        record.Allow({"colour", "text"});
        bulletins_.push_back(Bulletin{static_cast<int>(record.Number("colour", 0, 255)), record.Text("text")});
      } else if (record.kind == "quiz") {
        LoadRules(record);
      } else if (record.kind == "question") {
        if (rules_.link.empty()) record.Fail("no quiz above this line");
        record.Allow({"text", "a", "b", "c", "d", "right"});
        Question question;
        question.text = record.Text("text");
        question.choices = {record.Text("a"), record.Text("b"), record.Text("c"), record.Text("d")};
        question.right = static_cast<int>(record.Number("right", 1, 4)) - 1;
        questions_.push_back(question);
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    if (!rules_.link.empty() && questions_.empty()) throw WorldError(std::string(File()) + ": a quiz without questions");
  }

  // The bulletins follow what the client must hold first, at the first tick of the connection.
  void Start(IWorldOutput&) override { announced_ = false; }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (rules_.link.empty()) return false;
    if (message.header.id == kMenuClick) {
      if (message.body != rules_.link) return false;
      if (!run_.Running()) run_.SignUp(out);
      return true;
    }
    if (message.header.id != kQuiz) return false;
    if (message.header.at6 == kAnswer) {
      run_.Answer(message.header.at8, message.header.at10, out);
      return true;
    }
    if (message.header.at6 == kQuit) {
      run_.Quit();
      return true;
    }
    return false;
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    if (!announced_) {
      for (const Bulletin& bulletin : bulletins_) SendBulletin(bulletin.colour, bulletin.text, out);
      announced_ = true;
    }
    run_.Tick(now, out);
  }

 private:
  struct Bulletin {
    int colour;
    std::string text;
  };

  void LoadRules(const WorldRecord& record) {
    record.Allow({"link", "start", "answer", "pause", "points", "result"});
    if (!rules_.link.empty()) record.Fail("a second quiz");
    rules_.link = record.Text("link");
    rules_.startSeconds = static_cast<int>(record.Number("start", 0, 3600));
    rules_.answerSeconds = static_cast<int>(record.Number("answer", 1, 600));
    rules_.pauseSeconds = static_cast<int>(record.Number("pause", 0, 600));
    rules_.points = static_cast<int>(record.Number("points", 1, 100));
    rules_.result = record.Text("result");
  }

  std::vector<Bulletin> bulletins_;
  QuizRules rules_;
  std::vector<Question> questions_;
  CQuizRun run_;
  bool announced_ = true;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeEventsFamily(WorldState& state) { return std::make_unique<CEventsFamily>(state); }

}  // namespace testserver
