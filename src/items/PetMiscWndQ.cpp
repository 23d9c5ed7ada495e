/*
 * Keeps the state the pet service windows share and sends their requests. A service code becomes a
 * skill, the skill a class name, and the tag class registry makes the window. The base Draw looks
 * for the released pet anew, so a request carries the pet id found at the last draw. An OK click
 * runs SendSkill, which zeroes the shared buffer, lets the subclass's OnOk fill it and sends as
 * many bytes as OnOk returned.
 */
#include "items/PetMiscWndQ.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CPetMiscWndQ, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CInputEdit, CCtrlEdit)

CPetMiscWndQ* CPetMiscWndQ::s_pCurrent = nullptr;

namespace {

constexpr int kTradeSkill = 4;
constexpr int kPetSlots = 2;

struct SkillClass {
  int skill;
  const char* className;
};
constexpr SkillClass kSkillClasses[] = {
    {4, "CPetTradeWndQ"},     {5, "CPetParcelWndQ"},    {6, "CPetAdWndQ"},        {7, "CPetSaleWndQ"},
    {10, "CPetComposeWndQ"},  {11, "CPetComposeWndQ"},  {12, "CPetComposeWndQ"},  {13, "CPetComposeWndQ"},
    {15, "CPetTrainWndQ"},    {18, "CDirectComposeWnd"}, {19, "CPetComposeWndQ"},
};

std::array<BYTE, CGameControl::kPetRequestBufferSize>& RequestBuffer() { return CGameControl::PetRequestBuffer(); }

}  // namespace

// ---- Body writer ----

PetSkillBodyWriter::PetSkillBodyWriter() { RequestBuffer().fill(0); }

std::size_t PetSkillBodyWriter::Room() const { return RequestBuffer().size() - m_nSize; }

// Takes the whole block or none: a refused Put leaves size and bytes as they were. The size
// therefore stays within the buffer, and the subtraction in Room cannot wrap.
bool PetSkillBodyWriter::Put(const void* data, std::size_t length) {
  if (length > Room()) return false;
  if (length != 0) std::memcpy(RequestBuffer().data() + m_nSize, data, length);
  m_nSize += length;
  return true;
}

// Touches only bytes already written and leaves the size alone.
void PetSkillBodyWriter::PatchDword(std::size_t offset, DWORD value) {
  if (offset + sizeof value <= m_nSize) std::memcpy(RequestBuffer().data() + offset, &value, sizeof value);
}

// ---- Base ----

CPetMiscWndQ::CPetMiscWndQ() { s_pCurrent = this; }

CPetMiscWndQ::~CPetMiscWndQ() {
  // A newer window may have taken over as the current one, and destroying the older must not clear
  // it.
  if (s_pCurrent == this) s_pCurrent = nullptr;
}

// The loop runs upward, so the lowest set bit among 5-29 wins: 512 is bit 9 and gives skill 10,
// while 18 has no such bit and stays 18.
int CPetMiscWndQ::SkillOfCode(int code) {
  for (int bit = 5; bit <= 29; ++bit)
    if ((static_cast<DWORD>(code) & (1u << bit)) != 0) return bit + 1;
  return code;
}

CPetMiscWndQ* CPetMiscWndQ::CreatePetMiscWnd(int code, int value) {
  TRACE_SCOPE("CPetMiscWndQ::CreatePetMiscWnd");
  const int skill = SkillOfCode(code);
  for (const SkillClass& entry : kSkillClasses) {
    if (entry.skill != skill) continue;
    const CTagClass* record = CTagClass::FindType(entry.className);
    CCtrlBaseTag* object = record != nullptr ? record->CreateObject() : nullptr;
    auto* window = dynamic_cast<CPetMiscWndQ*>(object);
    // Covers an unknown class name, a failed creation and an object of another type; delete on
    // null does nothing.
    if (window == nullptr) {
      delete object;
      return nullptr;
    }
    window->m_nSkill = skill;
    window->m_nOpenValue = value;
    return window;
  }
  return nullptr;
}

void CPetMiscWndQ::InitPetData(int skill, const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CPetMiscWndQ::InitPetData");
  if (skill != kTradeSkill || g_pGameData == nullptr) return;
  std::vector<CGoodRecord>& goods = TalkRecord().m_goodsMenu;
  // Cleared before the body is tested, so a reply without a body leaves an empty list, not the
  // former goods.
  goods.clear();
  if (body == nullptr) return;
  // Whole records only: 400 bytes hold two records of 156, and the last 88 bytes are ignored.
  for (std::size_t at = 0; at + CGoodRecord::kWireSize <= length; at += CGoodRecord::kWireSize)
    goods.emplace_back().LoadWire(body + at);
}

bool CPetMiscWndQ::SetFocus() {
  s_pCurrent = this;
  return CCtrlWindowS::SetFocus();
}

void CPetMiscWndQ::SetOKButton(int x, int y, int skin) {
  m_pOkButton = new CCtrlButtonS;
  AddControl(m_pOkButton, -1);
  m_pOkButton->Create(this, x, y, skin, 1);
}

void CPetMiscWndQ::SendSkill() {
  TRACE_SCOPE("CPetMiscWndQ::SendSkill");
  CGameControl::PetRequestBuffer().fill(0);
  const std::size_t length = OnOk();
  if (length == 0 || length > CGameControl::kPetRequestBufferSize || g_pGameControl == nullptr) return;
  g_pGameControl->SEND_PetSkill(m_dwPetId, kServiceRequest, m_nSkill, length, 0);
}

bool CPetMiscWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPetMiscWndQ::Msg");
  if (code == kNtClicked && m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
    // Sending comes before closing because OnOk reads the window's controls and packs.
    SendSkill();
    if (m_bCloseOnOk != 0) OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPetMiscWndQ::OnClickCloseButton() {
  if (g_pControl != nullptr) g_pControl->Msg(kCmd, 0, 0);
}

void CPetMiscWndQ::TrackPet() {
  const CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot);
  const int count = std::min(kPetSlots, CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackPetSlot));
  // Stays -1 without an active pet; with both slots active the later one wins.
  int released = -1;
  for (int i = 0; slots != nullptr && i < count; ++i)
    if (!slots[i].IsEmpty() && slots[i].GetPetActive() != 0) released = i;
  const DWORD ownPet = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.petId : 0;
  if (released != m_nPetSlot) {
    m_nPetSlot = released;
    m_dwPetId = released >= 0 ? ownPet : 0;
  } else if (released >= 0) {
    m_dwPetId = ownPet;
  } else {
    m_dwPetId = 0;
  }
}

void CPetMiscWndQ::Draw() {
  TrackPet();
  CCtrlWindowS::Draw();
}

// ---- Number field ----

CInputEdit::CInputEdit() { SetMaxLen(kMaxDigits); }

void CInputEdit::InsertChar(BYTE byte) {
  if (byte >= '0' && byte <= '9') CCtrlEdit::InsertChar(byte);
}

void CInputEdit::InsertStr(const char* text) {
  if (text == nullptr) return;
  std::string digits;
  for (const char* p = text; *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  // Text such as "1,250g" has become "1250" by the time the base sees it.
  CCtrlEdit::InsertStr(digits.c_str());
}

void CInputEdit::OnKillFocus() {
  CCtrlEdit::OnKillFocus();
  if (auto* window = dynamic_cast<CPetMiscWndQ*>(m_pParent)) window->OnInputUpdata(this);
}

// ---- Pet load ----

int PetLoadNow() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.petLoad : 0; }

int PetLoadLimit() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.petLoadLimit : 0; }

std::string PetLoadText(int load) {
  const int limit = PetLoadLimit();
  // Without a limit the ratio below would divide by zero; a load of 50 against 200 gives "25.00%".
  if (limit == 0) return "----";
  char text[32];
  std::snprintf(text, sizeof text, "%3.2f%%", load * 100.0 / limit);
  return text;
}

DWORD PetLoadColour(int load) {
  const int limit = PetLoadLimit();
  // A load equal to the limit still gets the normal colour.
  return itemwnd::TextColour(limit != 0 && load > limit ? 5 : 4);
}
