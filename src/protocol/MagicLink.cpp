// The effects the message handlers reach: shows made on the world view with the fields a
// handler sets, skill stages started on an actor, shows ended by their keys, and the own casts'
// confirmations, refusals and request stamps.
#include "gamedata/DataBlocks.h"
#include "protocol/ProtocolServices.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MagicView.h"
#include "world/SimpleCharacter.h"
#include "protocol/Wiring.h"

namespace {

// Fills the effect slots of the protocol services with functions that work on the magic show
// control and on the actors. InstallMagicLink has to run before a message handler relies on these
// slots. The functions capture nothing and fetch the control anew on each call, so the lasting
// state stays in the world objects.
constexpr DWORD kConfirmedUse = 2;

}  // namespace

void InstallMagicLink() {
  ProtocolServices& services = GetProtocolServices();
  services.createMagicOnView = [](int effect, DWORD flags, DWORD object, DWORD target, const MagicShowFields& fields) {
    magic_show_t* last = CreateMagicOnView(effect, flags, object, target);
    if (last == nullptr) return false;
    magic_ref_count_t& ref = *last->ref;
    for (int i = 0; i < 3; ++i) ref.values[i] = static_cast<WORD>(fields.values[i]);
    // One effect can consist of several shows that share one ref, while the creation call returns
    // a single show. Walking the running list and comparing ref addresses reaches the others too.
    for (magic_show_t* show = GetMagicShowControl().GetRunning(); show != nullptr; show = show->next) {
      if (show->ref != &ref) continue;
      // Two zero widths mean none were given and the created position stays; if either is nonzero,
      // both coordinates are replaced.
      if (fields.widths[0] != 0.0f || fields.widths[1] != 0.0f) {
        show->x = fields.widths[0];  // the counting bars' widths per tick
        show->y = fields.widths[1];
      }
      show->y -= static_cast<float>(fields.raise);
      show->vx = fields.speeds[0];
      show->vy = fields.speeds[1];
      show->blasted = fields.startValues[0];
      show->value = fields.startValues[1];
    }
    return true;
  };
  services.createStage = [](DWORD object, int effect, int fromX, int fromY, int toX, int toY) {
    (void)fromX, (void)fromY;
    CMagicStageAttack* stage = CreateStage(object, effect);
    if (stage == nullptr) return;
    // Packs the target tile with y in the high word and x in the low word: x 100, y 200 gives
    // 13107300.
    const DWORD finalTile = (static_cast<DWORD>(toY & 0xFFFF) << 16) | static_cast<DWORD>(toX & 0xFFFF);
    stage->Start(object, toX, toY, finalTile);
    StageActor actor = StageActor::Find(object);
    // The stage goes to the own character first, otherwise to the node found; with neither to take
    // it, it is deleted here.
    if (actor.own != nullptr) actor.own->SetMagicCase(stage);
    else if (actor.node != nullptr) actor.node->SetMagicCase(stage);
    else delete stage;
  };
  services.endShowByKeys = [](DWORD object, int key1, int key2) {
    CMagicShowControl& control = GetMagicShowControl();
    // The last argument is the show to continue after, so each turn finds the next match until
    // none is left.
    for (magic_show_t* show = control.FindShowByKeys(object, key1, key2, nullptr); show != nullptr;
         show = control.FindShowByKeys(object, key1, key2, show))
      CMagicShowControl::SetShowFlags(show, kMagicEnding);
  };
  services.confirmMagicUse = [](int skill) { GetMagicShowControl().SetLastUseFlags(skill, kConfirmedUse); };
  services.restoreLastMagicUse = [](int skill) { GetMagicShowControl().RestoreLastMagicUse(skill); };
  services.stampUse = [](int kind) { GetMagicShowControl().StampUse(kind); };
  services.effectFrameDuration = [](int effect) {
    const EffectRecord* record = GetMagicShowControl().GetEffectEntry(effect);
    return record != nullptr ? static_cast<int>(record->duration) : 0;
  };
}
