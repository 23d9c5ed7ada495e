// The fixed-point teleporter's data from the server: the points teleported to recently, the
// maps that can be chosen with their recommended levels, and the current choice (map, preview
// picture, target, teleport mode). House operation 40 fills the recent points, operation 38
// (selector 1) the map list; the teleporter windows read and set the rest.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"

class ITexture;

class CTransportPointList {
 public:
  struct RecentPoint {
    std::string name;
    int index = 0;  // place in the message, from 0
  };
  struct MapEntry {
    int preview = 0;
    int mapId = 0;
    std::string text;  // name, and for most maps its recommended level
  };
  enum Mode : int { kModePoint = 0, kModeRecent = 1 };

  CTransportPointList() = default;
  ~CTransportPointList();
  CTransportPointList(const CTransportPointList&) = delete;
  CTransportPointList& operator=(const CTransportPointList&) = delete;

  // Operation 40: list key, current map id, then one name per recent point (NUL-separated
  // decimal fields; a field without digits reads 0).
  void ParseList(const char* body, std::size_t length);
  // Operation 38 with selector 1, the selector taken off: triples {map id, preview, name}; an
  // incomplete last triple is dropped.
  void ParseDetails(const char* body, std::size_t length);
  void Clear();
  // Loads a map's preview picture and its size in cells (0 x 0 when unknown).
  void LoadPreview(int preview);
  void FreePreview();

  // The recommended level of a map (0 for a map outside the table).
  static int RecommendedLevel(int mapId);
  // A map entry's display text.
  static std::string DisplayText(int mapId, const std::string& name);
  // The body of operation 41: map, x, y as decimal texts each ending in NUL, then the digit.
  static std::string PointRequest(int mapId, int x, int y, bool team);
  // The body of operation 42: {u16 recent index, u32 list key, u8 team}.
  static std::string RecentRequest(int index, int listKey, bool team);
  // Sends operation 41 for the chosen map and target, or 42 for the selected recent point.
  void SendPointTeleport(bool team) const;
  void SendRecentTeleport(int index, bool team) const;

  std::vector<RecentPoint> m_recent;
  std::vector<MapEntry> m_maps;
  int m_nListKey = 0;
  int m_nSelected = -1;
  ITexture* m_pPreview = nullptr;
  WORD m_wPicWidth = 0;
  WORD m_wPicHeight = 0;
  int m_nMapWidth = 0;
  int m_nMapHeight = 0;
  MapEntry m_chosen;
  int m_nMode = kModePoint;
  int m_nTargetX = 0;
  int m_nTargetY = 0;
  BYTE m_bHasRecent = 0;
  int m_nCurrentMap = 0;
  // Shared by the teleporter windows: whether a target may be chosen (not while a
  // confirmation is open).
  bool m_bChoosingAllowed = false;
};

extern CTransportPointList g_TransportPointList;
