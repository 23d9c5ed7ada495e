// What the characters, the registry and the world view ask of managers that stand beside them
// on the subsystem floor or are built later: the effects, the own-character helper, the
// hands-free assistant, the messenger bridge, the wardrobe and cottage windows, the chat log
// and the request builders of the game connection. Each manager fills its slots at start-up;
// an empty slot skips the call (and answers the slot type's empty value) with one debug line
// the first time.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Hook.h"
#include "platform/Types.h"

class CSimpleCharacter;
struct tex_show_t;
class CRouteWalker;

struct WorldServices {
  // Effects: the running shows of a character whose magic kinds are in a state word end.
  Hook<void(DWORD id, DWORD state)> endShowsOf{"world.endShowsOf"};
  // Effects: an effect created on the view from one character to another; number is shown by
  // number effects, raise lifts the effect by that many pixels.
  Hook<void(int effect, DWORD fromId, DWORD toId, int number, int raise)> createMagicOnView{"world.createMagicOnView"};

  // Messenger bridge: the own tile and another player's tile.
  Hook<void(const char* mapName, const char* mapFile, int x, int y)> keboMoveto{"world.keboMoveto"};
  Hook<void(const char* name, const char* mapName, const char* mapFile, int x, int y)> keboOtherMoveto{"world.keboOtherMoveto"};
  // Social: the party role of a name: 1 leader, 0 another member, -1 not in the party.
  Hook<int(const char* name)> getTeamMemberRole{"world.getTeamMemberRole"};

  // Own-character helper: the free-alarm check, the marble count refresh, the timed-status
  // stamps 0-5, and the automatic-marble review after a patch (level changed, class changed
  // to the given class, count changed): it switches automatic use off with its notice or uses
  // the next marble.
  Hook<void(int)> freeAlarmCheck{"world.freeAlarmCheck"};
  Hook<void()> marbleRefresh{"world.marbleRefresh"};
  Hook<void(int status)> stampTimedStatus{"world.stampTimedStatus"};
  Hook<void(bool levelChanged, bool classChanged, bool countChanged)> reviewAutoMarble{"world.reviewAutoMarble"};

  // Hands-free assistant: settings read again for a new character name; state bit 0 of the
  // settings handled after a full record (flag 0 switched off, bit cleared); who hit the own
  // character; a character the own character killed.
  Hook<void(const char* characterName)> reloadHandsFreeSettings{"world.reloadHandsFreeSettings"};
  Hook<void()> clearHandsFreeStateBit0{"world.clearHandsFreeStateBit0"};
  Hook<void(DWORD attackerId)> handsFreeHitBy{"world.handsFreeHitBy"};
  Hook<void(DWORD victimId)> handsFreeKilled{"world.handsFreeKilled"};
  // Before a walk of the automatic mail delivery: worn-out equipment swapped and stacks merged
  // (forced: the settings' switches are not asked).
  Hook<void(bool force)> swapWornEquipment{"world.swapWornEquipment"};
  Hook<void(bool force)> mergeStacks{"world.mergeStacks"};
  // The assistant's route walker (the guide walk uses it; null while there is none).
  Hook<CRouteWalker*()> handsFreeRouteWalker{"world.handsFreeRouteWalker"};

  // Windows beside the world view: the wardrobe's figure refresh (skipped while it is busy).
  Hook<void()> wardrobeRefreshFigure{"world.wardrobeRefreshFigure"};
  // The house detail manager: the cottage NPC a single click chose.
  Hook<void(DWORD npc)> setHomeDetailNpc{"world.setHomeDetailNpc"};
  // Head-up display: its drawing over the world (the big count-down and the hint lines), after
  // the world's status lines.
  Hook<void()> drawHudOverlay{"world.drawHudOverlay"};
  // World view: the walker it follows frame by frame from now on.
  Hook<void(CRouteWalker* walker)> setActiveWalker{"world.setActiveWalker"};
  // Chat log: a system notice of a type.
  Hook<void(const char* text, int type)> showChatNotice{"world.showChatNotice"};

  // Requests of the game connection: the dialogue request of an NPC on the map (CGameControl::SEND_Exchange_Goin).
  Hook<void(DWORD npcId)> sendExchangeGoin{"world.sendExchangeGoin"};
  // The feedback upload of error reports (the web form of the feedback service by default).
  Hook<bool(const char* text)> postFeedback{"world.postFeedback"};

  // ---- What the world view's frame asks of the managers drawn with it ----
  // House scene: whether an interior is shown, its guide path (target 1-3, 0 clears it) and
  // whether that path is active.
  Hook<bool()> isInHouse{"world.isInHouse"};
  Hook<void(int target)> setHouseGuidePath{"world.setHouseGuidePath"};
  Hook<bool()> isHouseGuideActive{"world.isHouseGuideActive"};
  // Textures of the map around a centre tile; the magic filing of the frame; a texture-show
  // list drawn (the list stays with its owner).
  Hook<void(int x, int y)> preReadMapTex{"world.preReadMapTex"};
  Hook<void(int col0, int row0, int x, int y)> dealMagic{"world.dealMagic"};
  Hook<void(tex_show_t* list)> drawTexShow{"world.drawTexShow"};
  // An animated effect of the effect records at a point, its frame from the frame counter,
  // drawn at a scale around the point.
  Hook<void(int effect, int x, int y, DWORD frameCounter, float scale)> drawEffectFrame{"world.drawEffectFrame"};
  // The images of an effect record: image file, first image, direction count, stride and
  // blend mode; false when the record is missing.
  struct EffectImages {
    int file;
    int base;
    int directions;
    int stride;
    int blend;
  };
  Hook<bool(int magic, EffectImages& out)> effectImages{"world.effectImages"};
  // Running shows: is the effect running on the character; end every such show (answers
  // whether one ended); whether a magic is of the turning kinds 12-14.
  Hook<bool(DWORD id, int effect)> findShow{"world.findShow"};
  Hook<bool(DWORD id, int effect)> finishMagic{"world.finishMagic"};
  Hook<bool(int magic)> isMagicKind12To14{"world.isMagicKind12To14"};
  // ---- What the world view's input and own steps ask ----
  // Whether the root window picks a target; whether a skill waits for its target; whether a PK
  // byte is a fighting state; the skill of a function key 1-7 fired (false when none is bound).
  Hook<bool()> isPickTargetMode{"world.isPickTargetMode"};
  Hook<bool()> hasPendingMagic{"world.hasPendingMagic"};
  Hook<bool(int pkByte)> isPkState{"world.isPkState"};
  Hook<bool(int key)> fireKeySkill{"world.fireKeySkill"};
  // The pet monitor: the current pet casts its skill of this slot number.
  Hook<bool(int slot)> isPetSkillCasting{"world.isPetSkillCasting"};
  // Textures of the cells that scroll into view around a new centre.
  Hook<void(int x, int y)> dealCache{"world.dealCache"};
  // Hands-free assistant.
  Hook<void()> resetAutoPlay{"world.resetAutoPlay"};
  Hook<bool()> isAutoPlayActive{"world.isAutoPlayActive"};
  Hook<void()> autoPlayFrame{"world.autoPlayFrame"};
  // The automatic mail delivery's status line (empty while it is off).
  Hook<std::string()> mailDeliveryLine{"world.mailDeliveryLine"};
  // Guide walker: the direction 0-7 toward its next point while the guide pet leads on the
  // first map, else -1.
  Hook<int()> guideArrowDirection{"world.guideArrowDirection"};
  // Sounds at a tile (kind 2 figure sounds, 6 swing, 8 weapon).
  Hook<void(int kind, int sound, int x, int y, bool own)> playSound{"world.playSound"};
  // ---- Messenger questions of the own-character helper's menus ----
  // The messenger's own online state; whether a name is one of its contacts, or a member of
  // one of its groups; whether it takes friend requests now; its name menu (command 0 the
  // plain menu, 3090 the status menu) for a name with its two values.
  Hook<bool()> keboOwnOnline{"world.keboOwnOnline"};
  Hook<bool(const char* name)> keboIsContact{"world.keboIsContact"};
  Hook<bool(const char* name, const char* group)> keboInGroup{"world.keboInGroup"};
  Hook<bool()> keboCanAddFriend{"world.keboCanAddFriend"};
  Hook<void(int command, const char* name, int first, int second)> keboNameMenu{"world.keboNameMenu"};
};

// The one set of services of the process.
WorldServices& GetWorldServices();

// Calls a slot; an empty slot answers the result type's empty value.
template <typename R, typename... Params, typename... Args>
R CallWorldService(Hook<R(Params...)> WorldServices::*slot, const char* /*name*/, Args&&... args) {
  return (GetWorldServices().*slot)(std::forward<Args>(args)...);
}
