#include "housing/DoodadShow.h"

#include <algorithm>

#include "core/Trace.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "world/ActionQueue.h"
#include "world/MagicShowControl.h"

namespace {

constexpr int kEffectFileBase = 80;
constexpr int kAnchorX = 128;  // the effects' pictures stand on (128, 152) of their frame
constexpr int kAnchorY = 152;
constexpr int kTakingTurns = 365;  // this magic's one-child stages pick their children in turn
constexpr DWORD kQueuesNothing = kStageRows | kStageTop;
constexpr DWORD kBackStage = kStageFront;  // drawn before the piece
constexpr DWORD kFollowsPiece = kStageOnCaster | kStageOnTarget;

int CountSiblings(const StageNode* first) {
  int count = 0;
  for (const StageNode* stage = first; stage != nullptr; stage = stage->sibling) ++count;
  return count;
}

}  // namespace

CDoodadShow::CDoodadShow(int magic) : m_magic(magic) {
  TRACE_SCOPE("CDoodadShow::CDoodadShow");
  const MagicRecord* record = magic != 0 ? GetMagicShowControl().GetMagic(magic) : nullptr;
  if (record == nullptr || record->root == nullptr || (record->flags & kMagicOnRequest) != 0) return;
  AddStages(record->root->child, false);
}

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

int CDoodadShow::Frame(const Node& node) const {
  return static_cast<int>(static_cast<long long>(node.effect->frames) * node.ticks / node.frameTime);
}

void CDoodadShow::Tick() {
  TRACE_SCOPE("CDoodadShow::Tick");
  std::vector<Node> running;
  std::vector<const StageNode*> finished;
  for (Node& node : m_nodes) {
    ++node.ticks;
    if (Frame(node) < node.effect->frames)
      running.push_back(node);
    else
      finished.push_back(node.stage);
  }
  m_nodes = std::move(running);
  for (const StageNode* stage : finished) AddStages(stage->child, (stage->flags & kStageOneChild) != 0);
}

void CDoodadShow::Draw(const Place& place, bool back) const {
  for (const Node& node : m_nodes) {
    const DWORD flags = node.stage->flags;
    if ((flags & kQueuesNothing) != 0 || ((flags & kBackStage) != 0) != back) continue;
    const bool atOrigin = (flags & kFollowsPiece) == 0 && ((flags & kStageFlies) != 0 || (flags & kStageFixed) == 0);
    const EffectRecord& effect = *node.effect;
    const int picture = Frame(node) % effect.frames + effect.base + 1;
    ITexture* texture = tk::GetTex(effect.file + kEffectFileBase, picture);
    if (texture == nullptr) continue;
    const int x = (atOrigin ? place.originX : place.pieceX) + effect.dx - kAnchorX;
    const int y = (atOrigin ? place.originY : place.pieceY) + effect.dy - kAnchorY;
    tk::SetDrawMode(effect.blend);
    tk::DrawTextureNL(x, y, texture, 0xFFFFFFFF);
    tk::SetDrawMode(0);
  }
}
