// The client good buffer (pack 40): up to 32 goods that a window takes out of the player's
// packs while it prepares an operation; they go back to their packs when the window frees the
// buffer. Also the current pet (FindCurPet) and the good of the linked sale (pack 39).
#pragma once

#include <array>
#include <string>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CClientGoodBufMgr {
 public:
  static constexpr int kMaxGoods = 32;
  struct Notify {
    int command = 0;
    WPARAM first = 0;
    LPARAM second = 0;
  };

  // Frees the buffer, then takes the limit (at most 32) and the compact flag.
  void InitBuf(int limit, bool compact);
  // Every buffered good goes back to its recorded source; the count becomes 0.
  void FreeBuf();
  int GetCount() const;
  int GetLimit() const { return m_nLimit; }
  bool IsCompact() const { return m_bCompact; }
  void SetNotify(int command, WPARAM first, LPARAM second) { m_notify = {command, first, second}; }
  const Notify& GetNotify() const { return m_notify; }
  // Sends the notification command to the root window (none while it is 0).
  void SendNotify() const;
  // The head of the 32 records; a caller that wants "the first good or none" tests record 0.
  CGoodRecord* GetBuf() { return m_goods.data(); }
  // Moves the good with this id into the buffer, once: from the pending move (unless the good
  // waits in its slot for a merge, where it is taken from), the mouse or packs 1 to 39, the
  // first record with the id; it keeps where it was taken as its source. Nothing while full
  // or for id 0.
  void PutGood(DWORD id, bool notify);
  // The id of the first good of a pack with that template index, else 0.
  static DWORD FindItemByIndex(int packType, WORD templateIndex);

 private:
  int m_nLimit = kMaxGoods;
  std::array<CGoodRecord, kMaxGoods> m_goods;
  Notify m_notify;
  bool m_bCompact = false;
};

extern CClientGoodBufMgr g_ClientGoodBufMgr;

// The player's current pet: the riding pet while riding in a suit of its ride kind, else the
// pet out, of pet slot 0 then 1; then a pet out carried on the mouse; else null.
CGoodRecord* FindCurPet();
// The suit kind (25, 26, 36 or 37) of the own appearance while it rides in a riding suit (dress
// looks 209-212 or 273-276), else 0.
int OwnRideSuitKind();

// One record of the linked sale: three values (the first is the linked sale's id), a good and
// two texts.
struct LinkSaleRecord {
  DWORD values[3] = {};
  CGoodRecord good;
  std::string texts[2];
};
// The second record of the linked sale (pack 39's head is its good) and the linked sale's
// count (pack 39's size).
LinkSaleRecord& GetLinkSaleRecord();
int& GetLinkSaleCount();
