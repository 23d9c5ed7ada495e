// The actions behind the answers of the message boxes. A box answers with a request id: the
// root window's own box with its OK (1537) or its input (1538), a queued box with the id of its
// pressed button while it is the manager's answering box. The answer table holds one entry per
// request id with its action for each of the three; an id without an action of its own takes
// the common one (the root box sends the request id on to the root window, a queued box does
// nothing).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

class CMainWnd;

enum class BoxAnswerKind { kRootOk, kRootInput, kQueued };

// One answer as the action sees it. The root box's OK carries its parameter; its input the
// parameter and the typed text; a queued box its request's word and long, and its check box,
// input text and input number.
struct BoxAnswer {
  int id = 0;
  WPARAM word = 0;
  LPARAM param = 0;
  bool checked = false;
  const char* input = "";
  int number = 0;
};

// Performs the action of an answer; true when the answer was taken (every answer is).
bool RunBoxAnswer(CMainWnd& root, BoxAnswerKind kind, const BoxAnswer& answer);

// The answers the table leaves to the subsystems above the root window, whose requests and
// managers the root window cannot reach (the log-in sequence's, for one): each subsystem's
// installer enters its actions into the table at start-up. Entering an id and kind the table
// does not leave to an owner is a fault of the program and stops it.
using BoxAnswerAction = void (*)(CMainWnd& root, const BoxAnswer& answer);
struct BoxAnswerEntry {
  int id;
  BoxAnswerKind kind;
  BoxAnswerAction action;
};
void EnterBoxAnswers(std::span<const BoxAnswerEntry> answers);

// The answers the table leaves to their owners that no owner entered, one line each naming the
// id, the kind and the owner.
std::vector<std::string> UnenteredBoxAnswers();

// The drop alert's check box: the player asked not to be warned again before dropping goods.
void SwitchDropAlertOffIfTicked(CMainWnd& root, const BoxAnswer& answer);

// Opens the page a game.ini key names in the system browser (the system shell takes web
// addresses only); a key that is not set opens nothing.
void OpenServicePage(const char* key);
