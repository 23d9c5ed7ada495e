/*
 * Turns finished jobs of the help client into page changes of the elf window. A question starts a
 * job and sends the window to a waiting page; Run, given that page's number, takes the result when
 * it is ready, stores its parts in the members and sends the text, then the page that shows it.
 * The log index is held both here and in the client, so the two are set together.
 */
#include "quests/RssAdapter.h"

#include "core/Trace.h"
#include "quests/QuestWndHelpers.h"
#include "ui/MainWin.h"
#include "ui/richtext/RichTextServices.h"
#include "quests/Wiring.h"

CRssAdapter g_RssAdapter;
bool CRssAdapter::s_bHotAnswer = false;

namespace {

// Pages 7 to 10 wait for a job and are the only types Run accepts.
enum Page : int { kPageAsk = 0, kPageAnswer = 4, kPageLinked = 5, kPageHot = 6, kPageWaitAnswer = 7,
                  kPageWaitJudge = 8, kPageWaitLinked = 9, kPageWaitOpening = 10 };

void ToElf(WPARAM type, LPARAM value) { RootWndMsg(CRssAdapter::kCmd, type, value); }

}  // namespace

// The answer document's links ask their questions through the adapter.
void InstallRichHooks() {
  RichServices().helpServiceAvailable = [] { return g_RssAdapter.IsAvailable(); };
  RichServices().sendHelpQuestion = [](const std::string& question, const std::string& userLogIdx) {
    g_RssAdapter.SendQuestionNew(question.c_str(), userLogIdx.c_str());
  };
}

int CRssAdapter::Init() {
  TRACE_SCOPE("CRssAdapter::Init");
  return m_client.Connect(CHelpServiceClient::kDefaultHost, 0);
}

int CRssAdapter::Shutdown() {
  TRACE_SCOPE("CRssAdapter::Shutdown");
  return m_client.Shutdown();
}

int CRssAdapter::SendQuestionNew(const char* question, const char* extra) {
  TRACE_SCOPE("CRssAdapter::SendQuestionNew");
  // A std::string must not be built from a null pointer, so null is stored as an empty question.
  m_strQuestion = question != nullptr ? question : "";
  const bool asked = m_client.AskQuestion(question, extra, kQuestionTimeout);
  // Saves the answer on show with its log index and page before the next result overwrites them.
  // The hot page is left out of the history.
  if (m_nPageState != kPageHot) PushHistory(m_nPageState);
  ToElf(kPageCommand, kPageWaitLinked);
  return asked ? 1 : 0;
}

bool CRssAdapter::Run(int type) {
  TRACE_SCOPE("CRssAdapter::Run");
  // Cleared on every call, even when no job is finished; only a taken opening answer sets it
  // again.
  s_bHotAnswer = false;
  switch (type) {
    case kPageWaitAnswer:
      if (!m_client.TakeAnswer(m_strFirstPart, m_strAnswer, m_strUserLogIdx)) return false;
      m_client.SetUserLogIndex(m_strUserLogIdx);
      ReceiveAnswer(m_strAnswer);
      return true;
    case kPageWaitJudge:
      if (!m_client.Finish()) return false;
      ReceiveJudge(m_strJudge);
      return true;
    case kPageWaitLinked:
      // The third part goes to m_strLinked here, so the log index of the earlier answer stays as
      // it was.
      if (!m_client.TakeAnswer(m_strFirstPart, m_strAnswer, m_strLinked)) return false;
      ReceiveLinkedAnswer(m_strAnswer);
      return true;
    case kPageWaitOpening:
      if (!m_client.TakeAnswer(m_strFirstPart, m_strAnswer, m_strLinked)) return false;
      s_bHotAnswer = true;
      ReceiveHotAnswer(m_strAnswer);
      return true;
    default:
      return false;
  }
}

void CRssAdapter::ShowAnswer(const std::string& text) {
  m_strAnswer = text;
  // The command carries a pointer into m_strAnswer, which holds only until that string next
  // changes. This is why the text is stored in the member first.
  ToElf(kAnswerCommand, reinterpret_cast<LPARAM>(m_strAnswer.c_str()));
}

int CRssAdapter::ReceiveAnswer(const std::string& text) {
  TRACE_SCOPE("CRssAdapter::ReceiveAnswer");
  ShowAnswer(text);
  // Only an empty index leads back to the asking page; "0" is not empty and shows the answer page.
  ToElf(kPageCommand, m_strUserLogIdx.empty() ? kPageAsk : kPageAnswer);
  return 1;
}

int CRssAdapter::ReceiveLinkedAnswer(const std::string& text) {
  TRACE_SCOPE("CRssAdapter::ReceiveLinkedAnswer");
  ShowAnswer(text);
  ToElf(kPageCommand, kPageLinked);
  return 1;
}

int CRssAdapter::ReceiveHotAnswer(const std::string& text) {
  TRACE_SCOPE("CRssAdapter::ReceiveHotAnswer");
  ShowAnswer(text);
  SetUserLogIdx("0");
  ToElf(kPageCommand, kPageHot);
  return 1;
}

int CRssAdapter::ReceiveJudge(const std::string&) {
  TRACE_SCOPE("CRssAdapter::ReceiveJudge");
  ToElf(kPageCommand, kPageAsk);
  return 1;
}

void CRssAdapter::PushHistory(int page) {
  TRACE_SCOPE("CRssAdapter::PushHistory");
  m_history.push_back({m_strAnswer, m_strUserLogIdx, page});
}

int CRssAdapter::SetUserLogIdx(const std::string& index) {
  TRACE_SCOPE("CRssAdapter::SetUserLogIdx");
  m_strUserLogIdx = index;
  m_client.SetUserLogIndex(index);
  return 1;
}
