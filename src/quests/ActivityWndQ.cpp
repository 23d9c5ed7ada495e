/*
 * Turns a form number into a window, gathers its item and inputs, and sends them as one answer.
 * CreateActivityWnd picks the class and stamps the number that BuildAnswer and the root command
 * rely on. Each form's OnCreate fills m_inputs from a table, and that order serves both the
 * answer's fields and the index given to Combo. Msg leads choice requests to ChoicesFor and the
 * buttons to OnOK and OnCancel, which end in the same root command. The NPC id is shared by the
 * forms, so the newest one sets it.
 */
#include "quests/ActivityWndQ.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/FormFields.h"
#include "quests/PartnerChoices.h"
#include "quests/QuestWndHelpers.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "quests/Wiring.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CActivityWndQ, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CActivityOrbiWndQ, CActivityWndQ)
IMPLEMENT_TAGCLASS(CActivityNuviWndQ, CActivityWndQ)
IMPLEMENT_TAGCLASS(CActivityWaloWndQ, CActivityWndQ)
IMPLEMENT_TAGCLASS(CActivityVeskWndQ, CActivityWndQ)
IMPLEMENT_TAGCLASS(CActivityNetBoyWndQ, CActivityWndQ)
IMPLEMENT_WINDOWS_STATE(CActivityOrbiWndQ, 111)
IMPLEMENT_WINDOWS_STATE(CActivityNuviWndQ, 112)
IMPLEMENT_WINDOWS_STATE(CActivityWaloWndQ, 113)
IMPLEMENT_WINDOWS_STATE(CActivityVeskWndQ, 114)
IMPLEMENT_WINDOWS_STATE(CActivityNetBoyWndQ, 154)

std::int32_t CActivityWndQ::s_nNpcId = 0;

namespace {

constexpr POINT kFormOkPlace{42, 40};  // y counted up from the bottom edge
constexpr POINT kFormCancelPlace{173, 40};
// The slots are made with this number and their items go back by it, so the two uses must stay
// equal.
constexpr int kItemPack = 22;
constexpr POINT kFirstSlot{24, 33};
constexpr int kSlotPitch = 49;
constexpr int kSlotLockPicture = 3257;
// Where the lock stands over slots 1 to 4.
constexpr int kLockX[CActivityWndQ::kSlots - 1] = {74, 123, 172, 221};
constexpr int kInputBytes = 100;
// The prompt kind that opens a form is its number + 12 (form 6 comes from kind 25).
constexpr int kKindOffset = 12;
constexpr int kNetBoyKind = 25;
// Form 6's inputs and free text.
constexpr int kNetBoyX = 95;
constexpr POINT kNetBoyTextPlace{95, 120};
constexpr SIZE kNetBoyTextSize{146, 44};
constexpr int kNetBoyTextBytes = 256;
constexpr int kNetBoyTextColumns = 26;
constexpr int kNetBoyTextLines = 3;

}  // namespace

// The kind hook answers -1 for a window of another class and for null, as dynamic_cast yields null
// for both.
void InstallActivityWnd() {
  FeatureWndCalls().createActivityWnd = [](int form) -> CControl* { return CActivityWndQ::CreateActivityWnd(form); };
  FeatureWndCalls().activityKind = [](CControl* window) {
    const auto* form = dynamic_cast<const CActivityWndQ*>(window);
    return form != nullptr ? form->GetKind() : -1;
  };
}

CActivityWndQ* CActivityWndQ::CreateActivityWnd(int form) {
  TRACE_SCOPE("CActivityWndQ::CreateActivityWnd");
  CActivityWndQ* window = nullptr;
  switch (form) {
    case 2: window = new CActivityOrbiWndQ; break;
    case 3: window = new CActivityNuviWndQ; break;
    case 4: window = new CActivityWaloWndQ; break;
    case 5: window = new CActivityVeskWndQ; break;
    case 6: window = new CActivityNetBoyWndQ; break;
    default: return nullptr;
  }
  // The constructors do not know the number; a form made without this line would keep kind 0 and
  // answer with 12.
  window->m_nKind = form;
  return window;
}

CActivityWndQ::CActivityWndQ() { s_nNpcId = TalkNpc(); }

// The handed-in items go back to the bag.
CActivityWndQ::~CActivityWndQ() {
  TRACE_SCOPE("CActivityWndQ::~CActivityWndQ");
  // Runs however the form ends, after OK as well as after cancel. The slots are null in form 6 and
  // in a form destroyed before OnCreate.
  for (CCtrlGoodIcon* slot : m_slots) {
    const CGoodRecord* good = slot != nullptr ? slot->GetGood() : nullptr;
    if (good != nullptr && !good->IsEmpty()) CCtrlGoodIcon::ReturnItems(kItemPack, good->Wire().id);
  }
}

void CActivityWndQ::AddButtons() {
  // The places count up from the bottom edge, so the height must be set by now: a height of 300
  // puts both buttons at 260.
  m_pOk = CCtrlButtonS::AddTo(this, kFormOkPlace.x, m_nHeight - kFormOkPlace.y, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, kFormCancelPlace.x, m_nHeight - kFormCancelPlace.y, tk::kCancelButtonType);
}

void CActivityWndQ::OnCreate() {
  TRACE_SCOPE("CActivityWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  AddButtons();
  for (int i = 0; i < kSlots; ++i) {
    auto* slot = new CCtrlGoodIcon;
    AddControl(slot, -1);
    // The slots stand at x 24, 73, 122, 171 and 220. kLockX lies one pixel to the right of the
    // last four, so a new pitch needs new lock places.
    slot->Create(this, kFirstSlot.x + kSlotPitch * i, kFirstSlot.y, kItemPack, i);
    // Only the first slot takes an item.
    if (i > 0) slot->SetEnable(false);
    m_slots[static_cast<std::size_t>(i)] = slot;
  }
  m_pLock.reset(tk::NewTexture());
  tk::LoadTexture(m_pLock.get(), tk::kInterfacePackage, kSlotLockPicture);
}

// Inputs are appended in table order, whatever their type. A table of combos alone leaves the
// focus untouched.
void CActivityWndQ::AddInputs(std::initializer_list<InputPlace> places, int x) {
  TRACE_SCOPE("CActivityWndQ::AddInputs");
  for (const InputPlace& place : places) {
    if (place.combo)
      AddInput(formfields::AddChoice(this, x, place.y, place.width, kInputBytes));
    else
      AddInput(formfields::AddEdit(this, x, place.y, place.width, kInputBytes));
  }
  // The first plain input takes the focus: a focused combo would open its drop-down at once.
  const auto plain = std::find_if(m_inputs.begin(), m_inputs.end(),
                                  [](const CControl* input) { return dynamic_cast<const CChoiceEdit*>(input) == nullptr; });
  if (plain != m_inputs.end()) (*plain)->SetFocus();
}

// Null for an index past the end and for a plain input. ChoicesFor compares its argument with this
// result, so Msg must not let a null combo through.
CChoiceEdit* CActivityWndQ::Combo(std::size_t input) const {
  return input < m_inputs.size() ? dynamic_cast<CChoiceEdit*>(m_inputs[input]) : nullptr;
}

void CActivityWndQ::OnDraw() {
  TRACE_SCOPE("CActivityWndQ::OnDraw");
  CCtrlWindowS::OnDraw();
  if (!m_pLock) return;
  for (const int x : kLockX) tk::DrawTextureNL(m_nScreenX + x, m_nScreenY + kFirstSlot.y, m_pLock.get(), 0xFFFFFFFF);
}

bool CActivityWndQ::InputsFilled() const {
  return std::all_of(m_inputs.begin(), m_inputs.end(),
                     [](const CControl* input) { return !formfields::TextOf(input).empty(); });
}

// An item in slot 0 (or, with slot 0 empty, in any other slot).
bool CActivityWndQ::HasItem() const {
  return std::any_of(m_slots.begin(), m_slots.end(), [](CCtrlGoodIcon* slot) {
    const CGoodRecord* good = slot != nullptr ? slot->GetGood() : nullptr;
    return good != nullptr && !good->IsEmpty();
  });
}

bool CActivityWndQ::CheckBlank() const {
  TRACE_SCOPE("CActivityWndQ::CheckBlank");
  return InputsFilled() && HasItem();
}

const char* CActivityWndQ::BlankAlert() const {
  return "您的提交失败了，可能是以下原因：\n1、没有放入相关物品\n2、相关信息没有填写完整\n请再检查一下！";
}

std::string CActivityWndQ::BuildAnswer() const {
  TRACE_SCOPE("CActivityWndQ::BuildAnswer");
  std::string answer;
  // Form 2 sends 14 and form 5 sends 17; form 6 breaks the rule with 25, where the sum would be
  // 18.
  formfields::AppendField(answer, std::to_string(m_nKind == kLastForm ? kNetBoyKind : m_nKind + kKindOffset));
  for (CCtrlGoodIcon* slot : m_slots) {
    const CGoodRecord* good = slot != nullptr ? slot->GetGood() : nullptr;
    // Empty and missing slots still add a field, with id 0, so the details begin at the same field
    // in all forms.
    formfields::AppendField(answer, formfields::ItemIdText(good != nullptr ? good->Wire().id : 0));
  }
  for (const CControl* input : m_inputs) formfields::AppendField(answer, formfields::TextOf(input));
  // Takes off the separator behind the last detail. With no inputs, the one behind the last slot
  // stays.
  if (!m_inputs.empty()) answer.pop_back();
  return answer;
}

void CActivityWndQ::OnOK() {
  TRACE_SCOPE("CActivityWndQ::OnOK");
  if (!CheckBlank()) {
    g_MsgBoxMgr.PopSimpleAlert(BlankAlert(), 0, 0, nullptr, false);
    return;
  }
  const std::string answer = BuildAnswer();
  // Sent with its size, because the NUL separators would end a plain C string after the kind.
  // Without a game control nothing is sent, yet the root command still follows.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Npc_Msgbox(s_nNpcId, answer.data(), static_cast<int>(answer.size()));
  RootWndMsg(questwnd::kCmdGiftForms, static_cast<WPARAM>(m_nKind), 0);
}

void CActivityWndQ::OnCancel() {
  TRACE_SCOPE("CActivityWndQ::OnCancel");
  RootWndMsg(questwnd::kCmdGiftForms, static_cast<WPARAM>(m_nKind), 0);
}

std::vector<std::string> CActivityWndQ::ChoicesFor(const CChoiceEdit*) const { return {}; }

bool CActivityWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CActivityWndQ::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtChoiceFill) {
    auto* combo = dynamic_cast<CChoiceEdit*>(sender);
    if (combo == nullptr || std::find(m_inputs.begin(), m_inputs.end(), sender) == m_inputs.end())
      return CCtrlWindowS::Msg(code, first, second);
    // The list is made anew for each request, which lets form 5 offer the games of the zone text
    // that stands at that moment.
    formfields::ShowChoices(combo, ChoicesFor(combo));
    return true;
  }
  if (formfields::RunButtons(code, second, m_pOk, m_pCancel, [this] { OnOK(); }, [this] { OnCancel(); })) return true;
  return CCtrlWindowS::Msg(code, first, second);
}

// ---- The five forms ----

void CActivityOrbiWndQ::OnCreate() {
  TRACE_SCOPE("CActivityOrbiWndQ::OnCreate");
  CActivityWndQ::OnCreate();
  // The combo is first in the table, hence Combo(0) in ChoicesFor; moving a row means changing
  // that index.
  AddInputs({{82, true}, {104}, {126}});
}

std::vector<std::string> CActivityOrbiWndQ::ChoicesFor(const CChoiceEdit* combo) const {
  return combo == Combo(0) ? partnerchoices::PartnerZones() : std::vector<std::string>{};
}

void CActivityNuviWndQ::OnCreate() {
  TRACE_SCOPE("CActivityNuviWndQ::OnCreate");
  CActivityWndQ::OnCreate();
  AddInputs({{82}, {104}, {126}});
}

void CActivityWaloWndQ::OnCreate() {
  TRACE_SCOPE("CActivityWaloWndQ::OnCreate");
  CActivityWndQ::OnCreate();
  AddInputs({{82}, {104, true}, {126}});
}

std::vector<std::string> CActivityWaloWndQ::ChoicesFor(const CChoiceEdit* combo) const {
  return combo == Combo(1) ? partnerchoices::AccountKinds() : std::vector<std::string>{};
}

void CActivityVeskWndQ::OnCreate() {
  TRACE_SCOPE("CActivityVeskWndQ::OnCreate");
  CActivityWndQ::OnCreate();
  // Rows 1 and 2, counted from 0, are the combos that ChoicesFor knows by index; 139 narrows the
  // game combo from the usual 167.
  AddInputs({{82}, {104, true}, {126, true, 139}, {148}});
}

std::vector<std::string> CActivityVeskWndQ::ChoicesFor(const CChoiceEdit* combo) const {
  TRACE_SCOPE("CActivityVeskWndQ::ChoicesFor");
  if (combo == Combo(1)) return partnerchoices::PlatformZones();
  if (combo == Combo(2)) return partnerchoices::ZoneGames(formfields::TextOf(Combo(1)));
  return {};
}

void CActivityNetBoyWndQ::OnCreate() {
  TRACE_SCOPE("CActivityNetBoyWndQ::OnCreate");
  // Passes over CActivityWndQ::OnCreate, so no slots or lock picture are made. The destructor,
  // OnDraw and BuildAnswer all cope with those null pointers.
  CCtrlWindowS::OnCreate();
  AddButtons();
  AddInputs({{33}, {55}, {77}, {99}}, kNetBoyX);
  m_pFreeText = formfields::AddFreeText(this, kNetBoyTextPlace.x, kNetBoyTextPlace.y, kNetBoyTextSize.cx,
                                        kNetBoyTextSize.cy, kNetBoyTextBytes, kNetBoyTextColumns, kNetBoyTextLines);
  // Added last, so it is the final field of the answer and must be filled like the others.
  AddInput(m_pFreeText);
}

bool CActivityNetBoyWndQ::CheckBlank() const {
  TRACE_SCOPE("CActivityNetBoyWndQ::CheckBlank");
  // HasItem would be false here for want of slots, and the form could never be sent.
  return InputsFilled();
}

const char* CActivityNetBoyWndQ::BlankAlert() const { return "您的提交失败了，请填写完整您的个人信息！"; }
