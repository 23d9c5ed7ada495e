// What the social windows share: the way to the root window, alerts, and the own character's
// text fields and guild model.
#pragma once

#include <cstring>
#include <string>

#include "core/TextColor.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "social/GuildMgr.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

// A command for the root window, delivered at once; nothing while there is no root.

// Milliseconds per pixel of a scrolling notice.
inline constexpr int kNoticeScrollPace = 128;

// Text field n of the own character (0 name, 5 guild name, 6 guild title); empty without data.
inline std::string OwnText(int n) {
  if (g_pSelfData == nullptr) return {};
  const char* text = g_pSelfData->m_character.GetTextField(n);
  return text != nullptr ? text : "";
}

// The own guild's model, or null without the own-character block.
inline CGuildMgr* OwnGuild() { return g_pSelfData != nullptr ? &g_pSelfData->m_guildMgr : nullptr; }

// What the player typed into a multi-line edit: empty while its initial text is still shown.
inline std::string TypedText(const CCtrlMultiEdit& edit) { return edit.m_bInitText != 0 ? std::string() : edit.GetText(); }

// The colour of a text type: its palette entry.
inline DWORD TextTypeColour(int type) { return GetPaletteColor(CTextColor::GetColorIndex(type)); }
