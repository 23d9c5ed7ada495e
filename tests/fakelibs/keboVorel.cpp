// A stand-in messenger library for the tests: every entry the client asks for exists and
// records its call, with the values passed, as a line of text that the tests read back
// through FakeKebo_Log. FakeKebo_SetUser makes the status record report a user id.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/companions/KeboVorel.h"

namespace {

std::string g_log;
// The one status record that vorel_getMyIMStatus hands out. It starts zeroed and keeps a user id
// until FakeKebo_Reset or the next FakeKebo_SetUser.
KeboStatus g_status;

// Adds the closing ";" and answers 0, so that an entry can record its call and return its result
// in one expression.
int Record(const std::string& line) {
  g_log += line + ";";
  return 0;
}

}  // namespace

// Pastes the name into the symbol and turns it into text: KEBO_PLAIN(friends) defines
// vorel_friends, which logs "friends;". No parameters are declared, so the log shows the name
// alone.
#define KEBO_PLAIN(name) \
  extern "C" int vorel_##name() { return Record(#name); }
// Logs only whether an observer was given, for example "RegChatObserver(set);". The pointer is
// neither kept nor called.
#define KEBO_REGISTER(name) \
  extern "C" int vorel_##name(void* observer) { return Record(std::string(#name) + (observer ? "(set)" : "(null)")); }

// The version must not be null, because it is appended to a std::string; the names and rooms below
// follow the same rule.
extern "C" int vorel_init(const char* version) { return Record(std::string("init(") + version + ")"); }
extern "C" int vorel_fini() { return Record("fini"); }
extern "C" int vorel_logoutServer() { return Record("logout"); }
// With one = 1, names "a" and "b" and the point 10, 20 the log gains "moveto(1,a,b,10,20);".
extern "C" int vorel_moveto(const KeboPosition* p) {
  return Record("moveto(" + std::to_string(p->one) + "," + p->mapName + "," + p->mapText + "," + std::to_string(p->x) +
                "," + std::to_string(p->y) + ")");
}
extern "C" int vorel_otherMoveto(const char* name, const KeboPosition* p) {
  return Record(std::string("other(") + name + "," + p->mapName + "," + p->mapText + "," + std::to_string(p->x) + "," +
                std::to_string(p->y) + ")");
}
extern "C" int vorel_setEnableAudio(int kind, int on) {
  Record("audio(" + std::to_string(kind) + "," + std::to_string(on) + ")");
  // Answers 7 where the other recording entries answer Record's 0, so a result that is passed on
  // can be told from a plain 0.
  return 7;
}
extern "C" int vorel_setEnableMic(int on) { return Record("mic(" + std::to_string(on) + ")"); }
extern "C" int vorel_setAudioVolume(int volume) { return Record("volume(" + std::to_string(volume) + ")"); }
extern "C" int vorel_inviteTalk(const char* room) { return Record(std::string("invite(") + room + ")"); }
extern "C" int vorel_stopInviteTalk(const char* room) { return Record(std::string("stop(") + room + ")"); }
// The caller's record is ignored and left unfilled; the answer is the address of the shared one,
// so a later FakeKebo_SetUser shows through a pointer already held.
extern "C" const KeboStatus* vorel_getMyIMStatus(KeboStatus*) {
  Record("status");
  return &g_status;
}
extern "C" int vorel_addIMFriend(const char* name, DWORD low, DWORD high, const char* check, int flag) {
  // At most eight characters of check are read, so it needs no terminator when it fills all eight:
  // "abcdefghij" is logged as "abcdefgh".
  return Record(std::string("addfriend(") + name + "," + std::to_string(low) + "," + std::to_string(high) + "," +
                std::string(check, strnlen(check, 8)) + "," + std::to_string(flag) + ")");
}
extern "C" int vorel_onRcvRoleInfo(const char* name, DWORD first, DWORD second) {
  return Record(std::string("roleinfo(") + name + "," + std::to_string(first) + "," + std::to_string(second) + ")");
}
KEBO_PLAIN(loginAccount)
KEBO_PLAIN(loginServer)
KEBO_PLAIN(attachedRole)
KEBO_PLAIN(detachedRole)
KEBO_PLAIN(friends)
KEBO_PLAIN(friendOnline)
KEBO_PLAIN(friendOffline)
KEBO_PLAIN(addFriend)
KEBO_PLAIN(deleteFriend)
KEBO_PLAIN(someOneAppear)
KEBO_PLAIN(someOneDisappear)
KEBO_PLAIN(someOneAction)
KEBO_PLAIN(joinGroup)
KEBO_PLAIN(leaveGroup)
KEBO_PLAIN(kickoutGroup)
KEBO_PLAIN(getEnableAudio)
KEBO_PLAIN(getKeboVersion)
KEBO_PLAIN(flyTo)
KEBO_PLAIN(getCurrentUserUin)
KEBO_PLAIN(opIMFriend)
KEBO_PLAIN(opFriendGroup)
KEBO_PLAIN(sendChatMsg)
KEBO_PLAIN(requestIMAutoLogin)
KEBO_PLAIN(setRoleDetail)
KEBO_PLAIN(inviteGame)
KEBO_PLAIN(shareHappiness)
KEBO_PLAIN(opHintMsg)
KEBO_REGISTER(RegVolumeObserver)
KEBO_REGISTER(RegChatObserver)
KEBO_REGISTER(RegRequestRoleInfo)
KEBO_REGISTER(RegOpIMFriendObserver)
KEBO_REGISTER(RegOpIMFriendGroupObserver)
KEBO_REGISTER(RegFriendListObserver)
KEBO_REGISTER(RegFriendStatusObserver)
KEBO_REGISTER(RegShowHintMsg)
KEBO_REGISTER(RegIMStatusObserver)
KEBO_REGISTER(RegRequestRoleDetail)

extern "C" const char* FakeKebo_Log() { return g_log.c_str(); }
// Clears the user id along with the log, so a test that needs an id must set it after the reset.
extern "C" void FakeKebo_Reset() {
  g_log.clear();
  g_status = KeboStatus{};
}
// Leaves no line in the log; the id shows only in the status record.
extern "C" void FakeKebo_SetUser(DWORD low, DWORD high) {
  g_status.userLow = low;
  g_status.userHigh = high;
}
