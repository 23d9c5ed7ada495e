// The flying effects: small pictures that fly from one screen point to another (a soul absorbed
// into the panel, a crystal taken). One program-wide list, empty at start; the effects are
// appended in the order they start and drawn by the world view.
#pragma once

#include <vector>

struct FlyEffect {
  int endX = 0;
  int endY = 0;
  int startX = 0;
  int startY = 0;
  int kind = 0;
};

void AddFlyEffect(int endX, int endY, int startX, int startY, int kind);
std::vector<FlyEffect>& FlyEffects();
