// The love-tree window (command 859): the tree that the player grows with one partner, on the
// friendship page (stages 0-5) or the love page (stage 6), with its gauges, weather, damage,
// water state, the tending actions (water, fertilise, kill insects, harvest), the disaster log
// and the buttons to the next partner, the supplies and the gardener.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class CLoveTreeData;

class CLoveTreeWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLoveTreeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 859;
  static constexpr int kFriendshipPage = 0;
  static constexpr int kLovePage = 1;
  static constexpr int kGaugeSteps = 12;
  static constexpr DWORD kResultShownMs = 3000;

  // Chooses the first partner with a record and the page of that partner's tree.
  CLoveTreeWnd();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;
  // The log view hangs right of the window: its panel takes the pointer as the window does.
  bool ReachesTo(int x, int y) override;
  void OnClickCloseButton() override;

  // Steps to the next partner slot with a record; the page its tree asks for.
  int NextPartner();
  // The action area at a window-relative point on the current page: 5-8, or -1.
  int ActionArea(int x, int y) const;
  // The steps of a gauge: value × 12 / maximum, never above 12 (0 for a maximum of 0).
  static int GaugeSteps(int value, int maximum);
  // The water state text of a tree.
  static std::string WaterText(const CLoveTreeData& tree);

  int GetPage() const { return m_nPage; }
  int GetSlot() const { return m_nSlot; }
  int GetPressedArea() const { return m_nPressed; }
  CLoveTreeData* ShownTree() const;
  CCtrlMultiEdit* GetLogView() const { return m_pLog; }
  CCtrlButtonS* GetLogButton() const { return m_pLogButton; }
  CCtrlButtonS* GetNextButton() const { return m_pNextButton; }
  CCtrlButtonS* GetGardenerButton() const { return m_pGardener; }

 private:
  void ToggleLog();
  void CloseLog();
  // The dark panel round the log view, in window coordinates.
  RECT LogPanel() const;
  // The title, and whether the rest of the window is drawn this frame.
  bool DrawTitle(const CLoveTreeData* tree);
  void DrawTree(const CLoveTreeData& tree);
  void DrawActions();
  void DrawResult(CLoveTreeData& tree);

  int m_nPage = kFriendshipPage;
  int m_nSlot = 1;
  int m_nPressed = -1;
  DWORD m_dwActionTime = 0;
  bool m_bResultShown = false;
  CCtrlButtonS* m_pLogButton = nullptr;
  CCtrlButtonS* m_pNextButton = nullptr;
  CCtrlButtonS* m_pSupplies = nullptr;
  CCtrlButtonS* m_pGardener = nullptr;
  CCtrlMultiEdit* m_pLog = nullptr;
};
