// The chat '#' mark-up of CSimpleBuilder2.
#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkServices.h"
#include "platform/Time.h"
#include "ui/richtext/ChatItemLink.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/SimpleBuilder.h"

IMPLEMENT_TAGCLASS(CSimpleBuilder2, CSimpleBuilder)

bool CSimpleBuilder2::s_bAllowExtCodes = false;

namespace {

// Palette entries of the colour codes.
constexpr BYTE kRedIndex = 249;
constexpr BYTE kGreenIndex = 250;
constexpr BYTE kYellowIndex = 251;
constexpr BYTE kBlueIndex = 252;
constexpr BYTE kCyanIndex = 254;
// Colours and back colours of the message kinds.
constexpr BYTE kGmBackIndex = 151;
// Bit 0 of the attributes picks this colour on team lines as well as private ones, unless the
// lover colour replaces it.
constexpr BYTE kFlaggedPrivateIndex = 95;
constexpr BYTE kLoverIndex = 31;
// '#p' names end at a '#' among the next 32 bytes.
constexpr int kNpcNameSearch = 32;
// Up to four digits form an emoticon number.
constexpr int kEmoticonDigits = 4;
// Option bit of the own character that shows messenger status marks beside speakers.
constexpr int kMessengerMarkOption = 4;

DWORD OpaquePalette(BYTE index) { return RichPalette(index) | 0xFF000000u; }

bool StartsWithGm(const std::string& name) {
  return name.size() >= 2 && (name[0] == 'g' || name[0] == 'G') && (name[1] == 'm' || name[1] == 'M');
}

}  // namespace

struct CSimpleBuilder2::Speaker {
  std::string name;
  // True only for a name at the start of the text that differs from LoginCharName(); it decides
  // whether ParseRawText makes a name block and skips those bytes.
  bool counts = false;
  DWORD status = 0;
  bool noStatusMark = false;
};

CSimpleBuilder2::Speaker CSimpleBuilder2::FindSpeaker(const char* text, int kind) const {
  TRACE_SCOPE("CSimpleBuilder2::FindSpeaker");
  const RichTextHooks& services = RichServices();
  const ChatAnswerHooks& chat = ChatAnswers();
  Speaker speaker;
  const RichChatLineInfo line = chat.currentLine ? chat.currentLine() : RichChatLineInfo{};
  speaker.status = line.status;
  speaker.noStatusMark = line.noStatusMark;
  // With a null text the name stays empty, so the test below stops before strncmp would read
  // through the pointer.
  if (text && chat.parseTalkName) speaker.name = chat.parseTalkName(text, kind);
  // A name that is not at the very start of the text cannot be cut from it.
  if (speaker.name.empty() || std::strncmp(text, speaker.name.c_str(), speaker.name.size()) != 0) {
    speaker.name.clear();
    return speaker;
  }
  // The player's own name is kept but does not count, so it later runs through the body scan like
  // other text.
  if (speaker.name != LoginCharName()) {
    speaker.counts = true;
    if (services.translateStatus) speaker.status = services.translateStatus(speaker.status, speaker.name, line.relay);
  }
  return speaker;
}

// Pushes the latest style again and hands it out to be altered, so codes add up: '#R' followed by
// '#b' gives red blinking text.
CTextBlock& CSimpleBuilder2::AddStyle() {
  if (StyleCount() == 0) PushStyle(CTextBlock::GetDefaultBlock());
  return PushStyle(GetLastStyle());
}

void CSimpleBuilder2::AddNewLine() {
  TRACE_SCOPE("CSimpleBuilder2::AddNewLine");
  AddSourceBlock(std::make_unique<CNewLineMark>());
}

void CSimpleBuilder2::AddColorStyle(DWORD colour) { AddStyle().SetExplicitColor(colour); }

void CSimpleBuilder2::AddTimeStamp() {
  TRACE_SCOPE("CSimpleBuilder2::AddTimeStamp");
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char stamp[16];
  // The remainders hold each number to two digits, so the stamp is seven characters and fits the
  // buffer: 9:05 gives "[09:05]".
  std::snprintf(stamp, sizeof(stamp), "[%02d:%02d]", now.wHour % 100, now.wMinute % 100);
  CRichParagraph* paragraph = GetTarget();
  const int start = paragraph->GetTextSize();
  const int end = paragraph->AddPlantText(stamp);
  auto block = std::make_unique<CTextBlock>();
  block->CopyStyle(GetBaseStyle());
  auto* added = static_cast<CTextBlock*>(AddSourceBlock(std::move(block)));
  added->SetStartEnd(start, end);
}

// Chooses the base style from kind and attributes, then emits type mark, name block, status mark,
// body and time stamp in that order. The body scan collects plain characters and hands each '#' to
// ParseCode. A null text gives null, though the base style has been pushed by then.
std::unique_ptr<CRichParagraph> CSimpleBuilder2::ParseRawText(const char* text, int kind, BYTE colorIndex,
                                                              int attributes, const int* pair, int /*length*/,
                                                              int font) {
  TRACE_SCOPE("CSimpleBuilder2::ParseRawText");
  const RichTextHooks& services = RichServices();
  Clear();
  CTextBlock base;
  base.CopyStyle(CTextBlock::GetDefaultBlock());
  if (font == 2) base.SetFont(2);
  base.SetColorIndex(colorIndex);
  base.SetBackIndex(kNoBackColor);

  const Speaker speaker = FindSpeaker(text, kind);
  bool memberMark = false;
  bool timeStamp = false;
  if (kind == kMsgKindTeam && StartsWithGm(speaker.name)) base.SetBackIndex(kGmBackIndex);
  if (kind == kMsgKindTeam || kind == kMsgKindPrivate) {
    if (attributes & 1) base.SetColorIndex(kFlaggedPrivateIndex);
    if (speaker.counts && services.findLover && services.findLover(speaker.name)) base.SetColorIndex(kLoverIndex);
    // counts is not asked, so the player's own name can get the mark; a non-null pair rules it
    // out.
    memberMark = !speaker.name.empty() && !pair && services.findMessengerMember &&
                 services.findMessengerMember(speaker.name, 0, 0);
    const auto& chatOptions = ChatAnswers().chatOptions;
    timeStamp = chatOptions && (chatOptions() & 1) != 0;
  } else if (kind == kMsgKindSystemBack) {
    base.SetBackIndex(0);
  } else if (kind == kMsgKindNotice) {
    // Overrides the caller's colour: attributes 0 and 2 give 251, others such as 1 give 255.
    base.SetColorIndex(attributes == 0 || attributes == 2 ? kYellowIndex : 255);
    base.SetBackIndex(0);
  }
  PushStyle(base);
  if (!text) return nullptr;

  StartParagraph();
  CRichParagraph* paragraph = GetTarget();
  paragraph->SetKind(kind);
  if (GetTypeMarkIndent() != 0) AddTypeMark(kind, memberMark);
  paragraph->SetIndent(GetTypeMarkIndent());
  const char* p = text;
  if (speaker.counts) {
    AddNameBlock(0, speaker.name, base);
    BeginBuf(true);
    if (!speaker.noStatusMark && TalkServices().isStatusOn(kMessengerMarkOption)) AddTypeMarkIlo(speaker.status);
    // FindSpeaker has checked that the text begins with this name, so the step stays inside the
    // text and the name is not shown twice.
    p += speaker.name.size();
  }

  bool skip = false;
  BeginBuf(true);
  while (*p != '\0') {
    const char* next = GbkNextChar(p);
    if (next == p) break;
    if (*p != '#') {
      // skip is set by an item link that fails to decode and hides plain text until '#t'; style
      // codes still act meanwhile.
      if (!skip) {
        for (const char* c = p; c < next; ++c) AddChar(*c);
      }
      p = next;
      continue;
    }
    // Closes the run before the code changes style or link data, so "ab#Rcd" leaves "ab" in its
    // old colour.
    EndBuf();
    p = ParseCode(p, skip);
  }
  EndBuf();
  if (timeStamp) AddTimeStamp();
  return TakeTarget();
}

// Handles the code at p (which points at '#'); answers where the scan resumes.
const char* CSimpleBuilder2::ParseCode(const char* p, bool& skip) {
  const char code = p[1];
  if (code == '\0') return p + 1;
  if (code >= '0' && code <= '9') {
    int n = 0;
    const char* q = p + 1;
    // "#12345" gives image 1234 and leaves '5' as text; four digits also keep n at 9999 or less.
    for (int digits = 0; digits < kEmoticonDigits && *q >= '0' && *q <= '9'; ++digits, ++q) n = n * 10 + (*q - '0');
    AddImage(n);
    return q;
  }
  switch (code) {
    case '#':
      if (!skip) AddChar('#');
      break;
    case 'B':
      AddColorStyle(OpaquePalette(kCyanIndex));
      break;
    case 'G':
      AddColorStyle(OpaquePalette(kGreenIndex));
      break;
    case 'L':
      AddColorStyle(OpaquePalette(kBlueIndex));
      break;
    case 'R':
      AddColorStyle(OpaquePalette(kRedIndex));
      break;
    case 'Y':
      if (s_bAllowExtCodes) AddColorStyle(OpaquePalette(kYellowIndex));
      break;
    case 'K':
      AddColorStyle(0xFF000000u);
      break;
    case 'W':
      AddColorStyle(0xFFFFFFFFu);
      break;
    case 'b':
      AddStyle().SetStyleBit(kStyleBlink, true);
      break;
    case 'D':
      if (s_bAllowExtCodes) AddStyle().SetStyleBit(kStyleOutline, true);
      break;
    case 'u': {
      CTextBlock& style = AddStyle();
      style.SetStyleBit(kStyleUnderline, !style.HasStyleBit(kStyleUnderline));
      break;
    }
    case 'i':
    case 'm':
      break;
    case 'I':
      return ParseItemLink(p, skip);
    case 'j':
      return ParseSaleLink(p);
    case 'p':
      return ParseNpcName(p);
    case 'n':
      ResetStyle();
      break;
    case 'r':
      AddNewLine();
      break;
    case 't':
      // ParseRawText has already called EndBuf, so the link's text was closed while this data
      // still stood.
      m_pendingItem.clear();
      m_pendingLink.clear();
      m_pendingName.clear();
      skip = false;
      break;
    default: {
      // An unknown code loses its '#' and shows the character after it, both bytes if it has two:
      // "#x" gives "x".
      const char* next = GbkNextChar(p + 1);
      if (!skip) {
        for (const char* c = p + 1; c < next; ++c) AddChar(*c);
      }
      return next;
    }
  }
  return p + 2;
}

// "#I", a length byte and that many armoured bytes of the compressed item record.
const char* CSimpleBuilder2::ParseItemLink(const char* p, bool& skip) {
  TRACE_SCOPE("CSimpleBuilder2::ParseItemLink");
  // Cleared first so that a failed link cannot leave an earlier item in force.
  m_pendingItem.clear();
  const char* lengthByte = p + 2;
  if (*lengthByte == '\0') {
    skip = true;
    return lengthByte;
  }
  const char* data = lengthByte + 1;
  // The cast matters where char is signed: a length of 200 would otherwise turn into a huge size.
  // strnlen stops at the terminator when the text is cut short.
  const std::size_t length = strnlen(data, static_cast<BYTE>(*lengthByte));
  std::string record;
  if (!DecodeChatItemData(data, length, record)) {
    // Resuming at data makes the scan walk the unusable bytes as plain text, which skip hides
    // together with the label after them.
    skip = true;
    return data;
  }
  m_pendingItem = std::move(record);
  return data + length;
}

// "#j", a length byte and that many bytes of a decimal sale id.
const char* CSimpleBuilder2::ParseSaleLink(const char* p) {
  TRACE_SCOPE("CSimpleBuilder2::ParseSaleLink");
  const char* lengthByte = p + 2;
  if (*lengthByte == '\0') {
    m_pendingLink.clear();
    return lengthByte;
  }
  const char* data = lengthByte + 1;
  const std::size_t length = strnlen(data, static_cast<BYTE>(*lengthByte));
  m_pendingLink.assign(data, length);
  return data + length;
}

// "#p" and a name of up to 31 bytes that ends at the next '#'.
const char* CSimpleBuilder2::ParseNpcName(const char* p) {
  TRACE_SCOPE("CSimpleBuilder2::ParseNpcName");
  const char* name = p + 2;
  for (int i = 0; i < kNpcNameSearch && name[i] != '\0'; ++i) {
    // The scan resumes at the '#', which starts the next code: "#pAnn#r" stores "Ann" and then
    // breaks the line. GBK trail bytes begin at 0x40, so '#' cannot be half a character.
    if (name[i] == '#') {
      m_pendingName.assign(name, static_cast<std::size_t>(i));
      return name + i;
    }
  }
  m_pendingName.clear();
  return name;
}
