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
//   waiting list that the next bag changes empty;
// - a good taken from a seller's list (an NPC's goods, a stall being viewed, the mall's second
//   shelf) is never the player's: it goes back to that list, or leaves when the list is gone.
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
  // The mouse good to the ground: once the request is out the mouse lets it go (it is then only
  // in flight) and the hands-free assistant hears that it was let go. False when the request
  // did not go out; the good then stays on the mouse.
  static bool DropMouseGood();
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
  // Whether the pack is a seller's list, whose goods the player has not bought.
  static bool IsSellerList(int pack);
  // The one way back for a good, to its recorded source pack and slot: onto the record of the
  // same id (a part back on its stack), else into its slot when that is free, else into the
  // first free record of its pack (the bag's three packs are one store; equipment, pet,
  // house-prop and linked-sale slots take only their own good); a good that finds no place
  // there goes into the bag. A seller's good goes back to its list the same way (its price
  // kept), or leaves when the list is gone or full. Without a recorded source the good simply
  // goes. False only when an own good found no place.
  static bool PutBack(CGoodRecord& good);
  // A good that has no free place: onto a free mouse, else into the waiting list.
  static void KeepWithoutRoom(CGoodRecord& good);
  // PutBack, else KeepWithoutRoom.
  static void GiveBack(CGoodRecord& good);
  // The server placed the good with this id: every other copy the client shows (packs, the
  // windows' list packs, mouse, waiting list, the pending good) is stale and goes.
  static void ForgetOtherCopies(DWORD id, const CGoodRecord* placed);
};
