#pragma once
// What the renderer reads of the subsystems above it: the lightmap option, the
// player's state, the world's background flag and map property 19, the effects
// option, and the crash report's last source line. The world, the actors and
// the options install their answers; until then the renderer sees a world
// without a player, lightmaps on and effects shown.
#include <cstdint>
#include <functional>

// The user option that draws the ground's light layer (1 = on).
extern int32_t LightmapOption;

struct RendererQueries {
  // The world's player object exists and the first value of its state record is 3.
  std::function<bool()> isPlayerInState3;
  // The world's background flag (CWorld::BackgroundFlag) is 1.
  std::function<bool()> worldBackgroundFlag;
  // The current map has property 19 (the side-score overlay).
  std::function<bool()> isWorldProperty19Set;
  // The user option that shows effects (option 8).
  std::function<bool()> effectsOption;
};
// Installs the answers (empty members answer the defaults); returns the previous ones.
RendererQueries SetRendererQueries(RendererQueries queries);

// The answers in force (IsPlayerInState3, CWorld::BackgroundFlag,
// IsWorldProperty19Set and the effects option of the subsystems above).
bool QueryPlayerInState3();
bool QueryWorldBackgroundFlag();
bool QueryWorldProperty19();
bool QueryEffectsOption();

// The last source line and file the renderer reached before calls that may fail
// inside the device; the crash report prints them.
struct CrashBreadcrumbValues {
  int32_t line = 0;
  const char* file = "";
};
extern CrashBreadcrumbValues CrashBreadcrumb;
