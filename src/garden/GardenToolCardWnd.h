// The garden's tool cards on one of four pages: the player's own cards from the bag (page 0),
// the rules of the card store (page 2), the card shop paid with garden wealth (page 3) and the
// card exchange paid with love points (page 4). The page comes from the opener; a tab click
// asks the garden window to re-create the window on the new page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CCtrlTemplateIcon;
class CRichTextViewer;
class CTextContext;
struct GardenToolCardEntry;

class CGardenToolCardWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenToolCardWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 294;
  enum Page : int { kMyCards = 0, kRules = 2, kShop = 3, kExchange = 4 };
  static constexpr int kLargeSlots = 6;
  static constexpr int kSmallSlots = 12;

  // An own card, taken from the bag.
  struct MyCard {
    DWORD id = 0;
    DWORD templateIndex = 0;
    DWORD shape = 0;
    DWORD looks = 0;
    DWORD count = 0;
    std::string name;
  };

  CGardenToolCardWnd();
  ~CGardenToolCardWnd() override;

  void SetParam(LPARAM param) override;
  void OnCreate() override;
  void OnDraw() override;
  void OnDrawTop() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void InitMyCard();
  void UpdateMyCard();
  void OnBtUse_PAGE_MY_CARD();
  // The slot under a window point, or -1.
  int HitTest(int x, int y) const;

  int GetPage() const { return m_nPage; }
  int GetFirst() const { return m_nFirst; }
  int GetSelected() const { return m_nSelected; }
  void Select(int slot) { m_nSelected = slot; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlButtonS* GetAction() const { return m_pAction; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  const std::vector<MyCard>& GetMyCards() const { return m_myCards; }
  // The template index an icon of the page shows (0 empty).
  int GetIconTemplate(int slot) const;

  static bool IsToolCard(int templateIndex);

 private:
  int SlotCount() const;
  int ListCount() const;
  POINT SlotPos(int slot) const;
  const std::vector<GardenToolCardEntry>* ShopList() const;
  void Refresh();
  void CreateIcons(int count, bool large);
  void CreateScroll(int y, int height, int range);
  void Outline(int slot, DWORD colour, bool small) const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  std::unique_ptr<CTextContext> m_pRules;
  CRichTextViewer* m_pRulesView = nullptr;
  std::vector<CCtrlTemplateIcon*> m_icons;
  std::vector<MyCard> m_myCards;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pAction = nullptr;
  int m_nFirst = 0;
  int m_nPage = kMyCards;
  int m_nSelected = -1;
  int m_nHoverSlot = -1;
};
