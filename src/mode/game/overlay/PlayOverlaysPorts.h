#pragma once
// What the game mode's screen furniture (the minimap box and its marks, the
// ranking, timer and cursor-number overlays, name balloons, the emblem and
// word windows over actors, the state-icon and quest balloons) asks of the
// rest of the client, one small port per thing offered:
//
// - OverlayCanvas: queues 2D primitives on the renderer (images by file name,
//   flat quads and triangles, sprite-font glyphs).
// - OverlayWindows: windows by id and their messages, and the balloon windows
//   the game mode keeps.
// - OverlayFacts: values of the client state, the window manager and the
//   scripts that these read.
//
// The composed client fills them over the renderer, the window manager and
// the client state; tests record the calls.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/WindowMsg.h"

// A temporary map mark of the client state (packet 0x09C1): lives 120 frames.
struct MinimapMapMark {
  int32_t frames = 0;
  int32_t x = 0, y = 0;
};

// One entry of the town-information table of a map.
struct TownInfoEntry {
  std::string name, second;
  int32_t x = 0, y = 0;
  int32_t kind = 0;
};

class OverlayCanvas {
 public:
  virtual ~OverlayCanvas() = default;
  // The image file's texture over the rectangle, turned by the angle (whole
  // degrees) about its centre, with the texture window u0..u1, v0..v1.
  virtual void Image(const std::string& name, int32_t left, int32_t top, int32_t right, int32_t bottom, int angle,
                     uint32_t argb, float depth, float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f,
                     float v1 = 1.0f) = 0;
  // An untextured quad.
  virtual void Flat(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb, float depth) = 0;
  // An untextured triangle: (x, y - 2s), (x - sqrt(3)s, y + s), (x + sqrt(3)s, y + s).
  virtual void Triangle(float x, float y, float s, uint32_t argb) = 0;
  // One motion of a sprite font ("NAME.act" / "NAME.spr"), origin at (x, y).
  virtual void Glyph(const std::string& font, int action, int motion, float x, float y, float zoom,
                     uint32_t argb) = 0;
  // The motion count of an action of a sprite font (0 when missing) and the
  // height of the sprite's first image.
  virtual int MotionCount(const std::string& font, int action) = 0;
  virtual int FirstImageHeight(const std::string& font) = 0;
  // While on, images load at full size whatever the texture-detail option
  // (the minimap image).
  virtual void FullSizeImages(bool on) = 0;
};

class OverlayWindows {
 public:
  virtual ~OverlayWindows() = default;
  virtual bool HasWindow(int id) = 0;
  virtual void SendWindowMsg(int id, WindowMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                             intptr_t d = 0) = 0;
  virtual void Invalidate(int id) = 0;
};

class OverlayFacts {
 public:
  virtual ~OverlayFacts() = default;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // The minimap zoom (1..4), its tint, the zoom window's town-marks flag,
  // the new interface's option.
  virtual float MinimapZoom() = 0;
  virtual uint32_t MinimapColour() = 0;
  virtual bool TownMarksShown() = 0;
  virtual bool NewInterface() = 0;
  // The client state's temporary map marks (null: none).
  virtual std::map<uint32_t, MinimapMapMark>* MapMarks() = 0;
  // The shop search's cell, -1 when there is none.
  virtual void ShopSearchCell(int& x, int& y) = 0;
  // The town information of a map: false past the end.
  virtual bool TownInfo(const std::string& map, int index, TownInfoEntry& out) = 0;
  // Ranking: the client state's ranking flag.
  virtual bool RankingShown() = 0;
};
