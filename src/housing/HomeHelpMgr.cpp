/*
 * Loads two XML catalogues, the packed furniture file and the content file, into nested lists, and
 * keeps maps beside them that lead from an item index or a series id to positions in those lists.
 * While parsing, a parent gives its child the position and owner before Init, so that the child
 * can record where its own children lie. Card counts arrive later through UpdateCard, are stored
 * in the grades and are summed upwards: piece first, then series, then the whole book. The reset
 * step zeroes the counts and keeps the catalogue loaded.
 */
#include "housing/HomeHelpMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/Compression.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataFile.h"
#include "gamedata/StaticData.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/FurnitureHelpWnd.h"
#include "housing/HouseHelpers.h"
#include "net/GameControl.h"
#include "ui/MainWin.h"

CHomeHelpMgr g_HomeHelpMgr;
CSeriesContentMgr g_SeriesContentMgr;

namespace {

constexpr int kIconBase = 3000;
constexpr std::size_t kMaxPackedBytes = 1048576;
constexpr std::size_t kMaxPetDigits = 32;
constexpr int kPetWndCommand = 796;
constexpr int kAssistantRequest = 33;
constexpr int kCatalogueRequest = 27;
constexpr int kCatalogueLineType = 12;
constexpr DWORD kCatalogueLineColour = 223;
// The position in this list is the card index that GetCard takes. The two null entries keep
// indexes 11 and 12 without an element, so that crystal_power stays at 13; removing them would
// shift the cards behind them.
constexpr const char* kCardElements[CSeriesContentMgr::kCardCount] = {
    "card",           "compose",       "popularity_today", "popularity_accu", "popularity_rank", "candy_available",
    "candy_award",    "candy_today",   "fireplace_intro",  "crystal_intro",   "mystgate_intro",  nullptr,
    nullptr,          "crystal_power", "solar_power",      "geo_poper",       "power_poper",     "extra_power"};

void LoadFurniture() { g_HomeHelpMgr.AutoLoadFile(CHomeHelpMgr::kPath); }
void LoadFurnitureContent() { g_SeriesContentMgr.AutoLoadFile(CSeriesContentMgr::kPath); }
void ClearCards() { g_HomeHelpMgr.ClearCardInfo(); }
const DataStep kLoadFurniture{DataStage::Startup, 300, LoadFurniture};
const DataStep kLoadFurnitureContent{DataStage::Startup, 310, LoadFurnitureContent};
const DataStep kClearCards{DataStage::Reset, 73, ClearCards};

// A position below 0 or past the end gives null, so callers can pass on positions unchecked. The
// pointer leads into the vector and goes stale when the vector grows or is cleared.
template <typename T>
const T* At(const std::vector<T>& list, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < list.size() ? &list[static_cast<std::size_t>(position)]
                                                                          : nullptr;
}

// Whether a number of the tables leaves room for the base that makes it a picture number.
bool LeavesRoomFor(int32_t number, int32_t base) { return number <= std::numeric_limits<int32_t>::max() - base; }

// Card counts add up to at most the 32-bit limit.
int32_t AddCards(int32_t total, int32_t count) {
  // The sum is made in 64 bits so that the addition cannot overflow before it is clamped:
  // 2147483000 plus 1000 gives 2147483647.
  const int64_t sum = int64_t{total} + count;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The catalogue stages a card total has reached: 3 cards give only any, 4 add thumbnail and 8 add
// schematic. UpdateCard compares one taken before the change with one taken after it.
struct Thresholds {
  bool any = false;
  bool thumbnail = false;
  bool schematic = false;
  explicit Thresholds(int total = 0) : any(total > 0), thumbnail(total >= 4), schematic(total >= 8) {}
};

}  // namespace

// ---- Attribute tables ----
const XmlAttrEntry CGradeItemIndex::kAttrs[] = {
    {XML_ATTR_INT, "Index", XmlStore<&CGradeItemIndex::m_index>, XmlIntDefault(0)}, {}};
const CXmlAttrMap CGradeItemIndex::kAttrMap = {&CXmlObj::kXmlObjMap, CGradeItemIndex::kAttrs};

// A grade without ItemTex takes the default 1 and so gives its piece the icon 3001. A grade
// without ItemIndex is recorded under item index 0.
const XmlAttrEntry CFurnitureGrade::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CFurnitureGrade::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "GradeButtonIndex", XmlStore<&CFurnitureGrade::m_gradeButtonIndex>, XmlIntDefault(1)},
    {XML_ATTR_INT, "ItemTex", XmlStore<&CFurnitureGrade::m_itemTex>, XmlIntDefault(1)},
    {XML_ATTR_INT, "ItemIndex", XmlStore<&CFurnitureGrade::m_itemIndex>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Recommend", XmlStore<&CFurnitureGrade::m_recommend>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CFurnitureGrade::kAttrMap = {&CXmlObj::kXmlObjMap, CFurnitureGrade::kAttrs};

const XmlAttrEntry CFurniture::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CFurniture::m_name>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "Description", XmlStore<&CFurniture::m_description>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CFurniture::kAttrMap = {&CXmlObj::kXmlObjMap, CFurniture::kAttrs};

const XmlAttrEntry CFurnitureSeries::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CFurnitureSeries::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "SeriesId", XmlStore<&CFurnitureSeries::m_seriesId>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CFurnitureSeries::kAttrMap = {&CXmlObj::kXmlObjMap, CFurnitureSeries::kAttrs};

const XmlAttrEntry CSeriesIdInContent::kAttrs[] = {
    {XML_ATTR_TEXT, "SuitablePet", XmlStore<&CSeriesIdInContent::m_suitablePet>, XmlTextDefault("")},
    {XML_ATTR_INT, "SeriesId", XmlStore<&CSeriesIdInContent::m_seriesId>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PicId", XmlStore<&CSeriesIdInContent::m_picId>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Name", XmlStore<&CSeriesIdInContent::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CSeriesIdInContent::kAttrMap = {&CXmlObj::kXmlObjMap, CSeriesIdInContent::kAttrs};

const XmlAttrEntry CSeriesFolder::kAttrs[] = {
    {XML_ATTR_INT, "FolderId", XmlStore<&CSeriesFolder::m_folderId>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Name", XmlStore<&CSeriesFolder::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CSeriesFolder::kAttrMap = {&CXmlObj::kXmlObjMap, CSeriesFolder::kAttrs};

const XmlAttrEntry CCardHelper::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CCardHelper::m_name>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "SurName", XmlStore<&CCardHelper::m_surName>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CCardHelper::kAttrMap = {&CXmlObj::kXmlObjMap, CCardHelper::kAttrs};

const XmlAttrEntry CHomeHelpText::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CHomeHelpText::m_name>, XmlTextDefault("")}, {}};
const CXmlAttrMap CHomeHelpText::kAttrMap = {&CXmlObj::kXmlObjMap, CHomeHelpText::kAttrs};

const XmlAttrEntry CSeriesContentMgr::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CSeriesContentMgr::m_name>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "More", XmlStore<&CSeriesContentMgr::m_more>, XmlTextDefault("")},
    {XML_ATTR_INT, "MaxPetNum", XmlStore<&CSeriesContentMgr::m_maxPetNum>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CSeriesContentMgr::kAttrMap = {&CXmlObj::kXmlObjMap, CSeriesContentMgr::kAttrs};

// ---- The furniture file ----
void CFurnitureGrade::Clear() {
  m_items.clear();
  m_text.clear();
  m_cardNum = 0;
}

bool CFurnitureGrade::InitChildElement(const TiXmlElement* element) {
  if (!CmpName(element, "item", true)) return false;
  CGradeItemIndex index;
  index.Init(element);
  m_items.push_back(index.m_index);
  return true;
}

bool CFurnitureGrade::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

// Leaves m_seriesId, m_position and m_owner alone, because the parent sets them before Init and
// InitChildElement needs them.
void CFurniture::Clear() {
  m_grades.clear();
  m_cardTotal = 0;
  m_iconNum = 0;
  m_bestGrade = 0;
}

bool CFurniture::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CFurniture::InitChildElement");
  if (!CmpName(element, "grade", true)) return false;
  CFurnitureGrade grade;
  grade.Init(element);
  // Taken before the push, so it is the index the new grade gets in m_grades and the one recorded
  // for its item.
  const int position = static_cast<int>(m_grades.size());
  m_grades.push_back(std::move(grade));
  const int32_t texture = m_grades.back().m_itemTex;
  // The greatest texture that passes is 2147480647. Each grade overwrites the icon number, so the
  // last grade of a piece decides it: an ItemTex of 12 there gives 3012.
  if (LeavesRoomFor(texture, kIconBase)) {
    m_iconNum = texture + kIconBase;
  } else {
    DebugPrintf("CFurniture: ItemTex %d leaves no icon number, the piece shows none\n", texture);
    m_iconNum = 0;
  }
  // Records the grade's place as series id, piece position and grade position. Positions are
  // stored rather than pointers because the piece is still a local of the series parser and is
  // moved afterwards.
  if (m_owner != nullptr) m_owner->PushItemIndexRecord(m_grades.back().m_itemIndex, m_seriesId, m_position, position);
  return true;
}

const CFurnitureGrade* CFurniture::GetGrade(int position) const { return At(m_grades, position); }
CFurnitureGrade* CFurniture::GetGrade(int position) { return const_cast<CFurnitureGrade*>(At(m_grades, position)); }

// Recounts from the grades, so it can be repeated without adding twice. The best grade is the
// greatest GradeButtonIndex with cards, not a position: counts 3, 0 and 1 on buttons 1, 2 and 4
// give a total of 4 and a best grade of 4. Without cards it is 0.
void CFurniture::UpdateCardNum() {
  m_cardTotal = 0;
  m_bestGrade = 0;
  for (const CFurnitureGrade& grade : m_grades) {
    m_cardTotal = AddCards(m_cardTotal, grade.m_cardNum);
    if (grade.m_cardNum != 0) m_bestGrade = std::max(m_bestGrade, grade.m_gradeButtonIndex);
  }
}

void CFurnitureSeries::Clear() {
  m_text.clear();
  m_furniture.clear();
  m_cardTotal = 0;
}

bool CFurnitureSeries::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CFurnitureSeries::InitChildElement");
  if (!CmpName(element, "furniture", true)) return false;
  CFurniture piece;
  // The series id must already have been read from the attributes when the child elements are
  // parsed, since the piece copies it here and its grades are recorded under it.
  piece.m_seriesId = m_seriesId;
  piece.m_position = static_cast<int32_t>(m_furniture.size());
  piece.m_owner = m_owner;
  piece.Init(element);
  m_furniture.push_back(std::move(piece));
  return true;
}

bool CFurnitureSeries::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

const CFurniture* CFurnitureSeries::GetFurniture(int position) const { return At(m_furniture, position); }
CFurniture* CFurnitureSeries::GetFurniture(int position) { return const_cast<CFurniture*>(At(m_furniture, position)); }

bool CHomeHelpMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CHomeHelpMgr::InitChildElement");
  if (!CmpName(element, "series", true)) return false;
  CFurnitureSeries series;
  series.m_owner = this;
  series.Init(element);
  // The grades were recorded in m_items during Init, but lookups by item index find the series
  // only from here on. A later series with the same id replaces the earlier one.
  m_series[series.m_seriesId] = std::move(series);
  return true;
}

// Both maps go together, because m_items holds positions that only have a meaning within m_series.
void CHomeHelpMgr::Clear() {
  m_series.clear();
  m_items.clear();
}

bool CHomeHelpMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CHomeHelpMgr::LoadFile");
  const auto bytes = ReadDataFile(path, kMaxPackedBytes);
  // A read that reaches the limit counts as a failure, so the largest file accepted has 1048575
  // bytes.
  if (!bytes || bytes->size() >= kMaxPackedBytes) return false;
  const auto text = PackedXmlFile::Unpack(bytes->data(), bytes->size());
  return text && LoadXmlText(*text);
}

CFurnitureSeries* CHomeHelpMgr::FindSeries(int seriesId) {
  const auto found = m_series.find(seriesId);
  return found != m_series.end() ? &found->second : nullptr;
}

// First step of the lookup by item index; the piece and grade lookups build on it, and null from
// one step is passed on by the next. The pointers lead into m_series and do not outlast a Clear.
CFurnitureSeries* CHomeHelpMgr::FindSeriesByItemIndex(int itemIndex) {
  const auto found = m_items.find(itemIndex);
  return found != m_items.end() ? FindSeries(found->second.seriesId) : nullptr;
}

CFurniture* CHomeHelpMgr::FindFurnitureByItemIndex(int itemIndex) {
  CFurnitureSeries* series = FindSeriesByItemIndex(itemIndex);
  // A series was found, so the key is known to exist and operator[] cannot insert an empty record
  // here.
  return series != nullptr ? series->GetFurniture(m_items[itemIndex].piece) : nullptr;
}

CFurnitureGrade* CHomeHelpMgr::FindGradeByItemIndex(int itemIndex) {
  CFurniture* piece = FindFurnitureByItemIndex(itemIndex);
  return piece != nullptr ? piece->GetGrade(m_items[itemIndex].grade) : nullptr;
}

void CHomeHelpMgr::PushItemIndexRecord(int itemIndex, int seriesId, int piece, int grade) {
  // The last record for an item index wins when several grades share one.
  m_items[itemIndex] = ItemPlace{seriesId, piece, grade};
}

// Refreshes the total of the piece only. The series and book totals keep their old values until
// UpdateTotalCardNum runs, and UpdateCard relies on this to learn the total from before the
// change.
void CHomeHelpMgr::SetGradeCardNum(int itemIndex, int count) {
  CFurnitureGrade* grade = FindGradeByItemIndex(itemIndex);
  if (grade == nullptr) return;
  grade->m_cardNum = count;
  // The grade was found through this piece, so the second lookup cannot give null.
  FindFurnitureByItemIndex(itemIndex)->UpdateCardNum();
}

// Adds up the totals stored in the pieces, so each changed piece must have had its UpdateCardNum
// first. Pieces with 3 and 2 cards give their series 5.
void CHomeHelpMgr::UpdateTotalCardNum() {
  m_bookTotal = 0;
  for (auto& [id, series] : m_series) {
    series.m_cardTotal = 0;
    for (const CFurniture& piece : series.m_furniture)
      series.m_cardTotal = AddCards(series.m_cardTotal, piece.m_cardTotal);
    m_bookTotal = AddCards(m_bookTotal, series.m_cardTotal);
  }
}

// The body is a run of 4-byte pairs, a 16-bit item index and its 16-bit count, which may be
// followed by a lone 16-bit index. A body of 10 bytes holds two pairs and then the index of the
// item to show; without the lone index the last pair's item is shown. With isNew false only the
// counts and totals change.
void CHomeHelpMgr::UpdateCard(const char* body, std::size_t length, bool isNew) {
  TRACE_SCOPE("CHomeHelpMgr::UpdateCard");
  int lastIndex = 0;
  Thresholds before;
  std::size_t at = 0;
  // The offset grows only while at least 4 bytes remain, so it never passes length and the
  // unsigned subtraction cannot wrap.
  for (; body != nullptr && length - at >= 4; at += 4) {
    WORD pair[2];
    // Copied out because the body need not be aligned for 16-bit reads.
    std::memcpy(pair, body + at, sizeof pair);
    lastIndex = pair[0];
    CFurnitureSeries* series = isNew ? FindSeriesByItemIndex(lastIndex) : nullptr;
    // Still the total from before this message, even when an earlier pair changed the same series,
    // because the series totals are renewed only after the loop.
    if (series != nullptr) before = Thresholds(series->m_cardTotal);
    SetGradeCardNum(pair[0], pair[1]);
  }
  if (body != nullptr && length - at >= 2) {
    WORD index;
    std::memcpy(&index, body + at, sizeof index);
    lastIndex = index;
  }
  // Must come before the new thresholds are taken below, or they would repeat the old total.
  UpdateTotalCardNum();
  if (!isNew) return;
  CFurnitureSeries* series = FindSeriesByItemIndex(lastIndex);
  CFurniture* piece = FindFurnitureByItemIndex(lastIndex);
  // An item that the catalogue does not know opens no window and brings no chat line; the counts
  // are already stored by now.
  if (series == nullptr || piece == nullptr || FindGradeByItemIndex(lastIndex) == nullptr) return;
  const Thresholds after(series->m_cardTotal);
  housing::CloseWnd(CFurnitureContentWnd::kId);
  // The series goes first, then the piece within it, then the grade within the piece; the last two
  // are positions counted from 0.
  RootWndMsg(CFurnitureHelpWnd::kId, 1, series->m_seriesId);
  housing::NotifyWnd(CFurnitureHelpWnd::kId, 11, piece->m_position);
  housing::NotifyWnd(CFurnitureHelpWnd::kId, 13, m_items[lastIndex].grade);
  // A line appears only when the total crosses a threshold: from 3 to 5 brings the thumbnail line,
  // from 3 to 8 brings both, and from 5 to 6 brings neither.
  if (after.thumbnail && !before.thumbnail)
    housing::ChatLine(Fmt("%s%s%s", "您的图册发生了变化，", series->m_name.c_str(), "可浏览缩略图了"),
                      kCatalogueLineType, kCatalogueLineColour);
  if (after.schematic && !before.schematic)
    housing::ChatLine(Fmt("%s%s%s", "您的图册发生了变化，", series->m_name.c_str(), "可浏览示意图了"),
                      kCatalogueLineType, kCatalogueLineColour);
}

// Walks the item records rather than the series tree, so each step checks for a place that leads
// nowhere. A piece or series with several items is simply zeroed again.
void CHomeHelpMgr::ClearCardInfo() {
  TRACE_SCOPE("CHomeHelpMgr::ClearCardInfo");
  for (const auto& [index, place] : m_items) {
    CFurnitureSeries* series = FindSeries(place.seriesId);
    CFurniture* piece = series != nullptr ? series->GetFurniture(place.piece) : nullptr;
    CFurnitureGrade* grade = piece != nullptr ? piece->GetGrade(place.grade) : nullptr;
    if (grade != nullptr) grade->m_cardNum = 0;
    if (piece != nullptr) piece->m_cardTotal = 0;
    if (series != nullptr) series->m_cardTotal = 0;
  }
  m_bookTotal = 0;
}

// ---- The content file ----
void CSeriesIdInContent::Clear() {
  m_text.clear();
  m_pets.fill(0);
  m_petCount = 0;
}

// Works on the attributes, so PicId and SuitablePet must be filled before it runs. SuitablePet is
// split at blanks: "12 7" gives the pets 12 and 7 and a count of 2.
void CSeriesIdInContent::OnCreate() {
  m_pets.fill(0);
  m_petCount = 0;
  // Only logged here; the series stays in the list and GetPicture answers 0 for it.
  if (!LeavesRoomFor(m_picId, kPictureBase))
    DebugPrintf("CSeriesIdInContent: PicId %d leaves no picture number, the series shows none\n", m_picId);
  // Without this an empty text would pass through the loop once and take up a pet slot.
  if (m_suitablePet.empty()) return;
  std::size_t start = 0;
  // Start may equal the size after a trailing blank; substr then gives an empty piece, which is
  // still stored. Numbers beyond kMaxPets are dropped.
  while (m_petCount < kMaxPets && start <= m_suitablePet.size()) {
    const std::size_t blank = m_suitablePet.find(' ', start);
    const std::size_t end = blank == std::string::npos ? m_suitablePet.size() : blank;
    const std::string piece = m_suitablePet.substr(start, end - start);
    // A piece of 32 characters or more is skipped without using a slot, so the pets behind it move
    // up.
    if (piece.size() < kMaxPetDigits) m_pets[static_cast<std::size_t>(m_petCount++)] = XmlDecimal(piece.c_str());
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
}

bool CSeriesIdInContent::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

int32_t CSeriesIdInContent::GetPicture() const {
  return LeavesRoomFor(m_picId, kPictureBase) ? m_picId + kPictureBase : 0;
}

// Positions from m_petCount on give 0, even where they are inside the array.
int32_t CSeriesIdInContent::GetSuitablePet(int position) const {
  return position >= 0 && position < m_petCount ? m_pets[static_cast<std::size_t>(position)] : 0;
}

void CSeriesFolder::Clear() { m_series.clear(); }

bool CSeriesFolder::InitChildElement(const TiXmlElement* element) {
  if (!CmpName(element, "series", true)) return false;
  CSeriesIdInContent series;
  series.Init(element);
  const int position = static_cast<int>(m_series.size());
  m_series.push_back(std::move(series));
  // The folder's own position was set by the manager before Init, so the record is complete
  // although the folder is not yet in m_folders.
  if (m_owner != nullptr) m_owner->PushLocationRecord(m_series.back().m_seriesId, m_position, position);
  return true;
}

const CSeriesIdInContent* CSeriesFolder::GetSeries(int position) const { return At(m_series, position); }

void CCardHelper::Clear() { m_text.clear(); }

bool CCardHelper::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

void CHomeHelpText::Clear() { m_text.clear(); }

bool CHomeHelpText::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

void CSeriesContentMgr::Clear() {
  m_text.clear();
  m_folders.clear();
  // The cards are a fixed array, so they are replaced by fresh objects instead of being removed,
  // which also drops their names.
  for (CCardHelper& card : m_cards) card = CCardHelper{};
  m_locations.clear();
  m_helpTexts.clear();
  m_gradeTabs.clear();
  m_gradeTabPops.clear();
}

// Folders, help texts and grade tabs are appended in file order, and that order is the position
// their getters take. Cards go to the fixed index of their element name, so a repeated card
// element is read into the same slot again. An unknown element gives false.
bool CSeriesContentMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CSeriesContentMgr::InitChildElement");
  if (CmpName(element, "seriesfolder", true)) {
    CSeriesFolder folder;
    folder.m_position = static_cast<int32_t>(m_folders.size());
    folder.m_owner = this;
    // The folder needs its position and owner by now, because its series are recorded while Init
    // runs.
    folder.Init(element);
    m_folders.push_back(std::move(folder));
    return true;
  }
  for (int i = 0; i < kCardCount; ++i)
    if (kCardElements[i] != nullptr && CmpName(element, kCardElements[i], true)) return m_cards[static_cast<std::size_t>(i)].Init(element);
  if (CmpName(element, "help", true)) {
    // The entry is added first and read in place, so it keeps its position even when Init reports
    // failure.
    m_helpTexts.emplace_back();
    return m_helpTexts.back().Init(element);
  }
  std::vector<CCardHelper>* tabs = CmpName(element, "grade_tab", true)       ? &m_gradeTabs
                                   : CmpName(element, "grade_tab_pop", true) ? &m_gradeTabPops
                                                                             : nullptr;
  if (tabs == nullptr) return false;
  tabs->emplace_back();
  return tabs->back().Init(element);
}

bool CSeriesContentMgr::InitChildText(const TiXmlText* text) {
  m_text = TextValue(text);
  return true;
}

bool CSeriesContentMgr::LoadFile(const char* path) { return LoadXmlFile(path) == XmlFileLoad::Loaded; }

void CSeriesContentMgr::PushLocationRecord(int seriesId, int folder, int position) {
  // A series listed twice is found at its last place.
  m_locations[seriesId] = Location{folder, position};
}

// Goes from the id to the folder's position and from there to the position within the folder; an
// unknown id or a position out of range gives null.
const CSeriesIdInContent* CSeriesContentMgr::FindSeriesById(int seriesId) const {
  const auto found = m_locations.find(seriesId);
  if (found == m_locations.end()) return nullptr;
  const CSeriesFolder* folder = GetFolder(found->second.folder);
  return folder != nullptr ? folder->GetSeries(found->second.position) : nullptr;
}

const CSeriesFolder* CSeriesContentMgr::GetFolder(int position) const { return At(m_folders, position); }
const CHomeHelpText* CSeriesContentMgr::GetHelpText(int position) const { return At(m_helpTexts, position); }
const CCardHelper* CSeriesContentMgr::GetGradeTab(int position) const { return At(m_gradeTabs, position); }
const CCardHelper* CSeriesContentMgr::GetGradeTabPop(int position) const { return At(m_gradeTabPops, position); }

const CCardHelper* CSeriesContentMgr::GetCard(int index) const {
  return index >= 0 && index < kCardCount ? &m_cards[static_cast<std::size_t>(index)] : nullptr;
}

// Functions other than 0 to 2 give 0.
int CSeriesContentMgr::GetFunctionDoodadKind(int function) {
  switch (function) {
    case 0: return 44;
    case 1: return 49;
    case 2: return 65535;
    default: return 0;
  }
}

void CSeriesContentMgr::OpenBook() {
  TRACE_SCOPE("CSeriesContentMgr::OpenBook");
  RootWndMsg(kPetWndCommand, 0, 0);
  housing::CloseWnd(CFurnitureHelpWnd::kId);
  // The message and the closing above happen even without a game control; only the two requests
  // depend on it.
  if (g_pGameControl == nullptr) return;
  g_pGameControl->SEND_HouseOper(kAssistantRequest);
  g_pGameControl->SEND_HouseOper(kCatalogueRequest);
}
