/*
 * Turns vote messages into one entry per candidate and paints the entries as bars in a window that
 * resizes itself. ParseData fills the map and the arrival list of g_VoteMgr and then has the
 * shares worked out; Draw walks that list and looks up each id. Entries stay from message to
 * message until Clear, so a later message can update known candidates or add new ones. Every id in
 * the list has an entry in the map, and Draw relies on that when it uses the result of Find
 * unchecked.
 */
#include "social/VoteResult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/LittleEndian.h"
#include "core/Trace.h"
#include "social/IndexedFields.h"
#include "social/SocialWndHelpers.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CVoteResultWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CVoteResultWnd, 0)

CVoteMgr g_VoteMgr;

namespace {

constexpr WORD kIdItem = 0;
constexpr WORD kNameItem = 1;
constexpr WORD kVotesItem = 2;
constexpr DWORD kBarColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
constexpr int kMarkTexture = 3230;

std::uint32_t ReadValue(const BYTE* at, std::size_t length) {
  // Starting from zero leaves the upper bytes clear when the field is shorter than four bytes: 2C
  // 01 reads as 300. Bytes past the fourth are ignored.
  std::uint32_t value = 0;
  std::memcpy(&value, at, std::min(length, sizeof value));
  return value;
}

}  // namespace

void CVoteMgr::Clear() {
  m_title.clear();
  m_entries.clear();
  m_order.clear();
}

void CVoteMgr::ParseData(const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CVoteMgr::ParseData");
  VoteEntry* current = nullptr;
  // The position never passes length, so the unsigned subtraction cannot wrap; a tail of under
  // four bytes holds no item header and ends the loop.
  for (std::size_t at = 0; body != nullptr && length - at >= 4;) {
    const WORD type = ReadLE16(body + at);
    const std::size_t size = ReadLE16(body + at + 2);
    // An item claiming more data than is left ends the parsing; what was read before it is kept.
    if (length - at - 4 < size) break;
    const BYTE* data = body + at + 4;
    if (type == kIdItem) {
      const std::uint32_t id = ReadValue(data, size);
      // A repeated id keeps its first place in the order and only becomes the current candidate
      // again.
      if (m_entries.find(id) == m_entries.end()) m_order.push_back(id);
      current = &m_entries[id];
    } else if (type == kNameItem && current != nullptr) {
      current->name.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    } else if (type == kVotesItem && current != nullptr) {
      current->votes = ReadValue(data, size);
    }
    at += 4 + size;
  }
  UpateRates();
}

void CVoteMgr::UpateRates() {
  TRACE_SCOPE("CVoteMgr::UpateRates");
  std::uint32_t highest = 0;
  std::uint64_t total = 0;
  for (const std::uint32_t id : m_order) {
    highest = std::max(highest, m_entries[id].votes);
    total += m_entries[id].votes;
  }
  for (const std::uint32_t id : m_order) {
    VoteEntry& entry = m_entries[id];
    // The total is nonzero exactly when the highest count is, so this also prevents a division by
    // zero. Votes of 30 and 60 give 0.5 and 1.
    if (total != 0) entry.rate = static_cast<float>(entry.votes) / static_cast<float>(highest);
    // Candidates tied for the highest count all lead; with no votes at all nobody does.
    entry.leading = highest != 0 && entry.votes >= highest ? 1 : 0;
  }
}

void CVoteMgr::SetTitle(const char* text, std::size_t length) {
  m_title = text != nullptr ? std::string(text, strnlen(text, length)) : std::string();
}

const VoteEntry* CVoteMgr::Find(std::uint32_t id) const {
  const auto at = m_entries.find(id);
  return at != m_entries.end() ? &at->second : nullptr;
}

CVoteResultWnd::CVoteResultWnd() { m_bLightingRect = 1; }

int CVoteResultWnd::HeightFor(std::size_t rows) {
  return kFirstRowY + kRowStep * static_cast<int>(rows) + kBottomMargin;
}

void CVoteResultWnd::FitRows() {
  const int height = HeightFor(g_VoteMgr.GetOrder().size());
  if (m_nWidth != kWidth || m_nHeight != height) ReSize(kWidth, height);
}

void CVoteResultWnd::OnCreate() {
  TRACE_SCOPE("CVoteResultWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  FitRows();
  // Centring uses the size that FitRows has just set, so it has to come after it.
  MoveScreen((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
}

int CVoteResultWnd::BarWidth(float rate) {
  if (rate <= 0.0f) return 0;
  // A share of 0.5 gives 64 pixels; 0.001 truncates to 0 and is raised to 1.
  return std::max(1, static_cast<int>(rate * kBarWidth));
}

void CVoteResultWnd::Draw() {
  TRACE_SCOPE("CVoteResultWnd::Draw");
  FitRows();
  CCtrlWindowS::Draw();
  const int centre = m_nWidth / 2;
  DrawWndTextCentred(*this, centre, 23, "真情投票", kWhite);
  DrawWndTextCentred(*this, centre, 40, g_VoteMgr.GetTitle().c_str(), kWhite);
  int row = 0;
  for (const std::uint32_t id : g_VoteMgr.GetOrder()) {
    const VoteEntry* entry = g_VoteMgr.Find(id);
    const int y = kFirstRowY + kRowStep * row;
    DrawWndText(*this, 44, y, entry->name.c_str(), kWhite);
    if (const int width = BarWidth(entry->rate); width > 0) {
      tk::FillRect(kBarColours[row % 4], m_nScreenX + 106, m_nScreenY + y, m_nScreenX + 106 + width, m_nScreenY + y + 10);
    }
    char votes[32];
    std::snprintf(votes, sizeof votes, "得票 %u", entry->votes);
    DrawWndText(*this, 238, y, votes, kWhite);
    if (entry->leading != 0) DrawTexture(24, y - 2, tk::GetTex(tk::kInterfacePackage, kMarkTexture), 0xFFFFFFFF);
    ++row;
  }
}
