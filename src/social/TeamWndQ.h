// The team panel (command 775): the own team's members down the left of the screen, one row of
// 38 pixels each with the name in its colour, a value bar and the leader's mark; the leader's
// kick mode, the right-click menu of a member (whisper, find, follow, trade, kick) and the
// team-voice button, which stays hidden while the messenger has no user, and on the volcano
// island a button per protected member.
#pragma once

#include <cstdint>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
struct TeamMemberRecord;

class CTeamWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTeamWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 775;
  static constexpr int kRowHeight = 38;
  static constexpr int kHoverWidth = 220;
  static constexpr int kMinWidth = 114;
  static constexpr int kKickConfirm = 1553;
  static constexpr int kMenuCommand = 3102;
  enum MenuItemKind { kWhisper = 0, kFind = 1, kFollow = 2, kTrade = 3, kKick = 4 };

  CTeamWndQ();
  ~CTeamWndQ() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // The row under a window-relative point, -1 when none.
  int RowAt(int x, int y) const;
  // Runs a menu item for a row.
  void OnMenuCommand(int item, int row);
  // The kick question's box carries a ticket naming the member asked about, not a row, for the
  // team may change while the box is open. The answer gives that member's name while the member
  // is still in the team, else an empty name; the ticket is spent either way.
  static std::string TakeKickAnswer(std::uintptr_t ticket);
  bool IsOwnLeader() const { return m_bOwnLeader; }
  CCtrlButtonS* GetKickButton() const { return m_pKick; }
  CCtrlButtonS* GetVoiceButton() const { return m_pVoice; }

  // The hovered member (-1 none) and its character's id (0 none), read by the world view.
  static int GetHoveredMember() { return s_nHovered; }
  static DWORD GetHoveredActor() { return s_dwHoveredActor; }
  // Where a member's row is on screen: false when the name or the panel is missing.
  static bool GetMemberScreenPos(const char* name, int& x, int& y);
  // The volcano island's button of a row (up to ten), null for none.
  CCtrlButtonS* GetVolcanoButton(int row) const { return row >= 0 && row < kVolcanoButtons ? m_pMembers[row] : nullptr; }
  static constexpr int kVolcanoButtons = 10;
  static constexpr int kVolcanoButtonX = 110;

 private:
  bool InKickMode() const;
  void AskKick(int row);
  void Layout(int rows);
  // Shows and places a row's volcano button by its member's protection; the shown button.
  CCtrlButtonS* PlaceVolcanoButton(int row, const std::string& name, bool own);
  void DrawVolcanoSeconds(int row, const std::string& name);
  void OnVolcanoButton(int row);

  bool m_bOwnLeader = false;
  CCtrlButtonS* m_pKick = nullptr;
  CCtrlButtonS* m_pVoice = nullptr;
  CCtrlButtonS* m_pMembers[kVolcanoButtons] = {};
  static int s_nHovered;
  static DWORD s_dwHoveredActor;
  static CTeamWndQ* s_pInstance;
};
