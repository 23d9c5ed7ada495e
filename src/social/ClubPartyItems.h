// The small club items of the social panel: the party (its members in one folder, invite,
// leave or dismiss), the help entry (a header that opens the help elf), the message board
// (a header of a feature that is not open) and the partner summary's header.
#pragma once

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

// The partner summary's header: its lock and dating-centre buttons; openable while the
// partner option of the own status is on.
class CClubPartnerItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CClubPartnerItem);

 public:
  explicit CClubPartnerItem(int kind = kTagKind);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  void OnCreate() override;
};
