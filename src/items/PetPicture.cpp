/*
 * Maps a pet kind to its picture id; kind 10 gives 3594.
 */
#include "items/PetPicture.h"

int GetPetTexId(int kind) {
  if (kind >= 0 && kind <= 9) return 3 * kind + 1355;
  if (kind >= 10 && kind <= 26) return 6 * kind + 3534;
  if (kind == 42 || kind == 43) return 6984;
  return 6 * kind + 6738;
}
