/*
 * Replaces the four textures per page of the base window with a single back texture, picked by
 * page, fold state and interface colour. Turning a page, folding or a change of colour leads to
 * LoadPage, which loads the skin, resizes the window to it and then calls OnLoadPage. While
 * folded, drawing and child messages go through the always-draw list instead of the whole child
 * list. The window also holds one focus record at a time, either a good or a plain data record.
 */
#include "ui/WindowR.h"

#include <algorithm>
#include <cstring>

#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlWindowR, CCtrlWindowQ)

namespace {

constexpr int kTextColorTypes[CCtrlWindowR::kTextColorCount] = {6, 4, 0, 1, 2, 3};

}  // namespace

CCtrlWindowR::CCtrlWindowR() {
  m_nKind = kKindButtonR;
  for (int i = 0; i < kTextColorCount; ++i) {
    m_dwTextColors[i] = GetPaletteColor(CTextColor::GetColorIndex(kTextColorTypes[i]));
  }
}

void CCtrlWindowR::UpdateColorVariant() {
  const int colour = GetLiveControlColor(m_nKind);
  // Colours 1 to 3 become variants 0 to 2 and other values fall back to 0, as does a variant that
  // the skin set does not have.
  m_nColorVariant = colour >= 1 && colour <= 3 ? colour - 1 : 0;
  if (m_nColorVariant >= m_nVariantsPerState) m_nColorVariant = 0;
}

int CCtrlWindowR::SkinNumber() const {
  // Each page takes two runs of variants, open then folded: with base 1000, 4 variants, page 1,
  // folded and variant 2 this is 1000 + 8 + 4 + 2 = 1014.
  return m_nSkinBase + m_nVariantsPerState * m_nCurPage * 2 + (m_nState == kStateFolded ? m_nVariantsPerState : 0) +
         m_nColorVariant;
}

bool CCtrlWindowR::Create(CControl* parent, int x, int y, int, int pageCount, int page) {
  TRACE_SCOPE("CCtrlWindowR::Create");
  m_nPageCount = pageCount;
  m_nCurPage = page >= 0 && page < pageCount ? page : 0;
  UpdateColorVariant();
  ITexture* skin = tk::NewTexture();
  int width = 0;
  int height = 0;
  DWORD style = kStyleNoBack;
  if (tk::LoadTexture(skin, tk::kInterfacePackage, SkinNumber())) {
    width = skin->GetWidth();
    height = skin->GetHeight();
    style = kStyleOwnBack | kStyleTextureBack;
  } else {
    tk::DeleteTexture(skin);
  }
  MakePageAreas(width, height);
  return CControl::Create(parent, x, y, width, height, style, 0xFFFFFFFF, skin);
}

void CCtrlWindowR::LoadPage() {
  TRACE_SCOPE("CCtrlWindowR::LoadPage");
  UpdateColorVariant();
  ITexture* skin = tk::NewTexture();
  if (tk::LoadTexture(skin, tk::kInterfacePackage, SkinNumber())) {
    SetBack(m_dwBackColor, skin, 0);
    m_dwStyle = kStyleOwnBack | kStyleTextureBack;
    ReSize(skin->GetWidth(), skin->GetHeight());
  } else {
    tk::DeleteTexture(skin);
    SetBack(m_dwBackColor, nullptr, 0);  // an owned old skin goes too
    m_dwStyle = kStyleNoBack;
    ReSize(0, 0);
  }
  // Called after a failed load too, when the window has no back and a size of zero.
  OnLoadPage(m_nColorVariant);
}

bool CCtrlWindowR::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlWindowR::Msg");
  if (code == kNtClicked && second != 0) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pCloseBtn) {
      OnClickCloseButton();
      return true;
    }
    if (sender == m_pSwitchBtn) {
      OnClickSwitchButton();
      return true;
    }
  }
  return CControl::Msg(code, first, second);
}

bool CCtrlWindowR::IsBodyChild(const CControl* child) const {
  return child != m_pSwitchBtn && child != m_pCloseBtn && CCtrlWindowQ::IsBodyChild(child);
}

void CCtrlWindowR::RemoveBodyChildControl() {
  TRACE_SCOPE("CCtrlWindowR::RemoveBodyChildControl");
  RemoveBodyChildren();
}

void CCtrlWindowR::SwitchToPage(int page) {
  TRACE_SCOPE("CCtrlWindowR::SwitchToPage");
  if (page == m_nCurPage || page < 0 || page >= m_nPageCount) return;
  RemoveBodyChildControl();
  // SkinNumber reads the page, so it must change before LoadPage; OnCreate comes last and builds
  // its controls in a window that already has the new size.
  m_nCurPage = page;
  LoadPage();
  OnCreate();
}

int CCtrlWindowR::PointInPage(int x, int y) {
  for (size_t j = 0; j < m_pageAreas.size(); ++j) {
    const RECT& area = m_pageAreas[j];
    if (PointInRect(x, y, area.left, area.top, area.right - area.left, area.bottom - area.top)) {
      return static_cast<int>(j);
    }
  }
  return m_pBackTex != nullptr && y < m_pBackTex->GetHeight() ? -1 : -2;
}

void CCtrlWindowR::OnClickSwitchButton() {
  TRACE_SCOPE("CCtrlWindowR::OnClickSwitchButton");
  if (m_pSwitchBtn == nullptr) return;
  // The state is read from the button instead of being flipped, so the window and its button
  // agree.
  m_nState = m_pSwitchBtn->IsStateSet() ? kStateFolded : kStateFull;
  LoadPage();
}

void CCtrlWindowR::AddAlwaysDraw(CControl* control) {
  if (std::find(m_alwaysDraw.begin(), m_alwaysDraw.end(), control) == m_alwaysDraw.end()) {
    m_alwaysDraw.push_back(control);
  }
}

void CCtrlWindowR::RemoveAlwaysDraw(CControl* control) {
  if (control == nullptr) {
    m_alwaysDraw.clear();
    return;
  }
  const auto it = std::find(m_alwaysDraw.begin(), m_alwaysDraw.end(), control);
  if (it != m_alwaysDraw.end()) m_alwaysDraw.erase(it);
}

void CCtrlWindowR::SetFocusGood(CGoodRecord* record, bool flag) {
  // The two focus records exclude each other: setting either one clears the other, even when the
  // new record is refused.
  m_pFocusData = nullptr;
  // With the flag set an empty record counts as none; without it an empty record is kept and
  // reported to the service.
  if (record == nullptr || (record->IsEmpty() && flag)) {
    m_pFocusGood = nullptr;
    return;
  }
  m_pFocusGood = record;
  if (GetToolkitServices().setFocusGood) GetToolkitServices().setFocusGood(record);
}

void CCtrlWindowR::SetFocusData(void* record, bool flag) {
  m_pFocusGood = nullptr;
  WORD kind = 0;
  // Copying the bytes reads the kind without assuming the record's type or alignment.
  if (record != nullptr) std::memcpy(&kind, record, sizeof(kind));
  m_pFocusData = record == nullptr || (kind == 0 && flag) ? nullptr : record;
}

void CCtrlWindowR::ClearFocus() {
  m_pFocusGood = nullptr;
  m_pFocusData = nullptr;
}

CControl* CCtrlWindowR::ChildMsg(int code, WPARAM first, LPARAM second) {
  if (!IsFolded()) return CCtrlWindowQ::ChildMsg(code, first, second);
  for (CControl* child : m_alwaysDraw) {
    // The list holds plain pointers, so HasChild is asked before the control is used. The first
    // control that handles the message ends the search.
    if (HasChild(child) && child->IsEnabled() && child->Msg(code, first, second)) return child;
  }
  return nullptr;
}

void CCtrlWindowR::DrawBody() {
  if (!IsFolded()) {
    CControlContainer::Draw();
    return;
  }
  CControl::Draw();
  for (CControl* control : m_alwaysDraw) DrawControl(control);
}

void CCtrlWindowR::Draw() {
  TRACE_SCOPE("CCtrlWindowR::Draw");
  const int colour = GetLiveControlColor(m_nKind);
  // The variant is the colour less one, so colour 2 matches variant 1; a colour outside 1 to 3
  // leaves the present skin in place.
  if (colour >= 1 && colour <= 3 && colour != m_nColorVariant + 1) LoadPage();
  DrawBody();
}
