/*
 * Runs a paged picker whose current page chooses the grid, the hit test and the drawing routine.
 * OnCreate sets the layout and resets the sub-page for that page, and Msg moves m_nSubPage and
 * m_nFirstIndex together, so drawing and clicks agree on which entries are showing. A press in
 * OnLeftButtonDown becomes a root command carrying a code or a piece of text, except on the
 * emotions page, where it opens a key menu whose choice comes back through Msg to BindKey. The
 * preview pane exists only on the emotes page.
 */
#include "hud/FaceWndQ.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/EmoteMgr.h"
#include "gamedata/OtherSimpleData.h"
#include "gamedata/SelfDBlockData.h"
#include "hud/HudMenu.h"
#include "hud/HudRoot.h"
#include "ui/richtext/RichTextPane.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/Block.h"
#include "ui/richtext/SimpleBuilder.h"
#include "ui/richtext/TextContext.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CFaceWndQ, CCtrlWindowS)
WindowClassState CFaceWndQ::s_classState{0, 0, 432, true, 3, 0};

// Indexed by emoticon number, the same number a timer carries in its block field; DrawEmoticons
// shows the entry as a tip. The order therefore has to follow the emoticon pictures.
const char* const CFaceWndQ::kEmoticonNames[kEmoticonCount] = {
    "感情", "成功", "机会", "委屈", "我爱你", "对不起", "呕吐", "厚道", "生气", "挑衅", "解释", "无知",
    "不说", "回来", "品味", "化身", "感谢", "恭喜", "马屁", "鄙视", "开心", "乞讨", "收礼"};

namespace {

// The three bases share kEmoticonPackage without overlapping: icon codes 1-156 give pictures
// 101-256, emoticons 0-22 give 301-323 and emotions 0-26 give 501-527.
constexpr int kFaceIconBase = 100;
constexpr int kEmotionBase = 501;
constexpr int kEmoticonBase = 301;
constexpr int kCtrlPicture = 3127;
constexpr int kKeyDigits = 3130;
constexpr int kCloseTexture = 302;
constexpr int kPrevPageType = 88;
constexpr int kNextPageType = 89;
constexpr int kTabType = 413;
constexpr int kTabPitch = 50;
// The hovered icon's outline, by the window's colour variant.
constexpr DWORD kHighlightFrames[4] = {0xFFDE9B41, 0xFFEA9191, 0xFF7A7ADE, 0xFFDE9B41};
// ANDed with the frame colour it keeps the colour and lowers the alpha to 0x40: 0xFFDE9B41 gives a
// fill of 0x40DE9B41.
constexpr DWORD kHighlightFill = 0x40FFFFFF;
// The settings' highlight shade marks the emote clicked last.
constexpr int kLastEmoteShade = 2;
constexpr int kPreviewKind = 12;
// The root's pointer kind over an emotion cell.
constexpr int kEmotionCursor = -10;
constexpr int kPreviewBytes = 256;
// The picker opens near the lower left on its first showing.
bool s_bFirstOpen = true;

// The accessors return null until the global data exists, so each caller tests the result before
// using it.
const COtherSimpleData* Emotions() { return g_pGameData != nullptr ? &g_pGameData->m_simpleData : nullptr; }
COtherSimpleData* EmotionsForEdit() { return g_pGameData != nullptr ? &g_pGameData->m_simpleData : nullptr; }
const CEmoteMgr* Emotes() { return g_pClientData != nullptr ? &g_pClientData->m_emoteMgr : nullptr; }

}  // namespace

CFaceWndQ::CFaceWndQ() {
  m_nPageCount = kPages;
  m_bSkinIgnoresPage = 1;
}

CFaceWndQ::~CFaceWndQ() {
  m_pPreview.reset();
  StoreClassState();
}

// Cells run in display order, codes do not. Cells 0-21 give 37-58, 22-51 give 114-143, 52-106 give
// 59-113, 107-119 give 144-156 and 120-155 give 1-36. A cell outside the range gives 0, which no
// icon uses.
int CFaceWndQ::IconCode(int cell) {
  if (cell < 0 || cell >= kIconCount) return 0;
  if (cell <= 21) return cell + 37;
  if (cell <= 51) return cell + 92;
  if (cell <= 106) return cell + 7;
  if (cell <= 119) return cell + 37;
  return cell - 119;
}

// Values follow the field order of PageLayout. The last two pages leave their pitch at zero
// because EmoticonHit and EmoteHit hold those grids themselves; their columns, rows and count
// still drive the paging in Msg.
CFaceWndQ::PageLayout CFaceWndQ::Layout(int page) {
  switch (page) {
    case kIcons:
      return {29, 62, 20, 20, 22, 22, 13, 13, kIconCount};
    case kEmotions:
      return {26, 60, 51, 45, 60, 71, 5, 4, kEmotionCount};
    case kEmoticons:
      return {0, 0, 0, 0, 0, 0, 5, 4, kEmoticonCount};
    default:
      return {0, 0, 0, 0, 0, 0, 4, 5, kEmoteCommands};
  }
}

void CFaceWndQ::SwitchToPage(int page) {
  // The preview's viewer goes with the page's children.
  m_pPreview.reset();
  CCtrlWindowS::SwitchToPage(page);
}

void CFaceWndQ::OnCreate() {
  TRACE_SCOPE("CFaceWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // The tabs turn the pages: a click on an emote picks it wherever it stands.
  ClearPageAreas();
  m_pPreview.reset();
  if (s_bFirstOpen) {
    // Places the window 128 pixels from the left and its bottom edge 128 pixels above the bottom
    // of the screen. The flag is shared by all instances, so a later picker in the same run is not
    // moved here.
    Move(128, tk::ScreenHeight() - m_nHeight - 128);
    s_bFirstOpen = false;
  }
  SetCloseButton(m_nWidth - 20, 4, kCloseTexture);
  m_pPrev = CCtrlButtonS::AddTo(this, 225, 35, kPrevPageType);
  m_pNext = CCtrlButtonS::AddTo(this, 296, 35, kNextPageType);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 15, 12, kTabType, kPages, m_nCurPage, kTabPitch, false);
  // Each creation starts at the first sub-page with nothing hovered. The layout is chosen from
  // m_nCurPage after that, and hit tests and paging read it from then on.
  m_nSubPage = 0;
  m_nFirstIndex = 0;
  m_nHovered = -1;
  m_layout = Layout(m_nCurPage);
  // Only the emotes page gets a preview pane; SetPreviewText relies on the null pointer to do
  // nothing elsewhere.
  if (m_nCurPage == kEmotes) {
    m_strPreview.clear();
    m_pPreview = std::make_unique<CRichTextPane>();
    m_pPreview->Create(this, 20, 222, 290, 100);
  }
  RootWndMsg(kCmdIconPage, m_nCurPage == kIcons ? 1 : 0, 0);
}

// ---- Hit tests ----------------------------------------------------------------------------

int CFaceWndQ::GridHit(int x, int y) const {
  const PageLayout& l = m_layout;
  // A zero pitch marks a page without a regular grid, and leaving here also avoids dividing by
  // zero below.
  if (l.pitchX == 0 || l.pitchY == 0) return -1;
  const int dx = x - l.gridX;
  const int dy = y - l.gridY;
  // Negative offsets are refused first, since division would round them into row or column 0. The
  // remainder test then rejects the gaps between cells. On the icon page x 75, y 90 gives offsets
  // 46 and 28, so column 2, row 1 and cell 15.
  if (dx < 0 || dy < 0 || dx % l.pitchX > l.cellWidth || dy % l.pitchY > l.cellHeight) return -1;
  const int row = dy / l.pitchY;
  const int column = dx / l.pitchX;
  if (row >= l.rows || column >= l.columns) return -1;
  return column + row * l.columns;
}

// Returns the emoticon number with the sub-page already added, unlike GridHit, which returns a
// cell. Cells are 51 by 49 pixels at a pitch of 60 by 71. On sub-page 1 the top left cell gives
// 20, and the empty cells after 22 give higher numbers, so callers must check the result.
int CFaceWndQ::EmoticonHit(int x, int y) const {
  if (x <= 24 || y <= 54) return -1;
  const int column = (x - 25) / 60;
  const int row = (y - 55) / 71;
  if (column > 4 || row > 3 || x >= 60 * column + 76 || y >= 71 * row + 104) return -1;
  return (4 * m_nSubPage + row) * 5 + column;
}

// Works like EmoticonHit with four columns and five rows, 20 emotes to a sub-page. On sub-page 1,
// column 2 of row 0 gives 22.
int CFaceWndQ::EmoteHit(int x, int y) const {
  if (x < 23 || y < 54) return -1;
  const int column = (x - 23) / 74;
  const int row = (y - 54) / 31;
  if (column > 3 || row > 4 || x >= 74 * column + 95 || y >= 31 * row + 79) return -1;
  return column + 20 * m_nSubPage + 4 * row;
}

// Tests the number against both the fixed count and the loaded table, so a caller that gets true
// may index the table with it. The player's level must reach the emotion's level.
bool CFaceWndQ::EmotionAllowed(int emotion) const {
  const COtherSimpleData* data = Emotions();
  if (data == nullptr || g_pSelfData == nullptr || emotion < 0 || emotion >= kEmotionCount) return false;
  const auto& emotions = data->GetEmotions();
  if (emotion >= static_cast<int>(emotions.size())) return false;
  return g_pSelfData->m_character.m_record.level >= emotions[static_cast<std::size_t>(emotion)].level;
}

// ---- Commands and mouse -------------------------------------------------------------------

bool CFaceWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFaceWndQ::Msg");
  const CControl* sender = ParamCtrl(second);
  // The null test matters: a message without a sender would otherwise match a button pointer that
  // is still null.
  if (code == kNtClicked && sender != nullptr && (sender == m_pNext || sender == m_pPrev)) {
    const int step = sender == m_pNext ? 1 : -1;
    // Turns only if the new first entry exists. With 20 emotions to a sub-page and 27 in all,
    // going on from sub-page 0 gives 20 and is accepted; from sub-page 1 it gives 40 and is
    // refused, as is -20 going back from 0.
    const int first = m_layout.columns * m_layout.rows * (m_nSubPage + step);
    if (first >= 0 && first < m_layout.count) {
      m_nSubPage += step;
      m_nFirstIndex = first;
    }
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pTabs) {
    SwitchToPage(static_cast<int>(first));
    return true;
  }
  if (code == kCmdBindKey) {
    BindKey(static_cast<int>(first), static_cast<int>(second));
    return true;
  }
  if (code == kCmdPreview) {
    if (m_nCurPage == kEmotes) SetPreviewText(reinterpret_cast<const char*>(second));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CFaceWndQ::BindKey(int emotion, int item) {
  TRACE_SCOPE("CFaceWndQ::BindKey");
  COtherSimpleData* data = EmotionsForEdit();
  if (data == nullptr || emotion < 0 || emotion >= kEmotionCount) return;
  // Item 10 is the menu's last entry and unbinds the emotion from each slot that holds it. Items
  // 0-9 are slot numbers, and other values change nothing.
  if (item == 10) {
    for (int slot = 0; slot < COtherSimpleData::kSlotCount; ++slot)
      if (data->GetFaceKey(slot) == emotion) data->SetActionKey(slot, -1);
  } else if (item >= 0 && item < COtherSimpleData::kSlotCount) {
    data->SetActionKey(item, emotion);
  }
}

bool CFaceWndQ::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CFaceWndQ::OnMouseMove");
  // Holds a cell of the icon grid, or -1 when the pointer is in a gap or outside, which removes
  // the outline at the next draw.
  if (m_nCurPage == kIcons) m_nHovered = GridHit(x, y);
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CFaceWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CFaceWndQ::OnLeftButtonDown");
  switch (m_nCurPage) {
    case kIcons: {
      const int cell = GridHit(x, y);
      const int index = m_nFirstIndex + cell;
      // The grid has 13 rows of 13 but only 156 icons, so the last row is empty and has to be
      // refused here.
      if (cell < 0 || index >= m_layout.count) break;
      // Packs the icon into one word, with 0xFF in the low byte and the code above it. Cell 0 has
      // code 37 (0x25), which gives 0x25FF.
      RootWndMsg(kCmdIconCode, 0xFF + 256 * static_cast<WPARAM>(IconCode(index)), 0);
      return true;
    }
    case kEmotions: {
      const int cell = GridHit(x, y);
      const int emotion = m_nFirstIndex + cell;
      if (cell < 0 || !EmotionAllowed(emotion)) break;
      std::vector<MenuItem> items;
      for (int item = 0; item < 10; ++item) {
        char text[16];
        // Labels run from ctrl+1 for slot 0 to ctrl+9 for slot 8, then ctrl+0 for slot 9, like the
        // digit row of a keyboard.
        std::snprintf(text, sizeof text, "ctrl+%d", (item + 1) % 10);
        items.push_back(HudMenuItem(kCmdBindKey, emotion, reinterpret_cast<void*>(static_cast<LPARAM>(item)), text));
      }
      items.push_back(HudMenuItem(kCmdBindKey, emotion, reinterpret_cast<void*>(static_cast<LPARAM>(10)), "无"));
      OpenHudMenu(items, 0);
      return true;
    }
    case kEmoticons: {
      const int emoticon = EmoticonHit(x, y);
      // FindBlock also filters out numbers beyond the last emoticon that EmoticonHit can return on
      // the second sub-page.
      if (emoticon >= 0 && g_pClientData != nullptr && g_pClientData->m_blockData.FindBlock(emoticon) != nullptr) {
        const std::string code = "#" + std::to_string(emoticon + kEmoticonBase);
        // The command carries a pointer into a local string, so the text is valid only during this
        // call and a receiver has to copy what it keeps.
        RootWndMsg(kCmdEmoticon, 0, reinterpret_cast<LPARAM>(code.c_str()));
      }
      break;
    }
    case kEmotes: {
      const int emote = EmoteHit(x, y);
      if (emote < 0) break;
      m_nLastEmote = emote;
      const CEmoteMgr* emotes = Emotes();
      const char* word = emotes != nullptr ? emotes->GetEmoteName(emote, 0) : nullptr;
      if (word != nullptr) {
        // A command is a backslash, the word and a blank, so whatever is typed next stays separate
        // from it.
        const std::string text = std::string("\\") + word + " ";
        RootWndMsg(kCmdEmote, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SetPreviewText(text.c_str());
      }
      break;
    }
    default:
      break;
  }
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// Asks the root to close the picker instead of closing it here; the bottom panel's emoticon button
// sends the same number with 1.
void CFaceWndQ::OnClickCloseButton() { RootWndMsg(kCmdClose, 0, 0); }

void CFaceWndQ::SetPreviewText(const char* text) {
  TRACE_SCOPE("CFaceWndQ::SetPreviewText");
  const CEmoteMgr* emotes = Emotes();
  if (text == nullptr || m_pPreview == nullptr || emotes == nullptr) return;
  const std::string line = SelfTextName() + ": " + text;
  char sentence[kPreviewBytes] = {};
  // The typed line is analysed as if the player had said it, with the name in front. If it holds
  // no command the analysis fails and the earlier preview stays.
  if (!emotes->AnalyseCommand(line.c_str(), sentence, sizeof sentence)) return;
  m_strPreview = std::string(sentence) + "（可在关键字后面加对象名称）";
  CTextContext& document = m_pPreview->GetContext();
  document.Clear();
  // The sentence marks the names with the client's own highlight codes.
  CSimpleBuilder2::s_bAllowExtCodes = true;
  document.PushMsg(kPreviewKind, m_strPreview.c_str(), 255, 0, nullptr, -1, 1);
  CSimpleBuilder2::s_bAllowExtCodes = false;
}

std::string CFaceWndQ::GetPreviewText() const { return m_strPreview; }

// ---- Drawing ------------------------------------------------------------------------------

std::string CFaceWndQ::TimeLeftText(long long seconds) {
  // Shows the two largest units that matter and drops the rest. 90061 seconds give 1 day and 1
  // hour, 3725 give 1 hour and 2 minutes, and 59 give 0 minutes and 59 seconds.
  const long long d = seconds / 86400;
  const long long h = seconds / 3600 - 24 * d;
  const long long m = (seconds % 3600) / 60;
  const long long s = seconds % 60;
  char text[64];
  if (d >= 1) std::snprintf(text, sizeof text, "%lld天%lld时", d, h);
  else if (h >= 1) std::snprintf(text, sizeof text, "%lld时%lld分", h, m);
  else std::snprintf(text, sizeof text, "%lld分%lld秒", m, s);
  return text;
}

void CFaceWndQ::Draw() {
  TRACE_SCOPE("CFaceWndQ::Draw");
  // The outline's colour follows the settings' colour choice for framed windows, as the skins
  // of paged windows do.
  UpdateColorVariant();
  CCtrlWindowS::Draw();
  if (m_bShow == 0 || IsFolded()) return;
  // Sub-pages count from 0 inside and from 1 on screen.
  const std::string number = std::to_string(m_nSubPage + 1);
  DrawStringAlign(266 - 20, 37, 40, number.c_str(), 1, 0xFFFFFFFF, 0, 0, 0, 1);
  switch (m_nCurPage) {
    case kIcons:
      DrawIcons();
      break;
    case kEmotions:
      DrawEmotions();
      break;
    case kEmoticons:
      DrawEmoticons();
      break;
    default:
      DrawEmotes();
      break;
  }
}

void CFaceWndQ::DrawIcons() {
  const PageLayout& l = m_layout;
  // Stops at the end of the grid or of the icons, whichever comes first.
  for (int cell = 0; cell < l.columns * l.rows && m_nFirstIndex + cell < l.count; ++cell) {
    const int x = l.gridX + (cell % l.columns) * l.pitchX;
    const int y = l.gridY + (cell / l.columns) * l.pitchY;
    if (cell == m_nHovered) {
      const DWORD frame = kHighlightFrames[static_cast<std::size_t>(m_nColorVariant) % std::size(kHighlightFrames)];
      tk::DrawFrameRect(frame, frame & kHighlightFill, m_nScreenX + x, m_nScreenY + y,
                        m_nScreenX + x + l.cellWidth, m_nScreenY + y + l.cellHeight, 1);
    }
    DrawTextureByNum(x + 2, y + 2, IconCode(m_nFirstIndex + cell) + kFaceIconBase, kEmoticonPackage, 0xFFFFFFFF);
  }
}

void CFaceWndQ::DrawEmotions() {
  const COtherSimpleData* data = Emotions();
  if (data == nullptr) return;
  const PageLayout& l = m_layout;
  const auto& emotions = data->GetEmotions();
  // The pointer over an emotion the player may use names it in the root's tip.
  const int hovered = g_pControl != nullptr && IsHover()
                          ? GridHit(g_pControl->m_nPointerX - m_nScreenX, g_pControl->m_nPointerY - m_nScreenY)
                          : -1;
  for (int cell = 0; cell < l.columns * l.rows; ++cell) {
    const int emotion = m_nFirstIndex + cell;
    // Emotions above the player's level leave their cell blank, and the click handler refuses them
    // by the same test.
    if (emotion >= kEmotionCount || !EmotionAllowed(emotion)) continue;
    if (cell == hovered && m_pRootWnd != nullptr) m_pRootWnd->SetCursorKind(kEmotionCursor, CTipSubject::Number(emotion));
    const int x = l.gridX + (cell % l.columns) * l.pitchX;
    const int y = l.gridY + (cell / l.columns) * l.pitchY;
    DrawTextureByNum(x - 4, y, kEmotionBase + emotion, kEmoticonPackage, 0xFFFFFFFF);
    const int slot = emotions[static_cast<std::size_t>(emotion)].slot;
    if (slot >= 0) {
      DrawTextureByNum(x - 2, y + l.cellHeight + 4, kCtrlPicture, tk::kInterfacePackage, 0xFFFFFFFF);
      ITexture* ctrl = tk::GetTex(tk::kInterfacePackage, kCtrlPicture);
      // The digit is placed right after the Ctrl picture, so its width is needed; without the
      // texture the digit starts where the picture would.
      const int after = ctrl != nullptr ? ctrl->GetWidth() : 0;
      DrawTextureByNum(x - 2 + after, y + l.cellHeight + 4, kKeyDigits + (slot + 1) % 10, tk::kInterfacePackage,
                       0xFFFFFFFF);
    }
  }
}

void CFaceWndQ::DrawEmoticons() {
  // Clears the tip on each draw, so it disappears once the pointer leaves an emoticon or its time
  // runs out.
  SetTips(nullptr);
  if (g_pClientData == nullptr) return;
  const CSelfDBlockData& timers = g_pClientData->m_blockData;
  const DWORD now = GetTickCount();
  const int perPage = m_layout.columns * m_layout.rows;
  int hovered = -1;
  if (g_pControl != nullptr && IsHover())
    hovered = EmoticonHit(g_pControl->m_nPointerX - m_nScreenX, g_pControl->m_nPointerY - m_nScreenY);
  for (int i = 0; i < timers.GetCount(); ++i) {
    const BlockTimer* timer = timers.GetTimer(i);
    if (timer == nullptr) continue;
    const long long left = timers.GetRemaining(*timer, now);
    const int index = timer->block;
    const int cell = index - m_nFirstIndex;
    // Skips expired timers and those outside the sub-page. Passing this test also proves the index
    // valid for kEmoticonNames.
    if (left <= 0 || index >= kEmoticonCount || cell < 0 || cell >= perPage) continue;
    const int column = cell % 5;
    const int row = cell / 5;
    DrawTextureByNum(60 * column + 31, 71 * row + 60, kEmoticonBase + index, kEmoticonPackage, 0xFFFFFFFF);
    DrawString(60 * column + 24, 71 * row + 108, TimeLeftText(left).c_str(), 0xFFFFFFFF, 0, 0, 0, 1);
    if (hovered == index) SetTips(kEmoticonNames[index]);
  }
}

void CFaceWndQ::DrawEmotes() {
  const CEmoteMgr* emotes = Emotes();
  if (emotes == nullptr) return;
  // Forces full alpha so that only the colour part of the shade counts.
  const DWORD highlight = GetLiveShade(kLastEmoteShade) | 0xFF000000;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 4; ++column) {
      const int emote = column + 20 * m_nSubPage + 4 * row;
      // Positions without an emote return null and stay blank, as at the end of the last sub-page.
      const char* word = emotes->GetEmoteName(emote, 0);
      if (word == nullptr) continue;
      DrawString(74 * column + 41, 31 * row + 61, word, emote == m_nLastEmote ? highlight : 0xFFFFFFFF, 0, 0, 0, 1);
    }
  }
}
