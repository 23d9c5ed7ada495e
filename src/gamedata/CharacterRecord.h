// The characters' records as the game server sends them: the own character's 388-byte record
// and another character's 220-byte record, with the looks block and the texts both share. Plain
// data: the world's figures hold them, and every floor from the game data up reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Types.h"

#pragma pack(push, 1)
// The appearance block shared by the own and the other characters' records.
struct LooksRecord {
  BYTE kind;        // low four bits: 0 player, 1 monster, 2 NPC, 3 pet, 4 further kind
  BYTE glow;        // low four bits weapon glow level, high four bits fallback colour index
  WORD body;        // players: body code
  WORD costume;     // players: costume code
  WORD weapon;      // players: weapon code; own kind 4: scale in tenths
  BYTE back;        // back-layer code
  BYTE backColour;  // low four bits: colour variant of the back layer
  BYTE colour;      // high four bits colour index, low bits suit-variant flags
  BYTE mount;

  int FigureKind() const { return kind & 0x0F; }
};

// Texts 0-8, 10 and 11 and the plate tier: bytes 16-155 of both characters' records.
struct CharacterTexts {
  char name[16];           // text 0
  char title[14];          // text 1
  char title2[14];         // text 2
  char companionName[16];  // text 3, "伴侣宝贝"
  char partnerRelation[10];  // text 4, "伴侣关系"
  char guildName[18];        // text 5, "归属旅团"
  char guildTitle[18];       // text 6
  char composedTitle[22];    // text 7
  char titlePrefix[9];       // text 8 (runs into the plate tier)
  BYTE plateTier;
  BYTE text10;
  BYTE text11;
};
static_assert(sizeof(CharacterTexts) == 140);

// The own character as the server sends it; fields marked "unknown" are carried unchanged.
struct CharacterRecord {
  DWORD id;
  BYTE direction;
  BYTE sex;
  BYTE level;
  BYTE nameColour;
  DWORD state;
  BYTE attackSpeed;
  BYTE unknown13;
  BYTE byte14;
  BYTE classId;
  CharacterTexts texts;
  char text9[16];
  DWORD money;
  DWORD auraFlags;
  WORD weight;
  WORD weightLimit;
  WORD petLoad;
  WORD petLoadLimit;
  DWORD exp;
  DWORD expNext;
  WORD hp;
  WORD hpMax;
  WORD mp;
  WORD mpMax;
  WORD attributePairs[8];
  BYTE attribute220;
  BYTE attribute221;
  BYTE arenaJob;  // 1 to 4, the arena job names; 0 none
  BYTE attribute223;
  char characterName[32];
  DWORD optionFlags;
  DWORD petId;
  DWORD unknown264;
  DWORD statusMask1;
  DWORD warehouseMoney;
  BYTE partyByte;
  BYTE busyByte;
  WORD couponPoints;
  DWORD rankValue;
  DWORD unknown284;
  DWORD carpetPartnerId;
  DWORD statusMask2;  // also the flag word
  BYTE unknown296;
  BYTE pkState;
  WORD marbleCount;
  DWORD money4;
  WORD blessingTime;
  BYTE energy;
  BYTE passivePoints;
  DWORD battleExpTime;
  BYTE battleExpRate;
  BYTE auraByte;
  BYTE petIntimacyRate;
  BYTE plateBadge;
  DWORD safeBoxMoney;
  DWORD petIntimacyTime;
  DWORD cottageState;
  DWORD figureValue;
  DWORD battleExp400Time;
  DWORD killExpTime;
  WORD killExpBonus;
  int16_t signed342;
  DWORD honourPoints;
  DWORD unknown348;
  LooksRecord looks;
  LooksRecord looks2;
  BYTE rebirthFlags;
  BYTE unknown377[3];
  BYTE badge2;
  BYTE unknown381[3];
  BYTE afterImageKey;
  BYTE badge;
  BYTE unknown386[2];
};
#pragma pack(pop)
static_assert(sizeof(LooksRecord) == 12, "the looks block is 12 bytes");
static_assert(sizeof(CharacterRecord) == 388, "the own character record is 388 bytes");
static_assert(offsetof(CharacterRecord, characterName) == 224);
static_assert(offsetof(CharacterRecord, statusMask2) == 292);
static_assert(offsetof(CharacterRecord, looks) == 352);
static_assert(offsetof(CharacterRecord, afterImageKey) == 384);

// Flag word (status mask 2) bits.
inline constexpr DWORD kFlagMasked = 0x200;
inline constexpr DWORD kFlagMagicHouse = 0x400;
inline constexpr DWORD kFlagAnonymous = 0x800;

#pragma pack(push, 1)
// Another character of the map as the server sends it.
struct SimpleCharacterRecord {
  DWORD id;
  BYTE direction;
  BYTE sex;
  BYTE deadByte;
  BYTE nameColour;  // also a monster's hunt kind (255 and 251)
  DWORD state;
  BYTE byte12;
  BYTE moveSpeed;
  BYTE scale;  // tenths, 0 = normal
  BYTE classId;
  CharacterTexts texts;
  char text9[8];  // the rest of text 9 is the server tile, bar value and flag word
  WORD serverTileX;
  WORD serverTileY;
  WORD barValue;
  WORD flagWord;
  BYTE partyByte;
  BYTE level;
  BYTE sideMark;
  BYTE auraOrRank;
  DWORD partnerId;
  DWORD statusMask;
  BYTE glowImage;
  BYTE plateBadge;
  BYTE badge2;
  BYTE unknown187;
  DWORD auraFlagsOrSource;
  DWORD figureValue;
  LooksRecord looks;
  BYTE unknown208[8];
  BYTE afterImageKey;
  BYTE badge;
  BYTE unknown218[2];
};
#pragma pack(pop)
static_assert(sizeof(SimpleCharacterRecord) == 220, "another character's record is 220 bytes");
static_assert(offsetof(SimpleCharacterRecord, serverTileX) == 164);
static_assert(offsetof(SimpleCharacterRecord, flagWord) == 170);
static_assert(offsetof(SimpleCharacterRecord, looks) == 196);
