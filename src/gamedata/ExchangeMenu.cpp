// The NPC talk record: reading the text menus into rows of segments.
#include "gamedata/ExchangeMenu.h"

#include "core/TextHelpers.h"
#include "core/Trace.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Cut(std::string_view text, bool cut) {
  if (!cut) return std::string(text);
  return std::string(text.substr(0, GbkFitLength(text, CExchangeMenu::kSegmentBytes)));
}

const std::string kNoCommand;

}  // namespace

std::string DecodeTabEscapes(std::string_view text) {
  TRACE_SCOPE("DecodeTabEscapes");
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    int digits[4] = {-1, -1, -1, -1};
    if (text[i] == '\t' && i + 4 < text.size())
      for (int k = 0; k < 4; ++k) digits[k] = HexDigit(text[i + 1 + static_cast<std::size_t>(k)]);
    if (digits[0] < 0 || digits[1] < 0 || digits[2] < 0 || digits[3] < 0) {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(static_cast<char>(digits[0] * 16 + digits[1]));
    out.push_back(static_cast<char>(digits[2] * 16 + digits[3]));
    i += 4;
  }
  return out;
}

void CExchangeMenu::ClearTalk() {
  TRACE_SCOPE("CExchangeMenu::ClearTalk");
  m_title.clear();
  m_textRows.clear();
  m_optionRows.clear();
  m_auxList.clear();
  m_dwPictureKey = 0;
  m_bPictureFlag = 0;
  m_nSlotValue = 0;
  m_nDisplayMode = -1;
  m_nForgePercent = -1;
  for (std::int32_t& marker : m_markers) marker = -1;
}

void CExchangeMenu::ClearSlot() {
  m_slot.SetId(0);
  m_nSlotValue = 0;
  m_bSlotBusy = 0;
}

const std::string& CExchangeMenu::GetCommand(int row, int column, bool option) const {
  const std::vector<MenuRow>& rows = option ? m_optionRows : m_textRows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return kNoCommand;
  const MenuRow& segments = rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(segments.size())) return kNoCommand;
  return segments[static_cast<std::size_t>(column)].command;
}

void CExchangeMenu::ParseLine(std::string_view line, bool option, bool& stop) {
  std::vector<MenuRow>& rows = option ? m_optionRows : m_textRows;
  const bool cut = !option;
  if (line.find('<') == std::string_view::npos) {
    // Plain text wraps at the last space of each 40 bytes; a stretch without one stays whole.
    while (line.size() > kSegmentBytes) {
      const std::size_t space = line.substr(0, kSegmentBytes).rfind(' ');
      if (space == std::string_view::npos) break;
      rows.push_back({MenuSegment{std::string(line.substr(0, space)), {}}});
      line.remove_prefix(space + 1);
    }
    rows.push_back({MenuSegment{std::string(line), {}}});
    return;
  }
  if (line.find('>') == std::string_view::npos) {
    if (!option) {
      stop = true;
      return;
    }
    // An option line keeps the text from the '<' as one plain segment.
    const std::size_t lt = line.find('<');
    MenuRow row;
    if (lt != 0) row.push_back({std::string(line.substr(0, lt)), {}});
    row.push_back({std::string(line.substr(lt)), {}});
    rows.push_back(std::move(row));
    return;
  }
  MenuRow row;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t lt = line.find('<', pos);
    if (lt == std::string_view::npos) {
      row.push_back({Cut(line.substr(pos), cut), {}});
      break;
    }
    const std::size_t gt = line.find('>', pos);
    if (gt == std::string_view::npos || gt < lt) break;  // the rest of the line is dropped
    if (lt > pos) row.push_back({Cut(line.substr(pos, lt - pos), cut), {}});
    const std::string_view inner = line.substr(lt + 1, gt - lt - 1);
    const std::size_t slash = inner.find('/');
    if (slash != std::string_view::npos)
      row.push_back({Cut(inner.substr(0, slash), cut), std::string(inner.substr(slash + 1))});
    pos = gt + 1;
  }
  rows.push_back(std::move(row));
}

bool CExchangeMenu::ParseTextMenu(std::string_view text) {
  TRACE_SCOPE("CExchangeMenu::ParseTextMenu");
  ClearTalk();
  const std::string decoded = DecodeTabEscapes(text);
  std::string_view all(decoded);
  all = all.substr(0, all.find('\0'));
  const std::size_t slash = all.find('/');
  const std::size_t split = all.find("$$");
  m_title = std::string(all.substr(0, std::min(slash, split)));
  std::string_view dialogue;
  std::string_view options;
  if (slash != std::string_view::npos && (split == std::string_view::npos || slash < split))
    dialogue = all.substr(slash + 1, split == std::string_view::npos ? std::string_view::npos : split - slash - 1);
  if (split != std::string_view::npos) options = all.substr(split + 2);
  bool stop = false;
  for (int part = 0; part < 2 && !stop; ++part) {
    const bool option = part == 1;
    std::string_view rest = option ? options : dialogue;
    if (rest.empty()) continue;
    while (!stop) {
      const char* begin = rest.data();
      const char* end = begin + rest.size();
      const char* backslash = GbkFind(begin, end, '\\');
      ParseLine(std::string_view(begin, static_cast<std::size_t>(backslash - begin)), option, stop);
      if (backslash == end) break;
      rest.remove_prefix(static_cast<std::size_t>(backslash - begin) + 1);
      if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
      if (rest.empty()) break;
    }
  }
  if (stop) return false;
  m_nDisplayMode = 0;
  return true;
}
