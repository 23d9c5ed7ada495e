// The quest log: the player's quests of one category, ten a page, each a line of three buttons
// (level, name, state). It fetches the quests page by page from the server, shows the detail of
// a chosen quest in a popup beside it, and from the popup the player stops a quest or opens the
// help page of its monsters. While a page request is in flight every button is disabled and the
// quest-log key does not close the window for ten seconds.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "quests/MissionMgr.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextViewer;
class CTextContext;

class CMissionWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMissionWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~CMissionWndQ() override;
  static constexpr int kLines = 10;
  // The category tabs' first button type. Not 318: the looks of types 322 and 323 would be
  // the pet monitor's mood faces (1466-1471), so the seven tabs take types of their own.
  static constexpr int kCategoryTabType = 1820;
  static constexpr int kCmd = 821;
  static constexpr int kPopupCmd = 832;
  static constexpr int kQuestMsg = 3077;
  static constexpr int kStopConfirmed = 3078;
  static constexpr int kStopResult = 1297;
  static constexpr DWORD kBusyMs = 10000;
  static constexpr int kHintParam = 100;
  static constexpr int kPopupWidth = 178;

  explicit CMissionWndQ(int param = 0);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;

  void QueryMissionList(int flag, int lastId, int count);
  void SetLineBTText_Color(int line, int level, const char* name, const char* state, BYTE colour);
  void SetLineBTEnable(int line, bool on);
  void AddSingleInfo(int line, const CMissionData& quest);
  void EnableAllBT(bool on, int shown);
  static char SetTaskDetailDemand(const CMissionData& quest);

  // A page or stop request younger than ten seconds is waiting for its answer.
  bool IsBusy() const;
  static int GetCategory() { return s_nCategory; }
  int GetSelected() const { return m_nSelected; }
  int GetShown() const { return m_nShown; }
  int GetAwaited() const { return m_nAwaited; }
  bool HasHint() const { return m_bHint != 0; }
  CMissionMgr::QuestList& CurrentList();
  CCtrlButtonS* GetLineButton(int line, int column) const { return m_lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)]; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlButtonS* GetTraceButton() const { return m_pTrace; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }

 private:
  void ClearLine(int line);
  void ShowPage();
  void OnLineClick(int line);
  void OnQuestMessage(const char* msg, int length);
  void OnDeleteRefresh(const CMissionData& quest, bool present);
  void OnStopConfirmed();
  void OnStopResult(const char* word);
  // The quest on the selected line, the one whose detail the player opened, or null.
  CMissionData* SelectedQuest();
  // A shown quest's record in the list of its kind (a tab may show quests of another kind), or
  // null when that list does not hold it.
  CMissionData* ListedQuest(const CMissionData& shown);
  void ClosePopup();
  void Awaiting(int count);

  CMissionMgr* m_pMgr = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pTrace = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  std::array<std::array<CCtrlButtonS*, 3>, kLines> m_lines{};
  std::array<CMissionData, kLines> m_lineQuests;
  int m_nSelected = -1;
  int m_nShown = 0;
  BYTE m_bDeleteRefresh = 0;
  int m_nAwaited = 0;
  DWORD m_dwRequestTick = 0;
  BYTE m_bHint = 0;

  static int s_nCategory;
};

class CMissionWndQPlus : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMissionWndQPlus);
  DECLARE_WINDOWS_STATE();

 public:
  enum LinkKind : BYTE { kNoLink = 0, kStopLink = 1, kMonsterLink = 2, kHonourLink = 3 };
  static constexpr int kWidth = 178;
  static constexpr int kHeight = 123;
  static constexpr int kStopBox = 1574;

  CMissionWndQPlus();
  ~CMissionWndQPlus() override;

  void OnCreate() override;
  // The first byte is the link kind (0 for none), the NUL-terminated rest the detail text.
  void SetEditText(const char* text);
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnSetFocus() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

  BYTE GetLinkKind() const { return m_byLinkKind; }
  const std::string& GetLinkText() const { return m_strLink; }
  CTextContext& GetDoc() { return *m_pDoc; }
  // The monster help page for a character level.
  static const char* MonsterHelpFile(int kind, int level);

 private:
  bool InLink(int x, int y) const;

  std::unique_ptr<CTextContext> m_pDoc;
  CRichTextViewer* m_pViewer = nullptr;
  BYTE m_byLinkKind = kNoLink;
  std::string m_strLink;
  BYTE m_bPressed = 0;
};
