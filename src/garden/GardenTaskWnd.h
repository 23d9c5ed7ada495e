// The garden's daily tasks: a table of nine rows (task text, state, reward) over the task list
// of the garden state, scrolled by a bar. The window asks for the list when it is created and
// draws the list the state holds every frame.
#pragma once

#include "ui/TableDrawer.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlScroll;
struct GardenTaskEntry;

class CGardenTaskWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenTaskWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 303;
  static constexpr int kTaskWndId = 4464;
  static constexpr int kRows = 9;
  static constexpr int kTextBytes = 127;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void RequestTask();
  void UpdateTask();

  CCtrlScroll* GetScroll() const { return m_pScroll; }
  const CTableDrawer& GetTable() const { return m_table; }

 private:
  void InitList();
  void DrawTaskLine(int row, const GardenTaskEntry& task);
  void SetTextColours(DWORD colour);

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CTableDrawer m_table;
};
