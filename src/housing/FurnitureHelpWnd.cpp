/*
 * Shows one furniture series through three linked selections: series id, piece position and grade
 * index. They are kept as numbers and looked up through g_HomeHelpMgr at each use, so a missing
 * series, piece or grade becomes a null that the callers test. Changes flow downward: a new series
 * rebuilds the grid, a new piece rebuilds the grade buttons, and UpdateCurGrade fits the copy
 * button, crafting button and crafting frame to the current grade. Msg turns clicks and commands
 * into these changes, while OnDraw and Draw paint from the same lookups.
 */
#include "housing/FurnitureHelpWnd.h"

#include <algorithm>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseScene.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CFurnitureHelpWnd, CFurnitureBaseWnd)
IMPLEMENT_WINDOWS_STATE(CFurnitureHelpWnd, 219)

using feature::IsClick;

namespace {

constexpr int kHelpBackground = 7302;
constexpr int kGradeFrame = 7310;
constexpr int kFirstGradeLook = 578;
constexpr int kGradeStep = -68;
// Indexed by GradeButtonIndex - 1, so only button indices 1 and 2 have a highlight; Draw checks
// that range before it reads here.
constexpr int kHighlights[] = {7307, 7308};
constexpr int kGridX = 30;
constexpr int kGridY = 243;
constexpr int kGridStep = 45;
constexpr int kGridColumns = 5;
constexpr int kDescriptionX = 284;
constexpr DWORD kOrange = 0xFFFF9C00;
constexpr RECT kGradePicture{32, 94, 252, 229};
constexpr RECT kSeriesPicture{32, 94, 32 + 220, 94 + 135};
constexpr const char kCopyAlert[] =
    "当前无法复制该家具卡片。#r #r请至晴岚商城购买“白色书签”。#r #r白色书签是可复制各种家具制造卡片的神奇道具。";

// The item grade colour of a grade number, whole alpha.
DWORD GradeColour(int grade) {
  // The grade is handed over shifted left by two bits, so grade 3 goes in as 12. The OR makes the
  // colour opaque whatever alpha the palette entry has.
  return GetPaletteColor(NameColorOf(static_cast<BYTE>(grade << 2))) | 0xFF000000u;
}

}  // namespace

CFurnitureHelpWnd::CFurnitureHelpWnd() { SetAutoId(kId); }

// Works in bytes and always returns 36 of them. A 3-byte name with number 12 gives the name, 31
// dashes and "12"; a name of 36 bytes or more loses its tail to the digits.
std::string CFurnitureHelpWnd::PieceLinkText(const std::string& name, int number) {
  std::string text = name.substr(0, kLinkTextLength);
  text.resize(kLinkTextLength, '-');
  const std::string digits = std::to_string(number);
  text.replace(text.size() - std::min(digits.size(), text.size()), digits.size(), digits);
  return text;
}

// Indices 1 to 4 map to looks 578 to 581, so 3 gives 580.
int CFurnitureHelpWnd::GradeButtonLook(int gradeButtonIndex) {
  return gradeButtonIndex >= 1 && gradeButtonIndex <= 4 ? kFirstGradeLook + gradeButtonIndex - 1 : 0;
}

const CFurnitureSeries* CFurnitureHelpWnd::Series() const { return g_HomeHelpMgr.FindSeries(m_nSeriesId); }

const CFurniture* CFurnitureHelpWnd::CurPiece() const {
  const CFurnitureSeries* series = Series();
  return series != nullptr ? series->GetFurniture(m_nCurPiece) : nullptr;
}

const CFurnitureGrade* CFurnitureHelpWnd::FindCurGrade() const {
  const CFurniture* piece = CurPiece();
  return piece != nullptr ? piece->GetGrade(m_nCurGrade) : nullptr;
}

bool CFurnitureHelpWnd::CheckGrade(int grade) const {
  const CFurniture* piece = CurPiece();
  const CFurnitureGrade* found = piece != nullptr ? piece->GetGrade(grade) : nullptr;
  return found != nullptr && found->m_cardNum > 0;
}

// Rounds the page count up: 15 pieces make one page, 16 make two, and an empty or unknown series
// makes none. The page goes back to 0 before the grid is rebuilt, because UpdateCurPage computes
// its positions from it.
void CFurnitureHelpWnd::SetSeriesId(int seriesId) {
  TRACE_SCOPE("CFurnitureHelpWnd::SetSeriesId");
  m_nSeriesId = seriesId;
  m_nPage = 0;
  const CFurnitureSeries* series = Series();
  const int pieces = series != nullptr ? static_cast<int>(series->m_furniture.size()) : 0;
  m_nPageCount = (pieces + kPiecesPerPage - 1) / kPiecesPerPage;
  UpdateCurPage();
}

// The buttons must exist before the updates at the end, which show or hide them. Scan1stFurniture
// comes before UpdateCurFurniture so that there is a piece to build the grade buttons for. The
// last call matters when no piece was found: UpdateCurFurniture then returns early, and
// UpdateCurGrade still has to hide copying and crafting.
void CFurnitureHelpWnd::OnCreate() {
  TRACE_SCOPE("CFurnitureHelpWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(536, 12, 455);
  m_pPrev = CCtrlButtonS::AddTo(this, 55, 385, 97);
  m_pNext = CCtrlButtonS::AddTo(this, 160, 385, 98);
  m_pCopy = CCtrlButtonS::AddTo(this, 310, 378, 653, "能将白色书签复制成当前页面所对应的家具卡片");
  ApplySharedPlace();
  CreateComposeControls();
  m_pBack = CCtrlButtonS::AddTo(this, 435, 378, 660, "返回上级目录");
  Scan1stFurniture();
  UpdateCurPage();
  UpdateCurFurniture();
  UpdateCurGrade();
}

// Stores the piece's m_position rather than a loop count, since GetFurniture is asked by position.
// When no piece has cards, m_nCurPiece is left as it was, which is -1 in a new window, and OnDraw
// falls back to the series picture.
void CFurnitureHelpWnd::Scan1stFurniture() {
  const CFurnitureSeries* series = Series();
  if (series == nullptr || series->m_cardTotal == 0) return;
  for (const CFurniture& piece : series->m_furniture) {
    if (piece.m_cardTotal == 0) continue;
    m_nCurPiece = piece.m_position;
    return;
  }
}

// Rebuilds the links of the current page from nothing; without a series the list stays empty. The
// first position without a piece ends the page, so the positions of a series have to run without
// gaps.
void CFurnitureHelpWnd::UpdateCurPage() {
  TRACE_SCOPE("CFurnitureHelpWnd::UpdateCurPage");
  m_linkTexts.clear();
  const CFurnitureSeries* series = Series();
  if (series == nullptr) return;
  for (int i = 0; i < kPiecesPerPage; ++i) {
    const int position = m_nPage * kPiecesPerPage + i;
    const CFurniture* piece = series->GetFurniture(position);
    if (piece == nullptr) break;
    // Five cells to a row, 45 pixels apart: entry 7 lies in column 2 of row 1, at x 120 and y 288.
    const int x = kGridX + kGridStep * (i % kGridColumns);
    const int y = kGridY + kGridStep * (i / kGridColumns);
    const bool carded = piece->m_cardTotal != 0;
    // The command carries the position in the whole series, not the cell on the page, so Msg can
    // use it as the new m_nCurPiece directly. Pieces without cards get neither the command nor the
    // name as a tip and are tinted black.
    const CLinkText::Command pick{kId, kPickPiece, position};
    CLinkText link;
    link.kind = 1;
    link.Assign(PieceLinkText(piece->m_name, position + 1).c_str(), x, y, 1, "", carded ? &pick : nullptr,
                carded ? piece->m_name.c_str() : nullptr);
    link.SetPic(kItemPackage, static_cast<WORD>(piece->m_iconNum));
    link.width = link.height = kGridStep - 5;  // the cell, whatever the picture's size
    link.SetColor(carded ? kWhite : kBlack, carded ? kWhite : kBlack, carded ? kWhite : kBlack);
    AddLinkedTextEx(link);
    // Only best grades 2 to 6 get a coloured frame, a second link without a command, set 3 pixels
    // left of and 4 above the picture.
    if (piece->m_bestGrade < 2 || piece->m_bestGrade > 6) continue;
    CLinkText frame;
    frame.kind = 1;
    frame.x = x - 3;
    frame.y = y - 4;
    frame.SetPic(tk::kInterfacePackage, kGradeFrame);
    const DWORD colour = GradeColour(piece->m_bestGrade);
    frame.SetColor(colour, colour, colour);
    AddLinkedTextEx(frame);
  }
}

// The number of grades differs from piece to piece, so the radio group is replaced rather than
// refilled. With no current piece it returns before touching the old group.
void CFurnitureHelpWnd::UpdateCurFurniture() {
  TRACE_SCOPE("CFurnitureHelpWnd::UpdateCurFurniture");
  const CFurniture* piece = CurPiece();
  if (piece == nullptr) return;
  if (m_pGrades != nullptr) RemoveControlVar(m_pGrades);
  m_pGrades = nullptr;
  const int count = static_cast<int>(piece->m_grades.size());
  m_pGrades = new CCtrlRadioGroup;
  AddControl(m_pGrades, -1);
  m_pGrades->Create(this, 518, 58, kFirstGradeLook, count, 0, kGradeStep, true);
  m_nCurGrade = -1;
  for (int i = 0; i < count; ++i) {
    const CFurnitureGrade& grade = piece->m_grades[static_cast<std::size_t>(i)];
    // A grade with cards gets the look of its button index; one without gets only an explanatory
    // tip, if the tab text exists.
    if (grade.m_cardNum > 0) {
      m_pGrades->SetRadioByttonType(GradeButtonLook(grade.m_gradeButtonIndex), i);
    } else if (const CCardHelper* tab = g_SeriesContentMgr.GetGradeTab(i)) {
      m_pGrades->SetRadioTips(tab->m_text.c_str(), i);
    }
    // The first grade whose button index equals the best grade becomes current. With button
    // indices 1, 2, 3 and a best grade of 2, that is entry 1; if none matches, the maximum below
    // turns -1 into entry 0.
    if (m_nCurGrade < 0 && grade.m_gradeButtonIndex == piece->m_bestGrade) m_nCurGrade = i;
  }
  m_nCurGrade = std::max(m_nCurGrade, 0);
  SelectGrade(m_nCurGrade);
  UpdateCurGrade();
}

// Every grade is tested again after SetState, so the buttons without cards end up disabled
// whichever grade was selected.
void CFurnitureHelpWnd::SelectGrade(int grade) {
  if (m_pGrades == nullptr) return;
  m_pGrades->SetState(grade);
  for (int i = 0; i < m_pGrades->GetRadioCount(); ++i)
    if (!CheckGrade(i)) m_pGrades->GetRadio(i)->SetEnable(false);
}

// Copying and crafting are offered only for a grade with cards. The crafting frame gets item index
// 0 when there is no grade, so it does not keep the item of the previous one.
void CFurnitureHelpWnd::UpdateCurGrade() {
  const CFurnitureGrade* grade = FindCurGrade();
  const bool carded = grade != nullptr && grade->m_cardNum > 0;
  ShowControl(m_pCopy, carded);
  ShowControl(m_pComposeButton, carded);
  if (m_pComposeFrame != nullptr) m_pComposeFrame->SetComposeParam(grade != nullptr ? grade->m_itemIndex : 0);
}

// A refused click changes no selection but may explain itself in an alert. SelectGrade runs in
// both cases, so after a refusal the group is put back to m_nCurGrade.
void CFurnitureHelpWnd::OnGradeClick(int grade) {
  if (CheckGrade(grade)) {
    m_nCurGrade = grade;
    UpdateCurGrade();
    m_bHighlight = 0;
  } else if (const CCardHelper* pop = g_SeriesContentMgr.GetGradeTabPop(grade)) {
    g_MsgBoxMgr.PopSimpleAlert(pop->m_text.c_str(), 0, 0, nullptr, true);
  }
  SelectGrade(m_nCurGrade);
}

// The body is 6 bytes: the 32-bit good id followed by the low 16 bits of the item index. They are
// appended one by one so that no structure padding gets between or after them. False means nothing
// was sent, which OnCopy uses to decide on its fallback and alert.
bool CFurnitureHelpWnd::SendCopy(DWORD goodId, int itemIndex) {
  if (goodId == 0 || g_pGameControl == nullptr) return false;
  std::string body(reinterpret_cast<const char*>(&goodId), sizeof goodId);
  const WORD index = static_cast<WORD>(itemIndex);
  body.append(reinterpret_cast<const char*>(&index), sizeof index);
  g_pGameControl->SEND_HouseOper(kCopyRequest, body.data(), body.size());
  return true;
}

// Goods lying in the crafting slots come first, each with its own request. Only if none of them
// was sent is the bag searched for the bookmark that fits the grade, and only if that fails too
// does the alert appear. The crafting slots are emptied back in every case.
void CFurnitureHelpWnd::OnCopy() {
  TRACE_SCOPE("CFurnitureHelpWnd::OnCopy");
  const CFurnitureGrade* grade = FindCurGrade();
  bool sent = false;
  if (grade != nullptr) {
    const CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackCompose);
    const int size = std::min(CComposeFrame::kSlots, CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackCompose));
    // SendCopy stands before "|| sent" on purpose: the other way round, the first success would
    // short-circuit the calls for the remaining slots.
    for (int i = 0; slots != nullptr && i < size; ++i)
      if (!slots[i].IsEmpty()) sent = SendCopy(slots[i].Wire().id, grade->m_itemIndex) || sent;
    // The white bookmark of the grade has the shape GradeButtonIndex + 1; a button whose shape
    // passes 16 bits has none.
    const int64_t shape = int64_t{grade->m_gradeButtonIndex} + 1;
    // The sum is made in 64 bits so that adding 1 cannot overflow, and the bound keeps the cast
    // honest: button index 2 looks for shape 3, while 65535 would otherwise wrap to shape 0.
    if (!sent && shape >= 0 && shape <= 0xFFFF) {
      const CGoodRecord* bookmark = CCtrlGoodIcon::FindGoodByStdModeShape(CCtrlGoodIcon::kPackWholeBag,
                                                                          kBookmarkStdMode, static_cast<WORD>(shape));
      if (bookmark != nullptr) sent = SendCopy(bookmark->Wire().id, grade->m_itemIndex);
    }
  }
  if (!sent) g_MsgBoxMgr.PopSimpleAlert(kCopyAlert, 0, 0, nullptr, true);
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackCompose, 0);
}

bool CFurnitureHelpWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFurnitureHelpWnd::Msg");
  if (code == kId) {
    const int value = static_cast<int>(second);
    switch (static_cast<int>(first)) {
      case kRebuildGrid:
        UpdateCurPage();
        return true;
      case kPickPiece: {
        const CFurnitureSeries* series = Series();
        // A click on the current piece or on a position the series lacks is consumed without a
        // rebuild, so the chosen grade survives a repeated click.
        if (value == m_nCurPiece || series == nullptr || series->GetFurniture(value) == nullptr) return true;
        m_nCurPiece = value;
        UpdateCurPage();
        UpdateCurFurniture();
        return true;
      }
      case kBackToContents:
        feature::RootLater(kId, 0, 0);
        feature::RootLater(CFurnitureContentWnd::kId, 1, 0);
        return true;
      case kPickGrade:
        if (!CheckGrade(value)) return true;
        m_nCurGrade = value;
        SelectGrade(value);
        // Choosing a grade by command turns on the highlight that Draw lays over its button; an
        // accepted click on a grade button turns it off again.
        m_bHighlight = 1;
        return true;
      default:
        break;
    }
  }
  if (code == kNtClicked && m_pGrades != nullptr && ParamCtrl(second) == m_pGrades) {
    OnGradeClick(static_cast<int>(first));
    return true;
  }
  // A negative result means the message was not for the page buttons and goes on to the tests
  // below. A click that leaves the page unchanged is still consumed, but the grid is not rebuilt.
  if (const int page = PageAfterClick(code, second, m_pPrev, m_pNext, m_nPage, m_nPageCount); page >= 0) {
    if (page != m_nPage) {
      m_nPage = page;
      UpdateCurPage();
    }
    return true;
  }
  if (IsClick(code, second, m_pCopy)) {
    OnCopy();
    return true;
  }
  if (IsClick(code, second, m_pBack)) {
    feature::RootLater(kId, kBackToContents, 0);
    return true;
  }
  return CFurnitureBaseWnd::Msg(code, first, second);
}

void CFurnitureHelpWnd::OnDraw() {
  TRACE_SCOPE("CFurnitureHelpWnd::OnDraw");
  DrawTextureByNum(0, 0, kHelpBackground, tk::kInterfacePackage, kWhite);
  DrawPageCounter(m_nPage, m_nPageCount, m_pPrev, m_pNext);
  const CFurnitureSeries* series = Series();
  if (series != nullptr) {
    DrawStringAlign(40, 41, 200, Fmt("收集完成度: %d%%", g_HomeHelpMgr.GetBookTotal()).c_str(), 1, kBlack,
                    0, 0, 0, 0);
    DrawStringAlign(40, 58, 200, g_SeriesContentMgr.m_text.c_str(), 1, kBlack, 0, 0, 0, 0);
  }
  if (const CFurniture* piece = CurPiece()) {
    DrawString(kDescriptionX, 45, piece->m_description.c_str(), kOrange, 0, 0, 0, 0);
    if (const CFurnitureGrade* grade = FindCurGrade()) {
      DrawTextBox(kDescriptionX, 66, grade->m_text, kBlack, 226, 64);
      // The icon is placed in screen coordinates, unlike the neighbouring draws, so the window's
      // origin is added: with the window at 100, 50 the picture spans 132, 144 to 352, 279.
      g_HouseScene.DrawHouseElementIcon(grade->m_itemTex,
                                        RECT{m_nScreenX + kGradePicture.left, m_nScreenY + kGradePicture.top,
                                             m_nScreenX + kGradePicture.right, m_nScreenY + kGradePicture.bottom},
                                        true);
    }
  } else if (const CSeriesIdInContent* content = g_SeriesContentMgr.FindSeriesById(m_nSeriesId)) {
    DrawFitted(content->GetPicture(), kSeriesPicture, kWhite);
  }
  UpdateComposeButton();
}

// The base class draws first, controls included, so that the highlight lands on top of the grade
// button instead of beneath it.
void CFurnitureHelpWnd::Draw() {
  TRACE_SCOPE("CFurnitureHelpWnd::Draw");
  CFurnitureBaseWnd::Draw();
  if (m_bHighlight == 0 || m_pGrades == nullptr) return;
  const CFurnitureGrade* grade = FindCurGrade();
  CCtrlButtonS* button = m_pGrades->GetRadio(m_nCurGrade);
  if (grade == nullptr || button == nullptr || grade->m_gradeButtonIndex < 1 || grade->m_gradeButtonIndex > 2) return;
  tk::SetDrawMode(housing::kAdditive);
  // The button's position is relative to its group, so both offsets are added.
  DrawTextureByNum(m_pGrades->m_nX + button->m_nX, m_pGrades->m_nY + button->m_nY,
                   kHighlights[grade->m_gradeButtonIndex - 1], tk::kInterfacePackage, kWhite);
  // The draw mode outlasts this call; left additive, it would brighten whatever is drawn next.
  tk::SetDrawMode(housing::kAlphaBlend);
}
