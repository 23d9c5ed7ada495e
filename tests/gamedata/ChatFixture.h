// A world behind the chat managers' hooks: the own character (id 1, "自己"), characters of the
// map by id with their kinds, the chat masks, the head talk they receive and the messages
// sent to the root window; a scratch installation for the settings and a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/TalkServices.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "support/HookOverride.h"
#include "support/TempDir.h"

struct FakeCharacter {
  int kind = 0;
  std::string name;
  std::vector<std::string> talk = std::vector<std::string>(3);
  DWORD colour = 0;
  bool hasValues = false;
  HeadTalkValues values;
  int bubbleWidth = -1;
  int bubbleHeight = -1;
};

struct RootMsg {
  int id;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const RootMsg&) const = default;
};

class ChatWorld {
 public:
  static constexpr DWORD kOwnId = 1;

  ChatWorld() {
    characters[kOwnId].name = "自己";
    platform::SetTickSource([this] { return now; });
  }
  ~ChatWorld() { platform::SetTickSource(nullptr); }
  ChatWorld(const ChatWorld&) = delete;
  ChatWorld& operator=(const ChatWorld&) = delete;

  std::map<DWORD, FakeCharacter> characters;
  DWORD mute = 0;
  DWORD unread = 0;
  bool optionSix = true;
  std::vector<RootMsg> root;
  std::vector<RootMsg> chatRoot;
  std::uint64_t now = 5000;

 private:
  TalkSpeaker FindSpeaker(DWORD id) const {
    TalkSpeaker speaker;
    const auto found = characters.find(id);
    if (found == characters.end()) return speaker;
    speaker.found = true;
    speaker.self = id == kOwnId;
    speaker.kind = found->second.kind;
    speaker.name = found->second.name;
    return speaker;
  }
  void SetHeadTalk(DWORD id, DWORD colour, const HeadTalkValues* values) {
    FakeCharacter& character = characters[id];
    character.colour = colour;
    character.hasValues = values != nullptr;
    if (values) character.values = *values;
  }

  // The hooks the world stands behind, each put back as the program filled it when the world ends.
  HookOverride<DWORD()> ownId_{TalkServices().ownId, [] { return kOwnId; }};
  HookOverride<DWORD()> muteMask_{TalkServices().muteMask, [this] { return mute; }};
  HookOverride<DWORD()> unreadMask_{TalkServices().unreadMask, [this] { return unread; }};
  HookOverride<void(DWORD)> setUnreadMask_{TalkServices().setUnreadMask, [this](DWORD mask) { unread = mask; }};
  HookOverride<bool(int)> isStatusOn_{TalkServices().isStatusOn, [this](int n) { return n != 6 || optionSix; }};
  HookOverride<TalkSpeaker(DWORD)> findSpeaker_{TalkServices().findSpeaker,
                                                [this](DWORD id) { return FindSpeaker(id); }};
  HookOverride<void(DWORD, int, const char*)> setTalk_{
      TalkServices().setTalk, [this](DWORD id, int line, const char* text) { characters[id].talk.at(line) = text; }};
  HookOverride<void(DWORD, DWORD, const HeadTalkValues*)> setHeadTalk_{
      TalkServices().setHeadTalk,
      [this](DWORD id, DWORD colour, const HeadTalkValues* values) { SetHeadTalk(id, colour, values); }};
  HookOverride<void(DWORD, int, int)> setBubble_{TalkServices().setBubble, [this](DWORD id, int width, int height) {
                                                   characters[id].bubbleWidth = width;
                                                   characters[id].bubbleHeight = height;
                                                 }};
  HookOverride<void(int, WPARAM, LPARAM)> rootMsg_{
      TalkServices().rootMsg, [this](int id, WPARAM wParam, LPARAM lParam) { root.push_back({id, wParam, lParam}); }};
  HookOverride<void(int, WPARAM, LPARAM)> chatRootMsg_{
      TalkServices().chatRootMsg,
      [this](int id, WPARAM wParam, LPARAM lParam) { chatRoot.push_back({id, wParam, lParam}); }};
};

// Settings go to a scratch installation; the world stands behind the hooks.
class ChatTest : public ::testing::Test {
 protected:
  TempInstall install_;
  ChatWorld world_;
};
