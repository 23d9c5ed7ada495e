// The dating centre's frame: ten pages, each a window of its own, that share one profile
// record while any of them is open. Registration and profile pages stand in slot A of the
// root window (852), the search pages in slot B (853); a page never opens another itself but
// asks the root window by command. Page 6 also carries links to the three help texts.
#pragma once

#include "social/TextLinks.h"
#include "ui/WindowS.h"

class CLoverData;

class CLoverWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS_ABSTRACT(CLoverWnd);

 public:
  static constexpr int kPages = 10;
  static constexpr int kSlotA = 852;
  static constexpr int kSlotB = 853;
  enum Page : int {
    kRegister1 = 0, kRegister2, kRegister3, kRegister4, kSearchAge, kSearchConstellation, kSearchDefault,
    kInfo1, kInfo2, kInfo3
  };
  static constexpr DWORD kCurrentLink = 0xFF00FFFF;
  static constexpr DWORD kOtherLink = 0xFF10315A;

  // The page window of that number, constructed but not created; null outside 0-9.
  static CLoverWnd* CreateLoveWnd(int page);

  CLoverWnd();
  ~CLoverWnd() override;
  CLoverWnd(const CLoverWnd&) = delete;
  CLoverWnd& operator=(const CLoverWnd&) = delete;

  int GetPage() const { return m_nPage; }
  const CVTextLink& GetLinks() const { return m_links; }
  // The profile every open page shares; null when none is open (or it could not be made).
  static CLoverData* SharedProfile() { return s_pProfile; }
  static int SharedCount() { return s_nRefs; }

  void OnClickCloseButton() override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;
  // A click on a link of page 6 (a target that is neither the page's own nor out of range does
  // nothing).
  void OnLink(int target);

 protected:
  // The page's own drawing after the frame, the controls and the links.
  virtual void DrawPage() {}
  // The three step links at x 26 (targets first, first + 1, first + 2); the current one lit.
  void AddStepLinks(int first, int current);
  // Copies the player's own record into the shared profile when the profile holds another name.
  static void LoadOwnProfile();
  void CloseInSlot(int slot) const;

  CVTextLink m_links;

 private:
  static CLoverData* s_pProfile;
  static int s_nRefs;
  int m_nPage = 0;
};

// Window-relative text drawing for the pages.
void DrawPageText(const CControl& window, int x, int y, const char* text, DWORD colour);
