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

  ChatWorld() : saved_(TalkServices()) {
    characters[kOwnId].name = "自己";
    TalkServicesTable& services = TalkServices();
    services.ownId = [] { return kOwnId; };
    services.muteMask = [this] { return mute; };
    services.unreadMask = [this] { return unread; };
    services.setUnreadMask = [this](DWORD mask) { unread = mask; };
    services.isStatusOn = [this](int n) { return n != 6 || optionSix; };
    services.findSpeaker = [this](DWORD id) {
      TalkSpeaker speaker;
      const auto found = characters.find(id);
      if (found == characters.end()) return speaker;
      speaker.found = true;
      speaker.self = id == kOwnId;
      speaker.kind = found->second.kind;
      speaker.name = found->second.name;
      return speaker;
    };
    services.setTalk = [this](DWORD id, int line, const char* text) { characters[id].talk.at(line) = text; };
    services.setHeadTalk = [this](DWORD id, DWORD colour, const HeadTalkValues* values) {
      FakeCharacter& character = characters[id];
      character.colour = colour;
      character.hasValues = values != nullptr;
      if (values) character.values = *values;
    };
    services.setBubble = [this](DWORD id, int width, int height) {
      characters[id].bubbleWidth = width;
      characters[id].bubbleHeight = height;
    };
    services.rootMsg = [this](int id, WPARAM wParam, LPARAM lParam) { root.push_back({id, wParam, lParam}); };
    services.chatRootMsg = [this](int id, WPARAM wParam, LPARAM lParam) { chatRoot.push_back({id, wParam, lParam}); };
    platform::SetTickSource([this] { return now; });
  }
  ~ChatWorld() {
    TalkServices() = saved_;
    platform::SetTickSource(nullptr);
  }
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
  TalkServicesTable saved_;
};

// Settings go to a scratch installation; the world stands behind the hooks.
class ChatTest : public ::testing::Test {
 protected:
  TempInstall install_;
  ChatWorld world_;
};
