// A control that owns child controls, kept in one doubly linked list: the head is the topmost
// child, drawn last and offered every event first. Children flagged fixed-order keep their
// place behind the ordinary ones. The container deletes its children with itself.
#pragma once

#include <vector>

#include "ui/Control.h"

class CCtrlButtonS;

class CControlContainer : public CControl {
  DECLARE_TAGCLASS(CControlContainer);

 public:
  CControlContainer();
  ~CControlContainer() override;

  CControl* ChildMsg(int code, WPARAM first, LPARAM second) override;
  void OnMove() override;
  void Draw() override;

  virtual bool AddControl(CControl* child, int position);
  virtual bool RemoveChild(CControl** variable) { return RemoveControl(variable); }
  virtual bool RemoveControlAt(int position);
  // Unlinks and deletes the child a variable holds and clears the variable. A child that is
  // running its own code (see CtrlLifetime.h) is retired instead and deleted at the next frame.
  virtual bool RemoveControl(CControl** variable);
  virtual bool GetControlIndex(const CControl* child, int& position) const;
  virtual bool InsertAfter(CControl* existing, CControl* control);
  virtual CControl* DeleteControl(CControl* child);
  virtual void DestroyChildren();
  // Links the children again in the given order, head first; the list must name every child
  // once.
  void RelinkChildren(const std::vector<CControl*>& order);
  virtual void DrawControls();
  virtual void DrawControl(CControl* child);
  virtual void AddButton(int x, int y, CCtrlButtonS** variable, int buttonType, bool shown, bool enabled,
                         const char* tip);

  // Typed convenience for RemoveControl on a member of a derived type.
  template <typename T>
  bool RemoveControlVar(T*& variable) {
    CControl* control = variable;
    const bool removed = RemoveControl(&control);
    if (removed) variable = nullptr;
    return removed;
  }

  bool HasChild(const CControl* control) const;
  // The control below this one (at any depth) whose address a parameter holds, or null: a
  // control passed in a message is looked up before it is used.
  CControl* FindDescendant(LPARAM address) const;
  // Once a frame: deletes the children retired since, whose handlers have all returned.
  static void DeleteRetiredControls();
  CControl* GetSonCtrl(const CTagClass* record) const;

  CControl* m_pFirstChild = nullptr;
  int m_nCoverX = 0;
  int m_nCoverY = 0;

 protected:
  // Takes a child out of the list without deleting it.
  void Unlink(CControl* child);
  // Deletes a child at once, or retires it while it runs its own code.
  void Discard(CControl* child);
  // The container's drawing steps after CControl::Draw: cover, children, top, guide bubbles.
  void DrawContainerParts();
  void DrawGuideBubbles();
};
