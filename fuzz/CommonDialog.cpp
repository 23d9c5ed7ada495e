// A common dialog's description from the server, read as the dialog reads it, then the answer
// built from what was read (its text standing in for the edit field).
#include <string>

#include "hud/CommonDlgWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CCommonDlgWnd::tagWndStyle style;
  style.InitialData(data, size);
  const std::string answer = CCommonDlgWnd::BuildAnswer(CCommonDlgWnd::kAnswerOk, style.strText, style.strEcho);
  if (answer.size() < 8) __builtin_trap();
  CCommonDlgWnd::BuildAnswer(CCommonDlgWnd::kAnswerCancel, std::nullopt, style.strChoice);
  return 0;
}
