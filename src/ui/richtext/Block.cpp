/*
 * Lays out, draws and hit-tests the blocks of a rich text. Format runs on a source block: it reads
 * the pen of the enclosing paragraph, adds clones of the block as laid-out children and moves the
 * pen on for the next block. Draw and Mouse then walk such a tree from parent to child, using the
 * absolute positions that MoveTo and OnMove keep. Blocks find their paragraph, document and viewer
 * by climbing the parent chain, so a block has to be attached before it can be measured, formatted
 * or drawn.
 */
#include "ui/richtext/Block.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"

// Clone creates its copy through the runtime class, so each block class needs its own entry here,
// with its direct base, to be cloned as itself and recognised by IsKindOf.
IMPLEMENT_TAGCLASS(CBlock, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CNewLineMark, CBlock)
IMPLEMENT_TAGCLASS(CTextBlock, CBlock)
IMPLEMENT_TAGCLASS(CImageBlock, CBlock)
IMPLEMENT_TAGCLASS(CTypeMark, CImageBlock)

namespace {

// Colour of the selection highlight: red at alpha 192.
constexpr DWORD kSelectionColor = 0xC0FF0000;
// Blinking text dips its alpha from 255 to 79 and back in the first half of each period.
constexpr DWORD kBlinkPeriodMs = 768;
constexpr DWORD kBlinkDipMs = 384;

// Emoticon numbers that exist in the emoticon package.
bool IsEmoticonNumber(int n) {
  // Numbers in the gaps, such as 324 or 528, are refused, and SetImage then shows the
  // missing-picture image.
  return (n >= 301 && n <= 323) || (n >= 501 && n <= 527) || (n >= 1201 && n <= 1433);
}
// Emoticons of this range are 24 pixels high whatever their picture.
bool IsTallEmoticon(int n) { return n >= 1201 && n <= 1433; }
constexpr int kTallEmoticonHeight = 24;
// Smallest width and height SetImage gives a measured picture, and the size of a block whose
// picture number is 0.
constexpr int kMinPictureSize = 16;

// The alpha follows a V over the dip: tick 0 gives 255, tick 96 gives 167, tick 192 gives 79, and
// then it climbs back. The dip replaces the colour's own alpha; in the rest of the period the
// colour passes through unchanged.
DWORD BlinkColor(DWORD colour, DWORD tick) {
  const DWORD t = tick % kBlinkPeriodMs;
  if (t >= kBlinkDipMs) return colour;
  const double a = std::abs(static_cast<int>(t) - 192);
  const DWORD alpha = static_cast<DWORD>(static_cast<int>(255 - (1 - a / 192) * 176)) & 0xFF;
  return (colour & 0x00FFFFFF) | (alpha << 24);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CBlock

CBlock::CBlock() { TRACE_SCOPE("CBlock::CBlock"); }

CBlock::~CBlock() = default;

// The copy has no parent and no children. A derived class with fields of its own must copy them in
// OnClone, or laid-out clones will lose them.
std::unique_ptr<CBlock> CBlock::Clone() const {
  TRACE_SCOPE("CBlock::Clone");
  std::unique_ptr<CBlock> copy(static_cast<CBlock*>(GetRuntimeClass()->CreateObject()));
  if (copy) OnClone(copy.get());
  return copy;
}

// Null asks for every laid-out child to be deleted, so pointers to them are dead afterwards.
void CBlock::Clear() {
  TRACE_SCOPE("CBlock::Clear");
  RemoveFormatBlock(nullptr);
}

void CBlock::OnDraw(POINT, POINT) {}

void CBlock::Format() {
  TRACE_SCOPE("CBlock::Format");
  CRichParagraph* paragraph = GetParagraph();
  if (!paragraph) return;
  const int lineWidth = paragraph->GetWidth();
  if (lineWidth < 1) return;
  int x = paragraph->GetPenX();
  int y = paragraph->GetPenY();
  // With a line width of 200, a block 30 wide stays on the line at pen 170 but wraps at pen 180.
  // Only an actual overflow wraps.
  if (x + m_width > lineWidth) {
    x = paragraph->GetLineStartX();
    y = paragraph->GetNextLineY();
  }
  // The clone is attached before it is moved, because its absolute position is computed from its
  // parent.
  CBlock* placed = paragraph->AddFormatBlock(Clone());
  if (!placed) return;
  placed->MoveTo(x, y);
  paragraph->SetNextPos(x + placed->m_width, y);
  // Hands over the lowest y at which a following line clears this block, line spacing included.
  paragraph->UpdateNextLinePos(y + placed->m_height + paragraph->GetLineSpacing());
}

// Parent and children are left out on purpose of ownership: the list that receives the clone sets
// its parent. Overrides call this first to carry the geometry over.
void CBlock::OnClone(CBlock* target) const {
  TRACE_SCOPE("CBlock::OnClone");
  if (!target) return;
  target->m_x = m_x;
  target->m_y = m_y;
  target->m_absX = m_absX;
  target->m_absY = m_absY;
  target->m_width = m_width;
  target->m_height = m_height;
}

bool CBlock::OnMouseOperation(int, int, int) { return false; }

// A context must override this and the three view getters below: GetContext called on a context
// answers that same context, so these versions would call themselves without end.
IRichTextViewer* CBlock::GetAttatchedViewer() const {
  const CTextContext* context = GetContext();
  return context ? context->GetAttatchedViewer() : nullptr;
}

POINT CBlock::GetViewUpLeft() const {
  const CTextContext* context = GetContext();
  return context ? context->GetViewUpLeft() : POINT{0, 0};
}

POINT CBlock::GetViewDownRight() const {
  const CTextContext* context = GetContext();
  return context ? context->GetViewDownRight() : POINT{0, 0};
}

SIZE CBlock::GetViewSize() const {
  const CTextContext* context = GetContext();
  return context ? context->GetViewSize() : SIZE{0, 0};
}

void CBlock::MoveTo(int x, int y) {
  TRACE_SCOPE("CBlock::MoveTo");
  m_x = x;
  m_y = y;
  OnMove();
}

// Runs from parent to child, since each child adds its parent's fresh absolute position. A parent
// at 100 with a block at 20 gives 120, and a child at 5 inside that gives 125.
void CBlock::OnMove() {
  m_absX = m_parent ? m_parent->m_absX + m_x : m_x;
  m_absY = m_parent ? m_parent->m_absY + m_y : m_y;
  for (const auto& child : m_children) child->OnMove();
}

// Without a parent the list takes ownership, so the block must come from new and the caller must
// not delete it. Use the returned pointer afterwards, as it may be a clone.
CBlock* CBlock::AddChildBlock(BlockList& list, CBlock* block) {
  TRACE_SCOPE("CBlock::AddChildBlock");
  if (!block) return nullptr;
  if (block->m_parent) return AddChildBlock(list, block->Clone());
  return AddChildBlock(list, std::unique_ptr<CBlock>(block));
}

CBlock* CBlock::AddChildBlock(BlockList& list, std::unique_ptr<CBlock> block) {
  TRACE_SCOPE("CBlock::AddChildBlock");
  if (!block) return nullptr;
  // The parent is set before OnMove, which needs it for the absolute position.
  block->m_parent = this;
  block->OnMove();
  list.push_back(std::move(block));
  // The pointer stays valid when the list grows, because only the owning pointers move; it dies
  // when the block is removed.
  return list.back().get();
}

void CBlock::RemoveChildBlock(BlockList& list, const CBlock* block) {
  TRACE_SCOPE("CBlock::RemoveChildBlock");
  // Null empties the whole list, so a failed lookup must not be passed on here. A block that is
  // not in the list changes nothing.
  if (!block) {
    list.clear();
    return;
  }
  const auto found = std::find_if(list.begin(), list.end(), [block](const auto& item) { return item.get() == block; });
  if (found != list.end()) list.erase(found);
}

CRichParagraph* CBlock::GetParagraph() const {
  for (const CBlock* block = this; block; block = block->m_parent) {
    // Matches the exact class, so a class derived from CRichParagraph is passed over, whereas
    // GetContext also accepts derived contexts.
    if (block->GetRuntimeClass() == TAGCLASS(CRichParagraph))
      return static_cast<CRichParagraph*>(const_cast<CBlock*>(block));
  }
  return nullptr;
}

CTextContext* CBlock::GetContext() const {
  for (const CBlock* block = this; block; block = block->m_parent) {
    if (block->IsKindOf(TAGCLASS(CTextContext))) return static_cast<CTextContext*>(const_cast<CBlock*>(block));
  }
  return nullptr;
}

bool CBlock::GetScreenPos(POINT clipTopLeft, POINT& screen) const {
  const IRichTextViewer* viewer = GetAttatchedViewer();
  if (!viewer) return false;
  const POINT origin = viewer->GetViewerScreenPos();
  // Equals the viewer's origin plus the block's offset in the view. With the viewer at 300, the
  // view at 50 and the block at 70, the clip value is -20 and the result 320.
  screen = {origin.x - clipTopLeft.x, origin.y - clipTopLeft.y};
  return true;
}

void CBlock::Draw() {
  TRACE_SCOPE("CBlock::Draw");
  const POINT viewTopLeft = GetViewUpLeft();
  const POINT viewBottomRight = GetViewDownRight();
  const int right = m_absX + m_width;
  const int bottom = m_absY + m_height;
  // A block that merely touches the edge of the view is not drawn.
  const bool visible = m_absX < viewBottomRight.x && viewTopLeft.x < right && m_absY < viewBottomRight.y &&
                       viewTopLeft.y < bottom;
  // The children are skipped as well, so a block must be large enough to cover the children it
  // wants drawn.
  if (!visible) return;
  // Positive top-left values count the pixels hidden at the left or top, negative bottom-right
  // values those hidden at the right or bottom. A block from 90 to 110 in a view starting at 100
  // gets a top value of 10.
  OnDraw({viewTopLeft.x - m_absX, viewTopLeft.y - m_absY}, {viewBottomRight.x - right, viewBottomRight.y - bottom});
  for (const auto& child : m_children) child->Draw();
}

bool CBlock::Mouse(int x, int y, int operation) {
  TRACE_SCOPE("CBlock::Mouse");
  // The handler gets coordinates relative to the block, while the children get the document point
  // unchanged. Nothing here tests whether the point hits, so each handler must do that itself.
  if (OnMouseOperation(x - m_absX, y - m_absY, operation)) return true;
  for (const auto& child : m_children) {
    if (child->Mouse(x, y, operation)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// CNewLineMark

void CNewLineMark::Format() {
  TRACE_SCOPE("CNewLineMark::Format");
  CRichParagraph* paragraph = GetParagraph();
  // Only the pen moves. No clone is placed, so a break leaves nothing to draw or hit-test.
  if (paragraph) paragraph->SetNextPos(paragraph->GetLineStartX(), paragraph->GetNextLineY());
}

// ---------------------------------------------------------------------------------------------
// CTextBlock

const CTextBlock& CTextBlock::GetDefaultBlock() {
  // Built on the first call and deliberately not deleted, so the reference stays valid until the
  // process ends.
  static const CTextBlock* const defaultBlock = [] {
    auto* block = new CTextBlock();
    block->SetFont(1);
    block->SetColorIndex(255);
    block->SetBackIndex(0);
    return block;
  }();
  return *defaultBlock;
}

// The font travels inside the style word. Byte range and geometry stay as they are.
void CTextBlock::CopyStyle(const CTextBlock& from) {
  m_style = from.m_style;
  m_color = from.m_color;
  m_back = from.m_back;
  m_explicitColor = from.m_explicitColor;
}

// Resets to font 0 and colour index 0, which is not the style of GetDefaultBlock. The byte range
// and the measured size are kept.
void CTextBlock::Clear() {
  TRACE_SCOPE("CTextBlock::Clear");
  CBlock::Clear();
  m_style = 0;
  m_color = 0;
  m_back = 0;
  m_explicitColor = 0;
}

void CTextBlock::OnClone(CBlock* target) const {
  TRACE_SCOPE("CTextBlock::OnClone");
  CBlock::OnClone(target);
  if (!target || !target->IsKindOf(TAGCLASS(CTextBlock))) return;
  auto* text = static_cast<CTextBlock*>(target);
  text->CopyStyle(*this);
  // Copied directly, not through SetStartEnd, which would measure a clone without a paragraph as 0
  // by 0. The size has already come with the base copy.
  text->m_start = m_start;
  text->m_end = m_end;
}

const char* CTextBlock::GetTextSource() const {
  const CRichParagraph* paragraph = GetParagraph();
  return paragraph ? paragraph->GetText() : nullptr;
}

void CTextBlock::SetStartEnd(int start, int end) {
  TRACE_SCOPE("CTextBlock::SetStartEnd");
  m_start = start;
  // A reversed range becomes an empty one at start.
  m_end = std::max(start, end);
  const CRichParagraph* paragraph = GetParagraph();
  const char* text = GetTextSource();
  // The range is stored even when it cannot be measured, so call this again once the block is in a
  // paragraph.
  if (!paragraph || !text || m_start < 0 || m_end > paragraph->GetTextSize()) {
    m_width = 0;
    m_height = 0;
    return;
  }
  m_width = StrWidthTo(text + m_start, text + m_end, GetFont());
  m_height = std::max(FontHeight(GetFont()), kMinTextHeight);
}

void CTextBlock::PlacePiece(CRichParagraph& paragraph, int start, int end, int x, int y, int& pieceRight) {
  // Attaching comes first, because SetStartEnd finds the text through the paragraph. When no piece
  // results, pieceRight keeps the caller's value.
  auto* piece = static_cast<CTextBlock*>(paragraph.AddFormatBlock(Clone()));
  if (!piece) return;
  piece->MoveTo(x, y);
  piece->SetStartEnd(start, end);
  pieceRight = x + piece->m_width;
  paragraph.UpdateNextLinePos(y + piece->m_height + paragraph.GetLineSpacing());
}

void CTextBlock::Format() {
  TRACE_SCOPE("CTextBlock::Format");
  CRichParagraph* paragraph = GetParagraph();
  if (!paragraph) return;
  const int lineWidth = paragraph->GetWidth();
  const char* text = GetTextSource();
  if (lineWidth < 1 || !text || m_start >= m_end || m_start < 0 || m_end > paragraph->GetTextSize()) return;
  const char* runEnd = text + m_end;
  const int font = GetFont();
  int segment = m_start;
  // Each turn fills one line, starting from the pen the previous turn left.
  while (true) {
    const int penX = paragraph->GetPenX();
    const int penY = paragraph->GetPenY();
    // The longest piece from the segment start that still fits the line.
    const char* fitEnd = text + segment;
    const char* overflowEnd = nullptr;
    int width = 0;
    for (const char* p = fitEnd; p < runEnd;) {
      // Steps by whole GBK characters, so a two-byte character is not split between lines; the
      // limit stops a lead byte at the end from reaching past the run.
      const char* next = std::min(GbkNextChar(p), runEnd);
      if (next == p) break;
      width += StrWidthTo(p, next, font);
      // With a line width of 100, pen 70 and characters 16 wide, the first ends at 86 and fits,
      // the second would end at 102 and starts the next line.
      if (penX + width > lineWidth) {
        overflowEnd = next;
        break;
      }
      fitEnd = next;
      p = next;
    }
    // A character wider than an empty line still goes on it, alone, so that layout advances.
    if (overflowEnd && fitEnd == text + segment && paragraph->IsLineEmpty()) fitEnd = overflowEnd;
    int pieceRight = penX;
    const int cut = static_cast<int>(fitEnd - text);
    // When nothing fits beside earlier content, no empty piece is placed; the same segment is
    // tried again on the next line.
    if (cut > segment) PlacePiece(*paragraph, segment, cut, penX, penY, pieceRight);
    // The second test ends the run when its last character was the one forced onto an empty line.
    if (!overflowEnd || cut >= m_end) {
      paragraph->SetNextPos(pieceRight, penY);
      return;
    }
    // Must follow PlacePiece, which has reported how far down this line reaches.
    paragraph->SetNextPos(paragraph->GetLineStartX(), paragraph->GetNextLineY());
    segment = cut;
  }
}

bool CTextBlock::OnMouseOperation(int x, int y, int operation) { return SelectText(x, y, operation); }

bool CTextBlock::SelectText(int x, int y, int operation) {
  TRACE_SCOPE("CTextBlock::OnMouseOperation");
  if (operation != kMouseSelAnchor && operation != kMouseSelEnd) return false;
  if (!Contains(x, y)) return false;
  const CRichParagraph* paragraph = GetParagraph();
  CTextContext* context = GetContext();
  const char* text = GetTextSource();
  if (!paragraph || !context || !text || m_end > paragraph->GetTextSize()) return false;
  const int number = static_cast<int>(paragraph->GetNumber());
  const char* begin = text + m_start;
  const char* end = text + m_end;
  const int font = GetFont();
  for (const char* p = begin; p < end;) {
    const char* next = std::min(GbkNextChar(p), end);
    if (next == p) break;
    // Measured from the start of the run, as DrawSelection does, so that the stored x and the
    // highlight agree.
    const int left = StrWidthTo(begin, p, font);
    const int right = StrWidthTo(begin, next, font);
    if (operation == kMouseSelAnchor) {
      // The anchor goes before the character under the point. With characters 16 wide, x = 20
      // picks the second one and stores 16.
      if (right >= x) {
        context->SetSelAnchor(number, static_cast<int>(p - text), left);
        break;
      }
    } else if (p == begin || next == end) {
      // The first and last characters put the end behind themselves: x = 10 on a first character
      // 16 wide stores 16.
      if (right >= x) {
        context->SetSelEnd(number, static_cast<int>(next - text), right);
        break;
      }
    } else if (left >= x) {
      // Between them, the end goes before the first character whose left edge reaches the point.
      // In a longer run of 16-wide characters, x = 20 stores 32, so the second character is
      // included.
      context->SetSelEnd(number, static_cast<int>(p - text), left);
      break;
    }
    p = next;
  }
  // Mouse therefore goes on to later blocks, and two blocks sharing an edge can both answer a
  // point on it.
  return false;
}

void CTextBlock::DrawSelection(const CTextContext& context, const CRichParagraph& paragraph, POINT screen,
                               POINT clipTopLeft, POINT clipBottomRight) const {
  if (!context.HasSelection()) return;
  const RichSelPos& start = context.GetSelStart();
  const RichSelPos& stop = context.GetSelStop();
  const int number = static_cast<int>(paragraph.GetNumber());
  const RichSelPos runStart{number, m_start, 0};
  const RichSelPos runEnd{number, m_end, 0};
  // A run that only touches an end of the selection counts as outside it.
  const bool wholyBefore = SelBefore(runStart, start) && !SelBefore(start, runEnd);
  const bool wholyAfter = !SelBefore(runStart, stop) && SelBefore(stop, runEnd);
  if (wholyBefore || wholyAfter) return;
  const char* text = paragraph.GetText();
  const int font = GetFont();
  // Strictly within the run and in the same paragraph. Any other limit makes the highlight reach
  // to the run's own edge on that side.
  auto inside = [&](const RichSelPos& pos) { return pos.paragraph == number && pos.offset > m_start && pos.offset < m_end; };
  auto offsetX = [&](const RichSelPos& pos) { return StrWidthTo(text + m_start, text + pos.offset, font); };
  const int left = screen.x + (inside(start) ? offsetX(start) : 0);
  const int right = inside(stop) ? screen.x + offsetX(stop) : screen.x + m_width - 1;
  // Rows above or below the view are trimmed: a top clip of 6 starts the bar 6 rows lower, a
  // bottom clip of -3 ends it 3 rows higher.
  const int top = screen.y + std::max(0, static_cast<int>(clipTopLeft.y));
  const int bottom = screen.y + m_height - 1 + std::min(0, static_cast<int>(clipBottomRight.y));
  if (IRichTextRenderer* renderer = RichRenderer()) renderer->FillRect(left, top, right, bottom, kSelectionColor);
}

void CTextBlock::OnDraw(POINT clipTopLeft, POINT clipBottomRight) {
  TRACE_SCOPE("CTextBlock::OnDraw");
  const CRichParagraph* paragraph = GetParagraph();
  const CTextContext* context = GetContext();
  IRichTextRenderer* renderer = RichRenderer();
  POINT screen{};
  if (!paragraph || !context || !renderer || !GetScreenPos(clipTopLeft, screen)) return;
  // A run cut at the left or right is not drawn at all; only cuts at the top or bottom are drawn
  // in part.
  if (clipTopLeft.x > 0 || clipBottomRight.x < 0 || m_end < m_start || m_start < 0 ||
      m_end > paragraph->GetTextSize())
    return;
  const int font = GetFont();
  const int fontHeight = FontHeight(font);
  // Text sits at the bottom of its block: a font 12 high in a block of 16 leaves 4 empty rows
  // above.
  const int gap = m_height - fontHeight;
  bool cut = false;
  int hidden = 0;
  int adjust = 0;
  // As long as only the empty rows are hidden, the text is drawn whole. With a gap of 4 and a top
  // clip of 6, hidden becomes 2 rows of text.
  if (clipTopLeft.y > 0 && clipTopLeft.y > gap) {
    cut = true;
    hidden = clipTopLeft.y - gap;
    adjust = (font == 1 || font == 2) ? 2 : 0;
  } else if (clipBottomRight.y < 0) {
    // Only the empty rows above the text are still in view.
    if (fontHeight + clipBottomRight.y <= 0) return;
    cut = true;
    hidden = clipBottomRight.y;
    adjust = font == 1 ? -2 : 0;
  }
  // Filled before the text, which would otherwise be covered by the highlight.
  DrawSelection(*context, *paragraph, screen, clipTopLeft, clipBottomRight);

  // The renderer takes a null-terminated string, and a run can end in the middle of the
  // paragraph's text.
  const std::string piece(paragraph->GetText() + m_start, static_cast<std::size_t>(m_end - m_start));
  // An explicit colour of 0 means none is set, so the palette decides.
  DWORD colour = m_explicitColor ? m_explicitColor : RichPalette(m_color);
  if (HasStyleBit(kStyleBlink)) colour = BlinkColor(colour, GetTickCount());
  const DWORD back = m_back == kNoBackColor ? 0 : RichPalette(m_back);
  const BYTE underline = HasStyleBit(kStyleUnderline) ? 1 : 0;
  const BYTE outline = HasStyleBit(kStyleOutline) ? 1 : 0;
  const int y = screen.y + gap;
  if (!cut) {
    renderer->DrawText(screen.x, y, piece.c_str(), colour, font, underline, back, outline);
  } else {
    // The sign of hidden tells which end is cut: positive for the top, negative for the bottom. A
    // top cut also shifts y down, so the first visible row lands on the viewer's top edge.
    renderer->DrawTextPart(screen.x, y + std::max(hidden, 0) + std::min(adjust, 0), piece.c_str(), colour,
                           hidden + adjust, font, underline, back, outline);
  }
}

// ---------------------------------------------------------------------------------------------
// CImageBlock

void CImageBlock::OnClone(CBlock* target) const {
  TRACE_SCOPE("CImageBlock::OnClone");
  CBlock::OnClone(target);
  if (!target || !target->IsKindOf(TAGCLASS(CImageBlock))) return;
  auto* image = static_cast<CImageBlock*>(target);
  // Picture and package go together, since SetImage may have replaced both. The size came with the
  // base copy, so nothing is measured again.
  image->m_picture = m_picture;
  image->m_package = m_package;
}

void CImageBlock::SetImage(int n) {
  TRACE_SCOPE("CImageBlock::SetImage");
  m_picture = static_cast<WORD>(m_numberBase + n);
  // Number 0 means no picture: the block takes up space, but OnDraw skips it.
  if (m_picture == 0) {
    SetSize(kMinPictureSize, kMinPictureSize);
    return;
  }
  IRichTextRenderer* renderer = RichRenderer();
  RichPicture picture;
  // The number ranges apply to the emoticon package alone; other packages rely on the measurement.
  const bool known = m_package != kEmoticonPackage || IsEmoticonNumber(m_picture);
  if (!known || !renderer || !renderer->MeasurePicture(m_package, m_picture, picture)) {
    m_package = kInterfacePackage;
    m_picture = kMissingPicture;
    // If even the replacement cannot be measured, the block keeps its previous size.
    if (!renderer || !renderer->MeasurePicture(m_package, m_picture, picture)) return;
  }
  // The offset counts as part of the block: 20 rows with an offset of 3 make 23, while 8 with an
  // offset of 2 are raised to 16.
  int height = std::max(picture.height + picture.offsetY, kMinPictureSize);
  if (m_package == kEmoticonPackage && IsTallEmoticon(m_picture)) height = kTallEmoticonHeight;
  SetSize(std::max(picture.width + picture.offsetX, kMinPictureSize), height);
}

void CImageBlock::OnDraw(POINT clipTopLeft, POINT clipBottomRight) {
  TRACE_SCOPE("CImageBlock::OnDraw");
  IRichTextRenderer* renderer = RichRenderer();
  RichPicture picture;
  POINT screen{};
  if (m_picture == 0 || !renderer || !GetScreenPos(clipTopLeft, screen) ||
      !renderer->GetLoadedPicture(m_package, m_picture, picture))
    return;
  // No side is cut, so the picture is drawn whole, without a source rectangle.
  if (clipTopLeft.x <= 0 && clipTopLeft.y <= 0 && clipBottomRight.x >= 0 && clipBottomRight.y >= 0) {
    renderer->DrawPicture(m_package, m_picture, screen.x, screen.y, nullptr);
    return;
  }
  RECT source{0, 0, picture.width, picture.height};
  if (clipTopLeft.x > 0) {
    // Screen position and source edge move by the same amount, which keeps the visible part in
    // place.
    screen.x += clipTopLeft.x;
    source.left += clipTopLeft.x;
  }
  if (clipBottomRight.x < 0) source.right += clipBottomRight.x;
  // The offset rows above the picture are hidden first: with an offset of 3, a top clip of 8
  // removes 5 picture rows and a clip of 2 removes none.
  if (clipTopLeft.y > picture.offsetY) {
    screen.y += clipTopLeft.y - picture.offsetY;
    source.top += clipTopLeft.y - picture.offsetY;
  }
  if (clipBottomRight.y < 0) {
    if (-clipBottomRight.y > picture.height) return;
    source.bottom += clipBottomRight.y;
  }
  // Cuts from opposite sides can meet, leaving nothing to draw.
  if (source.left >= source.right || source.top >= source.bottom) return;
  renderer->DrawPicture(m_package, m_picture, screen.x, screen.y, &source);
}
