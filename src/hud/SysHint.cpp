/*
 * Copies chat lines into a short queue and draws them centred, each by its age. GetNewMsg stamps a
 * line as it arrives, Layout turns the stamps into rows and colours for a given tick without
 * changing the queue, and DrawSysHint draws that result for the current tick.
 */
#include "hud/SysHint.h"

#include <vector>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMsg.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr int kHintFont = 2;

}  // namespace

int CSysHint::GetNewMsg() {
  TRACE_SCOPE("CSysHint::GetNewMsg");
  if (g_pClientData == nullptr) return 0;
  const CTalkMsg* store = g_pClientData->m_talkMgr.GetTalk(kChannel);
  if (store == nullptr) return 0;
  const int count = store->GetCount();
  for (int i = 0; i < count; ++i) {
    const TalkLine* talk = store->GetLine(i);
    if (talk == nullptr || talk->text == nullptr) continue;
    // Making room before adding keeps the queue at three: of five usable lines, the last three
    // remain.
    if (m_lines.size() >= kMaxLines) m_lines.pop_front();
    const std::string_view text(talk->text);
    m_lines.push_back({static_cast<DWORD>(talk->colour), GetTickCount(),
                       std::string(text.substr(0, GbkFitLength(text, kMaxTextBytes)))});
  }
  return count;
}

// The results point into m_lines, so use them before GetNewMsg changes the queue.
std::vector<CSysHint::Placed> CSysHint::Layout(DWORD now) const {
  std::vector<Placed> placed;
  int row = 0;
  for (const Line& line : m_lines) {
    // Unsigned subtraction keeps the age right when the tick counter wraps to zero.
    const DWORD age = now - line.stamp;
    if (age >= kShowTime + kFadeTime) continue;
    DWORD colour = line.colour;
    if (age >= kShowTime) {
      // At an age of 16000 half the fade is left, and the alpha becomes 127.
      const float left = 1.0f - static_cast<float>(age - kShowTime) / static_cast<float>(kFadeTime);
      colour = (colour & 0x00FFFFFF) | (static_cast<DWORD>(left * 255.0f) << 24);
    }
    placed.push_back({&line, row++, colour});
  }
  return placed;
}

void CSysHint::DrawSysHint() {
  TRACE_SCOPE("CSysHint::DrawSysHint");
  if (g_pFontCache == nullptr) return;
  for (const Placed& placed : Layout(GetTickCount())) {
    int width = 0;
    int height = 0;
    g_pFontCache->GetTextSize(kHintFont, FontHeight(kHintFont), placed.line->text.c_str(), &width, &height);
    // The width is measured without the zoom, so half of it is scaled here: 200 pixels start 130
    // left of the centre.
    const int x = tk::ScreenWidth() / 2 - static_cast<int>(static_cast<float>(width) / 2.0f * kZoom);
    g_pFontCache->DrawTextZoom(x, kTop + kLineStep * placed.row, placed.line->text.c_str(), placed.colour, kZoom, 0,
                               0, 1, kHintFont);
  }
}
