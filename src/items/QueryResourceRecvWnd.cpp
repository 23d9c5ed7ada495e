/*
 * Turns the server's recipe answer into a picture and a list of coloured rich-text lines. Msg
 * passes the whole message to OnAnswer, which loads the picture and hands the body to
 * ParseComposeMethods; the result stays in m_methods, from which SetViewer rebuilds the document.
 * The window owns the document and the viewer only points at it, so OnCreate must have run before
 * an answer can be shown, and the two are parted again before the document is freed. The query
 * button and the close button change nothing here themselves but send a command to the root
 * window.
 */
#include "items/QueryResourceRecvWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "items/ItemWndHelpers.h"
#include "net/MsgHeader.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

IMPLEMENT_TAGCLASS(CQueryResourceRecvWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CQueryResourceRecvWnd, 99)

namespace {

constexpr int kCmdQuery = 838;
constexpr int kQueryButtonType = 370;
constexpr POINT kQueryPlace{326, 53};
constexpr POINT kWideClosePlace{455, 21};
constexpr POINT kNarrowClosePlace{379, 23};
constexpr int kWideWindow = 439;
constexpr RECT kViewerBox{35, 86, 35 + 434, 86 + 284};
constexpr POINT kPicturePlace{192, 32};
constexpr DWORD kPictureColour = 0xC0FFFFFF;

// The five marks are consecutive values, and GetMethod relies on that: it tests only against the
// first and the last.
constexpr char kSkillMark = 0x0B;
constexpr char kMaterialMark = 0x0C;
constexpr char kExtraMark = 0x0D;
constexpr char kProductMark = 0x0E;
constexpr char kLastProductMark = 0x0F;

using Method = CQueryResourceRecvWnd::tagComposeMethod;

// The pair the k-th field of a group of `pairs` pairs fills: a full group keeps overwriting
// its last pair.
Method::Pair& PairOf(Method::Pair* group, int pairs, int field) { return group[std::min(field / 2, pairs - 1)]; }

// "name" + "count" + unit for every pair with a name, joined by " + ".
std::string JoinPairs(const Method::Pair* pairs, int count, const char* unit) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // Skipping unnamed pairs here also keeps the joiner tidy: {A,3}, {}, {B,2} with unit "x" gives
    // "A3x + B2x".
    if (pairs[i].first.empty()) continue;
    if (!text.empty()) text += " + ";
    text += pairs[i].first + pairs[i].second + unit;
  }
  return text;
}

}  // namespace

// A field's text stands before its mark, so each mark closes the bytes since the previous one. For
// example "A" 0x0B "2" 0x0B "B" 0x0E "1" 0x0F gives skill {A,2} and first product {B,1}, and
// answers 8.
std::size_t CQueryResourceRecvWnd::tagComposeMethod::GetMethod(const char* bytes, std::size_t length) {
  TRACE_SCOPE("CQueryResourceRecvWnd::tagComposeMethod::GetMethod");
  *this = tagComposeMethod{};
  int skillFields = 0;
  int materialFields = 0;
  int extraFields = 0;
  int productFields = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; bytes != nullptr && at < length; ++at) {
    const char mark = bytes[at];
    // Bytes from 0x80 up count as text whether char is signed (negative, below the range) or
    // unsigned (above it).
    if (mark < kSkillMark || mark > kLastProductMark) continue;
    Pair* pair = nullptr;
    // The group's own counter picks the pair, while the count over the whole method picks its
    // first or second text; the two stay in step as long as each earlier group sent an even number
    // of fields.
    switch (mark) {
      case kSkillMark: pair = &PairOf(&skill, 1, skillFields++); break;
      case kMaterialMark: pair = &PairOf(materials.data(), kMaterials, materialFields++); break;
      case kExtraMark: pair = &PairOf(&extra, 1, extraFields++); break;
      case kProductMark: pair = &PairOf(products.data(), kProducts, productFields++); break;
      // The closing mark fills the next product field; its counter need not advance because the
      // method ends here.
      default: pair = &PairOf(products.data(), kProducts, productFields); break;
    }
    (fields++ % 2 == 0 ? pair->first : pair->second).assign(bytes + start, bytes + at);
    start = at + 1;
    if (mark == kLastProductMark) {
      finished = true;
      return at + 1;
    }
  }
  // The body ended inside the method: what was read stands, a field without its end is
  // dropped.
  return length;
}

std::vector<CQueryResourceRecvWnd::tagComposeMethod> CQueryResourceRecvWnd::ParseComposeMethods(const char* body,
                                                                                                std::size_t length) {
  TRACE_SCOPE("CQueryResourceRecvWnd::ParseComposeMethods");
  std::vector<tagComposeMethod> methods;
  std::size_t used = 0;
  while (body != nullptr && used < length) {
    tagComposeMethod method;
    // GetMethod takes at least one byte whenever some are left, so the loop always ends.
    used += method.GetMethod(body + used, length - used);
    // Trailing bytes without any mark yield no field and are dropped, while a lone 0x0F counts as
    // one empty field and is kept.
    if (method.finished || method.fields > 0) methods.push_back(std::move(method));
  }
  return methods;
}

std::vector<std::string> CQueryResourceRecvWnd::ViewerTexts(const std::vector<tagComposeMethod>& methods) {
  TRACE_SCOPE("CQueryResourceRecvWnd::ViewerTexts");
  std::vector<std::string> texts;
  // Each method adds three texts, with a spacer between methods but none after the last: two
  // methods give 3 + 1 + 3 = 7 texts.
  for (std::size_t i = 0; i < methods.size(); ++i) {
    const tagComposeMethod& method = methods[i];
    texts.push_back("#G" + std::to_string(i + 1) + ". 使用" + method.skill.second + "级" + method.skill.first + "技能");
    texts.push_back("#G生产  #Y" + JoinPairs(method.products.data(), tagComposeMethod::kProducts, "个"));
    std::string cost = JoinPairs(method.materials.data(), tagComposeMethod::kMaterials, "个");
    // The extra cost has its own unit, so it can't go through the JoinPairs call for the
    // materials; the joiner is added only when a material came before it.
    if (!method.extra.first.empty()) {
      if (!cost.empty()) cost += " + ";
      cost += method.extra.first + method.extra.second + "点";
    }
    texts.push_back("#G需消耗  #W" + cost);
    if (i + 1 < methods.size()) texts.emplace_back("#r ");
  }
  return texts;
}

CQueryResourceRecvWnd::CQueryResourceRecvWnd() = default;

CQueryResourceRecvWnd::~CQueryResourceRecvWnd() {
  CloseViewer();
  tk::DeleteTexture(m_pPicture);
  m_methods.clear();
}

void CQueryResourceRecvWnd::OnCreate() {
  TRACE_SCOPE("CQueryResourceRecvWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  const POINT close = m_nWidth > kWideWindow ? kWideClosePlace : kNarrowClosePlace;
  SetCloseButton(close.x, close.y, tk::kCloseButtonType);
  m_pQuery = CCtrlButtonS::AddTo(this, kQueryPlace.x, kQueryPlace.y, kQueryButtonType);
  InitViewer();
  MoveScreen((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
}

void CQueryResourceRecvWnd::InitViewer() {
  m_pDocument = std::make_unique<CTextContext>();
  m_pViewer = new CRichTextViewer();
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kViewerBox.left, kViewerBox.top, kViewerBox.right - kViewerBox.left,
                    kViewerBox.bottom - kViewerBox.top, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pViewer->SetDoc(m_pDocument.get());
}

void CQueryResourceRecvWnd::CloseViewer() {
  // The viewer must let go of the document first, or it would be left pointing at freed memory.
  if (m_pViewer != nullptr) m_pViewer->SetDoc(nullptr);
  m_pDocument.reset();
}

void CQueryResourceRecvWnd::OnDraw() {
  TRACE_SCOPE("CQueryResourceRecvWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  if (m_pPicture != nullptr) DrawTexture(kPicturePlace.x, kPicturePlace.y, m_pPicture, kPictureColour);
}

bool CQueryResourceRecvWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CQueryResourceRecvWnd::Msg");
  // For this event the first parameter is the message length and the second its address.
  if (code == kAnswerEvent) {
    OnAnswer(reinterpret_cast<const char*>(second), static_cast<std::size_t>(first));
    return true;
  }
  if (code == kNtClicked && m_pQuery != nullptr && ParamCtrl(second) == m_pQuery) {
    RootWndMsg(kCmdQuery, 0, 1);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Closing uses the same root command as the query button, told apart by the parameters: (1, 0)
// here, (0, 1) there.
void CQueryResourceRecvWnd::OnClickCloseButton() { RootWndMsg(kCmdQuery, 1, 0); }

void CQueryResourceRecvWnd::OnAnswer(const char* message, std::size_t length) {
  TRACE_SCOPE("CQueryResourceRecvWnd::OnAnswer");
  // A message too short for its header is dropped, which also keeps the body length below from
  // wrapping under zero.
  if (message == nullptr || length < sizeof(MsgHeader)) return;
  MsgHeader header;
  std::memcpy(&header, message, sizeof header);
  m_nPicture = static_cast<SHORT>(header.at6);
  // Without a picture number the answer is ignored: the texture, methods and texts of the previous
  // one stay.
  if (m_nPicture == 0) return;
  tk::DeleteTexture(m_pPicture);
  m_pPicture = tk::NewTexture();
  if (m_pPicture != nullptr) tk::LoadTexture(m_pPicture, kItemPackage, m_nPicture);
  AnalyseComposeMethod(message + sizeof header, length - sizeof header);
}

void CQueryResourceRecvWnd::AnalyseComposeMethod(const char* body, std::size_t length) {
  TRACE_SCOPE("CQueryResourceRecvWnd::AnalyseComposeMethod");
  m_methods = ParseComposeMethods(body, length);
  SetViewer();
}

void CQueryResourceRecvWnd::SetViewer() {
  TRACE_SCOPE("CQueryResourceRecvWnd::SetViewer");
  // Before OnCreate or after CloseViewer there is no document; the methods are still kept in
  // m_methods.
  if (m_pDocument == nullptr) return;
  m_pDocument->Clear();
  for (const std::string& text : ViewerTexts(m_methods))
    m_pDocument->PushMsg(kPlainMsgKind, text.c_str(), 255, 0, nullptr, -1, 1);
  // The viewer may still be scrolled down in the previous answer.
  if (m_pViewer != nullptr) m_pViewer->ScrollToTop();
}
