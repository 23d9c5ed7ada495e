/*
 * Loads crafting recipes and item tips from XML, measures recipes against the packs, and sends
 * craft requests for the pet. The manager owns the recipes in std::list nodes grouped by book and
 * item type, while m_active holds plain pointers to those nodes, so recipes and active list must
 * be cleared together. EnumPackage rebuilds the bag counts, which CalMax, NeedComposite and
 * DoComposite then read, so it has to run before them. Active recipes and their watch conditions
 * are written by BuildConfig and read back by ApplyConfig, which relies on the same string order.
 */
#include "world/ACMethodMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Files.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "world/Wiring.h"

namespace {

constexpr char kMethodMagic[4] = {'V', 'R', 'A', 'C'};
constexpr DWORD kStringsPerEntry = 5;
// Five four-byte fields: magic at 0, version at 4, entry count at 8, strings per entry at 12, body
// size at 16.
constexpr std::size_t kMethodHeaderBytes = 20;
// The starting value for the minimum in CalMax; a recipe without materials therefore yields this
// times the target's number.
constexpr int kNoLimit = 9999;
constexpr int kPetSkillValue = 5;
constexpr int kTipPixelsPerByte = 6;
constexpr int kTipRows = 12;
constexpr std::size_t kMethodNameLimit = 32;

// Copies the bytes in the machine's own order; ApplyConfig reads them with ReadLE32, so the two
// agree on a little-endian machine.
void AppendU32(std::string& out, DWORD value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

// GetTip returns a reference, so the "no tip" answer needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

const XmlAttrEntry CACItem::kAttrs[] = {
    {XML_ATTR_INT, "iNum", XmlStore<&CACItem::m_iNum>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CACItem::kAttrMap = {&CXmlObj::kXmlObjMap, CACItem::kAttrs};

bool CACItem::InitChildText(const TiXmlText* text) {
  m_name = TextValue(text);
  return true;
}

const XmlAttrEntry CACMethod::kAttrs[] = {
    {XML_ATTR_TEXT, "SkillName", XmlStore<&CACMethod::m_skillName>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "ItemType", XmlStore<&CACMethod::m_itemType>, XmlTextDefault("")},
    {XML_ATTR_INT, "SkillLvl", XmlStore<&CACMethod::m_skillLvl>, XmlIntDefault(0)},
    {XML_ATTR_INT, "ItemLvl", XmlStore<&CACMethod::m_itemLvl>, XmlIntDefault(0)},
    {XML_ATTR_INT, "ItemJob", XmlStore<&CACMethod::m_itemJob>, XmlIntDefault(7)},
    {}};
const CXmlAttrMap CACMethod::kAttrMap = {&CXmlObj::kXmlObjMap, CACMethod::kAttrs};

bool CACMethod::InitChildText(const TiXmlText* text) {
  m_description = TextValue(text);
  return true;
}

bool CACMethod::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CACMethod::InitChildElement");
  int kind;
  if (CmpName(element, "target", false))
    kind = CACItem::kTarget;
  else if (CmpName(element, "source", false))
    kind = CACItem::kSource;
  else if (CmpName(element, "model", false))
    kind = CACItem::kModel;
  else
    return false;
  CACItem item;
  item.Init(element);
  // The kind comes from the element's name, not from its attributes. A second target element
  // replaces the first, while source and model both join the materials in document order.
  item.m_kind = kind;
  if (kind == CACItem::kTarget)
    m_target = std::move(item);
  else
    m_materials.push_back(std::move(item));
  return true;
}

// Drops only what child text and child elements fill in; attributes, the active flag and the watch
// condition keep their values.
void CACMethod::Clear() {
  m_description.clear();
  m_materials.clear();
  m_target = CACItem{};
}

int CACMethod::PetSkillOf(const std::string& skillName) {
  static constexpr std::pair<const char*, int> kSkills[] = {
      {"缝纫", 13}, {"加工", 12}, {"打造", 11}, {"烹饪", 10}, {"木匠", 19}};
  for (const auto& [name, skill] : kSkills)
    if (skillName == name) return skill;
  // Zero stands for an unknown skill name.
  return 0;
}

bool CACMethod::ChangeActive() {
  TRACE_SCOPE("CACMethod::ChangeActive");
  m_bActive = !m_bActive;
  // The flag and the manager's active list change together here. Without a manager only the flag
  // flips.
  if (m_pMgr != nullptr) {
    std::vector<CACMethod*>& active = m_pMgr->GetActive();
    if (m_bActive)
      active.push_back(this);
    else
      active.erase(std::remove(active.begin(), active.end(), this), active.end());
  }
  return m_bActive;
}

int CACMethod::CalMax() {
  TRACE_SCOPE("CACMethod::CalMax");
  if (m_pMgr == nullptr) return m_nLastMax = 0;
  const auto& counts = m_pMgr->GetBagCounts();
  int most = kNoLimit;
  for (const CACItem& material : m_materials) {
    const auto it = counts.find(material.m_name);
    // A missing material means nothing can be made. The test for a number below 1 also keeps the
    // division below from dividing by zero.
    if (it == counts.end() || material.m_iNum < 1) return m_nLastMax = 0;
    most = std::min(most, it->second.count / material.m_iNum);
  }
  // With 17 and 4 in the bag and needs of 5 and 2, the minimum of 3 and 2 is 2 rounds; a target
  // number of 3 gives 6. The value is kept because SprintfEquation prints m_nLastMax without
  // recalculating it.
  return m_nLastMax = most * m_target.m_iNum;
}

bool CACMethod::NeedComposite() const {
  if (!m_bActive || m_pMgr == nullptr) return false;
  const auto& counts = m_pMgr->GetBagCounts();
  const auto it = counts.find(m_watchName);
  // The watched item must have an entry in the counts, so a watch count of 0 is still not met by
  // an item that is absent.
  return it != counts.end() && it->second.count >= m_nWatchCount;
}

// Returns true once a request has been handed to the game control, not once the item is made. It
// needs a current pet with enough skill level, an available skill, and every material in
// sufficient number according to the last EnumPackage.
bool CACMethod::DoComposite() {
  TRACE_SCOPE("CACMethod::DoComposite");
  const int skill = PetSkillOf(m_skillName);
  if (g_pSelfData == nullptr || g_pGameControl == nullptr || m_pMgr == nullptr) return false;
  const DWORD pet = g_pSelfData->m_character.m_record.petId;
  if (pet == 0 || CSelfHelper::CurPetSkillLevel(skill) < m_skillLvl) return false;
  if (!g_pSelfData->m_xmlPetSkillMgr.CheckAvailable(skill)) return false;
  // Every stack of each material goes with the request; the server takes what the recipe needs.
  std::vector<DWORD> ids;
  for (const CACItem& material : m_materials) {
    const auto& counts = m_pMgr->GetBagCounts();
    const auto it = counts.find(material.m_name);
    if (it == counts.end() || it->second.count < material.m_iNum) return false;
    for (const auto& stack : it->second.stacks) ids.push_back(stack.first);
  }
  // Tested before the copy: the count word plus 255 ids of four bytes makes at most 1024 bytes in
  // the shared buffer.
  if (ids.size() > CACMethodMgr::kMaxIds) return false;
  auto& buffer = CGameControl::PetRequestBuffer();
  const DWORD number = static_cast<DWORD>(ids.size());
  // The payload goes into the shared request buffer first; SEND_PetSkill is then given only its
  // length. The layout is the number of ids, then the ids.
  std::memcpy(buffer.data(), &number, sizeof number);
  std::memcpy(buffer.data() + sizeof number, ids.data(), ids.size() * sizeof(DWORD));
  g_pGameControl->SEND_PetSkill(pet, kPetSkillValue, skill, sizeof number + ids.size() * sizeof(DWORD), 0);
  return true;
}

// Builds the line and finds the tip by byte offset. Target "Rope", maximum 6, two "Hemp" and one
// "Oil" give "Rope(6) = Hemp*2 + Oil". The materials start at byte 10 and their ends are 9 and 12,
// so x 130 is byte 21, offset 11, and shows the tip of "Oil". Without a target or materials both
// strings stay empty.
const std::string& CACMethod::SprintfEquation(std::string& line, std::string& tip, int x, int row) const {
  TRACE_SCOPE("CACMethod::SprintfEquation");
  line.clear();
  tip.clear();
  if (!HasTarget() || m_materials.empty()) return line;
  char number[24];
  std::snprintf(number, sizeof number, "(%d)", m_nLastMax);
  std::string materials;
  std::vector<std::size_t> ends;  // where each material's text (with its separator) ends
  for (std::size_t i = 0; i < m_materials.size(); ++i) {
    if (i != 0) materials += " + ";
    materials += m_materials[i].m_name;
    if (m_materials[i].m_iNum >= 2) {
      char times[16];
      std::snprintf(times, sizeof times, "*%d", m_materials[i].m_iNum);
      materials += times;
    }
    // The three bytes of " + " belong to the material before them, so hovering over the separator
    // still shows that material's tip.
    ends.push_back(materials.size() + (i + 1 < m_materials.size() ? 3 : 0));
  }
  line = m_target.m_name + number + " = " + materials;
  // Outside the tip rows the line is complete and only the tip stays empty.
  if (row < 0 || row >= kTipRows || x < 0) return line;
  const std::size_t at = static_cast<std::size_t>(x / kTipPixelsPerByte);
  const std::size_t targetEnd = m_target.m_name.size();
  const std::size_t numberEnd = targetEnd + std::strlen(number);
  // The three bytes of " = " lie between numberEnd and materialStart and match no branch, so they
  // show no tip.
  const std::size_t materialStart = numberEnd + 3;
  const CACTipsMgr& tips = GetACTipsMgr();
  if (at < targetEnd) {
    tip = tips.GetTip(m_target.m_name);
  } else if (at < numberEnd) {
    tip = "您可以合成的数量";
  } else if (at >= materialStart) {
    for (std::size_t i = 0; i < ends.size(); ++i) {
      if (at - materialStart < ends[i]) {
        tip = tips.GetTip(m_materials[i].m_name);
        break;
      }
    }
  }
  return line;
}

int CACMethodMgr::BookOf(const std::string& skillName) {
  for (int i = 0; i < kBooks; ++i)
    if (skillName == kSkillNames[i]) return i;
  return -1;
}

bool CACMethodMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CACMethodMgr::InitChildElement");
  if (!CmpName(element, "equation", false)) return false;
  CACMethod method;
  method.Init(element);
  const int book = BookOf(method.m_skillName);
  // A recipe whose skill name is not one of the five books is dropped.
  if (book < 0) return false;
  std::list<CACMethod>& list = m_books[book][method.m_itemType];
  list.push_back(std::move(method));
  // Set on the stored recipe. List nodes do not move when others are added, which is what lets
  // m_active keep their addresses.
  list.back().m_pMgr = this;
  return true;
}

void CACMethodMgr::Clear() {
  TRACE_SCOPE("CACMethodMgr::Clear");
  for (Book& book : m_books) book.clear();
  // The active pointers refer to recipes just destroyed above, so this list may not outlive the
  // books.
  m_active.clear();
  m_nMode = kAtOnce;
  m_bConfigPending = true;
}

void CACMethodMgr::ResetSession() {
  TRACE_SCOPE("CACMethodMgr::ResetSession");
  // The recipes survive, so each flag and condition is undone by hand. ChangeActive would not do
  // here: it erases from m_active while this loop walks it.
  for (CACMethod* method : m_active) {
    method->m_bActive = false;
    method->m_watchName.clear();
    method->m_nWatchCount = 0;
  }
  m_active.clear();
  m_nMode = kAtOnce;
  m_bConfigPending = true;
}

// Rebuilds the counts from nothing, so items that left the packs disappear. Items of the same name
// add up across stacks and across both packs, while each stack keeps its own id for the craft
// request.
void CACMethodMgr::EnumPackage() {
  TRACE_SCOPE("CACMethodMgr::EnumPackage");
  m_bagCounts.clear();
  const auto count = [this](int pack, bool byDurability) {
    const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(pack); ++i) {
      const GoodWire& wire = head[i].Wire();
      if (wire.id == 0) continue;
      // A record that is not goods counts 0, yet its id is still listed as a stack.
      int amount = head[i].IsGoods() ? wire.count : 0;
      // In the whole bag these modes count by durability instead of number: a Dura of 1250 counts
      // as 12.
      if (byDurability && wire.StdMode >= 201 && wire.StdMode <= 245) amount = wire.Dura / 100;
      // The name may fill its array without a terminator, so its length is bounded by the array
      // size.
      BagCount& entry = m_bagCounts[std::string(wire.name, strnlen(wire.name, sizeof wire.name))];
      entry.count += amount;
      entry.stacks.emplace_back(wire.id, amount);
    }
  };
  count(CCtrlGoodIcon::kPackWholeBag, true);
  count(CCtrlGoodIcon::kPackResource, false);
}

void CACMethodMgr::PackageUpdate() {
  TRACE_SCOPE("CACMethodMgr::PackageUpdate");
  EnumPackage();
  // Tests one bit, so both kConditional and kBoth pass. The counts were refreshed just before
  // because the conditions are judged by them.
  if ((m_nMode & kConditional) != 0 && !m_active.empty()) CheckAllMethod(nullptr);
}

// A null record checks every active recipe; otherwise only those watching that item's name are
// checked. It stops at the first request sent, so one call starts at most one craft.
int CACMethodMgr::CheckAllMethod(const CGoodRecord* record) {
  TRACE_SCOPE("CACMethodMgr::CheckAllMethod");
  // Walks a copy, so a change to the active list during the loop cannot invalidate the iteration.
  const std::vector<CACMethod*> active = m_active;
  for (CACMethod* method : active) {
    if (record != nullptr &&
        method->m_watchName != std::string(record->Wire().name, strnlen(record->Wire().name, sizeof record->Wire().name)))
      continue;
    if (method->NeedComposite() && method->DoComposite()) return 1;
  }
  return 0;
}

// The map is keyed by target name. Active recipes it does not mention keep their condition, and
// the result is the number that were updated.
int CACMethodMgr::SetConfig(const WatchMap& map) {
  int copied = 0;
  for (CACMethod* method : m_active) {
    const auto it = map.find(method->m_target.m_name);
    if (it == map.end()) continue;
    method->m_watchName = it->second.first;
    method->m_nWatchCount = it->second.second;
    ++copied;
  }
  return copied;
}

std::string CACMethodMgr::ConfigPath(const char* name) {
  // An empty path marks a rejected name; saving and loading both treat it like a file that cannot
  // be opened and return -1.
  if (!IsSafeFileNamePart(name, kMethodNameLimit)) return {};
  return std::string(kConfigFolder) + name + ".cfg";
}

std::string CACMethodMgr::BuildConfig() const {
  std::string body;
  for (const CACMethod* method : m_active) {
    char count[16];
    std::snprintf(count, sizeof count, "%d", method->m_nWatchCount);
    // This order is the file format: ApplyConfig reads skill, item type, target, watched item and
    // count back by position.
    for (const std::string& text : {method->m_skillName, method->m_itemType, method->m_target.m_name,
                                    method->m_watchName, std::string(count)}) {
      body += text;
      body += '\0';
    }
  }
  std::string out(kMethodMagic, sizeof kMethodMagic);
  AppendU32(out, kVersion);
  AppendU32(out, static_cast<DWORD>(m_active.size()));
  AppendU32(out, kStringsPerEntry);
  AppendU32(out, static_cast<DWORD>(body.size()));
  return out + body;
}

int CACMethodMgr::SaveConfigFile(const char* name) const {
  TRACE_SCOPE("CACMethodMgr::SaveConfigFile");
  if (name == nullptr) return -2;
  const std::string path = ConfigPath(name);
  // The result is not needed: the call also fails when the folder already exists, and the open
  // below shows whether writing is possible.
  CreateDirectoryA(kConfigFolder, nullptr);
  std::FILE* file = path.empty() ? nullptr : platform::OpenFile(path.c_str(), "wb");
  if (file == nullptr) return -1;
  const std::string bytes = BuildConfig();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return 0;
}

int CACMethodMgr::LoadConfigFile(const char* name) {
  TRACE_SCOPE("CACMethodMgr::LoadConfigFile");
  if (!m_bConfigPending) return -8;
  // Cleared before the other checks, so a failed attempt counts too. Further calls return -8 until
  // ResetSession or Clear sets the flag again.
  m_bConfigPending = false;
  if (name == nullptr || name[0] == '\0') return -2;
  // A stored configuration is not mixed into recipes the player has already activated.
  if (!m_active.empty()) return -4;
  const std::string path = ConfigPath(name);
  std::FILE* file = path.empty() ? nullptr : platform::OpenFile(path.c_str(), "rb");
  if (file == nullptr) return -1;
  std::string bytes;
  char block[4096];
  for (std::size_t n;
       bytes.size() <= kMethodHeaderBytes + kMaxBody && (n = std::fread(block, 1, sizeof block, file)) > 0;)
    bytes.append(block, n);
  std::fclose(file);
  return ApplyConfig(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

// Returns 1 on success, -5 for a malformed header or body, -6 for an item type missing from the
// book and -7 on meeting a recipe without a target. Entries handled before a failure stay active.
int CACMethodMgr::ApplyConfig(const BYTE* data, std::size_t size) {
  TRACE_SCOPE("CACMethodMgr::ApplyConfig");
  if (data == nullptr || size < kMethodHeaderBytes || std::memcmp(data, kMethodMagic, sizeof kMethodMagic) != 0 ||
      ReadLE32(data + 4) != kVersion || ReadLE32(data + 12) != kStringsPerEntry ||
      ReadLE32(data + 16) >= kMaxBody)
    return -5;
  const DWORD entries = ReadLE32(data + 8);
  // A file cut short is read as far as it goes, since the stated body size is limited to the bytes
  // present.
  const std::size_t bodySize = std::min<std::size_t>(ReadLE32(data + 16), size - kMethodHeaderBytes);
  const char* at = reinterpret_cast<const char*>(data + kMethodHeaderBytes);
  const char* end = at + bodySize;
  // The next NUL-terminated string of the body; false at the body's end.
  const auto next = [&at, end](std::string& out) {
    // The search is bounded by the body's end, so a last string without a terminator fails instead
    // of running past the buffer. An entry count larger than the body holds ends here as well.
    const char* stop = static_cast<const char*>(std::memchr(at, '\0', static_cast<std::size_t>(end - at)));
    if (stop == nullptr) return false;
    out.assign(at, stop);
    at = stop + 1;
    return true;
  };
  for (DWORD entry = 0; entry < entries; ++entry) {
    std::string texts[kStringsPerEntry];
    for (std::string& text : texts)
      if (!next(text)) return -5;
    const int book = BookOf(texts[0]);
    if (book < 0) return -5;
    const auto type = m_books[book].find(texts[1]);
    if (type == m_books[book].end()) return -6;
    for (CACMethod& method : type->second) {
      if (!method.HasTarget()) return -7;
      // Only the first recipe with this target name is used. If none matches, the entry is passed
      // over without an error.
      if (method.m_target.m_name != texts[2]) continue;
      // ChangeActive toggles, so without this test a repeated entry would switch the recipe off
      // again.
      if (!method.m_bActive) method.ChangeActive();
      method.m_watchName = texts[3];
      // Text that does not begin with a number gives 0.
      method.m_nWatchCount = std::atoi(texts[4].c_str());
      break;
    }
  }
  return 1;
}

bool CACTipsMgr::InitChildElement(const TiXmlElement* element) {
  if (!CmpName(element, "Tip", false)) return false;
  const char* name = element->Attribute("ItemName");
  if (name == nullptr) return false;
  const char* text = element->GetText();
  // A later tip for the same item replaces the earlier one, and an element without text stores an
  // empty tip.
  m_tips[name] = text != nullptr ? text : "";
  return true;
}

const std::string& CACTipsMgr::GetTip(const std::string& name) const {
  const auto it = m_tips.find(name);
  return it == m_tips.end() ? kEmpty : it->second;
}

CACMethodMgr& GetACMethodMgr() {
  static CACMethodMgr manager;
  return manager;
}

CACTipsMgr& GetACTipsMgr() {
  static CACTipsMgr manager;
  return manager;
}

namespace {

void LoadRecipes() { GetACMethodMgr().LoadFile(CACMethodMgr::kPath); }
void LoadRecipeTips() { GetACTipsMgr().LoadFile(CACTipsMgr::kPath); }
// Uses ResetSession rather than Clear, because the recipes are loaded in the startup stage and
// must survive the reset.
void ResetRecipes() { GetACMethodMgr().ResetSession(); }

const DataStep kLoadRecipes{DataStage::Startup, 160, LoadRecipes};
const DataStep kLoadRecipeTips{DataStage::Startup, 170, LoadRecipeTips};
const DataStep kResetRecipes{DataStage::Reset, 45, ResetRecipes};

}  // namespace

// The root window brings the recipe books up to date with the packs every ten seconds.
void InstallPackageUpdate() {
  GetRootServices().packageUpdate = [] { GetACMethodMgr().PackageUpdate(); };
}
