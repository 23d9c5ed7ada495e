// The dispatch of the feature rows and the operations they share.
#include <algorithm>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "ui/CtrlLifetime.h"
#include "ui/WindowS.h"

FeatureWndServicesTable& FeatureWndServices() {
  static FeatureWndServicesTable table;
  return table;
}

bool CMainWnd::ManageFeatureChild(int id, WPARAM wParam, LPARAM lParam) {
  return CFeatureWndCommands(*this).Run(id, wParam, lParam);
}

bool CFeatureWndCommands::Run(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::Run");
  for (std::span<const Row> table : {TradeRows(), SocialRows(), ArenaRows()}) {
    const auto row = std::ranges::find(table, id, &Row::id);
    if (row == table.end()) continue;
    if (row->stage == WndStage::kInGame && m_root.m_nStage != kCmdStageInGame) return true;
    if (row->handler) {
      (this->*row->handler)(wParam, lParam);
    } else {
      CControl** member = row->member ? &(m_root.*row->member) : Slot(row->className);
      m_root.RunWndOp({member, row->className, row->createPage}, row->shape.For(wParam), id, wParam, lParam);
    }
    return true;
  }
  return false;
}

CControl** CFeatureWndCommands::Slot(const char* className) { return &m_root.m_featureWnds[className]; }

bool CFeatureWndCommands::IsOpen(const char* className) { return *Slot(className) != nullptr; }

void CFeatureWndCommands::Close(const char* className) { m_root.RemoveStageWindow(Slot(className)); }

CControl* CFeatureWndCommands::Open(const char* className, bool focus, int page) {
  return m_root.OpenFixedWnd(className, Slot(className), page, focus);
}

CControl* CFeatureWndCommands::OpenWithParam(const char* slotName, const char* className, std::uintptr_t param,
                                             bool focus) {
  TRACE_SCOPE("CFeatureWndCommands::OpenWithParam");
  CControl** member = Slot(slotName);
  if (*member) return *member;
  const CTagClass* record = CTagClass::FindType(className);
  CCtrlBaseTag* object = record ? record->CreateObject(param) : nullptr;
  if (!object || !object->IsKindOf(TAGCLASS(CControl))) {
    delete object;
    DebugPrintf("CMainWnd: window class %s is not available\n", className);
    return nullptr;
  }
  auto* window = static_cast<CControl*>(object);
  *member = window;
  m_root.AddControl(window, -1);
  m_root.EnterStageList(member);
  if (window->IsKindOf(TAGCLASS(CCtrlWindowS))) static_cast<CCtrlWindowS*>(window)->Create(&m_root, 0);
  if (focus && *member == window) window->SetFocus();
  return *member;
}

void CFeatureWndCommands::Send(int id, WPARAM wParam, LPARAM lParam) { m_root.Msg(id, wParam, lParam); }
