/*
 * Turns XML files into objects. A load reads a packed or plain file, checks its nesting, parses it
 * and hands the root element to Init, which resets the object, stores the attributes through the
 * class's attribute maps and offers the children to virtual hooks. Containers build their entries
 * by calling Init again on child elements, so the same path serves every level. Text that is
 * refused or does not parse never reaches Init, and the object keeps its former content.
 */
#include "gamedata/XmlObj.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/Compression.h"
#include "core/Trace.h"
#include "gamedata/DataFile.h"
#include "gamedata/HexDigit.h"

namespace {

// One empty row: the walks over a map stop at the first row without a name or setter.
const XmlAttrEntry kNoAttrs[] = {{}};

// Names this long or longer are compared as they stand, without folding case.
constexpr std::size_t kFoldedNameLimit = 256;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Leading blanks, an optional sign, then digits up to the first other character; values past
// the 32-bit range stop at its ends.
int32_t ParseDecimal(const char* text) {
  while (IsBlank(*text)) ++text;
  bool negative = false;
  // Either sign is consumed, but only a minus is remembered.
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Stopping just past 2147483648 keeps the 64-bit value from overflowing, yet lets
    // "-2147483648" through exactly. "99999999999" stops at 9999999999 and is then cut to
    // 2147483647.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// An optional "0x", then hexadecimal digits up to the first other character.
uint32_t ParseHex(const char* text) {
  while (IsBlank(*text)) ++text;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
  uint32_t value = 0;
  // "0x1F" gives 31. Past eight digits the upper ones are shifted out, so "123456789" gives
  // 0x23456789.
  for (int digit; (digit = HexDigit(*text)) >= 0; ++text) value = (value << 4) | static_cast<uint32_t>(digit);
  return value;
}

// The parser descends one call per nested element, so a document nested far deeper than any
// table could exhaust the stack; such a document is refused before it is parsed. The scan
// follows tags, comments, CDATA sections and quoted attribute values; GBK second bytes are
// never '<', '>', '/' or quotes.
constexpr int kMaxXmlDepth = 256;

// Opening tags raise the depth, closing tags lower it and self-closing ones leave it alone. With
// limit 1, "<a><b/></a>" passes, while "<a><b></b></a>" reaches 2 and is refused.
bool NestingWithin(const std::string& text, int limit) {
  int depth = 0;
  std::size_t at = 0;
  const auto skipPast = [&](const char* end, std::size_t from) {
    const std::size_t found = text.find(end, from);
    return found == std::string::npos ? found : found + std::strlen(end);
  };
  while ((at = text.find('<', at)) != std::string::npos) {
    // Comments and CDATA are tested before the general "<!" case, because they may contain '>' and
    // tags that must not count.
    if (text.compare(at, 4, "<!--") == 0) {
      at = skipPast("-->", at + 4);
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      at = skipPast("]]>", at + 9);
    } else if (at + 1 < text.size() && (text[at + 1] == '!' || text[at + 1] == '?')) {
      at = skipPast(">", at + 2);
    } else if (at + 1 < text.size() && text[at + 1] == '/') {
      --depth;
      at += 2;
    } else {
      char quote = 0;
      std::size_t end = at + 1;
      for (; end < text.size(); ++end) {
        const char c = text[end];
        // Inside quotes only the same quote character ends the value, so a '>' in an attribute
        // does not end the tag.
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (end >= text.size()) return true;  // unterminated: the parser rejects it
      // The test for '/' comes first, so a self-closing tag never reaches the increment.
      if (text[end - 1] != '/' && ++depth > limit) return false;
      at = end + 1;
    }
    // An end marker was not found; nothing is left to count, and the parser decides about the
    // text.
    if (at == std::string::npos) return true;
  }
  return true;
}

}  // namespace

std::optional<std::string> PackedXmlFile::Unpack(const BYTE* data, std::size_t size) {
  TRACE_SCOPE("PackedXmlFile::Unpack");
  if (!data || size >= kMaxBytes) return std::nullopt;
  const auto inflated = DeCompMsg(data, size);
  if (!inflated) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(inflated->data());
  // The text ends at its first zero, or at the end of the buffer when it has none.
  return std::string(text, strnlen(text, inflated->size()));
}

int32_t XmlDecimal(const char* text) { return text ? ParseDecimal(text) : 0; }

// The last link of an attribute map chain: its null base ends the walk from a class to its bases.
const CXmlAttrMap CXmlObj::kXmlObjMap = {nullptr, kNoAttrs};

// Init ignores what the hooks return, so a class overrides just those it needs and other children
// are skipped.
bool CXmlObj::InitChildText(const TiXmlText*) { return false; }
bool CXmlObj::InitChildElement(const TiXmlElement*) { return false; }
bool CXmlObj::InitChildComment(const TiXmlComment*) { return false; }
bool CXmlObj::InitSelf(const TiXmlElement*) { return false; }

void CXmlObj::InitAttrVar() {
  TRACE_SCOPE("CXmlObj::InitAttrVar");
  for (const CXmlAttrMap* map = GetAttrMap(); map; map = map->base) {
    for (const XmlAttrEntry* row = map->rows; row && row->name && row->setter; ++row) {
      // Rows of a type numbered above XML_ATTR_REAL get no default.
      if (row->type <= XML_ATTR_REAL) row->setter(*this, row->def);
    }
  }
}

// The search runs from the object's own class to its bases, and the first matching row wins. The
// result is true on every path, so an unknown attribute is passed over silently.
bool CXmlObj::FindAndSetAttr(const TiXmlAttribute* attribute) {
  TRACE_SCOPE("CXmlObj::FindAndSetAttr");
  if (!attribute) return true;
  const char* name = attribute->Name() ? attribute->Name() : "";
  for (const CXmlAttrMap* map = GetAttrMap(); map; map = map->base) {
    for (const XmlAttrEntry* row = map->rows; row && row->name && row->setter; ++row) {
      if (!NameEquals(row->name, name, true)) continue;
      const char* text = attribute->Value() ? attribute->Value() : "";
      XmlAttrValue value{};
      switch (row->type) {
        case XML_ATTR_TEXT:
          // This points into the parsed document, which is gone once LoadXmlText returns, so a
          // setter must copy the text.
          value.text = text;
          break;
        case XML_ATTR_INT:
          value.i = ParseDecimal(text);
          break;
        case XML_ATTR_HEX:
          value.u = ParseHex(text);
          break;
        case XML_ATTR_REAL:
          value.d = std::strtod(text, nullptr);
          break;
        default:
          return true;
      }
      row->setter(*this, value);
      return true;
    }
  }
  return true;
}

// The order matters: Clear and the defaults remove the former content even when the element is
// null, and OnCreate sees the attributes already stored but no children yet.
bool CXmlObj::Init(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlObj::Init");
  Clear();
  InitAttrVar();
  if (!element) return false;
  InitSelf(element);
  for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
    FindAndSetAttr(attribute);
  OnCreate();
  for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
    switch (child->Type()) {
      case TiXmlNode::TINYXML_ELEMENT:
        InitChildElement(child->ToElement());
        break;
      case TiXmlNode::TINYXML_COMMENT:
        InitChildComment(child->ToComment());
        break;
      // Text broken up by a comment or an element arrives as several nodes, one InitChildText call
      // each; an override that assigns keeps the last.
      case TiXmlNode::TINYXML_TEXT:
        InitChildText(child->ToText());
        break;
      default:
        break;
    }
  }
  return true;
}

bool CXmlObj::LoadXmlText(const std::string& text) {
  TRACE_SCOPE("CXmlObj::LoadXmlText");
  // This must come before Parse, which is where the deep recursion would happen.
  if (!NestingWithin(text, kMaxXmlDepth)) return false;
  // The tables are GBK: the parser hands their bytes through unchanged.
  TiXmlDocument document;
  document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  if (document.Error()) return false;
  Init(document.RootElement());
  return true;
}

bool CXmlObj::AutoLoadFile(const char* base) {
  TRACE_SCOPE("CXmlObj::AutoLoadFile");
  if (!base) return false;
  const std::string packedPath = std::string(base) + ".pkt";
  const XmlFileLoad packed = LoadPackedFile(packedPath.c_str());
  // The plain file is tried only when the packed one is missing. A packed file that is present but
  // refused ends the load with false.
  if (packed != XmlFileLoad::Missing) return packed == XmlFileLoad::Loaded;
  const std::string plainPath = std::string(base) + ".xml";
  return LoadXmlFile(plainPath.c_str()) == XmlFileLoad::Loaded;
}

XmlFileLoad CXmlObj::LoadPackedFile(const char* path) {
  TRACE_SCOPE("CXmlObj::LoadPackedFile");
  const auto packed = ReadDataFile(path, PackedXmlFile::kMaxBytes);
  if (!packed) return XmlFileLoad::Missing;
  const auto text = PackedXmlFile::Unpack(packed->data(), packed->size());
  // Text that cannot be unpacked and text that does not parse both count as Refused, which keeps
  // AutoLoadFile from falling back.
  return text && LoadXmlText(*text) ? XmlFileLoad::Loaded : XmlFileLoad::Refused;
}

XmlFileLoad CXmlObj::LoadXmlFile(const char* path) {
  TRACE_SCOPE("CXmlObj::LoadXmlFile");
  const auto plain = ReadDataFile(path, std::numeric_limits<std::size_t>::max());
  if (!plain) return XmlFileLoad::Missing;
  return LoadXmlText(std::string(plain->begin(), plain->end())) ? XmlFileLoad::Loaded : XmlFileLoad::Refused;
}

bool CXmlObj::CmpName(const TiXmlNode* node, const char* text, bool ignoreCase) {
  TRACE_SCOPE("CXmlObj::CmpName");
  const char* name = node ? node->Value() : nullptr;
  // For an element the value is its tag name; a null node compares as an empty name.
  return NameEquals(name ? name : "", text, ignoreCase);
}

std::string CXmlObj::TextValue(const TiXmlText* text) {
  return text && text->Value() ? text->Value() : "";
}

// Null equals nothing, not even another null. Each side is folded on its own length: 255 bytes
// still fold, 256 do not.
bool CXmlObj::NameEquals(const char* a, const char* b, bool ignoreCase) {
  if (!a || !b) return false;
  if (!ignoreCase) return std::strcmp(a, b) == 0;
  const bool foldA = strnlen(a, kFoldedNameLimit) < kFoldedNameLimit;
  const bool foldB = strnlen(b, kFoldedNameLimit) < kFoldedNameLimit;
  for (std::size_t i = 0;; ++i) {
    const char ca = foldA ? LowerAscii(a[i]) : a[i];
    const char cb = foldB ? LowerAscii(b[i]) : b[i];
    if (ca != cb) return false;
    // A shorter name differs at its terminator, so the loop never reads past the end of either.
    if (ca == '\0') return true;
  }
}
