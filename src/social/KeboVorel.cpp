/*
 * Connects the game with the messenger library, whose entry points are looked up by slot at each
 * call and skipped when empty. Start-up loads and initialises the library and reads the voice
 * settings; shut-down ends the service, finalises the library and unloads it, in that order. The
 * audio setters pass a value to the library and keep it in the configuration as well. Text for the
 * player leaves as a chat line, or as a timed box tied to the pending request by its serial.
 */
#include "social/KeboVorel.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "social/NameCircles.h"

CKeboVorel g_KeboVorel;

namespace {

constexpr std::size_t kPromptBytes = 256;
constexpr int kPromptLineType = 3;
constexpr DWORD kPromptColour = 251;
constexpr std::size_t kMapTextBytes = sizeof(KeboPosition::mapName) - 1;
constexpr int kDefaultMicVolume = 80;
constexpr int kTalkNameChannel = 21;
constexpr int kTeamVoice = 0;
constexpr DWORD kLeaderRole = 1;

bool SettingOn(const char* key, const char* fallback) {
  char value[16] = {};
  GetConfigString(key, value, sizeof value, fallback);
  // Only the exact text "yes" switches a setting on; a stored value with any other spelling is
  // off, whatever the fallback.
  return std::strcmp(value, "yes") == 0;
}

void CopyMapText(char (&field)[20], const char* text) {
  // A null text leaves the field as KeboPosition initialised it. Other text is limited to 19
  // bytes, which leaves room for the NUL.
  if (text == nullptr) return;
  const std::size_t length = GbkFitLength(text, kMapTextBytes);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

KeboPosition MakePosition(const char* map, const char* mapText, int x, int y) {
  KeboPosition position;
  CopyMapText(position.mapName, map);
  CopyMapText(position.mapText, mapText);
  position.x = x;
  position.y = y;
  return position;
}

std::string Format(const char* format, va_list args) {
  char text[kPromptBytes];
  std::vsnprintf(text, sizeof text, format, args);
  // The output is cut at 255 bytes, which can split a two-byte GBK character, so the end is fitted
  // once more.
  text[GbkFitLength(text, kPromptBytes - 1)] = '\0';
  return text;
}

}  // namespace

CKeboVorel::~CKeboVorel() {
  TRACE_SCOPE("CKeboVorel::~CKeboVorel");
  // The library's threads must end before it goes: an initialised library is finalised even
  // when it never reported a user.
  if (m_nSeen > -1) StopService(nullptr);
  // Finalising calls an entry of the library, so it has to come before Unload empties the slots.
  if (m_nSeen > -1 || m_bInitialised) KEBO_fini();
  m_library.Unload();
}

void CKeboVorel::Init(const char* version) {
  TRACE_SCOPE("CKeboVorel::Init");
  // The start-up has made the installation's bin folder the working folder, so the base path
  // names the installation's data folder wherever the program was started from.
  std::string path = kBasePath;
  path += kKeboLibraryFile;
  if (m_library.Load(path.c_str())) {
    if (auto init = m_library.Entry<KeboInitFn>(kKeboInit)) {
      init(version != nullptr ? version : "");
      // Set only when the library has an init entry and it was called; the destructor uses it to
      // decide whether to finalise.
      m_bInitialised = true;
    }
  }
  // The voice settings are read even when the library failed to load, so the options still show
  // their stored values.
  if (g_pGameData != nullptr) ReadVoiceSettings();
}

// The caller must make sure that g_pGameData is set. Without stored values team voice is off,
// invitations and the microphone are on, and the volume is 80.
void CKeboVorel::ReadVoiceSettings() {
  CConfigData& config = g_pGameData->GetConfig();
  config.m_bIMTeamVoice = SettingOn(ConfigKey::IMTeamVoice, kSettingNo) ? 1 : 0;
  config.m_bIMVoiceInvitable = SettingOn(ConfigKey::IMVoiceInvitable, kSettingYes) ? 1 : 0;
  config.m_bIMVoiceTalk = SettingOn(ConfigKey::IMVoiceTalk, kSettingYes) ? 1 : 0;
  config.m_nIMMicVol = static_cast<int>(GetConfigInt(ConfigKey::IMMicVol, kDefaultMicVolume));
}

bool CKeboVorel::StopService(const char* /*group*/) {
  TRACE_SCOPE("CKeboVorel::StopService");
  KeboStatus status;
  KEBO_getMyIMStatus(&status);
  // The call ends while the library is still logged in; the log-out comes last, after the
  // observers have been withdrawn.
  KEBO_stopInviteTalk(nullptr, true);
  for (int slot : {kKeboRegVolumeObserver, kKeboRegRequestRoleInfo, kKeboRegChatObserver, kKeboRegOpIMFriendObserver,
                   kKeboRegOpIMFriendGroupObserver, kKeboRegFriendListObserver, kKeboRegFriendStatusObserver,
                   kKeboRegIMStatusObserver, kKeboRegRequestRoleDetail}) {
    // Each registration entry is called with null in place of a callback, and a missing entry is
    // passed over.
    if (auto unregister = m_library.Entry<KeboRegisterFn>(slot)) unregister(nullptr);
  }
  KEBO_logoutServer();
  return true;
}

void CKeboVorel::RememberSeenUser(std::uint64_t id) {
  // Any id other than 0 lifts m_nSeen above -1, which the destructor takes as the sign that the
  // service has to be stopped.
  if (id != 0) m_nSeen = 0;
}

std::uint64_t CKeboVorel::KEBO_getCurrentUserUin() {
  TRACE_SCOPE("CKeboVorel::KEBO_getCurrentUserUin");
  if (!m_library.Has(kKeboGetCurrentUserUin)) return 0;
  KeboStatus status;
  KEBO_getMyIMStatus(&status);
  // Widened before the shift so that the high half is not lost: high 1 and low 2 give 0x100000002.
  const std::uint64_t id = static_cast<std::uint64_t>(status.userHigh) << 32 | status.userLow;
  RememberSeenUser(id);
  return id;
}

// The destination must have room for a whole KeboStatus, because the full record is written even
// when the library gives no answer.
void* CKeboVorel::KEBO_getMyIMStatus(void* destination) {
  TRACE_SCOPE("CKeboVorel::KEBO_getMyIMStatus");
  if (destination == nullptr) return nullptr;
  KeboStatus status;
  // A library that answers no record reads as no user.
  if (auto get = m_library.Entry<KeboGetStatusFn>(kKeboGetMyIMStatus)) {
    if (const KeboStatus* answer = get(&status)) std::memcpy(&status, answer, sizeof status);
  }
  std::memcpy(destination, &status, sizeof status);
  return destination;
}

void CKeboVorel::KEBO_moveto(const char* map, const char* mapText, int x, int y) {
  TRACE_SCOPE("CKeboVorel::KEBO_moveto");
  // Map names that are empty or begin with a digit are not reported: "12a" is skipped, "a12" is
  // sent.
  if (map == nullptr || map[0] == '\0' || (map[0] >= '0' && map[0] <= '9')) return;
  const KeboPosition position = MakePosition(map, mapText, x, y);
  if (auto moveto = m_library.Entry<KeboMovetoFn>(kKeboMoveto)) moveto(&position);
}

// Unlike KEBO_moveto it does not filter the map name. A null player name is passed as empty text,
// and 0 is returned without the entry.
int CKeboVorel::KEBO_otherMoveto(const char* name, const char* map, const char* mapText, int x, int y) {
  TRACE_SCOPE("CKeboVorel::KEBO_otherMoveto");
  auto moveto = m_library.Entry<KeboOtherMovetoFn>(kKeboOtherMoveto);
  if (moveto == nullptr) return 0;
  const KeboPosition position = MakePosition(map, mapText, x, y);
  return moveto(name != nullptr ? name : "", &position);
}

int CKeboVorel::KEBO_setEnableAudio(int kind, bool on) {
  TRACE_SCOPE("CKeboVorel::KEBO_setEnableAudio");
  const auto set = m_library.Entry<KeboSetEnableAudioFn>(kKeboSetEnableAudio);
  const int result = set != nullptr ? set(kind, on ? 1 : 0) : 0;
  // Only team voice is kept as a setting; other kinds reach the library and are not stored. The
  // stored value follows the request, not the library's result.
  if (kind == kTeamVoice) {
    if (g_pGameData != nullptr) g_pGameData->GetConfig().m_bIMTeamVoice = on ? 1 : 0;
    SetConfigString(ConfigKey::IMTeamVoice, on ? kSettingYes : kSettingNo);
  }
  return result;
}

void CKeboVorel::KEBO_setEnableMic(bool on) {
  TRACE_SCOPE("CKeboVorel::KEBO_setEnableMic");
  if (auto set = m_library.Entry<KeboSetValueFn>(kKeboSetEnableMic)) set(on ? 1 : 0);
  // Kept in memory and in the settings even without the library, so the choice is there again at
  // the next start.
  if (g_pGameData != nullptr) g_pGameData->GetConfig().m_bIMVoiceTalk = on ? 1 : 0;
  SetConfigString(ConfigKey::IMVoiceTalk, on ? kSettingYes : kSettingNo);
}

void CKeboVorel::KEBO_setAudioVolume(int volume) {
  TRACE_SCOPE("CKeboVorel::KEBO_setAudioVolume");
  if (auto set = m_library.Entry<KeboSetValueFn>(kKeboSetAudioVolume)) set(volume);
  if (g_pGameData != nullptr) g_pGameData->GetConfig().m_nIMMicVol = volume;
  SetConfigInt(ConfigKey::IMMicVol, volume);
}

void CKeboVorel::KEBO_logoutServer() {
  TRACE_SCOPE("CKeboVorel::KEBO_logoutServer");
  m_bServiceRequested = false;
  if (auto logout = m_library.Entry<KeboVoidFn>(kKeboLogoutServer)) logout();
}

int CKeboVorel::KEBO_fini() {
  TRACE_SCOPE("CKeboVorel::KEBO_fini");
  auto fini = m_library.Entry<KeboVoidFn>(kKeboFini);
  // Without the entry nothing is finalised: the result is -1 and m_bInitialised keeps its value.
  if (fini == nullptr) return -1;
  m_bInitialised = false;
  return fini();
}

void CKeboVorel::KEBO_inviteTalk(const char* room) {
  TRACE_SCOPE("CKeboVorel::KEBO_inviteTalk");
  if (auto invite = m_library.Entry<KeboRoomFn>(kKeboInviteTalk)) invite(room != nullptr ? room : "");
}

void CKeboVorel::KEBO_addIMFriend(const char* name, DWORD idLow, DWORD idHigh, const char* check, int flag) {
  TRACE_SCOPE("CKeboVorel::KEBO_addIMFriend");
  if (auto add = m_library.Entry<KeboAddIMFriendFn>(kKeboAddIMFriend)) add(name, idLow, idHigh, check, flag);
}

void CKeboVorel::KEBO_onRcvRoleInfo(const char* name, DWORD first, DWORD second) {
  TRACE_SCOPE("CKeboVorel::KEBO_onRcvRoleInfo");
  if (auto receive = m_library.Entry<KeboOnRcvRoleInfoFn>(kKeboOnRcvRoleInfo)) receive(name, first, second);
}

bool CKeboVorel::CheckInstall(bool /*autoLogin*/, bool /*markPrompt*/) {
  TRACE_SCOPE("CKeboVorel::CheckInstall");
  // Called for its side effect, as it records through RememberSeenUser that a user was reported.
  // The result here is false in every case.
  KEBO_getCurrentUserUin();
  return false;
}

void CKeboVorel::RefreshService(DWORD now) {
  TRACE_SCOPE("CKeboVorel::RefreshService");
  if (!IsLoaded()) return;
  m_dwUpdateTick = now;
  SimpleStartService();
}

void CKeboVorel::GetAccountInfo(std::string& first, std::string& second) const {
  first = m_strAccount[0];
  second = m_strAccount[1];
}

int CKeboVorel::PromptIMMsg(const char* format, ...) {
  TRACE_SCOPE("CKeboVorel::PromptIMMsg");
  // Chat lines need both the own-character block and the client data; until both exist the text is
  // dropped and 0 returned.
  if (g_pSelfData == nullptr || g_pClientData == nullptr || format == nullptr) return 0;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  tagTalkLineInfo line;
  line.type = kPromptLineType;
  line.text = text.c_str();
  line.colour = kPromptColour;
  return g_pClientData->m_talkMgr.PushLineMsg(line);
}

void CKeboVorel::PromptIMMsgBox(const char* format, ...) {
  TRACE_SCOPE("CKeboVorel::PromptIMMsgBox");
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  tagMsgBoxInfo request;
  request.strText = Format(format, args);
  va_end(args);
  // The box carries the request it asks about; its answer is dropped once that request has
  // been replaced.
  request.nOkCmd = kBoxOk;
  // The serial is read now, so the request must already be pending when the box is opened. The
  // cast to int and back to DWORD in IM_AnswerBox keeps all bits.
  request.nOkValue = static_cast<int>(m_dwPendingSerial);
  request.nCancelCmd = kBoxCancel;
  request.nCancelValue = static_cast<int>(m_dwPendingSerial);
  request.dwFlags = kMsgBoxTimed | kMsgBoxCancel;
  request.dwTimeout = kBoxLifetime;
  g_MsgBoxMgr.PushMsg(request);
}

// Sends nothing: a usable line is answered with a notice that the messenger does not know the
// friend. Both ways out clear the whisper target, so it does not carry over to the next message.
void CKeboVorel::SEND_Message_Private(const char* line, int length, int /*flag*/) {
  TRACE_SCOPE("CKeboVorel::SEND_Message_Private");
  if (line == nullptr || line[0] == '\0' || length <= 0 || IsAllBlank(line, length)) {
    m_qwWhisperTarget = 0;
    return;
  }
  const char* name = nullptr;
  // Only a line that starts with '$' names a target, and the name is parsed from the character
  // after it. Other lines show the placeholder name.
  if (g_pClientData != nullptr && line[0] == '$') name = g_pClientData->m_talkMgr.ParseTalkName(line + 1, kTalkNameChannel);
  // Circles built by this client hold only id 0, so the messenger never takes the message.
  PromptIMMsg("你没有登陆语桥或语桥中不存在该好友 %s", name != nullptr && name[0] != '\0' ? name : "空名字");
  m_qwWhisperTarget = 0;
}

void CKeboVorel::SetWritingToName(const char* name) {
  TRACE_SCOPE("CKeboVorel::SetWritingToName");
  const NameMember* member = IM_FindMember(name, nullptr, 0, 0, kFriendCircle);
  // A name that is not in the friend circle clears the target, so an earlier one does not remain
  // in force.
  m_qwWhisperTarget = member != nullptr ? member->Id() : 0;
}

// Returns 1 for the leader, 0 for another member, and -1 for a name outside the team or without
// game data. As -1 is also non-zero, callers must compare with 1 to recognise the leader.
int CKeboVorel::GetTeamMemberRole(const char* name) const {
  TRACE_SCOPE("CKeboVorel::GetTeamMemberRole");
  if (name == nullptr || g_pGameData == nullptr) return -1;
  for (const TeamMemberRecord& member : g_pGameData->m_teamList.Members()) {
    if (TeamMemberName(member) == name) return member.role == kLeaderRole ? 1 : 0;
  }
  return -1;
}
