/*
 * Reads a route file of maps and jump points into a graph and answers which jumps lead from one
 * map to another. Maps are grouped under node numbers, and jump lines become edges between nodes,
 * so the map section has to come before the jumps that name its maps. FindRoute translates maps to
 * nodes, lets Search walk the edges and turns the collected legs round. Loading replaces whatever
 * the graph held before.
 */
#include "world/JumpPointGraph.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/StaticData.h"

namespace {
// A jump line's point joins the edge last added when its first point lies this close on both axes.
constexpr int kSameJumpRange = 12;
}  // namespace

bool JumpPointGraph::Load(const char* path) {
  TRACE_SCOPE("JumpPointGraph::Load");
  Clear();
  std::string bytes;
  if (!ReadRouteFile(path, bytes)) return false;
  LoadBytes(std::move(bytes));
  return true;
}

void JumpPointGraph::LoadBytes(std::string bytes) {
  Clear();
  // The file stores every byte inverted, so 0xA4 becomes 0x5B, the '[' that opens a header.
  for (char& c : bytes) c = static_cast<char>(~static_cast<unsigned char>(c));
  Parse(bytes);
}

void JumpPointGraph::Clear() {
  m_maps.clear();
  m_nodes.clear();
}

void JumpPointGraph::Parse(std::string_view text) {
  TRACE_SCOPE("JumpPointGraph::Parse");
  Section section = Section::None;
  for (std::string_view view : SplitRouteLines(text)) {
    char line[kRouteLineLimit];
    std::memcpy(line, view.data(), view.size());
    line[view.size()] = '\0';
    if (line[0] == ';') continue;
    if (line[0] == '[') {
      const std::string_view header(line, view.size());
      // Text after the last bracket is ignored. An unknown header selects no section, so its lines
      // are skipped until the next header.
      const std::size_t close = header.rfind(']');
      const std::string_view name = close == std::string_view::npos ? header : header.substr(0, close + 1);
      section = name == "[JUMPPOINT]" ? Section::Jumps : name == "[MAPLOAD]" ? Section::Maps : Section::None;
      continue;
    }
    if (section == Section::Maps) ParseMapLine(line);
    else if (section == Section::Jumps) ParseJumpLine(line);
  }
}

void JumpPointGraph::ParseMapLine(const char* line) {
  int map = 0;
  int node = 0;
  int unused = 0;
  char name[kRouteLineLimit];
  // Three fields are enough; the fourth may be missing.
  if (std::sscanf(line, "%d    ,%255s          %d       ,%d", &map, name, &node, &unused) < 3) return;
  // The first line for a map wins. Node 0 doubles as the answer for an unknown map.
  if (NodeOfMap(map) != 0) return;
  m_maps.push_back(MapEntry{map, node});
}

void JumpPointGraph::ParseJumpLine(const char* line) {
  int fromMap = 0;
  int toMap = 0;
  Jump jump;
  if (std::sscanf(line, "%d  %d,%d -> %d  %d,%d", &fromMap, &jump.point.x, &jump.point.y, &toMap, &jump.landing.x,
                  &jump.landing.y) != 6)
    return;
  // The sign of a node number is dropped, so -5 and 5 are the same node.
  const int source = std::abs(NodeOfMap(fromMap));
  const int target = std::abs(NodeOfMap(toMap));
  if (source == 0 || target == 0) return;
  Node& node = NodeFor(source);
  if (!node.edges.empty()) {
    // Only the newest edge is compared, and always by its first point, so a row of points cannot
    // drift: after a first x of 100, 112 still joins and 113 opens a new edge.
    Edge& last = node.edges.back();
    const Jump& first = last.points.front();
    if (last.sourceNode == source && last.targetNode == target && std::abs(first.point.x - jump.point.x) <= kSameJumpRange &&
        std::abs(first.point.y - jump.point.y) <= kSameJumpRange) {
      last.points.push_back(jump);
      return;
    }
  }
  node.edges.push_back(Edge{source, target, fromMap, toMap, WalkLeg::kExact, {jump}});
}

int JumpPointGraph::NodeOfMap(int map) const {
  for (const MapEntry& entry : m_maps)
    if (entry.map == map) return entry.node;
  return 0;
}

const JumpPointGraph::Node* JumpPointGraph::FindNode(int number) const {
  for (const Node& node : m_nodes)
    if (node.number == number) return &node;
  return nullptr;
}

JumpPointGraph::Node& JumpPointGraph::NodeFor(int number) {
  for (Node& node : m_nodes)
    if (node.number == number) return node;
  m_nodes.push_back(Node{number, {}});
  return m_nodes.back();
}

// Depth-first search that tries direct edges before going deeper, so the route found need not be
// the shortest. Legs are added while returning, last leg first. Visited nodes stay marked after a
// dead end, which ends cycles.
bool JumpPointGraph::Search(int number, int targetNode, std::vector<int>& visited, std::vector<WalkLeg>& legs) const {
  const Node* node = FindNode(number);
  if (node == nullptr) return false;
  visited.push_back(number);
  auto legOf = [](const Edge& edge) {
    const Jump& jump = edge.points.front();
    return WalkLeg{edge.sourceMap, edge.targetMap, edge.flags, jump.point, jump.landing};
  };
  for (const Edge& edge : node->edges) {
    if (edge.targetNode != targetNode) continue;
    legs.push_back(legOf(edge));
    return true;
  }
  for (const Edge& edge : node->edges) {
    if (std::find(visited.begin(), visited.end(), edge.targetNode) != visited.end()) continue;
    if (FindNode(edge.targetNode) == nullptr) continue;
    if (Search(edge.targetNode, targetNode, visited, legs)) {
      legs.push_back(legOf(edge));
      return true;
    }
  }
  return false;
}

// The coordinates play no part; only the maps' nodes decide. On failure legs is left empty.
bool JumpPointGraph::FindRoute(int fromMap, int, int, int toMap, int, int, std::vector<WalkLeg>& legs) const {
  TRACE_SCOPE("JumpPointGraph::FindRoute");
  legs.clear();
  const int from = std::abs(NodeOfMap(fromMap));
  const int to = std::abs(NodeOfMap(toMap));
  if (from == 0 || to == 0) return false;
  std::vector<int> visited;
  if (!Search(from, to, visited, legs)) return false;
  std::reverse(legs.begin(), legs.end());
  return true;
}

JumpPointGraph& GetJumpPointGraph() {
  static JumpPointGraph graph;
  return graph;
}

namespace {
const DataStep kLoadJumpPoints(DataStage::Startup, 275, [] { GetJumpPointGraph().Load(); });
}  // namespace
