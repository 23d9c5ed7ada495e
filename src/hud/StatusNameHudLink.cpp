// The buff row's names: the status-name table that the item tips word the extra attributes
// with. An entry may have an empty name or suffix; only an index without an entry has none.
#include <optional>

#include "hud/HudHooks.h"
#include "items/CtrlTip.h"
#include "hud/Wiring.h"

void InstallStatusNameHud() {
  GetHudHooks().statusName = [](int index) -> std::optional<StatusNameEntry> {
    const StatusName& entry = StatusNameTable(index);
    if (entry.prefix == nullptr || entry.suffix == nullptr) return std::nullopt;
    return StatusNameEntry{entry.prefix, entry.suffix, entry.flags};
  };
}
