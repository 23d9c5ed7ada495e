/*
 * Runs the chat input line, whose text in m_strEdit is paired with one marker byte per text byte
 * in m_markers: 0 for plain text, kCodeMarker for an inserted code, otherwise a number counted
 * from 1 into m_links. Inserting and deleting keep the two in step, and caret moves and deletions
 * treat a run of equal markers as one unit. PushItem adds a link, and TranslateToTaggedText later
 * turns the line into '#' mark-up. Typing and focus renew the activity time, which Draw compares
 * with kIdleMs to give up the focus; m_bActive tells Draw whether to take it back.
 */
#include "ui/richtext/PanelEdit.h"

#include <algorithm>
#include <cstring>

#include "core/ClipboardText.h"
#include "core/KeyState.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "platform/Time.h"
#include "ui/MainWin.h"
#include "ui/richtext/ChatItemLink.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"
#include "ui/richtext/TypedChatText.h"

IMPLEMENT_TAGCLASS(CPanelEdit, CCtrlEdit)

namespace {

constexpr DWORD kActiveBackColor = 0xCC00CC00;
// A line carries one link; markers are bytes, so at most 255 links over a line's life.
constexpr std::size_t kMaxLinks = 255;
constexpr char kOneLinkOnly[] = "每次只能插入一条道具";

bool IsAsciiDigit(BYTE c) { return c >= '0' && c <= '9'; }
bool IsAsciiLower(BYTE c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(BYTE c) { return c >= 'A' && c <= 'Z'; }

// The emoticon code a key types in icon entry mode: "0"-"9" give 1-10, letters 11-36.
BYTE IconCode(BYTE c) {
  // Starting at 1 keeps a zero byte out of the string OnChar builds, where it would end the text.
  // 'z' gives 36.
  if (IsAsciiDigit(c)) return static_cast<BYTE>(c - '0' + 1);
  if (IsAsciiLower(c)) return static_cast<BYTE>(c - 'a' + 11);
  return static_cast<BYTE>(c - 'A' + 11);
}

// The chat channel the player writes in (0 before the client data exists).
int CurrentChatChannel() { return g_pClientData != nullptr ? g_pClientData->m_talkMgr.GetCurChannel() : 0; }

// The player the own character last talked to privately, or an empty name.
std::string LastPrivatePartner() {
  if (g_pSelfData == nullptr) return {};
  const CNameHistory& targets = g_pSelfData->m_nameHistories[1];
  const char* name = targets.GetName(targets.GetCount() - 1);
  return name != nullptr ? std::string(name) : std::string();
}

// Puts the selection of the first chat pane that has one on the clipboard; false when none has.
bool CopyChatPaneSelection() {
  if (g_pClientData == nullptr) return false;
  for (int channel = 0; channel < CExtraMsgMgr::kChannels; ++channel) {
    CTextContext* pane = g_pClientData->m_extraMsgMgr.GetChannel(channel);
    const char* selection = pane != nullptr ? pane->CopySelection() : nullptr;
    if (selection == nullptr) continue;
    CopyTextToClipboard(selection, static_cast<int>(std::strlen(selection)));
    return true;
  }
  return false;
}

}  // namespace

CPanelEdit::CPanelEdit() { TRACE_SCOPE("CPanelEdit::CPanelEdit"); }

CPanelEdit::~CPanelEdit() { ClearHistory(); }

void CPanelEdit::OnCreate() {
  TRACE_SCOPE("CPanelEdit::OnCreate");
  CCtrlEdit::OnCreate();
  SetBack(kActiveBackColor, nullptr, 0);
}

void CPanelEdit::SendToRoot(int code, WPARAM first, LPARAM second) {
  if (m_pRootWnd) m_pRootWnd->Msg(code, first, second);
}

void CPanelEdit::Touch() { m_dwLastActivity = GetTickCount(); }

// Asks the markers, not m_links, which keeps the entry of a deleted link; so a new item can be
// linked once the old one is erased.
bool CPanelEdit::HasLink() const {
  return std::any_of(m_markers.begin(), m_markers.end(),
                     [](BYTE marker) { return marker != 0 && marker != kCodeMarker; });
}

void CPanelEdit::EraseMarkers(int from, int count) {
  const int size = static_cast<int>(m_markers.size());
  from = std::clamp(from, 0, size);
  count = std::clamp(count, 0, size - from);
  m_markers.erase(m_markers.begin() + from, m_markers.begin() + from + count);
}

// ---- Focus --------------------------------------------------------------------------------

bool CPanelEdit::SetFocus() {
  TRACE_SCOPE("CPanelEdit::SetFocus");
  // Renewed before the focus arrives; otherwise Draw could find a stale time and give the focus
  // away at once.
  Touch();
  return CCtrlEdit::SetFocus();
}

void CPanelEdit::OnSetFocus() {
  TRACE_SCOPE("CPanelEdit::OnSetFocus");
  m_bActive = 1;
  m_dwStyle = kStyleColorBack;
}

void CPanelEdit::OnKillFocus() {
  TRACE_SCOPE("CPanelEdit::OnKillFocus");
  // m_bActive stays as it is, so Draw can bring the focus back to a line that is still open.
  m_dwStyle = kStyleNoBack;
}

void CPanelEdit::Deactivate() {
  TRACE_SCOPE("CPanelEdit::Deactivate");
  m_bActive = 0;
  if (m_pParent) m_pParent->SetFocus();
}

void CPanelEdit::Draw() {
  TRACE_SCOPE("CPanelEdit::Draw");
  if (m_bFocused != 0 && GetTickCount() - m_dwLastActivity >= kIdleMs) {
    m_bActive = 0;
    if (m_pParent) m_pParent->SetFocus();
  }
  CControl* handBack = nullptr;
  if (m_bActive != 0 && m_bFocused == 0 && m_pRootWnd) {
    CControl* focus = m_pRootWnd->GetFocus();
    // Another edit control keeps the focus. A control with a mouse button held gets it back right
    // after this drawing, so its press is not cut off.
    if (!focus || (focus->m_nKind != kKindEdit && focus->m_nKind != kKindMultiEdit)) {
      if (focus && (focus->m_bLButtonHeld != 0 || focus->m_bRButtonHeld != 0)) handBack = focus;
      SetFocus();
    }
  }
  CCtrlEdit::Draw();
  if (handBack) handBack->SetFocus();
}

// ---- Keys ---------------------------------------------------------------------------------

bool CPanelEdit::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CPanelEdit::OnKeyDown");
  const bool consumed = CCtrlEdit::OnKeyDown(high, first);
  if (consumed) Touch();
  return consumed;
}

bool CPanelEdit::OnKeyUp(int high, WPARAM first) {
  TRACE_SCOPE("CPanelEdit::OnKeyUp");
  const bool consumed = CCtrlEdit::OnKeyUp(high, first);
  SendToRoot(kCmdInputText, 0, reinterpret_cast<LPARAM>(GetText()));
  return consumed;
}

bool CPanelEdit::OnChar(DWORD character) {
  TRACE_SCOPE("CPanelEdit::OnChar");
  const BYTE c = static_cast<BYTE>(character & 0xFF);
  if (!m_strEdit.empty()) {
    SendToRoot(kCmdPrivateNameList, 0, 0);
  } else if (c == '/') {
    SendToRoot(kCmdPrivateNameList, 1, 0);
  } else if (c != 8 && c != 13 && c != 27 && c != '.' && CurrentChatChannel() == kPrivateChannel) {
    const std::string partner = LastPrivatePartner();
    // With partner Ann, typing 'h' on an empty line gives "/Ann h", since the prefix goes in
    // before the character; without a partner it is just "/".
    const std::string prefix = "/" + partner + (partner.empty() ? "" : " ");
    InsertStr(prefix.c_str());
  }
  bool taken = false;
  // A GBK trail byte can equal a letter, so no icon is made while the second half of a character
  // is due.
  if (m_nIconMode != 0 && m_nHalfPending == 0 && (IsAsciiDigit(c) || IsAsciiLower(c) || IsAsciiUpper(c))) {
    const char icon[3] = {static_cast<char>(kIconLeadByte), static_cast<char>(IconCode(c)), '\0'};
    InsertStr(icon);
    taken = true;
  } else {
    taken = CCtrlEdit::OnChar(character);
    // The byte after a lead byte ends the pair whatever its value: 0xB0 sets the flag and the
    // following 0x41 clears it.
    if (m_nHalfPending != 0)
      m_nHalfPending = 0;
    else if (c > 0x80)
      m_nHalfPending = 1;
  }
  if (taken) Touch();
  return taken;
}

void CPanelEdit::OnEscape() {
  TRACE_SCOPE("CPanelEdit::OnEscape");
  // A half character left pending would make the next letter pass for a trail byte.
  m_nHalfPending = 0;
  SendToRoot(kCmdPrivateNameList, 0, 0);
  CCtrlEdit::OnEscape();
  // Escape leaves the line: the keys are hotkeys again until the player opens it anew.
  Deactivate();
}

void CPanelEdit::OnCopy() {
  TRACE_SCOPE("CPanelEdit::OnCopy");
  if (CopyChatPaneSelection()) return;
  CCtrlEdit::OnCopy();
}

// ---- History ------------------------------------------------------------------------------

void CPanelEdit::OnEntry() {
  TRACE_SCOPE("CPanelEdit::OnEntry");
  m_nHalfPending = 0;
  m_bActive = 0;
  if (m_strEdit.empty()) return;
  CHistoryEdit::OnEntry();
}

// ---- Text and link markers ----------------------------------------------------------------

void CPanelEdit::SetText(const char* text) {
  TRACE_SCOPE("CPanelEdit::SetText");
  // An overlong text is refused before the markers are touched, so the old line keeps its links.
  if (!text || std::strlen(text) > static_cast<std::size_t>(m_nMaxLen)) return;
  m_markers.clear();
  CCtrlEdit::SetText(text);
}

void CPanelEdit::ClearText() {
  TRACE_SCOPE("CPanelEdit::ClearText");
  CCtrlEdit::ClearText();
  m_markers.clear();
  m_links.clear();
}

void CPanelEdit::InsertChar(BYTE byte) {
  TRACE_SCOPE("CPanelEdit::InsertChar");
  if (TextLength() >= m_nMaxLen || !IsConsistent() || m_markers.size() != m_strEdit.size()) return;
  // The caret is noted first since the base call moves it; if the base refuses the byte, the
  // marker put in here is taken out again.
  const int at = m_nCaret;
  const std::size_t before = m_strEdit.size();
  m_markers.insert(m_markers.begin() + at, m_byCurMarker);
  CCtrlEdit::InsertChar(byte);
  if (m_strEdit.size() == before) EraseMarkers(at, 1);
}

void CPanelEdit::InsertStr(const char* text) {
  TRACE_SCOPE("CPanelEdit::InsertStr");
  if (!text || !IsConsistent() || m_markers.size() != m_strEdit.size()) return;
  const std::size_t length = std::strlen(text);
  // Whole text or nothing, so a link or a two-byte character is not stored in part.
  if (m_strEdit.size() + length > static_cast<std::size_t>(m_nMaxLen)) return;
  const int at = m_nCaret;
  const std::size_t before = m_strEdit.size();
  m_markers.insert(m_markers.begin() + at, length, m_byCurMarker);
  CCtrlEdit::InsertStr(text);
  if (m_strEdit.size() == before) EraseMarkers(at, static_cast<int>(length));
}

int CPanelEdit::DelStr(bool backward) {
  TRACE_SCOPE("CPanelEdit::DelStr");
  if (!IsConsistent() || m_markers.size() != m_strEdit.size()) return 0;
  auto deleteOne = [&] {
    const int count = CCtrlEdit::DelStr(backward);
    // After either kind of deletion the caret stands at the gap: backspace at 5 removes byte 4 and
    // leaves the caret at 4, where the marker goes too.
    if (count > 0) EraseMarkers(m_nCaret, count);
    return count;
  };
  if (HasSelection()) return deleteOne();
  auto nextToGo = [&]() -> int {
    const int index = backward ? m_nCaret - 1 : m_nCaret;
    return index >= 0 && index < TextLength() ? m_markers[static_cast<std::size_t>(index)] : -1;
  };
  const int link = nextToGo();
  if (link <= 0) return deleteOne();
  int total = 0;
  // Removes the rest of the run on this side: after "[Axe]" one backspace takes all five bytes.
  // Codes standing next to each other share a marker and go together.
  while (nextToGo() == link) {
    const int count = deleteOne();
    if (count == 0) break;
    total += count;
  }
  return total;
}

void CPanelEdit::OnLeft() {
  TRACE_SCOPE("CPanelEdit::OnLeft");
  const int caret = m_nCaret;
  if (caret <= 0 || caret > static_cast<int>(m_markers.size()) || m_markers[caret - 1] == 0) {
    CCtrlEdit::OnLeft();
    return;
  }
  const BYTE link = m_markers[caret - 1];
  // Jumps to the start of the run: with "ab[X]" and the caret at 5, it lands on 2.
  int start = caret - 1;
  while (start > 0 && m_markers[start - 1] == link) --start;
  RefreshSelect();
  m_nCaret = start;
  UpdateView();
  RefreshSelect();
}

void CPanelEdit::OnRight() {
  TRACE_SCOPE("CPanelEdit::OnRight");
  const int caret = m_nCaret;
  const int size = static_cast<int>(m_markers.size());
  if (caret < 0 || caret >= size || m_markers[caret] == 0) {
    CCtrlEdit::OnRight();
    return;
  }
  const BYTE link = m_markers[caret];
  int end = caret + 1;
  while (end < size && m_markers[end] == link) ++end;
  RefreshSelect();
  m_nCaret = end;
  UpdateView();
  RefreshSelect();
}

int CPanelEdit::GetPosCursor(int x, int y, int& pixel) const {
  TRACE_SCOPE("CPanelEdit::GetPosCursor");
  int position = CCtrlEdit::GetMousePos(x, y, pixel);
  if (position <= 0 || position >= static_cast<int>(m_markers.size())) return position;
  const BYTE link = m_markers[position];
  // Between two different markers the position is a link's edge and may stand.
  if (link == 0 || m_markers[position - 1] != link) return position;
  while (position > 0 && m_markers[position - 1] == link) {
    // Position - 1 is the second byte of a character here, so both bytes and both widths go, and
    // pixel keeps matching the position.
    if (position >= 2 && !IsCharStart(position - 1)) {
      pixel -= ByteWidth(position - 1) + ByteWidth(position - 2);
      position -= 2;
    } else {
      pixel -= ByteWidth(position - 1);
      position -= 1;
    }
  }
  return position;
}

// ---- Item links ---------------------------------------------------------------------------

void CPanelEdit::PushItem(const CGoodRecord* record, int packKind) {
  TRACE_SCOPE("CPanelEdit::PushItem");
  if (!record || record->Wire().id == 0) return;
  if (HasLink()) {
    if (const auto& alert = RichServices().alert) alert(kOneLinkOnly);
    return;
  }
  const GoodWire& wire = record->Wire();
  char name[sizeof(wire.name) + 1] = {};
  std::memcpy(name, wire.name, sizeof(wire.name));
  const BYTE prefix = wire.StdMode == CGoodRecord::kFurnitureStdMode ? wire.itemLevel : 0;
  const char* display = FormatGoodName(name, record->IsGoods() ? wire.quality : 0, nullptr, prefix, wire.StdMode);
  const std::string text = std::string("[") + (display ? display : "") + "]";
  // Tested before push_back, so a label that does not fit leaves no entry without text.
  if (m_links.size() >= kMaxLinks || m_strEdit.size() + text.size() > static_cast<std::size_t>(m_nMaxLen)) return;
  m_links.push_back({wire.id, record->GetNameColor(), packKind});
  // The size after the push is the link's number, so the first is 1 and 0 stays free for plain
  // text.
  m_byCurMarker = static_cast<BYTE>(m_links.size());
  InsertStr(text.c_str());
  m_byCurMarker = 0;
}

void CPanelEdit::AppendLinkData(std::string& out, BYTE link) const {
  if (link == 0 || link > m_links.size()) return;
  const ChatLinkItem& item = m_links[link - 1U];
  // The pack is searched when the text is translated, not when the link was made; an item gone by
  // then adds no data and only its label goes out.
  const auto [head, count] = RichServices().packRecords(item.packKind);
  for (int i = 0; head && i < count; ++i) {
    if (head[i].Wire().id != item.itemId) continue;
    out += EncodeChatItemData(reinterpret_cast<const BYTE*>(&head[i].Wire()));
    out += "#i";
    return;
  }
}

void CPanelEdit::InsertCode(const char* code) {
  TRACE_SCOPE("CPanelEdit::InsertCode");
  m_byCurMarker = kCodeMarker;
  InsertStr(code);
  m_byCurMarker = 0;
}

const char* CPanelEdit::TranslateToTaggedText(int* length, bool plain) {
  TRACE_SCOPE("CPanelEdit::TranslateToTaggedText");
  // Shared by all calls, so the returned pointer is good only until the next one.
  static std::string tagged;
  tagged.clear();
  const std::size_t size = std::min(m_strEdit.size(), m_markers.size());
  BYTE open = 0;
  bool trail = false;
  for (std::size_t i = 0; i < size; ++i) {
    const BYTE marker = m_markers[i];
    if (marker == kCodeMarker) {
      if (open != 0) tagged += "#t";
      open = 0;
      // A code's bytes are copied as they are, so its '#' still works as mark-up.
      tagged += m_strEdit[i];
      trail = false;
      continue;
    }
    // The line "hi[X]!" becomes "hi", the item data, "#i", "[X]", "#t" and "!". With plain set the
    // data and "#i" are left out but "#t" remains.
    if (marker != 0 && marker != open) {
      if (!plain) AppendLinkData(tagged, marker);
      open = marker;
    } else if (marker == 0 && open != 0) {
      tagged += "#t";
      open = 0;
    }
    AppendTypedChatByte(tagged, m_strEdit[i], trail);
  }
  if (open != 0) tagged += "#t";
  if (length) *length = static_cast<int>(tagged.size());
  return tagged.c_str();
}
