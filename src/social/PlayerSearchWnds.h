// The player search (gender, levels, job and noble rank; results six a page with invite,
// befriend and private chat) and the puppet-army merit ranking, both opened from an NPC box
// and both reading the player search's manager.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CChoiceEdit;

class CPlayerSearchWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPlayerSearchWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 898;
  static constexpr int kResultAction = 3113;
  static constexpr int kRows = 6;
  enum EditIndex : int { kSex = 0, kMinLevel, kMaxLevel, kJob, kRank, kEdits };
  enum Action : int { kInvite = 0, kBefriend = 1, kChat = 2 };

  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void Draw() override;

  // The choices of an edit, and what choosing index sets in the criteria.
  static std::vector<std::string> Choices(int edit);
  static std::string IndexToText(int edit, int index);
  static void SetCondition(int edit, int index);
  void Search();
  void PickRow(int x, int y);
  void PrevPage();
  void NextPage();
  // Runs an action (3113) on a result by index.
  void OnResultAction(int action, int result);

  int GetPage() const { return m_nPage; }
  int GetSelected() const { return m_nSelected; }
  CChoiceEdit* Edit(int index) const { return m_pEdits[index]; }

 private:
  std::string ResultName(int result) const;
  void Chat(int result);

  CChoiceEdit* m_pEdits[kEdits] = {};
  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pChat = nullptr;
  int m_nPage = 0;
  int m_nSelected = -1;
};

class CBuOuRankWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CBuOuRankWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 899;

  void OnCreate() override;
  void OnClickCloseButton() override;
  void Draw() override;
};
