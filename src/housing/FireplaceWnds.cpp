/*
 * Runs two windows of the magic house. The introduction picks a help card from its kind and draws
 * the house's piece once a message has delivered its record, or a fallback picture until then. The
 * jump window turns two choice fields into a search request, pages through the shared
 * g_HouseSearchList five rows at a time, and sends the text of the selected entry as the jump
 * request. The selection is kept both as a list index, which Jump uses, and as a page row, which
 * OnDraw uses, so the two must change together.
 */
#include "housing/FireplaceWnds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/WishMgr.h"
#include "housing/Doodad.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "housing/HouseText.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CFireplaceIntroWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CFireplaceIntroWnd, 234)
IMPLEMENT_TAGCLASS(CFireplaceJumpWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CFireplaceJumpWnd, 224)

using feature::IsClick;

namespace {

constexpr DWORD kRowText = 0xFFDEDED6;
constexpr int kFirstIntroCard = 8;
constexpr int kIntroCards = 5;
constexpr int kTextureFile = 7;
constexpr int kSearchRequest = 28;
constexpr int kJumpRequest = 29;
// This text is the first choice, the initial text of both fields and the value Search compares
// with to send 0, so these uses must share one string.
constexpr const char kAll[] = "全选";

// A picture of a package scaled to fit a window rectangle.
void DrawFitted(CControl& window, int package, int number, const RECT& rect) {
  ITexture* picture = tk::GetTex(package, number);
  if (picture == nullptr || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return;
  // The smaller ratio keeps the proportions and the whole picture inside: 218 × 106 in the 109 ×
  // 106 kPicture is drawn at min(0.5, 1) = 0.5 from the top left corner.
  const float scale = std::min(static_cast<float>(rect.right - rect.left) / picture->GetWidth(),
                               static_cast<float>(rect.bottom - rect.top) / picture->GetHeight());
  tk::DrawTextureZoom(window.m_nScreenX + rect.left, window.m_nScreenY + rect.top, picture, scale, scale, kWhite);
}

CHouseSearchList& Results() { return g_HouseSearchList; }

}  // namespace

// ---- The introduction ----

CFireplaceIntroWnd::CFireplaceIntroWnd() : m_dwOpened(GetTickCount()) {}

CFireplaceIntroWnd::~CFireplaceIntroWnd() = default;

const CCardHelper* CFireplaceIntroWnd::Card() const {
  // The second modulo brings negative kinds into range: -1 gives -1, then 4, so card 12; kind 7
  // gives 2, so card 10.
  const int kind = ((m_nKind % kIntroCards) + kIntroCards) % kIntroCards;
  return g_SeriesContentMgr.GetCard(kFirstIntroCard + kind);
}

void CFireplaceIntroWnd::OnCreate() {
  TRACE_SCOPE("CFireplaceIntroWnd::OnCreate");
  // The title is built from the kind, so SetParam has to come before OnCreate; a missing card
  // leaves the name empty.
  const CCardHelper* card = Card();
  SetAutoTitle(Fmt("%s介绍", card != nullptr ? card->m_name.c_str() : "").c_str());
  CCtrlWindowSAuto::OnCreate();
  SetTitlePos(m_nWidth / 2, 11);
  SetCloseButton(313, 1, 1);
}

bool CFireplaceIntroWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFireplaceIntroWnd::Msg");
  if (code == kId && first == 6) {
    // The second parameter carries a pointer to the record. Zero keeps the present piece, and the
    // message counts as handled either way.
    if (second != 0) {
      m_pDoodad = std::make_unique<CDoodad>();
      m_pDoodad->SetRecord(reinterpret_cast<const void*>(second));
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CFireplaceIntroWnd::DrawFallbackPicture() {
  switch (m_nKind) {
    case 0:
      g_HouseScene.DrawHouseElementIcon(277, RECT{m_nScreenX + kPicture.left, m_nScreenY + kPicture.top,
                                                  m_nScreenX + kPicture.right, m_nScreenY + kPicture.bottom},
                                        true);
      break;
    case 1:
      g_HouseScene.DrawHouseElementIcon(266, RECT{m_nScreenX + kPicture.left, m_nScreenY + kPicture.top,
                                                  m_nScreenX + kPicture.right, m_nScreenY + kPicture.bottom},
                                        true);
      break;
    case 2:
      DrawFitted(*this, kTextureFile, 232, kPicture);
      break;
    default:
      DrawFitted(*this, kTextureFile, 0, kPicture);
      break;
  }
}

void CFireplaceIntroWnd::OnDraw() {
  TRACE_SCOPE("CFireplaceIntroWnd::OnDraw");
  const CCardHelper* card = Card();
  if (m_pDoodad != nullptr) {
    g_HouseScene.DrawHouseElementIcon(m_pDoodad->GetElementId(),
                                      RECT{m_nScreenX + kPicture.left, m_nScreenY + kPicture.top,
                                           m_nScreenX + kPicture.right, m_nScreenY + kPicture.bottom},
                                      true);
    DrawString(24, 49, Fmt("当前%s摆放位置", card != nullptr ? card->m_name.c_str() : "").c_str(), kBlack, 0, 0, 0, 0);
    DrawString(154, 49, Fmt("坐标: %d, %d", m_pDoodad->GetCellX(), m_pDoodad->GetCellY()).c_str(), kWhite, 0, 0, 0, 0);
  } else {
    DrawFallbackPicture();
    DrawString(154, 49, "[该小屋尚未提供该功能]", kWhite, 0, 0, 0, 0);
  }
  // The last argument grows by one every 128 ms since the window was made, reaching 10 after 1280
  // ms; the unsigned subtraction stays right when the tick count wraps.
  if (card != nullptr && !card->m_text.empty())
    DrawHouseText(m_nScreenX + 144, m_nScreenY + 86, card->m_text.c_str(), kWhite, 184, 105,
                  static_cast<int>((GetTickCount() - m_dwOpened) / 128));
}

// ---- The house jump ----

CFireplaceJumpWnd::~CFireplaceJumpWnd() { Results().Clear(); }

void CFireplaceJumpWnd::OnCreate() {
  TRACE_SCOPE("CFireplaceJumpWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pSearch = CCtrlButtonS::AddTo(this, 345, 37, 462, "搜索");
  m_pJump = CCtrlButtonS::AddTo(this, 96, 291, 657, "传送");
  m_pClose = CCtrlButtonS::AddTo(this, 261, 291, 404, "关闭");
  m_pPrev = CCtrlButtonS::AddTo(this, 75, 253, 312, "上一页");
  m_pNext = CCtrlButtonS::AddTo(this, 281, 253, 313, "下一页");
  // The edit and arrow parameters are references to the members, so one lambda fills both pairs;
  // the arrow is put at the field's right edge, at 71 + 131 = 202 for the name.
  auto makeChoice = [this](int x, int width, CChoiceEdit*& edit, CCtrlButtonS*& arrow) {
    edit = new CChoiceEdit;
    AddControl(edit, -1);
    edit->Create(this, 0, -1, kWhite, 0, x, 40, width, 14);
    edit->m_bTypingAllowed = 0;
    edit->SetText(kAll);
    arrow = CCtrlButtonS::AddTo(this, x + width, 40, 405);
  };
  makeChoice(71, 131, m_pName, m_pNameArrow);
  makeChoice(281, 26, m_pLevel, m_pLevelArrow);
}

// Window coordinates, shared by drawing and hit testing. Rows are 31 apart but 13 high, so row 2
// spans 165 to 178 and the gaps belong to no row.
RECT CFireplaceJumpWnd::RowRect(int row) { return RECT{32, 103 + 31 * row, 32 + 353, 103 + 31 * row + 13}; }

void CFireplaceJumpWnd::PopWishNameSel() {
  TRACE_SCOPE("CFireplaceJumpWnd::PopWishNameSel");
  // Both fields fill the same static choice list, so it is emptied first; the message at the end
  // names the edit the list is for.
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kAll);
  for (int i = 0; i < g_WishMgr.GetWishCount(); ++i)
    if (const CMagicWish* wish = g_WishMgr.GetWish(i); wish != nullptr && wish->m_open != 0)
      CEditPoper::PushChoice(wish->m_name.c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pName));
}

void CFireplaceJumpWnd::PopWishLvlSel() {
  TRACE_SCOPE("CFireplaceJumpWnd::PopWishLvlSel");
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kAll);
  for (int level = 1; level <= kHighestLevel; ++level) CEditPoper::PushChoice(Fmt("%d", level).c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pLevel));
}

void CFireplaceJumpWnd::ClearSelection() {
  m_nSelected = -1;
  m_bSelected = false;
  m_nSelectedRow = -1;
}

void CFireplaceJumpWnd::Search() {
  TRACE_SCOPE("CFireplaceJumpWnd::Search");
  // The new list replaces the old one: a selection in the old list means nothing in it.
  ClearSelection();
  const char* name = m_pName != nullptr ? m_pName->GetText() : "";
  // The kAll entry and a name that FindWishByName does not find both end as wish number 0.
  const CMagicWish* wish = std::strcmp(name, kAll) != 0 ? g_WishMgr.FindWishByName(name) : nullptr;
  const char* level = m_pLevel != nullptr ? m_pLevel->GetText() : "";
  std::string body;
  // The casts fix the layout of the body: the wish as a WORD, then the level as a BYTE, 12 for the
  // text "12" and 0 for kAll.
  Append(body, static_cast<WORD>(wish != nullptr ? wish->m_wishId : 0));
  Append(body, static_cast<BYTE>(std::strcmp(level, kAll) != 0 ? std::atoi(level) : 0));
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kSearchRequest, body.data(), body.size());
}

void CFireplaceJumpWnd::Jump() {
  TRACE_SCOPE("CFireplaceJumpWnd::Jump");
  // The index is looked up again at the click, so no selection and an index without an entry both
  // lead to the alert.
  const CHouseSearchList::Entry* entry = m_bSelected ? Results().GetEntry(m_nSelected) : nullptr;
  if (entry == nullptr) {
    g_MsgBoxMgr.PopSimpleAlert("请选择你想传送的小屋", 0, 0, nullptr, false);
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kJumpRequest, entry->text.data(), entry->text.size());
}

void CFireplaceJumpWnd::StepPage(int delta) {
  TRACE_SCOPE("CFireplaceJumpWnd::StepPage");
  // A row kept across pages would highlight a different house from the one Jump sends.
  ClearSelection();
  const int pages = static_cast<int>(Results().GetPageCount());
  if (pages == 0) return;
  // The casts to int let delta be negative, and adding pages keeps the sum from going below 0:
  // with 4 pages, page 0 stepped by -1 gives 3 and page 3 stepped by 1 gives 0. The zero test
  // above guards the modulo.
  const int page = (static_cast<int>(Results().GetCurPage()) + delta + pages) % pages;
  Results().SetCurPage(static_cast<DWORD>(page));
}

bool CFireplaceJumpWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CFireplaceJumpWnd::OnLeftButtonUp");
  for (int row = 0; row < kRows; ++row) {
    const RECT rect = RowRect(row);
    // The strict comparison leaves out the border and has to match the hover test in OnDraw.
    if (!(rect.left < x && x < rect.right && rect.top < y && y < rect.bottom)) continue;
    // Page 2, row 3 is entry 13. A row without an entry leaves the former selection in place.
    const int index = static_cast<int>(Results().GetCurPage()) * kRows + row;
    if (Results().GetEntry(index) == nullptr) break;
    m_nSelected = index;
    m_bSelected = true;
    m_nSelectedRow = row;
    break;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CFireplaceJumpWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFireplaceJumpWnd::Msg");
  if (IsClick(code, second, m_pNameArrow) || (code == kNtChoiceFill && second == CtrlParam(m_pName))) {
    PopWishNameSel();
    return true;
  }
  if (IsClick(code, second, m_pLevelArrow) || (code == kNtChoiceFill && second == CtrlParam(m_pLevel))) {
    PopWishLvlSel();
    return true;
  }
  if (IsClick(code, second, m_pSearch)) {
    Search();
    return true;
  }
  if (IsClick(code, second, m_pJump)) {
    Jump();
    return true;
  }
  if (IsClick(code, second, m_pClose)) {
    RootWndMsg(kId, 0, 0);
    return true;
  }
  if (IsClick(code, second, m_pPrev) || IsClick(code, second, m_pNext)) {
    StepPage(IsClick(code, second, m_pPrev) ? -1 : 1);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CFireplaceJumpWnd::OnDraw() {
  TRACE_SCOPE("CFireplaceJumpWnd::OnDraw");
  DrawStringAlign(100, 13, 200, "魔法壁炉", 1, kWhite, 0, 0, 0, 0);
  const CHouseSearchList& list = Results();
  if (list.GetPageCount() != 0)
    DrawString(186, 255, Fmt("%u / %u", list.GetCurPage() + 1, list.GetPageCount()).c_str(), kWhite, 0, 0, 0, 0);
  const DWORD shade = GetLiveShade(1);
  const DWORD alpha = shade >> 24;
  const POINT pointer = m_pRootWnd != nullptr ? POINT{m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY}
                                              : POINT{-1, -1};
  for (int row = 0; row < kRows; ++row) {
    const RECT rect = RowRect(row);
    const bool hovered = rect.left < pointer.x && pointer.x < rect.right && rect.top < pointer.y && pointer.y < rect.bottom;
    const bool selected = m_bSelected && m_nSelectedRow == row;
    if (hovered || selected) {
      // The live alpha is cut to 0-63 for a hovered row; the selected row gets 112-127 instead. An
      // alpha of 0xA5 becomes 0x25 or 0x75.
      const DWORD a = selected ? ((alpha & 0x3F) | 0x70) : (alpha & 0x3F);
      tk::FillRect((shade & 0x00FFFFFF) | (a << 24), m_nScreenX + rect.left, m_nScreenY + rect.top, m_nScreenX + rect.right,
                   m_nScreenY + rect.bottom);
    }
    const CHouseSearchList::Entry* entry = list.GetEntry(static_cast<int>(list.GetCurPage()) * kRows + row);
    // Tested after the shading, so an empty row still lights up under the pointer.
    if (entry == nullptr) continue;
    if (!entry->second.empty()) DrawString(rect.left, rect.top, entry->second.c_str(), kRowText, 0, 0, 0, 0);
    if (const CMagicWish* wish = g_WishMgr.FindWish(entry->number); wish != nullptr && !wish->m_name.empty())
      DrawString(rect.left + 144, rect.top, wish->m_name.c_str(), kRowText, 0, 0, 0, 0);
    DrawString(rect.left + 330, rect.top, entry->fourth.c_str(), kRowText, 0, 0, 0, 0);
  }
}
