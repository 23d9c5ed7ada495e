/*
 * Steps looping animation frames by a table's timing and hands a filled parameter block to the
 * world view's compositor. The caller keeps the counter and the frame between calls.
 */
#include "items/FigureStep.h"

#include <algorithm>

#include "core/ConfigData.h"
#include "core/Trace.h"
#include "ui/ToolkitServices.h"
#include "world/ActionQueue.h"
#include "world/FigureDraw.h"
#include "world/GameWnd.h"

bool ActionRowTiming(int row, int& frameTime, int& divisor, int& frames) {
  if (!GetActionTiming(row, frameTime, divisor, frames)) return false;
  // StepFigureFrameBy divides by this, so a divisor of 0 in the table must become 1.
  divisor = std::max(1, divisor);
  return true;
}

void StepFigureFrame(int row, int& counter, int& frame) {
  const CConfigData* config = GetLiveConfig();
  StepFigureFrameBy(row, config != nullptr && config->m_bHalfSpeed != 0 ? 1 : 2, counter, frame);
}

void StepFigureFrameBy(int row, int factor, int& counter, int& frame) {
  int frameTime = 0;
  int divisor = 1;
  int frames = 0;
  if (!ActionRowTiming(row, frameTime, divisor, frames) || frames <= 0) {
    frame = 0;
    return;
  }
  // Integer division: factor 2, frame time 100 and divisor 60 give 3, so every third call moves
  // the frame. A result of 0 or 1 moves it on every call.
  const int due = factor * frameTime / divisor;
  if (++counter < due) return;
  counter = 0;
  if (++frame >= frames) frame = 0;
}

void DrawFigureLook(int x, int y, const FigureLook& figure) {
  TRACE_SCOPE("DrawFigureLook");
  if (figure.looks == nullptr) return;
  FigureDrawParams params{};
  params.looks = figure.looks;
  params.light = 0xFFFFFFFF;
  params.direction = figure.direction;
  params.sex = figure.sex;
  params.classId = figure.job;
  params.kind = figure.action;
  params.kindCopy = figure.action;
  params.frame = figure.frame;
  params.scale = figure.scale;
  CGameWnd::DrawLooks(x, y, &params);
}
