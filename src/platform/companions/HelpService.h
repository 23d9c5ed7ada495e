// The help-service client library "HDSDKDLL.dll", loaded at run time. Its export
// "CreateHDClient" answers the client interface: a table of operations called by position,
// each taking the interface as its first argument. The library is a Windows component: here it
// is normally absent, and the help elf then stays on its waiting page.
#pragma once

#include "platform/Types.h"
#include "platform/companions/SlotTable.h"

using HelpServiceOperation = void (*)();

struct HelpServiceClient {
  const HelpServiceOperation* operations;
  int operationCount;
};

inline constexpr char kHelpServiceLibrary[] = "HDSDKDLL.dll";
inline constexpr char kHelpServiceFactoryName[] = "CreateHDClient";
// The product number the client asks for.
inline constexpr int kHelpServiceProduct = 2;
// Bytes of the answer area the library fills.
inline constexpr int kHelpAnswerBytes = 20480;

using HelpServiceFactory = HelpServiceClient* (*)();

enum HelpServiceSlot : int {
  kHelpConnect = 0,
  kHelpAskQuestion = 1,
  kHelpAskOpeningPage = 2,
};
// Connects to the service's host; answers 0 or a positive value when connected.
using HelpConnectFn = int (*)(HelpServiceClient* self, const char* host, int value, int reserved, int mode);
// A question of an account: fills the result code, the answer area and its size (in: the room
// offered; out: the bytes written); answers the result flag.
using HelpAskQuestionFn = int (*)(HelpServiceClient* self, int product, int area, const char* accountKind,
                                  const char* account, const char* question, const char* extra, int* resultCode,
                                  char* answer, int* answerSize);
// The opening page of an account, filled as a question's answer.
using HelpAskOpeningPageFn = int (*)(HelpServiceClient* self, int product, int area, const char* accountKind,
                                     const char* account, int* resultCode, char* answer, int* answerSize);
