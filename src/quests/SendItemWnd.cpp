/*
 * Lays out rows that pair an item slot with a name input and builds the answer from the complete
 * ones. The base class handles the buttons and calls BuildAnswer and IsNameInput, so this class
 * only supplies the rows. Items return to their packs in the destructor, so this happens after OK
 * as well as after Cancel.
 */
#include "quests/SendItemWnd.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"

IMPLEMENT_TAGCLASS(CSendItemWnd, CPromptFormWnd)
IMPLEMENT_WINDOWS_STATE(CSendItemWnd, 126)

namespace {

constexpr int kCmdSendItem = 851;
constexpr POINT kSendItemOkPlace{77, 265};
constexpr POINT kSendCancelPlace{192, 265};
constexpr POINT kFirstSendSlot{40, 110};
constexpr POINT kFirstName{160, 121};
// Added once per row to both columns: slots at y 110, 162 and 214, names at 121, 173 and 225.
constexpr int kSlotRowPitch = 52;
constexpr int kNameBoxWidth = 118;
constexpr int kNameBoxHeight = 14;
constexpr int kNameFont = 1;
constexpr int kNameFontSize = 12;

}  // namespace

CSendItemWnd::CSendItemWnd() : CPromptFormWnd(kCmdSendItem) {}

CSendItemWnd::~CSendItemWnd() {
  TRACE_SCOPE("CSendItemWnd::~CSendItemWnd");
  // The window's slots are the whole hand-in pack: whatever it still holds goes back.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackSend, 0);
}

void CSendItemWnd::OnCreate() {
  TRACE_SCOPE("CSendItemWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  CCtrlButtonS* ok = CCtrlButtonS::AddTo(this, kSendItemOkPlace.x, kSendItemOkPlace.y, tk::kOkButtonType);
  // This also fixes the NPC that gets the answer, so it belongs to the window's creation.
  SetUpAnswer(ok, CCtrlButtonS::AddTo(this, kSendCancelPlace.x, kSendCancelPlace.y, tk::kCancelButtonType));
  for (int row = 0; row < kRows; ++row) {
    auto* slot = new CCtrlGoodIcon;
    AddControl(slot, -1);
    slot->Create(this, kFirstSendSlot.x, kFirstSendSlot.y + kSlotRowPitch * row, CCtrlGoodIcon::kPackSend, row);
    m_slots[static_cast<std::size_t>(row)] = slot;
    auto* name = new CChoiceEdit;
    AddControl(name, -1);
    name->Create(this, kNameFont, kNameFontSize, kWhite, 1, kFirstName.x, kFirstName.y + kSlotRowPitch * row,
                 kNameBoxWidth, kNameBoxHeight);
    name->SetMaxLen(kNameBytes);
    m_names[static_cast<std::size_t>(row)] = name;
  }
}

std::string CSendItemWnd::BuildAnswer() const {
  TRACE_SCOPE("CSendItemWnd::BuildAnswer");
  std::string answer;
  for (int row = 0; row < kRows; ++row) {
    CCtrlGoodIcon* slot = m_slots[static_cast<std::size_t>(row)];
    const CChoiceEdit* name = m_names[static_cast<std::size_t>(row)];
    const CGoodRecord* good = slot != nullptr ? slot->GetGood() : nullptr;
    // An incomplete row is skipped without a message, and the other rows are still sent.
    if (good == nullptr || good->Wire().id == 0 || name == nullptr || name->GetText()[0] == '\0') continue;
    // A separator goes in only between rows, so the answer has no trailing NUL. Item 501 for "A"
    // in the first row and 502 for "B" in the third give 501, A, 502, B with three NULs.
    if (!answer.empty()) answer.push_back('\0');
    answer += std::to_string(static_cast<std::int32_t>(good->Wire().id));
    answer.push_back('\0');
    answer += name->GetText();
  }
  return answer;
}

bool CSendItemWnd::IsNameInput(const CControl* control) const {
  // m_names holds only CChoiceEdit controls, which makes the cast in the base class's Msg valid.
  return std::find(m_names.begin(), m_names.end(), control) != m_names.end();
}
