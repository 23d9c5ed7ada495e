/*
 * Takes in chat lines, spreads them over ten line stores by type and places bubbles over speakers'
 * heads. PushLineMsg stores a line at once on the thread that built the manager; from other
 * threads it queues a copy, which StorePending later feeds to the same StoreLine. StoreLine first
 * filters type 15, then offers the text to the external channels, whose stored version replaces
 * it, and only then picks stores, unread marks and head talk. InitTalkCols gives the stores their
 * capacity and width. ParseTalkName and SetPrivateName share one name buffer, so parsing a line
 * changes the private-chat name.
 */
#include "gamedata/TalkMgr.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/ChatAnswers.h"
#include "gamedata/ExtraMsgMgr.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"

IMPLEMENT_TAGCLASS(CTalkMgr, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CTargetMgr, CCtrlBaseTag)

namespace {

constexpr DWORD kDefaultHeadColour = 0xC0591340;
constexpr BYTE kNoHeadMarker = 0xF9;  // a message starting with it is shown over the head only
constexpr int kChannelSwitchMsg = 1310;
constexpr int kUnreadTypes = 7;  // 0-6
constexpr BYTE kPrivateColourFlagged = 95;
constexpr BYTE kPrivateColour = 239;
constexpr BYTE kWaitColour = 251;
// ParseTalkName looks for a separator at offsets 0 to 19, so a name it finds has at most 19 bytes.
constexpr int kMaxNameBytes = 20;
constexpr int kHeadLines = 3;
constexpr int kHeadLineHeight = 16;
constexpr int kAdvertCut = 256;
constexpr char kNoTargetText[] = "角色名不存在，或对方不在线！";
constexpr char kSettingAutoSwitch[] = "ChannelAutoSwitch";
constexpr char kSettingSysTime[] = "AddSysTime";

constexpr const char* kColon = ":";

// Capacity and width of the ten stores; width 0 stands for the chat width W.
struct StoreShape {
  int capacity;
  int width;
};
// The order must match the Store enum, since InitTalkCols pairs the two by index.
constexpr StoreShape kStoreShapes[] = {{256, 0}, {128, 0}, {128, 0}, {128, 0}, {128, 0},
                                       {1, 64},  {16, 64}, {128, 50}, {256, 0}, {128, 0}};

// The index is the channel number, and ComposeLine and the getters rely on it. The last entry, 21,
// is the special channel: its separator is a space, and ParseTalkName uses it only when asked for
// type 21.
constexpr TalkChannel kChannelTable[CTalkMgr::kChannels] = {
    {kColon, nullptr, 0, 2630},  {kColon, "!~", 1, 2631},     {kColon, "!!", 2, 2632},     {kColon, "/", 3, 2633},
    {kColon, "@!", 4, 2634},     {nullptr, nullptr, 21, 0},   {kColon, "^", 6, 2638},      {kColon, nullptr, 7, 2636},
    {kColon, "!", 8, 2637},      {nullptr, nullptr, 21, 0},   {nullptr, nullptr, 21, 0},   {nullptr, nullptr, 21, 0},
    {nullptr, nullptr, 12, 0},   {kColon, "$", 13, 0},        {nullptr, nullptr, 21, 0},   {kColon, "^", 15, 2638},
    {nullptr, nullptr, 21, 0},   {nullptr, nullptr, 21, 0},   {nullptr, nullptr, 21, 0},   {nullptr, nullptr, 21, 0},
    {nullptr, nullptr, 21, 0},   {" ", nullptr, 21, 0},
};

// "yes" exactly, after the settings reader has lower-cased it.
bool ReadYesSetting(const char* key, const char* defaultValue) {
  char value[16] = {};
  GetConfigString(key, value, sizeof(value), defaultValue);
  return std::strcmp(value, "yes") == 0;
}

// Cuts a built text to the 1,023 bytes of a line buffer without splitting a character.
std::string FitLine(std::string text) {
  text.resize(GbkFitLength(text, CTalkMgr::kLineBytes - 1));
  return text;
}

bool IsPlayerKind(int kind) { return kind == 0 || kind == 4; }

// The speaker may have its lines copied into the external channels: none, the own character
// or a character of the map, of kind 0 or 4.
bool SpeakerQualifies(DWORD speaker) {
  if (speaker == 0) return true;
  const TalkSpeaker found = TalkServices().findSpeaker(speaker);
  return found.found && IsPlayerKind(found.kind);
}

}  // namespace

// Types 3 and 7 share a bit, so muting one mutes the other. A type with 0 matches no mask: its
// lines cannot be muted, and IsUnRead is false for it.
DWORD TalkTypeBit(int type) {
  switch (type) {
    case 0: return 16;
    case 1: return 8;
    case 2: return 4;
    case 3:
    case 7: return 2;
    case 4: return 1;
    case 8: return 512;
    case 9: return 64;
    case 10: return 128;
    case 11: return 256;
    case 12: return 32;
    default: return 0;
  }
}

bool IsStrEmpty(const char* text) { return !text || !*text; }

std::string FormatIMName(const char* remark, const char* name) {
  TRACE_SCOPE("FormatIMName");
  if (!IsStrEmpty(name) && !IsStrEmpty(remark)) return std::string(name) + "[" + remark + "]";
  if (!IsStrEmpty(name)) return name;
  if (!IsStrEmpty(remark)) return remark;
  return {};
}

int PlaceHeadTalk(DWORD speakerId, const char* text, DWORD colour, const HeadTalkValues* values) {
  TRACE_SCOPE("PlaceHeadTalk");
  TalkServicesTable& services = TalkServices();
  const TalkSpeaker speaker = services.findSpeaker(speakerId);
  // Without a known speaker there is no bubble, and 1 lets the line reach the chat window all the
  // same.
  if (!speaker.found || !text) return 1;
  const std::size_t length = std::strlen(text);
  std::size_t skip = static_cast<BYTE>(text[0]) == kIconLeadByte ? 3 : 0;
  // The prefix is the speaker's name plus a separator byte and a space, after an optional
  // three-byte icon. For "Bob: hi" the skip is 5, which leaves "hi".
  skip += speaker.name.size() + 2;
  services.setHeadTalk(speakerId, colour, values);

  int result = 1;
  // Other characters than the own one and kinds 0 and 4 get the whole text over the head, prefix
  // included, and nothing goes to the chat.
  if (!speaker.self && !IsPlayerKind(speaker.kind)) {
    result = 0;
    skip = 0;
  } else if (length >= skip + 2 && static_cast<BYTE>(text[skip]) == kNoHeadMarker) {
    result = 0;
  }
  // A text shorter than its speaker's prefix leaves nothing to show.
  const char* rest = text + (skip < length ? skip : length);

  int bubble = speaker.kind == 2 ? 192 : 144;
  const int measured = STRLEN(rest, 1);
  // When the last line would hold 32 pixels or less, the bubble is widened to spread that
  // remainder over the full lines. A width of 160 in a 144 bubble leaves 16 over one full line:
  // 144 + 32 = 176, already a multiple of 4, plus 4 gives 180, so the text fits on one line.
  if (measured % bubble <= 32 && measured / bubble > 0)
    bubble = ((bubble + (measured % bubble + 16) / (measured / bubble)) & ~3) + 4;

  int line = 0;
  int lineWidth = 0;
  int widest = 0;
  std::string current;
  for (const char* p = rest; *p;) {
    const int step = static_cast<int>(GbkNextChar(p) - p);
    if (step != 1 && step != 2) return result;
    const int width = TalkCharWidth(p, step);
    if (lineWidth + width > bubble && lineWidth > 0) {
      services.setTalk(speakerId, line, current.c_str());
      widest = std::max(widest, lineWidth);
      current.clear();
      lineWidth = 0;
      // Text beyond the third line is dropped.
      if (++line == kHeadLines) break;
    }
    current.append(p, static_cast<std::size_t>(step));
    lineWidth += width;
    p += step;
  }
  // Stores the last, partly filled line. An empty text still gets one empty line, so the bubble
  // height is at least 16.
  if (line < kHeadLines) {
    services.setTalk(speakerId, line, current.c_str());
    widest = std::max(widest, lineWidth);
    ++line;
  }
  services.setBubble(speakerId, widest, kHeadLineHeight * line);
  return result;
}

// The building thread becomes the UI thread for the manager's whole life, so it must be built on
// the thread that calls StorePending. The hooks capture this object, and the destructor has to
// clear them before it goes. The name hook returns a copy, because the parsed name lies in a
// buffer that the next parse overwrites.
CTalkMgr::CTalkMgr() : m_uiThread(std::this_thread::get_id()) {
  TRACE_SCOPE("CTalkMgr::CTalkMgr");
  std::copy(std::begin(kChannelTable), std::end(kChannelTable), m_channels.begin());
  m_bAutoSwitch = ReadYesSetting(kSettingAutoSwitch, "no");
  m_bAddSysTime = ReadYesSetting(kSettingSysTime, "yes");
  ChatAnswerHooks& rich = ChatAnswers();
  rich.parseTalkName = [this](const char* text, int kind) {
    const char* name = ParseTalkName(text, kind);
    return name ? std::string(name) : std::string();
  };
  rich.getChannelMark = [this](int kind) { return GetChannelBadge(kind); };
  rich.setPrivateName = [this](const std::string& name) { return SetPrivateName(name.c_str()); };
}

CTalkMgr::~CTalkMgr() {
  ChatAnswerHooks& rich = ChatAnswers();
  rich.parseTalkName = nullptr;
  rich.getChannelMark = nullptr;
  rich.setPrivateName = nullptr;
}

void CTalkMgr::InitTalkCols(int width) {
  TRACE_SCOPE("CTalkMgr::InitTalkCols");
  // The capacity test keeps an equal width from skipping stores that have not been given their
  // size yet.
  if (width == m_nCols && m_stores[kMain].GetCapacity() > 0) return;
  m_nCols = width;
  for (int i = 0; i < kStores; ++i) {
    const StoreShape& shape = kStoreShapes[i];
    m_stores[i].Init(shape.capacity, shape.width ? shape.width : width);
  }
}

// The result is never null; types without a case get the main store. This mapping differs from
// StoreLine's: type 7 lines are stored with type 3, but asking for type 7 here gives the main
// store.
CTalkMsg* CTalkMgr::GetTalk(int type) {
  switch (type) {
    case 1: return &m_stores[kStore1];
    case 2: return &m_stores[kStore2];
    case 3: return &m_stores[kStore3];
    case 4: return &m_stores[kStore4];
    case 5: return &m_stores[kSystem];
    case 10: return &m_stores[kSingle];
    case 11:
    case 12: return &m_stores[kAnnounce];
    case 15: return &m_stores[kStore15];
    default: return &m_stores[kMain];
  }
}

void CTalkMgr::SetSelBegin(int type, int line, int pos1, int pos2) { GetTalk(type)->SetSelBegin(line, pos1, pos2); }
void CTalkMgr::SetSelEnd(int type, int line, int pos1, int pos2) { GetTalk(type)->SetSelEnd(line, pos1, pos2); }

// Types 1 to 4 index the stores directly, which relies on the enum order. A type without a branch,
// 0 included, empties nothing, yet the tick is still cleared and the settings written.
void CTalkMgr::Clear(int type) {
  TRACE_SCOPE("CTalkMgr::Clear");
  if (type >= 1 && type <= 4) {
    m_stores[type].Reset();
  } else if (type == 5) {
    m_stores[kSystem].Reset();
  } else if (type == 12) {
    for (int store = kMain; store <= kStore4; ++store) m_stores[store].Reset();
  } else if (type == 15) {
    m_stores[kStore15].Reset();
  }
  m_dwEnterGameTick = 0;
  WriteSettings();
}

void CTalkMgr::WriteSettings() const {
  SetConfigString(kSettingAutoSwitch, m_bAutoSwitch ? "yes" : "no");
  SetConfigString(kSettingSysTime, m_bAddSysTime ? "yes" : "no");
}

int CTalkMgr::PushLineMsg(const tagTalkLineInfo& info) {
  TRACE_SCOPE("CTalkMgr::PushLineMsg");
  // The observer runs before the thread test and outside the lock, so it sees the raw line, ahead
  // of any filtering or stamping.
  if (m_lineObserver) m_lineObserver(info);
  if (std::this_thread::get_id() == m_uiThread) {
    StoreLine(info);
    return 0;
  }
  // The caller's text and attachment need not outlive this call, so both are copied. The pointers
  // inside the copied info are stale from here on; StorePending redirects them before use.
  PendingLine pending{info, info.text ? info.text : "", {}};
  if (info.attachment) {
    pending.attachment[0] = info.attachment[0];
    pending.attachment[1] = info.attachment[1];
  }
  const std::lock_guard<std::mutex> lock(m_pendingLock);
  m_pending.push_back(std::move(pending));
  return 0;
}

void CTalkMgr::StorePending() {
  TRACE_SCOPE("CTalkMgr::StorePending");
  std::deque<PendingLine> lines;
  {
    const std::lock_guard<std::mutex> lock(m_pendingLock);
    // Swapping keeps the lock short and lets StoreLine run without it. Lines pushed meanwhile wait
    // for the next call.
    lines.swap(m_pending);
  }
  for (PendingLine& line : lines) {
    line.info.text = line.text.c_str();
    // The old pointer only tells whether there was an attachment; null stays null.
    if (line.info.attachment) line.info.attachment = line.attachment;
    StoreLine(line.info);
  }
}

std::optional<std::string> CTalkMgr::CopyToChannels(const tagTalkLineInfo& info, const char* text) {
  TRACE_SCOPE("CTalkMgr::CopyToChannels");
  if (!m_pExtra || !TalkStatusOn(6)) return std::nullopt;
  bool copy = info.type != 9 && info.type != 10;
  if (info.type == 0 && text) {
    const char* name = ParseTalkName(text, 0);
    const std::size_t n = name ? std::strlen(name) : 0;
    // Talk meant for the head only is not copied. In "Bob: " followed by the marker, the name has
    // 3 bytes and the marker stands at offset 5, so at least 7 bytes are needed for one to follow
    // it.
    if (name && std::strlen(text) >= n + 4 && static_cast<BYTE>(text[n + 2]) == kNoHeadMarker) copy = false;
  }
  if (!copy || !SpeakerQualifies(info.speaker)) return std::nullopt;
  // The messenger's colour-word look-up gives no sender record.
  return m_pExtra->PushMsg(info.type, text, info.colour, info.extra, info.attachment, 1);
}

void CTalkMgr::StoreLine(const tagTalkLineInfo& info) {
  TRACE_SCOPE("CTalkMgr::StoreLine");
  const DWORD mute = TalkServices().muteMask();
  DWORD colour = GamePalette(static_cast<BYTE>(info.colour & 0xFF));
  DWORD value2 = 0;
  CTalkMsg* target = nullptr;
  bool setUnread = false;
  bool alsoMain = true;
  std::string text = info.text ? info.text : "";

  // Filtering comes before the copy to the channels, so they receive the cleaned and labelled
  // text, and a dropped line reaches neither them nor the stores.
  if (info.type == 15) {
    std::optional<std::string> filtered = FilterAdvPray(15, info.text, info.extra);
    if (!filtered) return;
    text = std::move(*filtered);
  }
  // A line that comes back from the channels carries the channel's time stamp on private and
  // team lines while the chat options ask for one; it gets no second one below.
  bool channelStamped = false;
  if (std::optional<std::string> stored = CopyToChannels(info, text.c_str())) {
    text = std::move(*stored);
    channelStamped = m_pExtra->StampsPrivateLines();
  }

  switch (info.type) {
    case 0:
    case 8:
      // The bubble appears whatever the mute mask says; the mask only decides on the main store
      // further down.
      alsoMain = AddHeadTalk(info.speaker, text.c_str(), 0, info.extra, 0) == 1;
      break;
    case 1:
    case 2:
    case 4:
      // The type doubles as the store index here, so the enum must keep kStore1, kStore2 and
      // kStore4 at 1, 2 and 4.
      target = &m_stores[info.type];
      setUnread = true;
      if (info.type == 4) value2 = GamePalette(0);
      break;
    case 3:
    case 7:
      // Private lines ignore the requested colour; bit 0 of extra chooses between two fixed ones.
      colour = GamePalette((info.extra & 1) ? kPrivateColourFlagged : kPrivateColour);
      if (m_bAddSysTime && !channelStamped) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        char stamp[16];
        // A line "hi" at five past nine becomes "hi [09:05]". The remainders keep both numbers to
        // two digits, so the stamp fits its buffer.
        std::snprintf(stamp, sizeof(stamp), " [%02d:%02d]", now.wHour % 100, now.wMinute % 100);
        text = FitLine(text + stamp);
      }
      target = &m_stores[kStore3];
      // Types 3 and 7 share a store, but only type 3 marks its channel unread.
      setUnread = info.type == 3;
      break;
    case 9:
      AddHeadTalk(info.speaker, text.c_str(), 0, 0, 0);
      alsoMain = false;
      break;
    case 10:
      target = &m_stores[kSingle];
      alsoMain = false;
      break;
    case 11:
    case 12:
      // With the flag set, the line also goes to the store of the channel now shown, besides the
      // system store.
      if (info.flag)
        GetTalk(m_nCurChannel)->PushLineMsg(info.type, text.c_str(), colour, info.extra, value2, info.lineBreak,
                                            info.attachment);
      m_stores[kSystem].PushLineMsg(info.type, text.c_str(), colour, info.extra, value2, info.lineBreak,
                                    info.attachment);
      alsoMain = false;
      break;
    case 15:
      break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
      if (info.noAnnounce == 0) {
        // The line stays in the announcement store only while the root message runs, so its
        // handler must read it during that call. Afterwards the line goes on to the main store
        // like other talk.
        m_stores[kAnnounce].PushLineMsg(info.type, text.c_str(), colour, info.extra, value2, info.lineBreak,
                                        info.attachment);
        TalkServices().rootMsg(kAnnounceMsg, 0, 0);
        m_stores[kAnnounce].Reset();
      }
      break;
    default:
      // With the main store as direct target, the copy below is switched off; otherwise the line
      // would appear twice. Muting does not apply on this path.
      target = &m_stores[kMain];
      alsoMain = false;
      break;
  }
  if (setUnread) SetUnRead(info.type, true);
  if (target)
    target->PushLineMsg(info.type, text.c_str(), colour, info.extra, value2, info.lineBreak, info.attachment);
  // Muting holds back only this copy in the main store; a channel's own store has already received
  // the line.
  if (alsoMain && (mute & TalkTypeBit(info.type)) == 0)
    m_stores[kMain].PushLineMsg(info.type, text.c_str(), colour, info.extra, value2, info.lineBreak,
                                info.attachment);
}

int CTalkMgr::AddHeadTalk(DWORD speaker, const char* text, DWORD colour, int value, int value2) {
  TRACE_SCOPE("CTalkMgr::AddHeadTalk");
  const HeadTalkValues values{value, value2};
  return PlaceHeadTalk(speaker, text, colour ? colour : kDefaultHeadColour, &values);
}

// For "Bob: hi" and type 0 the colon at offset 3 yields "Bob". The pointer leads into
// m_privateName and holds until the next parse or SetPrivateName; without a match that buffer
// stays as it was. A separator at offset 0 yields an empty name, not null.
const char* CTalkMgr::ParseTalkName(const char* text, int type) {
  TRACE_SCOPE("CTalkMgr::ParseTalkName");
  if (!text) return nullptr;
  // Offsets where a single-byte character stands: only there can a separator start.
  std::vector<bool> single;
  for (const char* p = text; *p;) {
    const int step = static_cast<int>(GbkNextChar(p) - p);
    if (step != 1 && step != 2) break;
    single.resize(static_cast<std::size_t>(p - text) + static_cast<std::size_t>(step), false);
    if (step == 1) single[static_cast<std::size_t>(p - text)] = true;
    p += step;
  }
  for (int visit = 1; visit <= kChannels - 1; ++visit) {
    // Visits entries 1 to 20 and then 0. Type 3 accepts the entries of types 3 and 7, while the
    // special channel looks at its own entry alone.
    const int index = type == kSpecialChannel ? kSpecialChannel : visit % (kChannels - 1);
    const TalkChannel& entry = m_channels[static_cast<std::size_t>(index)];
    const bool accepted = type == kSpecialChannel || entry.type == type ||
                          (type == 3 && (entry.type == 3 || entry.type == 7));
    if (!accepted || !entry.separator) continue;
    const std::size_t separatorLength = std::strlen(entry.separator);
    for (std::size_t at = 0; at < single.size() && at < static_cast<std::size_t>(kMaxNameBytes); ++at) {
      if (!single[at] || std::strncmp(text + at, entry.separator, separatorLength) != 0) continue;
      std::memcpy(m_privateName, text, at);
      m_privateName[at] = '\0';
      return m_privateName;
    }
  }
  return nullptr;
}

std::optional<std::string> CTalkMgr::FilterAdvPray(int type, const char* text, int kind) {
  TRACE_SCOPE("CTalkMgr::FilterAdvPray");
  if (IsStrEmpty(text) || std::strstr(text, kNoTargetText)) return std::nullopt;
  std::string cleaned;
  for (const char* p = text; *p; ++p) {
    // Removes each "#r" pair, so "a#rb" becomes "ab".
    if (p[0] == '#' && p[1] == 'r') {
      ++p;
      continue;
    }
    cleaned += *p;
  }
  if ((kind == 1 || kind == 2) && cleaned.size() > static_cast<std::size_t>(kAdvertCut)) {
    const char* p = cleaned.c_str();
    // Steps by whole characters, so a two-byte character starting at offset 255 is kept and the
    // cut falls at 257 instead of 256.
    while (*p && p - cleaned.c_str() < kAdvertCut) {
      const char* next = GbkNextChar(p);
      if (next == p) break;
      p = next;
    }
    cleaned.resize(static_cast<std::size_t>(p - cleaned.c_str()));
  }
  if (kind == 1) return FitLine(cleaned + "（小喇叭）");
  if (kind == 2) return FitLine(cleaned + "（交易喇叭信息）");
  if (kind == 0) {
    const char* name = ParseTalkName(cleaned.c_str(), type);
    if (!name) return FitLine(cleaned + "（系统信息）");
    const std::size_t n = std::strlen(name);
    // If the name's third byte is a space, its first three bytes are kept as a lead. "xx Bob: hi"
    // has the name "xx Bob" and becomes "xx GM: hi" plus the label; "Bob: hi" becomes "GM: hi"
    // plus the label.
    const std::string lead = cleaned.size() >= 3 && cleaned[2] == ' ' && n > 2 ? cleaned.substr(0, 3) : "";
    return FitLine(lead + "GM" + cleaned.substr(n) + "（系统信息）");
  }
  return FitLine(std::move(cleaned));
}

// "Bob" and "hi" on channel 0 give "Bob: hi". PlaceHeadTalk and CopyToChannels count on this
// one-byte separator and space when they skip the name. A null name leaves the message alone, and
// a channel without a separator gives "Bob hi".
std::optional<std::string> CTalkMgr::ComposeLine(int channel, const char* name, const char* message) const {
  TRACE_SCOPE("CTalkMgr::ComposeLine");
  if (channel < 0 || channel > 20) return std::nullopt;
  std::string line;
  if (name) {
    line = name;
    if (const char* separator = m_channels[static_cast<std::size_t>(channel)].separator) line += separator;
    line += ' ';
  }
  if (message) line += message;
  return FitLine(std::move(line));
}

bool CTalkMgr::SetPrivateName(const char* name) {
  TRACE_SCOPE("CTalkMgr::SetPrivateName");
  if (!name) return false;
  const std::size_t length = std::strlen(name);
  // 255 bytes still fit with the NUL; a longer name is refused and the old one kept.
  if (length >= kPrivateNameBytes) return false;
  std::memcpy(m_privateName, name, length + 1);
  return true;
}

const char* CTalkMgr::GetChannelPrefix(int channel) const {
  if (channel < 0) return nullptr;
  // The remainder maps 21 to entry 0 and 23 to entry 2, so the special entry is never returned.
  // GetChannelBadge does not wrap and gives 0 above 20.
  return m_channels[static_cast<std::size_t>(channel % (kChannels - 1))].prefix;
}

const char* CTalkMgr::GetNameSeparator(int channel) const {
  if (channel < 0) return nullptr;
  return m_channels[static_cast<std::size_t>(channel % (kChannels - 1))].separator;
}

int CTalkMgr::GetChannelBadge(int channel) const {
  return channel >= 0 && channel <= 20 ? m_channels[static_cast<std::size_t>(channel)].badge : 0;
}

bool CTalkMgr::IsUnRead(int type) const { return (TalkServices().unreadMask() & TalkTypeBit(type)) != 0; }

void CTalkMgr::SetUnRead(int type, bool on) {
  TRACE_SCOPE("CTalkMgr::SetUnRead");
  if (type < 0 || type >= kUnreadTypes) return;
  TalkServicesTable& services = TalkServices();
  const DWORD bit = TalkTypeBit(type);
  if (!on) {
    services.setUnreadMask(services.unreadMask() & ~bit);
    return;
  }
  // A muted channel or the one now shown is never marked unread, whereas clearing a mark above
  // always works.
  if ((services.muteMask() & bit) != 0 || type == m_nCurChannel) return;
  services.setUnreadMask(services.unreadMask() | bit);
  // The mask is updated first, so the root window finds the mark already set when it handles the
  // switch.
  if (m_bAutoSwitch) services.rootMsg(kChannelSwitchMsg, static_cast<WPARAM>(type), 0);
}

// With flag left at 0, the type 12 line goes to the system store only. Going through PushLineMsg
// lets it be called from another thread too.
void CTalkMgr::PopWait() {
  TRACE_SCOPE("CTalkMgr::PopWait");
  tagTalkLineInfo info;
  info.type = 12;
  info.text = kWaitText;
  info.colour = kWaitColour;
  PushLineMsg(info);
}
