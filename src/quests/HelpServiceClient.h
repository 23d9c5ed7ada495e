// The help-service client: questions and the opening page go to the help-service library, each
// as a job on its own thread (CWorkThread); the UI thread takes the answer once the job has
// finished or outlived its time-out. Without the library (the usual case here) there is no
// interface: connecting answers -1 and every request is refused.
#pragma once

#include <string>

#include "platform/Library.h"
#include "platform/companions/HelpService.h"
#include "quests/WorkThread.h"

class CHelpServiceClient : public CWorkThread {
 public:
  enum Mode : int { kNoMode = 0, kQuestion = 3, kOpeningPage = 4 };
  static constexpr int kAnswerSizeOffered = 2048;
  static const char* const kUnreachable;

  // The three texts of an answer.
  struct Answer {
    std::string first;
    std::string answer;
    std::string linked;
  };

  CHelpServiceClient() = default;
  ~CHelpServiceClient() override;

  // Loads the library and asks it for the client interface, once.
  void Load();
  // The help service's own host, for a caller and a game.ini that name none.
  static constexpr char kDefaultHost[] = "hd.vorel.example";

  // Connects to the host of the game.ini setting "VorelHD" (when longer than 5 characters),
  // else to the caller's, else to the default host; -1 without an interface.
  int Connect(const char* host, int value);
  // True when a new request may go: no job runs, or the running one has outlived its time-out.
  bool JobExpired() const;
  bool AskOpeningPage(DWORD timeout);
  bool AskQuestion(const char* question, const char* extra, DWORD timeout);
  // False while the job still runs within its time-out (or there is none); else fills the
  // answer, lets go of the job and answers true.
  bool TakeAnswer(std::string& first, std::string& answer, std::string& linked);
  bool Finish();
  void SetUserLogIndex(const std::string& index) { m_strUserLogIdx = index; }
  int Reset() override;
  int Shutdown();

  bool HasInterface() const { return m_pInterface != nullptr; }
  int GetLibraryState() const { return m_nLibraryState; }

  // Turns a finished job's result into its texts: the area is read up to `size` bytes (clamped
  // to the area), its NUL-separated texts end at the area's end.
  static Answer MakeAnswer(int resultFlag, int resultCode, const char* area, int size);

 private:
  class CJob;
  bool Start(std::shared_ptr<CJob> job, DWORD timeout);
  // False while the job runs within its time-out, or with no interface or no job.
  bool CanTake() const;

  HMODULE m_hLibrary = nullptr;
  HelpServiceClient* m_pInterface = nullptr;
  int m_nLibraryState = 0;  // 1 loaded, -1 missing
  std::string m_strUserLogIdx;
};
