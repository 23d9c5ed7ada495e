/*
 * Shows help as two page scripts side by side, a menu and a page, and turns clicks on their links
 * into page loads. Loading is deferred: GoLink stores an address and raises a request, a new
 * window starts with the request raised, and the next link drawn carries it out. Clicks pass
 * through drawing too: while the button is down, each draw records the link under the pointer, and
 * the release follows what was recorded. The current page, its link kind and the saved scroll
 * position are static, so they outlive a window.
 */
#include "quests/HelpWndQ.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/TextColor.h"
#include "core/Trace.h"
#include "net/Internet.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "quests/QuestWndHelpers.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/LocalPage.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CHelpWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CHelpWndQ, CHelpWndQ::kSkin)

std::string CHelpWndQ::s_strPage;
int CHelpWndQ::s_nPageKind = ScriptRun::kLocal;
int CHelpWndQ::s_nScrollPos = 0;

namespace {

constexpr int kPageFont = 1;
constexpr POINT kMenuOrigin{20, 36};
constexpr int kPagePaneOffset = 128;
constexpr int kLastLineY = 390;
constexpr int kPictureClipY = 400;
constexpr POINT kHelpClosePlace{503, 9};
constexpr RECT kScrollPlace{506, 40, 524, 418};
constexpr RECT kPageArea{128, 36, 481, 414};
constexpr char kRestaurantHelp[] = "help/restaurantmain.txt";
constexpr std::size_t kLongestHelpSetting = 255;
constexpr int kServiceCommand = 864;
enum LinkLook : int { kLinkLookNormal = 0, kLinkLookHover = 1, kLinkLookPressed = 2 };

CScriptData& MenuScript() { return *GetPageScript(CHelpWndQ::kMenuPane); }
CScriptData& PageScript() { return *GetPageScript(CHelpWndQ::kPagePane); }

// The text may stand anywhere in the address, so a file name that contains "http" also counts as a
// web address.
bool IsWebAddress(const char* address) { return std::strstr(address, "http") != nullptr; }

void OpenBrowser(const std::string& address) {
  ShellExecuteA(nullptr, "open", "iexplore.exe", address.c_str(), nullptr, SW_SHOWNORMAL);
}

}  // namespace

// The two scripts come from GetPageScript and are not members of the window, so text from earlier
// use is emptied here and each pane gets its own width and line height.
CHelpWndQ::CHelpWndQ() : m_pInternet(std::make_unique<CInternet>()) {
  m_linkColours[kMenuPane][kLinkLookNormal] = GetPaletteColor(173);
  m_linkColours[kMenuPane][kLinkLookHover] = GetPaletteColor(254);
  m_linkColours[kMenuPane][kLinkLookPressed] = GetPaletteColor(178);
  m_linkColours[kPagePane][kLinkLookNormal] = GetPaletteColor(CTextColor::GetColorIndex(1));
  m_linkColours[kPagePane][kLinkLookHover] = GetPaletteColor(CTextColor::GetColorIndex(2));
  m_linkColours[kPagePane][kLinkLookPressed] = GetPaletteColor(CTextColor::GetColorIndex(3));
  MenuScript().SetScript("");
  MenuScript().SetSize(kMenuWidth, kMenuLineHeight);
  PageScript().SetScript("");
  PageScript().SetSize(kPageWidth, kPageLineHeight);
}

CHelpWndQ::~CHelpWndQ() {
  // The bar's position is kept in the static so that LoadCurrentPage can put it back in a later
  // window.
  if (m_pScroll != nullptr) s_nScrollPos = m_pScroll->GetPos();
}

void CHelpWndQ::ResetPage() {
  s_strPage.clear();
  s_nPageKind = ScriptRun::kLocal;
  s_nScrollPos = 0;
}

void CHelpWndQ::OnCreate() {
  TRACE_SCOPE("CHelpWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(kHelpClosePlace.x, kHelpClosePlace.y, tk::kCloseButtonType);
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kScrollPlace.left, kScrollPlace.top, kScrollPlace.right - kScrollPlace.left,
                    kScrollPlace.bottom - kScrollPlace.top, CCtrlScroll::kFactorySkin);
  m_pScroll->SetPos(0);
  char menu[kLongestHelpSetting + 1] = {};
  // The help kind is read here and nowhere later, so the message that sets it has to arrive before
  // the window is created.
  if (m_nHelpKind == 1) {
    std::strcpy(menu, kRestaurantHelp);
  } else {
    GetGameConfigString(GameKey::Help, menu, sizeof menu, "");
  }
  if (IsWebAddress(menu)) {
    Fetch(menu, kMenuPane);
  } else {
    LocalGet(menu, kMenuPane);
  }
}

void CHelpWndQ::Fetch(const char* address, int target) { m_pInternet->InternetGet(address, target); }

// An address starting with "@" is a command: "@1" sends the service command, any other number does
// nothing, and both leave the panes as they are. Everything else is read as a page file into the
// target pane.
void CHelpWndQ::LocalGet(const char* address, int target) {
  TRACE_SCOPE("CHelpWndQ::LocalGet");
  if (address == nullptr) return;
  if (address[0] == '@') {
    if (std::atoi(address + 1) == 1) RootWndMsg(kServiceCommand, 1, 0);
    return;
  }
  const std::string text = ReadLocalPage(address);
  if (target == kPagePane) {
    PageScript().SetScript(text.c_str());
  } else if (target == kMenuPane) {
    MenuScript().SetScript(text.c_str());
    // A new menu drops the current page, so the pending load request falls back to the first link
    // of that menu.
    s_strPage.clear();
    s_nPageKind = ScriptRun::kLocal;
  }
}

// Nothing is loaded here, as DrawLink does that once a link is drawn. A null address becomes an
// empty page, which DrawLink replaces with the target and kind of the link it is drawing.
void CHelpWndQ::GoLink(int kind, const char* address) {
  TRACE_SCOPE("CHelpWndQ::GoLink");
  s_strPage = address != nullptr ? address : "";
  s_nPageKind = kind;
  m_bLoadRequest = true;
  if (m_pScroll != nullptr) m_pScroll->SetPos(0);
  s_nScrollPos = 0;
}

void CHelpWndQ::SetScrollFromPage() {
  if (m_pScroll == nullptr) return;
  const int hidden = static_cast<int>(PageScript().GetLines().size()) - kPageLines;
  if (hidden > 0) {
    m_pScroll->SetShow(true);
    m_pScroll->SetRange(hidden);
  } else {
    m_pScroll->SetShow(false);
    m_pScroll->SetPos(0);
    m_pScroll->SetRange(0);
  }
}

bool CHelpWndQ::FollowLink(int kind, const std::string& target) {
  if (kind == ScriptRun::kHttp) {
    Fetch(target.c_str(), kPagePane);
  } else if (kind == ScriptRun::kLocal) {
    LocalGet(target.c_str(), kPagePane);
  } else if (kind == ScriptRun::kBrowser) {
    OpenBrowser(target);
  } else {
    return false;
  }
  return true;
}

void CHelpWndQ::LoadCurrentPage() {
  TRACE_SCOPE("CHelpWndQ::LoadCurrentPage");
  FollowLink(s_nPageKind, s_strPage);
  SetScrollFromPage();
  // The position is set after the range, so that it applies to the length of the page just loaded
  // and not to that of the one before.
  if (m_pScroll != nullptr) m_pScroll->SetPos(s_nScrollPos);
}

void CHelpWndQ::Draw() {
  TRACE_SCOPE("CHelpWndQ::Draw");
  CCtrlWindowS::Draw();
  // The hits belong to a single draw. Keeping older ones would let a release follow a link that
  // has since scrolled away.
  m_hits.clear();
  DrawHelp(kMenuPane, kMenuOrigin.x, kMenuOrigin.y, MenuScript(), 0, 0);
  const int first = m_pScroll != nullptr ? m_pScroll->GetPos() : 0;
  DrawHelp(kPagePane, kMenuOrigin.x + kPagePaneOffset, kMenuOrigin.y, PageScript(), first, kPageLines);
}

int CHelpWndQ::DrawHelp(int pane, int x0, int y, const CScriptData& script, int first, int count) {
  const std::vector<ScriptLine>& lines = script.GetLines();
  const int total = static_cast<int>(lines.size());
  if (total == 0 || first < 0 || first >= total) return 0;
  // A count of 0 means all lines from the first, and a count running past the end is cut. With 40
  // lines, first 30 and count 23, 10 lines are drawn.
  if (count <= 0 || first + count > total) count = total - first;
  int drawn = 0;
  // The height limit can end the loop before the count does. On a page of plain text the 23rd line
  // starts at 36 + 22 * 16 = 388, just under 390, so all 23 fit; pictures leave room for fewer.
  for (int index = first; drawn < count && y < kLastLineY; ++index, ++drawn) {
    int x = x0;
    int extra = 0;
    for (const ScriptRun& run : lines[static_cast<std::size_t>(index)].runs) {
      switch (run.kind) {
        case ScriptRun::kText:
        case ScriptRun::kColour:
          DrawString(x, y, run.text.c_str(), run.value, 0, 0, 0, kPageFont);
          // Width is counted in bytes, so a character stored as two bytes moves x on by two
          // character widths.
          x += static_cast<int>(run.text.size()) * questwnd::kCharWidth;
          break;
        case ScriptRun::kPicture:
          x += DrawHelpPicture(run.value, x, y, extra, script).x;
          break;
        case ScriptRun::kHttp:
        case ScriptRun::kLocal:
        case ScriptRun::kBrowser: {
          int width = 0;
          DrawLink(pane, run, x, y, script, extra, width);
          x += width;
          break;
        }
        default:
          break;
      }
    }
    // The tallest picture of the line adds its surplus height, so the next line starts below it.
    y += script.GetLineHeight() + extra;
  }
  return drawn;
}

void CHelpWndQ::DrawLink(int pane, const ScriptRun& run, int x, int y, const CScriptData& script, int& extra,
                         int& width) {
  // Link text starting with "@=" stands for a picture, and the rest of the text is its reference.
  // The link's clickable area then takes the picture's width and visible height.
  const bool picture = run.text.rfind("@=", 0) == 0;
  int height = script.GetLineHeight();
  if (picture) {
    const POINT size = DrawHelpPicture(ScriptPictureRef(run.text.substr(2)), x, y, extra, script);
    width = size.x;
    height = size.y;
  } else {
    width = static_cast<int>(run.text.size()) * questwnd::kCharWidth;
  }
  LinkLook look = kLinkLookNormal;
  if (x <= m_nPointerX && m_nPointerX < x + width && y <= m_nPointerY && m_nPointerY < y + height) {
    look = kLinkLookHover;
    if (m_bPressed) {
      // Hits are recorded only while the button is down, so a click needs a draw between press and
      // release to have any effect.
      m_hits.push_back({run.kind, y, y + height, x, x + width, run.target});
      look = kLinkLookPressed;
    }
  }
  if (!picture) DrawString(x, y, run.text.c_str(), m_linkColours[pane][look], 1, 0, 0, kPageFont);
  if (!m_bLoadRequest) return;
  // The request is lowered before loading, so one request leads to one load. The menu is drawn
  // before the page, so with no current page set the menu's first link becomes the opening page.
  m_bLoadRequest = false;
  if (s_strPage.empty()) {
    s_strPage = run.target;
    s_nPageKind = run.kind;
  }
  LoadCurrentPage();
}

POINT CHelpWndQ::DrawHelpPicture(DWORD reference, int x, int y, int& extra, const CScriptData& script) {
  // The top byte is the scale in 64ths: 32 halves the picture, 64 keeps its size, and 0 also means
  // full size. The lower 24 bits are split into the two numbers given to GetTex.
  const BYTE scaleByte = static_cast<BYTE>(reference >> 24);
  const float scale = scaleByte != 0 ? scaleByte / 64.0f : 1.0f;
  const DWORD key = reference & 0xFFFFFF;
  ITexture* texture = tk::GetTex(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF));
  if (texture == nullptr) return POINT{0, 0};
  // The clip is in source rows, hence the division by the scale. At y 350 and scale 0.5, (400 -
  // 350) / 0.5 = 100 rows are taken, which cover 50 pixels on screen.
  const int clip = std::max(0, static_cast<int>((kPictureClipY - y) / scale));
  const RECT source{0, 0, texture->GetImageWidth(), std::min(texture->GetImageHeight(), clip)};
  tk::DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, texture, scale, scale, 0xFFFFFFFF, &source);
  const int width = static_cast<int>(texture->GetImageWidth() * scale);
  const int height = static_cast<int>(texture->GetImageHeight() * scale);
  // The line grows by the full height, not the clipped one: a picture 80 high on 16-pixel lines
  // gives 64 extra.
  extra = std::max(extra, height - script.GetLineHeight());
  return POINT{width, std::min(height, static_cast<int>(clip * scale))};
}

bool CHelpWndQ::OnMouseMove(int x, int y) {
  m_nPointerX = x;
  m_nPointerY = y;
  const bool inPage = x >= kPageArea.left && x <= kPageArea.right && y >= kPageArea.top && y <= kPageArea.bottom;
  if (m_bLButtonHeld != 0 && inPage) return true;  // the page area does not move the window
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CHelpWndQ::OnLeftButtonDown(int x, int y) {
  m_nPointerX = x;
  m_nPointerY = y;
  m_bPressed = true;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CHelpWndQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CHelpWndQ::OnLeftButtonUp");
  m_bPressed = false;
  // With the pointer outside the window no link is drawn as hovered until the mouse moves again.
  m_nPointerX = -1;
  m_nPointerY = -1;
  std::vector<ScriptLinkHit> hits;
  // The hits are moved to a local list, so the member is already empty and the loop does not
  // depend on what following a link does to the window.
  hits.swap(m_hits);
  for (const ScriptLinkHit& hit : hits) {
    if (!(hit.left < x && x < hit.right && hit.top < y && y < hit.bottom)) continue;
    if (!FollowLink(hit.kind, hit.target)) break;
    SetScrollFromPage();
    // A command link never becomes the current page. A link to the page already shown loads it
    // again but keeps the scroll position.
    if (hit.target != s_strPage && (hit.target.empty() || hit.target[0] != '@')) {
      s_strPage = hit.target;
      s_nPageKind = hit.kind;
      if (m_pScroll != nullptr) m_pScroll->SetPos(0);
    }
    break;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CHelpWndQ::OpenFile(const char* path) {
  TRACE_SCOPE("CHelpWndQ::OpenFile");
  constexpr int kOpen = 1;
  constexpr int kGoLinkCommand = 3;
  constexpr int kFileLink = 5;
  // The window is opened first, because loading a local menu in OnCreate clears the current page
  // and would lose one set earlier.
  RootWndMsg(kCmd, kOpen, 0);
  // The window reads the file's name from the shared scratch text.
  char* scratch = GetScratchText();
  // The path must leave room for its closing NUL. A null or overlong path still opens the window,
  // but without choosing a page.
  if (path == nullptr || scratch == nullptr || std::strlen(path) >= kScratchTextBytes) return;
  std::memcpy(scratch, path, std::strlen(path) + 1);
  RootWndMsg(kCmd, kGoLinkCommand, kFileLink);
}

bool CHelpWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHelpWndQ::Msg");
  if (code == kCmd && first == kKindCommand) {
    SetHelpKind(static_cast<int>(second));
    return true;
  }
  if (code == kCmd && first == 3) {
    // The message itself carries only the link kind; the address must already be in the scratch
    // text when it is sent.
    GoLink(static_cast<int>(second), GetScratchText());
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CHelpWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
