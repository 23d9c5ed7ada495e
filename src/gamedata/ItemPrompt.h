// The argument of the auto-sale window (root command 4414): the item offered, two placement
// values and the text shown with it.
#pragma once

#include <string>

// The root window's command that opens the auto-sale window with an ItemPromptRecord.
inline constexpr int kCmdAutoSaleWnd = 4414;

struct ItemPromptRecord {
  ItemPromptRecord(int itemId, int xValue, int yValue, const char* prompt)
      : item(itemId), x(xValue), y(yValue), text(prompt != nullptr ? prompt : "") {}
  int item = 0;
  int x = 0;
  int y = 0;
  std::string text;
};
