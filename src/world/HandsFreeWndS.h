// The hands-free settings window ("详细设置"): page 0 the option flags as check boxes, page 1
// the supplies (drinking and pet feeding with their three thresholds), page 2 the pick list.
// The main window opens and closes it by its command 875, which with value 3 also refreshes it;
// the settings are saved to the character's file when it closes.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlClubItem;
class CCtrlEdit;
class CCtrlRadioGroup;

class CHandsFreeWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CHandsFreeWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmdWnd = 875;
  static constexpr int kCmdRefresh = 1333;
  static constexpr int kFlags = 18;
  static constexpr int kPages = 3;
  // The window's skin, the body behind every page: a number no other picture takes.
  static constexpr int kSkin = 419;

  ~CHandsFreeWndS() override;

  // The page the next window opens on (0 options, 1 supplies, 2 pick list).
  static void SetStartPage(int page) { s_nStartPage = page; }
  int GetPage() const { return m_nPage; }

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void Update();

  CCtrlButtonS* GetFlagBox(int flag) const { return flag >= 0 && flag < kFlags ? m_boxes[flag] : nullptr; }
  CCtrlEdit* GetThresholdEdit(int index) const { return index >= 0 && index < 3 ? m_edits[index] : nullptr; }
  CCtrlButtonS* GetRestoreButton() const { return m_pRestore; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  // The list of the supply page (CAutoDrugType) or the pick-list page (CHandsFreeType).
  CCtrlClubItem* GetPageList() const { return m_pPageList; }

 private:
  void CreatePage();
  void RemovePage();
  void ThresholdEdited(CControl* edit);
  void OpenPageList(CCtrlClubItem* list, int x, int y);

  static int s_nStartPage;
  int m_nPage = 0;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlClubItem* m_pPageList = nullptr;
  CCtrlEdit* m_edits[3] = {};
  CCtrlButtonS* m_boxes[kFlags] = {};
  CCtrlButtonS* m_pRestore = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
};
