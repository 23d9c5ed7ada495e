/*
 * Shows one character figure in a framed window and lets a click select its list slot. On each
 * draw, DrawChar takes sex, kind and looks from the shared client data through TakeFigure, lets
 * Animate step the frame, then fills m_figure for the game window's drawing. The selection lives
 * in the client data, not here, so a click on one slot changes how the others look at their next
 * draw.
 */
#include "login/CharWndQ.h"

#include <cstring>

#include "core/Audio.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "login/CharLooks.h"
#include "ui/ToolkitRender.h"
#include "world/GameWnd.h"

IMPLEMENT_TAGCLASS(CCharWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCharWndQ, 0)

namespace {

constexpr int kSelectionSoundGroup = 1;
constexpr int kSelectionSound = 2;
constexpr float kSmallScale = 0.7f;
constexpr int kFigureDirection = 5;
constexpr int kStandRow = 0;
constexpr int kSelectedRow = 1;

}  // namespace

CCharWndQ::CCharWndQ() = default;

CCharWndQ::~CCharWndQ() { StoreClassState(); }

// The side follows from the kind, so SetKind has to run before creation; a kind that is still -1
// gets the preview side.
void CCharWndQ::OnCreate() {
  TRACE_SCOPE("CCharWndQ::OnCreate");
  const int side = m_nCharKind == kListSlot ? kSlotSide : kPreviewSide;
  ReSize(side, side);
}

int CCharWndQ::FrameTime(const CharActionRow& row, bool doubleRate, bool selected) {
  // A data file may hold 0 as the divisor: it counts as 1.
  const int p = row.value[3] == 0 ? 1 : static_cast<int>(row.value[3]);
  // Doubling before the integer division keeps the half that a plain quotient drops: P 2 and Q 5
  // give 2 draws, 5 at the double rate, and 10 when also selected.
  const int q = static_cast<int>(row.value[4]);
  const int time = (doubleRate ? 2 * q : q) / p;
  return selected ? 2 * time : time;
}

void CCharWndQ::Draw() {
  TRACE_SCOPE("CCharWndQ::Draw");
  if (m_nCharKind == kListSlot) {
    CCtrlWindowS::Draw();
    const bool selected = g_pClientData != nullptr && g_pClientData->m_selChar == m_nSlot;
    DrawTextureByNum(0, 0, selected ? kSelectedFrame : kPlainFrame, tk::kInterfacePackage, m_dwBackColor);
    DrawChar(!selected);
  } else if (m_nCharKind == kPreview) {
    DrawTextureByNum(0, 0, kSelectedFrame, tk::kInterfacePackage, m_dwBackColor);
    DrawChar(false);
  }
}

bool CCharWndQ::TakeFigure(int& sex, int& kind, LooksRecord& looks, int& selected) const {
  if (g_pClientData == nullptr) return false;
  const CClientData& data = *g_pClientData;
  if (m_nCharKind == kPreview) {
    sex = static_cast<int>(data.m_dwPreviewSex);
    kind = static_cast<int>(data.m_dwPreviewKind);
    std::memcpy(&looks, data.m_previewLooks, sizeof looks);
    selected = 0;
    return true;
  }
  if (m_nCharKind != kListSlot) return false;
  const CharSlotRecord& record = data.m_charList[m_nSlot % CClientData::kCharSlots];
  if (record.name[0] == '\0') return false;
  selected = data.m_selChar == m_nSlot ? 1 : 0;
  sex = static_cast<int>(record.sex);
  kind = static_cast<int>(record.figureKind);
  std::memcpy(&looks, record.looks, sizeof looks);
  if (record.level == 0) login::PutDefaultLooks(kind, static_cast<int>(record.classId), sex, looks);
  return true;
}

void CCharWndQ::Animate(int selected, int sex, const LooksRecord& looks) {
  // No null test is needed: DrawChar comes here only after TakeFigure returned true, which
  // requires client data.
  const CharActionRow& row = g_pClientData->m_charInfo.rows[selected != 0 ? kSelectedRow : kStandRow];
  const bool doubleRate = g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl != 0;
  ++m_nFrameCounter;
  // The counter is at least 1 here, so a frame time of 0 advances the animation on every draw.
  if (m_nFrameCounter >= FrameTime(row, doubleRate, selected != 0)) {
    m_nFrameCounter = 0;
    ++m_nFrame;
    if (m_nFrame >= static_cast<int>(row.value[2])) m_nFrame = 0;
  }
  if (selected != m_nLastSelected) {
    m_nLastSelected = selected;
    m_nFrame = 0;
  }
  const BYTE looksByte = reinterpret_cast<const BYTE*>(&looks)[8];
  // m_figure still holds the previous draw's sex, because DrawChar rebuilds it after this call;
  // swapping the two would hide a change of sex. Other looks bytes may change without restarting
  // the animation.
  if (sex != m_figure.sex || looksByte != m_nLastLooksByte) {
    m_area = FigureDrawArea{};
    m_nFrame = 0;
  }
  m_nLastLooksByte = looksByte;
}

void CCharWndQ::DrawChar(bool small) {
  TRACE_SCOPE("CCharWndQ::DrawChar");
  int sex = 0;
  int kind = 0;
  int selected = 0;
  LooksRecord looks{};
  if (!TakeFigure(sex, kind, looks, selected)) return;
  Animate(selected, sex, looks);
  m_looks = looks;
  m_figure = FigureDrawParams{};
  // Points at the member copy, since m_figure outlives this call and the local looks do not.
  m_figure.looks = &m_looks;
  m_figure.light = m_dwBackColor;
  m_figure.direction = kFigureDirection;
  m_figure.sex = sex;
  m_figure.classId = kind;
  m_figure.kind = selected;
  m_figure.frame = m_nFrame;
  m_figure.scale = small ? kSmallScale : 0.0f;
  m_figure.area = &m_area;
  if (small) {
    CGameWnd::DrawLooks(m_nScreenX - 82, m_nScreenY - 73, &m_figure);
  } else {
    CGameWnd::DrawLooks(m_nScreenX - 62, m_nScreenY - 44, &m_figure);
  }
}

bool CCharWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCharWndQ::OnLeftButtonDown");
  // An empty slot keeps the old selection and stays silent, but the click still reaches the base
  // class.
  if (m_nCharKind == kListSlot && g_pClientData != nullptr &&
      g_pClientData->m_charList[m_nSlot % CClientData::kCharSlots].name[0] != '\0') {
    g_pClientData->m_selChar = static_cast<BYTE>(m_nSlot);
    PlayGroupSound(kSelectionSoundGroup, kSelectionSound);
  }
  CCtrlWindowS::OnLeftButtonDown(x, y);
  return false;
}
