// The common base of the catalogue windows: furniture crafting with a crafting frame of kind 19
// (eight slots of the compose pack), its button, the check before crafting (the house tutorial's
// gift materials, the blueprint question), putting a blueprint from the bag into the frame, and
// the clean-up when the window closes. The base also keeps the one place shared by the
// catalogue's contents and series windows.
#pragma once

#include <string>

#include "ui/WindowSAuto.h"

class CComposeFrame;
class CCtrlButtonS;
class CGoodRecord;

class CFurnitureBaseWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CFurnitureBaseWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kComposeKind = 19;
  // Own command types: the crafting dialogue's answers.
  static constexpr int kCompose = 7;
  static constexpr int kBluePrintThenCompose = 8;
  static constexpr int kOpenMall = 9;
  static constexpr int kBagCells = 36;
  static constexpr int kHelpAssistantWnd = 4374;

  ~CFurnitureBaseWnd() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void DoBeforeClose() override;

  void CheckAndCompose();
  void PutBluePrintFromPkg();

  CComposeFrame* GetComposeFrame() const { return m_pComposeFrame; }
  CCtrlButtonS* GetComposeButton() const { return m_pComposeButton; }

  // The goods the crafting looks for.
  static bool IsBluePrint(const CGoodRecord& good);
  static bool IsGiftMaterial(const CGoodRecord& good, int looks);
  static constexpr int kIronLooks = 1379;
  static constexpr int kWoodLooks = 1373;

  // The place shared by the contents and series windows: written when either is destroyed; the
  // first window opened keeps the main window's place, later ones move to the shared one.
  struct SharedPlace {
    int x = 0;
    int y = 0;
    bool firstOpen = true;
  };
  static SharedPlace& Place();

 protected:
  // The crafting frame at (278, 143) and its button centred on it.
  void CreateComposeControls();
  // The button is shown and enabled exactly while the frame is not composing.
  void UpdateComposeButton();
  void ShowComposeControls(bool on);
  // Shows and enables a control, or hides and disables it.
  static void ShowControl(CControl* control, bool on);
  // The page a click on one of the two page buttons leads to (it stays at either end); -1 when
  // the click is on neither.
  static int PageAfterClick(int code, LPARAM second, const CControl* prev, const CControl* next, int page, int count);
  // The place rule above, at creation.
  void ApplySharedPlace();
  int OwnId() const { return m_nAutoId; }
  // A picture of the interface package scaled uniformly to fit the window-relative rectangle
  // and centred in it.
  void DrawFitted(int number, const RECT& area, DWORD colour);
  // The body of a text in a box of the window, not scrolling.
  void DrawTextBox(int x, int y, const std::string& text, DWORD colour, int width, int height);
  // "%d / %d" of a page and a count, centred between two page buttons.
  void DrawPageCounter(int page, int count, const CControl* prev, const CControl* next);

  CComposeFrame* m_pComposeFrame = nullptr;
  CCtrlButtonS* m_pComposeButton = nullptr;

 private:
  // The first blueprint among the first `slots` goods of a pack, or null.
  static CGoodRecord* FindBluePrint(int pack, int slots);
  // The tutorial's crafting: both gift materials in the frame.
  static bool HasTutorialMaterials();
  void AskForBluePrint();
};
