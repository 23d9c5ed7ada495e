// The windows of the social panel's club items. The combined window stacks the help entry,
// the friends, the guild and the partner club with at most one of them open (page 1 while one
// is open, page 0 otherwise). A single-club window shows one club, always open. The root
// window opens them on 806 to 810 and offers them the club commands 3585 to 3630; a window
// passes what it does not handle itself to its items.
#pragma once

#include <array>

#include "ui/WindowS.h"

class CCtrlClubItem;

class CMMClubWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMMClubWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCloseCommand = 806;
  static constexpr int kAllKinds = 6;

  CMMClubWndS();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void UpdateItem(int kind);
  void OpenItem(int kind);
  void ArrangeItems();
  CCtrlClubItem* GetItem(int kind) const;

 private:
  std::array<CCtrlClubItem*, kAllKinds> m_items{};
};

class CClubWndBase : public CCtrlWindowS {
  DECLARE_TAGCLASS(CClubWndBase);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void UpdateItem();
  void OpenItem();
  void ArrangeItem();
  CCtrlClubItem* GetItem() const { return m_pItem; }
  int GetClubKind() const { return m_nClubKind; }

 protected:
  CClubWndBase(int kind, int closeCommand);

 public:
  CClubWndBase() : CClubWndBase(-1, 0) {}

 private:
  CCtrlClubItem* m_pItem = nullptr;
  int m_nClubKind = -1;
  int m_nCloseCommand = 0;
};

// The single-club windows: friends (807), partner (808), party (809) and guild (810).
#define DECLARE_CLUB_WINDOW(Class)   \
  class Class : public CClubWndBase { \
    DECLARE_TAGCLASS(Class);          \
    DECLARE_WINDOWS_STATE();          \
                                      \
   public:                            \
    Class();                          \
  };
DECLARE_CLUB_WINDOW(CClubWndS_Friend)
DECLARE_CLUB_WINDOW(CClubWndS_Lover)
DECLARE_CLUB_WINDOW(CClubWndS_Group)
DECLARE_CLUB_WINDOW(CClubWndS_Guild)
#undef DECLARE_CLUB_WINDOW
