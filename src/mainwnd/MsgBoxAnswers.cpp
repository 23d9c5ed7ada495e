#include "mainwnd/MsgBoxAnswers.h"

#include <map>

namespace {

std::map<int, MsgBoxAnswerFn>& Answers() {
  static std::map<int, MsgBoxAnswerFn> answers;
  return answers;
}

}  // namespace

MsgBoxAnswer::MsgBoxAnswer(int answer, MsgBoxAnswerFn action) { Answers().emplace(answer, action); }

MsgBoxAnswerFn FindMsgBoxAnswer(int answer) {
  const auto it = Answers().find(answer);
  return it != Answers().end() ? it->second : nullptr;
}
