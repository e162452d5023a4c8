#pragma once
// What the character windows (the render-target window 293 and the
// equipment preview 294) read of the client: a dressed figure's appearance,
// its drawing over a window, the player's own look and the worn headgears.
// The composition root fills it over the character renderer; tests hand in
// their own.
#include <cstdint>
#include <vector>

#include "3dlib/RenderPrim.h"

class UIWindow;

namespace ui {

// The appearance of a figure (view ids, palettes, styles).
struct FigureLook {
  int32_t job = 0, race = 0, sex = 0, head = 0;
  int32_t bodyPalette = 0, headPalette = 0;
  int32_t headgearLower = 0, headgearUpper = 0, headgearMiddle = 0;
  int32_t garment = 0;
  int32_t alternateBody = 0, bodyStyle = 0;
  bool operator==(const FigureLook&) const = default;
};

// A worn headgear record: its equipment slot (0 lower, 8 upper, 9 middle),
// whether it is the costume record, its view id and its equip location.
struct WornHeadgear {
  int slot = 0;
  bool costume = false;
  int32_t view = 0;
  int32_t location = 0;
};

class CharacterFigureFacts {
 public:
  virtual ~CharacterFigureFacts() = default;
  // Draws the figure through the character renderer as a window target of
  // the window's size: feet at the window's middle moved by the offsets.
  virtual void DrawTargetFigure(UIWindow& window, const FigureLook& look, int action, int motion) = 0;
  // Draws the figure as a window draws a dressed character (sprite quads
  // over the window, scaled by the job's body scale), feet at (x, y).
  virtual void DrawWindowFigure(UIWindow& window, const FigureLook& look, int x, int y, int action, int motion) = 0;
  // Launches the window's effect at the figure's feet; false when none.
  virtual bool LaunchWindowEffect(int effectId) = 0;
  virtual void RemoveWindowEffects() = 0;
  // The quads the window's effects handed back since the last call, the
  // figure's feet at (0, 0).
  virtual std::vector<RenderPrimQuad> WindowEffectQuads() = 0;
  // Whether the game mode runs with a world.
  virtual bool GameWorld() = 0;
  // The player's own look; false without a player actor.
  virtual bool PlayerLook(FigureLook* out) = 0;
  virtual std::vector<WornHeadgear> WornHeadgears() = 0;
  // The view id of an item that carries none of its own.
  virtual int32_t ItemView(int32_t itemId) = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
};

}  // namespace ui
