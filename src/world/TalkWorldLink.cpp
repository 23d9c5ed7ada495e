// The chat managers' view of the world: the own character and the characters of the current
// map as speakers, their head talk and bubbles (the talk value and second value are the
// bubble's style and tails), the chat masks and option bits of the own character, and the
// world's chat notices as chat lines.
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkServices.h"
#include "world/Character.h"
#include "world/ChatNotice.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/Wiring.h"

namespace {

constexpr DWORD kWorldNoticeColour = 251;

bool IsOwnSpeaker(DWORD id) { return g_pSelfData && id == GetSelfCharacter().m_record.id; }

CSimpleCharacter* MapCharacter(DWORD id) {
  return g_pClientData ? g_pClientData->m_mapArray.GetCharacter(id) : nullptr;
}

// Applies one operation to the head-talk fields of the own character or a map character.
template <typename Operation>
void WithTalker(DWORD id, Operation operation) {
  if (IsOwnSpeaker(id)) {
    operation(GetSelfCharacter());
  } else if (CSimpleCharacter* character = MapCharacter(id)) {
    operation(*character);
  }
}

}  // namespace

void InstallTalkWorldLink() {
  TalkServicesTable& services = TalkServices();
  services.ownId = [] { return g_pSelfData ? GetSelfCharacter().m_record.id : DWORD{0}; };
  // The option word the server gave the own character, as the panel and the other windows read
  // it; before the own data exists, the options that are on by default.
  services.isStatusOn = [](int n) {
    return g_pSelfData != nullptr ? g_pSelfData->m_helper.IsStatusOn(n) : CSelfHelper::IsDefaultStatusOn(n);
  };
  services.muteMask = [] { return g_pSelfData ? GetSelfCharacter().m_dwTalkMute : DWORD{0}; };
  services.unreadMask = [] { return g_pSelfData ? GetSelfCharacter().m_dwTalkUnread : DWORD{0}; };
  services.setUnreadMask = [](DWORD mask) {
    if (g_pSelfData) GetSelfCharacter().m_dwTalkUnread = mask;
  };
  services.findSpeaker = [](DWORD id) {
    TalkSpeaker speaker;
    if (IsOwnSpeaker(id)) {
      const CCharacter& own = GetSelfCharacter();
      speaker = {true, true, own.m_record.looks.FigureKind(), own.GetShownName()};
    } else if (const CSimpleCharacter* character = MapCharacter(id)) {
      speaker = {true, false, character->GetKind(), character->GetShownName()};
    }
    return speaker;
  };
  services.setTalk = [](DWORD id, int line, const char* text) {
    WithTalker(id, [&](auto& character) { character.SetTalk(line, text); });
  };
  services.setHeadTalk = [](DWORD id, DWORD colour, const HeadTalkValues* values) {
    WithTalker(id, [&](auto& character) {
      character.m_dwTalkColour = colour;
      if (!values) return;
      character.m_nBubbleStyle = values->value;
      character.m_nBubbleTails = values->value2;
    });
  };
  services.setBubble = [](DWORD id, int width, int height) {
    WithTalker(id, [&](auto& character) {
      character.m_nBubbleWidth = width;
      character.m_nBubbleHeight = height;
    });
  };
}

void ShowChatNotice(const char* text, int type) {
  if (!g_pClientData) return;
  tagTalkLineInfo info;
  info.type = type;
  info.text = text;
  info.colour = kWorldNoticeColour;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}
