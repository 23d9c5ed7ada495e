/*
 * Shows the names of the player's guild, its friendly and hostile guilds, its applicants and the
 * party as rows under folder captions, and turns clicks on them into a pick or a command. The
 * shared row folder asks its subclass for the row count and texts whenever it measures, draws or
 * handles a click, so the rows follow the live guild and team data. The pick is kept by the root
 * folder together with the row's text, which lets a later check notice that the row has changed.
 */
#include "social/ClubFolders.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TeamList.h"
#include "net/GameControl.h"
#include "social/GuildMgr.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CFolderGuildQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderTeamQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS_PARAM(CFolderAllyQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderProposerQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderGDiplomacyQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderGMessageQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderGMsgEditQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderEnableQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderElf, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderGroupQ, CCtrlFolderR)

namespace {

// kHelpWindow is sent straight to the root window; the others are attached to caption buttons or
// rows and posted by a click.
enum Command : int {
  kGroupCaption = 3592,
  kMemberRow = 3593,
  kFriendlyCaption = 3594,
  kHostileCaption = 3595,
  kApplicantRow = 3596,
  kEditNotice = 3604,
  kSwitchCommand = 3614,
  kHelpWindow = 918,
};
constexpr int kPickedType = 7;
constexpr int kPixelsPerByte = 6;
constexpr int kRowTextX = CCtrlFolderR::kIndent;

bool OwnLeader() {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr && guild->IsHeader();
}

bool HasGuild() { return !OwnText(5).empty(); }

const GuildGroup* FindGroup(const std::string& name) {
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return nullptr;
  for (const GuildGroup& group : guild->groups)
    if (group.name == name) return &group;
  return nullptr;
}

// The members can't be indexed, so the row is reached by stepping from the first entry. The result
// points into the live guild data and must not be kept past a change to it.
const GuildMember* GroupMember(const std::string& group, int row) {
  const GuildGroup* found = FindGroup(group);
  if (found == nullptr || row < 0 || row >= static_cast<int>(found->members.size())) return nullptr;
  return &std::next(found->members.begin(), row)->second;
}

const std::vector<std::string>* AllyList(int kind) {
  CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return nullptr;
  return kind == 1 ? &guild->friendlyGuilds : kind == 2 ? &guild->hostileGuilds : nullptr;
}

// A right click on the caption posts a command with the caption button.
void SetCaptionRightClick(CCtrlFolderR& folder, int command) {
  CCtrlButtonS* caption = folder.GetSwitch();
  if (caption == nullptr) return;
  caption->m_bRightClick = 1;
  caption->SetFunc(1, command, 1, CtrlParam(caption));
}

const std::vector<TeamMemberRecord>& PartyMembers() {
  // The function returns a reference, so the empty fallback has to outlive the call.
  static const std::vector<TeamMemberRecord> kNone;
  return g_pGameData != nullptr ? g_pGameData->m_teamList.Members() : kNone;
}

}  // namespace

// Takes over the folder: if Create fails it is deleted here, and the caller must not touch the
// pointer again.
bool AddClubFolder(CCtrlFolderR* parent, CCtrlFolderR* folder, const char* caption, int skin, bool open) {
  TRACE_SCOPE("AddClubFolder");
  if (!folder->Create(parent, caption, skin)) {
    delete folder;
    return false;
  }
  if (!open) return true;
  // The switch sound is muted around SetOpen so that opening a folder from code stays silent.
  folder->DisableSwitchSound();
  folder->SetOpen(true);
  folder->EnableSwitchSound();
  return true;
}

// ---- Name rows -----------------------------------------------------------------------------------

bool CNameRowsFolder::RowsShown() const { return GetSwitch() == nullptr || IsOpen(); }

int CNameRowsFolder::RowsTop() const { return GetSwitch() != nullptr ? GetSwitch()->m_nHeight : 0; }

// An estimate from the byte count, not a measurement: a text of 10 bytes counts as 60 pixels, and
// a multi-byte character counts once for each of its bytes.
int CNameRowsFolder::RowWidth(const std::string& text) const { return static_cast<int>(text.size()) * kPixelsPerByte; }

// Three rows of height 16 whose longest text has 12 bytes give 48 and 72.
FolderHeadExtent CNameRowsFolder::GetHeadExtent() {
  const int rows = RowCount();
  int widest = 0;
  for (int row = 0; row < rows; ++row) widest = std::max(widest, RowWidth(RowText(row)));
  return {rows * GetRowHeight(), 0, widest, 0};
}

int CNameRowsFolder::RowAt(int y) const {
  // The test against RowsTop must come before the division, which rounds toward zero: with a
  // caption of 20 and rows of 16, y = 10 would otherwise give row 0. y = 55 gives (55 - 20) / 16 =
  // row 2.
  if (!RowsShown() || y < RowsTop()) return -1;
  const int row = (y - RowsTop()) / GetRowHeight();
  return row < RowCount() ? row : -1;
}

bool CNameRowsFolder::IsPickedRow(int row) const {
  const FolderPick pick = GetCurPick();
  return pick.folder == this && pick.index == row && pick.kind == PickKind();
}

// Compares the text as well as the index, so a pick goes stale when the list shifts and another
// name moves into its row. The range is tested before RowText is asked, and an empty text never
// counts as current.
bool CNameRowsFolder::IsPickCurrent(const FolderPick& pick) const {
  return pick.folder == this && pick.index >= 0 && pick.index < RowCount() && RowText(pick.index) == pick.text &&
         !pick.text.empty();
}

DWORD CNameRowsFolder::RowColour(int) const { return TextTypeColour(0); }

void CNameRowsFolder::PickRow(int row) {
  TRACE_SCOPE("CNameRowsFolder::PickRow");
  // RowAt's -1 for a click beside the rows ends here, leaving the current pick as it was.
  if (row < 0 || row >= RowCount() || PickKind() == kNoPick || GetRootFolder() == nullptr) return;
  DWORD ids[2] = {};
  RowIds(row, ids);
  const std::string text = RowText(row);
  // A pick of another row, or of this row whose text changed, replaces the current one.
  GetRootFolder()->SetCurPick(nullptr, -1, -1, nullptr, nullptr);
  GetRootFolder()->SetCurPick(this, row, PickKind(), text.c_str(), ids);
}

// The pick is set before the base class handles the click, so whatever that handling triggers
// already finds the new row.
bool CNameRowsFolder::OnLeftButtonDown(int x, int y) {
  PickRow(RowAt(y));
  return CCtrlFolderR::OnLeftButtonDown(x, y);
}

bool CNameRowsFolder::OnRightButtonDown(int x, int y) {
  PickRow(RowAt(y));
  return CCtrlFolderR::OnRightButtonDown(x, y);
}

void CNameRowsFolder::OnDraw() {
  TRACE_SCOPE("CNameRowsFolder::OnDraw");
  if (!RowsShown()) return;
  const CControl* view = GetView();
  const int height = GetRowHeight();
  const int textTop = std::max(0, (height - tk::FontHeight(1)) / 2);
  const int rows = RowCount();
  for (int row = 0; row < rows; ++row) {
    const int y = RowsTop() + row * height;
    const int screenY = m_nScreenY + y;
    // A row that doesn't fit the view completely is skipped, not clipped: in a view from 100 to
    // 180, a row of height 16 at 170 would end at 186 and is left out.
    if (view != nullptr && (screenY < view->m_nScreenY || screenY + height > view->m_nScreenY + view->m_nHeight))
      continue;
    // The pick colour takes precedence over the row's own colour.
    const DWORD colour = IsPickedRow(row) ? TextTypeColour(kPickedType) : RowColour(row);
    DrawString(kRowTextX, y + textTop, RowText(row).c_str(), colour, 0, 0, 0, 1);
    DrawRowExtras(row, y);
  }
}

// ---- The guild summary and tree ------------------------------------------------------------------

int CFolderGuildQ::RowCount() const { return HasGuild() && OwnGuild() != nullptr ? 3 : 0; }

std::string CFolderGuildQ::RowText(int row) const {
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return {};
  // snprintf cuts a longer line to 95 bytes plus the terminator.
  char text[96];
  switch (row) {
    case 0: std::snprintf(text, sizeof text, "名称： %s", guild->name.c_str()); break;
    case 1: std::snprintf(text, sizeof text, "团长： %s", guild->leader.c_str()); break;
    case 2: std::snprintf(text, sizeof text, "人数： %d", guild->memberCount); break;
    default: return {};
  }
  return text;
}

// Nothing here removes earlier children, so the folder should have none yet. The two guild lists
// are added even when there is no guild; they then show no rows.
void CFolderGuildQ::InitGuild() {
  TRACE_SCOPE("CFolderGuildQ::InitGuild");
  AddClubFolder(this, new CFolderAllyQ(1), "友好旅团", kCaptionSkin, true);
  AddClubFolder(this, new CFolderAllyQ(2), "敌对旅团", kCaptionSkin, false);
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return;
  // Deputies get the applicant list too, but CFolderProposerQ gives its rows a right-click command
  // for the leader alone.
  if (guild->IsHeader() || guild->IsAgentHeader() || guild->IsSubHeader())
    AddClubFolder(this, new CFolderProposerQ(), "申请人列表", kCaptionSkin, false);
  // The group named like the first entry of GuildTitleTable gets no folder. The caption must be
  // the exact group name, because CFolderTeamQ looks its members up by it.
  for (const GuildGroup& group : guild->groups)
    if (group.name != GuildTitleTable[0]) AddClubFolder(this, new CFolderTeamQ(), group.name.c_str(), kCaptionSkin, true);
}

void CFolderGuildQ::OnOpenFolder() {
  TRACE_SCOPE("CFolderGuildQ::OnOpenFolder");
  RootWndMsg(kFolderOpened, 0, CtrlParam(this));
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(11);
}

CFolderTeamQ::CFolderTeamQ() { SetRightClickCommand(kMemberRow); }

// Done here and not in the constructor because the caption button must exist. Leadership is read
// once, so a later change of leader does not alter this folder.
void CFolderTeamQ::OnFolderCreated() {
  if (OwnLeader()) SetCaptionRightClick(*this, kGroupCaption);
}

int CFolderTeamQ::RowCount() const {
  // A group that has been renamed or removed is no longer found, and the folder simply shows no
  // rows.
  const GuildGroup* group = FindGroup(m_strText);
  return group != nullptr ? static_cast<int>(group->members.size()) : 0;
}

std::string CFolderTeamQ::RowText(int row) const {
  const GuildMember* member = GroupMember(m_strText, row);
  return member != nullptr ? member->name : std::string();
}

DWORD CFolderTeamQ::RowColour(int row) const {
  const GuildMember* member = GroupMember(m_strText, row);
  // A member who can't be found gets the same colour as one who is offline.
  return TextTypeColour(member != nullptr && member->online != 0 ? 0 : 8);
}

CCtrlBaseTag* CFolderAllyQ::CreateWithParam(std::uintptr_t kind) {
  // The nothrow form returns null when memory runs out, so the result has to be checked.
  return new (std::nothrow) CFolderAllyQ(static_cast<int>(kind));
}

void CFolderAllyQ::OnFolderCreated() {
  if (!OwnLeader()) return;
  if (m_nKind == 1) SetCaptionRightClick(*this, kFriendlyCaption);
  if (m_nKind == 2) SetCaptionRightClick(*this, kHostileCaption);
}

int CFolderAllyQ::RowCount() const {
  const std::vector<std::string>* list = AllyList(m_nKind);
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

std::string CFolderAllyQ::RowText(int row) const {
  const std::vector<std::string>* list = AllyList(m_nKind);
  return list != nullptr && row >= 0 && row < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(row)]
                                                                              : std::string();
}

CFolderProposerQ::CFolderProposerQ() {
  // Read once at construction; the command is not revised if the leader changes while the folder
  // exists.
  if (OwnLeader()) SetRightClickCommand(kApplicantRow);
}

int CFolderProposerQ::RowCount() const {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr ? static_cast<int>(guild->proposers.size()) : 0;
}

std::string CFolderProposerQ::RowText(int row) const {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr && row >= 0 && row < RowCount() ? guild->proposers[static_cast<std::size_t>(row)].name
                                                          : std::string();
}

// ---- Scripted folders ----------------------------------------------------------------------------

void CFolderGDiplomacyQ::OnFolderCreated() {
  AddClubFolder(this, new CFolderAllyQ(1), "友好旅团", CNameRowsFolder::kScriptCaptionSkin, true);
  AddClubFolder(this, new CFolderAllyQ(2), "敌对旅团", CNameRowsFolder::kScriptCaptionSkin, false);
  DisableSwitchSound();
  SetOpen(true);
  EnableSwitchSound();
}

void CFolderGDiplomacyQ::OnOpenFolder() { RootWndMsg(kFolderOpened, 1, CtrlParam(this)); }

void CFolderGMessageQ::OnFolderCreated() {
  // The edit entry is created with an empty caption and sets its own text once it exists.
  if (OwnLeader()) AddClubFolder(this, new CFolderGMsgEditQ(), "", CNameRowsFolder::kScriptCaptionSkin, false);
}

void CFolderGMessageQ::OnOpenFolder() { RootWndMsg(kFolderOpened, 2, CtrlParam(this)); }

void CFolderGMsgEditQ::OnFolderCreated() {
  SetText("编辑公告");
  CCtrlButtonS* caption = GetSwitch();
  if (caption == nullptr) return;
  caption->SetText("编辑公告");
  // The command carries the caption button here, whereas CFolderEnableQ passes the folder itself.
  caption->SetFunc(0, kEditNotice, 0, CtrlParam(caption));
}

void CFolderEnableQ::OnFolderCreated() {
  if (GetSwitch() != nullptr) GetSwitch()->SetFunc(0, kSwitchCommand, 0, CtrlParam(this));
}

void CFolderEnableQ::OnDraw() {
  // The switch is set from the configuration on every draw, so a change made elsewhere shows
  // without a notification.
  if (GetSwitch() != nullptr && g_pGameData != nullptr)
    GetSwitch()->SetState(g_pGameData->GetConfig().m_bGuildFunction != 0 ? 1 : 0);
}

void CFolderElf::OnOpenFolder() {
  TRACE_SCOPE("CFolderElf::OnOpenFolder");
  RootWndMsg(kHelpWindow, 1, 0);
  // Closing again at once makes the folder work like a button: the next click opens it anew and
  // sends the message again.
  SetOpen(false);
}

// ---- The party ------------------------------------------------------------------------------------

int CFolderGroupQ::RowCount() const { return static_cast<int>(PartyMembers().size()); }

std::string CFolderGroupQ::RowText(int row) const {
  const auto& members = PartyMembers();
  return row >= 0 && row < RowCount() ? std::string(TeamMemberName(members[static_cast<std::size_t>(row)]))
                                      : std::string();
}

DWORD CFolderGroupQ::ParseColor(int state) {
  switch (state) {
    case 1: return TextTypeColour(5);
    case 2: return TextTypeColour(8);
    default: return TextTypeColour(6);
  }
}

DWORD CFolderGroupQ::RowColour(int row) const {
  // A row outside the list is treated as state 0, which ParseColor maps to text type 6.
  return ParseColor(row >= 0 && row < RowCount() ? PartyMembers()[static_cast<std::size_t>(row)].first : 0);
}

void CFolderGroupQ::OnOpenFolder() { RootWndMsg(kFolderOpened, 5, CtrlParam(this)); }
