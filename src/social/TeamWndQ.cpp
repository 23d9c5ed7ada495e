/*
 * Draws the player's team as rows of name, bar and leader mark, and offers whisper, find, follow,
 * trade and kick on them. A row is an index into the current member list and is looked up again
 * through MemberAt at each step, since the team can change between a draw, a click and an answer.
 * Draw clears the hover and leader state, and Layout fills it again while placing the buttons; the
 * kick button and the menu rely on that result. A kick is first asked in a box, whose ticket
 * TakeKickAnswer turns back into a name.
 */
#include "social/TeamWndQ.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/TeamList.h"
#include "items/ItemWndHelpers.h"
#include "items/MagicCrystalWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "events/VolcanoIslandMgr.h"
#include "render/Packages.h"
#include "social/ClubFolders.h"
#include "social/KeboVorel.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/ToolkitRender.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

IMPLEMENT_TAGCLASS(CTeamWndQ, CCtrlWindowS)
WindowClassState CTeamWndQ::s_classState{1, 124, 0, true, 0, 0};

// The row and the actor id are set together in Layout; -1 and 0 mean that no member is hovered.
int CTeamWndQ::s_nHovered = -1;
DWORD CTeamWndQ::s_dwHoveredActor = 0;
CTeamWndQ* CTeamWndQ::s_pInstance = nullptr;

namespace {

constexpr POINT kPlace{0, 123};
constexpr int kKickToggleStyle = 263;
constexpr int kVoiceStyle = 453;
constexpr int kToggleKind = 2;
constexpr int kBarCells = 13;
// A member's name: the colour its row's code gives, the style (the dark rim) of text kind 6.
constexpr int kNameTextKind = 6;
constexpr int kNameFont = 1;
constexpr int kTrackSkill = 70;
constexpr int kOwnSkillKind = 1;
constexpr DWORD kFollowBlocked = 1u << 21;
constexpr int kWhisperCommand = 2055;
constexpr int kFindCommand = 814;
constexpr int kFollowCommand = 2319;
// Indexed directly by the menu item, so the order must follow the values from kWhisper to kKick.
constexpr const char* kMenuTexts[] = {"悄悄话", "寻找", "跟随", "交易", "驱逐成员"};

const std::vector<TeamMemberRecord>& Members() {
  // A reference is handed out, so the empty list for missing game data has to outlive the call.
  static const std::vector<TeamMemberRecord> kNone;
  return g_pGameData != nullptr ? g_pGameData->m_teamList.Members() : kNone;
}

// The kick questions whose boxes are open, by ticket. A box closed without an answer leaves its
// ticket behind; beyond a few the oldest go.
struct KickQuestions {
  static constexpr std::size_t kMostOpen = 32;
  std::map<int, std::string> names;
  int next = 1;
};
KickQuestions& OpenKickQuestions() {
  static KickQuestions questions;
  return questions;
}

// Null for a negative row as well as for one past the end, so rows from the pointer or a menu can
// be passed unchecked. The result points into the live list and must not be kept once the team may
// change.
const TeamMemberRecord* MemberAt(int row) {
  const auto& members = Members();
  return row >= 0 && static_cast<std::size_t>(row) < members.size() ? &members[static_cast<std::size_t>(row)] : nullptr;
}

// Finds the member's character by name among the players of the map; null without a map or when
// the member isn't on it.
CSimpleCharacter* CharacterOf(const TeamMemberRecord& member) {
  CMapArray* map = FindMapArray();
  return map != nullptr ? map->FindCharacterByName(std::string(TeamMemberName(member)).c_str(), kNodePlayer) : nullptr;
}

// The volcano island's button of a member by its protection state: 2 acts on a protected
// member, 3 lifts the protection; other states show none.
constexpr int kVolcanoActStyle = 727;
constexpr int kVolcanoUnprotectStyle = 736;
constexpr int kVolcanoPlainStyle = 726;
constexpr int kCmdVolcanoUnprotect = 4420;
constexpr int kVolcanoActOperation = 4;

}  // namespace

CTeamWndQ::CTeamWndQ() {
  s_nHovered = -1;
  s_dwHoveredActor = 0;
}

// The hover is static and outlives the window, so it is cleared here as well; otherwise a member
// would still count as hovered with no window open.
CTeamWndQ::~CTeamWndQ() {
  s_nHovered = -1;
  s_dwHoveredActor = 0;
  // Another window may have put itself here in its OnCreate, so only the one registered clears the
  // pointer.
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CTeamWndQ::OnCreate() {
  TRACE_SCOPE("CTeamWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  MoveScreen(kPlace.x, kPlace.y);
  m_pKick = new CCtrlButtonS;
  AddControl(m_pKick, -1);
  m_pKick->Create(this, 0, 0, kKickToggleStyle, kToggleKind);
  m_pKick->SetTips("点击后选中队友名即可\n将其踢除出队");
  m_pVoice = new CCtrlButtonS;
  AddControl(m_pVoice, -1);
  // Stands beside the kick button and needs its width, so that button has to be created first.
  m_pVoice->Create(this, m_pKick->m_nWidth + 5, 0, kVoiceStyle, kToggleKind);
  m_pVoice->SetTips("开/关组队语音");
  // These start at 0, 0 with style 0; PlaceVolcanoButton gives them their style and place.
  for (CCtrlButtonS*& button : m_pMembers) {
    button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, 0, 0, 0, 1);
  }
  s_pInstance = this;
}

// Takes window-relative coordinates and gives -1 outside the rows in use. A negative y is ruled
// out before the division, because a small one would truncate to 0 and pass for the first row.
int CTeamWndQ::RowAt(int x, int y) const {
  if (x <= 0 || x >= kHoverWidth || y < 0) return -1;
  const int row = y / kRowHeight;
  return MemberAt(row) != nullptr ? row : -1;
}

// The mode is the pressed state of the kick toggle. Layout disables the toggle when the player
// isn't leader, and the enable test then ends the mode even if the button is still pressed.
bool CTeamWndQ::InKickMode() const { return m_pKick != nullptr && m_pKick->m_bEnable && m_pKick->GetState() != 0; }

// Keeps the member's name under a ticket instead of passing on the row: rows shift when somebody
// leaves while the box is open, and the same row could then mean another member.
void CTeamWndQ::AskKick(int row) {
  const TeamMemberRecord* member = MemberAt(row);
  if (member == nullptr) return;
  char text[128];
  const std::string name(TeamMemberName(*member));
  std::snprintf(text, sizeof text, "你真的想从编组中删除%s这个成员吗？", name.c_str());
  KickQuestions& questions = OpenKickQuestions();
  // Tickets count upwards and the map is sorted by them, so its first entry is the oldest question
  // until the numbering starts over.
  if (questions.names.size() >= KickQuestions::kMostOpen) questions.names.erase(questions.names.begin());
  const int ticket = questions.next;
  // Starting over at 1 after the largest int avoids overflow and keeps tickets positive.
  questions.next = ticket == std::numeric_limits<int>::max() ? 1 : ticket + 1;
  questions.names[ticket] = name;
  g_MsgBoxMgr.PopSimpleComfirm(text, kKickConfirm, ticket, nullptr, false, 4, 5);
}

// Redeems a ticket once: the entry is removed, so a second answer with the same ticket gets an
// empty name. The name also comes back empty if that member has left the team, so an empty result
// means there is nobody to kick.
std::string CTeamWndQ::TakeKickAnswer(std::uintptr_t ticket) {
  TRACE_SCOPE("CTeamWndQ::TakeKickAnswer");
  KickQuestions& questions = OpenKickQuestions();
  // Tested before the cast to int, which could otherwise turn an oversized value into some other
  // question's ticket.
  if (ticket > static_cast<std::uintptr_t>(std::numeric_limits<int>::max())) return {};
  const auto asked = questions.names.find(static_cast<int>(ticket));
  if (asked == questions.names.end()) return {};
  std::string name = std::move(asked->second);
  questions.names.erase(asked);
  const auto& members = Members();
  const bool stillIn = std::any_of(members.begin(), members.end(),
                                   [&name](const TeamMemberRecord& member) { return TeamMemberName(member) == name; });
  return stillIn ? name : std::string();
}

bool CTeamWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CTeamWndQ::OnLeftButtonDown");
  const int row = RowAt(x, y);
  // In kick mode a press on a member's row is used up by the question; presses elsewhere still
  // reach the base.
  if (InKickMode() && row >= 0) {
    AskKick(row);
    return true;
  }
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CTeamWndQ::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CTeamWndQ::OnRightButtonUp");
  const int row = RowAt(x, y);
  const TeamMemberRecord* member = MemberAt(row);
  if (member == nullptr) return CCtrlWindowS::OnRightButtonUp(x, y);
  const bool own = TeamMemberName(*member) == LoginCharName();
  const bool followBlocked = g_pSelfData != nullptr && (g_pSelfData->m_character.m_record.statusMask2 & kFollowBlocked) != 0;
  g_MenuManager.BeginMenu();
  for (int item = kWhisper; item <= kKick; ++item) {
    // The player's own row offers neither follow nor trade, and a set kFollowBlocked bit removes
    // follow from the other rows too. Kick depends on the leader flag left by the last Draw.
    if ((item == kFollow && (own || followBlocked)) || (item == kTrade && own) || (item == kKick && !m_bOwnLeader)) continue;
    MenuItem entry;
    entry.command = kMenuCommand;
    entry.value = item;
    // The row is stored as a plain number in the pointer field and must not be dereferenced. Msg
    // takes the row from the second parameter of the menu command.
    entry.object = reinterpret_cast<void*>(static_cast<std::uintptr_t>(row));
    std::strncpy(entry.text, kMenuTexts[item], sizeof entry.text - 1);
    g_MenuManager.AddItem(entry);
  }
  g_MenuManager.EndMenu();
  RootWndMsg(kNtPopupMenu, 1, reinterpret_cast<LPARAM>(this));
  return true;
}

void CTeamWndQ::OnMenuCommand(int item, int row) {
  TRACE_SCOPE("CTeamWndQ::OnMenuCommand");
  const TeamMemberRecord* member = MemberAt(row);
  // The team may have shrunk while the menu was open; a row that is gone does nothing.
  if (member == nullptr) return;
  const std::string name(TeamMemberName(*member));
  switch (item) {
    case kWhisper:
      if (g_pClientData != nullptr && g_pClientData->m_talkMgr.SetPrivateName(name.c_str()))
        RootWndMsg(kWhisperCommand, 0, 0);
      break;
    case kFind:
      RootWndMsg(kFindCommand, 2, 0);
      RootWndMsg(kFindCommand, 4, row);
      break;
    case kFollow:
      // Follow and trade work with the character's id, so for a member who isn't on the map they
      // do nothing.
      if (const CSimpleCharacter* character = CharacterOf(*member)) RootWndMsg(kFollowCommand, character->GetId(), 0);
      break;
    case kTrade:
      if (const CSimpleCharacter* character = CharacterOf(*member); character != nullptr && g_pGameControl != nullptr)
        g_pGameControl->SEND_Trade_Goin(static_cast<std::int32_t>(character->GetId()));
      break;
    case kKick: AskKick(row); break;
    default: break;
  }
}

bool CTeamWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTeamWndQ::Msg");
  if (code == kMenuCommand) {
    OnMenuCommand(static_cast<int>(first), static_cast<int>(second));
    return true;
  }
  if (code == kNtClicked) {
    for (int row = 0; row < kVolcanoButtons; ++row) {
      // The null test keeps a click without a sender from matching a button that was not made.
      if (ParamCtrl(second) != m_pMembers[row] || m_pMembers[row] == nullptr) continue;
      OnVolcanoButton(row);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CTeamWndQ::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

// Sets the buttons, window size, hover and leader flag for one draw. Rows must be the current
// member count, because MemberAt is dereferenced unchecked. The hover and m_bOwnLeader are only
// set here, not cleared, so the caller has to reset them first.
void CTeamWndQ::Layout(int rows) {
  const std::string own = LoginCharName();
  // Without the control the pointer counts as -1, -1, which RowAt takes for no row.
  const int pointerX = g_pControl != nullptr ? g_pControl->m_nPointerX - m_nScreenX : -1;
  const int pointerY = g_pControl != nullptr ? g_pControl->m_nPointerY - m_nScreenY : -1;
  const bool tracks = GetMagicDataMgr().Find(kTrackSkill, kOwnSkillKind) != nullptr;
  int width = kMinWidth;
  // All volcano buttons are hidden first, so one whose row or state has gone doesn't stay on
  // screen.
  for (CCtrlButtonS* button : m_pMembers) {
    button->SetShow(false);
    button->SetEnable(false);
  }
  for (int row = 0; row < rows; ++row) {
    const TeamMemberRecord& member = *MemberAt(row);
    const std::string name(TeamMemberName(member));
    // The widest row decides, with 24 pixels more for the leader mark: a 90 pixel name with a role
    // needs 114.
    width = std::max(width, STRLEN(name.c_str(), 1) + (member.role != 0 ? 24 : 0));
    if (member.role != 0 && name == own) m_bOwnLeader = true;
    if (const CCtrlButtonS* button = PlaceVolcanoButton(row, name, name == own))
      width = std::max(width, button->m_nX + button->m_nWidth);
    // A member counts as hovered only if the skill is found and, below, the character is on the
    // map.
    if (RowAt(pointerX, pointerY) != row || !tracks) continue;
    if (const CSimpleCharacter* character = CharacterOf(member)) {
      s_nHovered = row;
      s_dwHoveredActor = character->GetId();
    }
  }
  // Known only after the loop has gone through all the rows, so the kick button is set afterwards.
  const bool leader = m_bOwnLeader;
  m_pKick->SetShow(leader);
  m_pKick->SetEnable(leader);
  m_pKick->Move(0, rows * kRowHeight + 4);
  // The messenger never has a user in this client, so the team voice stays hidden.
  const bool voice = g_KeboVorel.IsLoggedIn();
  m_pVoice->SetShow(voice);
  m_pVoice->SetEnable(voice);
  m_pVoice->Move(m_pKick->m_nWidth + 5, rows * kRowHeight + 4);
  // The buttons start 4 pixels below the last row, so the 12 leave 8 pixels under the taller one.
  ReSize(width, rows * kRowHeight + std::max(m_pKick->m_nHeight, m_pVoice->m_nHeight) + 12);
}

void CTeamWndQ::Draw() {
  TRACE_SCOPE("CTeamWndQ::Draw");
  // Cleared before the early return, so a team that has become empty leaves no old hover or leader
  // flag behind.
  s_nHovered = -1;
  s_dwHoveredActor = 0;
  m_bOwnLeader = false;
  const int rows = static_cast<int>(Members().size());
  if (rows == 0) return;
  // Has to run before the rows are drawn: they use its hovered row and the button places it sets.
  Layout(rows);
  const DWORD highlight = g_pGameData != nullptr ? g_pGameData->GetConfig().m_dwCurColor[0] : kWhite;
  const int pointerX = g_pControl != nullptr ? g_pControl->m_nPointerX - m_nScreenX : -1;
  const int pointerY = g_pControl != nullptr ? g_pControl->m_nPointerY - m_nScreenY : -1;
  for (int row = 0; row < rows; ++row) {
    const TeamMemberRecord& member = *MemberAt(row);
    const int top = row * kRowHeight;
    if (RowAt(pointerX, pointerY) == row && InKickMode())
      tk::FillRect(highlight, m_nScreenX, m_nScreenY + top, m_nScreenX + kHoverWidth, m_nScreenY + top + kRowHeight);
    // The frame keeps the highlight's colour but replaces its alpha by 0x80: 0xFF102030 becomes
    // 0x80102030.
    if (row == s_nHovered)
      tk::DrawRect((highlight & 0x00FFFFFF) | 0x80000000, m_nScreenX, m_nScreenY + top, m_nScreenX + kHoverWidth,
                   m_nScreenY + top + kRowHeight, 1);
    const std::string name(TeamMemberName(member));
    DrawString(0, top + 4, name.c_str(), CFolderGroupQ::ParseColor(member.first), 0, 0, itemwnd::TextRim(kNameTextKind),
               kNameFont);
    // Only the low 16 bits count, as a percentage capped at 100: 0x0001004B gives 75 and a bar of
    // 0.75, while 300 gives a full one.
    DrawBar(2, top + 18, kBarCells, std::min(100u, member.value & 0xFFFF) / 100.0f, 0);
    if (member.role != 0) DrawTextureByNum(STRLEN(name.c_str(), 1), top - 2, kLeaderMark, kInterfacePackage, kWhite);
    DrawVolcanoSeconds(row, name);
  }
  CCtrlWindowS::Draw();
}

// Works the point out from the row's index and the window's place. When it returns false, x and y
// are left untouched.
bool CTeamWndQ::GetMemberScreenPos(const char* name, int& x, int& y) {
  if (name == nullptr || s_pInstance == nullptr) return false;
  const auto& members = Members();
  for (std::size_t row = 0; row < members.size(); ++row) {
    if (TeamMemberName(members[row]) != name) continue;
    x = s_pInstance->m_nScreenX + 40;
    y = s_pInstance->m_nScreenY + static_cast<int>(row) * kRowHeight + 17;
    return true;
  }
  return false;
}

// Returns the button only when it is shown, so Layout widens the window just for visible ones.
// Each early null leaves the button hidden, as Layout has set it.
CCtrlButtonS* CTeamWndQ::PlaceVolcanoButton(int row, const std::string& name, bool own) {
  if (row >= kVolcanoButtons || !g_VolcanoIslandMgr.VolcanoStateFlag6()) return nullptr;
  const VolcanoMemberRecord* record = g_VolcanoTeamAdcMgr.FindMember(name.c_str());
  CCtrlButtonS* button = m_pMembers[row];
  if (record == nullptr || button == nullptr) return nullptr;
  bool shown = false;
  // State 2 needs m_nEnable and skips the player's own row, while state 3 shows there too. State 0
  // changes the style but stays hidden.
  if (record->state == 2) {
    button->ChangeType(kVolcanoActStyle);
    shown = g_VolcanoTeamAdcMgr.m_nEnable != 0 && !own;
  } else if (record->state == 3) {
    button->ChangeType(kVolcanoUnprotectStyle);
    shown = true;
  } else if (record->state == 0) {
    button->ChangeType(kVolcanoPlainStyle);
  }
  if (!shown) return nullptr;
  button->Move(kVolcanoButtonX, row * kRowHeight);
  button->SetShow(true);
  button->SetEnable(true);
  return button;
}

void CTeamWndQ::DrawVolcanoSeconds(int row, const std::string& name) {
  // The row test comes first because it guards the index into m_pMembers. The show flag is the one
  // Layout set for this draw.
  if (row >= kVolcanoButtons || m_pMembers[row] == nullptr || m_pMembers[row]->m_bShow == 0) return;
  const VolcanoMemberRecord* record = g_VolcanoTeamAdcMgr.FindMember(name.c_str());
  if (record == nullptr || record->state != 2) return;
  const CCtrlButtonS* button = m_pMembers[row];
  DrawZoomNumber(m_nScreenX + button->m_nX + button->m_nWidth, m_nScreenY + button->m_nY + 8, 1.0f, 1.0f,
                 record->RemainSeconds());
}

void CTeamWndQ::OnVolcanoButton(int row) {
  TRACE_SCOPE("CTeamWndQ::OnVolcanoButton");
  const TeamMemberRecord* member = MemberAt(row);
  if (member == nullptr) return;
  const std::string name(TeamMemberName(*member));
  // Looked up again at the click, so the action follows the member's present state even if the
  // button was drawn for an earlier one.
  const VolcanoMemberRecord* record = g_VolcanoTeamAdcMgr.FindMember(name.c_str());
  if (record == nullptr) return;
  if (record->state == 2) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Volcano_Team(kVolcanoActOperation, name.c_str(), 0);
  } else if (record->state == 3) {
    const CCtrlButtonS* button = m_pMembers[row];
    const int x = button->m_nScreenX + button->m_nWidth / 2;
    const int y = button->m_nScreenY + button->m_nHeight / 2;
    // Packs the button's centre with y in the upper and x in the lower 16 bits: 300, 200 gives 200
    // * 65536 + 300 = 13107500. The mask keeps a negative x from spilling into y.
    RootWndMsg(kCmdVolcanoUnprotect, 1, (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF));
    // The pointer leads to a local string, so the receiver must use or copy the name before this
    // call returns.
    RootWndMsg(kCmdVolcanoUnprotect, 7, reinterpret_cast<LPARAM>(name.c_str()));
  }
}
