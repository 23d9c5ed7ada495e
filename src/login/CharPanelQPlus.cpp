/*
 * Shows the chosen character's details and starts the game with it. The record is looked up again
 * at each click and each draw, so a changed selection shows without any notice to this panel. An
 * empty slot draws no details and cannot be started, whatever state the start button is in.
 */
#include "login/CharPanelQPlus.h"

#include <cstdio>
#include <cstring>

#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "login/CharPanelQ.h"
#include "login/JobNames.h"
#include "login/SelectCharWndQ.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CCharPanelQPlus, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCharPanelQPlus, CCharPanelQPlus::kSkin)

namespace {

constexpr int kStartButton = 78;
constexpr int kDetailX = 35;
constexpr int kFirstDetailY = 65;
constexpr int kLinePitch = 16;
constexpr int kAccentColor = 1;
constexpr int kDetailFont = 1;

// Null stands for both no client block and an empty slot, which is told by its blank name.
const CharSlotRecord* SelectedRecord() {
  if (g_pClientData == nullptr) return nullptr;
  const CharSlotRecord& record = g_pClientData->m_charList[g_pClientData->m_selChar % CClientData::kCharSlots];
  return record.name[0] != '\0' ? &record : nullptr;
}

}  // namespace

CCharPanelQPlus::CCharPanelQPlus() { m_nSkinNumber = kSkin; }

CCharPanelQPlus::~CCharPanelQPlus() { StoreClassState(); }

void CCharPanelQPlus::OnCreate() {
  TRACE_SCOPE("CCharPanelQPlus::OnCreate");
  AddButton(201, 166, &m_pStartBtn, kStartButton, true, false,
            "在上面的角色中选择一个\n点击这里就开始晴岚的历险啦");
}

void CCharPanelQPlus::SetBtEnable(bool on) {
  TRACE_SCOPE("CCharPanelQPlus::SetBtEnable");
  SetEnableIfChanged(m_pStartBtn, on);
}

bool CCharPanelQPlus::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCharPanelQPlus::Msg");
  // Everything but a click on the start button goes to the base window.
  if (code != kNtClicked || ParamCtrl(second) != m_pStartBtn) return CCtrlWindowS::Msg(code, first, second);
  // All three must hold: a character in the slot, no check code picture present, and a game
  // control to send through. When one fails, the click is still used up and nothing is sent.
  if (SelectedRecord() != nullptr && CSelectCharWndQ::GetCheckCodeTex() == nullptr && g_pGameControl != nullptr) {
    // Set before the request goes out, so the hold is already in place while it is being sent.
    if (g_pSelfData != nullptr) g_pSelfData->m_character.m_nInputHold = 1;
    g_pGameControl->SEND_Selchar_SelectChar(nullptr);
  }
  return true;
}

void CCharPanelQPlus::DrawDetails(const CharSlotRecord& record) {
  const std::string name(record.name, strnlen(record.name, sizeof record.name));
  // Each line is built here in turn; snprintf cuts a longer one short and still closes it.
  char line[96];
  std::snprintf(line, sizeof line, "名字： %s", name.c_str());
  // Only the lowest bit of the colour is kept, so the outline argument is 0 or 1.
  const BYTE outline = static_cast<BYTE>(CTextColor::GetTextColor(6).dwColor & 1);
  DrawString(kDetailX, kFirstDetailY, line, m_dwTextColors[kAccentColor], 0, 0, outline, kDetailFont);
  const DWORD plain = GetPaletteColor(CTextColor::GetColorIndex(0));
  std::snprintf(line, sizeof line, "等级： %u", record.level);
  DrawString(kDetailX, kFirstDetailY + kLinePitch, line, plain, 0, 0, 0, kDetailFont);
  // Only 0 gives the first word; any other value gives the second.
  std::snprintf(line, sizeof line, "性别： %s", record.sex == 0 ? "男" : "女");
  DrawString(kDetailX, kFirstDetailY + 2 * kLinePitch, line, plain, 0, 0, 0, kDetailFont);
  std::snprintf(line, sizeof line, "职业： %s", GetClassText(record.classId, record.figureKind));
  DrawString(kDetailX, kFirstDetailY + 3 * kLinePitch, line, plain, 0, 0, 0, kDetailFont);
}

void CCharPanelQPlus::Draw() {
  TRACE_SCOPE("CCharPanelQPlus::Draw");
  // The ornaments come before the base window's drawing and the details after it, so the text ends
  // up on top.
  DrawTextureByNum(39, 237, kOrnament, tk::kInterfacePackage, m_dwOrnamentColor);
  DrawTextureByNum(253, 239, kOrnament, tk::kInterfacePackage, m_dwOrnamentColor);
  // Moves one step with each draw, so the pace follows the drawing rate. The test is for equality:
  // the start value and the step must land exactly on 0xFFFFFFFF, or the sum wraps past it and the
  // colour keeps changing.
  if (m_dwOrnamentColor != 0xFFFFFFFF) m_dwOrnamentColor += kOrnamentStep;
  CCtrlWindowS::Draw();
  if (const CharSlotRecord* record = SelectedRecord()) DrawDetails(*record);
}
