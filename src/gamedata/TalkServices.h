// What the chat managers ask of the floors above them: the own character and the characters
// on the current map (the world subsystem), the root window and the pop-out chat root, the
// hundred-grid game window and the guild's chat history. The owners install the slots at
// start-up. A `Hook` that nobody filled answers "nothing there" and names itself once in the
// debugger output; the slots of windows that exist only at times are plain functions that stay
// empty while the window is absent.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "platform/Types.h"

struct TalkContentLine;

// The root window's message that an announcement line arrived (word 0: the chat managers' store,
// 1: the extra message channels).
inline constexpr int kAnnounceMsg = 3076;

// A speaker of a chat line as the world knows it.
struct TalkSpeaker {
  bool found = false;  // the own character, or a character of the current map
  bool self = false;   // the own character
  int kind = 0;        // low four bits of the kind byte: 0 player, 1 monster, 2 NPC, 4 further kind
  std::string name;
};

// The two values the chat manager keeps with a character's head talk.
struct HeadTalkValues {
  int value = 0;
  int value2 = 0;
};

struct TalkServicesTable {
  // Own character: its id and the chat mute and unread masks (bits of TalkTypeBit).
  Hook<DWORD()> ownId{"talk.ownId"};
  Hook<DWORD()> muteMask{"talk.muteMask"};
  Hook<DWORD()> unreadMask{"talk.unreadMask"};
  Hook<void(DWORD mask)> setUnreadMask{"talk.setUnreadMask"};
  // Bit n of the own character's status and option mask (CSelfHelper::IsStatusOn). While no
  // owner has filled it, the bits that are on by default answer (see TalkStatusOn).
  Hook<bool(int n)> isStatusOn{"talk.isStatusOn"};
  // The own character when the id is its own, else the character of the current map.
  Hook<TalkSpeaker(DWORD id)> findSpeaker{"talk.findSpeaker"};
  // Head talk of that character: line 0-2 (line 0 stamps its tick), the bubble colour with
  // the two values (null: the values stay) and the bubble size in pixels.
  Hook<void(DWORD id, int line, const char* text)> setTalk{"talk.setTalk"};
  Hook<void(DWORD id, DWORD colour, const HeadTalkValues* values)> setHeadTalk{"talk.setHeadTalk"};
  Hook<void(DWORD id, int width, int height)> setBubble{"talk.setBubble"};
  // The root window's Msg (messages 1310, 3076, 3088).
  Hook<void(int id, WPARAM wParam, LPARAM lParam)> rootMsg{"talk.rootMsg"};
  // The pop-out chat root's Msg, while that window exists.
  Hook<void(int id, WPARAM wParam, LPARAM lParam)> chatRootMsg{"talk.chatRootMsg"};
  // The hundred-grid game window's message view, while that window is open.
  Hook<void(int type, const char* text, DWORD colourWord, int extra, const DWORD* attachment, int display)> hundredGridMsg{"talk.hundredGridMsg"};
  // The guild data's chat history, while the guild data exists.
  Hook<std::deque<TalkContentLine>*()> guildTalkHistory{"talk.guildTalkHistory"};
};

// The one table of the process.
TalkServicesTable& TalkServices();

// Bit n of the own character's option mask; bits 0, 1 and 6-11 are on while no owner answers.
bool TalkStatusOn(int n);
