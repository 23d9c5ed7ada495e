// The pictures of the pet kinds in the interface package: the picture id of a kind is the base
// of its frames; frame 1 shows the pet at rest, and that is the picture pet goods show.
#pragma once

// The pet looks pictures: package 6, a pet's looks number from 6000.
inline constexpr int kPetPicturePackage = 6;
inline constexpr int kPetPictureBase = 6000;

// The picture id of a pet kind: kinds 0-9 three pictures apart from 1355, kinds 10-26 six apart
// from 3534, kinds 42 and 43 share 6984, any other kind six apart from 6738.
int GetPetTexId(int kind);

// The picture a pet good of the kind shows (its picture id + 1).
inline int PetGoodPicture(int kind) { return GetPetTexId(kind) + 1; }
