#pragma once
// A dressed player-style character (body, head, three headgears, garment,
// shadow) turned into screen quads with depth, from an appearance its owner
// fills in: the render-target window (293) and the equipment preview keep
// one. The layer walk follows the layer-order file of the character; the
// headgears are held back and emitted by their script priority after the
// walk, the garment is drawn behind or in front of the body.
//
// Everything a render learns (head alignment, the body's last quad) belongs
// to the one renderer: no value is shared between renderers. The garment's
// alpha is applied to a copy of its clip; the cached action is never written.
#include <cstdint>
#include <map>
#include <vector>

#include "resource/ActRes.h"
#include "world/sprites/WindowCharacter.h"

class CImfRes;
struct SprImage;

// One quad of a render, in drawing order.
struct CharacterRenderQuad {
  int slot = 0;  // 0 body, 1 head, 2-4 headgears 1-3, 8 garment as headgear, 9 garment, 10 shadow
  const SprImage* image = nullptr;
  ActClip clip;  // a copy (the garment's carries the item's alpha)
  const uint32_t* palette = nullptr;
  float left = 0, top = 0, right = 0, bottom = 0;
  float bottomDepth = 0, topDepth = 0;
  uint32_t colour = 0xFFFFFFFF;
  float angle = 0;
  int32_t listFlags = 257;
  // The point and zoom the quad is drawn with by a window (the feet plus the
  // layer offset, already scaled).
  float drawX = 0, drawY = 0, zoom = 1.0f;
};

// What a render of a window target takes from its surroundings.
struct CharacterRenderScene {
  // GetPerspectiveScale of the renderer for the target's 1/w (1 without one).
  float perspectiveScale = 1.0f;
  // The game camera's distance (several depth steps compare it with 320).
  float gameCameraDistance = 300.0f;
  // The logged-in character's gear variant.
  int32_t gearVariant = 0;
  // A running game mode with a world: only then a shadow is drawn.
  bool world = false;
  // The game view's camera latitude (degrees), when there is one.
  bool gameView = false;
  float gameLatitude = -45.0f;
};

// What a render in the world takes from the game view: the feet projected
// through the game camera, the render area, and the ground point under the
// feet projected the same way (for the shadow).
struct CharacterWorldScene {
  float screenX = 0, screenY = 0, rhw = 0;
  // The view depth of the feet and GetPerspectiveScale of their 1/w.
  float viewZ = 1.0f, perspectiveScale = 1.0f;
  int width = 0, height = 0;
  float gameCameraDistance = 300.0f;
  bool gameView = true;
  float gameLatitude = -45.0f;
  // The ground point under the feet (false: no world, no shadow).
  bool ground = false;
  float groundX = 0, groundY = 0, groundScale = 1.0f, groundViewZ = 1.0f;
};

class CCharacterRender {
 public:
  static constexpr int kGarmentSlot = 9, kShadowSlot = 10;

  CCharacterRender(int targetWidth, int targetHeight) : targetWidth(targetWidth), targetHeight(targetHeight) {}
  virtual ~CCharacterRender() = default;

  // Sets the garment and asks the layer script whether it is worn as a headgear.
  void SetRobe(const CharacterLooks& looks, int32_t garment);
  // Whether the garment is drawn in front of the body in the present action.
  bool IsRobeOnTop(const CharacterLooks& looks) const;
  // The quads of one frame for a window target, in drawing order.
  std::vector<CharacterRenderQuad> RenderToTarget(const CharacterLooks& looks, LayerFiles& files,
                                                  const CharacterRenderScene& scene);
  // The quads of one frame in the world, each with the draw-list flags the
  // owner adds it with; visible tells whether a quad lies on the screen.
  // With pick, the body and head quads grow the pick box.
  std::vector<CharacterRenderQuad> RenderInWorld(const CharacterLooks& looks, LayerFiles& files,
                                                 const CharacterWorldScene& scene, bool pick, bool* visible);

  // The appearance (owners set these directly; a world owner hands its
  // projected feet with the scene).
  int32_t job = 0, race = 0, sex = 0, head = 0;
  int32_t bodyPalette = 0, headPalette = 0;
  int32_t headgear1 = 0, headgear2 = 0, headgear3 = 0;
  int32_t action = 0, motion = 0;
  int32_t alternateBody = 0, bodyStyle = 0;
  float screenOffsetX = 0.0f, screenOffsetY = 80.0f;
  int32_t bodyKind = -1, bodyClipX = -1, bodyClipY = -1;
  int32_t targetWidth = 0, targetHeight = 0;
  float cameraDistance = 400.0f, cameraLatitude = -45.0f, cameraLongitude = 0.0f;
  float up[3] = {0, 1, 0};
  float screenX = 0, screenY = 0;
  bool shadow = true;
  int32_t garment = 0;
  bool helmGarment = false;
  // The pick box of the last world render (left, top, right, bottom; empty
  // is (width, height, 0, 0)) and its 1/w.
  float pickBox[4] = {0, 0, 0, 0};
  float pickDepth = 0;
  // The head's alignment on the body found by the last render of this renderer.
  int32_t headAlignX = 0, headAlignY = 0;

  // The screen rectangle and depths of a clip (false: off the target).
  static bool ComputeQuad(int n, float s, const ActClip& clip, float sx, float sy, float viewZ, const SprImage& image,
                          float ox, float oy, int width, int height, CharacterRenderQuad* out);

 private:
  // One render's surroundings, the same for both targets.
  struct Frame {
    bool world = false;
    float sx = 0, sy = 0, s = 1.0f, viewZ = 0;
    int width = 0, height = 0;
    int32_t gearVariant = 0;
    float gameCameraDistance = 300.0f;
    bool gameView = false;
    float gameLatitude = -45.0f;
  };
  std::vector<CharacterRenderQuad> Render(const CharacterLooks& looks, LayerFiles& files, const Frame& frame,
                                          bool pick, bool* visible);
  void DrawRobe(const CharacterLooks& looks, LayerFiles& files, const Frame& frame, int mode, const CActRes* bodyAct,
                int* counter, std::vector<CharacterRenderQuad>* out);
  // The ground shadow at a projected ground point (false: none).
  bool MakeShadow(const CharacterLooks& looks, LayerFiles& files, float px, float py, float e, float d, int width,
                  int height, CharacterRenderQuad* out) const;
};
