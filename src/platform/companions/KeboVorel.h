// The messenger and voice library "keboVorel.dll", loaded at run time from the data folder.
// The client asks for its entry points by name and keeps them in a table of 52 slots; slots
// 30 and 34 are never filled. Each entry is called with plain C values; the registration
// entries (vorel_Reg...) are only ever called with a null function, which unregisters.
// Absent here as a rule: the client then leaves every slot empty.
#pragma once

#include <cstdint>

#include "platform/Types.h"

inline constexpr char kKeboLibraryFile[] = "data/keboVorel.dll";
inline constexpr int kKeboSlots = 52;

// Slots the client calls.
enum KeboSlot : int {
  kKeboInit = 0,
  kKeboFini = 2,
  kKeboLogoutServer = 4,
  kKeboMoveto = 7,
  kKeboOtherMoveto = 8,
  kKeboSetEnableAudio = 20,
  kKeboInviteTalk = 22,
  kKeboStopInviteTalk = 23,
  kKeboSetEnableMic = 24,
  kKeboRegVolumeObserver = 25,
  kKeboSetAudioVolume = 26,
  kKeboGetCurrentUserUin = 29,
  kKeboAddIMFriend = 31,
  kKeboRegChatObserver = 36,
  kKeboRegRequestRoleInfo = 37,
  kKeboOnRcvRoleInfo = 38,
  kKeboRegOpIMFriendObserver = 39,
  kKeboRegOpIMFriendGroupObserver = 40,
  kKeboRegFriendListObserver = 41,
  kKeboRegFriendStatusObserver = 42,
  kKeboRegIMStatusObserver = 44,
  kKeboGetMyIMStatus = 45,
  kKeboRegRequestRoleDetail = 47,
};

// One slot's entry name and the text written to the debugger output when it is missing;
// a null name marks a slot that is never filled.
struct KeboEntryName {
  int slot;
  const char* entry;
  const char* missing;
};

// The entries in the order they are asked for (slot 25 before 24, 44 before 43).
inline constexpr KeboEntryName kKeboEntryNames[] = {
    {0, "vorel_init", "KEBO_Vorel_init"},
    {1, "vorel_loginAccount", "KEBO_Vorel_loginAccount"},
    {2, "vorel_fini", "KEBO_Vorel_fini"},
    {3, "vorel_loginServer", "KEBO_Vorel_loginServer"},
    {4, "vorel_logoutServer", "KEBO_Vorel_logoutServer"},
    {5, "vorel_attachedRole", "KEBO_Vorel_attachedRole"},
    {6, "vorel_detachedRole", "KEBO_Vorel_detachedRole"},
    {7, "vorel_moveto", "KEBO_Vorel_moveto"},
    {8, "vorel_otherMoveto", "KEBO_Vorel_otherMoveto"},
    {9, "vorel_friends", "KEBO_Vorel_friends"},
    {10, "vorel_friendOnline", "KEBO_Vorel_friendOnline"},
    {11, "vorel_friendOffline", "KEBO_Vorel_friendOffline"},
    {12, "vorel_addFriend", "KEBO_Vorel_addFriend"},
    {13, "vorel_deleteFriend", "KEBO_Vorel_deleteFriend"},
    {14, "vorel_someOneAppear", "KEBO_Vorel_someOneAppear"},
    {15, "vorel_someOneDisappear", "KEBO_Vorel_someOneDisappear"},
    {16, "vorel_someOneAction", "KEBO_Vorel_someOneAction"},
    {17, "vorel_joinGroup", "KEBO_Vorel_joinGroup"},
    {18, "vorel_leaveGroup", "KEBO_Vorel_leaveGroup"},
    {19, "vorel_kickoutGroup", "KEBO_Vorel_kickoutGroup"},
    {20, "vorel_setEnableAudio", "KEBO_Vorel_setEnableAudio"},
    {21, "vorel_getEnableAudio", "KEBO_Vorel_getEnableAudio"},
    {22, "vorel_inviteTalk", "KEBO_Vorel_inviteTalk"},
    {23, "vorel_stopInviteTalk", "KEBO_Vorel_stopInviteTalk"},
    {25, "vorel_RegVolumeObserver", "KEBO_Vorel_RegVolumeObserver"},
    {24, "vorel_setEnableMic", "KEBO_Vorel_setEnableMic"},
    {26, "vorel_setAudioVolume", "KEBO_Vorel_setAudioVolume"},
    {27, "vorel_getKeboVersion", "KEBO_Vorel_getKeboVersion"},
    {28, "vorel_flyTo", "KEBO_Vorel_flyTo"},
    {29, "vorel_getCurrentUserUin", "KEBO_Vorel_getCurrentUserUin"},
    {31, "vorel_addIMFriend", "KEBO_Vorel_addIMFriend"},
    {32, "vorel_opIMFriend", "KEBO_Vorel_opIMFriend"},
    {33, "vorel_opFriendGroup", "KEBO_Vorel_opFriendGroup"},
    {35, "vorel_sendChatMsg", "KEBO_Vorel_sendChatMsg"},
    {36, "vorel_RegChatObserver", "KEBO_Vorel_RegChatObserver"},
    {37, "vorel_RegRequestRoleInfo", "KEBO_Vorel_RegRequestRoleInfo"},
    {38, "vorel_onRcvRoleInfo", "KEBO_Vorel_onRcvRoleInfo"},
    {39, "vorel_RegOpIMFriendObserver", "KEBO_Vorel_RegOpIMFriendObserver"},
    {40, "vorel_RegOpIMFriendGroupObserver", "KEBO_Vorel_RegOpIMFriendGroupObserver"},
    {41, "vorel_RegFriendListObserver", "KEBO_Vorel_RegFriendListObserver"},
    {42, "vorel_RegFriendStatusObserver", "KEBO_Vorel_RegFriendStatusObserver"},
    {44, "vorel_RegIMStatusObserver", "KEBO_Vorel_RegIMStatusObserver"},
    {43, "vorel_RegShowHintMsg", "KEBO_Vorel_RegShowHintMsg"},
    {45, "vorel_getMyIMStatus", "KEBO_Vorel_getMyIMStatus"},
    {46, "vorel_requestIMAutoLogin", "KEBO_Vorel_requestIMAutoLogin"},
    {47, "vorel_RegRequestRoleDetail", "KEBO_Vorel_RegRequestRoleDetail"},
    {48, "vorel_setRoleDetail", "KEBO_Vorel_setRoleDetail"},
    {49, "vorel_inviteGame", "KEBO_Vorel_inviteGame"},
    {50, "vorel_shareHappiness", "KEBO_Vorel_shareHappiness"},
    {51, "vorel_opHintMsg", "KEBO_Vorel_opHintMsg"},
};
static_assert(sizeof(kKeboEntryNames) / sizeof(kKeboEntryNames[0]) == 50, "50 of the 52 slots are filled by name");

#pragma pack(push, 1)
// A map position: +0 always 1, the map name and the map's file name (19 bytes and a NUL
// each), the cell coordinates.
struct KeboPosition {
  std::uint32_t one = 1;
  char mapName[20] = {};
  char mapText[20] = {};
  std::int32_t x = 0;
  std::int32_t y = 0;
};
static_assert(sizeof(KeboPosition) == 52, "the position record is 52 bytes");

// The messenger status; the client reads only the current user id at +8 (0: no user).
struct KeboStatus {
  std::uint32_t head[2] = {};
  std::uint32_t userLow = 0;
  std::uint32_t userHigh = 0;
  BYTE rest[288] = {};
};
static_assert(sizeof(KeboStatus) == 304, "the status record is 304 bytes");
#pragma pack(pop)

// Signatures of the entries the client calls.
using KeboInitFn = int (*)(const char* version);
using KeboVoidFn = int (*)();
using KeboMovetoFn = int (*)(const KeboPosition* position);
using KeboOtherMovetoFn = int (*)(const char* name, const KeboPosition* position);
using KeboSetEnableAudioFn = int (*)(int kind, int on);
using KeboSetValueFn = int (*)(int value);
using KeboRoomFn = int (*)(const char* room);
using KeboGetStatusFn = const KeboStatus* (*)(KeboStatus* status);
using KeboAddIMFriendFn = int (*)(const char* name, DWORD idLow, DWORD idHigh, const char* check, int flag);
using KeboOnRcvRoleInfoFn = int (*)(const char* name, DWORD first, DWORD second);
using KeboRegisterFn = int (*)(void* observer);
