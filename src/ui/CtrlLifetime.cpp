/*
 * Keeps two program-wide lists: a stack of controls whose code is running and a list of removed
 * children waiting for deletion. Scope fills the stack, Retire adds to the waiting list, and
 * TakeDue hands out a child once IsBusy finds nothing of it on the stack. Forget clears a
 * destroyed control from both.
 */
#include "ui/CtrlLifetime.h"

#include <algorithm>
#include <vector>

#include "core/Trace.h"
#include "ui/Control.h"

namespace {

struct Retired {
  CControlContainer* container;
  CControl* child;
};

// The controls inside a scope, innermost last; an entry is null once its control is destroyed.
std::vector<CControl*>& ScopedControls() {
  static std::vector<CControl*> running;
  return running;
}

std::vector<Retired>& RetiredList() {
  static std::vector<Retired> retired;
  return retired;
}

}  // namespace

// The depth is taken before the push, so the destructor cuts the stack back to it. Scopes must
// therefore end in reverse order.
CCtrlLifetime::Scope::Scope(CControl* control) : m_nDepth(ScopedControls().size()) {
  ScopedControls().push_back(control);
}

CCtrlLifetime::Scope::~Scope() { ScopedControls().resize(m_nDepth); }

bool CCtrlLifetime::IsBusy(const CControl* control) {
  TRACE_SCOPE("CCtrlLifetime::IsBusy");
  // IsAncestorOf is also handed the null entries that Forget leaves.
  return std::any_of(ScopedControls().begin(), ScopedControls().end(),
                     [control](const CControl* running) { return control->IsAncestorOf(running); });
}

bool CCtrlLifetime::Retire(CControlContainer* container, CControl* child) {
  TRACE_SCOPE("CCtrlLifetime::Retire");
  // A second entry would hand the same child out twice.
  if (IsRetired(child)) return false;
  RetiredList().push_back(Retired{container, child});
  return true;
}

bool CCtrlLifetime::IsRetired(const CControl* control) {
  return std::any_of(RetiredList().begin(), RetiredList().end(),
                     [control](const Retired& entry) { return entry.child == control; });
}

// Hands out one child per call and skips busy ones, which stay listed. The entry is gone
// afterwards, so the caller must finish the deletion; on null, container is left unchanged.
CControl* CCtrlLifetime::TakeDue(CControlContainer*& container) {
  TRACE_SCOPE("CCtrlLifetime::TakeDue");
  std::vector<Retired>& retired = RetiredList();
  const auto due = std::find_if(retired.begin(), retired.end(), [](const Retired& entry) { return !IsBusy(entry.child); });
  if (due == retired.end()) return nullptr;
  const Retired entry = *due;
  retired.erase(due);
  container = entry.container;
  return entry.child;
}

void CCtrlLifetime::Forget(const CControl* control) {
  TRACE_SCOPE("CCtrlLifetime::Forget");
  for (CControl*& running : ScopedControls()) {
    // The entry is nulled and not erased, since erasing would shift the depths that open scopes
    // have stored.
    if (running == control) running = nullptr;
  }
  std::erase_if(RetiredList(), [control](const Retired& entry) { return entry.child == control; });
}

bool DeliverMsg(CControl* target, int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("DeliverMsg");
  // The target may be destroyed during Msg; the scope's end touches just the stack, not the
  // control.
  CCtrlLifetime::Scope scope(target);
  return target->Msg(code, first, second);
}
