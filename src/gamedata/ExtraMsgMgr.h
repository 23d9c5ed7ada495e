// The external chat channels: nine rich-text documents that the chat windows show. Every line
// of the chat manager reaches them through PushMsg, which maps the line's type to a channel,
// copies most lines into the public channel 0 and announces new lines so that the channel tabs
// can flash. The manager also keeps the chat windows' display settings and the context of the
// line being pushed, which the rich-text builder reads while it builds that line.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/TagClass.h"
#include "gamedata/ChatDocument.h"
#include "platform/Types.h"

class CExtraMsgMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CExtraMsgMgr);

 public:
  static constexpr int kChannels = 9;
  // The channel of the latest loudspeaker lines (the strip above the in-game panel).
  static constexpr int kLatestHornChannel = 7;
  static constexpr int kBackgrounds = 4;

  // Creates the channels only when the own character's option 6 is on.
  CExtraMsgMgr();
  ~CExtraMsgMgr() override;
  CExtraMsgMgr(const CExtraMsgMgr&) = delete;
  CExtraMsgMgr& operator=(const CExtraMsgMgr&) = delete;

  // Empties every channel, clears the public mask and writes the two background settings.
  void Clear();
  // Stores a line in its channel (and channel 0); the text as the channel stored it, or
  // nothing when no channel took it.
  std::optional<std::string> PushMsg(int type, const char* text, DWORD colourWord, int extra, const DWORD* attachment,
                                     int display);
  static bool IsPublicChannel(int channel);
  void SetFlag(int bit, bool on);
  void SetPublic(int channel, bool on);

  // Channel 0-8; null when absent.
  CTextContext* GetChannel(int channel) const;
  DWORD GetPublicMask() const { return m_dwPublicMask; }
  DWORD GetFlags() const { return m_dwFlags; }
  // Whether the channels' documents end private and team lines with the time (bit 0).
  bool StampsPrivateLines() const { return (m_dwFlags & 1) != 0; }
  int GetTileBackground() const { return m_wTileBg; }
  int GetSingleBackground() const { return m_wSingleBg; }
  void SetTileBackground(int value) { m_wTileBg = static_cast<WORD>(value & (kBackgrounds - 1)); }
  void SetSingleBackground(int value) { m_wSingleBg = static_cast<WORD>(value & (kBackgrounds - 1)); }
  int GetTileCount() const { return m_wTileCount; }
  int GetSingleCount() const { return m_wSingleCount; }

  // The line context: set around the push of a private line sent by the player, and of a
  // line received from the messenger.
  void SetPrivateSend(bool on) { m_bPrivateSend = on; }
  void SetMessengerLine(bool on) { m_bMessengerLine = on; }

 private:
  void WriteBackgrounds() const;
  IChatDocument* Channel(int channel) const;

  std::array<std::unique_ptr<IChatDocument>, kChannels> m_channels;
  DWORD m_dwPublicMask = 0;
  DWORD m_dwFlags = 0;
  WORD m_wTileBg = 0;
  WORD m_wSingleBg = 0;
  WORD m_wTileCount = kBackgrounds;
  WORD m_wSingleCount = kBackgrounds;
  bool m_bPrivateSend = false;
  bool m_bMessengerLine = false;
};
