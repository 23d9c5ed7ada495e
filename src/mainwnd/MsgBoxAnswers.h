// Answer actions that subsystems above the root window add to the message-box answers: the
// root window cannot reach the managers and requests they need, so each subsystem enters its
// actions at static initialisation with a MsgBoxAnswer object. The root window runs such an
// action in place of its own for both the root box's OK (queued = false) and a queued box's
// answer (queued = true); word and long are the request's parameters.
#pragma once

#include "platform/Types.h"

using MsgBoxAnswerFn = void (*)(bool queued, WPARAM word, LPARAM lParam);

struct MsgBoxAnswer {
  MsgBoxAnswer(int answer, MsgBoxAnswerFn action);
};

// The action entered for an answer id, or null.
MsgBoxAnswerFn FindMsgBoxAnswer(int answer);
