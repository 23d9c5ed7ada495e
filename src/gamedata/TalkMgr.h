// The chat manager: every chat, system and notice line of the game passes through
// CTalkMgr::PushLineMsg, which picks the line stores by the line's type, copies the line into
// the external chat channels, puts talk over the speaker's head, marks channels unread and
// stamps private lines with the time. It also holds the table of chat channels (name
// separator, typed command prefix, badge picture) and the private-chat target name.
//
// Threads: the stores, the channels, the head talk and the root messages are touched by the UI
// thread alone (the thread that built the manager), so their readers take no lock. A line
// pushed from another thread (a messenger callback) is copied into a queue under the chat
// lock and stored by the UI thread at the start of the next frame (StorePending).
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/TagClass.h"
#include "gamedata/TalkMsg.h"
#include "gamedata/TalkServices.h"
#include "platform/Types.h"

class CExtraMsgMgr;

// Chat mute and unread bit of a line type; 0 for the types that have none.
DWORD TalkTypeBit(int type);

// One chat line request.
struct tagTalkLineInfo {
  int type = 0;                 // 0-20
  const char* text = nullptr;   // GBK, NUL-terminated
  DWORD colour = 0;             // low byte: palette colour number; high byte: messenger look-up key
  DWORD speaker = 0;            // speaker character id; 0 = none
  int extra = 0;                // kept in every stored line; type 15: kind 0-2; types 3/7: bit 0 colour
  const DWORD* attachment = nullptr;  // two words (a 64-bit messenger user id), or null
  int flag = 0;                 // types 11 and 12: also into the current channel's store
  int reserved = 0;
  int lineBreak = 0;            // CR, LF and CR LF start a new display line
  int noAnnounce = 0;           // types 16-20: non-zero = not as an announcement
  int length = -1;              // not read
};

// One entry of the channel table.
struct TalkChannel {
  const char* separator;  // between speaker name and message; null = none
  const char* prefix;     // typed in front of a message to send it on the channel; null = none
  int type;
  int badge;              // picture of the channel mark; 0 = none
};

class CTalkMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CTalkMgr);

 public:
  static constexpr int kChannels = 22;
  static constexpr int kSpecialChannel = 21;
  static constexpr std::size_t kPrivateNameBytes = 256;
  static constexpr std::size_t kLineBytes = 1024;  // composed, stamped and labelled texts, with the NUL
  static constexpr char kWaitText[] = "您的角色正在登陆中，请等待20秒，不要立即退出。";

  CTalkMgr();
  ~CTalkMgr() override;
  CTalkMgr(const CTalkMgr&) = delete;
  CTalkMgr& operator=(const CTalkMgr&) = delete;

  // The external channels that receive copies of the lines (none: no copies).
  void SetExtraMsgMgr(CExtraMsgMgr* extra) { m_pExtra = extra; }

  // (Re)initialises the ten stores for chat width W, dropping their lines; the stores' present
  // width keeps them.
  void InitTalkCols(int width);
  CTalkMsg* GetTalk(int type);
  void SetSelBegin(int type, int line, int pos1, int pos2);
  void SetSelEnd(int type, int line, int pos1, int pos2);
  // Empties the stores of a type (12: main and 1-4), clears the enter-game tick and writes the
  // two settings.
  void Clear(int type);

  // Stores one line; always 0. From another thread the line waits for StorePending.
  int PushLineMsg(const tagTalkLineInfo& info);
  // Sees every line as it is pushed, on the pushing thread (tests and tools that follow the
  // chat); null removes it.
  using LineObserver = std::function<void(const tagTalkLineInfo& info)>;
  void SetLineObserver(LineObserver observer) { m_lineObserver = std::move(observer); }
  // Stores the lines other threads pushed since the last call; UI thread, once per frame.
  void StorePending();
  // Puts the text over the speaker's head; 1 = also show it in the chat window.
  int AddHeadTalk(DWORD speaker, const char* text, DWORD colour, int value, int value2);
  // The speaker name of a chat line, copied into the private-chat name; null when none.
  const char* ParseTalkName(const char* text, int type);
  // A type-15 text cleaned and labelled; nothing when the line is to be dropped.
  std::optional<std::string> FilterAdvPray(int type, const char* text, int kind);
  // name + separator + " " + message; nothing for a channel outside 0-20.
  std::optional<std::string> ComposeLine(int channel, const char* name, const char* message) const;
  bool SetPrivateName(const char* name);
  const char* GetPrivateName() const { return m_privateName; }
  const char* GetChannelPrefix(int channel) const;
  const char* GetNameSeparator(int channel) const;
  int GetChannelBadge(int channel) const;
  const TalkChannel& GetChannel(int index) const { return m_channels[static_cast<std::size_t>(index)]; }
  bool IsUnRead(int type) const;
  void SetUnRead(int type, bool on);
  void PopWait();

  void SetCurChannel(int type) { m_nCurChannel = type; }
  int GetCurChannel() const { return m_nCurChannel; }
  void SetEnterGameTick(DWORD tick) { m_dwEnterGameTick = tick; }
  DWORD GetEnterGameTick() const { return m_dwEnterGameTick; }
  bool IsAutoSwitch() const { return m_bAutoSwitch; }
  void SetAutoSwitch(bool on) { m_bAutoSwitch = on; }
  bool IsAddSysTime() const { return m_bAddSysTime; }
  void SetAddSysTime(bool on) { m_bAddSysTime = on; }

 private:
  enum Store { kMain, kStore1, kStore2, kStore3, kStore4, kSingle, kSixteen, kAnnounce, kSystem, kStore15, kStores };
  struct PendingLine {
    tagTalkLineInfo info;
    std::string text;
    DWORD attachment[2] = {};
  };

  void StoreLine(const tagTalkLineInfo& info);
  // Copies the line into the external channels; the text they stored, or nothing.
  std::optional<std::string> CopyToChannels(const tagTalkLineInfo& info, const char* text);
  void WriteSettings() const;

  std::array<CTalkMsg, kStores> m_stores;
  std::array<TalkChannel, kChannels> m_channels;
  CExtraMsgMgr* m_pExtra = nullptr;
  LineObserver m_lineObserver;
  int m_nCols = 0;
  int m_nCurChannel = 0;
  bool m_bAutoSwitch = false;
  bool m_bAddSysTime = true;
  DWORD m_dwEnterGameTick = 0;
  char m_privateName[kPrivateNameBytes] = {};
  const std::thread::id m_uiThread;
  std::mutex m_pendingLock;  // the chat lock: guards m_pending
  std::deque<PendingLine> m_pending;
};

// The target manager of the own player's block: two empty pointers and nothing else.
class CTargetMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CTargetMgr);

 public:
  void* m_pFirst = nullptr;
  void* m_pSecond = nullptr;
};

// Puts a text over a character's head in up to three bubble lines (the head-bubble algorithm
// shared by the chat manager and the chat history); 1 = the line also goes to the chat.
// Without `values` only the colour is stored with the bubble.
int PlaceHeadTalk(DWORD speaker, const char* text, DWORD colour, const HeadTalkValues* values);

// "name[remark]" when both are given, else whichever is; empty when neither is.
std::string FormatIMName(const char* remark, const char* name);
bool IsStrEmpty(const char* text);
