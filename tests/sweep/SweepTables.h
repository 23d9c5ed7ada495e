// What the window sweep opens and how, and what it knows about beforehand: the classes it
// cannot open (with the reason) and the overlaps a window makes on purpose. Controls are named
// by their class and their place in the window, e.g. "CCtrlButtonS@87,323".
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

class CControl;

namespace sweep {

// The parts of the sweep that CTest runs apart, by the root's command groups; the log-in stages
// and the garden's own windows each have theirs.
enum class Shard { kHud, kTrade, kItems, kSocial, kArena, kHome, kAuto, kLogin, kSelectChar, kGarden };

// The stage of the root window a class opens in: the sweep enters it before the command.
enum class Stage { kGame, kLogin, kSelectChar };

// The stage is entered, the records prepared, then the command sent (none for 0: the records'
// own message, e.g. a server message that `prepare` delivers, opened the window) or the opener
// clicked. What the records leave behind in the program's managers goes again with `tidy`.
struct Opening {
  const char* className;
  int command;
  WPARAM word;
  LPARAM param = 0;
  void (*prepare)() = nullptr;  // the records the window is filled from, before the command
  const char* variant = "";      // a further layout of the class, opened by another word or long
  Stage stage = Stage::kGame;
  // The control whose click opens the window, in place of the command (a button of the window
  // that holds it), found once the records are prepared.
  CControl* (*opener)() = nullptr;
  void (*reply)() = nullptr;  // the server's answer to the command, which fills or shows it
  void (*tidy)() = nullptr;   // after the class's sweep
};

void PrintTo(const Opening& opening, std::ostream* out);

// Every class the shard opens, each once.
std::vector<Opening> Openings(Shard shard);
std::vector<Opening> AllOpenings();

struct Reasoned {
  const char* className;
  const char* reason;
};
// The framed classes the sweep does not open, each with the reason.
std::span<const Reasoned> NotOpened();

// The windows smaller than the screen that their Part places in the screen's top-left corner,
// each with the reason; any other window that opens there has been placed by nothing.
std::span<const Reasoned> PlacedAtTheCorner();
bool IsPlacedAtTheCorner(const std::string& className);

std::string ControlKey(const std::string& controlClass, int x, int y);

// An overlap the window makes on purpose: the covering control lies over the covered one.
struct Overlap {
  const char* className;
  const char* covered;
  const char* covering;
  const char* reason;
};
bool IsExcusedOverlap(const std::string& className, const std::string& covered, const std::string& covering);
// The control lies under another on purpose: the pointer is meant to reach the one above it.
bool IsExcusedUnder(const std::string& className, const std::string& covered);

// A check that fails for the window on purpose: what the player sees there is what the window
// is meant to do.
struct ExcusedFinding {
  const char* className;
  const char* check;
  const char* reason;
};
bool IsExcusedFinding(const std::string& className, const std::string& check);

}  // namespace sweep
