#include "items/PetWardrobeHooks.h"

PetWardrobeHooksTable& PetWardrobeHooks() {
  static PetWardrobeHooksTable table;
  return table;
}
