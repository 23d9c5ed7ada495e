// Measures how long the log-in server takes to accept an account, once per run, and reports
// the time to the identity library.
#pragma once

#include "platform/Types.h"

class CLoginTiming {
 public:
  // Events raised by the log-in screens and handlers.
  static constexpr int kLoginWindowCreated = 102;
  static constexpr int kAccountSent = 103;
  static constexpr int kAccountAccepted = 104;
  static constexpr int kAlternativeAccepted = 4;
  // Identity-library value ids.
  static constexpr int kAccountSentCounterId = 4501;
  static constexpr int kLoginTimeId = 4004;
  static constexpr DWORD kLongestReportedMs = 120000;

  void OnStage(int event);
  // Passes a time below two minutes to the identity library; longer times are dropped.
  static void ReportTime(int id, DWORD milliseconds);

 private:
  DWORD m_dwStartTick = 0;
  WORD m_wStage = 0;
  BYTE m_bSentSeen = 0;    // the account was sent once in this run
  BYTE m_bAcceptSeen = 0;  // the acceptance was measured once in this run
};

extern CLoginTiming g_LoginTiming;
