/*
 * Loads item templates from a packed table and gives each one with a nonzero StdMode a ready item
 * record. For every item element a temporary template is filled, OnCreate builds its record from
 * the attributes, and the whole is copied into a map keyed by index. That copy runs through the
 * hand-written assignment, since each template owns its record alone. Callers then look templates
 * up by index and share the stored objects.
 */
#include "gamedata/XmlSimItemMgr.h"

#include <tinyxml.h>

#include "core/Trace.h"
#include "gamedata/TableFind.h"

CXmlSimItemMgr g_XmlSimItemMgr;

// The description has no row because it comes from the element's text. An item without StdMode
// gets 0 and so builds no record.
const XmlAttrEntry CXmlSimItem::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlSimItem::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "Index", XmlStore<&CXmlSimItem::m_index>, XmlIntDefault(0)},
    {XML_ATTR_INT, "StdMode", XmlStore<&CXmlSimItem::m_stdMode>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Shape", XmlStore<&CXmlSimItem::m_shape>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Looks", XmlStore<&CXmlSimItem::m_looks>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Need", XmlStore<&CXmlSimItem::m_need>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PkNeed", XmlStore<&CXmlSimItem::m_pkNeed>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Price", XmlStore<&CXmlSimItem::m_price>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MoneyType", XmlStore<&CXmlSimItem::m_moneyType>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Obtain", XmlStore<&CXmlSimItem::m_obtain>, XmlTextDefault("")},
    {XML_ATTR_INT, "Dura", XmlStore<&CXmlSimItem::m_dura>, XmlIntDefault(0)},
    {XML_ATTR_INT, "DuraMax", XmlStore<&CXmlSimItem::m_duraMax>, XmlIntDefault(0)},
    {XML_ATTR_INT, "AC1", XmlStore<&CXmlSimItem::m_ac1>, XmlIntDefault(0)},
    {XML_ATTR_INT, "AC2", XmlStore<&CXmlSimItem::m_ac2>, XmlIntDefault(0)},
    {XML_ATTR_INT, "DC1", XmlStore<&CXmlSimItem::m_dc1>, XmlIntDefault(0)},
    {XML_ATTR_INT, "DC2", XmlStore<&CXmlSimItem::m_dc2>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MAC1", XmlStore<&CXmlSimItem::m_mac1>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MAC2", XmlStore<&CXmlSimItem::m_mac2>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MC1", XmlStore<&CXmlSimItem::m_mc1>, XmlIntDefault(0)},
    {XML_ATTR_INT, "MC2", XmlStore<&CXmlSimItem::m_mc2>, XmlIntDefault(0)},
    {XML_ATTR_INT, "SEX", XmlStore<&CXmlSimItem::m_sex>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CXmlSimItem::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlSimItem::kAttrs};

// The copy constructor and the manager's map both rely on this, so a member added to the class
// must be added here too, or it is lost when the template is stored.
CXmlSimItem& CXmlSimItem::operator=(const CXmlSimItem& other) {
  TRACE_SCOPE("CXmlSimItem::operator=");
  if (this == &other) return *this;
  m_name = other.m_name;
  m_index = other.m_index;
  m_stdMode = other.m_stdMode;
  m_shape = other.m_shape;
  m_looks = other.m_looks;
  m_need = other.m_need;
  m_pkNeed = other.m_pkNeed;
  m_price = other.m_price;
  m_moneyType = other.m_moneyType;
  m_obtain = other.m_obtain;
  m_dura = other.m_dura;
  m_duraMax = other.m_duraMax;
  m_ac1 = other.m_ac1;
  m_ac2 = other.m_ac2;
  m_dc1 = other.m_dc1;
  m_dc2 = other.m_dc2;
  m_mac1 = other.m_mac1;
  m_mac2 = other.m_mac2;
  m_mc1 = other.m_mc1;
  m_mc2 = other.m_mc2;
  m_sex = other.m_sex;
  m_desc = other.m_desc;
  // A source without a record must drop the one held here, or the old item's record would stay
  // under the new attributes.
  if (!other.m_pGood) {
    m_pGood.reset();
  } else {
    // An existing record is overwritten in place, so a pointer got earlier from GetGood stays
    // valid and shows the new values.
    if (!m_pGood) m_pGood = std::make_unique<CGoodRecord>();
    m_pGood->Copy(*other.m_pGood);
  }
  return *this;
}

bool CXmlSimItem::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CXmlSimItem::InitChildText");
  m_desc = TextValue(text);
  return true;
}

void CXmlSimItem::Clear() {
  TRACE_SCOPE("CXmlSimItem::Clear");
  // Needed when an object is filled again: OnCreate returns early for StdMode 0 and would leave
  // the former record standing. Members bound to attributes get their defaults through InitAttrVar
  // instead.
  m_pGood.reset();
  m_desc.clear();
}

void CXmlSimItem::OnCreate() {
  TRACE_SCOPE("CXmlSimItem::OnCreate");
  if (m_stdMode == 0) return;
  if (!m_pGood) m_pGood = std::make_unique<CGoodRecord>();
  CGoodRecord& good = *m_pGood;
  // Values are cut to the record's field widths.
  good.SetStdMode(static_cast<WORD>(m_stdMode));
  good.SetShape(static_cast<WORD>(m_shape));
  good.SetLooks(static_cast<WORD>(m_looks));
  // Only the low 8 bits survive: a Need of 300 is stored as 300 - 256 = 44, while m_need keeps
  // 300.
  good.SetNeed(static_cast<BYTE>(m_need));
  good.SetPkNeed(static_cast<BYTE>(m_pkNeed));
  good.SetName(m_name.c_str());
  // The id is the index with all bits flipped, so index 5 gives 0xFFFFFFFA. It uses the full
  // 32-bit index, whereas the index field below keeps 16 bits: 70000 becomes 4464 there.
  good.SetId(~static_cast<DWORD>(m_index));
  good.SetIndex(static_cast<WORD>(m_index));
  good.SetDura(static_cast<WORD>(m_dura));
  good.SetDuraMax(static_cast<WORD>(m_duraMax));
  good.SetAC1(static_cast<WORD>(m_ac1));
  good.SetAC2(static_cast<WORD>(m_ac2));
  good.SetDC1(static_cast<WORD>(m_dc1));
  good.SetDC2(static_cast<WORD>(m_dc2));
  good.SetMAC1(static_cast<WORD>(m_mac1));
  good.SetMAC2(static_cast<WORD>(m_mac2));
  good.SetMC1(static_cast<WORD>(m_mc1));
  good.SetMC2(static_cast<WORD>(m_mc2));
  good.SetSex(static_cast<BYTE>(m_sex));
}

bool CXmlSimItemMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlSimItemMgr::InitChildElement");
  // Letter case doesn't matter here, unlike the element names of the skill tables.
  if (!CmpName(element, "item", true)) return false;
  CXmlSimItem item;
  item.Init(element);
  // The last item of an index wins, the reverse of XmlInsertFirst. Items without an Index all land
  // on key 0.
  m_items[item.m_index] = item;
  return true;
}

void CXmlSimItemMgr::Clear() {
  TRACE_SCOPE("CXmlSimItemMgr::Clear");
  m_items.clear();
}

void CXmlSimItemMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlSimItemMgr::LoadFile");
  // There is no Clear beforehand, so a refused file leaves the old templates in place; a load that
  // succeeds clears them through Init.
  LoadPackedFile(path);
}

const CXmlSimItem* CXmlSimItemMgr::FindItem(int32_t index) const {
  return FindInTable(m_items, index);
}

// Changes made through this pointer alter the shared template for every later lookup. The pointer
// holds until the map is cleared, which a successful reload also does.
CXmlSimItem* CXmlSimItemMgr::FindItem(int32_t index) {
  return FindInTable(m_items, index);
}
