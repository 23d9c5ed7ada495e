/*
 * Shows the laid-out lines of a page script, tracks the scroll position and follows the link under
 * a mouse click. The box keeps only a pointer to the script and reads it afresh in each OnDraw, so
 * a page whose text is replaced shows at the next drawing. A click takes three steps: the press
 * stores its point, DrawRuns records the link under it while drawing, and the release follows it
 * if the pointer is still inside. The page left behind goes to m_history, from which a back link
 * restores it.
 */
#include "ui/ScriptBox.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "net/Internet.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "render/Texture.h"
#include "ui/LocalPage.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ScriptData.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlScriptBox, CControlContainer)

namespace {

constexpr int kScriptScrollWidth = 16;
// Gap and bar together must equal kScrollReserve, 4 + 16 = 20: Create widens the box by that
// reserve and LayOut takes it off again.
constexpr int kScriptScrollGap = 4;
constexpr std::size_t kLongestHelpAddress = 255;
// Window commands of the "@" links: 1 the first (864), 2 the second (867), 3 the help window
// (800) that then shows the text after the second "@".
constexpr int kCmdFirstPage = 864;
constexpr int kCmdSecondPage = 867;
constexpr int kCmdHelpWindow = 800;

void SendToRoot(int code, WPARAM first, LPARAM second) {
  if (g_pControl != nullptr) g_pControl->Msg(code, first, second);
}

}  // namespace

CCtrlScriptBox::CCtrlScriptBox()
    : m_dwLinkColor(GetPaletteColor(CTextColor::GetColorIndex(1))),
      m_dwPressedLinkColor(GetPaletteColor(CTextColor::GetColorIndex(3))),
      m_dwTextColor(GetPaletteColor(CTextColor::GetColorIndex(0))),
      m_pInternet(std::make_unique<CInternet>()) {}

// Defined here because destroying the unique_ptr needs the full CInternet type, which the header
// only declares.
CCtrlScriptBox::~CCtrlScriptBox() = default;

bool CCtrlScriptBox::Create(CControl* parent, int x, int y, int width, int height, CScriptData* script, int target) {
  TRACE_SCOPE("CCtrlScriptBox::Create");
  m_pScript = script;
  m_nTarget = target;
  if (target == 0) {
    char help[kLongestHelpAddress + 1] = {};
    GetGameConfigString(GameKey::Help, help, sizeof help, "");
    if (std::strstr(help, "http") != nullptr) {
      URLGetInternet(help, 0);
    } else {
      URLGetLocal(help, 0);
    }
    m_pScript = GetPageScript(0);
  } else if (target == 1) {
    m_pScript = GetPageScript(1);
  }
  // Format also stores the width, and SetScript reuses it, so a page whose text is set later is
  // still laid out to this box.
  if (m_pScript != nullptr) m_pScript->Format(width);
  if (!CControl::Create(parent, x, y, width, height, kStyleNoBack, 0, nullptr)) return false;
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, width + kScriptScrollGap, 0, kScriptScrollWidth, height, CCtrlScroll::kFactorySkin);
  ReSize(width + kScrollReserve, height);
  return true;
}

void CCtrlScriptBox::URLGetInternet(const char* address, int target) {
  TRACE_SCOPE("CCtrlScriptBox::URLGetInternet");
  if (address != nullptr) m_pInternet->InternetGet(address, target);
}

// Takes a path that begins with "@". "@3@abc" is command 3 with the text "abc"; the second "@"
// must follow a single digit, so "@03@abc" also reads as 3 but is ignored.
void CCtrlScriptBox::RunCommand(const char* path) {
  switch (std::atoi(path + 1)) {
    case 1:
      SendToRoot(kCmdFirstPage, 1, 0);
      break;
    case 2:
      SendToRoot(kCmdSecondPage, 0, 1);
      break;
    case 3: {
      if (std::strlen(path) < 3 || path[2] != '@') break;
      SendToRoot(kCmdHelpWindow, 1, 0);
      const std::string_view text(path + 3);
      // The scratch text is shared, so it is filled between the two messages, just before the
      // second one. The cut leaves one byte for the terminator.
      if (char* scratch = GetScratchText()) {
        const std::size_t length = GbkFitLength(text, kScratchTextBytes - 1);
        std::memcpy(scratch, text.data(), length);
        scratch[length] = '\0';
      }
      SendToRoot(kCmdHelpWindow, 3, 5);
      break;
    }
    default:
      break;
  }
}

void CCtrlScriptBox::URLGetLocal(const char* path, int target) {
  TRACE_SCOPE("CCtrlScriptBox::URLGetLocal");
  if (path == nullptr) return;
  if (path[0] == '@') {
    RunCommand(path);
    return;
  }
  SetPageTargetText(target, ReadLocalPage(path).c_str());
}

int CCtrlScriptBox::GetUrl(const ScriptLink& link) {
  TRACE_SCOPE("CCtrlScriptBox::GetUrl");
  switch (link.kind) {
    case ScriptRun::kHttp:
      URLGetInternet(link.target.c_str(), LinkTarget());
      break;
    case ScriptRun::kLocal:
      URLGetLocal(link.target.c_str(), LinkTarget());
      break;
    case ScriptRun::kBrowser:
      // The shell opens web addresses only.
      ShellExecuteA(nullptr, "open", "iexplore.exe", link.target.c_str(), nullptr, SW_SHOWNORMAL);
      break;
    default:
      break;
  }
  return 1;
}

bool CCtrlScriptBox::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtScrollPos) {
    m_nFirstLine = static_cast<int>(first);
    return true;
  }
  return CControl::Msg(code, first, second);
}

bool CCtrlScriptBox::OnLeftButtonDown(int x, int y) {
  m_nPressX = x;
  m_nPressY = y;
  m_bPressed = true;
  // The next DrawRuns fills the list again for this press, so a release before any drawing follows
  // nothing.
  m_links.clear();
  return CControl::OnLeftButtonDown(x, y);
}

void CCtrlScriptBox::ShowScript(CScriptData* script) {
  TRACE_SCOPE("CCtrlScriptBox::ShowScript");
  m_pScript = script;
  LayOut();
}

void CCtrlScriptBox::LayOut() {
  if (m_pScript != nullptr) m_pScript->Format(m_nWidth - kScrollReserve);
  if (m_pScroll != nullptr) m_pScroll->SetPos(0);
  m_nFirstLine = 0;
}

bool CCtrlScriptBox::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlScriptBox::OnLeftButtonUp");
  m_nPressX = -1;
  m_nPressY = -1;
  m_bPressed = false;
  const bool handled = CControl::OnLeftButtonUp(x, y);
  std::vector<ScriptLink> links;
  // Following a link runs code outside this box, so the loop walks a list of its own that no
  // redraw can change.
  links.swap(m_links);
  // A release follows at most one link: the first whose rectangle holds the point.
  for (const ScriptLink& link : links) {
    if (!(link.left < x && x < link.right && link.top < y && y < link.bottom)) continue;
    if (link.kind == ScriptRun::kBack) {
      if (!m_history.empty()) {
        ShownPage& before = m_history.back();
        // The page is put back into its script because the link may have loaded over that very
        // object.
        if (before.script != nullptr) *before.script = std::move(before.page);
        m_pScript = before.script;
        m_history.pop_back();
      }
    } else {
      // The copy must be taken before GetUrl, which can replace the script's content.
      m_history.push_back({m_pScript, m_pScript != nullptr ? *m_pScript : CScriptData()});
      GetUrl(link);
      // An "@" command loads no page, so the box keeps its scroll position.
      if (!link.target.empty() && link.target[0] == '@') break;
      // Links in boxes of target 0 and 1 load into page 1 and leave the box's script as it is, so
      // a box showing page 0 stays on it while a box showing page 1 displays the new page.
      if (m_nTarget == 2 || m_nTarget == 3) m_pScript = GetPageScript(m_nTarget);
    }
    LayOut();
    break;
  }
  return handled;
}

void CCtrlScriptBox::OnDraw() {
  TRACE_SCOPE("CCtrlScriptBox::OnDraw");
  if (m_pScript == nullptr) return;
  const int lineHeight = m_pScript->GetLineHeight();
  const int lines = static_cast<int>(m_pScript->GetLines().size());
  if (m_pScroll != nullptr) {
    // A line height of 0 keeps the former count and avoids dividing by zero.
    if (lineHeight != 0) m_nVisibleLines = m_nHeight / lineHeight;
    const bool scrolls = lines > m_nVisibleLines;
    if (scrolls) m_pScroll->SetRange(lines - m_nVisibleLines);
    m_pScroll->SetEnable(scrolls);
    m_pScroll->SetShow(scrolls);
  }
  // The links under the held button are those of the last frame drawn.
  m_links.clear();
  if (m_nFirstLine < 0 || m_nFirstLine >= lines) return;
  const int remaining = lines - m_nFirstLine;
  const int count = m_nVisibleLines <= 0 || remaining < m_nVisibleLines ? remaining : m_nVisibleLines;
  if (const DWORD background = m_pScript->GetBackground(); background != 0) {
    if (ITexture* texture = tk::GetTex(static_cast<int>(background >> 16), static_cast<int>(background & 0xFFFF))) {
      const int top = m_nFirstLine * lineHeight;
      const RECT source{0, top, m_nWidth - kScrollReserve, top + m_nHeight};
      tk::DrawTextureZoom(m_nScreenX, m_nScreenY, texture, 1.0f, 1.0f, 0xFFFFFFFF, &source);
    }
  }
  DrawRuns(m_nFirstLine, count);
}

void CCtrlScriptBox::DrawRuns(int firstLine, int count) {
  const int lineHeight = m_pScript->GetLineHeight();
  const std::vector<ScriptLine>& lines = m_pScript->GetLines();
  DWORD lastTextColour = m_dwTextColor;
  int y = 0;
  for (int index = firstLine; index < firstLine + count && y < m_nLastY; ++index) {
    int x = 0;
    int extra = 0;
    for (const ScriptRun& run : lines[static_cast<std::size_t>(index)].runs) {
      const int length = static_cast<int>(run.text.size());
      switch (run.kind) {
        case ScriptRun::kText:
        case ScriptRun::kColour:
          lastTextColour = run.value;
          DrawString(x, y, run.text.c_str(), run.value, 0, 0, 0, CScriptData::kScriptFont);
          x += length * kCharWidth;
          break;
        case ScriptRun::kPicture: {
          const BYTE scaleByte = static_cast<BYTE>(run.value >> 24);
          // The top byte holds the scale in 64ths, so 32 is half size, and 0 stands for full size.
          const float scale = scaleByte != 0 ? scaleByte / 64.0f : 1.0f;
          const DWORD key = run.value & 0xFFFFFF;
          ITexture* texture = tk::GetTex(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF));
          if (texture != nullptr) {
            // The picture may reach 12 pixels below m_nLastY. Source rows are unscaled, so the
            // room is divided by the scale: 20 + 12 pixels at half size are 64 rows.
            const RECT source{0, 0, tk::ScreenWidth(), static_cast<int>((m_nLastY - y + 12) / scale)};
            tk::DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, texture, scale, scale, 0xFFFFFFFF, &source);
            x += static_cast<int>(texture->GetImageWidth() * scale);
            const int height = static_cast<int>(texture->GetImageHeight() * scale);
            // A 40-pixel picture on a 16-pixel line gives an extra of 24, so the next line starts
            // 40 lower; a smaller picture on the same line does not reduce it.
            if (height > lineHeight + extra) extra = height - lineHeight;
          } else {
            const std::string missing = Fmt("[%s:%d]", run.text.c_str(), static_cast<int>(key));
            DrawString(x, y, missing.c_str(), lastTextColour, 0, 0, 0, CScriptData::kScriptFont);
            x += static_cast<int>(missing.size()) * kCharWidth;
          }
          break;
        }
        case ScriptRun::kHttp:
        case ScriptRun::kLocal:
        case ScriptRun::kBack:
        case ScriptRun::kBrowser: {
          const int width = length * kCharWidth;
          DWORD colour = m_dwLinkColor;
          if (m_bPressed && x <= m_nPressX && m_nPressX < x + width && y <= m_nPressY && m_nPressY < y + lineHeight) {
            // The values follow the field order of ScriptLink, where top and bottom come before
            // left and right.
            m_links.push_back({run.kind, y, y + lineHeight, x, x + width, run.target});
            colour = m_dwPressedLinkColor;
          }
          DrawString(x, y, run.text.c_str(), colour, 1, 0, 0, CScriptData::kScriptFont);
          x += width;
          break;
        }
        default:
          break;
      }
    }
    y += lineHeight + extra;
  }
}
