#pragma once
// Small synthetic looks for drawn maps: tile textures, walking figures and the
// ground shadow, written into a test's game folder.
#include <cstdint>
#include <string>
#include <vector>

#include "ResTestSupport.h"
#include "TempDir.h"

namespace worldtest {

// A 24-bit BMP of one colour with a darker 2-pixel grid line.
inline std::vector<uint8_t> TileBmp(int size, uint32_t rgb, uint32_t lineRgb) {
  restest::Bytes b;
  const int rowBytes = size * 3;
  b.Raw("BM").U32(uint32_t(54 + rowBytes * size)).U32(0).U32(54);
  b.U32(40).I32(size).I32(size).U16(1).U16(24).U32(0).U32(uint32_t(rowBytes * size)).U32(2835).U32(2835).U32(0).U32(0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint32_t c = (x < 2 || y < 2) ? lineRgb : rgb;
      b.U8(uint8_t(c)).U8(uint8_t(c >> 8)).U8(uint8_t(c >> 16));
    }
  return b.data;
}

// A walker of 24 x 48 pixels, written as FOLDER + NAME + ".spr" and ".act"
// (NAME may hold folders): a pale head, a body in its colour and dark legs,
// apart in image 0 and together in image 1; sixteen actions (standing and
// walking in eight directions) of four motions that alternate the two.
inline void WriteWalkerSprite(const testsupport::TempDir& dir, const std::string& name, uint8_t r, uint8_t g, uint8_t b,
                              const std::string& folder = "data/sprite/") {
  std::vector<restest::SprIndexed> images;
  for (int legsApart = 1; legsApart >= 0; --legsApart) {
    restest::SprIndexed image;
    image.w = 24, image.h = 48;
    image.pixels.assign(24 * 48, 0);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 24; ++x) {
        const int cx = x / 2, cy = y / 2;  // drawn on a 12 x 24 grid
        uint8_t& p = image.pixels[size_t(y) * 24 + size_t(x)];
        if (cy < 7) p = (cx >= 3 && cx <= 8) ? 3 : 0;
        else if (cy < 17) p = (cx >= 1 && cx <= 10) ? 1 : 0;
        else if (legsApart) p = (cx >= 1 && cx <= 3) || (cx >= 8 && cx <= 10) ? 2 : 0;
        else p = (cx >= 4 && cx <= 7) ? 2 : 0;
      }
    images.push_back(image);
  }
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;  // index 0: the transparent magenta
  palette[4] = r, palette[5] = g, palette[6] = b;
  palette[8] = 40, palette[9] = 30, palette[10] = 30;
  palette[12] = 250, palette[13] = 220, palette[14] = 190;
  dir.WriteFile(folder + name + ".spr", restest::MakeSpr(0x201, images, {}, palette));
  restest::ActSpec act;
  for (int a = 0; a < 16; ++a) {
    std::vector<restest::ActMotionSpec> motions(4);
    for (int m = 0; m < 4; ++m) {
      restest::ActClipSpec clip;
      clip.x = 0, clip.y = -24, clip.w = 24, clip.h = 48;
      clip.index = a < 8 ? 1 : m % 2;
      motions[size_t(m)].clips = {clip};
    }
    act.actions.push_back(motions);
    act.delays.push_back(3.0f);
  }
  dir.WriteFile(folder + name + ".act", restest::MakeAct(act));
}

// The ground shadow: a dark oval drawn half transparent.
inline void WriteShadowSprite(const testsupport::TempDir& dir, const std::string& folder = "data/sprite/") {
  restest::SprIndexed image;
  image.w = 36, image.h = 18;
  image.pixels.assign(36 * 18, 0);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 36; ++x) {
      const float dx = (float(x) - 17.5f) / 18.0f, dy = (float(y) - 8.5f) / 9.0f;
      if (dx * dx + dy * dy <= 1.0f) image.pixels[size_t(y) * 36 + size_t(x)] = 1;
    }
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  dir.WriteFile(folder + "shadow.spr", restest::MakeSpr(0x201, {image}, {}, palette));
  restest::ActSpec act;
  restest::ActMotionSpec motion;
  restest::ActClipSpec clip;
  clip.x = 0, clip.y = 0, clip.w = 36, clip.h = 18;
  clip.colour[3] = 128;
  motion.clips = {clip};
  act.actions = {{motion}};
  act.delays = {4.0f};
  dir.WriteFile(folder + "shadow.act", restest::MakeAct(act));
}

}  // namespace worldtest
