/*
 * Turns a tree of elements into indented XML text. Attribute values and texts are escaped, but
 * names are written as given, so they must already be valid XML.
 */
#include "KitXml.h"

namespace datakit {

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // An XML reader turns a raw line feed in an attribute into a space; the character reference
      // survives.
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string KitXml::Render(int depth) const {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  std::string out = indent + "<" + name;
  for (const auto& [key, value] : attrs) out += " " + key + "=\"" + Escaped(value) + "\"";
  if (text.empty() && children.empty()) return out + "/>\n";
  out += ">" + Escaped(text);
  if (!children.empty()) {
    out += "\n";
    for (const KitXml& child : children) out += child.Render(depth + 1);
    out += indent;
  }
  return out + "</" + name + ">\n";
}

}  // namespace datakit
