/*
 * Keeps the figure's state with the tick at which it was set, and paints the figure on whatever
 * control the caller passes.
 */
#include "hud/Assistant.h"

#include "core/Trace.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CAssistant, CCtrlBaseTag)

namespace {
constexpr int kFigure = 2261;
constexpr int kFigureHovered = 2262;
}  // namespace

void CAssistant::Init() {
  TRACE_SCOPE("CAssistant::Init");
  // The count is last - first + 1, as in 3283 - 3269 + 1 = 15, and the weights add up to 100.
  const Range ranges[kRanges] = {{3296, 3297, 70, 2}, {3269, 3283, 10, 15}, {3284, 3290, 10, 7}, {3291, 3295, 10, 5}};
  for (int i = 0; i < kRanges; ++i) m_ranges[i] = ranges[i];
}

void CAssistant::SetState(int state) {
  TRACE_SCOPE("CAssistant::SetState");
  m_nState = state;
  // Setting the same state again also restarts its time.
  m_dwStateTick = GetTickCount();
}

int CAssistant::StateForTip(int kind) {
  switch (kind) {
    case CAssTipMgr::kSystem:
      return 1;
    case CAssTipMgr::kShortHelp:
      return 0;
    case CAssTipMgr::kSmallTip:
      return 3;
    default:
      return 2;
  }
}

RECT CAssistant::Draw(CControl* on, int x, int y, DWORD colour, bool hovered) {
  TRACE_SCOPE("CAssistant::Draw");
  const int number = hovered ? kFigureHovered : kFigure;
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, number);
  if (on == nullptr || texture == nullptr) return RECT{};
  on->DrawTexture(x, y, texture, colour);
  // Right and bottom lie one past the last pixel drawn.
  return RECT{x, y, x + texture->GetWidth(), y + texture->GetHeight()};
}
