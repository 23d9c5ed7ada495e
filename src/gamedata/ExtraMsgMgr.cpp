/*
 * Gives each chat line a route by its type, stores it in the channel of that route and often in
 * channel 0 too, then tells the windows about it. The channel documents exist only if option 6 was
 * on at construction; without them storing is skipped, yet the notifications still go out. The
 * constructor reads the display settings and installs two hooks through which this object's line
 * context and flags are read. The destructor removes the hooks and saves the settings, while Clear
 * saves just the backgrounds.
 */
#include "gamedata/ExtraMsgMgr.h"

#include <cstring>

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/ChatAnswers.h"
#include "gamedata/TalkServices.h"

IMPLEMENT_TAGCLASS(CExtraMsgMgr, CCtrlBaseTag)

namespace {

constexpr int kPublicChannel = 0;
constexpr int kNoticeChannel = 1;
constexpr int kBattleChannel = 2;
constexpr int kHornChannel = 6;
constexpr int kChannelLineMsg = 3088;
constexpr int kLatestHornDisplay = 2;
constexpr char kSettingShowTime[] = "ExtraShowTime";
constexpr char kSettingTile[] = "ExtraBGTile";
constexpr char kSettingSingle[] = "ExtraBGSingle";

constexpr int ChannelCapacity(int channel) {
  if (channel == 0 || channel == 2) return 256;
  return channel == CExtraMsgMgr::kLatestHornChannel ? 2 : 128;
}

// Channel of a line type and whether the line is also copied into channel 0; -1 for none.
struct ChannelRoute {
  int channel;
  bool copy;
};
// A channel of -1 with copy set means the line goes to channel 0 alone, which is where types
// without a case of their own end up.
ChannelRoute RouteOf(int type) {
  switch (type) {
    case 0: return {0, false};
    case 1: return {5, true};
    case 2: return {4, true};
    case 3:
    case 7: return {3, true};
    case 4:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: return {kNoticeChannel, true};
    case 11:
    case 12: return {kBattleChannel, false};
    case 14: return {8, true};
    default: return {-1, true};
  }
}

// A background setting taken into 0-3, negative values included.
WORD ReadBackground(const char* key) {
  // The remainder of a negative number is negative in C++, so 4 is added before the second
  // remainder: -1 gives 3, and 5 gives 1.
  const int value = static_cast<int>(GetConfigInt(key, 0));
  return static_cast<WORD>(((value % CExtraMsgMgr::kBackgrounds) + CExtraMsgMgr::kBackgrounds) %
                           CExtraMsgMgr::kBackgrounds);
}

}  // namespace

CExtraMsgMgr::CExtraMsgMgr() {
  TRACE_SCOPE("CExtraMsgMgr::CExtraMsgMgr");
  if (TalkStatusOn(6)) {
    for (int channel = 0; channel < kChannels; ++channel) {
      m_channels[channel] = MakeChatDocument();
      m_channels[channel]->SetParagraphLimit(ChannelCapacity(channel));
    }
  }
  char showTime[16] = {};
  GetConfigString(kSettingShowTime, showTime, sizeof(showTime), "yes");
  if (std::strcmp(showTime, "yes") == 0) m_dwFlags |= 1;
  m_wTileBg = ReadBackground(kSettingTile);
  m_wSingleBg = ReadBackground(kSettingSingle);
  ChatAnswerHooks& rich = ChatAnswers();
  // Both hooks capture this object, so they must not outlive it. They read the members at the
  // moment of the call, which is why the line context has to be set before PushMsg and reset after
  // it.
  rich.currentLine = [this] {
    RichChatLineInfo line;
    line.relay = m_bMessengerLine ? 1 : 0;
    line.noStatusMark = m_bPrivateSend;
    return line;
  };
  rich.chatOptions = [this] { return m_dwFlags; };
}

CExtraMsgMgr::~CExtraMsgMgr() {
  TRACE_SCOPE("CExtraMsgMgr::~CExtraMsgMgr");
  ChatAnswerHooks& rich = ChatAnswers();
  rich.currentLine = nullptr;
  rich.chatOptions = nullptr;
  // Just bit 0 of the flags is kept between runs; bits set through SetFlag beyond it are lost
  // here.
  SetConfigString(kSettingShowTime, (m_dwFlags & 1) ? "yes" : "no");
  WriteBackgrounds();
}

void CExtraMsgMgr::WriteBackgrounds() const {
  SetConfigInt(kSettingTile, m_wTileBg);
  SetConfigInt(kSettingSingle, m_wSingleBg);
}

void CExtraMsgMgr::Clear() {
  TRACE_SCOPE("CExtraMsgMgr::Clear");
  for (auto& channel : m_channels)
    if (channel) channel->Clear();
  m_dwPublicMask = 0;
  WriteBackgrounds();
}

IChatDocument* CExtraMsgMgr::Channel(int channel) const {
  return channel >= 0 && channel < kChannels ? m_channels[static_cast<std::size_t>(channel)].get() : nullptr;
}

CTextContext* CExtraMsgMgr::GetChannel(int channel) const {
  IChatDocument* document = Channel(channel);
  return document != nullptr ? &document->ViewedDocument() : nullptr;
}

bool CExtraMsgMgr::IsPublicChannel(int channel) {
  return channel == 1 || channel == 3 || channel == 4 || channel == 5 || channel == 8;
}

void CExtraMsgMgr::SetFlag(int bit, bool on) {
  const DWORD mask = 1u << (bit & 31);
  m_dwFlags = on ? (m_dwFlags | mask) : (m_dwFlags & ~mask);
}

// A set bit keeps that channel's lines out of channel 0: PushMsg copies a line only while the bit
// of its channel is clear.
void CExtraMsgMgr::SetPublic(int channel, bool on) {
  const DWORD mask = 1u << (channel & 31);
  m_dwPublicMask = on ? (m_dwPublicMask | mask) : (m_dwPublicMask & ~mask);
}

std::optional<std::string> CExtraMsgMgr::PushMsg(int type, const char* text, DWORD colourWord, int extra,
                                                 const DWORD* attachment, int display) {
  TRACE_SCOPE("CExtraMsgMgr::PushMsg");
  const ChannelRoute route = RouteOf(type);
  // This must follow RouteOf, which sees the original type. Type 17, for example, is routed to
  // channel 1 and then stored there as type 4.
  if (type >= 16 && type <= 20) type = 4;
  const BYTE colour = static_cast<BYTE>(colourWord & 0xFF);
  const int* pair = reinterpret_cast<const int*>(attachment);
  const auto push = [&](int channel, int shown) -> std::optional<std::string> {
    IChatDocument* context = Channel(channel);
    if (!context) return std::nullopt;
    const char* stored = context->PushMsg(type, text, colour, extra, pair, -1, shown);
    return stored ? std::optional<std::string>(stored) : std::nullopt;
  };

  std::optional<std::string> result;
  if (route.channel >= 0) result = push(route.channel, display);
  // A line without a channel of its own skips the mask test. When the copy is made, its result
  // replaces the first one, so the caller gets the text as channel 0 stored it.
  if (route.copy && (route.channel < 0 || (m_dwPublicMask & (1u << route.channel)) == 0) && Channel(kPublicChannel))
    result = push(kPublicChannel, display);
  if (type == 15) {
    // Type 15 lands in up to four channels: 1, 0, 6 and 7. The results of these two pushes are
    // dropped, and channel 7 holds just two paragraphs.
    push(kHornChannel, display);
    push(CExtraMsgMgr::kLatestHornChannel, kLatestHornDisplay);
    TalkServices().rootMsg(kAnnounceMsg, 1, 0);
  }
  const TalkServicesTable& services = TalkServices();
  if (route.channel == kBattleChannel && services.hundredGridMsg)
    services.hundredGridMsg(type, text, colourWord, extra, attachment, display);
  if (IsPublicChannel(route.channel)) {
    services.rootMsg(kChannelLineMsg, static_cast<WPARAM>(route.channel), 0);
    if (services.chatRootMsg) services.chatRootMsg(kChannelLineMsg, static_cast<WPARAM>(route.channel), 0);
  }
  return result;
}
