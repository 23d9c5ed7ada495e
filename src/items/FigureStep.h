// The small figures of the item and pet windows: an animation frame stepped by the action
// table of "charinfo.sbl" (the row's frame time, doubled unless the display runs at half
// speed, divided by the row's divisor; the frame wraps at the row's frame count), and the
// figure compositor's call with the fields those windows set.
#pragma once

#include "platform/Types.h"

struct LooksRecord;

// Rows of the action table: player bodies from row 0, pets from row 88.
inline constexpr int kPlayerActionRows = 0;
inline constexpr int kPetActionRows = 88;

// The frame time, divisor and frame count of a row; false for a row outside the table.
bool ActionRowTiming(int row, int& frameTime, int& divisor, int& frames);

// Advances the counter by one draw and the frame when its time is due; the counter may be
// shared by every window of a class.
void StepFigureFrame(int row, int& counter, int& frame);
// The same with the row's frame time taken `factor` times, for a window whose figure follows
// another setting than the half speed.
void StepFigureFrameBy(int row, int factor, int& counter, int& frame);

struct FigureLook {
  const LooksRecord* looks = nullptr;
  int direction = 4;
  int action = 0;
  int frame = 0;
  int sex = 0;
  int job = 0;
  float scale = 1.0f;
};
// Draws the figure with the world view's compositor at a screen point.
void DrawFigureLook(int x, int y, const FigureLook& figure);
