/*
 * Shows the garden's news as a scrolling text, newest-stored entry first. OnCreate builds the view
 * and its document, sends the request and fills in what g_GardenMgr already holds; a later redraw
 * message fills it again. The window owns the document and the view only points to it, so the two
 * must be parted before the document goes.
 */
#include "garden/GardenRecordWnd.h"

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenRecordWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenRecordWnd, CGardenRecordWnd::kSkin)

namespace {

constexpr int kNewsRequest = 24;
constexpr int kScrollStep = 16;
constexpr BYTE kNewsColour = 251;

}  // namespace

CGardenRecordWnd::CGardenRecordWnd() = default;

// Runs before the members and the base class are destroyed, so the view never outlives a document
// it still points to.
CGardenRecordWnd::~CGardenRecordWnd() { CloseContent(); }

void CGardenRecordWnd::OnCreate() {
  TRACE_SCOPE("CGardenRecordWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 38, 4, 1);
  CentreIn(*this);
  InitContent();
  RequestRecord();
  UpdateRecord();
}

void CGardenRecordWnd::InitContent() {
  TRACE_SCOPE("CGardenRecordWnd::InitContent");
  m_pDoc = std::make_unique<CTextContext>();
  m_pView = new CRichTextViewer();
  AddControl(m_pView, -1);
  m_pView->Create(this, 20, 43, 408, 312, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pView->SetDoc(m_pDoc.get());
  m_pView->SetScrollStep(kScrollStep);
}

void CGardenRecordWnd::RequestRecord() { GardenRequest(kNewsRequest); }

void CGardenRecordWnd::UpdateRecord() {
  TRACE_SCOPE("CGardenRecordWnd::UpdateRecord");
  // A redraw that arrives without a document, before InitContent or after CloseContent, is
  // ignored.
  if (m_pDoc == nullptr) return;
  m_pDoc->Clear();
  const std::vector<std::string> records = g_GardenMgr.m_news;
  m_lines.clear();
  if (records.empty()) m_lines.emplace_back("当前没有记录");
  // Walks backwards: stored A, B, C is shown as C, B, A. All lines are collected before any c_str
  // is passed on, so growth of the vector cannot move them.
  for (auto record = records.rbegin(); record != records.rend(); ++record) m_lines.push_back(*record);
  for (const std::string& line : m_lines) m_pDoc->PushMsg(0, line.c_str(), kNewsColour, 0, nullptr, -1, 1);
}

void CGardenRecordWnd::CloseContent() {
  if (m_pView != nullptr) m_pView->SetDoc(nullptr);
  if (m_pDoc != nullptr) m_pDoc->Clear();
  m_pDoc.reset();
}

bool CGardenRecordWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenRecordWnd::Msg");
  if (code == kNewsWndId && first == kRedraw) {
    UpdateRecord();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenRecordWnd::OnClickCloseButton() { TellParentClose(*this); }
