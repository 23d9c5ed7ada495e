/*
 * Keeps a control's children in a linked list and runs events, moves and drawing through it,
 * events from the head and drawing from the tail. Removal by variable, by position or by pointer
 * ends in Discard, which deletes an idle child at once and hands a busy one to CCtrlLifetime. A
 * busy child stays linked but hidden and disabled until DeleteRetiredControls unlinks and deletes
 * it, so list walks in progress can still step past it. DestroyChildren skips this path and
 * deletes directly.
 */
#include "ui/ControlContainer.h"

#include "core/Trace.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CControlContainer, CControl)

CControlContainer::CControlContainer() { m_nKind = kKindContainer; }

// A virtual call made from a destructor runs this class's DestroyChildren, not an override. The
// derived part of the object is already gone when the children are deleted.
CControlContainer::~CControlContainer() { DestroyChildren(); }

// The walk stops at the wanted position, at the first fixed-order child or at the end. With A, B
// and a fixed F, position 1 gives A, child, B, F, while -1 or 9 gives A, B, child, F. The child
// must not be null or linked elsewhere, since its links are overwritten.
bool CControlContainer::AddControl(CControl* child, int position) {
  TRACE_SCOPE("CControlContainer::AddControl");
  CControl* before = m_pFirstChild;
  CControl* after = nullptr;
  for (int i = 0; before != nullptr && before->m_bFixedOrder == 0 && i != position; ++i) {
    after = before;
    before = before->m_pNext;
  }
  child->m_pPrev = after;
  child->m_pNext = before;
  if (before != nullptr) before->m_pPrev = child;
  if (after != nullptr) {
    after->m_pNext = child;
  } else {
    m_pFirstChild = child;
  }
  // A child that joins during the container's fade-in starts its own with the same step.
  if (m_byFadeStep != 0) child->SetFadeIn(m_byFadeStep);
  return true;
}

// The child must be in this list: one without a predecessor is taken for the head, and the head is
// then set to its successor.
void CControlContainer::Unlink(CControl* child) {
  if (child->m_pPrev != nullptr) {
    child->m_pPrev->m_pNext = child->m_pNext;
  } else {
    m_pFirstChild = child->m_pNext;
  }
  if (child->m_pNext != nullptr) child->m_pNext->m_pPrev = child->m_pPrev;
  child->m_pPrev = nullptr;
  child->m_pNext = nullptr;
}

// Both links of every named child are rewritten. A child left out would no longer be reached from
// the head, and so would miss events, drawing and the deletion with the container.
void CControlContainer::RelinkChildren(const std::vector<CControl*>& order) {
  CControl* previous = nullptr;
  m_pFirstChild = nullptr;
  for (CControl* child : order) {
    child->m_pPrev = previous;
    child->m_pNext = nullptr;
    if (previous != nullptr)
      previous->m_pNext = child;
    else
      m_pFirstChild = child;
    previous = child;
  }
}

bool CControlContainer::HasChild(const CControl* control) const {
  for (const CControl* c = m_pFirstChild; c != nullptr; c = c->m_pNext) {
    if (c == control) return true;
  }
  return false;
}

// Searches depth first. The address is only compared with linked children and never dereferenced,
// so a value that matches none of them gives null.
CControl* CControlContainer::FindDescendant(LPARAM address) const {
  TRACE_SCOPE("CControlContainer::FindDescendant");
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (CtrlParam(child) == address) return child;
    const auto* container = dynamic_cast<const CControlContainer*>(child);
    if (CControl* found = container != nullptr ? container->FindDescendant(address) : nullptr) return found;
  }
  return nullptr;
}

// True means the child was given up, not that it is already deleted, for Discard may only retire
// it. On false the variable keeps its value.
bool CControlContainer::RemoveControl(CControl** variable) {
  TRACE_SCOPE("CControlContainer::RemoveControl");
  if (variable == nullptr || *variable == nullptr || !HasChild(*variable)) return false;
  CControl* child = *variable;
  *variable = nullptr;
  Discard(child);
  return true;
}

void CControlContainer::Discard(CControl* child) {
  TRACE_SCOPE("CControlContainer::Discard");
  if (!CCtrlLifetime::IsBusy(child)) {
    Unlink(child);
    delete child;
    return;
  }
  if (!CCtrlLifetime::Retire(this, child)) return;
  // The flags are written directly, so no override of SetShow or SetEnable runs on a child that is
  // on its way out.
  child->m_bShow = 0;
  child->m_bEnable = 0;
  if (child->m_pRootWnd != nullptr && child->m_pRootWnd != child) child->m_pRootWnd->ReleaseSubtree(child);
}

void CControlContainer::DeleteRetiredControls() {
  TRACE_SCOPE("CControlContainer::DeleteRetiredControls");
  CControlContainer* container = nullptr;
  // TakeDue also names the owning container through the reference, and that one must do the
  // unlinking because the child may be its head.
  while (CControl* child = CCtrlLifetime::TakeDue(container)) {
    container->Unlink(child);
    delete child;
  }
}

bool CControlContainer::RemoveControlAt(int position) {
  TRACE_SCOPE("CControlContainer::RemoveControlAt");
  CControl* child = m_pFirstChild;
  for (int i = 0; child != nullptr && i < position; ++i) child = child->m_pNext;
  // A negative position leaves the loop with the head still selected, so it needs its own test.
  // RemoveControl then clears just the local pointer; other variables that hold the child are the
  // caller's to clear.
  if (child == nullptr || position < 0) return false;
  return RemoveControl(&child);
}

bool CControlContainer::GetControlIndex(const CControl* child, int& position) const {
  int i = 0;
  for (const CControl* c = m_pFirstChild; c != nullptr; c = c->m_pNext, ++i) {
    if (c == child) {
      position = i;
      return true;
    }
  }
  return false;
}

// The head never changes, as the control goes behind an existing one. Unlike AddControl, this
// takes the place as given, without regard to fixed-order children, and starts no fade.
bool CControlContainer::InsertAfter(CControl* existing, CControl* control) {
  if (existing == nullptr || control == nullptr) return false;
  control->m_pPrev = existing;
  control->m_pNext = existing->m_pNext;
  if (existing->m_pNext != nullptr) existing->m_pNext->m_pPrev = control;
  existing->m_pNext = control;
  return true;
}

CControl* CControlContainer::DeleteControl(CControl* child) {
  TRACE_SCOPE("CControlContainer::DeleteControl");
  if (child == nullptr || !HasChild(child)) return nullptr;
  // Read before Discard, which may delete the child. With idle children A, B, C, deleting B
  // returns A and deleting A returns B.
  CControl* previous = child->m_pPrev;
  Discard(child);
  return previous != nullptr ? previous : m_pFirstChild;
}

void CControlContainer::DestroyChildren() {
  // The head is read afresh on each pass, so a destructor that changes the list does not upset the
  // loop.
  while (m_pFirstChild != nullptr) {
    CControl* child = m_pFirstChild;
    Unlink(child);
    delete child;
  }
}

CControl* CControlContainer::ChildMsg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CControlContainer::ChildMsg");
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    // A disabled child takes no event but the pointer's move, for its tip.
    if ((child->IsEnabled() || code == kEvMouseMove) && DeliverMsg(child, code, first, second)) return child;
  }
  return nullptr;
}

void CControlContainer::OnMove() {
  CControl::OnMove();
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) child->OnMove();
}

void CControlContainer::DrawControls() {
  CControl* tail = m_pFirstChild;
  while (tail != nullptr && tail->m_pNext != nullptr) tail = tail->m_pNext;
  for (CControl* child = tail; child != nullptr; child = child->m_pPrev) {
    if (!child->IsVisible()) continue;
    try {
      // Marks the child as running its own code, so that a removal during its Draw retires it and
      // the loop can still read its m_pPrev.
      CCtrlLifetime::Scope scope(child);
      child->Draw();
    } catch (...) {
      // A child that cannot draw is taken out of the tree (the world view only skips the
      // rest of this frame); the others are drawn again from the next frame on.
      if (child->m_nKind != kKindWorldView) Discard(child);
      // Discard may have deleted the child, so the loop must not go on to read its m_pPrev.
      return;
    }
  }
}

// Unlike DrawControls, this lets an exception from the child's Draw pass to the caller.
void CControlContainer::DrawControl(CControl* child) {
  if (child == nullptr || !child->IsVisible()) return;
  CCtrlLifetime::Scope scope(child);
  child->Draw();
}

void CControlContainer::DrawContainerParts() {
  // Drawn before the children, so it lies beneath them; DrawTexture masks the white while the
  // container fades in.
  if (m_pCoverTex != nullptr) DrawTexture(m_nCoverX, m_nCoverY, m_pCoverTex, 0xFFFFFFFF);
  DrawControls();
  DrawTop();
  DrawGuideBubbles();
}

void CControlContainer::Draw() {
  TRACE_SCOPE("CControlContainer::Draw");
  CControl::Draw();
  DrawContainerParts();
}

// Looks at direct children only and returns the first match from the head, which is the topmost.
CControl* CControlContainer::GetSonCtrl(const CTagClass* record) const {
  if (record == nullptr) return nullptr;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child->IsKindOf(record)) return child;
  }
  return nullptr;
}

void CControlContainer::AddButton(int x, int y, CCtrlButtonS** variable, int buttonType, bool shown, bool enabled,
                                  const char* tip) {
  TRACE_SCOPE("CControlContainer::AddButton");
  // A variable that already holds a button is left alone, so a repeated call creates no second
  // one.
  if (variable == nullptr || *variable != nullptr) return;
  *variable = new CCtrlButtonS();
  AddControl(*variable, -1);
  (*variable)->CCtrlButtonS::Create(this, x, y, buttonType, 1);
  (*variable)->SetShow(shown);
  (*variable)->SetEnable(enabled);
  (*variable)->SetTips(tip);
}
