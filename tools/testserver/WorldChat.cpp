// chat.world: what the player says on a channel comes back to the channel under his name (the
// server's echo is what shows a line as said), and a second player answers after a moment; a
// private line to him is answered privately (private lines to the other players are
// social.world's).
//   speaker id=N name=TEXT                       the second player
//   answer [to=TEXT] after=MS text=TEXT          his answer to a line holding `to` (any line
//                                                without it); the first that fits answers
#include <deque>

#include "WorldFamilies.h"
#include "WorldMessages.h"

namespace testserver {

namespace {

constexpr WORD kChannelLine = 100;
constexpr WORD kChatTalk = 40;
constexpr WORD kPrivateLine = 103;
constexpr char kPrivatePrefix = '/';
// The colour numbers of the lines said (the chat text's white) and of private lines (the light
// violet the client gives its own private lines): both read on the chat windows' dark grounds.
constexpr WORD kTalkColour = 255;
constexpr WORD kPrivateColour = 239;
constexpr char kChannelPrefixMarks[] = "!~@^$";

struct Answer {
  std::string to;
  int afterMs = 0;
  std::string text;
};

struct PendingLine {
  WorldClock::time_point due;
  std::string text;
  bool privately = false;
};

class CChatFamily : public IWorldFamily {
 public:
  explicit CChatFamily(const WorldState& state) : player_(state.player) {}

  const char* File() const override { return "chat.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog&) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "speaker") {
        record.Allow({"id", "name"});
        speakerId_ = record.Number("id", 1, 0x7FFFFFFF);
        speakerName_ = record.Text("name");
      } else if (record.kind == "answer") {
        record.Allow({"to", "after", "text"});
        answers_.push_back(
            Answer{record.TextOr("to", ""), static_cast<int>(record.Number("after", 0, 60000)), record.Text("text")});
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    if (!answers_.empty() && speakerName_.empty()) throw WorldError(std::string(File()) + ": answers without a speaker");
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (message.header.id != kChatRequest) return false;
    if (message.header.at6 == kChannelLine) {
      const std::size_t start = message.body.find_first_not_of(kChannelPrefixMarks);
      const std::string said = start == std::string::npos ? std::string() : message.body.substr(start);
      Say(player_.id, player_.name, said, out);
      QueueAnswer(said, false);
      return true;
    }
    // A private line "/name text" to the speaker: the client shows it itself.
    const std::string& body = message.body;
    const std::size_t gap = body.find(' ');
    if (message.header.at6 != 0 || speakerName_.empty() || body.empty() || body[0] != kPrivatePrefix ||
        gap == std::string::npos || body.compare(1, gap - 1, speakerName_) != 0) {
      return false;
    }
    QueueAnswer(body.substr(gap + 1), true);
    return true;
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    while (!pending_.empty() && pending_.front().due <= now) {
      const PendingLine& line = pending_.front();
      if (line.privately) {
        MsgHeader header{};
        header.id = kPrivateLine;
        header.at6 = kPrivateColour;
        out.Send(header, speakerName_ + ": " + line.text);
      } else {
        Say(speakerId_, speakerName_, line.text, out);
      }
      pending_.pop_front();
    }
  }

 private:
  // The speaker's answer to what was said, the first that fits, after its moment.
  void QueueAnswer(const std::string& said, bool privately) {
    for (const Answer& answer : answers_) {
      if (!answer.to.empty() && said.find(answer.to) == std::string::npos) continue;
      pending_.push_back(
          PendingLine{WorldClock::now() + std::chrono::milliseconds(answer.afterMs), answer.text, privately});
      break;
    }
  }

  static void Say(long speaker, const std::string& name, const std::string& text, IWorldOutput& out) {
    MsgHeader header{};
    header.id = kChatTalk;
    header.value = static_cast<std::int32_t>(speaker);
    header.at6 = kTalkColour;
    out.Send(header, name + ": " + text);
  }

  const WorldPlayer& player_;
  long speakerId_ = 0;
  std::string speakerName_;
  std::vector<Answer> answers_;
  std::deque<PendingLine> pending_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeChatFamily(WorldState& state) { return std::make_unique<CChatFamily>(state); }

}  // namespace testserver
