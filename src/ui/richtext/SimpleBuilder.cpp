/*
 * Turns marked-up bytes into the blocks of one paragraph. Bytes gather in a run buffer, and EndBuf
 * closes each run: in text mode it becomes paragraph text under a block with the current style, in
 * tag mode a number handed to the innermost open parser. That parser's OnPush then changes the
 * style stack or adds an image, and PopParser lets its OnPop undo the change. StartParagraph has
 * to come before anything that adds text or blocks, since without a target those calls do nothing.
 */
#include "ui/richtext/SimpleBuilder.h"

#include <cctype>
#include <climits>

#include "core/Trace.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/RichTextServices.h"

IMPLEMENT_TAGCLASS(CSimpleParser, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CSimpleStyleParser, CSimpleParser)
IMPLEMENT_TAGCLASS(CSimpleImageParser, CSimpleParser)
IMPLEMENT_TAGCLASS(CSimpleBuilder, CSimpleParser)

namespace {

// Picture of the member mark that goes before the channel mark.
constexpr int kMemberMarkPicture = 3152;
// Colour of NPC links.
constexpr BYTE kNpcLinkColor = 250;

// A decimal number as the C library reads one: leading white space, a sign, digits; 0 without
// digits. Values beyond 32 bits stop growing.
long long ReadDecimal(const char* text, int length) {
  int i = 0;
  while (i < length && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The test precedes the multiplication, so the value can pass UINT_MAX by one digit, to
    // 42949672959 at most, and then stays put; further digits are consumed without overflowing.
    if (value <= UINT_MAX) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tag parsers

void CSimpleParser::OnPush(CSimpleBuilder&) {}
void CSimpleParser::OnPop(CSimpleBuilder&) {}

void CSimpleStyleParser::OnPush(CSimpleBuilder& builder) {
  TRACE_SCOPE("CSimpleStyleParser::OnPush");
  // Pushed before the switch, so OnPop has one style to remove whatever the tag. Copying the
  // current style lets nested tags add to the outer ones.
  CTextBlock& style = builder.PushStyle(builder.GetLastStyle());
  const int value = GetValue();
  switch (GetTag()) {
    case 'B':
      style.SetBackIndex(static_cast<BYTE>(value));
      break;
    case 'C':
      // The cast wraps below 8: a value of 10 gives colour 2, a value of 3 gives 251.
      style.SetColorIndex(static_cast<BYTE>(value - 8));
      break;
    case 'K':
      style.SetStyleBit(kStyleBlink, value != 0);
      break;
    case 'U':
      style.SetStyleBit(kStyleUnderline, value != 0);
      break;
    default:
      break;
  }
}

void CSimpleStyleParser::OnPop(CSimpleBuilder& builder) {
  TRACE_SCOPE("CSimpleStyleParser::OnPop");
  builder.PopStyle();
}

// Pushes no style, so the inherited empty OnPop is enough.
void CSimpleImageParser::OnPush(CSimpleBuilder& builder) {
  TRACE_SCOPE("CSimpleImageParser::OnPush");
  builder.AddImage(GetValue());
}

// ---------------------------------------------------------------------------------------------
// Builder machinery

CSimpleBuilder::CSimpleBuilder() { TRACE_SCOPE("CSimpleBuilder::CSimpleBuilder"); }

CSimpleBuilder::~CSimpleBuilder() = default;

// Drops open parsers without running OnPop, since the styles go too. The type mark indent is a
// setting and survives.
void CSimpleBuilder::Clear() {
  TRACE_SCOPE("CSimpleBuilder::Clear");
  m_parsers.clear();
  m_styles.clear();
  m_runLength = 0;
  m_pendingItem.clear();
  m_pendingLink.clear();
  m_pendingName.clear();
  m_textMode = true;
  m_target.reset();
}

void CSimpleBuilder::AddChar(char byte) {
  // Bytes beyond the 512 of the buffer are dropped until the run is reset.
  if (m_runLength >= 0 && m_runLength < kRunBufferSize) m_run[m_runLength++] = byte;
}

// Discards whatever is still in the buffer, so EndBuf must come first if the run matters.
void CSimpleBuilder::BeginBuf(bool textMode) {
  m_textMode = textMode;
  m_runLength = 0;
}

void CSimpleBuilder::EndBuf() {
  TRACE_SCOPE("CSimpleBuilder::EndBuf");
  if (m_textMode)
    FlushTextRun();
  else
    FlushTagValue();
  m_runLength = 0;
}

bool CSimpleBuilder::HasPendingLink() const {
  return !m_pendingItem.empty() || !m_pendingLink.empty() || !m_pendingName.empty();
}

void CSimpleBuilder::FlushTextRun() {
  if (!m_target) return;
  const int start = m_target->GetTextSize();
  // The text size before and after the append gives the block's byte range. In "ab<C10 cd>" the
  // first block covers 0 to 2 and the second, in colour 2, covers 2 to 4.
  const int end = m_target->AddPlantText(m_run, m_runLength);
  if (!HasPendingLink()) {
    auto block = std::make_unique<CTextBlock>();
    block->CopyStyle(GetLastStyle());
    AddRangeBlock(std::move(block), start, end);
    return;
  }
  // The pending strings stay filled, so later runs become links too until they are emptied.
  AddLinkBlocks(start, end);
}

// One link block for each kind of pending link data, all covering the same bytes.
void CSimpleBuilder::AddLinkBlocks(int start, int end) {
  const CTextBlock& defaults = CTextBlock::GetDefaultBlock();
  // Links take only the font from the current style; colour and blink come from the default block.
  // Passing the block as auto keeps its concrete type for the setters below.
  auto styled = [&](auto block) {
    block->SetFont(GetLastStyle().GetFont());
    block->SetBackIndex(kNoBackColor);
    block->SetStyleBit(kStyleBlink, defaults.HasStyleBit(kStyleBlink));
    block->SetColorIndex(defaults.GetColorIndex());
    return block;
  };
  if (!m_pendingItem.empty()) {
    auto item = styled(std::make_unique<CItemBlock>());
    // Only the pointer is passed, so the string must already hold the whole item record.
    item->SetGood(reinterpret_cast<const BYTE*>(m_pendingItem.data()));
    AddRangeBlock(std::move(item), start, end);
  }
  if (!m_pendingLink.empty()) {
    auto sale = styled(std::make_unique<CSaleItemBlock>());
    sale->SetSaleId(static_cast<DWORD>(ReadDecimal(m_pendingLink.data(), static_cast<int>(m_pendingLink.size()))));
    sale->SetStyleBit(kStyleUnderline, true);
    AddRangeBlock(std::move(sale), start, end);
  }
  if (!m_pendingName.empty()) {
    auto npc = styled(std::make_unique<CLinkNPCBlock>());
    npc->SetNpcName(m_pendingName.data(), static_cast<int>(m_pendingName.size()));
    npc->SetColorIndex(kNpcLinkColor);
    npc->SetStyleBit(kStyleUnderline, true);
    npc->SetStyleBit(kStyleOutline, true);
    AddRangeBlock(std::move(npc), start, end);
  }
}

void CSimpleBuilder::AddRangeBlock(std::unique_ptr<CTextBlock> block, int start, int end) {
  auto* added = static_cast<CTextBlock*>(AddSourceBlock(std::move(block)));
  // The range is set through the pointer that AddSourceBlock answers, because ownership has moved
  // to the paragraph by then.
  if (added) added->SetStartEnd(start, end);
}

void CSimpleBuilder::FlushTagValue() {
  if (m_parsers.empty()) return;
  CSimpleParser& parser = *m_parsers.back();
  const long long value = ReadDecimal(m_run, m_runLength);
  // Going through 32 unsigned bits wraps large numbers: 4294967295 arrives as -1.
  parser.SetValue(static_cast<int>(static_cast<std::uint32_t>(value)));
  parser.OnPush(*this);
}

const CTextBlock& CSimpleBuilder::GetLastStyle() const {
  return m_styles.empty() ? CTextBlock::GetDefaultBlock() : *m_styles.back();
}

const CTextBlock& CSimpleBuilder::GetBaseStyle() const {
  return m_styles.empty() ? CTextBlock::GetDefaultBlock() : *m_styles.front();
}

CTextBlock& CSimpleBuilder::PushStyle(const CTextBlock& style) {
  TRACE_SCOPE("CSimpleBuilder::PushStyle");
  // The copy is complete before the stack changes, so the argument may be the current top. The
  // stack holds pointers, so the answered reference stays good until this style is popped.
  auto copy = std::make_unique<CTextBlock>();
  copy->CopyStyle(style);
  m_styles.push_back(std::move(copy));
  return *m_styles.back();
}

void CSimpleBuilder::PopStyle() {
  if (!m_styles.empty()) m_styles.pop_back();
}

void CSimpleBuilder::ResetStyle() {
  while (m_styles.size() > 1) m_styles.pop_back();
}

void CSimpleBuilder::PushParser(std::unique_ptr<CSimpleParser> parser) {
  if (parser) m_parsers.push_back(std::move(parser));
}

void CSimpleBuilder::PopParser() {
  TRACE_SCOPE("CSimpleBuilder::PopParser");
  if (m_parsers.empty()) return;
  // Taken off the stack before OnPop runs, yet kept alive by the local until the function ends. A
  // '>' with no open parser has already returned above.
  std::unique_ptr<CSimpleParser> parser = std::move(m_parsers.back());
  m_parsers.pop_back();
  parser->OnPop(*this);
}

void CSimpleBuilder::StartParagraph() { m_target = std::make_unique<CRichParagraph>(); }

// Without a target the block is destroyed here and the caller gets null.
CBlock* CSimpleBuilder::AddSourceBlock(std::unique_ptr<CBlock> block) {
  return m_target ? m_target->AddBufBlock(std::move(block)) : nullptr;
}

void CSimpleBuilder::AddImage(int n) {
  TRACE_SCOPE("CSimpleBuilder::AddImage");
  auto* image = static_cast<CImageBlock*>(AddSourceBlock(std::make_unique<CImageBlock>()));
  if (image) image->SetImage(n);
}

void CSimpleBuilder::AddTypeMark(int kind, bool memberMark) {
  TRACE_SCOPE("CSimpleBuilder::AddTypeMark");
  // The results of AddSourceBlock are used unchecked below, so a target must exist from here on.
  if (!m_target) return;
  if (memberMark) static_cast<CTypeMark*>(AddSourceBlock(std::make_unique<CTypeMark>()))->SetImage(kMemberMarkPicture);
  const auto& channelMark = ChatAnswers().getChannelMark;
  // Picture 0 is used when no channel mark callback is set.
  const int picture = channelMark ? channelMark(kind) : 0;
  static_cast<CTypeMark*>(AddSourceBlock(std::make_unique<CTypeMark>()))->SetImage(picture);
}

void CSimpleBuilder::AddTypeMarkIlo(DWORD status) {
  TRACE_SCOPE("CSimpleBuilder::AddTypeMarkIlo");
  if (!m_target) return;
  auto mark = std::make_unique<CTypeMarkIlo>();
  mark->SetStatus(status);
  mark->SetImage(RichServices().getStatusMarkPicture(status));
  AddSourceBlock(std::move(mark));
}

// The name is appended to the paragraph's text, so offset must be the text size before this call
// for the block to cover it.
void CSimpleBuilder::AddNameBlock(int offset, const std::string& name, const CTextBlock& style) {
  TRACE_SCOPE("CSimpleBuilder::AddNameBlock");
  if (!m_target) return;
  m_target->AddPlantText(name.data(), static_cast<int>(name.size()));
  auto block = std::make_unique<CNameBlock>();
  block->CopyStyle(style);
  AddRangeBlock(std::move(block), offset, offset + static_cast<int>(name.size()));
}

// ---------------------------------------------------------------------------------------------
// Tag mark-up

std::unique_ptr<CRichParagraph> CSimpleBuilder::ParseRawText(const char* text) {
  TRACE_SCOPE("CSimpleBuilder::ParseRawText");
  Clear();
  ResetStyle();
  if (!text) return nullptr;
  StartParagraph();
  BeginBuf(true);
  for (const char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case ' ':
        // Only the first space after a tag's value is swallowed, as its end; a second one is
        // already text.
        if (m_textMode) {
          AddChar(*p);
        } else {
          EndBuf();
          BeginBuf(true);
        }
        break;
      case '<': {
        // Closes the text before the tag while the old style is still on top.
        EndBuf();
        const char tag = *++p;
        // Returning here keeps the loop's own step from running past the terminating zero when the
        // text ends in '<'.
        if (tag == '\0') return TakeTarget();
        if (tag == 'B' || tag == 'C' || tag == 'K' || tag == 'U')
          PushParser(std::make_unique<CSimpleStyleParser>(tag));
        else if (tag == 'I')
          PushParser(std::make_unique<CSimpleImageParser>(tag));
        BeginBuf(false);
        break;
      }
      case '>':
        // The run must close before the parser pops, so the enclosed text still gets the tag's
        // style. For "<I5>" this call also completes the value and adds the image.
        EndBuf();
        PopParser();
        BeginBuf(true);
        break;
      default:
        AddChar(*p);
        break;
    }
  }
  // A tag left open still takes effect: "<I5" at the end of the text adds its image here.
  EndBuf();
  return TakeTarget();
}
