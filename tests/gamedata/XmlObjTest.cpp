/*
 * Drives CXmlObj, which fills an object from an XML element through attribute tables, with small
 * bound classes whose hooks write to a shared log. Init clears the object, stores the table
 * defaults, calls InitSelf, sets the element's attributes, calls OnCreate and then hands over the
 * children. Tables are chained from a derived class to its base, and the nearest matching row
 * wins. The later tests enter through AutoLoadFile, which chooses a packed or a plain file and
 * fills the object only if that file is accepted.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "core/Compression.h"
#include "gamedata/XmlObj.h"
#include "support/TempDir.h"

namespace {

// Holds hook and setter calls in the order they happen. It is shared by the test objects, so
// InitFrom empties it after parsing and just before Init.
std::vector<std::string> g_log;

// A bound class with one row of each type, an inert row and hooks that log their calls.
class CXmlTestThing : public CXmlObj {
 public:
  // Init finds the rows through this override. A derived class must return its own map, or its
  // rows would not be seen.
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override { g_log.push_back("Clear"); }
  bool InitSelf(const TiXmlElement* element) override {
    g_log.push_back(std::string("InitSelf ") + element->Value());
    return true;
  }
  void OnCreate() override { g_log.push_back("OnCreate"); }
  bool InitChildElement(const TiXmlElement* element) override {
    g_log.push_back(std::string("element ") + element->Value());
    return true;
  }
  bool InitChildComment(const TiXmlComment* comment) override {
    g_log.push_back(std::string("comment ") + comment->Value());
    return true;
  }
  bool InitChildText(const TiXmlText* text) override {
    g_log.push_back(std::string("text ") + text->Value());
    return true;
  }

  // Logs each store, so "Name" appears once for the default and once more when the document has
  // the attribute.
  void SetName(XmlAttrValue value) {
    g_log.push_back("Name");
    m_name = value.text;
  }

  // "unset" and the 99s differ from the table's defaults, so a field that was never written is
  // told apart from one reset to its default.
  std::string m_name = "unset";
  int32_t m_level = 99;
  uint32_t m_color = 99;
  double m_ratio = 99;
  int32_t m_inert = 99;

  static const CXmlAttrMap kAttrMap;

 private:
  static const XmlAttrEntry kAttrs[];
};

// Each row gives a value type, an attribute name, where to store the value and a default; the
// empty row ends the table. XmlStore accepts either a setter or a data member, as the Name and
// Level rows show.
const XmlAttrEntry CXmlTestThing::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlTestThing::SetName>, XmlTextDefault("")},
    {XML_ATTR_INT, "Level", XmlStore<&CXmlTestThing::m_level>, XmlIntDefault(-1)},
    {XML_ATTR_HEX, "Color", XmlStore<&CXmlTestThing::m_color>, XmlHexDefault(0xFF00FF00)},
    {XML_ATTR_REAL, "Ratio", XmlStore<&CXmlTestThing::m_ratio>, XmlRealDefault(1.5)},
    {9, "Inert", XmlStore<&CXmlTestThing::m_inert>, XmlIntDefault(5)},
    {}};
// The first member links to the base's map and the second to this class's rows; a lookup that
// finds no row here goes on along that link.
const CXmlAttrMap CXmlTestThing::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlTestThing::kAttrs};

// Shadows the base's "Level" and adds a row of its own.
class CXmlTestDerived : public CXmlTestThing {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void SetLevel(XmlAttrValue value) {
    g_log.push_back("DerivedLevel");
    m_derivedLevel = value.i;
  }
  int32_t m_derivedLevel = 99;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The lower-case "level" still hides the base's "Level", because rows are matched without regard
// to case.
const XmlAttrEntry CXmlTestDerived::kAttrs[] = {
    {XML_ATTR_INT, "level", XmlStore<&CXmlTestDerived::SetLevel>, XmlIntDefault(7)}, {}};
const CXmlAttrMap CXmlTestDerived::kAttrMap = {&CXmlTestThing::kAttrMap, CXmlTestDerived::kAttrs};

// A class whose own table holds only the end row.
class CXmlTestEmpty : public CXmlTestThing {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// The end row comes at once, so a lookup must go on to the base map instead of stopping at an
// empty table.
const XmlAttrEntry CXmlTestEmpty::kAttrs[] = {{}};
const CXmlAttrMap CXmlTestEmpty::kAttrMap = {&CXmlTestThing::kAttrMap, CXmlTestEmpty::kAttrs};

// Parses a document and fills the object from its root element.
template <class T>
bool InitFrom(T& object, const std::string& xml) {
  TiXmlDocument document;
  // The legacy encoding makes TinyXML take the text byte by byte instead of reading it as UTF-8.
  document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  EXPECT_FALSE(document.Error()) << xml;
  g_log.clear();
  return object.Init(document.RootElement());
}

TEST(XmlObjTest, AttributesAreConvertedByTheirRowType) {
  struct Case {
    std::string attributes;
    std::string name;
    int32_t level;
    uint32_t color;
    double ratio;
  };
  // Level takes leading blanks, a sign and digits and stops at the first other character, so "
  // -34xyz" gives -34; values out of range stop at the int32 limits. Color is hexadecimal with an
  // optional 0x, and "123456789" keeps its low 32 bits, 0x23456789. An attribute that is present
  // but holds no number gives 0, not the default, which is used only when the attribute is absent.
  const std::vector<Case> cases = {
      {"", "", -1, 0xFF00FF00, 1.5},
      {R"(Name="短剑" Level="12" Color="ff00ff" Ratio="2.25")", "短剑", 12, 0xFF00FF, 2.25},
      {R"(nAmE="a" LEVEL="  -34xyz" color="0x1f" RATIO="-0.5e1")", "a", -34, 31, -5.0},
      {R"(Level="abc" Color="zz" Ratio="none")", "", 0, 0, 0.0},
      {R"(Level="+8" Color="0X10")", "", 8, 16, 1.5},
      {R"(Level="99999999999" Color="123456789")", "", 2147483647, 0x23456789, 1.5},
      {R"(Level="-99999999999")", "", -2147483647 - 1, 0xFF00FF00, 1.5},
      {R"(Name="" Unknown="5")", "", -1, 0xFF00FF00, 1.5},
      {R"(Level="1" level="2" LEVEL="3")", "", 3, 0xFF00FF00, 1.5},  // the last one wins
  };
  for (const Case& c : cases) {
    CXmlTestThing thing;
    EXPECT_TRUE(InitFrom(thing, "<thing " + c.attributes + "/>"));
    EXPECT_EQ(thing.m_name, c.name) << c.attributes;
    EXPECT_EQ(thing.m_level, c.level) << c.attributes;
    EXPECT_EQ(thing.m_color, c.color) << c.attributes;
    EXPECT_DOUBLE_EQ(thing.m_ratio, c.ratio) << c.attributes;
  }
}

TEST(XmlObjTest, InertRowsMatchButSetNothing) {
  CXmlTestThing thing;
  EXPECT_TRUE(InitFrom(thing, R"(<thing Inert="3"/>)"));
  // 99 is the value from construction: neither the row's default of 5 nor the document's 3 was
  // stored.
  EXPECT_EQ(thing.m_inert, 99);
}

TEST(XmlObjTest, InitRunsDefaultsHooksAttributesAndChildrenInOrder) {
  CXmlTestThing thing;
  EXPECT_TRUE(InitFrom(thing, R"(<thing Name="x"><!--note--><a/>words<?pi x?><b/></thing>)"));
  // The first "Name" is the default, stored before InitSelf; the second is the value "x". The
  // processing instruction reaches none of the logging hooks, so "element b" directly follows the
  // text.
  const std::vector<std::string> expected = {"Clear",     "Name",         "InitSelf thing", "Name",
                                             "OnCreate",  "comment note", "element a",      "text words",
                                             "element b"};
  EXPECT_EQ(g_log, expected);
}

TEST(XmlObjTest, DerivedRowsComeFirstAndHideTheirBase) {
  CXmlTestDerived derived;
  EXPECT_TRUE(InitFrom(derived, R"(<thing LEVEL="4" Name="n"/>)"));
  // Defaults: the derived row before the base rows.
  ASSERT_GE(g_log.size(), 3u);
  // Entry 0 is "Clear", so the defaults begin at index 1.
  EXPECT_EQ(g_log[1], "DerivedLevel");
  EXPECT_EQ(g_log[2], "Name");
  EXPECT_EQ(derived.m_derivedLevel, 4);
  EXPECT_EQ(derived.m_level, -1);  // the base row got its default only
  EXPECT_EQ(derived.m_name, "n");

  CXmlTestEmpty empty;
  EXPECT_TRUE(InitFrom(empty, R"(<thing Level="6" Other="1"/>)"));
  // Level is found in the base's table. Other matches no row, and that does not make Init fail.
  EXPECT_EQ(empty.m_level, 6);
  EXPECT_EQ(empty.m_color, 0xFF00FF00u);
}

TEST(XmlObjTest, NoElementResetsToDefaults) {
  CXmlTestThing thing;
  InitFrom(thing, R"(<thing Level="3"/>)");
  g_log.clear();
  // Without an element the object is still cleared and given its defaults before Init returns
  // false, but InitSelf and OnCreate are not called. The log was emptied by hand because this call
  // does not go through InitFrom.
  EXPECT_FALSE(thing.Init(nullptr));
  EXPECT_EQ(thing.m_level, -1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Clear", "Name"}));
  // A null argument counts as success, unlike the null element given to Init.
  EXPECT_TRUE(thing.FindAndSetAttr(nullptr));
}

TEST(XmlObjTest, NameComparison) {
  EXPECT_TRUE(CXmlObj::NameEquals("StdMode", "stdmode", true));
  EXPECT_FALSE(CXmlObj::NameEquals("StdMode", "stdmode", false));
  EXPECT_FALSE(CXmlObj::NameEquals(nullptr, "a", true));
  EXPECT_FALSE(CXmlObj::NameEquals("a", nullptr, true));
  EXPECT_TRUE(CXmlObj::NameEquals("", "", true));
  EXPECT_FALSE(CXmlObj::NameEquals("ab", "abc", true));
  EXPECT_TRUE(CXmlObj::NameEquals("物品Item", "物品ITEM", true));
  // Names of 256 bytes or more are compared as they stand.
  const std::string longLower(256, 'a');
  const std::string longUpper(256, 'A');
  EXPECT_FALSE(CXmlObj::NameEquals(longLower.c_str(), longUpper.c_str(), true));
  EXPECT_TRUE(CXmlObj::NameEquals(std::string(255, 'a').c_str(), std::string(255, 'A').c_str(), true));

  TiXmlElement element("Item");
  EXPECT_TRUE(CXmlObj::CmpName(&element, "item", true));
  EXPECT_FALSE(CXmlObj::CmpName(&element, "item", false));
  // A null element is compared as if its name were empty.
  EXPECT_TRUE(CXmlObj::CmpName(nullptr, "", true));
}

// Compresses text into the form a .pkt file holds. The size is passed along, so a zero byte inside
// the string is packed too instead of ending it.
std::string Packed(const std::string& text) {
  const auto packed = CompMsg(text.data(), text.size());
  EXPECT_TRUE(packed.has_value());
  return std::string(packed->begin(), packed->end());
}

// AutoLoadFile over the files present below data/help; the object starts with Level 42 so that
// "nothing loaded" is told apart from "reset to defaults".
TEST(XmlObjTest, AutoLoadPrefersThePackedFileAndNeverFallsBackFromOne) {
  struct Case {
    const char* what;
    std::string pkt;  // empty: no packed file
    std::string xml;  // empty: no plain file
    bool loaded;
    int32_t level;
  };
  const std::string plain = R"(<thing Level="2"/>)";
  // The trailing spaces leave the XML well formed but push the text past the limit. They compress
  // to very little, so it is the inflated size, not the file's size, that gets this case refused.
  const std::string oversized = "<thing Level=\"3\"/>" + std::string(PackedXmlFile::kMaxBytes, ' ');
  // In the refused cases the plain file would have given Level 2, so 42 shows both that it was not
  // tried and that the object was not reset. A document without a root still counts as loaded and
  // resets Level to its default, -1. The text with a zero is 18 bytes of XML, the zero and three
  // "<" signs, which would be malformed if they were parsed.
  const std::vector<Case> cases = {
      {"plain only", "", plain, true, 2},
      {"packed wins", Packed(R"(<thing Level="1"/>)"), plain, true, 1},
      {"not zlib", "<thing Level=\"1\"/>", plain, false, 42},
      {"truncated stream", Packed(R"(<thing Level="1"/>)").substr(0, 10), plain, false, 42},
      {"packed file of 1 MiB", std::string(PackedXmlFile::kMaxBytes, 'x'), plain, false, 42},
      {"inflates past 1 MiB", Packed(oversized), plain, false, 42},
      {"packed malformed XML", Packed("<thing Level=\"1\">"), plain, false, 42},
      {"duplicate attribute", Packed(R"(<thing Level="1" Level="2"/>)"), plain, false, 42},
      {"packed without root", Packed("<!-- nothing -->"), plain, true, -1},
      {"text ends at a zero", Packed(std::string("<thing Level=\"5\"/>\0<<<", 22)), plain, true, 5},
      {"malformed plain", "", "<thing", false, 42},
      {"no file", "", "", false, 42},
  };
  for (const Case& c : cases) {
    // A new install for each case keeps one case's files from being found by the next.
    TempInstall install;
    if (!c.pkt.empty()) install.Write("data/help/thing.pkt", c.pkt);
    if (!c.xml.empty()) install.Write("data/help/thing.xml", c.xml);
    CXmlTestThing thing;
    thing.m_level = 42;
    EXPECT_EQ(thing.AutoLoadFile("../data/help/thing"), c.loaded) << c.what;
    EXPECT_EQ(thing.m_level, c.level) << c.what;
  }
}

// Builds the given number of nested elements. Each one also holds a comment, a CDATA section and a
// quoted value containing angle brackets, and two self-closing children; none of these may add to
// the depth, or the accepted document of 256 levels would be refused.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<thing Level=\"9\"><!-- <a> --><![CDATA[<b>]]><c/><d x='>'/>";
  for (int i = 0; i < depth; ++i) text += "</thing>";
  return text;
}

TEST(XmlObjTest, DocumentsNestedDeeperThanAnyTableAreRefused) {
  TempInstall install;
  CXmlTestThing thing;
  install.Write("data/help/thing.xml", Nested(256));
  EXPECT_TRUE(thing.AutoLoadFile("../data/help/thing"));
  EXPECT_EQ(thing.m_level, 9);
  // Deep enough to exhaust the parser's stack if it were parsed.
  thing.m_level = 42;
  // This is one level more than the 256 accepted above. The final check on 42 shows that a refusal
  // leaves the object untouched.
  install.Write("data/help/thing.xml", Nested(257));
  EXPECT_FALSE(thing.AutoLoadFile("../data/help/thing"));
  // The first "<" becomes "<a", so the text opens a tag that is never closed and goes on with
  // 299999 more "<" signs.
  install.Write("data/help/thing.xml", std::string(300000, '<').replace(0, 1, "<a"));
  EXPECT_FALSE(thing.AutoLoadFile("../data/help/thing"));
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  install.Write("data/help/thing.xml", deep);
  EXPECT_FALSE(thing.AutoLoadFile("../data/help/thing"));
  EXPECT_EQ(thing.m_level, 42);
}

TEST(XmlObjTest, AutoLoadMatchesFileNamesWithoutCaseAndKeepsGbkBytes) {
  TempInstall install;
  install.Write("data/help/Thing.XML", R"(<thing Name="短剑"/>)");
  CXmlTestThing thing;
  // The request differs in case from what is on disk in the directory, the file name and the
  // extension.
  EXPECT_TRUE(thing.AutoLoadFile("../Data/help/thing"));
  EXPECT_EQ(thing.m_name, "短剑");
  EXPECT_FALSE(thing.AutoLoadFile(nullptr));
}

}  // namespace
