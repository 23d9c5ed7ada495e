// Objects filled from the XML data tables below "../data/help/". A derived class binds XML
// attributes to its members through one constant attribute table, chained to its base class's
// table by a CXmlAttrMap, and builds nested structures in InitChildElement. A table is stored
// as "<base>.xml" or, packed, as "<base>.pkt": the same text as one zlib stream.
//
// A bound class looks like this:
//
//   class CXmlThing : public CXmlObj {
//    public:
//     const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
//     std::string m_name;
//     int32_t m_level = 0;
//    private:
//     static const XmlAttrEntry kAttrs[];
//     static const CXmlAttrMap kAttrMap;
//   };
//   const XmlAttrEntry CXmlThing::kAttrs[] = {
//       {XML_ATTR_TEXT, "Name", XmlStore<&CXmlThing::m_name>, XmlTextDefault("")},
//       {XML_ATTR_INT, "Level", XmlStore<&CXmlThing::m_level>, XmlIntDefault(1)},
//       {}};
//   const CXmlAttrMap CXmlThing::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlThing::kAttrs};
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/Types.h"

class TiXmlAttribute;
class TiXmlComment;
class TiXmlElement;
class TiXmlNode;
class TiXmlText;

// How an attribute's text is converted; any other value makes a row inert.
enum : DWORD {
  XML_ATTR_TEXT = 0,  // the text itself
  XML_ATTR_INT = 1,   // signed decimal
  XML_ATTR_HEX = 2,   // unsigned hexadecimal, optional "0x"
  XML_ATTR_REAL = 3,  // double
};

// One converted value: only the member of the row's type carries meaning.
union XmlAttrValue {
  const char* text;
  int32_t i;
  uint32_t u;
  double d;
};
static_assert(sizeof(XmlAttrValue) == 8);

constexpr XmlAttrValue XmlTextDefault(const char* text) { return XmlAttrValue{.text = text}; }
constexpr XmlAttrValue XmlIntDefault(int32_t value) { return XmlAttrValue{.i = value}; }
constexpr XmlAttrValue XmlHexDefault(uint32_t value) { return XmlAttrValue{.u = value}; }
constexpr XmlAttrValue XmlRealDefault(double value) { return XmlAttrValue{.d = value}; }

// The decimal conversion of attribute values (leading blanks, optional sign, digits; 0 when
// there are none; past the 32-bit range it stops at the range's end), for element texts too.
int32_t XmlDecimal(const char* text);

// How loading one table file went: it did not open, it opened but filled nothing (too large,
// damaged, not XML), or it filled the object.
enum class XmlFileLoad { Missing, Refused, Loaded };

class CXmlObj;
using XmlAttrSetter = void (*)(CXmlObj& object, XmlAttrValue value);

// One row of a class's attribute table. A table ends at the first row without name or setter.
struct XmlAttrEntry {
  DWORD type;
  const char* name;
  XmlAttrSetter setter;
  XmlAttrValue def;
};

struct CXmlAttrMap {
  const CXmlAttrMap* base;
  const XmlAttrEntry* rows;
};

// Setter for a data member (std::string, int32_t, uint32_t or double, matching the row's type)
// or for a member function taking the XmlAttrValue.
template <auto Member>
void XmlStore(CXmlObj& object, XmlAttrValue value);

class CXmlObj {
 public:
  virtual ~CXmlObj() = default;

  // Hooks of a derived class, called by Init; their answers are not used.
  virtual bool InitChildText(const TiXmlText* text);
  virtual bool InitChildElement(const TiXmlElement* element);
  virtual bool InitChildComment(const TiXmlComment* comment);
  virtual bool InitSelf(const TiXmlElement* element);
  virtual void Clear() {}
  virtual void OnCreate() {}
  // Hands every row's default to its setter, the object's own rows before its bases'.
  virtual void InitAttrVar();
  virtual const CXmlAttrMap* GetAttrMap() const { return &kXmlObjMap; }

  // Clears the object and fills it from the element; false (after the reset) for no element.
  bool Init(const TiXmlElement* element);
  // Applies one attribute to the first row of the map chain whose name matches without regard
  // to case; an attribute no row names is ignored.
  bool FindAndSetAttr(const TiXmlAttribute* attribute);
  // Loads "<base>.pkt", or "<base>.xml" when no packed file opens, and fills the object from the
  // document's root element. A packed file that opens but is too large, damaged or not XML
  // loads nothing and the ".xml" form is not tried. True when the object was filled.
  bool AutoLoadFile(const char* base);
  // One form of a table at the path as given: a packed file (under 1 MiB, inflated, parsed) or
  // a plain XML file; the object is filled from the document's root element.
  XmlFileLoad LoadPackedFile(const char* path);
  XmlFileLoad LoadXmlFile(const char* path);
  // Parses a table's XML text (GBK bytes, up to its first zero) and fills the object from the
  // root element; false, leaving the object as it was, when the text is not a document or
  // nests deeper than any table.
  bool LoadXmlText(const std::string& text);

  static bool CmpName(const TiXmlNode* node, const char* text, bool ignoreCase);
  // A text node's value; the empty text for no node or a node without a value.
  static std::string TextValue(const TiXmlText* text);
  static bool NameEquals(const char* a, const char* b, bool ignoreCase);

  static const CXmlAttrMap kXmlObjMap;
};

// The packed form of a table ("<base>.pkt"): one zlib stream of its XML text, with no header
// of its own. The file and the text it inflates to are both under 1 MiB.
struct PackedXmlFile {
  static constexpr std::size_t kMaxBytes = 1048576;
  // The XML text of a packed file's bytes, up to its first zero byte; nothing when the file is
  // too large or its stream is damaged or inflates past the limit.
  static std::optional<std::string> Unpack(const BYTE* data, std::size_t size);
};

namespace xml_detail {
template <typename T>
struct MemberClass;
template <typename C, typename M>
struct MemberClass<M C::*> {
  using Class = C;
  using Type = M;
};
}  // namespace xml_detail

template <auto Member>
void XmlStore(CXmlObj& object, XmlAttrValue value) {
  using Traits = xml_detail::MemberClass<decltype(Member)>;
  auto& self = static_cast<typename Traits::Class&>(object);
  using M = typename Traits::Type;
  if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
    (self.*Member)(value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    self.*Member = value.text ? value.text : "";
  } else if constexpr (std::is_same_v<M, int32_t>) {
    self.*Member = value.i;
  } else if constexpr (std::is_same_v<M, uint32_t>) {
    self.*Member = value.u;
  } else {
    static_assert(std::is_same_v<M, double>, "bind std::string, int32_t, uint32_t or double");
    self.*Member = value.d;
  }
}
