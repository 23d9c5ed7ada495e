/*
 * Draws one figure outside the world view and animates it by counting draws, not time. Draw adds a
 * tick, looks up the timing row for the figure's kind and index, lets Advance choose the frame and
 * hands the parameters to CGameWnd::DrawLooks. The running frame and the drawn frame are kept
 * apart, because kind 2 plays some of its frames backwards.
 */
#include "world/DrawCharacter.h"

#include <algorithm>
#include <cstring>

#include "core/ConfigData.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "ui/ToolkitServices.h"
#include "world/GameWnd.h"

FigureAnimTables& GetFigureAnimTables() {
  static FigureAnimTables s_tables;
  return s_tables;
}

CDrawCharacter::CDrawCharacter() {
  m_params.drawMode = 1;
  // Points into this object, so new looks reach the next draw without being set again.
  m_params.looks = &m_looks;
  m_params.light = 0xFFFFFFFF;
  m_params.direction = 4;
  m_params.sex = 1;
  m_params.classId = 1;
  m_params.scale = 1.0f;
  m_params.area = &m_extra;
}

int CDrawCharacter::SetLooksData(const BYTE* bytes, int length) {
  TRACE_SCOPE("CDrawCharacter::SetLooksData");
  if (bytes == nullptr || length <= 0) return 0;
  const int count = std::min(length, kLooksBytes);
  std::memcpy(&m_looks, bytes, static_cast<std::size_t>(count));
  return count;
}

std::optional<FigureAnimRow> CDrawCharacter::Row(int kind) const {
  const int index = m_params.kind;
  if (index < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(index);
  if (kind == 0) {
    if (g_pClientData == nullptr || index >= CharInfoTables::kRowCount) return std::nullopt;
    const CharActionRow& row = g_pClientData->m_charInfo.rows[at];
    FigureAnimRow values{};
    std::transform(std::begin(row.value), std::end(row.value), values.begin(),
                   [](DWORD value) { return static_cast<std::int32_t>(value); });
    return values;
  }
  const std::vector<FigureAnimRow>& table = GetFigureAnimTables().second;
  if (at >= table.size()) return std::nullopt;
  return table[at];
}

void CDrawCharacter::Draw(int x, int y) {
  TRACE_SCOPE("CDrawCharacter::Draw");
  ++m_nTick;
  const int kind = m_looks.kind;
  if (kind < 0 || kind > 2) return;
  if (const std::optional<FigureAnimRow> row = Row(kind)) {
    Advance(kind, *row);
  } else {
    m_nFrame = 0;
    m_params.frame = 0;
  }
  CGameWnd::DrawLooks(x, y, &m_params);
}

void CDrawCharacter::Advance(int kind, const FigureAnimRow& row) {
  const CConfigData* settings = GetLiveConfig();
  const std::int64_t speed = settings != nullptr && settings->m_bHalfSpeed != 0 ? 1 : 2;
  const std::int32_t count = kind == 0 ? row[2] : row[0];
  // A divisor of 0 counts as 1.
  const std::int64_t divisor = std::max<std::int32_t>(kind == 0 ? row[3] : row[1], 1);
  const std::int64_t duration = kind == 0 ? row[4] : row[2];
  // With duration 12 and divisor 4 the frame moves on at every 6th draw, or at every 3rd when
  // speed is 1.
  if (m_nTick < duration * speed / divisor) return;
  m_nTick = 0;
  ++m_nFrame;
  if (kind != 2) {
    if (m_nFrame >= count) m_nFrame = 0;
    m_params.frame = m_nFrame;
  } else if (m_nFrame >= divisor) {
    m_nFrame = 0;
    m_params.frame = 0;
  } else {
    // With a turning frame of 6 and a cycle of 10, counts 0 to 5 show as they are and counts 6 to
    // 9 show frames 5, 4, 3 and 2.
    m_params.frame = m_nFrame < count ? m_nFrame : std::max(11 - m_nFrame, 0);
  }
}
