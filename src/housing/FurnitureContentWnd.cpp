/*
 * Runs the catalogue's contents window, with a paged list on the left and one of four views beside
 * it, and a smaller window that only identifies bookmarks. InitPage flattens the book into rows,
 * OnUpdatePage turns the current page's rows into links, and a clicked link comes back to Msg as a
 * command that sets the mode and calls OnSeriesPick. OnSeriesPick decides which controls are
 * visible, and OnDraw paints what belongs to the mode. Both windows use the global client goods
 * buffer: each sets it up on creation, before adding its card slot, and frees it on destruction.
 */
#include "housing/FurnitureContentWnd.h"

#include <algorithm>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "housing/FurnitureHelpWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseText.h"
#include "items/ClientGoodBufMgr.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CFurnitureContentWnd, CFurnitureBaseWnd)
IMPLEMENT_WINDOWS_STATE(CFurnitureContentWnd, 219)
IMPLEMENT_TAGCLASS(CFurnitureCardWnd, CCtrlWindowSAuto)
// Skin 182 would draw picture 364, which is the love board's and the notice's own picture: the
// bookmark wears skin 266, which no other window uses.
IMPLEMENT_WINDOWS_STATE(CFurnitureCardWnd, 266)

using feature::IsClick;

namespace {

constexpr int kLockPicture = 7303;
constexpr int kSeriesBackground = 4490;
constexpr int kCardBackground = 4459;
constexpr int kComposeBackground = 7311;
// Button types for the zoom button, swapped by UpdateZoomState to match m_bZoom.
constexpr int kZoomOff = 111;
constexpr int kZoomOn = 112;
constexpr int kRowStep = 18;
constexpr int kFirstRowY = 85;
constexpr int kHeaderX = 30;
constexpr int kEntryX = 54;
constexpr int kTextX = 284;
constexpr int kTextWidth = 226;
constexpr DWORD kHover = 0xFFFF7D00;
constexpr DWORD kPressed = 0xFFCF4E00;
constexpr const char kDetailTip[] = "点击显示详细";
constexpr const char kMoreTip[] = "点击显示详细信息";
constexpr const char kIdentifyTip[] = "能鉴定出精灵书签所记录的家具信息";
// Guide steps during which the contents window looks for the guide's own bookmark instead of the
// ordinary one.
constexpr int kFirstGuideKey = 10;
constexpr int kLastGuideKey = 13;

// The goods of the client buffer go to the server for identification, then back to their
// places; an empty buffer sends nothing.
void SendBufferedCards() {
  // The body is the goods' ids packed one after another as raw DWORDs of 4 bytes, without a count
  // in front: two goods make 8 bytes.
  const int count = g_ClientGoodBufMgr.GetCount();
  if (count <= 0) return;
  std::string body;
  const CGoodRecord* goods = g_ClientGoodBufMgr.GetBuf();
  for (int i = 0; i < count; ++i) {
    const DWORD id = goods[i].Wire().id;
    body.append(reinterpret_cast<const char*>(&id), sizeof id);
  }
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_HouseOper(CFurnitureContentWnd::kIdentifyRequest, body.data(), body.size());
  // Comes after the ids are copied, as `goods` points into this buffer. It also runs without a
  // game control, so the goods are released even when nothing could be sent.
  g_ClientGoodBufMgr.FreeBuf();
}

// The slot shows cell 0 of the goods buffer, so the window calls InitBuf first.
CCtrlGoodIcon* AddCardSlot(CControlContainer* window, int x, int y, const char* tip) {
  auto* slot = new CCtrlGoodIcon;
  window->AddControl(slot, -1);
  slot->Create(window, x, y, CCtrlGoodIcon::kPackGoodBuf, 0);
  slot->SetTips(tip);
  return slot;
}

}  // namespace

// A request for the next contents window only: set it before the window is constructed. The
// constructor takes it and puts kModeCard back, so a later window opens in the card view again.
int& CFurnitureContentWnd::NextMode() {
  static int mode = kModeCard;
  return mode;
}

CFurnitureContentWnd::CFurnitureContentWnd() {
  SetAutoId(kId);
  m_nMode = NextMode();
  // Opening straight into help has no clicked link to name a text, so the first one is used.
  if (m_nMode == kModeHelp) m_nHelpPos = 0;
  NextMode() = kModeCard;
}

CFurnitureContentWnd::~CFurnitureContentWnd() { g_ClientGoodBufMgr.FreeBuf(); }

// The order matters. The controls must exist before InitPage, whose OnSeriesPick shows or hides
// them; ShowControl skips null pointers, so one created later would miss this. InitPage must also
// precede OnUpdatePage, which reads its rows. The bookmark goes in last, when buffer and slot are
// ready.
void CFurnitureContentWnd::OnCreate() {
  TRACE_SCOPE("CFurnitureContentWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(536, 12, 455);
  m_pPrev = CCtrlButtonS::AddTo(this, 55, 365, 97);
  m_pNext = CCtrlButtonS::AddTo(this, 160, 365, 98);
  m_pZoom = CCtrlButtonS::AddTo(this, 490, 41, kZoomOn);
  g_ClientGoodBufMgr.InitBuf(1, false);
  m_pCardSlot = AddCardSlot(this, 378, 42, "未鉴定精灵书签");
  m_pCardSlot->m_nHomeGuideAim = 12;
  m_pIdentify = CCtrlButtonS::AddTo(this, 0, 0, 662, kIdentifyTip);
  // Centres the button under the card slot, which needs the button's real width; it was created at
  // (0, 0) just to obtain that.
  m_pIdentify->Move(m_pCardSlot->m_nX + (m_pCardSlot->m_nWidth - m_pIdentify->m_nWidth) / 2, m_pCardSlot->m_nY + 56);
  m_pIdentify->m_nHomeGuideAim = 13;
  m_pGoCompose = CCtrlButtonS::AddTo(this, 444, 380, 654, "点击可进入该主题家具的制造");
  CreateComposeControls();
  InitPage();
  OnUpdatePage();
  UpdateZoomState();
  ApplySharedPlace();
  PutBookmarkForPlayer();
}

// Tries to put a bookmark from the bag into the slot so the player need not do it. During guide
// steps 10 to 13 the guide's bookmark is sought, and finding it jumps to step 13. In the other
// cases, including a guided search that finds nothing, the guide is just told that this window is
// open.
void CFurnitureContentWnd::PutBookmarkForPlayer() {
  const bool guided = g_HomeGuide.IsRunning() && g_HomeGuide.GetKey() >= kFirstGuideKey &&
                      g_HomeGuide.GetKey() <= kLastGuideKey;
  const int index = guided ? kGuideBookmarkIndex : kBookmarkIndex;
  const DWORD id = CClientGoodBufMgr::FindItemByIndex(CCtrlGoodIcon::kPackWholeBag, static_cast<WORD>(index));
  if (id != 0) g_ClientGoodBufMgr.PutGood(id, false);
  if (id != 0 && index == kGuideBookmarkIndex) {
    g_HomeGuide.GotoStep(kLastGuideKey);
    return;
  }
  g_HomeGuide.CheckWindowStep(kId, 1);
}

// Builds one flat list for the whole book, so paging is plain arithmetic on row numbers. In a row,
// kind 1 is the heading, 3 the bookmark page, 2 a help text, 4 the crafting page and 5 the closing
// text. Kind 0 is a folder when its index is -1, a series when both numbers are set, and a spacer
// when both are -1.
void CFurnitureContentWnd::InitPage() {
  TRACE_SCOPE("CFurnitureContentWnd::InitPage");
  const CSeriesContentMgr& book = g_SeriesContentMgr;
  m_rows = {{1, -1, -1}, {3, -1, -1}};
  for (int h = 0; book.GetHelpText(h) != nullptr; ++h) m_rows.push_back({2, -1, h});
  m_rows.push_back({4, -1, -1});
  m_rows.push_back({0, -1, -1});
  m_nFirstSeriesId = -1;
  bool first = true;
  for (int f = 0; const CSeriesFolder* folder = book.GetFolder(f); ++f) {
    if (f > 0) m_rows.push_back({0, -1, -1});
    m_rows.push_back({0, f, -1});
    for (int s = 0; const CSeriesIdInContent* series = folder->GetSeries(s); ++s) {
      // Only the first series of the whole book is kept, even when the folders before it are
      // empty; the value stays -1 if there is none.
      if (first) m_nFirstSeriesId = series->m_seriesId;
      first = false;
      m_rows.push_back({0, f, s});
    }
  }
  if (!book.m_more.empty()) m_rows.push_back({5, -1, -1});
  // Rounds up so that a partly filled last page counts. If a page held 10 rows, 21 rows would give
  // (21 + 9) / 10 = 3.
  m_nPageCount = (static_cast<int>(m_rows.size()) + kRowsPerPage - 1) / kRowsPerPage;
  m_nPage = 0;
  OnSeriesPick(m_nFirstSeriesId);
}

void CFurnitureContentWnd::OnUpdatePage() {
  TRACE_SCOPE("CFurnitureContentWnd::OnUpdatePage");
  // Links are added afresh below; without this the previous page's would stay on top of the new
  // ones.
  m_linkTexts.clear();
  const CSeriesContentMgr& book = g_SeriesContentMgr;
  for (int r = 0; r < kRowsPerPage; ++r) {
    const std::size_t at = static_cast<std::size_t>(m_nPage * kRowsPerPage + r);
    if (at >= m_rows.size()) break;
    const ContentRow& row = m_rows[at];
    // The position follows the row number, not the number of links made, so a skipped row leaves
    // its gap: row 0 is at 85 and row 3 at 85 + 54 = 139.
    const int y = kFirstRowY + kRowStep * r;
    std::string text;
    DWORD colour = kBlack;
    const char* tip = nullptr;
    // Code 0 means the row has no command. Headings and the closing text keep it so, and get a
    // plain text instead of a clickable one.
    CLinkText::Command command{0, 0, 0};
    bool header = false;
    switch (row.kind) {
      case 0: {
        const CSeriesFolder* folder = book.GetFolder(row.folder);
        if (folder == nullptr) continue;  // a spacer
        if (row.index < 0) {
          text = folder->m_name;
          colour = kCyan;
          header = true;
          break;
        }
        const CSeriesIdInContent* series = folder->GetSeries(row.index);
        if (series == nullptr) continue;
        // The name comes from the contents book and the card total from the help manager. A series
        // unknown to the latter, or with a total of 0, is listed without a number.
        const CFurnitureSeries* cards = g_HomeHelpMgr.FindSeries(series->m_seriesId);
        const int total = cards != nullptr ? cards->m_cardTotal : 0;
        text = total != 0 ? Fmt("%s(%d)", series->m_name.c_str(), total) : series->m_name;
        command = {kId, kPickSeries, series->m_seriesId};
        tip = kDetailTip;
        break;
      }
      case 1:
        text = "家具制造";
        colour = kCyan;
        header = true;
        tip = "图册相关功能介绍";
        break;
      case 2: {
        const CHomeHelpText* help = book.GetHelpText(row.index);
        if (help == nullptr) continue;
        text = help->m_name;
        command = {kId, kHelpPage, row.index};
        tip = kDetailTip;
        break;
      }
      case 3:
        text = "鉴定精灵书签";
        command = {kId, kCardPage, 0};
        tip = "点击鉴定";
        break;
      case 4:
        text = "使用家具卡片制作家具";
        colour = kPurple;
        command = {kId, kComposePage, 0};
        tip = kMoreTip;
        break;
      case 5:
        text = book.m_more;
        colour = kPurple;
        tip = kMoreTip;
        break;
      default:
        continue;
    }
    CLinkText link;
    link.Assign(text.c_str(), header ? kHeaderX : kEntryX, y, 1, "", command.code != 0 ? &command : nullptr, tip);
    link.SetColor(colour, kHover, kPressed);
    AddLinkedTextEx(link);
  }
}

// Ends a drag along with the old view, since a drag only makes sense on the zoomed series picture.
// Callers follow it with OnSeriesPick, which reads the new mode.
void CFurnitureContentWnd::SetMode(int mode) {
  m_nMode = mode;
  m_bDragging = false;
}

// Resets all state of the right-hand view and then sets each control's visibility from the current
// mode, so m_nMode must be set first. Pages without a series pass 0. Outside the series mode no
// lookup is made, which leaves the zoom and crafting buttons hidden.
void CFurnitureContentWnd::OnSeriesPick(int seriesId) {
  TRACE_SCOPE("CFurnitureContentWnd::OnSeriesPick");
  m_bZoom = false;
  UpdateZoomState();
  // Restarts the text scroll in DrawSeriesPage from the top.
  m_dwPickTick = GetTickCount();
  m_nPickedFolder = -1;
  m_nPickedSeries = -1;
  m_nPickedId = seriesId;
  // Not viewable until the help manager knows the series and says otherwise.
  m_byViewable = 0;
  bool hasCards = false;
  bool zoomable = false;
  if (m_nMode == kModeSeries) {
    for (int f = 0; const CSeriesFolder* folder = g_SeriesContentMgr.GetFolder(f); ++f) {
      for (int s = 0; const CSeriesIdInContent* series = folder->GetSeries(s); ++s) {
        if (series->m_seriesId != seriesId) continue;
        m_nPickedFolder = f;
        m_nPickedSeries = s;
        break;
      }
    }
    if (const CFurnitureSeries* cards = g_HomeHelpMgr.FindSeries(seriesId)) {
      hasCards = cards->HasCard();
      m_byViewable = cards->CanViewThumbnail() ? 1 : 0;
      zoomable = cards->CanViewSchematic();
    }
  }
  ShowControl(m_pZoom, zoomable);
  ShowControl(m_pGoCompose, hasCards);
  ShowControl(m_pCardSlot, m_nMode == kModeCard);
  ShowControl(m_pIdentify, m_nMode == kModeCard);
  ShowComposeControls(m_nMode == kModeCompose);
}

void CFurnitureContentWnd::UpdateZoomState() {
  // Back to the top left corner, because an offset from one picture may lie outside the next.
  m_pan = {0, 0};
  m_view = {233, 193};
  m_bDragging = false;
  if (m_pZoom != nullptr) m_pZoom->ChangeType(m_bZoom ? kZoomOn : kZoomOff);
}

void CFurnitureContentWnd::OnCard() {
  TRACE_SCOPE("CFurnitureContentWnd::OnCard");
  SendBufferedCards();
}

// The picked folder and series are both -1 when nothing is picked, and the result is then 0, which
// PictureSize takes as no picture.
int CFurnitureContentWnd::PickedPicture() const {
  const CSeriesFolder* folder = g_SeriesContentMgr.GetFolder(m_nPickedFolder);
  const CSeriesIdInContent* series = folder != nullptr ? folder->GetSeries(m_nPickedSeries) : nullptr;
  return series != nullptr ? series->GetPicture() : 0;
}

SIZE CFurnitureContentWnd::PictureSize() const {
  const int number = PickedPicture();
  ITexture* picture = number != 0 ? tk::GetTex(tk::kInterfacePackage, number) : nullptr;
  if (picture == nullptr) return {0, 0};
  return {picture->GetImageWidth(), picture->GetImageHeight()};
}

bool CFurnitureContentWnd::OnLeftButtonDown(int x, int y) {
  const RECT& area = kPictureArea;
  // A drag starts only on a zoomed picture and strictly inside its area; a press on the edge or
  // elsewhere goes to the base window.
  if (m_nMode == kModeSeries && m_bZoom && x > area.left && x < area.right && y > area.top && y < area.bottom) {
    m_bDragging = true;
    m_last = {x, y};
    return true;
  }
  return CFurnitureBaseWnd::OnLeftButtonDown(x, y);
}

bool CFurnitureContentWnd::OnMouseMove(int x, int y) {
  if (!m_bDragging) return CFurnitureBaseWnd::OnMouseMove(x, y);
  const SIZE picture = PictureSize();
  // A picture smaller than the view does not pan.
  m_pan.x = std::clamp(static_cast<int>(m_pan.x + m_last.x - x), 0, std::max(0, static_cast<int>(picture.cx - m_view.cx)));
  m_pan.y = std::clamp(static_cast<int>(m_pan.y + m_last.y - y), 0, std::max(0, static_cast<int>(picture.cy - m_view.cy)));
  // Updated even when the offset is clamped, so turning back at an edge moves the picture at once.
  m_last = {x, y};
  return true;
}

bool CFurnitureContentWnd::OnLeftButtonUp(int x, int y) {
  // The release is passed on to the base even after a drag.
  if (m_bZoom) m_bDragging = false;
  return CFurnitureBaseWnd::OnLeftButtonUp(x, y);
}

// Commands to kId come first, then the clicks on the window's own buttons, then the base. Types
// not listed in the switch fall through to the base, which is how the crafting answers 7, 8 and 9
// arrive there; a new type here must not reuse those values.
bool CFurnitureContentWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFurnitureContentWnd::Msg");
  if (code == kId) {
    const int type = static_cast<int>(first);
    switch (type) {
      case kRedraw:
        OnUpdatePage();
        return true;
      case kPickSeries:
        SetMode(kModeSeries);
        OnSeriesPick(static_cast<int>(second));
        return true;
      case kGoCompose:
        if (m_nPickedId == 0) {
          g_MsgBoxMgr.PopSimpleAlert("您还没有选择家具", 0, 0, nullptr, false);
          return true;
        }
        // Both go out for the next frame: this window is still handling its message.
        feature::RootLater(kId, 0, 0);
        // Carries the picked series id to the help window, so it can open for that series.
        feature::RootLater(CFurnitureHelpWnd::kId, 1, m_nPickedId);
        return true;
      case kCardPage:
      case kComposePage:
        SetMode(type == kCardPage ? kModeCard : kModeCompose);
        OnSeriesPick(0);
        return true;
      case kHelpPage:
        // A help row without its text is consumed with no change, so the current view stays.
        if (g_SeriesContentMgr.GetHelpText(static_cast<int>(second)) == nullptr) return true;
        SetMode(kModeHelp);
        m_nHelpPos = static_cast<int>(second);
        OnSeriesPick(0);
        return true;
      default:
        break;
    }
  }
  // A result equal to the current page means a click at either end: it is consumed, but the links
  // are not rebuilt.
  if (const int page = PageAfterClick(code, second, m_pPrev, m_pNext, m_nPage, m_nPageCount); page >= 0) {
    if (page != m_nPage) {
      m_nPage = page;
      OnUpdatePage();
    }
    return true;
  }
  if (IsClick(code, second, m_pZoom)) {
    m_bZoom = !m_bZoom;
    UpdateZoomState();
    return true;
  }
  if (IsClick(code, second, m_pIdentify)) {
    OnCard();
    return true;
  }
  if (IsClick(code, second, m_pGoCompose)) {
    // Sent as a command for later rather than handled here, so the button and any other sender of
    // kGoCompose share the check for a picked series.
    feature::RootLater(kId, kGoCompose, 0);
    return true;
  }
  return CFurnitureBaseWnd::Msg(code, first, second);
}

void CFurnitureContentWnd::DrawSeriesPage() {
  const CSeriesFolder* folder = g_SeriesContentMgr.GetFolder(m_nPickedFolder);
  const CSeriesIdInContent* series = folder != nullptr ? folder->GetSeries(m_nPickedSeries) : nullptr;
  if (series == nullptr) return;
  // One scroll step for every 128 ms since the pick: 1280 ms gives 10. The unsigned subtraction
  // stays right when the tick counter wraps around.
  const DWORD scroll = (GetTickCount() - m_dwPickTick) / 128;
  DrawHouseText(m_nScreenX + kTextX, m_nScreenY + kPictureArea.bottom + 8, series->m_text.c_str(), kBlack,
                kTextWidth, 64, static_cast<int>(scroll));
  const DWORD colour = m_byViewable != 0 ? kWhite : kBlack;
  if (m_bZoom) {
    if (ITexture* picture = tk::GetTex(tk::kInterfacePackage, PickedPicture())) {
      // Zoomed, the picture is drawn at its own size through a window of the view's size: an
      // offset of (10, 20) shows columns 10 to 243 and rows 20 to 213.
      const RECT source{m_pan.x, m_pan.y, m_pan.x + m_view.cx, m_pan.y + m_view.cy};
      tk::DrawTextureZoom(m_nScreenX + kPictureArea.left, m_nScreenY + kPictureArea.top, picture, 1.0f, 1.0f,
                          FadeMasked(colour), &source);
    }
  } else {
    DrawFitted(PickedPicture(), kPictureArea, colour);
  }
  // The lock is drawn after the picture so that it lies on top, centred in the same area.
  if (m_byViewable == 0) {
    if (ITexture* lock = tk::GetTex(tk::kInterfacePackage, kLockPicture)) {
      const int x = (kPictureArea.left + kPictureArea.right - lock->GetWidth()) / 2;
      const int y = (kPictureArea.top + kPictureArea.bottom - lock->GetHeight()) / 2;
      DrawTexture(x, y, lock, kWhite);
    }
  }
}

void CFurnitureContentWnd::OnDraw() {
  TRACE_SCOPE("CFurnitureContentWnd::OnDraw");
  const CSeriesContentMgr& book = g_SeriesContentMgr;
  // The page's background goes under the texts common to every page.
  if (m_nMode == kModeSeries || m_nMode == kModeCompose)
    DrawTextureByNum(0, 0, m_nMode == kModeSeries ? kSeriesBackground : kComposeBackground, tk::kInterfacePackage, kWhite);
  DrawPageCounter(m_nPage, m_nPageCount, m_pPrev, m_pNext);
  DrawStringAlign(40, 41, 200, book.m_name.c_str(), 1, kYellow, 0, 0, 0, 0);
  DrawStringAlign(40, 58, 200, Fmt("收集完成度: %d%%", g_HomeHelpMgr.GetBookTotal()).c_str(), 1, kBlack,
                  0, 0, 0, 0);
  switch (m_nMode) {
    case kModeSeries:
      DrawSeriesPage();
      break;
    case kModeHelp:
      if (const CHomeHelpText* help = book.GetHelpText(m_nHelpPos))
        DrawTextBox(kTextX, kPictureArea.top, help->m_text, kBlack, kTextWidth, m_nHeight - kPictureArea.top);
      break;
    case kModeCard:
      if (ITexture* back = tk::GetTex(tk::kInterfacePackage, kCardBackground); back != nullptr && m_pCardSlot != nullptr)
        DrawTexture(m_pCardSlot->m_nX + (m_pCardSlot->m_nWidth - back->GetWidth()) / 2,
                    m_pCardSlot->m_nY + (m_pCardSlot->m_nHeight - back->GetHeight()) / 2, back, kWhite);
      // Text card 0 belongs to the identification page and card 1 to the crafting page. This one
      // starts 8 pixels below the identify button.
      if (const CCardHelper* card = book.GetCard(0))
        DrawTextBox(kTextX, m_pIdentify != nullptr ? m_pIdentify->m_nY + m_pIdentify->m_nHeight + 8 : 130, card->m_text,
                    kBlack, kTextWidth, 260);
      break;
    case kModeCompose:
      if (const CCardHelper* card = book.GetCard(1)) DrawTextBox(kTextX, kPictureArea.top, card->m_text, kBlack, kTextWidth, 260);
      // Called on each draw so the button follows the frame's state. In other modes it must stay
      // out, as it would bring back the button OnSeriesPick has hidden.
      UpdateComposeButton();
      break;
    default:
      break;
  }
}

// ---- The bookmark window ----

CFurnitureCardWnd::~CFurnitureCardWnd() { g_ClientGoodBufMgr.FreeBuf(); }

// Unlike the contents window, this one sets its id here rather than in a constructor, ahead of the
// base's OnCreate. The buffer is set up before the slot that shows it.
void CFurnitureCardWnd::OnCreate() {
  TRACE_SCOPE("CFurnitureCardWnd::OnCreate");
  SetAutoId(kId);
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(766, 13, 577);
  g_ClientGoodBufMgr.InitBuf(1, false);
  m_pCardSlot = AddCardSlot(this, 150, 200, "请放入未鉴定精灵书签");
  m_pIdentify = CCtrlButtonS::AddTo(this, 63, 300, 630, kIdentifyTip);
  const CLinkText::Command back{kId, kBackToContents, 0};
  AddLinkedText("返回总目录", 155, 530, "", &back, nullptr);
}

void CFurnitureCardWnd::BindCard() {
  TRACE_SCOPE("CFurnitureCardWnd::BindCard");
  SendBufferedCards();
}

bool CFurnitureCardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFurnitureCardWnd::Msg");
  if (code == kId && static_cast<int>(first) == kBackToContents) {
    // Both messages are queued, because this window is still inside its own handler; its own goes
    // first, then the contents window's.
    feature::RootLater(kId, 0, 0);
    feature::RootLater(CFurnitureContentWnd::kId, 1, 0);
    return true;
  }
  if (IsClick(code, second, m_pIdentify)) {
    BindCard();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
