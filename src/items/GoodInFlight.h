// The good in flight: the one good that has left its place for a request and waits for the
// server's answer (a move, a use, a merge, an offer to the trade or its withdrawal). Its copy is
// the own helper's pending move; every rule of its life is here, for the item icons, the
// request builders, the answers' handlers and the trade window alike:
// - it starts only when the request goes out: a refused request (too soon after the previous
//   one, the busy byte, the input hold, another good in flight) leaves the mouse and the packs
//   as they were;
// - it ends with its answer, or lapses by itself kLapse ms after it started and goes back to
//   where it came from;
// - an answer for no pending good, for another good or pack, or after the trade closed changes
//   nothing;
// - a good that finds no free place is never dropped: it goes onto a free mouse, else into the
//   waiting list that the next bag changes empty.
#pragma once

#include "platform/Types.h"

class CGoodRecord;

class CGoodInFlight {
 public:
  static constexpr DWORD kLapse = 5000;
  static constexpr int kOwnOffer = 11;

  // Starts the flight of a good: false when the helper refuses (see above). A good that waits
  // in its place (a use, a merge) is only held.
  static bool Hold(const CGoodRecord& good, int srcPack, int srcSlot, int dstPack, int dstSlot, bool inPlace);
  // True while a good waits for its answer; one that has waited kLapse ms goes back first.
  static bool IsPending();
  // The pending good goes to, or comes from, the pack.
  static bool IsGoingTo(int pack);
  static bool IsComingFrom(int pack);
  // The pending good when its id is the given one (null otherwise).
  static CGoodRecord* PendingWithId(DWORD id);
  // A good that has waited kLapse ms goes back; true when one did.
  static bool Lapse(DWORD now);

  // ---- Requests for the mouse good ----
  // The move (or use) request: true when it went out and the good left the mouse.
  static bool SendMouseMove(int dstPack, int dstSlot, int count, int value, DWORD targetId);
  // The combine request onto the target: the good shows in its old place until the answer.
  static bool SendMouseMerge(const CGoodRecord& target, int iconPack);
  // Offered on the own offer's slot (1026): nothing is placed before the answer.
  static bool Offer(int slot);
  // The own offer's good of the slot withdrawn (1027): it leaves the offer at once.
  static bool Withdraw(int slot);

  // ---- Answers ----
  // The answer confirmed the request.
  static void Settle();
  // Refused or lapsed: the good goes back to where it came from (a withdrawn good into the
  // offer while the trade is open).
  static void Return();
  // 675: the offered good into the first empty offer record; with all nine taken it waits.
  static void PlaceOffer();
  // 676: the offered good goes back.
  static void RefuseOffer();
  // 677: the withdrawn good becomes the mouse good (a good on the mouse goes back first).
  static void TakeWithdrawn();
  // A trade ends (any way): a pending offer or withdrawal goes back to the bag side, and the
  // offer's goods go back to where they came from; what finds no free bag record waits.
  static void EndTrade();

  // ---- Places ----
  // Back to the good's recorded source (equipment, shortcut and house-prop slots by slot,
  // everything else into the bag, merged with its stack); false when no place is free.
  static bool PutBack(CGoodRecord& good);
  // A good that has no free place: onto a free mouse, else into the waiting list.
  static void KeepWithoutRoom(CGoodRecord& good);
  // PutBack, else KeepWithoutRoom.
  static void GiveBack(CGoodRecord& good);
  // The server placed the good with this id: every other copy the client shows (packs, mouse,
  // waiting list, the pending good) is stale and goes.
  static void ForgetOtherCopies(DWORD id, const CGoodRecord* placed);
};
