// A magic show playing on a piece of furniture: the magic's stages of the world's effect tables,
// each running stage a node that counts its frames, hands over to its child stages when it has
// played through and is drawn before the piece (back stages) or after it.
#pragma once

#include <vector>

#include "platform/Types.h"

struct StageNode;
struct EffectRecord;

class CDoodadShow {
 public:
  // Where the piece stands on the screen this frame, and the view's origin there.
  struct Place {
    int pieceX;
    int pieceY;
    int originX;
    int originY;
  };

  // A show of the magic; none (IsOver) when the magic has no record or no stage, or plays only
  // for the player.
  explicit CDoodadShow(int magic);

  int GetMagic() const { return m_magic; }
  bool IsOver() const { return m_nodes.empty(); }
  // One frame: every node advances; a node past its last frame gives way to its children.
  void Tick();
  // The pictures of the back stages (drawn before the piece) or of the others.
  void Draw(const Place& place, bool back) const;

 private:
  struct Node {
    const StageNode* stage;
    const EffectRecord* effect;
    int ticks;
    int frameTime;
  };
  // Nodes for a stage and its siblings (only one of them for a one-child stage).
  void AddStages(const StageNode* first, bool oneOfThem);
  void AddNode(const StageNode* stage);
  int Frame(const Node& node) const;

  int m_magic;
  int m_turn = 0;  // the next child of a stage whose children take turns
  std::vector<Node> m_nodes;
};
