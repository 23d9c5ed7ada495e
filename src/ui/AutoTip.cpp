/*
 * Queues message boxes and shows the one at the front until its life runs out or the user
 * dismisses it. AddTip has ParseTipBuffer decode a byte buffer into lines and appends the result.
 * OnTipChanged sizes the box for the front tip, so it has to run whenever another tip gets there.
 * Draw takes one off the life per drawn frame, which makes the frame the unit of time, and moves
 * on through RemoveFirst. Release empties the queue and drops the children and the parent
 * pointers; Init sets the box up again.
 */
#include "ui/AutoTip.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

CAutoTip g_AutoTip;

namespace {

// Four bytes of life, two of segment count and one of flags, as PushTipHead writes them.
constexpr std::size_t kHeadSize = 7;
// Four bytes of colour, two of font and one of alignment; the zero-terminated text follows.
constexpr std::size_t kSegmentHeadSize = 7;
constexpr DWORD kBoxFill = 0x80150800;
constexpr int kMinWidth = 200;
constexpr int kOkButtonWidth = 84;

// Used both to size the box and to step through the lines while drawing; the two must agree or
// text would run out of the frame.
int LineHeight(const AutoTipLine& line) { return line.font == 2 ? 18 : 14; }

template <typename T>
T ReadLe(const BYTE* p) {
  // Built byte by byte, so the source needs no alignment and the host's byte order does not
  // matter: 34 12 in hex reads as 0x1234.
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
  return value;
}

template <typename T>
void AppendLe(std::vector<BYTE>& buffer, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) buffer.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// Splits a segment text at line feeds and cuts long lines into pieces of at most 50 bytes.
void AppendLines(std::string_view text, const AutoTipLine& style, std::list<AutoTipLine>& lines) {
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
    // The body runs at least once so that an empty line between two feeds is kept. An empty text
    // gives no line, and a feed at the very end adds none.
    do {
      const std::size_t piece = line.size() > kMaxLineBytes ? GbkFitLength(line, kMaxLineBytes) : line.size();
      AutoTipLine out = style;
      out.text.assign(line.substr(0, piece));
      lines.push_back(std::move(out));
      // The loop ends because each piece shortens the line, so GbkFitLength must return more than
      // 0 here.
      line.remove_prefix(piece);
    } while (!line.empty());
  }
}

}  // namespace

// Returns false on a truncated buffer, when entry may already be partly filled; the caller has to
// discard it, as AddTip does.
bool ParseTipBuffer(const void* buffer, std::size_t length, AutoTipEntry& entry) {
  TRACE_SCOPE("ParseTipBuffer");
  const auto* data = static_cast<const BYTE*>(buffer);
  if (data == nullptr || length < kHeadSize) return false;
  entry = AutoTipEntry();
  entry.life = ReadLe<DWORD>(data);
  const WORD segments = ReadLe<WORD>(data + 4);
  entry.flags = data[6];
  std::size_t pos = kHeadSize;
  for (WORD i = 0; i < segments; ++i) {
    // pos never passes length, so the unsigned difference cannot wrap. Each later step that moves
    // pos depends on this check or the terminator check.
    if (length - pos < kSegmentHeadSize) return false;
    AutoTipLine style;
    style.colour = ReadLe<DWORD>(data + pos);
    const WORD font = ReadLe<WORD>(data + pos + 4);
    style.font = font == 2 ? 2 : 1;
    style.alignment = data[pos + 6];
    pos += kSegmentHeadSize;
    const auto* text = reinterpret_cast<const char*>(data + pos);
    const std::size_t textLength = strnlen(text, length - pos);
    if (textLength == length - pos) return false;  // no terminator inside the buffer
    std::string_view kept(text, textLength);
    if (kept.size() > kMaxSegmentText) kept = kept.substr(0, GbkFitLength(kept, kMaxSegmentText));
    AppendLines(kept, style, entry.lines);
    // Advances by the full text length, not the shortened one, so the next segment is found even
    // after a cut.
    pos += textLength + 1;
  }
  return true;
}

CAutoTip::CAutoTip() {
  m_bShow = 0;
  // The box lives in static storage; the services its controls call while they are destroyed
  // must outlive it, so they are made first.
  GetToolkitServices();
}

void CAutoTip::Init(CControl* parent) {
  TRACE_SCOPE("CAutoTip::Init");
  CControl::Create(parent, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  // Init may run again on the same box; the button is made only when DestroyChildren has reset the
  // pointer or none existed.
  if (m_pOkButton == nullptr) {
    m_pOkButton = new CCtrlButtonS();
    AddControl(m_pOkButton, -1);
    m_pOkButton->Create(this, 0, 0, tk::kOkButtonType, 1);
  }
  m_pOkButton->SetShow(false);
  SetShow(!m_tips.empty());
}

void CAutoTip::DestroyChildren() {
  TRACE_SCOPE("CAutoTip::DestroyChildren");
  CControlContainer::DestroyChildren();
  // Without the reset the pointer would dangle, and the next Init would not create a new button.
  m_pOkButton = nullptr;
}

void CAutoTip::Release() {
  TRACE_SCOPE("CAutoTip::Release");
  RemoveAll();
  DestroyChildren();
  m_pParent = nullptr;
  m_pRootWnd = nullptr;
}

void CAutoTip::PushTipHead(std::vector<BYTE>& buffer, DWORD life, WORD segments, BYTE flags) {
  AppendLe(buffer, life);
  AppendLe(buffer, segments);
  buffer.push_back(flags);
}

void CAutoTip::PushTipSeg(std::vector<BYTE>& buffer, const char* text, DWORD colour, BYTE alignment, WORD font) {
  AppendLe(buffer, colour);
  AppendLe(buffer, font);
  buffer.push_back(alignment);
  if (text != nullptr) buffer.insert(buffer.end(), text, text + std::strlen(text));
  buffer.push_back(0);
}

bool CAutoTip::AddTip(const void* buffer, std::size_t length) {
  TRACE_SCOPE("CAutoTip::AddTip");
  AutoTipEntry entry;
  if (!ParseTipBuffer(buffer, length, entry)) return false;
  // A full queue loses its oldest tip, which is the one on screen, to make room for the new one.
  if (m_tips.size() >= kMaxTips) RemoveFirst();
  m_tips.push_back(std::move(entry));
  SetShow(true);
  // Only a tip that lands at the front needs a layout now; the others get theirs when RemoveFirst
  // brings them forward.
  if (m_tips.size() == 1) OnTipChanged();
  return true;
}

// Goes through the byte format so that the text is split like any other tip. The flags are 0, so
// no OK button appears, and a null text gives a tip without lines.
void CAutoTip::AddSystemTip(const char* text) {
  TRACE_SCOPE("CAutoTip::AddSystemTip");
  std::vector<BYTE> buffer;
  PushTipHead(buffer, kSystemTipLife, 1, 0);
  PushTipSeg(buffer, text, 0xFF00FF00, 1, 1);
  AddTip(buffer.data(), buffer.size());
}

void CAutoTip::RemoveFirst() {
  TRACE_SCOPE("CAutoTip::RemoveFirst");
  if (m_tips.empty()) return;
  m_tips.pop_front();
  if (m_tips.empty()) {
    SetShow(false);
  } else {
    OnTipChanged();
  }
}

void CAutoTip::RemoveAll() {
  m_tips.clear();
  SetShow(false);
}

void CAutoTip::OnTipChanged() {
  TRACE_SCOPE("CAutoTip::OnTipChanged");
  if (m_tips.empty()) return;
  const AutoTipEntry& tip = m_tips.front();
  int width = 0;
  int height = 20;
  for (const AutoTipLine& line : tip.lines) {
    width = std::max(width, STRLEN(line.text.c_str(), line.font));
    height += LineHeight(line);
  }
  // Two font 1 lines give a height of 20 + 28 = 48. A widest line of 240 gives a width of 248,
  // while anything up to 192 ends at the minimum of 200.
  width = std::max(width + 8, kMinWidth);
  Move((tk::ScreenWidth() - width) / 2, (tk::ScreenHeight() - height) / 2);
  const bool withOk = (tip.flags & 1) != 0;
  if (withOk) height += 50;
  CControl::ReSize(width, height);
  if (m_pOkButton == nullptr) return;
  // In a box 200 wide and 98 high the button goes to x = 58 and y = 60, inside the 50 added for
  // it.
  if (withOk) m_pOkButton->Move((width - kOkButtonWidth) / 2, height - 38);
  m_pOkButton->SetShow(withOk);
}

bool CAutoTip::PointInBox(WPARAM first) const {
  const int x = EventX(first) - m_nScreenX;
  const int y = EventY(first) - m_nScreenY;
  return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight;
}

bool CAutoTip::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CAutoTip::Msg");
  switch (code) {
    case kEvMouseMove:
    case kEvLButtonDown:
    case kEvLButtonUp: {
      // Events outside the box are reported as not handled.
      if (!PointInBox(first)) return false;
      // The children come first, so a press on the OK button is not also taken as a click on the
      // box.
      if (ChildMsg(code, first, second) != nullptr) return true;
      const int x = EventX(first) - m_nScreenX;
      const int y = EventY(first) - m_nScreenY;
      if (code == kEvMouseMove) {
        if (m_pRootWnd != nullptr) m_pRootWnd->SetHoverWnd(this, x, y);
        return true;
      }
      return code == kEvLButtonDown ? OnLeftButtonDown(x, y) : OnLeftButtonUp(x, y);
    }
    case kNtClicked:
      if (m_pOkButton != nullptr && second == CtrlParam(m_pOkButton)) {
        RemoveFirst();
        return true;
      }
      break;
    default: break;
  }
  return CControl::Msg(code, first, second);
}

bool CAutoTip::OnClick(int) {
  RemoveFirst();
  return true;
}

bool CAutoTip::OnRightButtonUp(int x, int y) {
  // The right button drops the whole queue, where a left click removes just the front tip.
  RemoveAll();
  return CControl::OnRightButtonUp(x, y);
}

void CAutoTip::Draw() {
  TRACE_SCOPE("CAutoTip::Draw");
  if (m_bShow == 0) return;
  if (!m_tips.empty()) {
    AutoTipEntry& tip = m_tips.front();
    // The hover window was set by the mouse-move branch of Msg; while it is this box, the
    // countdown pauses so the tip can be read.
    const bool hovered = m_pRootWnd != nullptr && m_pRootWnd->m_pHoverWnd == this;
    // A tip that arrives with life 0 wraps to the longest life and stays until it is clicked
    // away.
    if (!hovered) --tip.life;
    // RemoveFirst destroys the entry that tip refers to, so nothing may read it afterwards. The
    // check precedes drawing: a life of 3 is drawn for two frames and removed on the third.
    if (tip.life == 0) {
      RemoveFirst();
    } else {
      tk::DrawFrameRect(GetLiveShade(0), kBoxFill, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth,
                        m_nScreenY + m_nHeight, 1);
      // Half of the 20 that OnTipChanged starts from goes above the lines, the other half stays
      // free below.
      int y = 10;
      for (const AutoTipLine& line : tip.lines) {
        // Alignments from 3 up are drawn as 1, since the byte comes unchecked from the buffer.
        const int alignment = line.alignment >= 3 ? 1 : line.alignment;
        DrawStringAlign(0, y, m_nWidth, line.text.c_str(), alignment, line.colour, 0, 0, 0, line.font);
        y += LineHeight(line);
      }
    }
  }
  // Read after the countdown, so the number, which includes the tip on show, already leaves out
  // one that has just expired.
  if (m_tips.size() > 1) {
    DrawString(2, 2, std::to_string(m_tips.size()).c_str(), 0xFFFFFFFF, 0, 0, 0, 1);
  }
  DrawControls();
}
