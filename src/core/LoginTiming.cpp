#include "core/LoginTiming.h"

#include "core/Ident.h"
#include "core/Trace.h"
#include "platform/Time.h"

CLoginTiming g_LoginTiming;

void CLoginTiming::OnStage(int event) {
  TRACE_SCOPE("CLoginTiming::OnStage");
  if (event == kAccountSent && !m_bSentSeen) {
    m_bSentSeen = 1;
    m_dwStartTick = GetTickCount();
    m_wStage = kAccountSent;
    KVIdent_Set_Counter(kAccountSentCounterId, 1, 0);
  } else if (event == kAccountAccepted && !m_bAcceptSeen && m_wStage == kAccountSent) {
    m_bAcceptSeen = 1;
    ReportTime(kLoginTimeId, GetTickCount() - m_dwStartTick);
    m_wStage = 0;
  }
  // The log-in window (102) and the alternative account service (4) need stages that these
  // events never set, so they change nothing.
}

void CLoginTiming::ReportTime(int id, DWORD milliseconds) {
  TRACE_SCOPE("CLoginTiming::ReportTime");
  if (milliseconds < kLongestReportedMs) KVIdent_Set_Int(id, static_cast<int>(milliseconds), 0);
}
