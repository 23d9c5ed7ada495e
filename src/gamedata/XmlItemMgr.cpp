/*
 * Keeps two tables with different sources: the items read from XML, keyed by name, and the forge
 * requirements added at run time, keyed by item id. They share one Clear, which CXmlObj::Init
 * calls on each load, so loading the items also drops the requirements.
 */
#include "gamedata/XmlItemMgr.h"

#include <tinyxml.h>

#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/TableFind.h"

CXmlItemMgr g_XmlItemMgr;

namespace {

// The text must not be null. Zeroing the whole target first ends the copy with a NUL, as at most
// 15 of the 16 bytes are written; eight two-byte characters are cut to seven, 14 bytes.
void CopyCut(char (&target)[ForgeNeedRow::kTextBytes], const char* text) {
  const std::size_t length = GbkFitLength(std::string_view(text), ForgeNeedRow::kTextBytes - 1);
  std::memset(target, 0, sizeof(target));
  std::memcpy(target, text, length);
}

}  // namespace

const XmlAttrEntry CXmlItemEntry::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlItemEntry::m_name>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "ForgeNeed", XmlStore<&CXmlItemEntry::m_forgeNeed>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CXmlItemEntry::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlItemEntry::kAttrs};

bool CXmlItemMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlItemMgr::InitChildElement");
  // The tag is compared with its case, so "Item" is passed over.
  if (!CmpName(element, "item", false)) return false;
  CXmlItemEntry entry;
  entry.Init(element);
  m_items.emplace(entry.m_name, entry);  // an earlier entry of the same name stays
  return true;
}

void CXmlItemMgr::Clear() {
  TRACE_SCOPE("CXmlItemMgr::Clear");
  m_items.clear();
  ClearForgeNeed();
}

void CXmlItemMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlItemMgr::LoadFile");
  LoadXmlFile(path);
}

void CXmlItemMgr::AddForgeNeed(DWORD itemId, const char* first, const char* second) {
  TRACE_SCOPE("CXmlItemMgr::AddForgeNeed");
  if (itemId == 0 || !first || !second) return;
  ForgeNeedRow row{};
  row.itemId = itemId;
  CopyCut(row.first, first);
  CopyCut(row.second, second);
  // Ids from 0x80000000 up become negative keys; FindForgeNeed makes the same cast, so they are
  // still found.
  m_forgeNeeds[static_cast<int32_t>(itemId)] = row;
}

const ForgeNeedRow* CXmlItemMgr::FindForgeNeed(DWORD itemId) const {
  return FindInTable(m_forgeNeeds, static_cast<int32_t>(itemId));
}

void CXmlItemMgr::ClearForgeNeed() {
  TRACE_SCOPE("CXmlItemMgr::ClearForgeNeed");
  m_forgeNeeds.clear();
}
