/*
 * Reads the teleporter's lists of recent points and maps, holds the preview picture of a map, and
 * builds the teleport requests. ParseList and ParseDetails each replace their own list from
 * NUL-separated text fields. The list key that ParseList stores is sent back by
 * SendRecentTeleport, so the list has to be parsed before such a request. SendPointTeleport
 * instead uses the chosen map and target coordinates held in the object. Clear resets the lists,
 * key, selection and preview together.
 */
#include "hud/TransportPointList.h"

#include <climits>
#include <cstring>

#include "core/FatalError.h"
#include "core/TextFields.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "world/MapCellGrid.h"

CTransportPointList g_TransportPointList;

namespace {

constexpr int kPointOperation = 41;
constexpr int kRecentOperation = 42;

// Both ends belong to the range. The ranges do not overlap, so their order does not matter; a map
// in a gap, such as 209, gets level 0.
struct LevelRange {
  int first;
  int last;
  int level;
};
constexpr LevelRange kLevels[] = {
    {1, 2, 10},     {3, 3, 45},     {4, 4, 55},     {9, 9, 10},     {201, 201, 30}, {202, 202, 35},
    {203, 203, 38}, {205, 205, 20}, {206, 208, 25}, {210, 218, 40}, {219, 219, 45}, {220, 221, 50},
    {230, 233, 50}, {234, 237, 55}, {238, 241, 60}, {242, 244, 65}, {245, 246, 70}, {247, 248, 75},
    {569, 569, 45}, {570, 570, 60}, {571, 571, 70}, {572, 572, 80}};

// The leading decimal number of a field (an optional sign, then digits); 0 when there is none,
// held within the range of int.
int DecimalField(const std::string& field) {
  std::size_t at = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (negative || (!field.empty() && field[0] == '+')) at = 1;
  long long value = 0;
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
    value = value * 10 + (field[at] - '0');
    // Held at the limit after every digit, so a long run of digits cannot overflow the wider type
    // either. "-12ab" gives -12, and "99999999999" gives 2147483647.
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

// The NUL-separated fields of a body; a terminator at the very end starts no field.
std::vector<std::string> Fields(const char* body, std::size_t length) {
  std::vector<std::string> fields;
  // ParsePara takes the length as an int, so a longer body is refused before the cast.
  if (body == nullptr || length == 0 || length > INT_MAX) return fields;
  ParsePara(fields, body, static_cast<int>(length), '\0');
  if (body[length - 1] == '\0' && !fields.empty()) fields.pop_back();
  return fields;
}

}  // namespace

CTransportPointList::~CTransportPointList() { FreePreview(); }

int CTransportPointList::RecommendedLevel(int mapId) {
  for (const LevelRange& range : kLevels) {
    if (mapId >= range.first && mapId <= range.last) return range.level;
  }
  return 0;
}

std::string CTransportPointList::DisplayText(int mapId, const std::string& name) {
  // These three maps show their bare name, though the table has levels for them. Map 206 gets the
  // suffix with level 25.
  if (mapId == 1 || mapId == 2 || mapId == 9) return name;
  return name + "，适合" + std::to_string(RecommendedLevel(mapId)) + "级";
}

void CTransportPointList::ParseList(const char* body, std::size_t length) {
  TRACE_SCOPE("CTransportPointList::ParseList");
  m_recent.clear();
  const std::vector<std::string> fields = Fields(body, length);
  // A body too short for a header field leaves that field's old value in place, while the recent
  // points are already cleared.
  if (fields.size() > 0) m_nListKey = DecimalField(fields[0]);
  if (fields.size() > 1) m_nCurrentMap = DecimalField(fields[1]);
  for (std::size_t i = 2; i < fields.size(); ++i) {
    // Points are numbered from 0 after the two header fields, so fields[4] becomes point 2.
    m_recent.push_back(RecentPoint{fields[i].c_str(), static_cast<int>(i - 2)});
  }
  // A list whose first point is missing or unnamed leaves the flag as it was; Clear puts it back
  // to 0.
  if (!m_recent.empty() && !m_recent.front().name.empty()) m_bHasRecent = 1;
}

void CTransportPointList::ParseDetails(const char* body, std::size_t length) {
  TRACE_SCOPE("CTransportPointList::ParseDetails");
  m_maps.clear();
  const std::vector<std::string> fields = Fields(body, length);
  // Three fields make one map: number, preview, name. An incomplete group at the end is dropped,
  // so 7 fields give 2 maps.
  for (std::size_t i = 0; i + 3 <= fields.size(); i += 3) {
    MapEntry entry;
    entry.mapId = DecimalField(fields[i]);
    entry.preview = DecimalField(fields[i + 1]);
    entry.text = DisplayText(entry.mapId, fields[i + 2].c_str());
    m_maps.push_back(std::move(entry));
  }
}

void CTransportPointList::Clear() {
  TRACE_SCOPE("CTransportPointList::Clear");
  m_recent.clear();
  m_maps.clear();
  m_nListKey = 0;
  m_nSelected = -1;
  FreePreview();
  m_nMapWidth = 0;
  m_nMapHeight = 0;
  m_bHasRecent = 0;
  m_nCurrentMap = 0;
}

void CTransportPointList::FreePreview() {
  tk::DeleteTexture(m_pPreview);
  m_wPicWidth = 0;
  m_wPicHeight = 0;
}

void CTransportPointList::LoadPreview(int preview) {
  TRACE_SCOPE("CTransportPointList::LoadPreview");
  // The old picture goes first, so a failed load leaves sizes of zero instead of the previous
  // map's.
  FreePreview();
  m_nMapWidth = 0;
  m_nMapHeight = 0;
  if (g_pMapCellGrid != nullptr && g_pMapCellGrid->LoadPreviewMap(preview)) {
    const MapRaster& raster = g_pMapCellGrid->GetPreviewMap();
    m_pPreview = tk::NewTexture();
    if (m_pPreview != nullptr && m_pPreview->CreateTex(raster.width, raster.height, raster.pixels.data()) != 0) {
      m_wPicWidth = raster.width;
      m_wPicHeight = raster.height;
    } else {
      tk::DeleteTexture(m_pPreview);
    }
  }
  // The map's size is read separately from the picture, so either can be present without the
  // other.
  if (!CMapCellGrid::ReadMapSize(preview, m_nMapWidth, m_nMapHeight)) {
    m_nMapWidth = 0;
    m_nMapHeight = 0;
  }
}

// Three decimal texts each end in NUL, then one flag character follows without one: 5, 100, 200
// with the team gives 2 + 4 + 4 + 1 = 11 bytes.
std::string CTransportPointList::PointRequest(int mapId, int x, int y, bool team) {
  std::string body;
  for (const int value : {mapId, x, y}) {
    body += std::to_string(value);
    body.push_back('\0');
  }
  body.push_back(team ? '1' : '0');
  return body;
}

std::string CTransportPointList::RecentRequest(int index, int listKey, bool team) {
#pragma pack(push, 1)
  // Unpacked, the compiler would pad around listKey and the size would no longer be 7. Index 3,
  // key 256 and the team give the bytes 03 00, 00 01 00 00, 01.
  struct Request {
    WORD index;
    std::int32_t listKey;
    BYTE team;
  };
#pragma pack(pop)
  static_assert(sizeof(Request) == 7, "a recent-point teleport is 7 bytes");
  const Request request{static_cast<WORD>(index), listKey, static_cast<BYTE>(team ? 1 : 0)};
  return std::string(reinterpret_cast<const char*>(&request), sizeof request);
}

void CTransportPointList::SendPointTeleport(bool team) const {
  TRACE_SCOPE("CTransportPointList::SendPointTeleport");
  const std::string body = PointRequest(m_chosen.mapId, m_nTargetX, m_nTargetY, team);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kPointOperation, body.data(), body.size());
}

void CTransportPointList::SendRecentTeleport(int index, bool team) const {
  TRACE_SCOPE("CTransportPointList::SendRecentTeleport");
  const std::string body = RecentRequest(index, m_nListKey, team);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kRecentOperation, body.data(), body.size());
}
