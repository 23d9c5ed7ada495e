// The help elf's side of the help service: the question, the answer and its parts, the
// history of answers, and the elf window's page state. Finished service jobs become root
// commands 918 for the elf window: (918, 3, page) turns its page, (918, 4, text) shows an
// answer. One process-wide object; UI thread only.
#pragma once

#include <deque>
#include <string>

#include "quests/HelpServiceClient.h"

class CRssAdapter {
 public:
  static constexpr int kCmd = 918;
  static constexpr int kPageCommand = 3;
  static constexpr int kAnswerCommand = 4;
  static constexpr DWORD kQuestionTimeout = 4000;

  struct HistoryEntry {
    std::string answer;
    std::string userLogIdx;
    int page = 0;
  };

  int Init();
  int Shutdown();
  int SendQuestionNew(const char* question, const char* extra);
  // Polls the job for the page types 7-10; false for other types or while it is not finished.
  bool Run(int type);
  int ReceiveAnswer(const std::string& text);
  int ReceiveLinkedAnswer(const std::string& text);
  int ReceiveHotAnswer(const std::string& text);
  int ReceiveJudge(const std::string& text);
  void PushHistory(int page);
  int SetUserLogIdx(const std::string& index);

  CHelpServiceClient& Client() { return m_client; }
  bool IsAvailable() const { return m_client.HasInterface(); }

  std::string m_strAnswer;
  std::string m_strQuestion;
  std::string m_strFirstPart;
  std::string m_strLinked;
  std::string m_strJudge;
  std::string m_strUserLogIdx = "0";
  std::deque<HistoryEntry> m_history;
  int m_nPageState = 0;

  // Set while the last answer taken is the opening page's (the hot questions).
  static bool s_bHotAnswer;

 private:
  void ShowAnswer(const std::string& text);
  CHelpServiceClient m_client;
};

extern CRssAdapter g_RssAdapter;
