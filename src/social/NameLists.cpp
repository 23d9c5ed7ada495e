/*
 * Runs windows that collect player names and turn them into a request to the server. The
 * invitation list grows by one character for each command message, the guest list takes typed
 * names, and the pickers take a snapshot of nearby players from the map when they are created. In
 * the list windows m_entries holds the rows and a separate selection marks one of them; drawing,
 * hit tests and the messenger button all read both. Confirming sends through the game control or
 * the messenger object, and the picker subclasses vary the layout, the name filter and the
 * request.
 */
#include "social/NameLists.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/KeboVorel.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/LockButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

IMPLEMENT_TAGCLASS_PARAM(CNameListWndQ, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CTypeinNameWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS_PARAM(CNameListWndS, CCtrlWindowS)
IMPLEMENT_TAGCLASS_PARAM(CLeaderListWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS_PARAM(CMiscSelPlyWnd, CNameListWndS)
IMPLEMENT_TAGCLASS(CSelServerNameWnd, CNameListWndS)

IMPLEMENT_WINDOWS_STATE(CNameListWndQ, 55)
IMPLEMENT_WINDOWS_STATE(CTypeinNameWnd, 198)
IMPLEMENT_WINDOWS_STATE(CNameListWndS, 54)
IMPLEMENT_WINDOWS_STATE(CLeaderListWnd, 95)
IMPLEMENT_WINDOWS_STATE(CMiscSelPlyWnd, 54)
IMPLEMENT_WINDOWS_STATE(CSelServerNameWnd, 54)

namespace {

constexpr int kListOkButton = 4;
constexpr int kListDeleteButton = 577;
constexpr int kMessengerButton = 146;
constexpr int kPickerLock = 737;  // two states: 737 released, 738 locked
constexpr int kPickerLockBit = 4;
constexpr int kListScrollSkin = 115;
constexpr int kCountDigits = 3101;
constexpr int kCountDigitWidth = 10;
// Bit tested in the translated status; when it is set for the selected player, the messenger
// button is hidden and disabled.
constexpr DWORD kMessengerContact = 0x4;
constexpr char kMessengerTip[] = "将选中对象添加为语桥好友";
constexpr int kGuildRequest = 883;

CMapArray* Map() { return FindMapArray(); }

bool MessengerButtonWanted() { return g_KeboVorel.IsLoaded(); }

// Shows the messenger button only for a selected player who is no messenger contact yet.
void ShowMessengerButton(CCtrlButtonS* button, const NameListEntry* selected) {
  if (button == nullptr) return;
  const bool show =
      selected != nullptr && (CSelfHelper::TranslateStatus(selected->status, selected->name) & kMessengerContact) == 0;
  button->SetShow(show);
  button->SetEnable(show);
}

// Uses g_pGameControl without a check, so callers must test it first, as SendString and the leader
// list's OnOk do. The body goes out with its length and no terminator.
void SendGuildRequest(WORD first, WORD second, WORD third, const std::string& body) {
  MsgHeader header{};
  header.id = kGuildRequest;
  header.at6 = first;
  header.at8 = second;
  header.at10 = third;
  g_pGameControl->SEND_Guild(header, body.data(), body.size());
}

}  // namespace

// A name is copied only if it fits together with its terminator; a longer one is left out whole,
// not cut.
NameListEntry NameListEntry::Of(DWORD id, const std::string& name, DWORD status) {
  NameListEntry entry;
  entry.id = id;
  entry.status = status;
  if (name.size() < kNameBytes) std::memcpy(entry.name, name.c_str(), name.size() + 1);
  return entry;
}

bool IsListablePlayer(const CSimpleCharacter* character) {
  return character != nullptr && character->GetKind() == kNodePlayer &&
         (character->m_record.flagWord & kSimpleFlagMasked) == 0;
}

// Empty names leave no stray separator: "A", "" and "B" joined with "/" give "A/B".
std::string JoinNames(const std::vector<std::string>& names, const std::string& separator) {
  std::string joined;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += name;
  }
  return joined;
}

// ---- The invitation list ---------------------------------------------------------------------------

CNameListWndQ::CNameListWndQ(int kind) : m_nKind(kind) {
  static constexpr int kSkins[] = {0, 55, 56, 94, 199};
  m_nSkinNumber = kind >= kGuild && kind <= kEngage ? kSkins[kind] : 0;
}

CCtrlBaseTag* CNameListWndQ::CreateWithParam(std::uintptr_t kind) {
  return new (std::nothrow) CNameListWndQ(static_cast<int>(kind));
}

// How many names a kind accepts; AddCharacter enforces it and OnDraw shows it for all kinds but
// kEngage. An unknown kind accepts one.
int CNameListWndQ::Capacity(int kind) {
  switch (kind) {
    case kGuild:
    case kFriend: return 10;
    case kTeam: return 9;
    case kEngage: return kUnlimited;
    default: return 1;
  }
}

void CNameListWndQ::OnCreate() {
  TRACE_SCOPE("CNameListWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  if (m_nKind == kEngage) {
    SetCloseButton(190, 9, 1);
    m_pConfirm = CCtrlButtonS::AddTo(this, 80, 350, kListOkButton, nullptr);
    m_pDelete = CCtrlButtonS::AddTo(this, 178, 323, kListDeleteButton, "删除当前选中的名字");
    m_pScroll = new CCtrlScroll();
    AddControl(m_pScroll, -1);
    m_pScroll->Create(this, 180, 113, 16, 200, kListScrollSkin);
    // Characters may have been added while the scroll bar was still null, so its range starts from
    // the current list.
    m_pScroll->SetRange(static_cast<int>(m_entries.size()));
  } else {
    SetCloseButton(183, 25, 1);
    SetSwitchButton(156, 10, 2);
    m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
    m_pConfirm = CCtrlButtonS::AddTo(this, 0, 0, kListOkButton, nullptr);
    // The button is made at 0, 0 first because its own size is needed to place it: its right edge
    // ends 20 pixels from the window's right, its lower edge 44 from the bottom.
    m_pConfirm->Move(m_nWidth - 20 - m_pConfirm->m_nWidth, m_nHeight - 44 - m_pConfirm->m_nHeight);
    m_pDelete = CCtrlButtonS::AddTo(this, 172, 243, kListDeleteButton, "删除当前选中的名字");
  }
  if (m_nKind == kFriend || m_nKind == kTeam) {
    m_pEdit = new CCtrlEdit();
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, 1, -1, -1, 8, 33, 292, 155, 14);
    // One byte is kept back for the terminator, matching the limit in NameListEntry::Of.
    m_pEdit->SetMaxLen(static_cast<int>(NameListEntry::kNameBytes) - 1);
  }
  // For other kinds, or while the messenger is not loaded, m_pMessenger stays null, which
  // ShowMessengerButton and Msg both check for.
  if ((m_nKind == kGuild || m_nKind == kTeam) && MessengerButtonWanted()) {
    m_pMessenger = CCtrlButtonS::AddTo(this, 19, 314, kMessengerButton, kMessengerTip);
    UpdateMessengerButton();
  }
}

// Returns true only if a row was added. It refuses a character that is missing from the map or not
// listable, an empty name, a name already listed and a full list. Duplicates are judged by name,
// not by id.
bool CNameListWndQ::AddCharacter(DWORD id) {
  TRACE_SCOPE("CNameListWndQ::AddCharacter");
  CMapArray* map = Map();
  const CSimpleCharacter* character = map != nullptr ? map->GetCharacter(id) : nullptr;
  if (!IsListablePlayer(character)) return false;
  const NameListEntry entry = NameListEntry::Of(id, character->GetName(), character->m_record.statusMask);
  if (entry.name[0] == '\0') return false;
  for (const NameListEntry& existing : m_entries)
    if (std::strcmp(existing.name, entry.name) == 0) return false;
  const int capacity = Capacity(m_nKind);
  if (capacity != kUnlimited && static_cast<int>(m_entries.size()) >= capacity) return false;
  m_entries.push_back(entry);
  if (m_nKind == kEngage && m_pScroll != nullptr) m_pScroll->SetRange(static_cast<int>(m_entries.size()));
  return true;
}

void CNameListWndQ::DeleteSelected() {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_entries.size())) return;
  m_entries.erase(m_entries.begin() + m_nSelected);
  if (m_nKind == kEngage && m_pScroll != nullptr) m_pScroll->SetRange(static_cast<int>(m_entries.size()));
  // Erasing moves the later rows up, so the old index would now mean another player. It must be
  // reset before the button update, which indexes m_entries with it.
  m_nSelected = -1;
  UpdateMessengerButton();
}

// Any row outside the list becomes -1, so callers may pass a raw hit-test result.
void CNameListWndQ::Select(int row) {
  m_nSelected = row >= 0 && row < static_cast<int>(m_entries.size()) ? row : -1;
  UpdateMessengerButton();
}

// Relies on m_nSelected being -1 or a valid index; only the lower bound is tested here.
void CNameListWndQ::UpdateMessengerButton() {
  ShowMessengerButton(m_pMessenger, m_nSelected >= 0 ? &m_entries[static_cast<std::size_t>(m_nSelected)] : nullptr);
}

void CNameListWndQ::Query_Ilo() const {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_entries.size())) return;
  g_KeboVorel.QueryIMFriend();
}

bool CNameListWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CNameListWndQ::OnLeftButtonDown");
  const int first = m_nKind == kEngage && m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  const int offset = y - kListTop.y;
  // A negative offset needs its own test because integer division rounds toward zero: a click just
  // above the list would otherwise count as row 0.
  const int row = offset >= 0 ? offset / kRowPitch : -1;
  // The remainder test leaves out the gap between rows, where the pitch exceeds the row height. A
  // click in a gap or beside the list clears the selection.
  const bool inRow = x >= kListTop.x && x < kListTop.x + kRowWidth && offset >= 0 && offset % kRowPitch < kRowHeight;
  Select(inRow ? row + first : -1);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// Joins the listed names, then the typed one where the kind has an edit box; JoinNames drops it if
// it is blank. The window closes even if there was nothing to send.
void CNameListWndQ::Confirm() {
  TRACE_SCOPE("CNameListWndQ::Confirm");
  std::vector<std::string> names;
  for (const NameListEntry& entry : m_entries) names.emplace_back(entry.name);
  if (m_pEdit != nullptr && m_pEdit->GetText() != nullptr) names.emplace_back(m_pEdit->GetText());
  // Friend requests separate names with a slash, the other kinds with the form feed character, so
  // the receiver of each request can split them.
  SendString(JoinNames(names, m_nKind == kFriend ? "/" : "\x0C"));
  OnClickCloseButton();
}

// An empty body or a missing game control sends nothing, for the messenger's friend request as
// well. The early return is also what lets SendGuildRequest use the pointer unchecked.
void CNameListWndQ::SendString(const std::string& body) const {
  TRACE_SCOPE("CNameListWndQ::SendString");
  if (body.empty() || g_pGameControl == nullptr) return;
  switch (m_nKind) {
    case kGuild: SendGuildRequest(102, 0, 0, body); break;
    case kFriend: g_KeboVorel.SEND_Add_Friend(body.c_str(), 0); break;
    case kTeam: g_pGameControl->SEND_Group_Add(body.c_str()); break;
    case kEngage: g_pGameControl->SEND_Engage_Oper(TalkNpc(), 1, body.data(), body.size()); break;
    default: break;
  }
}

bool CNameListWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNameListWndQ::Msg");
  // The command carries the id of a character to add. It counts as handled even when AddCharacter
  // refuses the character.
  if (code == kCommand) {
    AddCharacter(static_cast<DWORD>(first));
    return true;
  }
  if (code == kNtClicked && m_pConfirm != nullptr && second == CtrlParam(m_pConfirm)) {
    Confirm();
    return true;
  }
  if (code == kNtClicked && m_pDelete != nullptr && second == CtrlParam(m_pDelete)) {
    DeleteSelected();
    return true;
  }
  if (code == kNtClicked && m_pMessenger != nullptr && second == CtrlParam(m_pMessenger)) {
    Query_Ilo();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CNameListWndQ::OnDraw() {
  TRACE_SCOPE("CNameListWndQ::OnDraw");
  if (IsFolded()) return;  // the band shows the title only
  if (m_nKind == kEngage) {
    tk::DrawScrollText(m_nScreenX + 30, m_nScreenY + 40, GetText() != nullptr ? GetText() : "", kWhite, 156, 64, 0, 0,
                       0, 0);
  } else {
    tk::DrawDigits(m_nScreenX + (m_nKind == kFriend ? 53 : 68), m_nScreenY + 95, Capacity(m_nKind), kCountDigits,
                   kCountDigitWidth);
  }
  // Only kEngage has a scroll bar; the shorter lists start at row 0. OnLeftButtonDown uses the
  // same offset, so the row clicked is the row drawn.
  const int first = m_nKind == kEngage && m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  for (int i = 0; i < kRowsShown; ++i) {
    const int index = first + i;
    if (index < 0 || index >= static_cast<int>(m_entries.size())) break;
    const NameListEntry& entry = m_entries[static_cast<std::size_t>(index)];
    const int y = kListTop.y + i * kRowPitch;
    if (index == m_nSelected) {
      // The highlight reckons 6 pixels for each byte and stops at 90: a 10-byte name gets 60, and
      // anything from 15 bytes up gets 90.
      const int width = std::min(90, static_cast<int>(std::strlen(entry.name)) * 6);
      // The mask keeps the colour but cuts the top byte to at most 0x80, so 0xFF becomes 0x80 and
      // the bar is drawn translucent under the name.
      tk::FillRect(GetPaletteColor(251) & 0x80FFFFFF, m_nScreenX + kListTop.x, m_nScreenY + y,
                   m_nScreenX + kListTop.x + width, m_nScreenY + y + kRowHeight);
    }
    DrawString(kListTop.x, y, entry.name, kWhite, 0, 0, 0, 1);
  }
}

void CNameListWndQ::OnClickCloseButton() { RootWndMsg(kCommand, 0, kClose); }

// ---- The guest list ------------------------------------------------------------------------------

void CTypeinNameWnd::OnCreate() {
  TRACE_SCOPE("CTypeinNameWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(190, 21, 1);
  // The edits made below start out new, so names kept from an earlier creation would no longer
  // match what is shown.
  for (std::string& name : m_names) name.clear();
  for (int row = 0; row < kGuests; ++row) {
    auto* edit = new CCtrlEdit();
    AddControl(edit, -1);
    // Rows are 25 pixels apart, so row 2 stands at 70 + 50 = 120.
    edit->Create(this, 1, -1, -1, 8, 30, 70 + 25 * row, 145, 12);
    edit->SetMaxLen(static_cast<int>(NameListEntry::kNameBytes) - 1);
    edit->SetTips("请输入您想邀请的宾客名字");
    m_edits[static_cast<std::size_t>(row)] = edit;
  }
  m_pConfirm = CCtrlButtonS::AddTo(this, 85, 350, kListOkButton, nullptr);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 182, 60, 16, 280, kListScrollSkin);
  m_pScroll->SetRange(0);
  m_pScroll->SetShow(false);
}

// Copies a changed edit into m_names, which is what Confirm sends. Text equal to that of another
// row is wiped from both the edit and the stored name, so the first holder keeps it. Clearing a
// row while another is blank takes the same path and also ends with an empty name.
void CTypeinNameWnd::OnEditChanged(int row) {
  TRACE_SCOPE("CTypeinNameWnd::OnEditChanged");
  if (row < 0 || row >= kGuests) return;
  CCtrlEdit* edit = m_edits[static_cast<std::size_t>(row)];
  const char* text = edit->GetText();
  // The visible row is shifted by m_nFirst and wrapped at kGuests, so the index stays inside the
  // array for any m_nFirst that is not negative.
  std::string& name = m_names[static_cast<std::size_t>(m_nFirst + row) % kGuests];
  if (text == nullptr) {
    name.clear();
    return;
  }
  for (int other = 0; other < kGuests; ++other) {
    const char* shown = m_edits[static_cast<std::size_t>(other)]->GetText();
    if (other == row || shown == nullptr || std::strcmp(shown, text) != 0) continue;
    edit->SetText("");
    name.clear();
    return;
  }
  name = text;
}

void CTypeinNameWnd::Confirm() {
  TRACE_SCOPE("CTypeinNameWnd::Confirm");
  // Names are separated by a zero byte, so the request must be given the size: "A" and "B" make 3
  // bytes, and reading it as a C string would stop after "A". With no names at all nothing is
  // sent, but the window still closes.
  const std::string body = JoinNames(std::vector<std::string>(m_names.begin(), m_names.end()), std::string(1, '\0'));
  if (!body.empty() && g_pGameControl != nullptr)
    g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), body.data(), static_cast<int>(body.size()));
  OnClickCloseButton();
}

bool CTypeinNameWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTypeinNameWnd::Msg");
  if (code == kNtEditChanged) {
    // The message names its sender only by control, so the edits are searched for the row. Changes
    // from other controls are consumed too.
    for (int row = 0; row < kGuests; ++row)
      if (second == CtrlParam(m_edits[static_cast<std::size_t>(row)])) OnEditChanged(row);
    return true;
  }
  if (code == kNtClicked && m_pConfirm != nullptr && second == CtrlParam(m_pConfirm)) {
    Confirm();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CTypeinNameWnd::OnDraw() { DrawStringAlign(0, 27, m_nWidth, "请柬接收人", 1, kWhite, 0, 0, 0, 1); }

void CTypeinNameWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

// ---- The nearby pickers --------------------------------------------------------------------------

CNameListWndS::CNameListWndS(int mode) : m_nMode(mode) {}

CCtrlBaseTag* CNameListWndS::CreateWithParam(std::uintptr_t mode) {
  return new (std::nothrow) CNameListWndS(static_cast<int>(mode));
}

// The list rectangle holds true edges, not a width and height: 58 to 270 leaves 212 pixels for the
// rows. Subclasses supply their own numbers, and the shared code reads them through GetLayout.
const CNameListWndS::Layout& CNameListWndS::GetLayout() const {
  static const Layout kLayout{{32, 58, 136, 270}, {151, 20}, {123, 9}, {60, 296}, {150, 55}, 215, true};
  return kLayout;
}

// Rows can be picked only while the lock button is in state 0 and the trade data's invite flag is
// 1. Without a lock button the answer is false.
bool CNameListWndS::IsSelectable() const {
  return m_pLock != nullptr && m_pLock->GetState() == 0 && g_pGameData != nullptr &&
         g_pGameData->m_tradeData.m_nInviteFree == 1;
}

bool CNameListWndS::IsValidName(const CSimpleCharacter* character) const { return IsListablePlayer(character); }

// Takes a snapshot of players within kColumns and kRows tiles of the own character, both limits
// included. The list stays empty if the map or the own data is missing. IsValidName decides who is
// listed, so subclasses narrow the list there.
void CNameListWndS::FillNearby() {
  TRACE_SCOPE("CNameListWndS::FillNearby");
  m_entries.clear();
  CMapArray* map = Map();
  if (map == nullptr || g_pSelfData == nullptr) return;
  const int ownX = g_pSelfData->m_character.GetTileX();
  const int ownY = g_pSelfData->m_character.GetTileY();
  for (const auto& [id, character] : map->GetCharacters()) {
    if (!IsValidName(character)) continue;
    if (std::abs(character->m_nTileX - ownX) > kColumns || std::abs(character->m_nTileY - ownY) > kRows) continue;
    m_entries.push_back(NameListEntry::Of(id, character->GetName(), character->m_record.statusMask));
  }
}

// The list must be filled before the base call, because OnCreate sizes the scroll bar from
// m_entries.
bool CNameListWndS::Create(CControl* parent, int page) {
  TRACE_SCOPE("CNameListWndS::Create");
  FillNearby();
  return CCtrlWindowS::Create(parent, page);
}

void CNameListWndS::OnCreate() {
  TRACE_SCOPE("CNameListWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  const Layout& layout = GetLayout();
  SetCloseButton(layout.close.x, layout.close.y, 1);
  // A negative x means the layout has no fold button; the challenge picker uses -1 for this.
  if (layout.switchButton.x >= 0) {
    SetSwitchButton(layout.switchButton.x, layout.switchButton.y, 2);
    m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  }
  m_pConfirm = CCtrlButtonS::AddTo(this, layout.confirm.x, layout.confirm.y, kListOkButton, nullptr);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, layout.scroll.x, layout.scroll.y, 16, layout.scrollHeight, kListScrollSkin);
  // The range is the number of rows that do not fit: 20 entries with 15 visible give 5, and a list
  // that fits gives 0.
  m_pScroll->SetRange(std::max(0, static_cast<int>(m_entries.size()) - VisibleRows()));
  if (layout.lockAndMessenger) {
    m_pLock = new CCtrlLockButtonS();
    AddControl(m_pLock, -1);
    m_pLock->Create(this, 137, 322, kPickerLock, kPickerLockBit);
    if (MessengerButtonWanted()) {
      m_pMessenger = CCtrlButtonS::AddTo(this, 37, 272, kMessengerButton, kMessengerTip);
      UpdateMessengerButton();
    }
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(19);
  }
}

int CNameListWndS::VisibleRows() const {
  const RECT& list = GetLayout().list;
  return (list.bottom - list.top) / kLineHeight;
}

// Takes window coordinates and returns an index into m_entries, or -1 outside the list or below
// its last entry. The right and bottom edges are exclusive. m_nFirst is added, so with a scroll
// position of 3 the top line answers 3.
int CNameListWndS::RowAt(int x, int y) const {
  const RECT& list = GetLayout().list;
  if (x < list.left || x >= list.right || y < list.top || y >= list.bottom) return -1;
  const int row = m_nFirst + (y - list.top) / kLineHeight;
  return row < static_cast<int>(m_entries.size()) ? row : -1;
}

// The selection is kept as a character id, with 0 for none, so scrolling does not disturb it. A
// row outside the list clears it.
void CNameListWndS::SelectRow(int row) {
  m_dwSelected = row >= 0 && row < static_cast<int>(m_entries.size()) ? m_entries[static_cast<std::size_t>(row)].id : 0;
  UpdateMessengerButton();
}

void CNameListWndS::UpdateMessengerButton() {
  const NameListEntry* selected = nullptr;
  for (const NameListEntry& entry : m_entries)
    if (m_dwSelected != 0 && entry.id == m_dwSelected) selected = &entry;
  ShowMessengerButton(m_pMessenger, selected);
}

void CNameListWndS::Query_Ilo() const {
  if (m_dwSelected != 0) g_KeboVorel.QueryIMFriend();
}

// Looks the id up in the map again at each call, since the list is only a snapshot and the player
// may have left. Callers must check for null.
CSimpleCharacter* CNameListWndS::SelectedCharacter() const {
  CMapArray* map = Map();
  return map != nullptr && m_dwSelected != 0 ? map->GetCharacter(m_dwSelected) : nullptr;
}

void CNameListWndS::CloseSelf() const { RootWndMsg(CloseCommand(), 0, 0); }

// Sends the trade request but leaves the window open, unlike the overrides in the leader and
// challenge pickers, which close it.
void CNameListWndS::OnOk() {
  TRACE_SCOPE("CNameListWndS::OnOk");
  if (m_dwSelected != 0 && g_pGameControl != nullptr)
    g_pGameControl->SEND_Trade_Goin(static_cast<std::int32_t>(m_dwSelected));
}

// A click that hits no row keeps the current selection, whereas the invitation list clears it.
bool CNameListWndS::OnLeftButtonDown(int x, int y) {
  if (IsSelectable()) {
    const int row = RowAt(x, y);
    if (row >= 0) SelectRow(row);
  }
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CNameListWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNameListWndS::Msg");
  if (code == kNtClicked && m_pConfirm != nullptr && second == CtrlParam(m_pConfirm)) {
    // OnOk runs only with a selection; otherwise the click is consumed without effect and the
    // window stays open.
    if (m_dwSelected != 0) OnOk();
    return true;
  }
  if (code == kNtClicked && m_pMessenger != nullptr && second == CtrlParam(m_pMessenger)) {
    Query_Ilo();
    return true;
  }
  if (code == kNtScrollPos && m_pScroll != nullptr && second == CtrlParam(m_pScroll)) {
    // The scroll position becomes the first visible row and is held at 0 or above, since drawing
    // uses it as an index without a lower check.
    m_nFirst = std::max(0, static_cast<int>(first));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CNameListWndS::OnDraw() {
  TRACE_SCOPE("CNameListWndS::OnDraw");
  const bool selectable = IsSelectable();
  // Drops the selection as soon as picking is no longer allowed, so Confirm cannot act on an
  // earlier choice. It stands before the fold test so that it also happens while the window is
  // folded.
  if (!selectable && m_dwSelected != 0) SelectRow(-1);
  if (IsFolded()) return;  // the band shows the title only
  const RECT& list = GetLayout().list;
  CMapArray* map = Map();
  // RowAt expects window coordinates, so the window's screen position is taken off the pointer
  // first.
  const int hovered = m_pRootWnd != nullptr ? RowAt(m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY) : -1;
  for (int i = 0; i < VisibleRows(); ++i) {
    const int index = m_nFirst + i;
    if (index >= static_cast<int>(m_entries.size())) break;
    const NameListEntry& entry = m_entries[static_cast<std::size_t>(index)];
    // The colour comes from the live character; one no longer on the map keeps its row, drawn in
    // palette colour 0.
    const CSimpleCharacter* character = map != nullptr ? map->GetCharacter(entry.id) : nullptr;
    DWORD colour = GetPaletteColor(character != nullptr ? character->m_record.nameColour : 0);
    // Masking each channel with 0xA0 darkens the names to show that they cannot be picked: white
    // 0xFFFFFFFF becomes 0xFFA0A0A0.
    if (!selectable) colour &= 0xFFA0A0A0;
    const int x = m_nScreenX + list.left;
    const int y = m_nScreenY + list.top + i * kLineHeight;
    // Width is reckoned at 6 pixels a byte, so an 8-byte name gets a bar 48 pixels wide.
    const int width = static_cast<int>(std::strlen(entry.name)) * 6;
    if (selectable && entry.id == m_dwSelected) tk::FillRect(colour & 0x80FFFFFF, x, y, x + width, y + 12);
    if (selectable && index == hovered) tk::DrawRect(colour, x - 1, y - 1, x + width + 1, y + 12, 1);
    DrawString(list.left, list.top + i * kLineHeight, entry.name, colour, 0, 0, 0, 1);
  }
}

void CNameListWndS::OnClickCloseButton() { CloseSelf(); }

CCtrlBaseTag* CLeaderListWnd::CreateWithParam(std::uintptr_t mode) {
  return new (std::nothrow) CLeaderListWnd(static_cast<int>(mode));
}

const CNameListWndS::Layout& CLeaderListWnd::GetLayout() const {
  // The last value turns off the lock and messenger buttons, so both pointers stay null, and the
  // base OnCreate also skips its status request.
  static const Layout kLayout{{30, 67, 180, 336}, {190, 24}, {157, 10}, {88, 350}, {180, 59}, 282, false};
  return kLayout;
}

void CLeaderListWnd::OnCreate() {
  CNameListWndS::OnCreate();
  // The tip can be set only after the base OnCreate, which makes the button.
  if (CCtrlButtonS* confirm = GetConfirmButton()) confirm->SetTips("确定后发出加旅团请求");
}

// Narrows the nearby list to players whose text field 6 begins with '<'; a missing or empty field
// rules a player out.
bool CLeaderListWnd::IsValidName(const CSimpleCharacter* character) const {
  if (!IsListablePlayer(character)) return false;
  const char* title = character->GetTextField(6);
  return title != nullptr && title[0] == '<';
}

// Sends the selected player's name in a guild request chosen by the window's mode. Modes 1 and 2
// share request 123 and differ only in its first word, 0 or 1; mode 3 uses request 109. With
// another mode, or if the player has left the map, nothing is sent, yet the window closes all the
// same.
void CLeaderListWnd::OnOk() {
  TRACE_SCOPE("CLeaderListWnd::OnOk");
  const CSimpleCharacter* leader = SelectedCharacter();
  if (leader != nullptr && g_pGameControl != nullptr) {
    const std::string name = leader->GetName();
    switch (m_nMode) {
      case 1: SendGuildRequest(123, 0, 4, name); break;
      case 2: SendGuildRequest(123, 1, 4, name); break;
      case 3: SendGuildRequest(109, 0, 0, name); break;
      default: break;
    }
  }
  CloseSelf();
}

CCtrlBaseTag* CMiscSelPlyWnd::CreateWithParam(std::uintptr_t mode) {
  return new (std::nothrow) CMiscSelPlyWnd(static_cast<int>(mode));
}

const CNameListWndS::Layout& CMiscSelPlyWnd::GetLayout() const {
  // The pair of -1 leaves out the fold button, and the final false leaves out the lock and
  // messenger buttons.
  static const Layout kLayout{{32, 58, 136, 270}, {142, 15}, {-1, -1}, {60, 296}, {150, 55}, 215, false};
  return kLayout;
}

void CMiscSelPlyWnd::OnDraw() {
  CNameListWndS::OnDraw();
  DrawString(64, 20, "挑战", kWhite, 0, 0, 0, 1);
  // Placed from the window's height, so the line stays 30 pixels above the lower edge whatever the
  // skin's size.
  DrawStringAlign(0, m_nHeight - 30, m_nWidth, "选择挑战对象", 1, kWhite, 0, 0, 0, 1);
}

// Passes the mode through unchanged with the target's name and its length, terminator not counted.
// If the target is no longer on the map, the window closes without a request.
void CMiscSelPlyWnd::OnOk() {
  TRACE_SCOPE("CMiscSelPlyWnd::OnOk");
  const CSimpleCharacter* target = SelectedCharacter();
  if (target != nullptr && g_pGameControl != nullptr) {
    const std::string name = target->GetName();
    g_pGameControl->SEND_Select_Player(m_nMode, name.c_str(), static_cast<int>(name.size()));
  }
  CloseSelf();
}
