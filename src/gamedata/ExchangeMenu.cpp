// The NPC talk record: reading the text menus into rows of segments.
#include "gamedata/ExchangeMenu.h"

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/HexDigit.h"

namespace {

std::string Cut(std::string_view text, bool cut) {
  if (!cut) return std::string(text);
  return std::string(text.substr(0, GbkFitLength(text, CExchangeMenu::kSegmentBytes)));
}

const std::string kNoCommand;

}  // namespace

std::string DecodeTabEscapes(std::string_view text) {
  TRACE_SCOPE("DecodeTabEscapes");
  std::string out(text);
  std::size_t i = 0;
  while ((i = out.find('\t', i)) != std::string::npos) {
    if (i + 4 >= out.size()) break;  // fewer than four characters follow: the scan ends
    int digits[4];
    for (std::size_t k = 0; k < 4; ++k) digits[k] = HexDigit(out[i + 1 + k]);
    if (digits[0] < 0 || digits[1] < 0 || digits[2] < 0 || digits[3] < 0) {
      ++i;
      continue;
    }
    const char bytes[2] = {static_cast<char>(digits[0] * 16 + digits[1]), static_cast<char>(digits[2] * 16 + digits[3])};
    // The two bytes are scanned again: an escape may give a TAB that starts another.
    out[i] = bytes[0];
    out[i + 1] = bytes[1];
    out.erase(i + 2, 3);
  }
  return out;
}

void CExchangeMenu::Clear() {
  TRACE_SCOPE("CExchangeMenu::Clear");
  ResetMenu();
  m_storedList.clear();
  m_slot.SetId(0);
  m_nNpcId = 0;
  m_pendingLink[0] = m_pendingLink[1] = 0;
  m_nDisplayMode = -1;
}

void CExchangeMenu::ResetMenu() {
  TRACE_SCOPE("CExchangeMenu::ResetMenu");
  m_title.clear();
  m_textRows.clear();
  m_optionRows.clear();
  m_optionList.clear();
  m_dwPictureKey = 0;
  m_pendingLink[0] = m_pendingLink[1] = -1;
  m_nDisplayMode = -1;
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
  m_pendingLink[0] = m_pendingLink[1] = -1;
  for (std::int32_t& marker : m_markers) marker = -1;
}

void CExchangeMenu::ClearSlot() {
  m_slot.SetId(0);
  m_nSlotValue = 0;
  m_bSlotBusy = 0;
}

const MenuSegment* CExchangeMenu::Segment(const std::vector<MenuRow>& rows, int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  const MenuRow& segments = rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(segments.size())) return nullptr;
  return &segments[static_cast<std::size_t>(column)];
}

const std::string& CExchangeMenu::GetCommand(int row, int column, bool option) const {
  const MenuSegment* segment = Segment(option ? m_optionRows : m_textRows, row, column);
  return segment != nullptr ? segment->command : kNoCommand;
}

const std::string& CExchangeMenu::GetTalkMenuText(int row, int column) const {
  const MenuSegment* segment = Segment(m_textRows, row, column);
  return segment != nullptr ? segment->text : kNoCommand;
}

int CExchangeMenu::GetExtraSegmentCount(int row) const {
  if (row < 0 || row >= static_cast<int>(m_optionRows.size())) return 0;
  return static_cast<int>(m_optionRows[static_cast<std::size_t>(row)].size());
}

const std::string& CExchangeMenu::GetExtraSegmentText(int row, int column) const {
  const MenuSegment* segment = Segment(m_optionRows, row, column);
  return segment != nullptr ? segment->text : kNoCommand;
}

// A line with '<': plain runs and "<label/command>" links side by side. Dialogue runs and
// labels are cut to 40 bytes; a mark without '/' gives nothing; a '>' before the next '<'
// (or a '<' left open) ends the line there. A '>' in the text before the first mark is plain
// text: the first mark closes at the first '>' after it.
void CExchangeMenu::ParseLinkLine(std::string_view line, bool option) {
  const bool cut = !option;
  MenuRow row;
  std::size_t pos = 0;
  std::size_t lt = line.find('<');
  std::size_t gt = line.find('>', lt == std::string_view::npos ? 0 : lt);
  for (;;) {
    if (lt == std::string_view::npos || gt == std::string_view::npos) {
      row.push_back({Cut(line.substr(pos), cut), {}});
      break;
    }
    if (lt > pos) row.push_back({Cut(line.substr(pos, lt - pos), cut), {}});
    const std::size_t slash = line.find('/', lt + 1);
    if (slash != std::string_view::npos && slash < gt)
      row.push_back({Cut(line.substr(lt + 1, slash - lt - 1), cut), std::string(line.substr(slash + 1, gt - slash - 1))});
    pos = gt + 1;
    lt = line.find('<', pos);
    gt = line.find('>', pos);
    if (lt != std::string_view::npos && (gt == std::string_view::npos || gt < lt)) break;
  }
  (option ? m_optionRows : m_textRows).push_back(std::move(row));
}

void CExchangeMenu::ParseLine(std::string_view line, bool option, bool& stop) {
  if (line.find('<') != std::string_view::npos) {
    // A dialogue line that opens a mark and never closes one stops the whole menu.
    if (!option && line.find('>') == std::string_view::npos) {
      stop = true;
      return;
    }
    ParseLinkLine(line, option);
    return;
  }
  std::vector<MenuRow>& rows = option ? m_optionRows : m_textRows;
  // Plain text wraps at the last space of each 40 bytes; a stretch without one stays whole.
  while (line.size() > kSegmentBytes) {
    const std::size_t space = line.substr(0, kSegmentBytes).rfind(' ');
    if (space == std::string_view::npos) break;
    rows.push_back({MenuSegment{std::string(line.substr(0, space)), {}}});
    line.remove_prefix(space + 1);
  }
  rows.push_back({MenuSegment{std::string(line), {}}});
}

bool CExchangeMenu::ParseTextMenu(std::string_view text) {
  TRACE_SCOPE("CExchangeMenu::ParseTextMenu");
  ClearTalk();
  m_optionList.clear();
  // The text ends at its first NUL, before and after the escapes.
  const std::string decoded = DecodeTabEscapes(text.substr(0, text.find('\0')));
  std::string_view all(decoded);
  all = all.substr(0, all.find('\0'));
  const std::size_t slash = all.find('/');
  const std::size_t split = all.find("$$");
  m_title = std::string(all.substr(0, slash));
  std::string_view dialogue = all.substr(0, split);
  if (slash < dialogue.size()) dialogue.remove_prefix(slash + 1);
  bool stop = false;
  for (int part = 0; part < 2 && !stop; ++part) {
    const bool option = part == 1;
    if (option && split == std::string_view::npos) break;
    std::string_view rest = option ? all.substr(split + 2) : dialogue;
    for (;;) {
      const char* begin = rest.data();
      const char* end = begin + rest.size();
      const char* backslash = GbkFind(begin, end, '\\');
      ParseLine(std::string_view(begin, static_cast<std::size_t>(backslash - begin)), option, stop);
      if (stop || backslash == end) break;
      rest.remove_prefix(static_cast<std::size_t>(backslash - begin) + 1);
      if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
    }
  }
  if (stop) return false;
  m_nDisplayMode = 0;
  return true;
}
