// The two data blocks that live from start-up to exit: CSelfData, the own player's block (the
// own character, its targets, its goods packs, its guild cards, its chat partners), and
// CClientData, the client's block (the character tables of "charinfo.sbl", the character lists
// of the log-in phase, the registry of the map's characters and ground items, the client's
// goods arrays, the NPC idle talk, the top-attribute ball's options, the chat managers, the
// emote table and the block timers). StaticData.h creates, resets and ends them.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gamedata/CharInfo.h"
#include "gamedata/CharacterRecord.h"
#include "gamedata/ChatDocument.h"
#include "gamedata/EmoteMgr.h"
#include "gamedata/ExtraMsgMgr.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/GuildCardData.h"
#include "gamedata/GuildData.h"
#include "gamedata/NameCard.h"
#include "gamedata/NameGroup.h"
#include "gamedata/LastShadowTable.h"
#include "gamedata/NameHistory.h"
#include "gamedata/NonsuchBallMgr.h"
#include "gamedata/NpcTalkMgr.h"
#include "gamedata/OPInfo.h"
#include "gamedata/PKMgr.h"
#include "gamedata/SelfDBlockData.h"
#include "gamedata/SessionObjects.h"
#include "gamedata/TalkMgr.h"
#include "gamedata/XmlGuildSkillMgr.h"
#include "gamedata/XmlMagicMgr.h"
#include "gamedata/XmlPKMagicMgr.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "platform/Types.h"

// The good carried by the mouse pointer: state 0 nothing, 1 a whole good picked up, 3 a part
// split off a stack; the pack and slot it was taken from stay recorded while it is carried.
struct MouseGood {
  int state = 0;
  int srcPack = 0;
  int srcSlot = 0;
  CGoodRecord good;
};

// Pack types run from 0 to 51 (52 is the picture-only slot without storage).
constexpr int kPackTypeCount = 52;

// One character of the account's list, of the deleted list or of the ranking list.
#pragma pack(push, 1)
struct CharSlotRecord {
  char name[16];  // GBK, NUL-terminated; empty = empty slot
  DWORD figureKind;
  DWORD level;
  BYTE looks[12];
  DWORD sex;      // 0 male, 1 female
  char text[64];  // deleted list only
  DWORD classId;
};
#pragma pack(pop)
static_assert(sizeof(CharSlotRecord) == 108, "a character summary is 108 bytes");

class CSelfData {
  // Made first and ended last: the objects of higher floors that the references below name.
  std::unique_ptr<CSelfDataObjects> m_pObjects;

 public:
  static constexpr int kGoodsPackSizes[] = {19, kBagSlots, 18, 2, 2, 75, 30, 30, 2, 32, 9,
                                            9,  32, 8,  5, 1, 3,  2,  9,  8, 1};
  static constexpr int kGoodsPackCount = static_cast<int>(std::size(kGoodsPackSizes));
  // The arrays the pack table maps its types onto: equipment, the whole bag, the pet slots.
  static constexpr int kEquipPack = 0;
  static constexpr int kBagPack = 1;
  static constexpr int kPetSlotPack = 3;
  static constexpr int kSingleGoodCount = 2;

  CSelfData();

  // The own character and its helper (the world's); the two target words.
  CCharacter& m_character;
  DWORD m_dwCurTargetId = 0;     // the character the player last acted on (0 none)
  DWORD m_dwLockedTargetId = 0;  // the target a locking skill keeps (0 none)
  CSelfHelper& m_helper;
  // What the floors below the world read of those two: the own record, whether the frame loop
  // leaves the main input queued (and holding it), the dead flag, the skill-key block and a
  // status bit.
  const CharacterRecord& OwnRecord() const { return m_pObjects->OwnRecord(); }
  bool IsInputHeld() const { return m_pObjects->IsInputHeld(); }
  void HoldInput() { m_pObjects->HoldInput(); }
  bool IsOwnDead() const { return m_pObjects->IsOwnDead(); }
  void GetSkillKeys(DWORD out[4]) const { m_pObjects->GetSkillKeys(out); }
  void SetSkillKeys(const DWORD keys[4]) { m_pObjects->SetSkillKeys(keys); }
  bool IsStatusOn(int n) const { return m_pObjects->IsStatusOn(n); }
  // Set when the connect text goes to the game server, with the tick it went; cleared by the
  // greeting and by the entry into the world.
  int m_nConnectPending = 0;
  DWORD m_dwConnectPendingTick = 0;

  // The good on the mouse, and per pack type the count of goods of a list pack and the mode
  // its window set.
  MouseGood m_mouseGood;
  int m_packCount[kPackTypeCount] = {};
  int m_packMode[kPackTypeCount] = {};
  // Usable safe-box slots, as the safe-box list last gave them.
  BYTE m_bySafeBoxSize = 0;

  // Goods pack 0-20; any other number gives an empty pack.
  std::span<CGoodRecord> GetGoodsPack(int pack);
  std::span<const CGoodRecord> GetBag() const { return m_goodsPacks[kBagPack]; }
  CGoodRecord& GetSingleGood(int index) { return m_singleGoods.at(static_cast<std::size_t>(index)); }

  // Empties every goods pack without counter refreshes.
  void ZeroGoodsPacks();
  // Gives the single records id 0, refreshing the counters as any emptied record does.
  void ClearSingleGoods();

  CGuildCardData m_guildCardData;
  // The own guild as the guild messages describe it.
  CGuildMgr& m_guildMgr;
  // The skill tables: character, pet (with the current pet's skill state), arena and guild.
  CXmlMagicMgr m_xmlMagicMgr;
  CXmlPetSkillMgr m_xmlPetSkillMgr;
  CXmlPKMagicMgr m_xmlPKMagicMgr;
  CXmlGuildSkillMgr m_xmlGuildSkillMgr;
  // The arena lists and the arena's PK-state rules.
  CPKMgr m_pkMgr;

  // The private-chat partners: [0] the chat-name history that the server's chat list fills
  // and private lines feed, [1] the last private target the bottom panel answers.
  CNameHistory m_nameHistories[2];
  // ---- Friends: the block list and the own name card ----
  CNameHistory m_blockList;
  CNameCard m_nameCard;
  CTargetMgr m_targetMgr;
  // ---- Quests: the lists of the quest log, by category ----
  CMissionMgr& m_missionMgr;

 private:
  std::array<std::vector<CGoodRecord>, kGoodsPackCount> m_goodsPacks;
  std::array<CGoodRecord, kSingleGoodCount> m_singleGoods;
};

class CClientData {
  // Made first and ended last: the objects of higher floors that the references below name.
  std::unique_ptr<CClientDataObjects> m_pObjects;

 public:
  // Other player's equipment, stall view, other player's pets, exchange return, hot items.
  static constexpr int kGoodsPackSizes[] = {19, 32, 2, 39, 5};
  static constexpr int kGoodsPackCount = static_cast<int>(std::size(kGoodsPackSizes));
  static constexpr int kCharSlots = 3;
  static constexpr int kDeletedSlots = 4;

  CClientData();
  ~CClientData();
  CClientData(const CClientData&) = delete;
  CClientData& operator=(const CClientData&) = delete;

  // The rich-text document that fetched web texts of target 4 go to, made on first use.
  CTextContext& GetWebText();
  // Empties that document (a new session starts without the last one's web text).
  void ClearWebText();

  // Client goods array 0-4 (19, 32, 2, 39 and 5 records); any other number gives an empty array.
  std::span<CGoodRecord> GetGoodsPack(int pack);
  CGoodRecord& GetSingleGood() { return m_singleGood; }

  // Zeroes the tables, both character lists and the goods arrays.
  void ZeroPlainData();
  void ZeroGoodsPacks();
  void ClearCharNames();

  CharInfoTables m_charInfo;
  CharSlotRecord m_charList[kCharSlots];
  BYTE m_selChar = 0;
  CharSlotRecord m_deletedChars[kDeletedSlots];
  BYTE m_selDeletedChar = 0;
  // The character-creation mode the character server names; 9 until it does.
  static constexpr WORD kDefaultCreateCharMode = 9;
  WORD m_wCreateCharMode = kDefaultCreateCharMode;
  // The creation window's live preview: the figure kind, the looks and the sex it chose.
  DWORD m_dwPreviewKind = 0;
  BYTE m_previewLooks[12] = {};
  DWORD m_dwPreviewSex = 0;
  // The other characters' ranking the character server sends, in arrival order.
  std::vector<CharSlotRecord> m_orderList;
  // The other characters of the current map (the world's registry).
  CMapArray& m_mapArray;
  CNpcTalkMgr m_npcTalkMgr;
  CNonsuchBallMgr m_nonsuchBallMgr;
  // The after-image colours of the figures.
  CLastShadowTable m_lastShadowTable;
  CImportHelpMgr& m_importHelpMgr;

  // ---- Friends and guilds: [0] the friend groups, [1] the relation groups; the name card of
  // the player last asked about; the guild list window's entries ----
  CNameGroup m_nameGroups[2];
  CNameCard m_nameCard;
  CGuildListMgr m_guildListMgr;

  // Chat: the line stores, the emote table, the external channels, the block timers.
  CTalkMgr m_talkMgr;
  CEmoteMgr m_emoteMgr;
  CExtraMsgMgr m_extraMsgMgr;
  CSelfDBlockData m_blockData;
  // The inspected other player: his extra data and his 164-byte record (his equipment is
  // client goods array 0).
  OtherPlayerExtra m_opExtra;
  COPInfo m_opInfo;
  // The viewed player's pet is the single record; its 32-byte detail block is kept here.
  static constexpr std::size_t kPetDetailBytes = 32;
  BYTE m_viewedPetDetail[kPetDetailBytes] = {};

 private:
  IChatDocument& WebDocument();

  std::array<std::vector<CGoodRecord>, kGoodsPackCount> m_goodsPacks;
  CGoodRecord m_singleGood;
  std::unique_ptr<IChatDocument> m_pWebText;
};

extern CSelfData* g_pSelfData;
extern CClientData* g_pClientData;

// The own name: the own character's name as its record holds it (record byte 224, up to its
// first zero); empty before the own block exists. Whatever reads "the own character's name"
// reads it here, except where the name must come from one of the two other places that hold it:
// - SelfTextName(): the own record's text 0, the name written on the own plate and in the
//   lists. Names that the server sends as texts are compared with it (the name card's field 0
//   decides whether 829 opens the card as the own one, with 3), and what is built on the own
//   plate's name takes it: the private echo, the emote preview, the maps, the arena and event
//   windows, the trade and shop forms, entering the own restaurant and the overlay.
// - LoginCharName() (gamedata/GameData.h), CGameData::GetCharName(): the character chosen at
//   log-in, which exists before the world sends the own record. Requests that name the player
//   to the server by it use it (829 with word 2 asks for the own details with GetCharName(),
//   the entry request), and so do the chat's speaker test and the social, team and house lists
//   that the log-in name keys.
std::string SelfName();
// The own character's text 0 (the name of its plate and of the lists), up to its first zero;
// empty before the own block exists. See SelfName() for when it applies.
std::string SelfTextName();
