/*
 * Reads one format text from an XML file and, on request, fills it with a text and a number.
 * LoadFile runs the inherited loader, InitChildElement takes the OnlineAward element, and the
 * attribute map stores its content attribute in m_content. FormatContent checks the conversions of
 * that text first, because it comes from a data file and snprintf has undefined behaviour when
 * conversions and arguments disagree.
 */
#include "gamedata/AreaConfigMgrMgr.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/FatalError.h"
#include "core/Trace.h"

CAreaConfigMgrMgr g_AreaConfigMgrMgr;

namespace {

// Widths and precisions longer than this are not taken as a format.
constexpr std::size_t kMaxFieldDigits = 3;

// The argument kinds of a format text's conversions in order ('s' text, 'd' integer), or
// nothing when a conversion is of any other kind, takes a length modifier or a '*' field.
bool ConversionKinds(std::string_view format, std::string& kinds) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i >= format.size()) return false;
    // "%%" prints a percent sign and takes no argument, so it adds no kind.
    if (format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    // The first pass reads the width and, if a '.' follows, the second reads the precision;
    // "%-5.2d" leaves i at the 'd'.
    for (int part = 0; part < 2; ++part) {
      std::size_t digits = 0;
      for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) ++digits;
      if (digits > kMaxFieldDigits) return false;
      if (part == 0 && i < format.size() && format[i] == '.') ++i;
      else break;
    }
    if (i >= format.size()) return false;
    if (format[i] == 's') kinds += 's';
    else if (std::strchr("diuxX", format[i])) kinds += 'd';
    else return false;
  }
  return true;
}

}  // namespace

const XmlAttrEntry COnlineAward::kAttrs[] = {
    {XML_ATTR_TEXT, "content", XmlStore<&COnlineAward::m_content>, XmlTextDefault("")},
    {}};
const CXmlAttrMap COnlineAward::kAttrMap = {&CXmlObj::kXmlObjMap, COnlineAward::kAttrs};

bool CAreaConfigMgrMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CAreaConfigMgrMgr::InitChildElement");
  if (!CmpName(element, "OnlineAward", false)) return false;
  m_award.Init(element);
  DebugPrintf("OnlineAward:%s\n", m_award.m_content.c_str());
  return true;
}

void CAreaConfigMgrMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CAreaConfigMgrMgr::LoadFile");
  if (m_loaded) return;
  m_loaded = LoadPackedFile(path) != XmlFileLoad::Missing;
}

std::string CAreaConfigMgrMgr::FormatContent(const char* text, int number) const {
  TRACE_SCOPE("CAreaConfigMgrMgr::FormatContent");
  const std::string& format = m_award.m_content;
  std::string kinds;
  // "%s: %d" gives "sd" and is formatted; "%d %s" gives "ds" and is returned unformatted.
  if (!ConversionKinds(format, kinds) || kinds != "sd") return format;
  const char* value = text ? text : "";
  // This call only measures. The size it returns leaves out the terminating zero, hence the extra
  // byte in the buffer.
  const int size = std::snprintf(nullptr, 0, format.c_str(), value, number);
  if (size < 0) return format;
  std::vector<char> out(static_cast<std::size_t>(size) + 1);
  std::snprintf(out.data(), out.size(), format.c_str(), value, number);
  return std::string(out.data(), static_cast<std::size_t>(size));
}
