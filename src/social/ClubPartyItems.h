// The small club items of the social panel: the party (its members in one folder, invite,
// leave or dismiss), the help entry (a header that opens the help elf), the message board
// (a header of a feature that is not open) and the partner summary's header.
#pragma once

#include <cstdint>

#include "social/TextLinks.h"
#include "ui/CtrlClubItem.h"

class CFolderGroupQ;

class CClubGroupItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CClubGroupItem);

 public:
  enum Status : int { kNoParty = 0, kMember = 1, kLeader = 2 };

  explicit CClubGroupItem(int kind = kTagKind) : CCtrlSingleItem(kind) {}
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);

  void OnCreate() override;
  void OnDraw() override;
  // The tree is built once, at creation: opening does not rebuild it.
  void OnOpenItem() override {}
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The party status now: no party, member, or leader (a member with the leader mark and the
  // own name).
  static int CurrentStatus();
  // The tip of button 1 for a status.
  static const char* LeaveTip(int status);
  CFolderGroupQ* GetFolder() const { return m_pFolder; }

 private:
  CFolderGroupQ* m_pFolder = nullptr;
};

class CElfItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CElfItem);

 public:
  static constexpr int kSkin = 603;
  static constexpr int kHelpElfCommand = 918;

  explicit CElfItem(int kind = kTagKind);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  bool OnLeftButtonUp(int x, int y) override;
};

class CClubMsgItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CClubMsgItem);

 public:
  explicit CClubMsgItem(int kind = kTagKind);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  void OnOpenItem() override;
};

// The partner summary: its lock and dating-centre buttons, and, open, ten text rows: the own
// card, up to three partners with fatigue, intimacy and title, the ladder of relationship
// stages with their help pages, and the dating centre. Openable while the partner option of
// the own status is on.
class CClubPartnerItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CClubPartnerItem);

 public:
  static constexpr int kRows = 10;
  static constexpr std::uint32_t kSecondStage = 3600;
  static constexpr std::uint32_t kThirdStage = 50400;

  explicit CClubPartnerItem(int kind = kTagKind);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  void OnCreate() override;
  void OnOpenItem() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The stage: 0 without a partner, 4 engaged, else 1, 2 or 3 by the highest intimacy.
  static int StageOf(bool partner, bool engaged, std::uint32_t intimacy);
  // The fatigue icon (4900-4904) and its tip for a fatigue and its limit (a limit of 0 counts 1).
  static int FatigueIcon(int current, int limit, const char** tip);
  int GetStage() const { return m_nStage; }
  const CVTextLink& GetRows() const { return m_rows; }
  // Acts as a click (left or right) on a row.
  void OnRowClick(int row, bool right);

 private:
  // The partner rows from the partner data: name and place, or empty.
  void RefreshPartnerRows();
  int RowAt(int x, int y) const;

  CVTextLink m_rows;
  int m_nStage = -1;
  int m_nRowOrigin;
};
