// The bridge to the messenger and voice library. One bridge exists for the process. It loads
// the library at start-up and feeds it map positions and voice settings, joins and leaves
// one-to-one voice rooms as the relayed messenger requests say, and unregisters and logs out
// at stop. The client never logs in to the messenger service: the bridge stays logged out, no
// observer is ever handed to the library, and the operations that exist only for a logged-in
// user do nothing. It also keeps the in-server friends' circle "游戏圈" and answers the relayed
// requests that other players' clients send through the game server. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "social/KeboLibrary.h"

class CNameBase;
struct NameMember;

class CKeboVorel {
 public:
  // Call kinds and the request types of the relay record.
  static constexpr int kVoiceCall = 0;
  enum RelayType {
    kNotLoggedIn = 0,
    kFriendRequest = 1,
    kFriendAnswer = 2,
    kRoleInfoRequest = 3,
    kRoleInfo = 4,
    kCallInvitation = 5,
    kCallAnswer = 6,
    kHangUp = 7,
    kStartTalkConfirm = 9,
    kNoMessenger = 15,
    kMessengerHint = 17,
    kMessengerFriendRequest = 18,
    kMessengerFriendAnswer = 19,
  };
  // Answers of a pending request.
  enum Answer { kAccepted = 1, kRefused = 2, kInvitationsOff = 3, kBusy = 4, kNoAnswer = 7 };
  static constexpr int kRemember = 6;
  static constexpr int kDontRemember = 5;
  // The box that asks a question: OK and Cancel results, style, lifetime.
  static constexpr int kBoxOk = 1598;
  static constexpr int kBoxCancel = 1599;
  static constexpr DWORD kBoxLifetime = 30000;
  // A refused invitation that waited this long is reported as not answered.
  static constexpr DWORD kAnswerTimeout = 180000;
  // The state of a game friend who is online.
  static constexpr int kOnlineState = 5;
  static constexpr int kMaxInServerFriends = 100;
  static constexpr std::size_t kMaxPending = 255;
  static constexpr std::size_t kNameField = 16;

  CKeboVorel() = default;
  // Finalises an initialised library before unloading it.
  ~CKeboVorel();
  CKeboVorel(const CKeboVorel&) = delete;
  CKeboVorel& operator=(const CKeboVorel&) = delete;

  // ---- Life ----
  // Loads the library from the installation's data folder, initialises it with the version
  // text and reads the four voice settings.
  void Init(const char* version);
  bool StopService(const char* group);
  bool IsLoaded() const { return m_library.IsLoaded(); }
  // -1 until the library first reports a user, 0 from then on.
  int GetSeenMarker() const { return m_nSeen; }

  // ---- Library calls ----
  std::uint64_t KEBO_getCurrentUserUin();
  void* KEBO_getMyIMStatus(void* destination);
  void KEBO_moveto(const char* map, const char* mapText, int x, int y);
  int KEBO_otherMoveto(const char* name, const char* map, const char* mapText, int x, int y);
  int KEBO_setEnableAudio(int kind, bool on);
  void KEBO_setEnableMic(bool on);
  void KEBO_setAudioVolume(int volume);
  void KEBO_logoutServer();
  int KEBO_fini();
  void KEBO_inviteTalk(const char* room);
  void KEBO_addIMFriend(const char* name, DWORD idLow, DWORD idHigh, const char* check, int flag);
  void KEBO_onRcvRoleInfo(const char* name, DWORD first, DWORD second);

  // ---- Reports ----
  // The messenger as reported to the server and the HUD: never available.
  int GetInstalled() const { return 0; }
  bool CheckInstall(bool autoLogin, bool markPrompt);
  void GetAccountInfo(std::string& first, std::string& second) const;
  bool IsLoggedIn() const { return m_bLoggedIn; }
  // While the library is loaded: stamps the last-update tick and asks for the service again.
  void RefreshService(DWORD now);
  DWORD GetUpdateTick() const { return m_dwUpdateTick; }

  // ---- Operations without effect: the client offers no messenger service ----
  void KEBO_someOneAppear() const {}
  void KEBO_someOneDisappear(const char* /*name*/) const {}
  // A character the own character killed: shared through the messenger for super bosses only.
  void ShareInfKill(DWORD /*deadId*/) const {}
  void KEBO_joinGroup() { m_strGroup.clear(); }
  void KEBO_leaveGroup() { m_strGroup.clear(); }
  const char* KEBO_shareHappiness(int /*kind*/, int /*subKind*/, const char* /*text*/) const { return nullptr; }
  int RequestRoleDetail_CB() const { return 0; }
  bool QueryIMFriend() const { return false; }
  bool PromptDelFriend() const { return false; }
  bool ContextMenu() const { return false; }
  bool HandleContextMenuLocal(int /*item*/) const { return false; }
  // Friend-group edits go to the messenger only while it is logged in, which it never is.
  void KEBO_opFriendGroup(int /*operation*/, const char* /*name*/, const char* /*newName*/) const {}
  // Starting the messenger service needs its log-in step, which the client does not have.
  void SimpleStartService() const {}
  const std::string& GetGroupName() const { return m_strGroup; }

  // ---- Texts and questions ----
  // A chat line (type 3, colour 251); 0 without the own-player data.
  int PromptIMMsg(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A timed OK/Cancel box whose answer is IM_Answer for the request pending now.
  void PromptIMMsgBox(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // ---- Whispers ----
  // A chat line beginning with "$": tells that the messenger cannot deliver it.
  void SEND_Message_Private(const char* line, int length, int flag);
  void SetWritingToName(const char* name);
  void SetWhisperTarget(std::uint64_t id) { m_qwWhisperTarget = id; }
  std::uint64_t GetWhisperTarget() const { return m_qwWhisperTarget; }
  // 1 the team's leader, 0 another member, -1 not in the team.
  int GetTeamMemberRole(const char* name) const;

  // ---- The in-server friends' circle ----
  int AddGameFriend(const char* name, int state, int refresh);
  int SetGameFriendStatus(const char* name, int state, int refresh);
  // A game friend's state from the server's notice: true when the friend came online or went
  // offline by it, false for a name outside the circle or a state that stays.
  bool ChangeGameFriendStatus(const char* name, int state);
  int UpdateGameFriend(const char* name, int refresh);
  int OnDelGameFriend(const char* name, int refresh);
  NameMember* FindGameFriend(const char* name) const;
  int CountGameFriends() const;
  // Whether the player may ask for another in-server friend: fewer than 100 in the circle.
  bool CanAddFriend() const { return CountGameFriends() < kMaxInServerFriends; }
  void SEND_Add_Friend(const char* name, int mode);
  int RemoveCircleMember(const char* first, const char* second, DWORD idLow, DWORD idHigh, const char* circle,
                         int refresh);

  // ---- Relayed requests and the one-to-one call ----
  void SEND_Quest(const char* target, int type, int result, int reserved, bool requireLogin);
  void IM_MSG(const char* record, std::size_t length);
  // The answer to the request pending now; a box passes the request it was asked for, and
  // an answer to a request that was replaced since does nothing.
  void IM_Answer(int answer, int remember);
  void IM_AnswerBox(int answer, int remember, DWORD request);
  void OnTalkTargetReply(int type, const char* name, int flag);
  bool StartTalk(const char* name, const char* displayFirst, int kind);
  bool KEBO_stopInviteTalk(const char* name, bool byMe);
  void SetPendingRequest(const char* record, std::size_t length);
  void SetTalkPeer(const char* name, int kind, bool invitedByMe);
  bool IsTalkPeer(const char* name) const;
  const char* GetTalkPeer(int* kind) const;
  static const char* GetTalkKindText(int kind);
  // The pending request's copy (from its type field on) and its serial number.
  const std::string& GetPendingRequest() const { return m_strPending; }
  DWORD GetPendingSerial() const { return m_dwPendingSerial; }

 private:
  struct Outstanding {
    int type = -1;
    std::string name;
  };

  void ReadVoiceSettings();
  void RememberSeenUser(std::uint64_t id);
  // Whether an answer of that kind to a request this client sent to the sender counts; it
  // clears the record.
  bool TakeOutstanding(int requestType, const std::string& sender);
  void SendRecord(const char* target, const void* record, std::size_t length);
  void SendBasic(const char* target, int type, int result);
  void AnswerCallAnswer(const std::string& name, int result, int kind);
  void AnswerPendingCall(const std::string& name, int answer, int remember, int kind, DWORD arrived);
  void StartCall(const std::string& name, int kind, bool invitedByMe);
  std::string DisplayName(const std::string& name) const;

  CKeboLibrary m_library;
  bool m_bInitialised = false;
  int m_nSeen = -1;
  bool m_bLoggedIn = false;
  bool m_bServiceRequested = false;
  DWORD m_dwUpdateTick = 0;
  std::string m_strAccount[2];
  DWORD m_dwAccountNumber = 0;
  std::string m_strGroup;
  std::uint64_t m_qwWhisperTarget = 0;
  // The pending request (from its type field on), when it arrived and its serial number.
  std::string m_strPending;
  DWORD m_dwPendingTick = 0;
  DWORD m_dwPendingSerial = 0;
  // The one-to-one call.
  std::string m_strPeer;
  int m_nPeerKind = 0;
  bool m_bInvitedByMe = false;
  // The last request this client sent that waits for its answer.
  Outstanding m_outstanding;
};

extern CKeboVorel g_KeboVorel;
