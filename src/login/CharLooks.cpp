/*
 * Fetches a figure's default parts into locals, writing them to the looks record only once the
 * lookup succeeds, and maps job numbers to figure kinds.
 */
#include "login/CharLooks.h"

#include "core/Trace.h"
#include "items/DefaultLooks.h"
#include "world/Character.h"

namespace login {

bool PutDefaultLooks(int figureKind, int job, int sex, LooksRecord& looks) {
  TRACE_SCOPE("login::PutDefaultLooks");
  BYTE first = 0;
  BYTE second = 0;
  BYTE third = 0;
  if (GetDefaultLooks(figureKind, job, sex, first, second, third) == 0) return false;
  looks.body = first;
  looks.weapon = second;
  looks.costume = third;
  return true;
}

// Any number other than 2 or 4, zero included, gives kind 0.
int GetFigureKind(int job) { return job == 2 || job == 4 ? 1 : 0; }

}  // namespace login
