// When a control may be deleted. A control runs its own code inside a scope: while it takes an
// event or a command (its Msg), and while it draws. A control that is removed while it, or one
// of its descendants, is inside a scope (a box whose OK button's click changes the stage, a
// window closed by its own close button) cannot be deleted at once: the handler on the stack
// would go on in freed memory. The container retires it instead: it stays in its parent's
// list, hidden and deaf, gives up the focus and the pointer at once, and is deleted at the next
// frame (CControlContainer::DeleteRetiredControls), once no handler of it is running.
#pragma once

#include <cstddef>

#include "platform/Types.h"

class CControl;
class CControlContainer;

class CCtrlLifetime {
 public:
  // Marks a control as running its own code for the scope's lifetime.
  class Scope {
   public:
    explicit Scope(CControl* control);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::size_t m_nDepth;
  };

  // Whether the control or one of its descendants is inside a scope.
  static bool IsBusy(const CControl* control);
  // Remembers a child that its container removed while busy; false when it is retired already.
  static bool Retire(CControlContainer* container, CControl* child);
  static bool IsRetired(const CControl* control);
  // Takes the next retired control that is no longer busy out of the list, with its container;
  // null when none is due.
  static CControl* TakeDue(CControlContainer*& container);
  // A control that is destroyed leaves the scopes and the retired list.
  static void Forget(const CControl* control);
};

// Delivers a message to a control inside its scope.
bool DeliverMsg(CControl* target, int code, WPARAM first, LPARAM second);
