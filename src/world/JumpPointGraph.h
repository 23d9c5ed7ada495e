// The jump points between maps, read once from the jump-point file: which map joins which at
// what tile, searched depth-first for a chain of jumps (the first chain found, not the
// shortest). Built at start-up and read on the UI thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/RouteFiles.h"
#include "world/WalkTypes.h"

class JumpPointGraph {
 public:
  struct MapEntry {
    int map;
    int node;
  };
  struct Jump {
    PathPoint point;    // on the source map
    PathPoint landing;  // on the target map
  };
  struct Edge {
    int sourceNode;
    int targetNode;
    int sourceMap;
    int targetMap;
    int flags;  // 4: the jump changes map
    std::vector<Jump> points;
  };
  struct Node {
    int number;
    std::vector<Edge> edges;
  };

  // An empty graph; Load fills it.
  JumpPointGraph() = default;

  // Reads the jump-point file; a missing file leaves the graph empty.
  bool Load(const char* path = kJumpPointFile);
  // Reads a jump-point file's bytes (inverted) into the graph, replacing what was there.
  void LoadBytes(std::string bytes);
  // Reads the decoded text of a jump-point file into the graph (added to what is there).
  void Parse(std::string_view text);
  void Clear();

  // A chain of jumps from one map to another, in walking order, each leg carrying its edge's
  // first point; false when none.
  bool FindRoute(int fromMap, int x, int y, int toMap, int toX, int toY, std::vector<WalkLeg>& legs) const;

  const std::vector<MapEntry>& GetMaps() const { return m_maps; }
  const std::vector<Node>& GetNodes() const { return m_nodes; }
  int NodeOfMap(int map) const;

 private:
  enum class Section { None, Jumps, Maps };
  void ParseMapLine(const char* line);
  void ParseJumpLine(const char* line);
  const Node* FindNode(int number) const;
  Node& NodeFor(int number);
  bool Search(int node, int targetNode, std::vector<int>& visited, std::vector<WalkLeg>& legs) const;

  std::vector<MapEntry> m_maps;
  std::vector<Node> m_nodes;
};

// The one graph of the process, loaded at start-up.
JumpPointGraph& GetJumpPointGraph();
