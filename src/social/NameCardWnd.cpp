/*
 * Builds a window showing one of the two pages of the name card in the client data block. OnCreate
 * walks the placement table, makes a control for each field of the current page and records it in
 * m_controls under its field number. Save follows those recorded pointers back into the card,
 * copies the card to the player's own data and only then asks for it to be sent. Msg routes clicks
 * on the save and page buttons and leaves the rest to the base window.
 */
#include "social/NameCardWnd.h"

#include <new>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/NameCard.h"
#include "net/GameControl.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_PARAM(CNameCardWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CNameCardWnd, 82)

namespace {

constexpr int kShownBytes = 256;
constexpr int kDefaultFontHeight = 12;

struct FieldPlace {
  int field;
  int page;
  RECT box;  // left, top, width, height
  bool multiLine;
};
// Fields 9 to 15 lie on page 0 and fields 1 to 8 on page 1. Field 0 has no place, so its slot in
// m_controls stays null and Save passes over it.
constexpr FieldPlace kFieldPlaces[] = {
    {9, 0, {146, 21, 116, 14}, false},  {10, 0, {146, 42, 116, 14}, false}, {11, 0, {146, 63, 116, 14}, false},
    {12, 0, {146, 84, 116, 14}, false}, {13, 0, {88, 105, 175, 14}, false}, {14, 0, {88, 126, 175, 14}, false},
    {15, 0, {88, 147, 120, 48}, true},  {1, 1, {146, 19, 116, 28}, true},   {2, 1, {146, 57, 116, 14}, false},
    {3, 1, {146, 79, 116, 14}, false},  {4, 1, {88, 101, 175, 14}, false},  {5, 1, {88, 123, 175, 14}, false},
    {6, 1, {88, 145, 175, 14}, false},  {7, 1, {88, 167, 175, 14}, false},  {8, 1, {88, 189, 175, 14}, false},
};

CNameCard* ShownCard() { return g_pClientData != nullptr ? &g_pClientData->m_nameCard : nullptr; }

}  // namespace

CNameCardWnd::CNameCardWnd(int mode) : m_nMode(mode) { m_nPageCount = 2; }

CCtrlBaseTag* CNameCardWnd::CreateWithParam(std::uintptr_t mode) { return new (std::nothrow) CNameCardWnd(static_cast<int>(mode)); }

void CNameCardWnd::OnCreate() {
  TRACE_SCOPE("CNameCardWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ClearPageAreas();
  SetCloseButton(238, 212, 1);
  // Clearing every slot first drops the pointers of the page shown before; Save would otherwise
  // read text through them.
  m_controls.fill(nullptr);
  m_pSave = m_nMode == kEditable ? CCtrlButtonS::AddTo(this, 167, 212, 4) : nullptr;
  m_pPageButton = new CCtrlButtonS;
  AddControl(m_pPageButton, -1);
  m_pPageButton->Create(this, 30, 217, 267, 2);
  m_pPageButton->SetState(m_nCurPage);
  const CNameCard* card = ShownCard();
  const int fontHeight = tk::FontHeight(1) > 0 ? tk::FontHeight(1) : kDefaultFontHeight;
  for (const FieldPlace& place : kFieldPlaces) {
    if (place.page != m_nCurPage) continue;
    const RECT& box = place.box;
    CControl* control = nullptr;
    if (place.multiLine) {
      // Columns assume a character half as wide as the font is high. With a height of 12, field
      // 15's box of 120 by 48 gives 20 columns and 4 rows.
      auto* edit = new CCtrlMultiEdit(kShownBytes, box.right / (fontHeight / 2), box.bottom / fontHeight, true);
      AddControl(edit, -1);
      edit->Create(this, 1, box.left, box.top, box.right, box.bottom);
      control = edit;
    } else {
      auto* edit = new CCtrlEdit;
      AddControl(edit, -1);
      edit->Create(this, 1, -1, kWhite, 1, box.left, box.top, box.right, box.bottom);
      control = edit;
    }
    if (card != nullptr) control->SetText(card->GetField(place.field).c_str());
    control->SetEnable(m_nMode == kEditable);
    m_controls[static_cast<std::size_t>(place.field)] = control;
  }
  SetFocus();
}

// Only fields with a control on the current page are written; the other page's fields keep what
// the card already holds. A control with null text stores an empty string.
void CNameCardWnd::Save() {
  TRACE_SCOPE("CNameCardWnd::Save");
  CNameCard* card = ShownCard();
  if (card == nullptr) return;
  for (int field = 0; field < kFields; ++field) {
    if (const CControl* control = m_controls[static_cast<std::size_t>(field)]) {
      const char* text = control->GetText();
      card->AssignInfo(field, text != nullptr ? text : "");
    }
  }
  // The card shown is the player's own here: the request sends the own card.
  if (g_pSelfData != nullptr) g_pSelfData->m_nameCard = *card;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Update_Self_NameCard();
}

// Pages are numbered 0 and 1, so subtracting from 1 turns either into the other.
void CNameCardWnd::SwitchPage() { SwitchToPage(1 - m_nCurPage); }

bool CNameCardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNameCardWnd::Msg");
  if (code == kNtClicked && m_pSave != nullptr && second == CtrlParam(m_pSave)) {
    Save();
    return true;
  }
  if (code == kNtClicked && m_pPageButton != nullptr && second == CtrlParam(m_pPageButton)) {
    SwitchPage();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CNameCardWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }
