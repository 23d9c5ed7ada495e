/*
 * Turns mouse operations on the active runs of a chat paragraph into whispers, menus, item
 * windows, sale requests and walks to an NPC. Each handler first makes sure that its block has a
 * paragraph and a context, then tests whether the pointer is on it, and acts through the service
 * hooks or the global control pointers. The status, item record, sale id or NPC name that a block
 * needs is stored in it and carried over by OnClone, so cloned links keep working. Sale and NPC
 * links are slowed down by TakeTurn, each type with its own last time.
 */
#include "ui/richtext/LinkBlocks.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "ui/MainWin.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"

IMPLEMENT_TAGCLASS(CNameBlock, CTextBlock)
IMPLEMENT_TAGCLASS(CTypeMarkIlo, CTypeMark)
IMPLEMENT_TAGCLASS(CItemBlock, CTextBlock)
IMPLEMENT_TAGCLASS(CSaleItemBlock, CTextBlock)
IMPLEMENT_TAGCLASS(CLinkNPCBlock, CTextBlock)

namespace {

// Message kinds whose speaker names carry the attributes' bit 0 as the messenger flag.
constexpr int kFlaggedNameKinds[] = {3, 7};
// Inline icon codes take three bytes at the start of a name.
constexpr int kNameIconBytes = 3;
// Main-window message that writes the whisper command for the whisper target into the chat
// input; the linked-sale request's sub-code.
constexpr int kWhisperMessage = 2055;
constexpr int kSaleLinkRequest = 1;
// Menu kinds of the name-status menu.
constexpr int kMenuLeftClick = 0;
constexpr int kMenuRightClick = 1;
constexpr int kMenuOther = 255;

// Empty until the first action, so the first click acts at once; it is shared by all sale links,
// not kept per link.
std::optional<DWORD> g_lastSaleAction;
std::optional<DWORD> g_lastNpcWalk;

// True when the repeat delay has passed since the last action, which then becomes now.
bool TakeTurn(std::optional<DWORD>& last, DWORD delay) {
  const DWORD now = GetTickCount();
  // The unsigned difference survives a wrap of the tick count. With a delay of 1000, a gap of 1000
  // is refused and 1001 accepted; a refused try leaves last as it is, so steady clicking still
  // acts about once a second.
  if (last && now - *last <= delay) return false;
  last = now;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CNameBlock

const char* CNameBlock::GetAddressor() const {
  TRACE_SCOPE("CNameBlock::GetAddressor");
  // One buffer serves every name block, which is why OnMouseOperation copies the result before it
  // calls a hook.
  static char name[kNameBufferSize];
  const char* text = GetTextSource();
  const int length = GetEnd() - GetStart();
  if (!text || length < 1 || length >= kNameBufferSize) return nullptr;
  const char* begin = text + GetStart();
  int copied = length;
  if (static_cast<BYTE>(*begin) == kIconLeadByte) {
    // The icon may be cut short: a two-byte block loses both bytes and gives an empty name, not
    // null.
    const int skipped = std::min(kNameIconBytes, length);
    begin += skipped;
    copied -= skipped;
  }
  std::memcpy(name, begin, static_cast<std::size_t>(copied));
  name[copied] = '\0';
  return name;
}

bool CNameBlock::OnMouseOperation(int x, int y, int operation) {
  TRACE_SCOPE("CNameBlock::OnMouseOperation");
  const CRichParagraph* paragraph = GetParagraph();
  const CTextContext* context = GetContext();
  if (!paragraph || !context || !Contains(x, y)) return false;
  const char* addressor = GetAddressor();
  if (!addressor) return false;
  const std::string name = addressor;
  const bool flaggedKind = paragraph->GetKind() == kFlaggedNameKinds[0] || paragraph->GetKind() == kFlaggedNameKinds[1];
  // Only kinds 3 and 7 pass bit 0 on; for others the flag is 0.
  const int flag = flaggedKind ? (paragraph->GetAttributes() & 1) : 0;
  const RichTextHooks& services = RichServices();
  if (operation == kMouseClick) {
    // The message names no target, so the clicked values and the private name are set before it
    // goes out.
    services.setClickedNameValues(paragraph->GetUserData(0), paragraph->GetUserData(1));
    ChatAnswers().setPrivateName(name);
    if (g_pControl != nullptr) g_pControl->Msg(kWhisperMessage, static_cast<WPARAM>(flag), 0);
    return true;
  }
  if (operation == kMouseRightClick) {
    services.messengerContextMenu(name, paragraph->GetUserData(0), paragraph->GetUserData(1), flag,
                                  context->GetAttatchedViewer());
    return true;
  }
  return SelectText(x, y, operation);
}

// ---------------------------------------------------------------------------------------------
// CTypeMarkIlo

void CTypeMarkIlo::OnClone(CBlock* target) const {
  TRACE_SCOPE("CTypeMarkIlo::OnClone");
  CImageBlock::OnClone(target);
  // IsKindOf guards the cast, since the target arrives as a plain CBlock.
  if (target && target->IsKindOf(TAGCLASS(CTypeMarkIlo))) static_cast<CTypeMarkIlo*>(target)->m_status = m_status;
}

bool CTypeMarkIlo::OnMouseOperation(int x, int y, int operation) {
  TRACE_SCOPE("CTypeMarkIlo::OnMouseOperation");
  const CRichParagraph* paragraph = GetParagraph();
  const CTextContext* context = GetContext();
  if (!paragraph || !context || !Contains(x, y)) return false;
  // The mark stores only a status; the speaker's name comes from its paragraph, and without one
  // nothing is handled.
  const char* speaker = paragraph->GetAddressor();
  if (!speaker || *speaker == '\0') return false;
  // Operations other than the two clicks reach the hook as well, as 255, and its answer is
  // returned.
  const int menuKind = operation == kMouseClick ? kMenuLeftClick
                       : operation == kMouseRightClick ? kMenuRightClick
                                                       : kMenuOther;
  return RichServices().nameStatusMenu(menuKind, speaker, paragraph->GetUserData(0), paragraph->GetUserData(1), m_status,
              context->GetAttatchedViewer());
}

// ---------------------------------------------------------------------------------------------
// CItemBlock

void CItemBlock::SetGood(const BYTE* wire) {
  TRACE_SCOPE("CItemBlock::SetGood");
  if (!wire) return;
  // A linked item belongs to someone else: it only fills this record and refreshes nothing of
  // the player's own.
  m_good.SetWire(wire, true);
  // Follows SetWire because the colour is read from the new record.
  SetExplicitColor(RichPalette(m_good.GetNameColor()) | 0xFF000000u);
}

void CItemBlock::OnClone(CBlock* target) const {
  TRACE_SCOPE("CItemBlock::OnClone");
  CTextBlock::OnClone(target);
  // Going through SetGood after the base copy gives the clone the record and its colour together.
  if (target && target->IsKindOf(TAGCLASS(CItemBlock)))
    static_cast<CItemBlock*>(target)->SetGood(reinterpret_cast<const BYTE*>(&m_good.Wire()));
}

bool CItemBlock::OnMouseOperation(int x, int y, int operation) {
  TRACE_SCOPE("CItemBlock::OnMouseOperation");
  if (!GetParagraph() || !GetContext()) return false;
  if (!Contains(x, y)) return SelectText(x, y, operation);
  // The operation is not looked at: whatever arrives over the link shows the properties.
  RichServices().showItemProperties(m_good);
  return true;
}

// ---------------------------------------------------------------------------------------------
// CSaleItemBlock

void CSaleItemBlock::ResetLastAction() { g_lastSaleAction.reset(); }

void CSaleItemBlock::OnClone(CBlock* target) const {
  TRACE_SCOPE("CSaleItemBlock::OnClone");
  CTextBlock::OnClone(target);
  if (target && target->IsKindOf(TAGCLASS(CSaleItemBlock))) static_cast<CSaleItemBlock*>(target)->m_saleId = m_saleId;
}

bool CSaleItemBlock::OnMouseOperation(int x, int y, int operation) {
  TRACE_SCOPE("CSaleItemBlock::OnMouseOperation");
  if (!GetParagraph() || !GetContext()) return false;
  if (!Contains(x, y)) return SelectText(x, y, operation);
  // A repeat within the delay sends nothing but still counts as handled, so it does not start a
  // text selection.
  if (TakeTurn(g_lastSaleAction, kRepeatDelayMs)) {
    std::string body;
    TlvAppend(body, 0, &m_saleId, sizeof(m_saleId));
    if (g_pGameControl != nullptr) g_pGameControl->SEND_LinkSale(kSaleLinkRequest, body.data(), body.size());
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// CLinkNPCBlock

void CLinkNPCBlock::ResetLastWalk() { g_lastNpcWalk.reset(); }

void CLinkNPCBlock::OnClone(CBlock* target) const {
  TRACE_SCOPE("CLinkNPCBlock::OnClone");
  CTextBlock::OnClone(target);
  if (target && target->IsKindOf(TAGCLASS(CLinkNPCBlock))) static_cast<CLinkNPCBlock*>(target)->m_name = m_name;
}

bool CLinkNPCBlock::OnMouseOperation(int x, int y, int operation) {
  TRACE_SCOPE("CLinkNPCBlock::OnMouseOperation");
  if (!GetParagraph() || !GetContext()) return false;
  // The link pointer is outside the kinds that name a tip owner.
  if (!Contains(x, y)) {
    if (g_pControl != nullptr) g_pControl->SetCursorKind(kLinkCursorKind, nullptr);
    return SelectText(x, y, operation);
  }
  if (operation == kMouseSelEnd && g_pControl != nullptr) g_pControl->SetCursorKind(kLinkCursorKind, nullptr);
  // Only a click walks; other operations select text as on a plain block.
  if (operation != kMouseClick) return SelectText(x, y, operation);
  if (TakeTurn(g_lastNpcWalk, kRepeatDelayMs)) RichServices().walkToNpc(m_name);
  return true;
}
