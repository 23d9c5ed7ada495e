// A small XML element builder for the kit's data tables: attributes in order, a text and child
// elements, rendered as indented text with the XML special characters and line feeds escaped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace datakit {

// Where the help tables of the installation lie.
inline const std::string kHelpFolder = "data/help/";

struct KitXml {
  explicit KitXml(std::string elementName) : name(std::move(elementName)) {}

  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::string text;
  std::vector<KitXml> children;

  KitXml& Attr(const std::string& key, const std::string& value) {
    attrs.emplace_back(key, value);
    return *this;
  }
  KitXml& Attr(const std::string& key, long long value) { return Attr(key, std::to_string(value)); }
  KitXml& Text(const std::string& value) {
    text = value;
    return *this;
  }
  // Appends a child element and returns it.
  KitXml& Add(const std::string& childName) { return children.emplace_back(childName); }
  std::string Render(int depth = 0) const;
};

}  // namespace datakit
