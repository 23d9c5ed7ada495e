#include "housing/DoodadShow.h"

#include <algorithm>

#include "core/Audio.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/ToolkitRender.h"
#include "world/ActionQueue.h"
#include "world/MagicShowControl.h"

namespace {

constexpr DWORD kEffectFileBase = 80;
constexpr int kAnchorX = 128;  // the effects' pictures stand on (128, 152) of their frame
constexpr int kAnchorY = 152;
constexpr int kTakingTurns = 365;  // this magic's one-child stages pick their children in turn
constexpr int kShowSoundKind = 6;
constexpr int kFarOffScreen = 1280;  // pixels outside the screen where a stage on the cell ends
constexpr int kHoldTicks = 250;    // a held show keeps its last frame this long past its frames
// Flags of a show: it ends at its next tick; it holds its stages' last frames.
constexpr DWORD kShowEnding = 0x10000000;
constexpr DWORD kShowHolds = 0x20000000;
constexpr DWORD kQueuesNothing = kStageRows | kStageTop;
constexpr DWORD kBackStage = kStageFront;  // drawn before the piece
constexpr DWORD kFollowsPiece = kStageOnCaster | kStageOnTarget;

int CountSiblings(const StageNode* first) {
  int count = 0;
  for (const StageNode* stage = first; stage != nullptr; stage = stage->sibling) ++count;
  return count;
}

bool StandsAtOrigin(DWORD flags) {
  return (flags & kFollowsPiece) == 0 && ((flags & kStageFlies) != 0 || (flags & kStageFixed) == 0);
}

bool FarOffScreen(POINT at) {
  return at.x < -kFarOffScreen || at.y < -kFarOffScreen || at.x > tk::ScreenWidth() + kFarOffScreen ||
         at.y > tk::ScreenHeight() + kFarOffScreen;
}

// A stage on the piece's cell ends when the cell lies too far from the player, or when the point
// it stands on lies far outside the screen: the piece's sub-cell offsets can carry that point
// well beyond its cell.
bool TooFar(DWORD flags, int listenerX, int listenerY, int cellX, int cellY, POINT at) {
  if ((flags & kFollowsPiece) != 0 || StandsAtOrigin(flags)) return false;
  const int across = listenerX - cellX;
  const int down = listenerY - cellY;
  return across > 13 || across < -14 || down > 14 || down < -14 || FarOffScreen(at);
}

}  // namespace

CDoodadShow::CDoodadShow(int magic, DWORD flags, bool flipped) : m_magic(magic), m_flags(flags), m_flipped(flipped) {
  TRACE_SCOPE("CDoodadShow::CDoodadShow");
  const MagicRecord* record = magic != 0 ? GetMagicShowControl().GetMagic(magic) : nullptr;
  if (record == nullptr || record->root == nullptr) return;
  if ((record->flags & kMagicOnRequest) != 0 && (flags & kMagicOnRequest) == 0) return;
  for (const StageNode* stage = StartingStages(record->root->child, flags); stage != nullptr; stage = stage->sibling)
    AddNode(stage);
}

void CDoodadShow::End() { m_flags |= kShowEnding; }

bool CDoodadShow::IsEnding() const { return (m_flags & kShowEnding) != 0; }

void CDoodadShow::AddStages(const StageNode* first, bool oneOfThem) {
  if (!oneOfThem) {
    for (const StageNode* stage = first; stage != nullptr; stage = stage->sibling) AddNode(stage);
    return;
  }
  const int count = CountSiblings(first);
  if (count == 0) return;
  const int chosen = m_magic == kTakingTurns ? m_turn++ % count : Rand() % count;
  const StageNode* stage = first;
  for (int i = 0; i < chosen; ++i) stage = stage->sibling;
  AddNode(stage);
}

void CDoodadShow::AddNode(const StageNode* stage) {
  const EffectRecord* effect = GetMagicShowControl().GetEffectEntry(static_cast<int>(stage->effect));
  // A stage without pictures has nothing to play; its children follow at once.
  if (effect == nullptr || effect->frames == 0) {
    AddStages(stage->child, (stage->flags & kStageOneChild) != 0);
    return;
  }
  m_nodes.push_back({stage, effect, 0, std::max(1, static_cast<int>(effect->duration)) * GetFrameFactor()});
}

int CDoodadShow::Frame(const Node& node, int ticks) {
  return static_cast<int>(static_cast<long long>(node.effect->frames) * ticks / node.frameTime);
}

bool CDoodadShow::IsHeld(const Node& node) const {
  return (m_flags & kShowHolds) != 0 && node.ticks <= node.effect->frames + kHoldTicks * GetFrameFactor();
}

void CDoodadShow::Tick(int listenerX, int listenerY, int cellX, int cellY, POINT at) {
  TRACE_SCOPE("CDoodadShow::Tick");
  if (IsEnding()) {
    m_nodes.clear();
    return;
  }
  std::vector<Node> running;
  std::vector<const StageNode*> finished;
  for (Node& node : m_nodes) {
    const DWORD flags = node.stage->flags;
    const int frames = node.effect->frames;
    const int before = Frame(node, node.ticks);
    ++node.ticks;
    const int frame = Frame(node, node.ticks);
    // A stage too far away ends unheard.
    if (TooFar(flags, listenerX, listenerY, cellX, cellY, at)) continue;
    if (node.ticks == 1 || ((flags & kStageSoundEachPass) != 0 && frame / frames != before / frames))
      PlayPositionedSound(kShowSoundKind, node.effect->id, listenerX, listenerY, cellX, cellY);
    if (frame < frames || IsHeld(node))
      running.push_back(node);
    else if ((m_flags & kShowHolds) == 0)
      finished.push_back(node.stage);
  }
  m_nodes = std::move(running);
  for (const StageNode* stage : finished) AddStages(stage->child, (stage->flags & kStageOneChild) != 0);
}

void CDoodadShow::Draw(const Place& place, bool back) const {
  for (const Node& node : m_nodes) {
    const DWORD flags = node.stage->flags;
    if ((flags & kQueuesNothing) != 0 || ((flags & kBackStage) != 0) != back) continue;
    const EffectRecord& effect = *node.effect;
    int frame = Frame(node, node.ticks);
    // A held stage stays on its last frame, a looping one goes on round.
    if (frame >= effect.frames && (flags & kStageLoops) == 0) frame = effect.frames - 1;
    const int inPass = frame % effect.frames;
    const int picture = effect.base + 1 + (effect.stride > 0 ? inPass % effect.stride : inPass);
    const bool atOrigin = StandsAtOrigin(flags);
    tex_show_t tex{};
    tex.image = (static_cast<DWORD>(effect.file) + kEffectFileBase) << 16 | static_cast<WORD>(picture);
    tex.first = tex.last = tex.image;
    tex.blend = effect.blend;
    tex.x = (atOrigin ? place.originX : place.pieceX) + effect.dx - kAnchorX;
    tex.y = (atOrigin ? place.originY : place.pieceY) + effect.dy - kAnchorY;
    tex.scale = m_flipped ? -1.0f : 1.0f;
    tex.colour = 0xFFFFFFFF;
    DrawTexShow(&tex);
  }
}
