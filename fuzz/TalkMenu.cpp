// The NPC talk record's text menu reader: title, dialogue and option rows, links, escapes and
// wrapping. Every dialogue segment must fit 40 bytes and every command lookup stay in range.
#include <cstdlib>
#include <string_view>

#include "gamedata/ExchangeMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CExchangeMenu menu;
  menu.ParseTextMenu(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t row = 0; row < menu.m_textRows.size(); ++row) {
    for (std::size_t column = 0; column <= menu.m_textRows[row].size(); ++column) {
      if (column < menu.m_textRows[row].size() && !menu.m_textRows[row][column].command.empty() &&
          menu.m_textRows[row][column].text.size() > CExchangeMenu::kSegmentBytes)
        std::abort();
      menu.GetCommand(static_cast<int>(row), static_cast<int>(column));
    }
  }
  return 0;
}
