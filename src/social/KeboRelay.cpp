// The relayed messenger requests: small records that players' clients send one another
// through the game server (friend requests, call invitations, their answers, hang-ups), the
// answer to the request pending now, the voice-partner search answer and the one-to-one call.
// Answers and role information count only when this client sent the matching request to
// that sender, so no peer can put the player into a voice room or a friend list.
#include <cstring>
#include <string>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"

namespace {

#pragma pack(push, 1)
// The record as it travels: kind (always 1), type, result and the sender's name.
struct RelayRecord {
  WORD kind = 1;
  WORD type = 0;
  WORD result = 0;
  char name[CKeboVorel::kNameField] = {};
};
static_assert(sizeof(RelayRecord) == 22, "a basic relay record is 22 bytes");
struct RelayCallAnswer {
  RelayRecord basic;
  WORD callKind = 0;
};
static_assert(sizeof(RelayCallAnswer) == 24, "a call answer is 24 bytes");
struct RelayMessengerAccept {
  RelayRecord basic;
  DWORD idLow = 0;
  DWORD idHigh = 0;
  char check[8] = {};
};
static_assert(sizeof(RelayMessengerAccept) == 38, "a messenger friend acceptance is 38 bytes");
#pragma pack(pop)

// Offsets counted from the type field, as the records arrive and are kept.
constexpr std::size_t kTypeAt = 0;
constexpr std::size_t kResultAt = 2;
constexpr std::size_t kNameAt = 4;
// The 16-bit kind field is not part of a kept record, so the basic length is 4 + 16 = 20 bytes,
// against 22 for the whole structure.
constexpr std::size_t kBasicLength = kNameAt + CKeboVorel::kNameField;
constexpr std::size_t kExtraAt = kBasicLength;
// The check text follows the 8 bytes of the id and starts at 28. A full messenger acceptance
// therefore needs 36 bytes here and 38 with its kind field.
constexpr std::size_t kCheckAt = kExtraAt + 8;
constexpr std::size_t kCheckBytes = 8;
constexpr const char* kVoiceText = "语音聊天";
constexpr const char* kMessengerPage = "http://im.vorel.example/";
constexpr const char* kLuckyCallText = "恭喜您一线牵成功，缘分马上降临，电话连接中，请稍候...";

WORD WordAt(std::string_view record, std::size_t at) {
  WORD value = 0;
  // Copying bytes avoids an unaligned read. A field that does not fit entirely within the record
  // reads as 0.
  if (at + sizeof value <= record.size()) std::memcpy(&value, record.data() + at, sizeof value);
  return value;
}

DWORD DwordAt(std::string_view record, std::size_t at) {
  DWORD value = 0;
  if (at + sizeof value <= record.size()) std::memcpy(&value, record.data() + at, sizeof value);
  return value;
}

// The sender's name of a kept record; empty when it does not end within its 16 bytes.
std::string NameOf(std::string_view record) {
  if (record.size() < kBasicLength) return {};
  const std::string_view field = record.substr(kNameAt, CKeboVorel::kNameField);
  const std::size_t end = field.find('\0');
  // A name that fills the whole field without a NUL counts as no name, so callers drop the record
  // instead of reading on past the field.
  return end == std::string_view::npos ? std::string() : std::string(field.substr(0, end));
}

// The check text of a record, always ended.
std::string CheckOf(std::string_view record) {
  // Nine zero bytes, one more than the check text needs, so the result stays terminated after the
  // copy. A record too short for a check text gives all zeros.
  std::string check(kCheckBytes + 1, '\0');
  if (kCheckAt + kCheckBytes <= record.size()) std::memcpy(check.data(), record.data() + kCheckAt, kCheckBytes);
  return check;
}

// The bytes a record of that type needs, counted from its type field.
std::size_t NeededLength(int type, int result) {
  switch (type) {
    case CKeboVorel::kRoleInfo: return kExtraAt + 8;
    case CKeboVorel::kCallAnswer: return kExtraAt + sizeof(WORD);
    // Only an acceptance carries the id and the check text, 36 bytes in all; a refusal ends after
    // the name at 20.
    case CKeboVorel::kMessengerFriendAnswer: return result == CKeboVorel::kAccepted ? kCheckAt + kCheckBytes : kBasicLength;
    default: return kBasicLength;
  }
}

// These are the types whose answers are matched later, so SEND_Quest remembers them in
// m_outstanding. Any other type is sent without leaving a trace.
bool IsRequestType(int type) {
  return type == CKeboVorel::kFriendRequest || type == CKeboVorel::kRoleInfoRequest ||
         type == CKeboVorel::kCallInvitation || type == CKeboVorel::kMessengerFriendRequest;
}

// Without game data there is no setting to consult, and invitations count as allowed.
bool InvitationsAccepted() { return g_pGameData == nullptr || g_pGameData->GetConfig().m_bIMVoiceInvitable != 0; }

RelayRecord BasicRecord(int type, int result, const std::string& ownName) {
  RelayRecord record;
  record.type = static_cast<WORD>(type);
  record.result = static_cast<WORD>(result);
  // Copies at most 15 bytes into the zeroed field, so the last byte stays NUL. NameOf on the
  // receiving side rejects a name without one.
  std::strncpy(record.name, ownName.c_str(), sizeof record.name - 1);
  return record;
}

}  // namespace

const char* CKeboVorel::GetTalkKindText(int kind) { return kind == 1 || kind == 2 ? "电话聊天" : kVoiceText; }

std::string CKeboVorel::DisplayName(const std::string& name) const {
  const char* first = IM_FindNameByName2(name.c_str());
  // FormatIMName puts its first argument in brackets behind its second.
  return FormatIMName(name.c_str(), first != nullptr && first[0] != '\0' ? first : nullptr);
}

void CKeboVorel::SendRecord(const char* target, const void* record, std::size_t length) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Kebo_Msg(target, record, length);
}

void CKeboVorel::SendBasic(const char* target, int type, int result) {
  const RelayRecord record = BasicRecord(type, result, LoginCharName());
  SendRecord(target, &record, sizeof record);
}

void CKeboVorel::SEND_Quest(const char* target, int type, int result, int /*reserved*/, bool requireLogin) {
  TRACE_SCOPE("CKeboVorel::SEND_Quest");
  if (target == nullptr || target[0] == '\0' || (requireLogin && !m_bLoggedIn)) return;
  SendBasic(target, type, result);
  // There is a single place for an outstanding request. Asking A and then B forgets A, whose late
  // answer TakeOutstanding will then ignore.
  if (IsRequestType(type)) m_outstanding = Outstanding{type, target};
}

// Both the request type and the sender must match what was last asked. A match uses the request
// up, so a second answer from the same sender is ignored.
bool CKeboVorel::TakeOutstanding(int requestType, const std::string& sender) {
  if (m_outstanding.type != requestType || m_outstanding.name != sender) return false;
  m_outstanding = Outstanding{};
  return true;
}

// Replaces the pending request, or clears it when the record is null or longer than kMaxPending;
// an overlong record is dropped whole, not cut.
void CKeboVorel::SetPendingRequest(const char* record, std::size_t length) {
  TRACE_SCOPE("CKeboVorel::SetPendingRequest");
  if (record == nullptr || length > kMaxPending) {
    m_strPending.clear();
  } else {
    m_strPending.assign(record, length);
  }
  m_dwPendingTick = GetTickCount();
  // The serial also moves when the request is cleared, so a message box opened for an earlier
  // request can no longer answer. The tick above is what AnswerPendingCall measures its timeout
  // from.
  ++m_dwPendingSerial;
}

void CKeboVorel::SetTalkPeer(const char* name, int kind, bool invitedByMe) {
  TRACE_SCOPE("CKeboVorel::SetTalkPeer");
  if (name == nullptr || name[0] == '\0') {
    m_strPeer.clear();
    m_nPeerKind = 0;
    m_bInvitedByMe = false;
    return;
  }
  // At most 15 bytes are kept, the longest name a relay record can carry with its NUL.
  m_strPeer.assign(name, strnlen(name, kNameField - 1));
  m_nPeerKind = kind;
  m_bInvitedByMe = invitedByMe;
}

bool CKeboVorel::IsTalkPeer(const char* name) const {
  return name != nullptr && g_pSelfData != nullptr && !m_strPeer.empty() && m_strPeer == name;
}

// The pointer belongs to m_strPeer and is good only until the peer changes; copy the name before
// starting or stopping a call.
const char* CKeboVorel::GetTalkPeer(int* kind) const {
  if (kind != nullptr) *kind = m_nPeerKind;
  return m_strPeer.empty() ? nullptr : m_strPeer.c_str();
}

// Dispatches one record that starts at its type field. A record that is too short for its type, or
// whose sender's name is empty or unterminated, is dropped before anything acts on it.
void CKeboVorel::IM_MSG(const char* data, std::size_t length) {
  TRACE_SCOPE("CKeboVorel::IM_MSG");
  if (data == nullptr || length < kBasicLength) return;
  const std::string_view record(data, length);
  const int type = WordAt(record, kTypeAt);
  const int result = WordAt(record, kResultAt);
  const std::string name = NameOf(record);
  if (name.empty() || length < NeededLength(type, result)) return;
  switch (type) {
    case kNotLoggedIn: PromptIMMsg("%s 的客户端为语桥版本，和您的不一致", name.c_str()); break;
    case kFriendRequest: SendBasic(name.c_str(), kNotLoggedIn, 0); break;
    case kFriendAnswer:
      // TakeOutstanding stands first so that an acceptance also uses up the request, although only
      // another result shows a line.
      if (TakeOutstanding(kFriendRequest, name) && result != kAccepted)
        PromptIMMsg("%s %s", name.c_str(), "拒绝了您的好友邀请");
      break;
    case kRoleInfo:
      if (TakeOutstanding(kRoleInfoRequest, name))
        KEBO_onRcvRoleInfo(name.c_str(), DwordAt(record, kExtraAt), DwordAt(record, kExtraAt + 4));
      break;
    case kCallInvitation:
      // The record is stored first because IM_Answer takes the sender and the call kind from the
      // pending request. Switched-off invitations are tested before a call in progress, so they
      // decide the reply when both apply.
      SetPendingRequest(data, length);
      if (!InvitationsAccepted()) {
        IM_Answer(kInvitationsOff, kDontRemember);
      } else if (!m_strPeer.empty()) {
        IM_Answer(kBusy, kDontRemember);
      } else {
        SendBasic(name.c_str(), kNotLoggedIn, 0);
      }
      break;
    case kCallAnswer:
      if (TakeOutstanding(kCallInvitation, name)) AnswerCallAnswer(name, result, WordAt(record, kExtraAt));
      break;
    // The name is passed on so that the call ends only if the sender is the current peer; a
    // hang-up from anyone else changes nothing.
    case kHangUp: KEBO_stopInviteTalk(name.c_str(), false); break;
    case kNoMessenger:
      if (result == kAccepted) {
        PromptIMMsg("%s 刚刚给您拨电话了，可是您没有安装恒岳语桥，所以不能接通。（详情查看%s）", name.c_str(),
                    kMessengerPage);
      } else {
        PromptIMMsg("%s 想加您为好友，可是您没有安装恒岳语桥", name.c_str());
      }
      break;
    case kMessengerFriendRequest:
      SetPendingRequest(data, length);
      // Refused at once without asking the player. IM_Answer builds the reply from the record
      // stored just above and clears it.
      IM_Answer(kRefused, kDontRemember);
      break;
    case kMessengerFriendAnswer:
      if (!TakeOutstanding(kMessengerFriendRequest, name)) break;
      if (result == kAccepted) {
        KEBO_addIMFriend(name.c_str(), DwordAt(record, kExtraAt), DwordAt(record, kExtraAt + 4), CheckOf(record).c_str(), 1);
      } else {
        PromptIMMsg("%s 未安装或未登录语桥，增加 %s 为好友失败", name.c_str(), name.c_str());
      }
      break;
    default: break;
  }
}

// Handles the reply to a call invitation that IM_MSG has matched to an outstanding request. Only
// an acceptance goes on past the switch and can start a call; an unknown result is shown as a
// refusal.
void CKeboVorel::AnswerCallAnswer(const std::string& name, int result, int kind) {
  const std::string shown = DisplayName(name);
  switch (result) {
    case kBusy:
      PromptIMMsg("%s 正在语音中", shown.c_str());
      // A busy reply from the current peer also ends the call with that peer.
      if (IsTalkPeer(name.c_str())) KEBO_stopInviteTalk(name.c_str(), true);
      return;
    case kRefused:
    case kNoAnswer:
      if (kind == kVoiceCall) {
        PromptIMMsg("%s 拒绝了您的邀请", shown.c_str());
      } else if (result == kRefused) {
        PromptIMMsg("很抱歉，%s 拒绝接听电话，稍候再试吧", shown.c_str());
      } else {
        PromptIMMsg("很抱歉，电话呼叫 %s 无应答，稍候再试吧", shown.c_str());
      }
      return;
    case kAccepted: break;
    default: PromptIMMsg("%s 拒绝邀请语音", shown.c_str()); return;
  }
  // In a call already: a busy reply would need the messenger log-in, so only the request goes.
  if (!m_strPeer.empty()) {
    // A call in progress is kept and the new acceptance does not replace it.
    SetPendingRequest(nullptr, 0);
    return;
  }
  if (kind != kVoiceCall) {
    PromptIMMsg("%s 接听了电话，语音接通啦", shown.c_str());
  } else {
    PromptIMMsg("%s 接受了您的%s邀请", shown.c_str(), kVoiceText);
  }
  StartCall(name, kind, true);
}

// Ends the current call before the new one, because the stop needs the old peer and the old
// inviter to name its room. SetTalkPeer must therefore come last.
void CKeboVorel::StartCall(const std::string& name, int kind, bool invitedByMe) {
  KEBO_stopInviteTalk(nullptr, true);
  // The room bears the inviter's name on both sides: if A invites B, A opens room A as its own
  // name and B opens room A as its peer's.
  KEBO_inviteTalk(invitedByMe ? LoginCharName().c_str() : name.c_str());
  SetTalkPeer(name.c_str(), kind, invitedByMe);
}

void CKeboVorel::IM_AnswerBox(int answer, int remember, DWORD request) {
  TRACE_SCOPE("CKeboVorel::IM_AnswerBox");
  // A box carries the serial that was current when it opened. If it opened at 7 and another
  // request has since made it 8, its answer is dropped.
  if (request == m_dwPendingSerial) IM_Answer(answer, remember);
}

void CKeboVorel::IM_Answer(int answer, int remember) {
  TRACE_SCOPE("CKeboVorel::IM_Answer");
  // The record and its tick are copied before SetPendingRequest clears the one and renews the
  // other. Clearing before the answer is handled means one request is answered once, even if
  // handling it stores a new one.
  const std::string pending = m_strPending;
  const DWORD arrived = m_dwPendingTick;
  const std::string name = NameOf(pending);
  SetPendingRequest(nullptr, 0);
  if (pending.size() < kBasicLength || name.empty()) return;
  const int type = WordAt(pending, kTypeAt);
  // In requests the result field holds the call kind, not a result.
  const int kind = WordAt(pending, kResultAt);
  switch (type) {
    case kFriendRequest:
      if (answer != kAccepted) {
        SendBasic(name.c_str(), kFriendAnswer, answer);
      } else {
        KEBO_addIMFriend(name.c_str(), DwordAt(pending, kExtraAt), DwordAt(pending, kExtraAt + 4),
                         CheckOf(pending).c_str(), 0);
      }
      break;
    case kCallInvitation: AnswerPendingCall(name, answer, remember, kind, arrived); break;
    case kStartTalkConfirm:
      if (answer != kAccepted) break;
      // A null name ends the call with whoever the peer is. After that the new invitation is only
      // announced, with no record sent.
      KEBO_stopInviteTalk(nullptr, true);
      if (kind != kVoiceCall) {
        PromptIMMsg("%s", kLuckyCallText);
      } else {
        PromptIMMsg("您邀请 %s %s", DisplayName(name).c_str(), kVoiceText);
      }
      break;
    case kMessengerFriendRequest:
      if (answer != kAccepted) {
        SendBasic(name.c_str(), kMessengerFriendAnswer, answer);
      } else {
        RelayMessengerAccept accept;
        accept.basic = BasicRecord(kMessengerFriendAnswer, kAccepted, LoginCharName());
        // The id is 0 when the library is not there or reports no user.
        const std::uint64_t own = KEBO_getCurrentUserUin();
        accept.idLow = static_cast<DWORD>(own);
        accept.idHigh = static_cast<DWORD>(own >> 32);
        // The requester's check text goes back unchanged. CheckOf yields at least 8 bytes even for
        // a short record, so the copy stays within its string.
        std::memcpy(accept.check, CheckOf(pending).data(), kCheckBytes);
        SendRecord(name.c_str(), &accept, sizeof accept);
      }
      break;
    default: break;
  }
}

// Tells the player what became of the invitation, starts the call on acceptance and sends the
// result with the call kind to the inviter.
void CKeboVorel::AnswerPendingCall(const std::string& name, int answer, int remember, int kind, DWORD arrived) {
  int result = answer;
  // A refusal that comes after the timeout is reported as no answer. Unsigned subtraction survives
  // the wrap of the tick count: from 0xFFFFFF00 to 0x100 it gives 0x200, or 512 ms.
  if (answer == kRefused && GetTickCount() - arrived >= kAnswerTimeout) result = kNoAnswer;
  const std::string shown = DisplayName(name);
  if (answer == kBusy) {
    PromptIMMsg("%s 想邀请您%s", shown.c_str(), GetTalkKindText(kind));
  } else if (answer == kRefused || answer == kInvitationsOff) {
    if (kind == kVoiceCall) {
      PromptIMMsg("您拒绝了 %s 的%s邀请", shown.c_str(), kVoiceText);
    } else if (result == kNoAnswer) {
      PromptIMMsg("%s 曾经打电话给您，很可惜，您没有及时接听电话", shown.c_str());
    } else {
      PromptIMMsg("您拒绝了接听 %s 的电话", shown.c_str());
    }
  } else if (answer == kAccepted) {
    const char* first = IM_FindNameByName2(name.c_str());
    // Accepting a voice call needs a first name found for the inviter. Without one the function
    // returns here, so no reply is sent and the remember choice is not applied.
    if (kind == kVoiceCall && (first == nullptr || first[0] == '\0')) {
      PromptIMMsg("%s 已经下线或者关闭了语桥，语音连接失败", name.c_str());
      return;
    }
    if (kind != kVoiceCall) {
      PromptIMMsg("您接听了 %s 的电话，语音接通啦", shown.c_str());
    } else {
      PromptIMMsg("您接受了 %s 的%s邀请", shown.c_str(), kVoiceText);
    }
    StartCall(name, kVoiceCall, false);
  }
  if (remember == kRemember) {
    // The value in memory is what InvitationsAccepted reads for the next invitation; the stored
    // setting below is what ReadVoiceSettings loads at the next start.
    if (g_pGameData != nullptr) g_pGameData->GetConfig().m_bIMVoiceInvitable = 0;
    SetConfigString(ConfigKey::IMVoiceInvitable, kSettingNo);
  }
  RelayCallAnswer reply;
  reply.basic = BasicRecord(kCallAnswer, result, LoginCharName());
  reply.callKind = static_cast<WORD>(kind);
  SendRecord(name.c_str(), &reply, sizeof reply);
}

// Three cases: without a peer the call is announced, with another peer the player is asked whether
// to switch, and with the same peer a line says the call is already running. Only the last case
// and an empty name return false.
bool CKeboVorel::StartTalk(const char* name, const char* displayFirst, int kind) {
  TRACE_SCOPE("CKeboVorel::StartTalk");
  if (name == nullptr || name[0] == '\0') return false;
  if (displayFirst == nullptr) displayFirst = IM_FindNameByName2(name);
  if (m_strPeer.empty()) {
    // The invitation itself needs the messenger log-in, so it is not sent.
    if (kind != kVoiceCall) {
      PromptIMMsg("%s", kLuckyCallText);
    } else {
      PromptIMMsg("您邀请 %s %s", FormatIMName(name, displayFirst).c_str(), kVoiceText);
    }
    return true;
  }
  const std::string peer = DisplayName(m_strPeer);
  if (m_strPeer != name) {
    // This record is never sent: its name field holds the player to call instead of the own name,
    // and its result field holds the call kind.
    RelayRecord request = BasicRecord(kStartTalkConfirm, kind, name);
    // Skips the leading kind field so that the record has the layout IM_Answer expects: 22 - 2 =
    // 20 bytes, just the basic length. It must be stored before the box opens, since the box takes
    // the serial of the pending request.
    SetPendingRequest(reinterpret_cast<const char*>(&request.type), sizeof request - sizeof request.kind);
    PromptIMMsgBox("您正与 %s %s，\n要中断此对话进行新的连接吗？", peer.c_str(), GetTalkKindText(m_nPeerKind));
    return true;
  }
  PromptIMMsg("您正与 %s %s", peer.c_str(), GetTalkKindText(m_nPeerKind));
  return false;
}

bool CKeboVorel::KEBO_stopInviteTalk(const char* name, bool byMe) {
  TRACE_SCOPE("CKeboVorel::KEBO_stopInviteTalk");
  // A null name matches any peer. False means nothing was stopped, either because there is no call
  // or because it is with someone else.
  if (m_strPeer.empty() || (name != nullptr && m_strPeer != name)) return false;
  // The hang-up record needs the messenger log-in, so it is not sent.
  if (auto stop = m_library.Entry<KeboRoomFn>(kKeboStopInviteTalk)) {
    const std::string shown = DisplayName(m_strPeer);
    if (m_nPeerKind != kVoiceCall) {
      if (byMe) {
        PromptIMMsg("您挂断了与 %s 的电话，电话语音停止", shown.c_str());
      } else {
        PromptIMMsg("%s 挂断了电话，电话语音停止", shown.c_str());
      }
    } else {
      PromptIMMsg("停止与 %s 的%s", shown.c_str(), kVoiceText);
    }
    // The room must be named as StartCall named it, after the inviter, hence the choice by
    // m_bInvitedByMe.
    stop(m_bInvitedByMe ? LoginCharName().c_str() : m_strPeer.c_str());
  }
  // The peer is forgotten even when the library has no stop entry, and only after the stop above
  // has used its name.
  SetTalkPeer(nullptr, 0, false);
  return true;
}

// Shows the outcome of a search for a voice partner. Only type 1 with the name of another player
// leads on to StartTalk; an empty name there means nobody was found, and the own name is refused.
void CKeboVorel::OnTalkTargetReply(int type, const char* name, int flag) {
  TRACE_SCOPE("CKeboVorel::OnTalkTargetReply");
  const bool named = name != nullptr && name[0] != '\0';
  const bool self = named && LoginCharName() == name;
  switch (type) {
    case 0:
      if (!named) {
        PromptIMMsg("没有找到合适的聊天对象");
      } else if (self) {
        PromptIMMsg("不能和自己进行聊天，请输入其它角色名");
      } else {
        PromptIMMsg("%s 不在线或者不存在", name);
      }
      break;
    case 1:
      if (!named) {
        PromptIMMsg("没有找到合适的聊天对象");
      } else if (self) {
        PromptIMMsg("系统没有找到合适的对象。(不能和自己进行聊天)");
      } else {
        // A set flag selects kind 2, otherwise kind 1; GetTalkKindText gives both the same
        // wording.
        StartTalk(name, nullptr, flag != 0 ? 2 : 1);
      }
      break;
    case 2:
      if (named) PromptIMMsg("%s 未安装或未登录恒岳语桥，不能使用语音功能", name);
      break;
    case 3:
      if (named) PromptIMMsg("%s 和您都没有麦克", name);
      break;
    default: break;
  }
}
