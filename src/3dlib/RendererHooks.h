#pragma once
// What the renderer asks of the subsystems above it: the player's state, the
// world's background flag and map property 19, and the effects option. The
// world, the actors and the options install their answers; until then the
// renderer sees a world without a player and effects shown.
#include <functional>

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
