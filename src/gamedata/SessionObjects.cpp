/*
 * Holds the installed maker functions and calls them to create each data block's object set.
 */
#include "gamedata/SessionObjects.h"

#include <stdexcept>

namespace {

SessionObjectMakers g_makers;

template <typename Set>
std::unique_ptr<Set> Make(std::unique_ptr<Set> (*maker)()) {
  // Both makers start null, so a block made too early fails here instead of receiving an empty
  // pointer.
  if (maker == nullptr) throw std::logic_error("the session wiring is not installed: a data block has no objects");
  return maker();
}

}  // namespace

void SetSessionObjectMakers(const SessionObjectMakers& makers) { g_makers = makers; }

std::unique_ptr<CSelfDataObjects> MakeSelfDataObjects() { return Make(g_makers.self); }

std::unique_ptr<CClientDataObjects> MakeClientDataObjects() { return Make(g_makers.client); }
