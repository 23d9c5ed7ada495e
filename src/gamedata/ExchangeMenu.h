// The NPC exchange records of the game data. The first of the three is the NPC talk record: the
// NPC the player talks to, the talk menu the server sent (its title, the dialogue rows and the
// option rows of text and link segments, or the key of a picture menu), the goods of the last
// buy menus, the taken-back goods, the forge percent, the tray text and the exchange slot that
// holds the good the player put into an open trade form.
//
// A text menu is "title/dialogue$$options": lines end at '\', an escape TAB hhhh stands for two
// bytes, a link is "<label/command>". Dialogue texts are cut into segments of at most 40 bytes.
// The dialogue window draws the dialogue rows six a page; the companion window draws the
// option rows (the part after "$$").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

struct MenuSegment {
  std::string text;     // at most 40 bytes in dialogue rows
  std::string command;  // empty for plain text
};
using MenuRow = std::vector<MenuSegment>;

struct MenuGoodsEntry {
  std::string name;
  std::int32_t price = 0;
  std::int32_t itemId = 0;
  std::int32_t value = 0;
  std::int32_t looks = 0;
};

// A taken-back good: its name and three numbers, the third its item id.
#pragma pack(push, 1)
struct StoredGoodEntry {
  char name[28];
  std::int32_t values[3];
};
#pragma pack(pop)
static_assert(sizeof(StoredGoodEntry) == 40, "a stored-list entry is 40 bytes");

class CExchangeMenu {
 public:
  static constexpr std::size_t kSegmentBytes = 40;

  // Everything of the exchange: the taken-back list, both tables, the title, the descriptions
  // of the second buy menu and the slot good; no NPC, no picture, nothing displayed.
  void Clear();
  // At every text menu and when the item mall opens: title, both tables and the descriptions
  // emptied, no picture, the pending link -1, nothing displayed.
  void ResetMenu();
  // Empties the talk part: title, rows, picture key and flag, slot value; the display mode,
  // the forge percent and the markers become -1.
  void ClearTalk();
  // Reads a text menu (form 0) whose TAB escapes are still in it. False when a dialogue line
  // holds '<' without any '>': the reading stops there, keeping the title and the rows so far.
  bool ParseTextMenu(std::string_view text);
  // The command of a segment of the dialogue (or option) rows; empty out of range.
  const std::string& GetCommand(int row, int column, bool option = false) const;
  // A segment of the dialogue rows: its text, whether it is a link, its command; "" and false
  // out of range.
  const std::string& GetTalkMenuText(int row, int column) const;
  bool IsTalkMenuLink(int row, int column) const { return !GetCommand(row, column).empty(); }
  const std::string& GetTalkMenuCmd(int row, int column) const { return GetCommand(row, column); }
  // The command of a segment of the option rows; "" out of range.
  const std::string& GetTalkMenuCmd2(int row, int column) const { return GetCommand(row, column, true); }
  int GetExtraSegmentCount(int row) const;
  const std::string& GetExtraSegmentText(int row, int column) const;
  const std::string& GetTitle() const { return m_title; }
  // The NPC of the talk (header +0 of the last talk or buy menu; 0 once the talk ended).
  std::int32_t GetNpcId() const { return m_nNpcId; }
  void SetNpcId(std::int32_t id) { m_nNpcId = id; }

  // The exchange slot emptied with its value and busy flag.
  void ClearSlot();

  // The talk menu.
  WORD m_wPortrait = 0;  // header +8 of the last talk menu (0: the NPC's own)
  BYTE m_bPictureWaiting = 0;
  std::vector<MenuRow> m_textRows;
  std::vector<MenuRow> m_optionRows;
  std::vector<std::string> m_auxList;
  std::string m_title;
  DWORD m_dwPictureKey = 0;
  BYTE m_bPictureFlag = 0;
  std::int32_t m_nDisplayMode = -1;  // 0 text menu, 1 picture menu
  std::int32_t m_markers[4] = {-1, -1, -1, -1};
  // The exchange slot.
  CGoodRecord m_slot;
  std::int32_t m_nSlotValue = 0;
  BYTE m_bSlotBusy = 0;
  // Buy menus, the stored list, the forge and tray forms.
  std::vector<CGoodRecord> m_goodsMenu;
  std::vector<MenuGoodsEntry> m_optionList;
  BYTE m_bOptionByte = 0;
  std::vector<StoredGoodEntry> m_storedList;
  std::int32_t m_nForgePercent = -1;
  std::string m_trayText;
  // The buy sub-kind of a kind-2 buy menu and the tray allowance of form 13, for the NPC
  // trade window.
  int m_nBuySubKind = 0;
  int m_nTrayAllowance = 0;
  // The market NPC of the last market list (0: the current NPC).
  std::int32_t m_nMarketNpcId = 0;
  // An option link waiting for a message-box answer (row, column); -1 after a reset.
  std::int32_t m_pendingLink[2] = {-1, -1};

 private:
  std::int32_t m_nNpcId = 0;

  static const MenuSegment* Segment(const std::vector<MenuRow>& rows, int row, int column);
  void ParseLine(std::string_view line, bool option, bool& stop);
  void ParseLinkLine(std::string_view line, bool option);
};

// Replaces each TAB followed by four hex digits with the two bytes they give; a TAB without
// them stays as it is.
std::string DecodeTabEscapes(std::string_view text);
