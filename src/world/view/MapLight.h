#pragma once
// The light of the current map, kept by the world: the direction and the
// diffuse and ambient colours of the world file (with which the ground and the
// models bake their colours once), and the values drawing multiplies in every
// frame: the map ambience's light levels (1.0 in normal light, lowered by
// night fading and flashes), its copy of the ambient colour, its lightmap-off
// flag, and the player's darkness state.
#include "math/Math3d.h"

struct MapLight {
  C3dVector direction;
  C3dVector diffuse{1.0f, 1.0f, 1.0f};
  C3dVector ambient{0.3f, 0.3f, 0.3f};

  float levels[3] = {1.0f, 1.0f, 1.0f};  // red, green, blue
  C3dVector ambientColor{0.3f, 0.3f, 0.3f};
  bool lightmapOff = false;
  bool playerDarkness = false;
};
