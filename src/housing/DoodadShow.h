// A magic show playing on a piece of furniture: the magic's stages of the world's effect tables,
// each running stage a node that counts its frames, plays its sound, hands over to its child
// stages when it has played through and is drawn before the piece (back stages) or after it.
// The piece casts the show on itself: stages anchored on a cell stand on the piece's cell.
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

  // A show of the magic with start flags (0x100 starts at the first looping stage, 0x20000000
  // holds the last frames, 0x8000000 admits a magic played only on request), drawn mirrored for
  // a piece facing right; none (IsOver) when the magic has no record or no stage, or plays only
  // on request.
  CDoodadShow(int magic, DWORD flags, bool flipped);

  int GetMagic() const { return m_magic; }
  bool IsOver() const { return m_nodes.empty(); }
  // Marks the show ending: its nodes end at the next tick.
  void End();
  bool IsEnding() const;
  // One frame on the piece's cell, heard at the player's cell, the piece standing at a screen
  // point: every node advances; a node past its last frame gives way to its children.
  void Tick(int listenerX, int listenerY, int cellX, int cellY, POINT at);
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
  static int Frame(const Node& node, int ticks);
  // Whether a node is past its last frame and held there, and whether the hold is over.
  bool IsHeld(const Node& node) const;

  int m_magic;
  DWORD m_flags;
  bool m_flipped;
  int m_turn = 0;  // the next child of a stage whose children take turns
  std::vector<Node> m_nodes;
};
