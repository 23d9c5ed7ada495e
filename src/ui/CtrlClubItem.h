// A collapsible club item of the social panel: a header band with a skin and up to four header
// buttons, and a body with a scroll bar and a folder tree (a root folder "Root" under a clipping
// view). The item is made by kind (0 help entry, 1 party, 2 friends, 3 guild, 4 partner,
// 5 message board), whose class the social subsystem registers; it lays out three bands (the
// 25-pixel band, the body band and the header band) from its skin and the shared body picture.
// Closing discards the body; every opening builds it again through OnOpenItem, so an open item
// always shows fresh data. The hands-free settings lists derive from it as well.
#pragma once

#include <array>

#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlFolderR;
class CCtrlScroll;
class ITexture;

class CCtrlClubItem : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlClubItem);

 public:
  enum Kind : int { kHelp = 0, kParty = 1, kFriends = 2, kGuild = 3, kPartner = 4, kMessage = 5 };
  // The kind of an item made by its tag name.
  static constexpr int kTagKind = 6;
  static constexpr int kHeaderButtons = 4;
  static constexpr int kLockSlot = 2;
  // Band indexes; kNoBand removes a scaffold part.
  static constexpr int kNoBand = 3;
  static constexpr int kShortBandHeight = 25;
  static constexpr int kBodyPicture = 3264;
  static constexpr int kSkinPictureBase = 500;
  static constexpr int kSkinOfKind = 243;
  static constexpr int kScrollWidth = 20;
  static constexpr int kViewInset = 10;
  static constexpr int kViewTop = 5;
  static constexpr DWORD kListStyle = 16388;

  struct Band {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  explicit CCtrlClubItem(int kind = kTagKind);
  ~CCtrlClubItem() override;

  // A new item of the kind's class (null for a kind outside 0-5 or a class not in the program).
  static CCtrlClubItem* MakeItem(int kind);
  // The shared body picture while any item lives (null otherwise), and the count of items.
  static ITexture* GetBodyTexture() { return s_pBodyTex; }
  static int GetLivingCount() { return s_nLiving; }

  using CControl::Create;
  // Lays the item out and creates it under the parent at (0, 0); OpenItem gives it its size.
  virtual bool Create(CControl* parent);
  // Called at the end of every OpenItem: an open item builds its body here. The base shows the
  // four header buttons.
  virtual void OnOpenItem();
  bool OnLeftButtonUp(int x, int y) override;
  // The item takes the pointer's move over itself: the rows it writes show their tips there.
  bool OnMouseMove(int, int) override { return true; }
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  // Opens (true) or closes the item; an item that is not openable keeps its state.
  void OpenItem(bool open);
  bool IsItemOpen() const { return m_nOpen != 0; }
  int GetKind() const { return m_nKind; }
  int GetStatus() const { return m_nStatus; }
  bool IsOpenable() const { return m_bOpenable != 0; }

  // Header button index 0-3 (2 is the lock button of lock bit `value`); others are ignored.
  void SetMainBT(int index, int texture, int value, const char* tip);
  // Shows the header buttons whose mask bit is set, packed to the right of the header band.
  void AdjustMainBT(int mask);
  CCtrlButtonS* GetMainBT(int index) const;
  int GetButtonMask() const { return m_nButtonMask; }

  // The body scaffold in a band (0-2), or none (kNoBand).
  void SetScroll(int band);
  void SetRoot(int band);
  // The scroll bar, view and root folder below a top line, the item's width wide and down to
  // its bottom (the hands-free lists).
  void SetRootBelow(int top);
  CCtrlFolderR* GetRoot() const { return m_pRoot; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CControl* GetView() const { return m_pView; }

  const Band& GetBand(int index) const { return m_bands[static_cast<std::size_t>(index)]; }
  int GetHeaderBand() const { return m_nHeaderBand; }
  int GetShortBand() const { return m_nShortBand; }
  int GetBodyBand() const { return m_nBodyBand; }
  int GetSkin() const { return m_nSkin; }

 protected:
  void SetListLayout() { m_bListLayout = 1; }
  void SetOpenable(bool on) { m_bOpenable = on ? 1 : 0; }
  void SetSkin(int skin) { m_nSkin = skin; }
  void SetStatus(int status) { m_nStatus = status; }
  // Applies a mask only when it differs from the current one.
  void UpdateButtonMask(int mask);
  // Tells the parent the header was clicked (513 with the item), as a header click does.
  void NotifyHeaderClick();

 private:
  void LayOutBands();
  void LoadSkins();
  void RemoveBody();
  void BuildBody(const Band& view);
  bool InHeaderBand(int y) const;

  int m_nKind;
  int m_nClosedWidth = 188;
  int m_nClosedHeight = 35;
  int m_nOpenWidth = 188;
  int m_nOpenHeight = 321;
  int m_nOpen = 0;
  int m_nStatus = 0;
  int m_nSkin;
  std::array<ITexture*, 3> m_pSkinTex{};
  BYTE m_bOpenable = 1;
  BYTE m_bScrollStyle = 1;
  BYTE m_bListLayout = 0;
  int m_nShortBand = 0;
  int m_nBodyBand = 1;
  int m_nHeaderBand = 2;
  std::array<CCtrlButtonS*, kHeaderButtons> m_pMainBT{};
  CCtrlScroll* m_pScroll = nullptr;
  std::array<Band, 3> m_bands{};
  CCtrlFolderR* m_pRoot = nullptr;
  CControl* m_pView = nullptr;
  int m_nButtonMask = -1;

  static ITexture* s_pBodyTex;
  static int s_nLiving;
};

// The club item that adds nothing: the base of the social panel's items.
class CCtrlSingleItem : public CCtrlClubItem {
  DECLARE_TAGCLASS(CCtrlSingleItem);

 public:
  explicit CCtrlSingleItem(int kind = kTagKind) : CCtrlClubItem(kind) {}
};
