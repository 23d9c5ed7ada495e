// The data tables below "../data/help/": the input is tried as a packed table (".pkt") and as
// the plain XML text of one (".xml"), and each document fills a bound object whose elements
// nest, with an attribute of every value type.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"

namespace {

class CFuzzNode : public CXmlObj {
 public:
  explicit CFuzzNode(int depth = 0) : m_depth(depth) {}
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override { m_children.clear(); }
  bool InitChildElement(const TiXmlElement* element) override {
    if (m_depth >= 8 || !CmpName(element, "node", true)) return false;
    m_children.push_back(std::make_unique<CFuzzNode>(m_depth + 1));
    return m_children.back()->Init(element);
  }
  bool InitChildText(const TiXmlText* text) override {
    m_text = text->Value() ? text->Value() : "";
    return true;
  }

  std::string m_name;
  int32_t m_level = 0;
  uint32_t m_color = 0;
  double m_ratio = 0;
  std::string m_text;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
  int m_depth;
  std::vector<std::unique_ptr<CFuzzNode>> m_children;
};

const XmlAttrEntry CFuzzNode::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CFuzzNode::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "Level", XmlStore<&CFuzzNode::m_level>, XmlIntDefault(-1)},
    {XML_ATTR_HEX, "Color", XmlStore<&CFuzzNode::m_color>, XmlHexDefault(0xFF00FF00)},
    {XML_ATTR_REAL, "Ratio", XmlStore<&CFuzzNode::m_ratio>, XmlRealDefault(1.0)},
    {}};
const CXmlAttrMap CFuzzNode::kAttrMap = {&CXmlObj::kXmlObjMap, CFuzzNode::kAttrs};

void FillFrom(const std::string& text) {
  CFuzzNode root;
  root.LoadXmlText(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto text = PackedXmlFile::Unpack(data, size)) FillFrom(*text);
  FillFrom(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
