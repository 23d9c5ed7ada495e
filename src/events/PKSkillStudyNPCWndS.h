// The arena's skill trainer (window 874): the own arena skills that the PK skill table covers,
// passive or active by the kind filter, each with the level it needs and the two costs of its
// next star; the learn button asks for the clicked skill's next star. The list is rebuilt
// before every draw, so a change of the own skills shows at once.
#pragma once

#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;

class CPKSkillStudyNPCWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPKSkillStudyNPCWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kMaxSkills = 128;
  static constexpr int kRows = 6;
  static constexpr int kRowHeight = 49;
  static constexpr int kListTop = 102;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // Rebuilds the list of shown skill ids.
  void UpdateToRealID();
  // Non-zero: passive skills; zero: the others.
  void SetFlag(bool passive) { m_nKind = passive ? 1 : 0; }

  const std::vector<int>& GetIds() const { return m_ids; }
  int GetClickedRow() const { return m_nClickedRow; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  // The description box's text: the clicked skill's level description or the empty-list text.
  const std::string& GetDescription() const { return m_strDescription; }
  // The picture drawn as the trainer's portrait.
  int GetPortrait() const { return m_nPortrait; }

 private:
  void DrawRow(int row, int id);
  int FirstShown() const;

  std::vector<int> m_ids;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nPortrait = 0;
  CCtrlButtonS* m_pHeadings[4] = {};
  CCtrlButtonS* m_pLearn = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  std::string m_strDescription;
  int m_nClickedRow = -1;
  int m_nHoverRow = -1;
  int m_nKind = 1;
};
