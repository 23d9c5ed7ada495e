// The two windows of the pet's crafting: the crafting window lists the recipes of a skill and
// item type with how many can be made (newest last, first on top), crafts one on request, ticks
// recipes for conditional crafting and sets the automatic mode; the condition window edits,
// for the ticked recipes, the item and count at which each is crafted. The main window opens
// and closes them by its commands 865 and 868.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "ui/WindowS.h"
#include "world/ACMethodMgr.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CChoiceEdit;

class CAutoCompositeWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CAutoCompositeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmdWnd = 865;
  static constexpr int kCmdConfigWnd = 868;
  static constexpr int kCmdCraftConfirmed = 3094;
  static constexpr int kLines = 15;
  static constexpr int kSkillTabs = 4;
  static constexpr DWORD kTabColour = 0xFF10315A;
  static constexpr DWORD kChosenColour = 0xFF00FFFF;

  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void SetSkillType(int tab);
  void SetSkillChild(int tab);
  void UpdateButtonAndTips();
  // The recipe shown on line i (newest last, first on top), or null.
  CACMethod* RecipeAtLine(int line);
  const std::vector<std::string>& GetTypeNames() const { return m_typeNames; }
  int GetSkillTab() const { return m_nSkillTab; }
  int GetTypeTab() const { return m_nTypeTab; }
  int GetPetSkill() const { return m_nPetSkill; }
  CChoiceEdit* GetModeBox() const { return m_pModeBox; }
  CCtrlEdit* GetSearchEdit() const { return m_pSearchEdit; }
  CCtrlButtonS* GetSearchButton() const { return m_pSearch; }
  CCtrlButtonS* GetConditionButton() const { return m_pCondition; }
  CCtrlButtonS* GetOnOffButton() const { return m_pOnOff; }
  CCtrlButtonS* GetHelpButton() const { return m_pHelp; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }

 private:
  void ClickLine(int line);
  void SetModeFromChoice(const char* text);
  // The left edge and width of item-type tab `index`, in the window.
  int TypeTabLeft(std::size_t index) const;
  int TypeTabWidth(std::size_t index) const;

  CACMethodMgr::Book* m_pBook = nullptr;
  std::list<CACMethod>* m_pList = nullptr;
  std::vector<std::string> m_typeNames;
  int m_nSkillTab = 0;
  int m_nTypeTab = -1;
  int m_nPetSkill = 0;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pCondition = nullptr;
  CCtrlButtonS* m_pOnOff = nullptr;
  CChoiceEdit* m_pModeBox = nullptr;
  CCtrlEdit* m_pSearchEdit = nullptr;
  std::string m_search;
  bool m_bSearchPending = false;
  int m_nClickedLine = -1;
  int m_nPointerX = -1;  // window point of the pointer, for the line tips
  int m_nPointerY = -1;
};

class CAutoCompositeConfigWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CAutoCompositeConfigWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kRows = 8;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void UpdateAutoCompositeConfig();
  void ScrollTo(int first);
  CChoiceEdit* GetChoice(int row) const { return m_rows[row].choice; }
  CCtrlEdit* GetEdit(int row) const { return m_rows[row].edit; }
  CCtrlButtonS* GetOk() const { return m_pOk; }
  CCtrlButtonS* GetCancel() const { return m_pCancel; }

 private:
  // Copies the shown rows into the edit map.
  void KeepRows();
  CACMethod* RecipeOfRow(int row) const;

  struct Row {
    CChoiceEdit* choice = nullptr;
    CCtrlEdit* edit = nullptr;
  };
  Row m_rows[kRows];
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nFirst = 0;
  CACMethodMgr::WatchMap m_edits;
};
