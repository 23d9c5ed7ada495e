/*
 * Sends questions to a help service held in a loadable library and shapes the raw reply into
 * texts. Connect loads the library and picks the host; AskOpeningPage and AskQuestion each fill a
 * job and start it on a worker thread; once the client is no longer busy, TakeAnswer collects the
 * reply or Finish discards it. Inputs and results live in the job itself, so a late thread does
 * not touch a newer request. Shutdown joins the threads before it unloads the library.
 */
#include "quests/HelpServiceClient.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "core/FatalError.h"
#include "social/KeboVorel.h"

const char* const CHelpServiceClient::kUnreachable = "服务暂时无法连通，请稍候再试.";

namespace {

constexpr std::size_t kHostBytes = 256;
constexpr std::size_t kMinHostLength = 6;
constexpr std::size_t kAccountNameBytes = 31;
// With the result flag set, these codes leave the first text unframed.
constexpr int kQuietCodes[] = {5136, 5648};
// With the result flag clear, these codes mean the reply holds a first text and a separate answer.
constexpr int kSplitCodes[] = {4117, 5141};

std::string Wrapped(const std::string& text) { return "<Return> " + text + " </Return>"; }

// The parameter type fixes the length at two, so adding a code to either table means changing this
// signature.
bool Among(int code, const int (&codes)[2]) { return std::ranges::find(codes, code) != std::end(codes); }

// Up to three NUL-separated texts of the area; the last ends at the area's end.
std::vector<std::string> SplitTexts(const char* area, std::size_t size) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  // Empty texts in between are kept so that positions hold: a, NUL, NUL, c gives "a", "" and "c".
  // A text without a NUL puts the position past size, which ends the loop.
  while (texts.size() < 3 && at < size) {
    const void* nul = std::memchr(area + at, '\0', size - at);
    const std::size_t end = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - area) : size;
    texts.emplace_back(area + at, end - at);
    at = end + 1;
  }
  return texts;
}

}  // namespace

// One request with its own result area: the thread writes only here.
class CHelpServiceClient::CJob : public CWorkJob {
 public:
  // Runs on the worker thread and uses only the job's own members. The strings are copies, so the
  // asker's pointers need not outlive the call.
  void Run() override {
    if (mode == kQuestion) {
      resultFlag = CallTableSlotResult<HelpAskQuestionFn, int>(
          client, kHelpAskQuestion, 0, kHelpServiceProduct, area, accountKind.c_str(), account.c_str(),
          question.c_str(), extra.c_str(), &resultCode, answer.data(), &answerSize);
    } else if (mode == kOpeningPage) {
      resultFlag = CallTableSlotResult<HelpAskOpeningPageFn, int>(client, kHelpAskOpeningPage, 0, kHelpServiceProduct,
                                                                  area, accountKind.c_str(), account.c_str(),
                                                                  &resultCode, answer.data(), &answerSize);
    }
  }

  HelpServiceClient* client = nullptr;
  int mode = kNoMode;
  int area = 0;
  std::string accountKind;
  std::string account;
  std::string question;
  std::string extra;
  int resultCode = 0;
  int resultFlag = 0;
  // Passed by address: it goes in as the size offered and is read afterwards as the length of the
  // answer.
  int answerSize = kAnswerSizeOffered;
  std::array<char, kHelpAnswerBytes> answer{};
};

CHelpServiceClient::~CHelpServiceClient() { Shutdown(); }

void CHelpServiceClient::Load() {
  TRACE_SCOPE("CHelpServiceClient::Load");
  // State 0 means not tried, 1 loaded, -1 failed. A failure is remembered too, so the load is not
  // tried again until Shutdown puts the state back to 0.
  if (m_nLibraryState != 0) return;
  m_hLibrary = LoadLibraryA(kHelpServiceLibrary);
  const auto factory =
      m_hLibrary != nullptr ? reinterpret_cast<HelpServiceFactory>(GetProcAddress(m_hLibrary, kHelpServiceFactoryName)) : nullptr;
  m_pInterface = factory != nullptr ? factory() : nullptr;
  // The state tells only of the library. It can be 1 with a null interface when the factory is not
  // found, which is why the other methods test m_pInterface.
  m_nLibraryState = m_hLibrary != nullptr ? 1 : -1;
}

int CHelpServiceClient::Connect(const char* host, int value) {
  TRACE_SCOPE("CHelpServiceClient::Connect");
  Load();
  Reset();
  char configured[kHostBytes] = {};
  GetGameConfigString("VorelHD", configured, sizeof configured, "");
  std::string target = configured;
  // The configured host wins, then the caller's, then the default. A configured value under 6
  // characters counts as not set.
  if (target.size() < kMinHostLength) target = host != nullptr && *host != '\0' ? host : kDefaultHost;
  if (m_pInterface == nullptr) return -1;
  return CallTableSlotResult<HelpConnectFn, int>(m_pInterface, kHelpConnect, -1, target.c_str(), value, 0, 2);
}

// The gate for a new request. It does not look at m_pJob, so an answer nobody has taken does not
// hold the next request back.
bool CHelpServiceClient::JobExpired() const { return m_pInterface != nullptr && !IsBusy(); }

bool CHelpServiceClient::Start(std::shared_ptr<CJob> job, DWORD timeout) {
  TRACE_SCOPE("CHelpServiceClient::Start");
  job->client = m_pInterface;
  job->area = g_pGameData != nullptr ? g_pGameData->GetAreaID() : 0;
  // The messenger's numeric account when it knows one, else the account name.
  const std::uint64_t uin = g_KeboVorel.KEBO_getCurrentUserUin();
  if (uin != 0) {
    job->accountKind = "0";
    job->account = std::to_string(uin);
  } else {
    job->accountKind = "1";
    const std::string_view name = g_pGameData != nullptr ? g_pGameData->GetAccountName() : "";
    // At most 31 bytes are sent. GbkFitLength chooses the cut because a plain one could split a
    // two-byte GBK character.
    job->account = std::string(name.substr(0, GbkFitLength(name, kAccountNameBytes)));
  }
  // The time-out and all job fields are set before StartJob, as the worker may read the job from
  // then on.
  m_dwTimeout = timeout;
  StartJob(std::move(job));
  return true;
}

bool CHelpServiceClient::AskOpeningPage(DWORD timeout) {
  TRACE_SCOPE("CHelpServiceClient::AskOpeningPage");
  if (!JobExpired()) return false;
  auto job = std::make_shared<CJob>();
  job->mode = kOpeningPage;
  return Start(std::move(job), timeout);
}

bool CHelpServiceClient::AskQuestion(const char* question, const char* extra, DWORD timeout) {
  TRACE_SCOPE("CHelpServiceClient::AskQuestion");
  if (question == nullptr || extra == nullptr || !JobExpired()) return false;
  auto job = std::make_shared<CJob>();
  job->mode = kQuestion;
  job->question = question;
  job->extra = extra;
  return Start(std::move(job), timeout);
}

// Unlike JobExpired this also needs a job to exist. One past its time-out passes as well, so
// TakeAnswer checks the state itself.
bool CHelpServiceClient::CanTake() const { return m_pInterface != nullptr && m_pJob != nullptr && !IsBusy(); }

bool CHelpServiceClient::TakeAnswer(std::string& first, std::string& answer, std::string& linked) {
  TRACE_SCOPE("CHelpServiceClient::TakeAnswer");
  if (!CanTake()) return false;
  const auto* job = static_cast<const CJob*>(m_pJob.get());
  // A job past its time-out is still writing its area: it is not read, the answer is empty.
  const bool finished = job->GetState() == CWorkJob::kDone;
  // An unfinished job goes in as size 0, which gives the kUnreachable text with the first and
  // linked texts empty.
  Answer result = finished ? MakeAnswer(job->resultFlag, job->resultCode, job->answer.data(), job->answerSize)
                           : MakeAnswer(0, 0, "", 0);
  if (result.answer.empty() && finished) {
    const std::size_t size = static_cast<std::size_t>(std::clamp(job->answerSize, 0, kHelpAnswerBytes));
    const std::string text(job->answer.data(), strnlen(job->answer.data(), size));
    DebugPrintf("%x: %s\n", static_cast<unsigned>(job->resultCode), text.c_str());
  }
  first = std::move(result.first);
  answer = std::move(result.answer);
  linked = std::move(result.linked);
  // Comes after the last use of job, which is only a raw pointer to what m_pJob holds.
  Reset();
  return true;
}

// Drops the answer unread, under the same condition as TakeAnswer; false while the job is still
// running.
bool CHelpServiceClient::Finish() {
  TRACE_SCOPE("CHelpServiceClient::Finish");
  if (!CanTake()) return false;
  Reset();
  return true;
}

int CHelpServiceClient::Reset() { return CWorkThread::Reset(); }

int CHelpServiceClient::Shutdown() {
  TRACE_SCOPE("CHelpServiceClient::Shutdown");
  Reset();
  // The library stays until every job thread, abandoned ones too, has left it.
  JoinAll();
  // Cleared before the library goes, since the interface's code lives in it.
  m_pInterface = nullptr;
  if (m_hLibrary != nullptr) FreeLibrary(m_hLibrary);
  m_hLibrary = nullptr;
  // Back to untried, so a later Connect loads the library again.
  m_nLibraryState = 0;
  return 1;
}

CHelpServiceClient::Answer CHelpServiceClient::MakeAnswer(int resultFlag, int resultCode, const char* area, int size) {
  TRACE_SCOPE("CHelpServiceClient::MakeAnswer");
  Answer out;
  // The size comes from the service, so it is clamped to the area before anything is read.
  const std::size_t bytes = area != nullptr ? static_cast<std::size_t>(std::clamp(size, 0, kHelpAnswerBytes)) : 0;
  // Past this test the area starts with a non-NUL byte, so SplitTexts gives at least one text and
  // texts[0] can be used below without a check.
  if (bytes == 0 || area[0] == '\0') {
    out.answer = kUnreachable;
    return out;
  }
  std::vector<std::string> texts = SplitTexts(area, bytes);
  if (resultFlag != 0) {
    // The first text is framed apart, never in the area itself.
    if (!Among(resultCode, kQuietCodes)) texts[0] = Wrapped(texts[0]);
    out.first = texts[0];
    // For "a", "b", "c" and a code not in kQuietCodes, first is the framed a, answer is b and
    // linked is c. With no second text, or an empty one, the answer repeats the first, frame
    // included.
    out.answer = texts.size() > 1 && !texts[1].empty() ? texts[1] : texts[0];
    if (texts.size() > 2) out.linked = texts[2];
  } else if (Among(resultCode, kSplitCodes)) {
    // Here the frame goes the other way round: the first text stays bare and the answer is framed.
    out.first = texts[0];
    out.answer = Wrapped(texts.size() > 1 && !texts[1].empty() ? texts[1] : texts[0]);
  } else {
    // Only the first text is used; first and linked stay empty.
    out.answer = Wrapped(texts[0]);
  }
  return out;
}
