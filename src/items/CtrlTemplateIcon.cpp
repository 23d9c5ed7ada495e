/*
 * Resolves the icon's item by looking up its template index in the template table on every call,
 * so nothing is cached and an index without a record gives null instead of an item.
 */
#include "items/CtrlTemplateIcon.h"

#include <climits>

#include "core/Trace.h"
#include "gamedata/XmlSimItemMgr.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CCtrlTemplateIcon, CCtrlGoodIcon)

CCtrlTemplateIcon::CCtrlTemplateIcon() { m_bNotifyClick = 1; }

CGoodRecord* CCtrlTemplateIcon::GetGood() {
  CXmlSimItem* item = g_XmlSimItemMgr.FindItem(m_nTemplate);
  return item != nullptr ? item->GetGood() : nullptr;
}

int CCtrlTemplateIcon::GetPackMaxNum(int) { return INT_MAX; }

void CCtrlTemplateIcon::OnDraw() {
  if (m_bSelected != 0 && (m_nHighlightFlags & kHighlightSelected) != 0) {
    DrawTextureByNum(-3, -3, kHighlightTexture, tk::kInterfacePackage, 0xFFFFFFFF);
  }
}
