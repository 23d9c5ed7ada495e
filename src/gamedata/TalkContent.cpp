/*
 * Sorts chat texts into histories of wrapped lines and keeps the list of private-chat names.
 * PushTalk chooses colour, indent and target by the type bit, then hands the text to AddTalk,
 * which wraps it by pixel width and drops the oldest lines to respect the target's limit. Spoken
 * lines go through PlaceHeadTalk first, and its result decides whether they enter the general
 * history as well. Private lines pass their name to a CTalkName when one is set.
 */
#include "gamedata/TalkContent.h"

#include <cstring>
#include <iterator>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "gamedata/TalkServices.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"

namespace {

constexpr DWORD kBitNotice = 1;
constexpr DWORD kBitPrivate = 2;
constexpr DWORD kBitTeam = 4;
constexpr DWORD kBitGuild = 8;
constexpr DWORD kBitTalk = 16;
constexpr DWORD kBitHeadOnly = 64;
constexpr DWORD kBitSingle = 128;
constexpr DWORD kBitSecond = 256;
constexpr DWORD kTalkColour = 0xC0591340;
constexpr DWORD kHeadOnlyColour = 0xFFFF0000;
constexpr int kMaxWidth = 1024;
constexpr int kGuildWidth = 32;
constexpr int kGuildLines = 200;
constexpr int kSingleWidth = 14;
constexpr int kSecondWidth = 24;
constexpr int kNarrowScreen = 800;
constexpr int kNarrowWidth = 62;
constexpr int kWideWidth = 79;

int GeneralWidth() {
  return g_pGraphic && g_pGraphic->GetScreenWidth() == kNarrowScreen ? kNarrowWidth : kWideWidth;
}

}  // namespace

void CTalkContent::AddTalk(std::deque<TalkContentLine>& target, const char* text, int width, int maxLines,
                           DWORD colour, DWORD value2, DWORD typeBit, bool lineBreak, int indent) {
  TRACE_SCOPE("CTalkContent::AddTalk");
  if (!text || width >= kMaxWidth || width <= 0) return;
  const int budget = width * 6;
  // Notices take no indent, and an indent as wide as the line would leave no room for text, so
  // both cases fall back to 0.
  if (typeBit == kBitNotice || indent >= width || indent < 0) indent = 0;
  int made = 0;
  std::string line;
  int used = 0;
  const auto endLine = [&] {
    // A line with nothing beyond its indent is not stored, but it still counts towards the eight,
    // so blank lines use up part of the allowance.
    if (used > (made > 0 ? indent * 6 : 0)) {
      while (static_cast<int>(target.size()) >= maxLines && !target.empty()) target.pop_front();
      target.push_back({line, colour, value2, typeBit, GetTickCount()});
    }
    ++made;
    line.assign(static_cast<std::size_t>(indent), ' ');
    used = indent * 6;
  };
  for (const char* p = text; *p && made < kMaxWrappedLines;) {
    if (lineBreak && (*p == '\r' || *p == '\n')) {
      p += (p[0] == '\r' && p[1] == '\n') ? 2 : 1;
      endLine();
      continue;
    }
    const int step = static_cast<int>(GbkNextChar(p) - p);
    if (step != 1 && step != 2) break;
    const int charWidth = TalkCharWidth(p, step);
    // The second test gives every line at least one character, so a character wider than the
    // budget cannot stall the loop.
    if (used + charWidth > budget && static_cast<int>(line.size()) > (made > 0 ? indent : 0)) {
      endLine();
      if (made >= kMaxWrappedLines) break;
    }
    line.append(p, static_cast<std::size_t>(step));
    used += charWidth;
    p += step;
  }
  if (made < kMaxWrappedLines) endLine();
}

int CTalkContent::AddHeadTalk(DWORD speaker, const char* text, DWORD colour) {
  TRACE_SCOPE("CTalkContent::AddHeadTalk");
  return PlaceHeadTalk(speaker, text, colour, nullptr);
}

void CTalkContent::PushTalk(DWORD typeBit, const char* text, DWORD paletteIndex, DWORD speaker) {
  TRACE_SCOPE("CTalkContent::PushTalk");
  if (!text) return;
  const DWORD colour = GamePalette(static_cast<BYTE>(paletteIndex & 0xFF));
  const DWORD value2 = typeBit == kBitNotice ? GamePalette(0) : 0;
  const bool muted = (TalkServices().muteMask() & typeBit) != 0;
  bool lineBreak = false;
  int indent = 0;
  switch (typeBit) {
    case kBitPrivate: {
      if (muted) return;
      // For "Bob=> hi" the name handed on is "Bob". Muted lines have already returned, so they
      // feed no name.
      if (const char* marker = std::strstr(text, "=> "); marker && m_pTalkName)
        m_pTalkName->InsertName(std::string(text, static_cast<std::size_t>(marker - text)));
      break;
    }
    case kBitTeam:
      if (muted) return;
      break;
    case kBitGuild: {
      const auto& guildHistory = TalkServices().guildTalkHistory;
      // The guild history takes its copy before the mute test, so muting keeps guild lines out of
      // the general history only.
      if (std::deque<TalkContentLine>* history = guildHistory ? guildHistory() : nullptr)
        AddTalk(*history, text, kGuildWidth, kGuildLines, colour, value2, kBitGuild, false, 0);
      if (muted) return;
      break;
    }
    case kBitTalk: {
      // The bubble is placed before the mute is looked at, so a muted speaker still talks over the
      // head.
      if (AddHeadTalk(speaker, text, kTalkColour) == 0 || muted) return;
      const char* colon = GbkFind(text, text + std::strlen(text), ':');
      // Wrapped lines start under the message: in "Bob: hi" the colon is at offset 3, so the
      // indent is 5, where "hi" begins.
      if (*colon) indent = static_cast<int>(colon - text) + 2;
      lineBreak = true;
      break;
    }
    case kBitHeadOnly:
      AddHeadTalk(speaker, text, kHeadOnlyColour);
      return;
    case kBitSingle:
      // Emptying first leaves the newest text alone; if that text wraps into more than three
      // lines, its last three remain.
      m_third.clear();
      AddTalk(m_third, text, kSingleWidth, kThirdMax, colour, value2, typeBit, false, 0);
      return;
    case kBitSecond:
      AddTalk(m_second, text, kSecondWidth, kSecondMax, colour, value2, typeBit, false, 0);
      return;
    default:
      break;
  }
  AddTalk(m_main, text, GeneralWidth(), kMainMax, colour, value2, typeBit, lineBreak, indent);
}

void CTalkContent::Clear() {
  m_main.clear();
  m_second.clear();
  m_third.clear();
}

int CTalkName::InsertName(const std::string& name) {
  TRACE_SCOPE("CTalkName::InsertName");
  if (name.empty() || (!m_names.empty() && m_names.front() == name)) return 0;
  m_names.push_front(name);
  int position = 1;
  // The new front entry is skipped, then at most one entry goes: the older copy of the name, or
  // the one at index 50. The list grew by one before this, so it stays within 50.
  for (auto it = std::next(m_names.begin()); it != m_names.end(); ++it, ++position) {
    if (*it == name || position == kMaxNames) {
      m_names.erase(it);
      break;
    }
  }
  return 1;
}
