// The guild main window (4447): the guild's figures, the notice the leader edits, the events,
// and three pages of cards; the magic-core window (4448) with the stock, the rules and the
// contribute, buy and ranking buttons; and the contribution dialog (4449) that picks a number
// of cores up to the first bag stack's count.
#pragma once

#include <string>

#include "ui/WindowSAuto.h"

// Three guild windows share one shape here: each derives from CCtrlWindowSAuto, overrides
// OnCreate, Msg and OnDraw, and keeps its controls and figures in private members with default
// values. Const accessors hand those members out, so outside code can look at a window's state but
// cannot replace a pointer or a count. The contribution dialog takes its upper limit through
// SetParam, which stores it next to the current number.
class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CCtrlRadioGroup;
class CCtrlScroll;
class CConstructionCard;
class CGuildSkillCard;
class CTheoPowerCard;

class CGuildFunWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGuildFunWnd);
  DECLARE_WINDOWS_STATE();

 public:
  ~CGuildFunWnd() override;
  static constexpr int kId = 4447;
  static constexpr int kSkin = 399;
  // The codes lie between CGuildEditWndS::kPageArrived (3118) and CGuildInputWnd::kSetTarget
  // (3129), so a new one must differ from both as well as from its neighbours.
  enum Command : int { kRights = 3119, kSendNotice = 3120, kReloadNotice = 3121, kReloadEvents = 3122 };
  // Kept in the one-byte m_byMode, which starts as kConstructions. The first two kinds have kCards
  // pointers each, the third has a single one, m_pThird.
  enum Mode : BYTE { kConstructions = 0, kSkills = 1, kThirdCard = 2 };
  static constexpr int kCards = 3;
  // The own-skills toggle's button type (its second state is the next type). Not 791: the
  // second state would be 792, the log-in window's refresh button.
  static constexpr int kOwnSkillsType = 1836;
  static constexpr int kLastConstruction = 5;
  static constexpr int kLastSkill = 11;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  void OnDraw() override;

  BYTE GetMode() const { return m_byMode; }
  const std::string& GetNoticeSynced() const { return m_strNoticeSynced; }
  // The accessors return the stored pointers as they are, so each gives null until its control has
  // been assigned.
  CCtrlButtonS* GetNoticeButton() const { return m_pNotice; }
  CCtrlButtonS* GetLeftButton() const { return m_pLeft; }
  CCtrlButtonS* GetRightButton() const { return m_pRight; }
  CCtrlButtonS* GetOwnSkillsButton() const { return m_pOwnSkills; }
  CCtrlButtonS* GetCoresButton() const { return m_pCores; }
  CCtrlButtonS* GetSocialButton() const { return m_pSocial; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlMultiEdit* GetNoticeEdit() const { return m_pNoticeEdit; }
  CCtrlMultiEdit* GetEventView() const { return m_pEvents; }
  // The index goes straight into the array, so the caller must keep it within 0 to kCards - 1,
  // that is 0 to 2. The same holds for GetSkillCard.
  CConstructionCard* GetConstructionCard(int i) const { return m_pConstructions[i]; }
  CGuildSkillCard* GetSkillCard(int i) const { return m_pSkills[i]; }

 private:
  void ApplyRights();
  void LoadNotice();
  void LoadEvents();
  void SwitchCards();
  void UpdateCardState();
  void OnNoticeButton();
  void OnTab(int tab);
  void OnOwnSkills();
  void Page(int step);

  CCtrlButtonS* m_pCores = nullptr;
  CCtrlButtonS* m_pSocial = nullptr;
  CCtrlButtonS* m_pNotice = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;
  CCtrlMultiEdit* m_pNoticeEdit = nullptr;
  CCtrlButtonS* m_pOwnSkills = nullptr;
  CConstructionCard* m_pConstructions[kCards] = {};
  CGuildSkillCard* m_pSkills[kCards] = {};
  CTheoPowerCard* m_pThird = nullptr;
  CCtrlMultiEdit* m_pEvents = nullptr;
  BYTE m_byMode = kConstructions;
  std::string m_strNoticeSynced;
};

class CGuildMCrystalWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGuildMCrystalWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4448;
  static constexpr int kSkin = 400;
  static constexpr WORD kCoreStdMode = 268;
  static constexpr WORD kCoreShape = 1117;
  static constexpr int kCoreItem = 7260;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // The flag is stored as a BYTE, and each value other than 0 counts as true.
  bool HasCores() const { return m_bHasCores != 0; }
  WORD GetCoreCount() const { return m_wCoreCount; }
  CCtrlButtonS* GetContributeButton() const { return m_pContribute; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  CCtrlButtonS* GetRankButton() const { return m_pRank; }

 private:
  void CountCores();
  void OnContribute();
  void OnBuy();

  CCtrlButtonS* m_pContribute = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pRank = nullptr;
  BYTE m_bHasCores = 0;
  WORD m_wCoreCount = 0;
};

class CGuildSetMCNum : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGuildSetMCNum);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4449;
  static constexpr int kSkin = 401;

  // Replaces the limit and leaves m_nCurrent alone. The LPARAM is narrowed, so the limit has to
  // fit into an int; until this runs it is 0.
  void SetParam(LPARAM maximum) override { m_nMaximum = static_cast<int>(maximum); }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  int GetCurrent() const { return m_nCurrent; }
  int GetMaximum() const { return m_nMaximum; }
  CCtrlEdit* GetNumberEdit() const { return m_pNumber; }
  CCtrlScroll* GetSlider() const { return m_pSlider; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  CCtrlButtonS* GetPlusButton() const { return m_pPlus; }
  CCtrlButtonS* GetMinusButton() const { return m_pMinus; }

 private:
  void ShowCurrent();
  void OnOk();
  void Close();

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pNumber = nullptr;
  CCtrlScroll* m_pSlider = nullptr;
  CCtrlButtonS* m_pPlus = nullptr;
  CCtrlButtonS* m_pMinus = nullptr;
  int m_nCurrent = 0;
  int m_nMaximum = 0;
};
