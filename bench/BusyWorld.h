// The busy world frame that two benchmarks share: 50 actors (players with names and monsters)
// all with HP bars, 20 running effects (the kit's looping status aura on 20 actors), the scene
// light with eight light sources and light spots on the map, and rain, on the world rig's
// 1024 x 768 screen over the kit's map "101".
#pragma once

#include <cstdio>
#include <memory>

#include "WorldBenchRig.h"
#include "world/Light.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/SimpleCharacter.h"
#include "world/Weather.h"

namespace busyworld {

using worldbench::WorldRig;

constexpr int kActors = 50;
constexpr int kLights = 8;
constexpr int kEffects = 20;

inline void Populate(WorldRig& rig) {
  for (int i = 0; i < kActors; ++i) {
    const int x = 14 + (i % 10) * 2, y = 10 + (i / 10) * 4;
    CSimpleCharacter* node = nullptr;
    if (i % 2 == 0) {
      node = rig.AddPlayer(100 + i, x, y, i % 8);
    } else {
      LooksRecord looks{};
      looks.kind = kNodeMonster;
      looks.body = 100;
      node = rig.AddActor(100 + i, x, y, i % 8, looks);
    }
    if (node == nullptr) continue;
    std::snprintf(node->m_record.texts.name, sizeof(node->m_record.texts.name), "角色%d", i);
    node->SetBarValue(static_cast<WORD>(40 + i));
  }
  // The shows an earlier run left point into the tables that the load replaces.
  GetMagicShowControl().ClearShows();
  GetMagicShowControl().LoadDescFile("../data/magicfile.mag");
  // Light spots on a few cells around the own tile.
  for (int i = 0; i < 6; ++i) {
    if (MapCell* cell = rig.Grid().GetCell(18 + 2 * i, 18 + (i % 3)))
      cell->dwObject = 0x02000000 | (static_cast<DWORD>(i % 2) << 20) | (static_cast<DWORD>(i) << 16);
  }
}

// The scene light and the weather for the run.
class Scene {
 public:
  explicit Scene(bool lightOn) {
    g_pLight = light_.get();
    g_pWeather = weather_.get();
    light_->Resize(worldbench::kWidth, worldbench::kHeight, 16);
    light_->Enable(lightOn);
    for (int i = 0; i < kLights; ++i) {
      LightSource source;
      source.kind = 1 + i % 3;
      source.x1 = 100 + 110 * i;
      source.y1 = 200 + 40 * (i % 4);
      source.x2 = 40;
      source.y2 = 20;
      source.inner = 24;
      source.outer[0] = source.outer[1] = 80;
      source.colour = 0x00604020;
      light_->AddLight(source);
    }
    light_->SetAmbient(0xFF606070);
    weather_->Init(worldbench::kWidth, worldbench::kHeight);
    weather_->SetType(1);
  }
  ~Scene() {
    g_pLight = nullptr;
    g_pWeather = nullptr;
  }

  // The light map is computed again every frame, as when the lights move.
  void Relight() {
    light_->AddDirtyRect(nullptr);
    light_->Render();
  }

 private:
  std::unique_ptr<CLight> light_ = std::make_unique<CLight>();
  std::unique_ptr<CWeather> weather_ = std::make_unique<CWeather>();
};

// The world rig with the actors, the shows running and every image in.
class BusyWorld {
 public:
  BusyWorld() : rig_(Populate) {
    for (int i = 0; i < kEffects; ++i) {
      const DWORD actor = 100 + static_cast<DWORD>(i);
      CreateMagicOnView(datakit::magic::kStatusAura, 0, actor, actor);
    }
    for (int i = 0; i < 20; ++i) rig_.Frame(true);
  }
  WorldRig& Rig() { return rig_; }

 private:
  WorldRig rig_;
};

// Mean seconds of one busy frame with the light on, the light map computed again every frame.
inline double MeanFrameSeconds(int frames) {
  Scene scene(true);
  BusyWorld world;
  return worldbench::MeanSeconds(frames, [&] {
    scene.Relight();
    world.Rig().Frame(true);
  });
}

}  // namespace busyworld
