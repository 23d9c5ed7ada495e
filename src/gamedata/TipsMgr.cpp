/*
 * Loads item rules from XML and answers questions about an item by its StdMode and Shape. Loading
 * nests: the manager builds a CStdMode per category element, which builds a CShape per override
 * and hands down its Use and Split. Lookups go through FindRule, which picks the override or else
 * the category, while the two tooltip writers visit both and send their filled text to an
 * ITipLines line by line.
 */
#include "gamedata/TipsMgr.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/TextFields.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/TableFind.h"
#include "gamedata/GoodRecord.h"
#include "platform/Time.h"

CTipsMgr g_TipsMgr;

namespace {


std::string Number(long long value) { return std::to_string(value); }

// High word * 65536 + low word as a signed 32-bit value.
int32_t LongOf(WORD high, WORD low) {
  return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | low);
}

// Durability is kept in hundredths and rounded to the nearest whole: 149 shows as 1 and 150 as 2.
std::string DuraText(WORD dura, WORD duraMax) {
  char text[32];
  std::snprintf(text, sizeof(text), "%d/%d", (dura + 50) / 100, (duraMax + 50) / 100);
  return text;
}

// The local time of a seconds value; the empty text when it has none.
std::string TimeText(int32_t seconds, bool withMinutes) {
  SYSTEMTIME local{};
  if (!LocalTimeOfSeconds(seconds, &local)) return "";
  char text[64];
  if (withMinutes)
    std::snprintf(text, sizeof(text), "%4d年%02d月%02d日%02d时%02d分%02d秒", local.wYear, local.wMonth, local.wDay,
                  local.wHour, local.wMinute, local.wSecond);
  else
    std::snprintf(text, sizeof(text), "%4d年%02d月%02d日%02d时", local.wYear, local.wMonth, local.wDay, local.wHour);
  return text;
}

bool Contains(const std::string& text, std::string_view token) { return text.find(token) != std::string::npos; }

// Every value token of the record replaced, in the table's order.
std::string FillTokens(std::string text, const GoodWire& w) {
  const auto put = [&text](std::string_view token, const std::string& value) {
    text = GbkReplaceAll(text, token, value);
  };
  put("[DURA]", DuraText(w.Dura, w.DuraMax));
  put("[AC]", Number(w.AC1));
  put("[AC2]", Number(w.AC2));
  put("[MAC]", Number(w.MAC1));
  put("[MAC2]", Number(w.MAC2));
  put("[LONGMAC]", Number(LongOf(w.MAC1, w.MAC2)));
  put("[LONGAC]", Number(LongOf(w.AC1, w.AC2)));
  put("[RcvHP]", Number(w.rcvHP));
  put("[RcvMP]", Number(w.rcvMP));
  put("[DC]", Number(w.DC1));
  put("[DAY]", Number(w.DC1));
  put("[DC2]", Number(w.DC2));
  put("[HOUR]", Number(w.DC2));
  put("[MC]", Number(w.MC1));
  put("[MIN]", Number(w.MC1));
  put("[MC2]", Number(w.MC2));
  put("[SEC]", Number(w.MC2));
  put("[LONGMC]", Number(LongOf(w.MC1, w.MC2)));
  put("[LONGDC]", Number(LongOf(w.DC1, w.DC2)));
  put("[ITEMLEVEL]", Number(w.itemLevel));
  put("[NEEDLEVEL]", Number(w.needLevel));
  // The length is bounded by the field because ex may fill it without a closing NUL.
  put("[EX]", std::string(w.ex, strnlen(w.ex, sizeof(w.ex))));
  // The time tokens are checked for first so that the time conversion runs just for texts that use
  // them.
  if (Contains(text, "[DCTIME]")) put("[DCTIME]", TimeText(LongOf(w.DC1, w.DC2), true));
  if (Contains(text, "[ACTIME]")) put("[ACTIME]", TimeText(LongOf(w.AC1, w.AC2), true));
  if (Contains(text, "[DCHOUR]")) put("[DCHOUR]", TimeText(LongOf(w.DC1, w.DC2), false));
  return text;
}

// The position carries over from one ReadTextLine call to the next, and the loop ends when no line
// comes back.
void AddLines(const std::string& text, ITipLines& tip) {
  int position = 0;
  while (const auto line = ReadTextLine(text.c_str(), position)) tip.AddText(line->c_str(), 0, 1, 0);
}

// A tip text worth writing: more than one byte.
bool HasTips(const CShape* rule) { return rule && rule->m_tips.size() > 1; }

}  // namespace

// Use, Split and Vender default to -1 rather than 0, so that an unset value stays distinct from an
// explicit 0. CStdMode::InitChildElement relies on this to decide what to inherit.
const XmlAttrEntry CShape::kAttrs[] = {
    {XML_ATTR_INT, "ShapeId", XmlStore<&CShape::m_shapeId>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Use", XmlStore<&CShape::m_use>, XmlIntDefault(-1)},
    {XML_ATTR_INT, "Split", XmlStore<&CShape::m_split>, XmlIntDefault(-1)},
    {XML_ATTR_INT, "BackColor", XmlStore<&CShape::m_backColor>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Vender", XmlStore<&CShape::m_vender>, XmlIntDefault(-1)},
    {XML_ATTR_INT, "TipsFlag", XmlStore<&CShape::m_tipsFlag>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CShape::kAttrMap = {&CXmlObj::kXmlObjMap, CShape::kAttrs};

const XmlAttrEntry CStdMode::kAttrs[] = {
    {XML_ATTR_INT, "StdModeId", XmlStore<&CStdMode::m_stdModeId>, XmlIntDefault(0)},
    {}};
// Linking to the CShape map lets a category carry the rule attributes next to its own StdModeId.
const CXmlAttrMap CStdMode::kAttrMap = {&CShape::kAttrMap, CStdMode::kAttrs};

bool CShape::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CShape::InitChildText");
  m_tips = TextValue(text);
  return true;
}

void CShape::Clear() {
  TRACE_SCOPE("CShape::Clear");
  m_tips.clear();
}

// A Shape without Use under a category with Use 1 ends up with 1, while an explicit 0 stays 0.
// Vender and TipsFlag are not handed down, so a Shape that omits them keeps -1 and 0 whatever the
// category says. A repeated ShapeId replaces the earlier override.
bool CStdMode::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CStdMode::InitChildElement");
  if (!CmpName(element, "Shape", false)) return false;
  CShape shape;
  shape.Init(element);
  // The category's own attributes are complete by now; only Use and Split are inherited.
  if (shape.m_use == -1) shape.m_use = m_use;
  if (shape.m_split == -1) shape.m_split = m_split;
  m_shapes[shape.m_shapeId] = shape;
  return true;
}

void CStdMode::Clear() {
  TRACE_SCOPE("CStdMode::Clear");
  CShape::Clear();
  m_shapes.clear();
}

const CShape* CStdMode::FindShape(int32_t shape) const {
  return FindInTable(m_shapes, shape);
}

bool CTipsMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CTipsMgr::InitChildElement");
  if (!CmpName(element, "StdMode", false)) return false;
  CStdMode stdMode;
  // Init comes before the insert because it supplies the key and the map receives a copy. A
  // repeated StdModeId replaces the earlier category together with its overrides.
  stdMode.Init(element);
  m_stdModes[stdMode.m_stdModeId] = stdMode;
  return true;
}

void CTipsMgr::Clear() {
  TRACE_SCOPE("CTipsMgr::Clear");
  m_stdModes.clear();
}

void CTipsMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CTipsMgr::LoadFile");
  LoadPackedFile(path);
}

const CStdMode* CTipsMgr::FindStdMode(int32_t stdMode) const {
  return FindInTable(m_stdModes, stdMode);
}

// An override replaces the category as a whole; there is no fallback field by field at this point,
// since inheritance was settled while loading.
const CShape* CTipsMgr::FindRule(int32_t stdMode, int32_t shape) const {
  const CStdMode* category = FindStdMode(stdMode);
  if (!category) return nullptr;
  const CShape* override = category->FindShape(shape);
  return override ? override : category;
}

// The member pointer lets the three queries share one lookup. A result of -1 can mean no record,
// no rule or an attribute left unset, and callers cannot tell these apart.
int CTipsMgr::RuleValue(const CGoodRecord* record, int32_t CShape::*field) const {
  if (!record) return -1;
  const CShape* rule = FindRule(record->Wire().StdMode, record->GetShape());
  return rule ? rule->*field : -1;
}

int CTipsMgr::IsUsable(const CGoodRecord* record) const {
  TRACE_SCOPE("CTipsMgr::IsUsable");
  return RuleValue(record, &CShape::m_use);
}

int CTipsMgr::IsSplitable(const CGoodRecord* record) const {
  TRACE_SCOPE("CTipsMgr::IsSplitable");
  return RuleValue(record, &CShape::m_split);
}

int CTipsMgr::IsVenderable(const CGoodRecord* record) const {
  TRACE_SCOPE("CTipsMgr::IsVenderable");
  return RuleValue(record, &CShape::m_vender);
}

int CTipsMgr::GetTipsFlagByStdAndShape(int stdMode, int shape) const {
  TRACE_SCOPE("CTipsMgr::GetTipsFlagByStdAndShape");
  const CShape* rule = FindRule(stdMode, shape);
  return rule ? rule->m_tipsFlag : 0;
}

int CTipsMgr::GetTipsFlag(const CGoodRecord* record) const {
  TRACE_SCOPE("CTipsMgr::GetTipsFlag");
  return record ? GetTipsFlagByStdAndShape(record->Wire().StdMode, record->GetShape()) : 0;
}

// The result reports on the Shape's text, not on whether anything was written: a category with
// text and a Shape without any adds lines and still returns -1.
int CTipsMgr::DumpTips(const CGoodRecord* record, ITipLines* tip) const {
  TRACE_SCOPE("CTipsMgr::DumpTips");
  if (!record || !tip) return -1;
  const CStdMode* category = FindStdMode(record->Wire().StdMode);
  if (!category) return -1;
  if (HasTips(category)) AddLines(FillTokens(category->m_tips, record->Wire()), *tip);
  const CShape* override = category->FindShape(record->GetShape());
  if (!HasTips(override)) return -1;
  AddLines(FillTokens(override->m_tips, record->Wire()), *tip);
  return 1;
}

int CTipsMgr::DumpDoodadTips(const IDoodadTipSource* doodad, ITipLines* tip) const {
  TRACE_SCOPE("CTipsMgr::DumpDoodadTips");
  if (!doodad || !tip) return -1;
  const CStdMode* category = FindStdMode(CGoodRecord::kFurnitureStdMode);
  if (!category) return -1;
  const std::string dura = DuraText(doodad->GetDura(), doodad->GetDuraMax());
  // The cast gives both list elements one type. FindShape may return null here, which HasTips
  // treats as no text.
  for (const CShape* rule : {static_cast<const CShape*>(category), category->FindShape(doodad->GetShape())}) {
    if (HasTips(rule)) AddLines(GbkReplaceAll(rule->m_tips, "[DURA]", dura), *tip);
  }
  return 1;
}
