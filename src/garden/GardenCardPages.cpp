/*
 * Maps the entries of a list the caller holds onto six cards, one page at a time. Create must run
 * first, because Update dereferences the cards it made. OnClick moves the page and calls Update,
 * and Draw prints the page numbers that Update left.
 */
#include "garden/GardenCardPages.h"

#include "core/TextHelpers.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenUi.h"
#include "ui/ButtonS.h"

using namespace garden;

void CGardenCardPages::Create(CControlContainer& window, int kind) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      auto* card = new CGardenPlantItem();
      window.AddControl(card, -1);
      card->Create(&window, 8 + 383 * j, 38 + 145 * i, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
      // Cards are numbered row by row: i = 1, j = 1 is card 3, at x 391, y 183.
      card->SetItemType(static_cast<WORD>(j + 2 * i), kind);
      m_cards[static_cast<std::size_t>(j + 2 * i)] = card;
    }
  }
  window.AddButton(290, 473, &m_pPrev, 868, true, true, "");
  window.AddButton(420, 473, &m_pNext, 869, true, true, "");
}

void CGardenCardPages::Update(int count, const FillCard& fill) {
  // Rounds up: 12 entries give 2 pages, 13 give 3.
  m_nPageCount = count > 0 ? (count - 1) / kCards + 1 : 0;
  // A list that has shrunk pulls the page back to the last one left, or to 0 when empty.
  if (m_nPage >= m_nPageCount) m_nPage = m_nPageCount > 0 ? m_nPageCount - 1 : 0;
  for (int k = 0; k < kCards; ++k) {
    const int entry = m_nPage * kCards + k;
    // With 13 entries, page 2 fills card 0 with entry 12 and passes -1 for the rest.
    fill(*m_cards[static_cast<std::size_t>(k)], entry < count ? entry : -1);
  }
}

bool CGardenCardPages::OnClick(const CControl* sender, int count, const FillCard& fill) {
  if (sender == nullptr || (sender != m_pPrev && sender != m_pNext)) return false;
  const int old = m_nPage;
  if (sender == m_pPrev && m_nPage > 0) --m_nPage;
  if (sender == m_pNext && m_nPage < m_nPageCount - 1) ++m_nPage;
  if (m_nPage != old) Update(count, fill);
  return true;
}

void CGardenCardPages::Draw(CControl& window, const char* title) const {
  window.DrawString((window.m_nWidth - STRLEN(title, 1)) / 2, 15, title, kWhite, 0, 0, 0, 1);
  const std::string page = m_nPageCount > 0 ? Fmt("%d / %d", m_nPage + 1, m_nPageCount) : std::string("0 / 0");
  window.DrawString(389 - STRLEN(page.c_str(), 1) / 2, 479, page.c_str(), kWhite, 0, 0, 0, 1);
}
