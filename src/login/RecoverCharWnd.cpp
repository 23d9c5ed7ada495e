/*
 * Shows the deleted characters held in g_pClientData and turns the player's pick into a restore
 * request. The constructor asks for the list, and OnDraw reads the records afresh each time, so
 * rows appear once they are filled in. A click stores the chosen row in the shared client data;
 * OnRecover asks for confirmation, and the OK command sends that row's name. Closing is left to
 * the parent.
 */
#include "login/RecoverCharWnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "login/LoginShared.h"
#include "login/SelectCharWndQ.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CRecoverCharWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CRecoverCharWnd, CRecoverCharWnd::kSkin)

namespace {

constexpr int kConfirmRecoverButton = 81;
constexpr int kCmdShowPanels = CSelectCharWndQ::kCmdCreateWnd;
// Keeps alpha and red and clears green and blue: white text 0xFFFFFFFF turns into red 0xFFFF0000
// on the chosen row.
constexpr DWORD kSelectedMask = 0xFFFF0000;

// The length is bounded by the field, because a name that fills it has no ending zero.
std::string NameOf(const CharSlotRecord& record) { return {record.name, strnlen(record.name, sizeof record.name)}; }

// The remainder keeps the stored selection inside the array. Callers must have checked
// g_pClientData first.
const CharSlotRecord& SelectedDeleted() {
  return g_pClientData->m_deletedChars[g_pClientData->m_selDeletedChar % CClientData::kDeletedSlots];
}

}  // namespace

CRecoverCharWnd::CRecoverCharWnd() {
  m_nSkinNumber = kSkin;
  m_nSkinBase = GetFrameTexNum(kFrameStyle);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Deleted_Char_Info();
}

CRecoverCharWnd::~CRecoverCharWnd() { StoreClassState(); }

void CRecoverCharWnd::OnCreate() {
  TRACE_SCOPE("CRecoverCharWnd::OnCreate");
  Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
  AddButton(45, 187, &m_pRecoverBtn, kConfirmRecoverButton, true, true,
            "在上面的角色中选择一个，点\n击这里，就可以看到恢复的角\n色了");
  AddButton(230, 187, &m_pCancelBtn, kLeaveButtonType, true, true, "取消恢复角色，回\n到角色登陆界面");
}

// With the default layout x 23 to 313 counts as inside; y 82 to 107 is row 0 and y 108 starts row
// 1. A y of 186 gives 4, past the last row, so callers must check the result.
int CRecoverCharWnd::HitRow(int x, int y) const {
  if (x <= m_nLeft - 12 || x >= m_nRight) return -1;
  return (y - m_nTop) / m_nPitch;
}

bool CRecoverCharWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CRecoverCharWnd::OnLeftButtonDown");
  const int row = HitRow(x, y);
  m_nLastHitRow = row;
  // The range tests come before the array access. An empty slot cannot be chosen, so the earlier
  // selection stays.
  if (row >= 0 && row < kRows && g_pClientData != nullptr && g_pClientData->m_deletedChars[row].name[0] != '\0') {
    g_pClientData->m_selDeletedChar = static_cast<BYTE>(row);
  }
  // The base class gets every click, including those that chose a row.
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// The window does not remove itself; it tells the parent, and the cancel button takes the same
// path.
void CRecoverCharWnd::OnClickCloseButton() {
  if (m_pParent != nullptr) m_pParent->Msg(CSelectCharWndQ::kCmdCloseRecover, 0, 0);
}

void CRecoverCharWnd::OnRecover() {
  TRACE_SCOPE("CRecoverCharWnd::OnRecover");
  // An empty first slot is taken as an empty list, and no question is asked.
  if (g_pClientData == nullptr || g_pClientData->m_deletedChars[0].name[0] == '\0') return;
  const std::string text = "你真的要恢复'" + NameOf(SelectedDeleted()) + "'这个角色吗？";
  g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), CSelectCharWndQ::kCmdRestore, 0, nullptr, false, tk::kOkButtonType,
                               tk::kCancelButtonType);
  if (m_pParent != nullptr) m_pParent->Msg(kCmdShowPanels, 0, 0);
}

bool CRecoverCharWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRecoverCharWnd::Msg");
  if (code == kNtClicked && ParamCtrl(second) == m_pRecoverBtn) {
    OnRecover();
    return true;
  }
  if (code == kNtClicked && ParamCtrl(second) == m_pCancelBtn) {
    OnClickCloseButton();
    return true;
  }
  if (code == kNtEditEnter) return true;
  // The name is read from the selection when the confirmation arrives; it is not carried along
  // from the box. Without a connection object or client data the command is used up and nothing is
  // sent.
  if (code == CSelectCharWndQ::kCmdRestore) {
    if (g_pGameControl != nullptr && g_pClientData != nullptr) {
      g_pGameControl->SEND_Restore_Char(NameOf(SelectedDeleted()).c_str());
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CRecoverCharWnd::OnDraw() {
  TRACE_SCOPE("CRecoverCharWnd::OnDraw");
  if (g_pClientData == nullptr) return;
  for (int i = 0; i < kRows; ++i) {
    const CharSlotRecord& record = g_pClientData->m_deletedChars[i];
    // Skipped slots still keep their place, so the drawn rows match what HitRow computes. Row 2 is
    // drawn at 82 + 52 + 5 = 139, and (139 - 82) / 26 is 2.
    if (record.name[0] == '\0') continue;
    DWORD colour = m_dwTextColors[0];
    if (i == g_pClientData->m_selDeletedChar) colour &= kSelectedMask;
    const int y = m_nTop + i * m_nPitch + 5;
    char level[16];
    std::snprintf(level, sizeof level, "%u", record.level);
    const std::string text(record.text, strnlen(record.text, sizeof record.text));
    DrawString(m_nLeft, y, NameOf(record).c_str(), colour, 0, 0, 0, 1);
    // The remainder keeps the index within the two texts whatever the record holds.
    DrawString(m_nLeft + 105, y, m_sexTexts[record.sex % 2], colour, 0, 0, 0, 1);
    DrawString(m_nLeft + 151, y, level, colour, 0, 0, 0, 1);
    DrawString(m_nLeft + 183, y, text.c_str(), colour, 0, 0, 0, 1);
  }
}
