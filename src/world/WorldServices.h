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

#include "platform/Types.h"

class CSimpleCharacter;
class CSimpleGoodNode;
struct tex_show_t;
class CRouteWalker;

struct WorldServices {
  // Effects: the running shows of a character whose magic kinds are in a state word end.
  std::function<void(DWORD id, DWORD state)> endShowsOf;
  // Effects: an effect created on the view from one character to another; number is shown by
  // number effects, raise lifts the effect by that many pixels.
  std::function<void(int effect, DWORD fromId, DWORD toId, int number, int raise)> createMagicOnView;

  // Messenger bridge: the own tile, another player's tile, a player leaving the map, a
  // character killed by the own character.
  std::function<void(const char* mapName, const char* mapFile, int x, int y)> keboMoveto;
  std::function<void(const char* name, const char* mapName, const char* mapFile, int x, int y)> keboOtherMoveto;
  std::function<void(const char* name)> keboSomeOneDisappear;
  std::function<void(DWORD id)> keboSomeOneDead;
  // Social: the party role of a name (0 when it is not in the party).
  std::function<int(const char* name)> getTeamMemberRole;

  // Own-character helper: the free-alarm check, the marble count refresh, the timed-status
  // stamps 0-5, and the automatic-marble review after a patch (level changed, class changed
  // to the given class, count changed): it switches automatic use off with its notice or uses
  // the next marble.
  std::function<void(int)> freeAlarmCheck;
  std::function<void()> marbleRefresh;
  std::function<void(int status)> stampTimedStatus;
  std::function<void(bool levelChanged, bool classChanged, bool countChanged)> reviewAutoMarble;

  // Hands-free assistant: settings read again for a new character name; state bit 0 of the
  // settings handled after a full record (flag 0 switched off, bit cleared); who hit the own
  // character; a character the own character killed.
  std::function<void(const char* characterName)> reloadHandsFreeSettings;
  std::function<void()> clearHandsFreeStateBit0;
  std::function<void(DWORD attackerId)> handsFreeHitBy;
  std::function<void(DWORD victimId)> handsFreeKilled;
  // Before a walk of the automatic mail delivery: worn-out equipment swapped and stacks merged
  // (forced: the settings' switches are not asked).
  std::function<void(bool force)> swapWornEquipment;
  std::function<void(bool force)> mergeStacks;
  // The assistant's route walker (the guide walk uses it; null while there is none).
  std::function<CRouteWalker*()> handsFreeRouteWalker;

  // Windows beside the world view: the wardrobe's figure refresh (skipped while it is busy),
  // the cottage window's privacy refresh, the skill-100 cast of the magic-house gate.
  std::function<void()> wardrobeRefreshFigure;
  std::function<void()> cottagePrivacyRefresh;
  std::function<void()> castMagicHouseSkill;
  // The house detail manager: the cottage NPC a single click chose.
  std::function<void(DWORD npc)> setHomeDetailNpc;
  // Head-up display: its drawing over the world (the big count-down and the hint lines), after
  // the world's status lines.
  std::function<void()> drawHudOverlay;
  // World view: the walker it follows frame by frame from now on.
  std::function<void(CRouteWalker* walker)> setActiveWalker;
  // Chat log: a system notice of a type.
  std::function<void(const char* text, int type)> showChatNotice;

  // Requests of the game connection: the pet extension request, a face action (action,
  // direction), and the two leave reports 69 and 75 sent at most once per stay in a map.
  std::function<void()> sendPetExtension;
  std::function<void(int action, int direction)> sendFaceAction;
  std::function<void()> sendLeaveReports;
  // The dialogue request of an NPC on the map (CGameControl::SEND_Exchange_Goin).
  std::function<void(DWORD npcId)> sendExchangeGoin;
  // The feedback upload of error reports (the web form of the feedback service by default).
  std::function<bool(const char* text)> postFeedback;

  // ---- What the world view's frame asks of the managers drawn with it ----
  // House scene: whether an interior is shown, its guide path (target 1-3, 0 clears it) and
  // whether that path is active.
  std::function<bool()> isInHouse;
  std::function<void(int target)> setHouseGuidePath;
  std::function<bool()> isHouseGuideActive;
  // Textures of the map around a centre tile; the magic filing of the frame; a texture-show
  // list drawn (the list stays with its owner).
  std::function<void(int x, int y)> preReadMapTex;
  std::function<void(int col0, int row0, int x, int y)> dealMagic;
  std::function<void(tex_show_t* list)> drawTexShow;
  // The motion of a ground item.
  std::function<void(CSimpleGoodNode* good)> dealGood;
  // An animated effect of the effect records at a point, its frame from the frame counter,
  // drawn at a scale around the point.
  std::function<void(int effect, int x, int y, DWORD frameCounter, float scale)> drawEffectFrame;
  // The images of an effect record: image file, first image, direction count, stride and
  // blend mode; false when the record is missing.
  struct EffectImages {
    int file;
    int base;
    int directions;
    int stride;
    int blend;
  };
  std::function<bool(int magic, EffectImages& out)> effectImages;
  // Running shows: is the effect running on the character; end every such show (answers
  // whether one ended); whether a magic is of the turning kinds 12-14.
  std::function<bool(DWORD id, int effect)> findShow;
  std::function<bool(DWORD id, int effect)> finishMagic;
  std::function<bool(int magic)> isMagicKind12To14;
  // Sea tide, weather, labels.
  std::function<void(int ownX, int ownY, int left, int top, int right, int bottom, DWORD light)> tideUpdateDraw;
  std::function<void(int kind, int phase, int x, int y, int direction, int tileX, int tileY)> newTide;
  std::function<bool()> isWeatherActive;
  std::function<void(int x, int y, int col0, int row0, int px, int py, int groundPass)> drawWeather;
  std::function<void(int col0, int col1, int row0, int row1, int px, int py)> drawLabels;
  // ---- What the world view's input and own steps ask ----
  // Whether a tutorial guide runs (0 the main newbie guide, 1 the house guide); whether the
  // root window picks a target; whether a skill waits for its target; whether a PK byte is a
  // fighting state; the skill of a function key 1-7 fired (false when none is bound).
  std::function<bool(int guide)> isGuideRunning;
  std::function<bool()> isPickTargetMode;
  std::function<bool()> hasPendingMagic;
  std::function<bool(int pkByte)> isPkState;
  std::function<bool(int key)> fireKeySkill;
  // The pet monitor: the current pet casts its skill of this slot number.
  std::function<bool(int slot)> isPetSkillCasting;
  // Textures of the cells that scroll into view around a new centre.
  // Per-frame dealing of the own and the other characters and of the texture cache.
  std::function<void()> dealPlayer;
  std::function<void(int x, int y)> dealCharacter;
  std::function<void(int x, int y)> dealCache;
  // Hands-free assistant.
  std::function<void()> resetAutoPlay;
  std::function<bool()> isAutoPlayActive;
  std::function<void()> autoPlayFrame;
  // Team list not empty; the automatic mail delivery's status line (empty while it is off).
  std::function<bool()> hasTeamMembers;
  std::function<std::string()> mailDeliveryLine;
  // Guide walker: the direction 0-7 toward its next point while the guide pet leads on the
  // first map, else -1.
  std::function<int()> guideArrowDirection;
  // Restaurant rank: the interface colour of its grade and its picture number.
  std::function<DWORD(int rank)> restaurantRankColour;
  std::function<int(int rank)> restaurantRankIcon;
  // Sounds at a tile (kind 2 figure sounds, 6 swing, 8 weapon).
  std::function<void(int kind, int sound, int x, int y, bool own)> playSound;
  // ---- Messenger questions of the own-character helper's menus ----
  // The messenger's own online state; whether a name is one of its contacts, or a member of
  // one of its groups; whether it takes friend requests now; its name menu (command 0 the
  // plain menu, 3090 the status menu) for a name with its two values.
  std::function<bool()> keboOwnOnline;
  std::function<bool(const char* name)> keboIsContact;
  std::function<bool(const char* name, const char* group)> keboInGroup;
  std::function<bool()> keboCanAddFriend;
  std::function<void(int command, const char* name, int first, int second)> keboNameMenu;
};

// The one set of services of the process.
WorldServices& GetWorldServices();

// Reports an empty slot once per slot.
void ReportEmptyWorldService(const void* slot, const char* name);

// Calls a slot; an empty slot answers the result type's empty value.
template <typename R, typename... Params, typename... Args>
R CallWorldService(std::function<R(Params...)> WorldServices::*slot, const char* name, Args&&... args) {
  const auto& function = GetWorldServices().*slot;
  if (!function) {
    ReportEmptyWorldService(&function, name);
    if constexpr (std::is_void_v<R>) return;
    else return R{};
  }
  return function(std::forward<Args>(args)...);
}
