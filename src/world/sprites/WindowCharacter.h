#pragma once
// The layers of a dressed character drawn inside a window (character
// selection, equipment views): which of body, head, three headgears and the
// garment it has, their order by the layer scripts' priorities, the anchor
// alignment of head and headgears on the body, palettes and the clip each
// layer shows. The plan is drawn by the caller (sprite quads over a window or
// pixels into its surface); weapons, shield and shadow are not drawn.
//
// File names and script answers come through the CharacterLooks port the
// world's dressed characters use, the files through LayerFiles.
#include <cstdint>
#include <string>
#include <vector>

#include "world/sprites/CharacterLooks.h"

class CActRes;
class CImfRes;
class CPaletteRes;
class CSprRes;
struct ActClip;
struct ActMotion;
struct SprImage;

// The sprite, action and palette files of names (null when missing).
class LayerFiles {
 public:
  virtual ~LayerFiles() = default;
  virtual const CActRes* Action(const std::string& name) = 0;
  virtual const CSprRes* Sprite(const std::string& name) = 0;
  virtual const CPaletteRes* Palette(const std::string& name) = 0;
  // The layer-order file of a name (null: none; the offsets then stay 0).
  virtual const CImfRes* LayerOrder(const std::string& name) = 0;
};

struct WindowCharacter {
  int32_t sex = 0, job = 0, bodyStyle = 0, head = 0;
  int32_t headgear1 = 0, headgear2 = 0, headgear3 = 0;  // lower, upper, middle view ids
  int32_t garment = 0;
  int32_t alternateBody = 0, gearVariant = 0;
  int32_t bodyPalette = 0, headPalette = 0;
  int32_t action = 0, motion = 0;
  uint32_t startTime = 0;
  // The logged-in character's sex (the Doram and headgear corrections read it).
  int32_t ownSex = 0;
  // Drawn into a window's bitmap surface at scale 1 (not as sprite quads):
  // a gear variant's head then aligns by the body's zoom.
  bool bitmapMode = false;
  // The body's layer-order file: when set, body and head move by their
  // layers' (0 and 1) offsets for the action and motion (creation previews).
  std::string layerOrder;
};

// Layer kinds: 0 garment behind, 1 body, 2 head, 3-5 headgears 3, 2, 1,
// 6 garment worn as headgear, 7 garment in front.
struct WindowLayerDraw {
  int kind = 0;
  const SprImage* image = nullptr;
  const ActClip* clip = nullptr;
  const uint32_t* palette = nullptr;
  int32_t offsetX = 0, offsetY = 0;  // unscaled, from the feet
};

struct WindowCharacterPlan {
  std::vector<int> order;  // the kinds in drawing order (first is lowest)
  std::vector<WindowLayerDraw> layers;  // what is drawn, in order
  float scale = 1.0f;                   // the job's body scale (quad mode)
};

WindowCharacterPlan PlanWindowCharacter(const CharacterLooks& looks, LayerFiles& files, WindowCharacter character);

// The figure of the character choice of a server move, in its fixed order
// whatever the layer scripts answer: the garment behind (first clip of its
// first frame, its own colours, only when both of its files exist), then
// body, head (second clip) and the headgears of the middle, upper and lower
// view ids. Head and headgears align by their first anchor points; a Doram
// job moves each layer by the script's offset facing down; the upper
// headgears 181 and 197 sit 7 pixels higher. Always at scale 1.
WindowCharacterPlan PlanFixedWindowCharacter(const CharacterLooks& looks, LayerFiles& files,
                                             const WindowCharacter& character);

// The vertical distance from a headgear's head motion to the anchor of the
// base job's body (same action and frame), for headgears that keep their
// place on a riding character; 0 without both anchors of one attribute.
int LayerAnchorOffset(const CharacterLooks& looks, LayerFiles& files, const ActMotion* head, int action, int frame,
                      int32_t job, int32_t sex, int32_t bodyStyle);
