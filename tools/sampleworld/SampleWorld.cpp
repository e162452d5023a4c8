#include "SampleWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <iconv.h>
#include <nlohmann/json.hpp>
#include <turbojpeg.h>

#include "SampleAnswerMessages.h"
#include "SampleClip.h"

namespace sampleworld {
namespace {

// File names with Korean folders are written in UTF-8 on disk (the client
// finds its Korean names so); narrow literals of this project are compiled to
// the Korean code page, so they are written as u8 literals here.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Little-endian bytes.
struct Bytes {
  std::vector<uint8_t> data;
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Bytes& I16(int16_t v) { return U16(uint16_t(v)); }
  Bytes& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  Bytes& I32(int32_t v) { return U32(uint32_t(v)); }
  Bytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return U32(u);
  }
  Bytes& Raw(std::string_view s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Field(std::string_view s, size_t size) {
    std::string f(s.substr(0, size));
    f.resize(size, '\0');
    return Raw(f);
  }
  Bytes& Fill(size_t n, uint8_t v = 0) {
    data.insert(data.end(), n, v);
    return *this;
  }
};

// A small, repeatable noise in [0, 1) for textures.
float Noise(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

constexpr uint32_t Rgb(int r, int g, int b) {
  auto clamp = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

uint32_t Shade(uint32_t rgb, float factor) {
  return Rgb(int(float((rgb >> 16) & 0xFF) * factor), int(float((rgb >> 8) & 0xFF) * factor),
             int(float(rgb & 0xFF) * factor));
}

// A 24-bit BMP of w x h pixels (0xRRGGBB, top row first).
std::vector<uint8_t> Bmp24(int w, int h, const std::vector<uint32_t>& pixels) {
  const int stride = (w * 3 + 3) & ~3;
  Bytes b;
  b.Raw("BM").U32(uint32_t(54 + stride * h)).U32(0).U32(54);
  b.U32(40).I32(w).I32(h).U16(1).U16(24).U32(0).U32(uint32_t(stride * h)).U32(2835).U32(2835).U32(0).U32(0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
      b.U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16));
    }
    b.Fill(size_t(stride - w * 3));
  }
  return b.data;
}

// A 32-bit TGA (uncompressed, bottom row first) of w x h pixels 0xAARRGGBB.
std::vector<uint8_t> Tga32(int w, int h, const std::vector<uint32_t>& pixels) {
  Bytes b;
  b.U8(0).U8(0).U8(2).Fill(5).U16(0).U16(0).U16(uint16_t(w)).U16(uint16_t(h)).U8(32).U8(8);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
      b.U8(uint8_t(p)).U8(uint8_t(p >> 8)).U8(uint8_t(p >> 16)).U8(uint8_t(p >> 24));
    }
  return b.data;
}

// A JPEG of w x h pixels 0xRRGGBB.
std::vector<uint8_t> Jpeg(int w, int h, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgb[3 * i] = uint8_t(pixels[i] >> 16);
    rgb[3 * i + 1] = uint8_t(pixels[i] >> 8);
    rgb[3 * i + 2] = uint8_t(pixels[i]);
  }
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> bytes;
  if (tj && tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0) == 0)
    bytes.assign(out, out + size);
  if (out) tjFree(out);
  if (tj) tjDestroy(tj);
  return bytes;
}

// --- the login screen and window art ------------------------------------------

// The wallpaper: a sky over rolling hills and a path.
// The battleground table: the data script's ReadEntryQueueList adds each
// battleground through AddEntryQueue (id, name, display name, team sizes,
// five small values with the level rule last, the two levels, five texts:
// win, draw and loss rewards, goal, picture).
constexpr const char* kEntryQueueList = R"(-- The sample world's battlegrounds (made by the tirnavel project).
function ReadEntryQueueList()
  AddEntryQueue(1, "Tierra", "Tierra Valley", 10, 10, 0, 0, 0, 0, 2, 80, 0,
                "9 badges", "3 badges", "1 badge", "Destroy the supplies", "")
  AddEntryQueue(2, "Flavius", "Flavius Arena", 7, 7, 0, 0, 0, 0, 3, 60, 99,
                "7 badges", "2 badges", "1 badge", "Break the crystal", "")
end
)";

std::vector<uint8_t> LoginWallpaper() {
  const int w = 1024, h = 768;
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = float(x) / float(w), fy = float(y) / float(h);
      const float far = 0.55f + 0.05f * std::sin(fx * 9.0f) + 0.03f * std::sin(fx * 23.0f + 1.0f);
      const float near = 0.68f + 0.06f * std::sin(fx * 5.0f + 2.0f);
      uint32_t c;
      if (fy < far) {
        const float t = fy / far;
        c = Rgb(int(90 + 120 * t), int(150 + 80 * t), int(230 + 15 * t));
        const float sun = (fx - 0.75f) * (fx - 0.75f) * 4.0f + (fy - 0.2f) * (fy - 0.2f) * 9.0f;
        if (sun < 0.02f) c = Rgb(255, 245, 200);
      } else if (fy < near) {
        c = Shade(Rgb(90, 140, 110), 0.85f + 0.15f * Noise(uint32_t(x / 3), uint32_t(y / 3), 12));
      } else {
        c = Shade(Rgb(80, 150, 60), 0.8f + 0.25f * Noise(uint32_t(x / 2), uint32_t(y / 2), 13));
        const float road = std::fabs(fx - 0.5f - (fy - near) * 0.4f);
        if (road < 0.02f + (fy - near) * 0.25f) c = Shade(Rgb(170, 135, 90), 0.85f + 0.2f * Noise(uint32_t(x), uint32_t(y), 14));
      }
      p[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  return Jpeg(w, h, p);
}

// A panel of w x h: a light face, a darker frame and rounded corners.
std::vector<uint32_t> Panel(int w, int h, uint32_t face, uint32_t frame) {
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
      if (dx + dy < 3) continue;  // the cut corners stay transparent
      const bool edge = dx < 2 || dy < 2;
      const float shade = 1.0f - 0.12f * float(y) / float(h);
      p[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u | (edge ? frame : Shade(face, shade));
    }
  return p;
}

// A button face as a 24-bit BMP (magenta corners are transparent), in one of
// its three looks (0 normal, 1 under the mouse, 2 pressed).
std::vector<uint8_t> ButtonBmp(int w, int h, int look, uint32_t colour) {
  const float lift = look == 1 ? 1.15f : look == 2 ? 0.85f : 1.0f;
  std::vector<uint32_t> p = Panel(w, h, Shade(colour, lift), Shade(colour, 0.55f));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  return Bmp24(w, h, p);
}

// The capital letters of the button faces, 5 x 7 pixels each ('#' ink), as
// the game's art has its buttons' words drawn into their pictures.
constexpr const char* kFaceLetters[26][7] = {
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
    {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "},  // C
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
    {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"},  // G
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
    {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // I
    {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "},  // J
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
    {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},  // L
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
    {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"},  // N
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
    {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
    {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"},  // W
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
};

// A button face with its word (capital letters and spaces, each pixel of the
// letters drawn scale x scale) centred on it; pressed, the word moves down a
// pixel as the face does.
// Draws a word of capital letters with its top left corner at (left, top).
// The digits, in the same 5 x 7 cells.
constexpr const char* kFaceDigits[10][7] = {
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},  // 3
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},  // 5
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},  // 6
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},  // 7
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},  // 8
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},  // 9
};

void DrawFaceWord(std::vector<uint32_t>& p, int w, int h, int left, int top, const char* word, int scale,
                  uint32_t ink) {
  const int letters = int(std::strlen(word));
  for (int i = 0; i < letters; ++i) {
    const char c = word[i];
    const char* const* glyph = c >= 'A' && c <= 'Z' ? kFaceLetters[c - 'A'] : c >= '0' && c <= '9' ? kFaceDigits[c - '0']
                                                                                                    : nullptr;
    if (!glyph) continue;
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column) {
        if (glyph[row][column] != '#') continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int x = left + (i * 6 + column) * scale + dx, y = top + row * scale + dy;
            if (x >= 0 && x < w && y >= 0 && y < h) p[size_t(y) * size_t(w) + size_t(x)] = ink;
          }
      }
  }
}

std::vector<uint32_t> LabelledButtonPixels(int w, int h, int look, uint32_t colour, const char* word, int scale) {
  const float lift = look == 1 ? 1.15f : look == 2 ? 0.85f : 1.0f;
  std::vector<uint32_t> p = Panel(w, h, Shade(colour, lift), Shade(colour, 0.55f));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  const int textWidth = (int(std::strlen(word)) * 6 - 1) * scale, textHeight = 7 * scale;
  const int left = (w - textWidth) / 2, top = (h - textHeight) / 2 + (look == 2 ? 1 : 0);
  DrawFaceWord(p, w, h, left, top, word, scale, Rgb(30, 34, 44));
  return p;
}

std::vector<uint8_t> LabelledButtonBmp(int w, int h, int look, uint32_t colour, const char* word, int scale = 1) {
  return Bmp24(w, h, LabelledButtonPixels(w, h, look, colour, word, scale));
}

// The menu bar's menu button (70 x 62, the bar's bottom right corner when it
// is open): a plate with its word along the bottom, below the last icon's
// name; the rest is transparent, so the open bar's last icon shows whole.
std::vector<uint8_t> MenuButtonBmp(int look) {
  constexpr int w = 70, h = 62, plateH = 18;
  const std::vector<uint32_t> plate = LabelledButtonPixels(w - 4, plateH, look, Rgb(140, 160, 210), "MENU", 1);
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int y = 0; y < plateH; ++y)
    for (int x = 0; x < w - 4; ++x)
      p[size_t(h - plateH - 2 + y) * size_t(w) + size_t(x + 2)] = plate[size_t(y) * size_t(w - 4) + size_t(x)];
  return Bmp24(w, h, p);
}

// The character choice's details panel: the captions of its twelve lines
// (the map first, then the job, level, experience, hit and spell points and
// the six stats), whose values the window writes beside them.
std::vector<uint8_t> CharacterInfoBmp() {
  constexpr int w = 190, h = 290;
  std::vector<uint32_t> p = Panel(w, h, Rgb(246, 244, 238), Rgb(150, 140, 120));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  static const char* const kCaptions[] = {"JOB", "LEVEL", "EXP", "HP", "SP", "STR", "AGI", "VIT", "INT", "DEX", "LUK"};
  const uint32_t ink = Rgb(87, 102, 145);
  // The lines stand at (868, 116) and (868, 133 + 17 i) of the window; the panel at (809, 26).
  DrawFaceWord(p, w, h, 12, 116 - 26 + 4, "MAP", 1, ink);
  for (int i = 0; i < 11; ++i) DrawFaceWord(p, w, h, 12, 133 + 17 * i - 26 + 4, kCaptions[i], 1, ink);
  return Bmp24(w, h, p);
}

// The status window's background (below its title bar, 280 wide): the
// printed names of the values the window writes beside them. The base stats
// stand at the left (their values from x 36), attack, magic attack, hit and
// critical rate in the middle, defence, magic defence, flee and attack speed
// at the right, the status points and the guild below them; the expanded
// background adds the six traits and their values. Each name starts at the
// hot spot that gives its help balloon, on the row of its value.
std::vector<uint8_t> StatusWindowBmp(bool expanded, uint32_t paper, uint32_t frame) {
  constexpr int w = 280;
  const int h = expanded ? 224 : 124;
  std::vector<uint32_t> p = Panel(w, h, paper, frame);
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  const uint32_t ink = Rgb(87, 102, 145);
  // A value row of the window at y (window coordinates, the title bar 17
  // high) has its name's 7 rows of ink 4 pixels below the row's top.
  auto name = [&](int x, int windowY, const char* word) { DrawFaceWord(p, w, h, x, windowY - 17 + 4, word, 1, ink); };
  static const char* const kStats[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
  for (int i = 0; i < 6; ++i) name(6, 23 + 16 * i, kStats[i]);
  static const char* const kMiddle[] = {"ATK", "MATK", "HIT", "CRIT", "POINTS", "GUILD"};
  for (int i = 0; i < 6; ++i) name(110, 22 + 16 * i, kMiddle[i]);
  static const char* const kRight[] = {"DEF", "MDEF", "FLEE", "ASPD"};
  for (int i = 0; i < 4; ++i) name(196, 22 + 16 * i, kRight[i]);
  if (expanded) {
    static const char* const kTraits[] = {"POW", "STA", "WIS", "SPL", "CON", "CRT"};
    for (int i = 0; i < 6; ++i) name(6, 144 + 16 * i, kTraits[i]);
    static const char* const kTraitMiddle[] = {"PATK", "SMATK", "HPLUS", "CRATE", "POINTS"};
    for (int i = 0; i < 5; ++i) name(110, 143 + 16 * i, kTraitMiddle[i]);
    name(196, 143, "RES");
    name(196, 159, "MRES");
  }
  return Bmp24(w, h, p);
}

// A check box (on: a tick) as a 24-bit BMP.
std::vector<uint8_t> CheckBoxBmp(bool on) {
  std::vector<uint32_t> p(12 * 12, Rgb(250, 250, 250));
  for (int i = 0; i < 12; ++i) {
    p[size_t(i)] = p[size_t(11 * 12 + i)] = p[size_t(i * 12)] = p[size_t(i * 12 + 11)] = Rgb(90, 90, 90);
  }
  if (on)
    for (int i = 0; i < 6; ++i) {
      p[size_t((5 + i / 2) * 12 + 2 + i / 2)] = Rgb(40, 110, 40);
      p[size_t((8 - i) * 12 + 5 + i)] = Rgb(40, 110, 40);
    }
  return Bmp24(12, 12, p);
}

// A button of the screenshot-sharing window with its mark (0 a frame: the
// whole screen, 1 a dashed frame: an area, 2 an arrow: send).
std::vector<uint8_t> SnsButtonBmp(int look, int mark) {
  const float lift = look == 1 ? 1.12f : look == 2 ? 0.88f : 1.0f;
  std::vector<uint32_t> p = Panel(30, 22, Shade(Rgb(226, 232, 244), lift), Rgb(90, 104, 150));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  for (int y = 6; y <= 15; ++y)
    for (int x = 8; x <= 21; ++x) {
      const bool edge = x == 8 || x == 21 || y == 6 || y == 15;
      const bool arrow = x - 9 <= 11 - std::abs(y - 11) && x >= 9 && y >= 7 && y <= 14;
      if ((mark == 0 && edge) || (mark == 1 && edge && (x + y) % 3 != 0) || (mark == 2 && arrow))
        p[size_t(y) * 30 + size_t(x)] = Rgb(40, 46, 60);
    }
  return Bmp24(30, 22, p);
}

// A round picture of w x h on the colour key: a disc of the face with a
// darker rim (the job pictures of the basic information panel).
std::vector<uint8_t> DiscBmp(int w, int h, uint32_t face, uint32_t rim) {
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  const float cx = float(w - 1) / 2.0f, cy = float(h - 1) / 2.0f, r = float(std::min(w, h)) / 2.0f - 1.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(float(x) - cx, float(y) - cy);
      if (d <= r) p[size_t(y) * size_t(w) + size_t(x)] = d > r - 2.0f ? rim : Shade(face, 1.0f - 0.3f * d / r);
    }
  return Bmp24(w, h, p);
}

// The marks of the messenger's action buttons (7 x 7, '#' ink), by slot: the
// party board, a whisper, a note, the settings, remove, the function limit
// on and off, form a party, leave it, invite, sort the mini windows.
constexpr const char* kMessengerMarks[11][7] = {
    {"#######", "#     #", "# ### #", "#     #", "# ### #", "#     #", "#######"},
    {" ##### ", "#     #", "# # # #", "#     #", " ##### ", "  #    ", " #     "},
    {"#######", "##   ##", "# # # #", "#  #  #", "#     #", "#     #", "#######"},
    {"  # #  ", " ##### ", "##   ##", " #   # ", "##   ##", " ##### ", "  # #  "},
    {"#     #", " #   # ", "  # #  ", "   #   ", "  # #  ", " #   # ", "#     #"},
    {"  ###  ", " #   # ", " #   # ", "#######", "#  #  #", "#  #  #", "#######"},
    {"  ###  ", " #   # ", " #     ", "#######", "#  #  #", "#  #  #", "#######"},
    {"   #   ", "   #   ", "   #   ", "#######", "   #   ", "   #   ", "   #   "},
    {"###    ", "#   #  ", "#    # ", "#######", "#    # ", "#   #  ", "###    "},
    {"  ###  ", "  ###  ", "   #   ", " ##### ", "   #   ", "  # #  ", " #   # "},
    {"#######", "       ", "#####  ", "       ", "###    ", "       ", "#      "},
};

// The screenshot-sharing window's two mascots: small round-headed figures on
// the colour key, one waving beside the comment and one in the lower right
// corner, clear of the caution lines.
std::vector<uint8_t> MascotBmp(bool waving) {
  constexpr int w = 22, h = 26;
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float hx = float(x) - 11.0f, hy = float(y) - 8.0f, by = float(y) - 26.0f;
      const bool head = hx * hx + hy * hy <= 49.0f;
      const bool body = hx * hx * 1.8f + by * by <= 100.0f;
      const bool arm = waving && x >= 17 && x <= 19 && y >= 12 && y <= 20;
      const bool eye = (x == 9 || x == 13) && y == 7;
      if (eye)
        p[size_t(y) * w + size_t(x)] = Rgb(40, 40, 50);
      else if (head || body || arm)
        p[size_t(y) * w + size_t(x)] = head ? Rgb(250, 214, 120) : Rgb(110, 160, 220);
    }
  return Bmp24(w, h, p);
}

// A small arrow button of a drop-down list.
std::vector<uint8_t> DropDownBmp(int look) {
  // As tall as the combo box it opens, so that its closed list stays hidden.
  std::vector<uint32_t> p = Panel(16, 22, Shade(Rgb(200, 210, 225), look == 1 ? 1.1f : look == 2 ? 0.85f : 1.0f),
                                  Rgb(90, 100, 120));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  for (int row = 0; row < 4; ++row)
    for (int x = 4 + row; x < 12 - row; ++x) p[size_t((9 + row) * 16 + x)] = Rgb(40, 50, 70);
  return Bmp24(16, 22, p);
}

// A strip of a window frame (title or button bar) as a 24-bit BMP: a vertical
// gradient with a darker line at the edge away from the window.
std::vector<uint8_t> BarBmp(int w, int h, uint32_t top, uint32_t bottom) {
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const float t = float(y) / float(h > 1 ? h - 1 : 1);
    const uint32_t c = Rgb(int(float((top >> 16) & 0xFF) * (1 - t) + float((bottom >> 16) & 0xFF) * t),
                           int(float((top >> 8) & 0xFF) * (1 - t) + float((bottom >> 8) & 0xFF) * t),
                           int(float(top & 0xFF) * (1 - t) + float(bottom & 0xFF) * t));
    for (int x = 0; x < w; ++x) p[size_t(y) * size_t(w) + size_t(x)] = c;
  }
  return Bmp24(w, h, p);
}

// A plain colour as a 24-bit BMP.
std::vector<uint8_t> FlatBmp(int w, int h, uint32_t rgb) {
  return Bmp24(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), rgb));
}

// The mark of a shop sign: a stall of w x h pixels, its awning striped in the
// given colour and white over a wooden counter.
std::vector<uint8_t> StallBmp(int w, int h, uint32_t stripe) {
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = Rgb(150, 100, 60);
      if (y < h * 2 / 5) c = (x / 4) % 2 ? Rgb(250, 250, 250) : stripe;
      else if (y < h * 2 / 5 + 2) c = Rgb(200, 150, 90);
      p[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  return Bmp24(w, h, p);
}

// The windows' colour chip: 8 x 2 cells of 4 x 4 pixels, each a colour the
// windows read by the cell's middle (the body at (2, 2), a selection at
// (6, 2), the frame's border at (14, 6), label text at (22, 2) ...).
std::vector<uint8_t> ColourChipBmp() {
  static const uint32_t kCells[2][8] = {
      {Rgb(255, 255, 255), Rgb(200, 220, 250), Rgb(210, 220, 235), Rgb(180, 200, 230), Rgb(255, 255, 255),
       Rgb(30, 40, 60), Rgb(60, 60, 70), Rgb(235, 235, 240)},
      {Rgb(90, 150, 220), Rgb(250, 250, 250), Rgb(200, 200, 210), Rgb(80, 105, 160), Rgb(160, 160, 170),
       Rgb(220, 220, 225), Rgb(220, 220, 225), Rgb(235, 240, 250)}};
  std::vector<uint32_t> p(32 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) p[size_t(y) * 32 + size_t(x)] = kCells[y / 4][x / 4];
  return Bmp24(32, 8, p);
}

// A short click: 40 ms of a falling tone, 8-bit mono PCM at 11025 Hz.
std::vector<uint8_t> ClickWave() {
  const uint32_t n = 441;
  Bytes b;
  b.Raw("RIFF").U32(36 + n).Raw("WAVE").Raw("fmt ").U32(16).U16(1).U16(1).U32(11025).U32(11025).U16(1).U16(8);
  b.Raw("data").U32(n);
  for (uint32_t i = 0; i < n; ++i) {
    const float t = float(i) / 11025.0f, fade = 1.0f - float(i) / float(n);
    b.U8(uint8_t(128.0f + 60.0f * fade * std::sin(t * 6.2831853f * (1800.0f - 20000.0f * t))));
  }
  return b.data;
}

// The art of the windows on the way from the character list to the map, each
// drawn as a plain button or panel of its size (folders under the interface
// folder; the look of a button follows its name: "_over", "_a", "1" lit,
// "_press", "_b", "2" pressed).
struct WindowArt {
  const char* name;
  int w, h;
  bool panel;
};
constexpr WindowArt kWindowArt[] = {
    {"basic_interface/battle_option_a.bmp", 12, 12, false}, {"basic_interface/battle_option_b.bmp", 12, 12, false},
    {"basic_interface/battle_option2_a.bmp", 12, 12, false}, {"basic_interface/battle_option2_b.bmp", 12, 12, false},
    {"basic_interface/wnd_mini_a.bmp", 12, 12, false},      {"basic_interface/wnd_mini_b.bmp", 12, 12, false},
    {"basic_interface/dialog_mid.bmp", 4, 4, true},
    {"basic_interface/dialscr_up.bmp", 10, 11, false}, {"basic_interface/dialscr_down.bmp", 10, 11, false},
    {"basic_interface/QB_CashShop.bmp", 43, 43, false},
    // The item-work windows of the local server's enchanter and boxes.
    {"enchantUI/bg_enchantUI.bmp", 690, 470, true}, {"enchantUI/bg_enc_menu0.bmp", 260, 23, true},
    {"enchantUI/btn_socket0.bmp", 106, 40, true}, {"enchantUI/bg_enc_menu1.bmp", 260, 23, true},
    {"enchantUI/btn_socket1.bmp", 106, 40, true}, {"enchantUI/bg_enc_menu2.bmp", 260, 23, true},
    {"enchantUI/btn_socket2.bmp", 106, 40, true}, {"enchantUI/bg_enc_menu3.bmp", 260, 23, true},
    {"enchantUI/btn_socket3.bmp", 106, 40, true}, {"enchantUI/bg_enc_gear.bmp", 196, 48, true},
    {"enchantUI/bg_enc_gear_over.bmp", 196, 48, true}, {"enchantUI/bg_enc_gear_press.bmp", 196, 48, true},
    {"enchantUI/btn_enc_item.bmp", 148, 28, true}, {"enchantUI/btn_enc_item_over.bmp", 148, 28, true},
    {"enchantUI/btn_enc_item_press.bmp", 148, 28, true}, {"enchantUI/btn_enc.bmp", 140, 40, false},
    {"enchantUI/btn_enc_over.bmp", 140, 40, false}, {"enchantUI/btn_enc_press.bmp", 140, 40, false},
    {"enchantUI/btn_enc_dis.bmp", 140, 40, false}, {"enchantUI/bg_enc_on.bmp", 64, 48, true},
    {"enchantUI/bg_enc_off.bmp", 64, 48, true}, {"enchantUI/scroll_arrow_up.bmp", 16, 13, false},
    {"enchantUI/scroll_arrow_dowm.bmp", 16, 13, false}, {"enchantUI/scroll_bg.bmp", 16, 8, false},
    {"enchantUI/scroll_btn.bmp", 16, 18, false}, {"ItemReform/bg_reform.bmp", 440, 260, true},
    {"ItemReform/btn_reform_item.bmp", 209, 32, true}, {"ItemReform/btn_reform_item_over.bmp", 209, 32, true},
    {"ItemReform/btn_reform_item_press.bmp", 209, 32, true}, {"rezave/bg_rezave.bmp", 400, 250, true},
    {"rezave/bg_rezaveUpgrade.bmp", 400, 250, true}, {"rezave/shadow_item_off.bmp", 32, 14, true},
    {"rezave/icon_notify.bmp", 16, 16, false}, {"rezave/list_selected_item.bmp", 104, 30, true},
    {"rezave/btn_cancel_out.bmp", 56, 20, false}, {"rezave/btn_cancel_over.bmp", 56, 20, false},
    {"rezave/btn_cancel_press.bmp", 56, 20, false}, {"rezave/btn_cancel_dis.bmp", 56, 20, false},
    {"rezave/btn_make_out.bmp", 56, 20, false}, {"rezave/btn_make_over.bmp", 56, 20, false},
    {"rezave/btn_make_press.bmp", 56, 20, false}, {"rezave/btn_make_dis.bmp", 56, 20, false},
    {"rezave/btn_moveitem_out.bmp", 24, 20, false}, {"rezave/btn_moveitem_over.bmp", 24, 20, false},
    {"rezave/btn_moveitem_press.bmp", 24, 20, false}, {"rezave/btn_moveitem_dis.bmp", 24, 20, false},
    // The cash shop's two banners (a tinted one and a plain one) and their switch marks.
    {"cashshop/banner_select.bmp", 531, 51, true}, {"cashshop/banner_plain.bmp", 531, 51, true},
    {"cashshop/btn_ad_off.bmp", 10, 10, false}, {"cashshop/btn_ad_on.bmp", 10, 10, false},
    // The shortcut bar's row frame, bar switch and row buttons, and the quick slots.
    {"shortcut/shortcut_frame.bmp", 290, 33, true}, {"basic_interface/quickslot.bmp", 77, 34, true},
    {"shortcut_1_bts.bmp", 10, 26, false}, {"shortcut_2_bts.bmp", 10, 26, false},
    {"shortcut/btn_minus_normal.bmp", 12, 14, false}, {"shortcut/btn_minus_over.bmp", 12, 14, false},
    {"shortcut/btn_minus_press.bmp", 12, 14, false}, {"shortcut/btn_plus_normal.bmp", 12, 14, false},
    {"shortcut/btn_plus_over.bmp", 12, 14, false}, {"shortcut/btn_plus_press.bmp", 12, 14, false},
    {"shortcut/btn_plus_disable.bmp", 12, 14, false},
    // The storage, cart and NPC trade windows: their frame, button bar,
    // category tabs, search field and sizing handle.
    {"basic_interface/itemwin_left.bmp", 20, 8, true}, {"basic_interface/itemwin_right.bmp", 20, 8, true},
    {"basic_interface/itemwin_mid.bmp", 32, 32, true}, {"basic_interface/bg_setting.bmp", 32, 32, true},
    {"basic_interface/btnbar_left3.bmp", 12, 24, true}, {"basic_interface/btnbar_mid3.bmp", 10, 24, true},
    {"basic_interface/btnbar_right3.bmp", 12, 24, true},
    {"basic_interface/combo_btn_a.bmp", 16, 16, false}, {"basic_interface/combo_btn_b.bmp", 16, 16, false},
    {"basic_interface/combo_btn_c.bmp", 16, 16, false},
    {"bg_search.bmp", 118, 18, true},      {"bt_search_normal.bmp", 30, 18, false},
    {"bt_search_over.bmp", 30, 18, false}, {"bt_search_press.bmp", 30, 18, false},
    {"btn_resize.bmp", 16, 16, false},     {"inventory/icon_num.bmp", 12, 12, false},
    {"btn_buy.bmp", 42, 20, false},  {"btn_buy_a.bmp", 42, 20, false},  {"btn_buy_b.bmp", 42, 20, false},
    {"btn_sell.bmp", 42, 20, false}, {"btn_sell_a.bmp", 42, 20, false}, {"btn_sell_b.bmp", 42, 20, false},
    {"btn_make.bmp", 42, 20, false},  {"btn_make_a.bmp", 42, 20, false}, {"btn_make_b.bmp", 42, 20, false},
    {"btn_del.bmp", 42, 20, false},   {"btn_del_a.bmp", 42, 20, false},  {"btn_del_b.bmp", 42, 20, false},
    {"scroll0up.bmp", 12, 12, false}, {"scroll0down.bmp", 12, 12, false}, {"scroll0mid.bmp", 12, 4, true},
    {"scroll0bar_up.bmp", 12, 6, false}, {"scroll0bar_mid.bmp", 12, 4, false}, {"scroll0bar_down.bmp", 12, 6, false},
    {"select_character_ver3/bt_close2_normal.bmp", 13, 13, false},
    {"select_character_ver3/bt_close2_over.bmp", 13, 13, false},
    {"select_character_ver3/bt_close2_press.bmp", 13, 13, false},
    {"select_character_ver3/bt_gamestart_off.bmp", 160, 76, false},
    {"select_character_ver3/bt_gamestart_on.bmp", 160, 76, false},
    {"select_character_ver3/bt_gamestart_over.bmp", 160, 76, false},
    {"select_character_ver3/bt_gamestart_press.bmp", 160, 76, false},
    {"select_character_ver3/bt_info_normal.bmp", 48, 20, false},
    {"select_character_ver3/bt_info_over.bmp", 48, 20, false},
    {"select_character_ver3/bt_info_press.bmp", 48, 20, false},
    {"select_character_ver3/bt_left_off.bmp", 16, 32, false}, {"select_character_ver3/bt_left_on.bmp", 16, 32, false},
    {"select_character_ver3/bt_left_over.bmp", 16, 32, false},
    {"select_character_ver3/bt_left_press.bmp", 16, 32, false},
    {"select_character_ver3/bt_right_off.bmp", 16, 32, false},
    {"select_character_ver3/bt_right_on.bmp", 16, 32, false},
    {"select_character_ver3/bt_right_over.bmp", 16, 32, false},
    {"select_character_ver3/bt_right_press.bmp", 16, 32, false},
    {"select_character_ver3/img_slot_normal.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_over.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_press.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select0.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select1.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select2.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select3.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select4.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select5.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select6.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_select7.bmp", 139, 144, true},
    {"select_character_ver3/img_slot_lock.bmp", 139, 144, true},
    {"select_character_ver3/img_slot2_normal.bmp", 139, 144, true},
    {"select_character_ver3/img_slot2_over.bmp", 139, 144, true},
    {"select_character_ver3/img_slot2_press.bmp", 139, 144, true},
    {"select_character_ver3/img_slot2_select.bmp", 139, 144, true},
    // The item window's Reze and weight panel, under its grid.
    {"uirenewal/itemui/bg_reze.bmp", 160, 34, true},
    {"uirenewal/chat/add_a.bmp", 12, 12, false},     {"uirenewal/chat/add_b.bmp", 12, 12, false},
    {"uirenewal/chat/del_a.bmp", 12, 12, false},     {"uirenewal/chat/del_b.bmp", 12, 12, false},
    {"uirenewal/chat/del_c.bmp", 12, 12, false},     {"uirenewal/chat/option_a.bmp", 12, 12, false},
    {"uirenewal/chat/option_b.bmp", 12, 12, false},  {"uirenewal/chat/stickoff_a.bmp", 12, 12, false},
    {"uirenewal/chat/stickoff_b.bmp", 12, 12, false}, {"uirenewal/chat/stickoff_c.bmp", 12, 12, false},
    {"uirenewal/chat/dialog_btn0.bmp", 12, 12, false}, {"uirenewal/chat/dialog_btn1.bmp", 12, 12, false},
    {"uirenewal/chat/dialog_btn2.bmp", 12, 12, false}, {"uirenewal/chat/size_btn0.bmp", 12, 12, false},
    {"uirenewal/chat/size_btn1.bmp", 12, 12, false}, {"uirenewal/chat/size_btn2.bmp", 12, 12, false},
    {"uirenewal/chat/send_btn0.bmp", 24, 17, false}, {"uirenewal/chat/send_btn1.bmp", 24, 17, false},
    {"uirenewal/chat/send_btn2.bmp", 24, 17, false}, {"uirenewal/chat/lock_dragwnd.bmp", 12, 12, false},
    {"uirenewal/chat/resizer.bmp", 12, 12, false},   {"uirenewal/chat/chat_editbox_bg.bmp", 4, 20, true},
    {"uirenewal/jobicon/mini/icon_job_0.bmp", 16, 16, false},
    {"uirenewal/jobicon/mini/icon_job_death.bmp", 16, 16, false},
    // The windows the Alt keys open and those the local server's chat
    // commands bring (equipment, skills, quests, messenger, navigation,
    // bank, vending, store search).
    {"uirenewal/lv_up_off.bmp", 63, 57, false},
    {"uirenewal/lv_up_on.bmp", 63, 57, false},
    {"uirenewal/questui/info_scrooll.bmp", 200, 20, false},
    {"uirenewal/questui/info_title.bmp", 200, 20, false},
    {"uirenewal/questui/btn_active_disabled.bmp", 42, 20, false},
    {"uirenewal/questui/btn_active_mouseon.bmp", 42, 20, false},
    {"uirenewal/questui/btn_active_normal.bmp", 42, 20, false},
    {"uirenewal/questui/btn_active_pressed.bmp", 42, 20, false},
    {"uirenewal/questui/btn_checka_off.bmp", 12, 12, false},
    {"uirenewal/questui/btn_checka_on.bmp", 12, 12, false},
    {"uirenewal/questui/btn_close_disabled.bmp", 12, 12, false},
    {"uirenewal/questui/btn_close_mouseon.bmp", 12, 12, false},
    {"uirenewal/questui/btn_close_normal.bmp", 12, 12, false},
    {"uirenewal/questui/btn_close_pressed.bmp", 12, 12, false},
    {"uirenewal/questui/btn_help_disabled.bmp", 12, 12, false},
    {"uirenewal/questui/btn_help_mouseon.bmp", 12, 12, false},
    {"uirenewal/questui/btn_help_normal.bmp", 12, 12, false},
    {"uirenewal/questui/btn_help_pressed.bmp", 12, 12, false},
    {"uirenewal/questui/btn_inactive_disabled.bmp", 42, 20, false},
    {"uirenewal/questui/btn_inactive_mouseon.bmp", 42, 20, false},
    {"uirenewal/questui/btn_inactive_normal.bmp", 42, 20, false},
    {"uirenewal/questui/btn_inactive_pressed.bmp", 42, 20, false},
    {"uirenewal/questui/btn_maxi_disabled.bmp", 12, 12, false},
    {"uirenewal/questui/btn_maxi_mouseon.bmp", 12, 12, false},
    {"uirenewal/questui/btn_maxi_normal.bmp", 12, 12, false},
    {"uirenewal/questui/btn_maxi_pressed.bmp", 12, 12, false},
    {"uirenewal/questui/btn_mini_disabled.bmp", 12, 12, false},
    {"uirenewal/questui/btn_mini_mouseon.bmp", 12, 12, false},
    {"uirenewal/questui/btn_mini_normal.bmp", 12, 12, false},
    {"uirenewal/questui/btn_mini_pressed.bmp", 12, 12, false},
    {"uirenewal/questui/btn_searchbar__mouseon.bmp", 42, 20, false},
    {"uirenewal/questui/btn_searchbar_disabled.bmp", 42, 20, false},
    {"uirenewal/questui/btn_searchbar_normal.bmp", 42, 20, false},
    {"uirenewal/questui/btn_searchbar_pressed.bmp", 42, 20, false},
    {"uirenewal/questui/btn_toggle_off.bmp", 12, 12, false},
    {"uirenewal/questui/btn_toggle_on.bmp", 12, 12, false},
    {"uirenewal/questui/combobox_btn_bg.bmp", 120, 20, true},
    {"uirenewal/questui/combobox_btn_disabled.bmp", 42, 20, false},
    {"uirenewal/questui/combobox_btn_mouseon.bmp", 42, 20, false},
    {"uirenewal/questui/combobox_btn_normal.bmp", 42, 20, false},
    {"uirenewal/questui/combobox_btn_pressed.bmp", 42, 20, false},
    {"uirenewal/questui/icon_quest/ico_nq.bmp", 16, 16, false},
    {"uirenewal/questui/img_quest_bg.bmp", 280, 200, true},
    {"uirenewal/questui/searchbar_bg.bmp", 120, 20, true},
    {"uirenewal/questui/tap_quest_active.bmp", 60, 18, false},
    {"bank/bg_bank.bmp", 280, 200, true},
    {"bank/btn_1000mil_out.bmp", 42, 20, false},
    {"bank/btn_1000mil_over.bmp", 42, 20, false},
    {"bank/btn_1000mil_press.bmp", 42, 20, false},
    {"bank/btn_100mil_out.bmp", 42, 20, false},
    {"bank/btn_100mil_over.bmp", 42, 20, false},
    {"bank/btn_100mil_press.bmp", 42, 20, false},
    {"bank/btn_10mil_out.bmp", 42, 20, false},
    {"bank/btn_10mil_over.bmp", 42, 20, false},
    {"bank/btn_10mil_press.bmp", 42, 20, false},
    {"bank/btn_buttom_out.bmp", 16, 10, false},
    {"bank/btn_buttom_over.bmp", 16, 10, false},
    {"bank/btn_buttom_press.bmp", 16, 10, false},
    {"bank/btn_deposit_out.bmp", 42, 20, false},
    {"bank/btn_deposit_over.bmp", 42, 20, false},
    {"bank/btn_deposit_press.bmp", 42, 20, false},
    {"bank/btn_max_out.bmp", 42, 20, false},
    {"bank/btn_max_over.bmp", 42, 20, false},
    {"bank/btn_max_press.bmp", 42, 20, false},
    {"bank/btn_upper_out.bmp", 16, 10, false},
    {"bank/btn_upper_over.bmp", 16, 10, false},
    {"bank/btn_upper_press.bmp", 16, 10, false},
    {"bank/btn_withdraw_out.bmp", 42, 20, false},
    {"bank/btn_withdraw_over.bmp", 42, 20, false},
    {"bank/btn_withdraw_press.bmp", 42, 20, false},
    {"basic_interface/arw_left.bmp", 12, 12, false},
    {"basic_interface/bt_shopinfo.bmp", 20, 18, false},
    {"basic_interface/btn_e_change_a.bmp", 42, 20, false},
    {"basic_interface/btn_e_change_b.bmp", 42, 20, false},
    {"basic_interface/btn_e_off_a.bmp", 42, 20, false},
    {"basic_interface/btn_e_off_b.bmp", 42, 20, false},
    {"basic_interface/btn_e_off_c.bmp", 42, 20, false},
    {"basic_interface/btn_items_off.bmp", 28, 18, false},
    {"basic_interface/btn_items_on.bmp", 28, 18, false},
    {"basic_interface/btn_off.bmp", 36, 18, false},
    {"basic_interface/btn_out_left.bmp", 12, 21, true},
    {"basic_interface/btn_out_mid.bmp", 12, 21, true},
    {"basic_interface/btn_out_right.bmp", 12, 21, true},
    // The text buttons' other looks (under the mouse, pressed, disabled).
    {"basic_interface/btn_over_left.bmp", 12, 21, true},
    {"basic_interface/btn_over_mid.bmp", 12, 21, true},
    {"basic_interface/btn_over_right.bmp", 12, 21, true},
    {"basic_interface/btn_press_left.bmp", 12, 21, true},
    {"basic_interface/btn_press_mid.bmp", 12, 21, true},
    {"basic_interface/btn_press_right.bmp", 12, 21, true},
    {"basic_interface/btn_disable_left.bmp", 12, 21, true},
    {"basic_interface/btn_disable_mid.bmp", 12, 21, true},
    {"basic_interface/btn_disable_right.bmp", 12, 21, true},
    {"basic_interface/chatwin0_bg.bmp", 280, 120, true},
    {"basic_interface/equipwin_bg2.bmp", 280, 200, true},
    {"basic_interface/grp_online.bmp", 16, 16, false},
    {"basic_interface/gze_bg_left.bmp", 12, 12, true},
    {"basic_interface/gze_bg_mid.bmp", 12, 12, true},
    {"basic_interface/gze_bg_right.bmp", 12, 12, true},
    {"basic_interface/icon_new.bmp", 16, 16, false},
    {"basic_interface/mesbtn_01.bmp", 20, 20, false},
    {"basic_interface/mesbtn_010.bmp", 20, 20, false},
    {"basic_interface/mesbtn_010_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_010_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_011.bmp", 20, 20, false},
    {"basic_interface/mesbtn_011_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_011_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_01_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_01_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_01_disable.bmp", 20, 20, false},
    {"basic_interface/mesbtn_02.bmp", 20, 20, false},
    {"basic_interface/mesbtn_02_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_02_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_03.bmp", 20, 20, false},
    {"basic_interface/mesbtn_03_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_03_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_03_disable.bmp", 20, 20, false},
    {"basic_interface/mesbtn_04.bmp", 20, 20, false},
    {"basic_interface/mesbtn_04_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_04_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_05.bmp", 20, 20, false},
    {"basic_interface/mesbtn_05_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_05_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_06.bmp", 20, 20, false},
    {"basic_interface/mesbtn_06_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_06_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_07.bmp", 20, 20, false},
    {"basic_interface/mesbtn_07_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_07_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_08.bmp", 20, 20, false},
    {"basic_interface/mesbtn_08_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_08_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_09.bmp", 20, 20, false},
    {"basic_interface/mesbtn_09_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_09_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_left.bmp", 12, 21, true},
    {"basic_interface/mesbtn_mid.bmp", 12, 21, true},
    {"basic_interface/mesbtn_partymaster_01.bmp", 20, 20, false},
    {"basic_interface/mesbtn_partymaster_01_a.bmp", 20, 20, false},
    {"basic_interface/mesbtn_partymaster_01_b.bmp", 20, 20, false},
    {"basic_interface/mesbtn_right.bmp", 12, 21, true},
    {"basic_interface/no_skill.bmp", 42, 20, false},
    {"basic_interface/skill_botbar_left.bmp", 12, 21, false},
    {"basic_interface/skill_botbar_mid.bmp", 5, 21, false},
    {"basic_interface/skill_botbar_right.bmp", 12, 21, false},
    {"basic_interface/skill_up_a.bmp", 20, 13, false},
    {"basic_interface/skill_up_b.bmp", 20, 13, false},
    {"basic_interface/skill_up_c.bmp", 20, 13, false},
    {"basic_interface/skill_upbar_left.bmp", 12, 21, false},
    {"basic_interface/skill_upbar_mid.bmp", 5, 21, false},
    {"basic_interface/skill_upbar_right.bmp", 12, 21, false},
    {"basic_interface/sysboxs_ld.bmp", 2, 2, false},
    {"basic_interface/sysboxs_lu.bmp", 2, 2, false},
    {"basic_interface/sysboxs_rd.bmp", 2, 2, false},
    {"basic_interface/sysboxs_ru.bmp", 2, 2, false},
    {"basic_interface/tab_cmd_01.bmp", 60, 18, false},
    {"basic_interface/titlebar_fix.bmp", 42, 20, false},
    {"btn_apply.bmp", 42, 20, false},
    {"btn_apply_a.bmp", 42, 20, false},
    {"btn_apply_b.bmp", 42, 20, false},
    {"btn_disband.bmp", 48, 20, false},
    {"btn_disband_a.bmp", 48, 20, false},
    {"btn_disband_b.bmp", 48, 20, false},
    {"btn_edit.bmp", 42, 20, false},
    {"btn_edit_a.bmp", 42, 20, false},
    {"btn_edit_b.bmp", 42, 20, false},
    {"btn_find.bmp", 42, 20, false},
    {"btn_find_a.bmp", 42, 20, false},
    {"btn_find_b.bmp", 42, 20, false},
    {"btn_reset.bmp", 42, 20, false},
    {"btn_reset_a.bmp", 42, 20, false},
    {"btn_reset_b.bmp", 42, 20, false},
    {"btn_rewrite.bmp", 42, 20, false},
    {"btn_rewrite_a.bmp", 42, 20, false},
    {"btn_rewrite_b.bmp", 42, 20, false},
    {"btn_view.bmp", 42, 20, false},
    {"btn_view_a.bmp", 42, 20, false},
    {"btn_view_b.bmp", 42, 20, false},
    {"dakk_navi/btn_tipbox_normal.bmp", 12, 12, false},
    {"dakk_navi/btn_tipbox_over.bmp", 12, 12, false},
    {"dakk_navi/btn_tipbox_press.bmp", 12, 12, false},
    {"inventory/bt_itemdeal_lock_off.bmp", 42, 20, false},
    {"inventory/bt_itemdeal_lock_over.bmp", 42, 20, false},
    {"inventory/bt_itemdeal_lock_press.bmp", 42, 20, false},
    {"inventory/bt_sort.bmp", 42, 20, false},
    {"inventory/bt_sort_over.bmp", 42, 20, false},
    {"inventory/bt_sort_press.bmp", 42, 20, false},
    {"navigation_interface3/bg_combo.bmp", 61, 18, true},
    {"navigation_interface3/bg_dot.bmp", 16, 16, true},
    {"navigation_interface3/bg_down.bmp", 16, 16, true},
    {"navigation_interface3/bg_search.bmp", 113, 18, true},
    {"navigation_interface3/bt_back.bmp", 22, 18, false},
    {"navigation_interface3/bt_back_on.bmp", 22, 18, false},
    {"navigation_interface3/btn_navidata_open_normal.bmp", 30, 18, false},
    {"navigation_interface3/btn_navidata_open_over.bmp", 30, 18, false},
    {"navigation_interface3/btn_navidata_open_press.bmp", 30, 18, false},
    {"navigation_interface3/btn_close_normal.bmp", 12, 12, false},
    {"navigation_interface3/btn_close_over.bmp", 12, 12, false},
    {"navigation_interface3/btn_close_press.bmp", 12, 12, false},
    {"navigation_interface3/btn_maximize_normal.bmp", 12, 12, false},
    {"navigation_interface3/btn_maximize_over.bmp", 12, 12, false},
    {"navigation_interface3/btn_maximize_press.bmp", 12, 12, false},
    {"navigation_interface3/btn_roadiocn_select1_normal.bmp", 30, 18, false},
    {"navigation_interface3/btn_roadiocn_select1_over.bmp", 30, 18, false},
    {"navigation_interface3/btn_roadiocn_select1_press.bmp", 30, 18, false},
    {"navigation_interface3/btn_roadlistwnd_normal.bmp", 30, 18, false},
    {"navigation_interface3/btn_roadlistwnd_over.bmp", 30, 18, false},
    {"navigation_interface3/btn_roadlistwnd_press.bmp", 30, 18, false},
    {"navigation_interface3/btn_searchbar_normal.bmp", 27, 18, false},
    {"navigation_interface3/btn_searchbar_over.bmp", 27, 18, false},
    {"navigation_interface3/btn_searchbar_press.bmp", 27, 18, false},
    {"navigation_interface3/dropdown_on_out.bmp", 14, 18, false},
    {"navigation_interface3/dropdown_on_over.bmp", 14, 18, false},
    {"navigation_interface3/dropdown_on_press.bmp", 14, 18, false},
    {"navigation_interface/navihelp_off.bmp", 12, 12, false},
    {"navigation_interface/navihelp_on.bmp", 12, 12, false},
    {"private_airplane/btn_find_normal.bmp", 42, 20, false},
    {"private_airplane/btn_find_over.bmp", 42, 20, false},
    {"private_airplane/btn_find_press.bmp", 42, 20, false},
    {"private_airplane/btn_move_normal.bmp", 42, 20, false},
    {"private_airplane/btn_move_over.bmp", 42, 20, false},
    {"private_airplane/btn_move_press.bmp", 42, 20, false},
    {"private_airplane/btn_share_normal.bmp", 42, 20, false},
    {"private_airplane/btn_share_over.bmp", 42, 20, false},
    {"private_airplane/btn_share_press.bmp", 42, 20, false},
    {"radiobtn_off.bmp", 12, 12, false},
    {"radiobtn_on.bmp", 12, 12, false},
    {"renewalparty/btn_titlebar_maximum_out.bmp", 12, 12, false},
    {"renewalparty/btn_titlebar_maximum_over.bmp", 12, 12, false},
    {"renewalparty/btn_titlebar_maximum_press.bmp", 12, 12, false},
    {"renewalparty/img_friend1.bmp", 16, 16, false},
    {"renewalparty/img_friend2.bmp", 16, 16, false},
    {"sysboxs_ld.bmp", 2, 2, false},
    {"sysboxs_rd.bmp", 2, 2, false},
    // The panels of the windows a player reaches on the map: the party
    // request (220 x 160), the item collection and equipment of another
    // player (280 wide), the chat line's back, the roulette (640 x 497 below
    // its title bar), the party count's plate and the style shop (400 x 250)
    // with its colour board, dotted rules and the figures' and goods' shadows.
    {"uirenewal/uiadventureragency/bg_agency_admit.bmp", 220, 160, true},
    {"basic_interface/collection_bg.bmp", 280, 120, true},
    {"basic_interface/equipwin_bg.bmp", 280, 150, true},
    {"basic_interface/dialog_bg.bmp", 600, 22, true},
    {"basic_interface/lock_dragwnd.bmp", 12, 12, false},
    {"basic_interface/unlock_dragwnd.bmp", 12, 12, false},
    {"basic_interface/roullette/roulletteBG.bmp", 640, 480, true},
    {"basic_interface/roullette/RoulletteIcon.bmp", 43, 43, false},
    // The new-mail notice beside the menu bar (a click opens the inbox).
    {"basic_interface/qydexsystem/renewal/icon_noti_gotmail.bmp", 43, 43, false},
    {"renewalparty/bg_partymember.bmp", 58, 18, true},
    {"styleshop/bg_styling.bmp", 400, 250, true},
    {"styleshop/bg_styling_color.bmp", 110, 70, true},
    {"styleshop/line_dotted_1px_light.bmp", 100, 1, true},
    {"styleshop/line_dotted_2px.bmp", 2, 200, true},
    {"styleshop/shadow_chr_off.bmp", 60, 14, true},
    {"styleshop/shadow_chr_on.bmp", 60, 14, true},
    {"styleshop/shadow_item_off.bmp", 32, 14, true},
    {"styleshop/shadow_item_on.bmp", 32, 14, true},
    {"styleshop/icon_reze.bmp", 24, 24, false},
    {"styleshop/icon_color_off.bmp", 24, 24, false},
    {"styleshop/checkbox_mini_off.bmp", 100, 16, true},
    // The chat line's mode mark, the guild members' sort arrows, the
    // options' on and off marks, the mileage plate, the roulette's stage
    // arrow, the trade window's title and body, the item grades' marks, the
    // horizontal scroll bar, the dress room's back, the route list's and the
    // merchant's marks, the screenshot sharing's caution and mascots, the
    // sign board, the party search's marks and the attendance's day slots.
    {"basic_interface/chatmode_on.bmp", 16, 16, false},
    {"basic_interface/chatmode_off.bmp", 16, 16, false},
    {"guild/guild_arrow_up.bmp", 9, 6, false},
    {"guild/guild_arrow_down.bmp", 9, 6, false},
    {"basic_interface/grp_offline.bmp", 16, 16, false},
    {"basic_interface/mileage_bg1.bmp", 120, 48, true},
    {"basic_interface/roullette/stageArrow.bmp", 35, 40, false},
    {"basic_interface/titlebar_fix2.bmp", 560, 17, true},
    {"basic_interface/exchange_bg2.bmp", 560, 360, true},
    {"grade_enchant/grade_icon1.bmp", 14, 14, false},
    {"grade_enchant/grade_icon2.bmp", 14, 14, false},
    {"grade_enchant/grade_icon3.bmp", 14, 14, false},
    {"grade_enchant/grade_icon4.bmp", 14, 14, false},
    {"scroll1left.bmp", 12, 12, false},
    {"scroll1right.bmp", 12, 12, false},
    {"scroll1mid.bmp", 13, 12, true},
    {"scroll1bar_left.bmp", 6, 12, false},
    {"scroll1bar_mid.bmp", 4, 12, false},
    {"scroll1bar_right.bmp", 6, 12, false},
    {"basic_interface/dressroomback.bmp", 200, 180, true},
    {"navigation_interface3/icon_list_Start.bmp", 16, 16, false},
    {"navigation_interface3/icon_list_Riute.bmp", 16, 16, false},
    {"navigation_interface3/icon_list_Target.bmp", 16, 16, false},
    {"navigation_interface3/icon_list_map.bmp", 16, 16, false},
    {"navigation_interface3/icon_list_npc.bmp", 16, 16, false},
    {"navigation_interface3/icon_list_mob.bmp", 16, 16, false},
    {"inventory/icon_weight.bmp", 16, 16, false},
    {"basic_interface/new_item.bmp", 12, 12, false},
    // The mini party's job marks (a novice's, a fallen member's, and the
    // blank mark the party request starts with).
    {"uirenewal/jobicon/mini2/icon_job_0.bmp", 16, 16, false},
    {"uirenewal/jobicon/mini2/icon_job_death.bmp", 16, 16, false},
    {"uirenewal/jobicon/mini2/icon_job_0000.bmp", 16, 16, true},
    // The reputation window (640 x 450): its search and page arrows, a
    // group's plate (new or known); the mascot of the loading notices.
    {"reputation/arrow_prev.bmp", 16, 16, false},
    {"reputation/arrow_next.bmp", 16, 16, false},
    {"reputation/bg_highlight.bmp", 308, 80, true},
    {"reputation/bg_info.bmp", 308, 80, true},
    {"basic_interface/notice_duruzu.bmp", 64, 64, true},
    {"sns/ico_caution.bmp", 16, 16, false},
    {"sns/img_duruzu1.bmp", 64, 64, true},
    {"sns/img_duruzu2.bmp", 64, 64, true},
    {"sns/scrollBar.bmp", 8, 24, false},
    {"signboard/bg_signboard.bmp", 200, 40, true},
    {"signboard/shop.bmp", 16, 16, false},
    {"signboard/icon_tool.bmp", 16, 16, false},
    {"signboard/icon_info.bmp", 16, 16, false},
    {"basic_interface/direct_chat.bmp", 16, 16, false},
    {"basic_interface/more_info.bmp", 16, 16, false},
    {"check_attendance/attendance_bg.bmp", 488, 413, true},
    {"check_attendance/bt_slot_a.bmp", 59, 61, true},
    {"check_attendance/bt_slot_b.bmp", 59, 61, true},
    {"check_attendance/bt_slot_press.bmp", 59, 61, true},
    // The refining window's marks: a chosen material (blue, one for each of
    // the five places), the blessing (red) and the notice's mark.
    {"refining_renewal/slot_select_blue0.bmp", 46, 52, false},
    {"refining_renewal/slot_select_blue1.bmp", 46, 52, false},
    {"refining_renewal/slot_select_blue2.bmp", 46, 52, false},
    {"refining_renewal/slot_select_blue3.bmp", 46, 52, false},
    {"refining_renewal/slot_select_blue4.bmp", 46, 52, false},
    {"refining_renewal/slot_select_red.bmp", 46, 52, false},
    {"refining_renewal/ico_notice.bmp", 16, 16, false},
};

// The mark over the chosen character's slot: a gold ring around the slot's
// edge, see-through inside (magenta), so the character stays in sight. The
// animated look's eight frames brighten and fade.
std::vector<uint8_t> SlotSelectionBmp(int w, int h, int frame) {
  const float glow = 0.8f + 0.05f * float(frame < 4 ? frame : 7 - frame);
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      if (edge < 4) p[size_t(y) * size_t(w) + size_t(x)] = Shade(edge == 0 || edge == 3 ? Rgb(150, 100, 20) : Rgb(255, 205, 60), glow);
    }
  return Bmp24(w, h, p);
}

// The storage's category strip as it looks with tab `chosen` (0 to 7) picked:
// a column of eight tabs of 29 pixels, each with its category's short name
// in letters one under another, the picked tab light and joined to the list.
// A strip of tabs down a window's left side, 20 pixels wide, each tab with
// its three letters one under the other; the chosen one is light and open
// to its right.
std::vector<uint8_t> SideTabsBmp(int h, int tab, const std::vector<const char*>& names, int chosen) {
  constexpr int w = 20;
  const std::vector<const char*>& kNames = names;
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int n = 0; n < int(names.size()); ++n) {
    const bool on = n == chosen;
    const int top = n * tab, bottom = std::min(h, top + tab);
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < w; ++x) {
        const bool edge = x == 0 || y == top || y == bottom - 1 || (!on && x == w - 1);
        if ((x == 0 && (y == top || y == bottom - 1))) continue;  // the cut corners
        p[size_t(y) * w + size_t(x)] = edge ? Rgb(150, 140, 120) : on ? Rgb(250, 250, 246) : Rgb(214, 210, 200);
      }
    for (int k = 0; k < 3; ++k) {
      const char letter[2] = {kNames[n][k], 0};
      DrawFaceWord(p, w, h, 8, top + 2 + k * 8, letter, 1, on ? Rgb(30, 34, 44) : Rgb(90, 90, 96));
    }
  }
  return Bmp24(w, h, p);
}

// A piece of a face drawn from three pictures (left, middle or right) that
// a window lays side by side, the middle one repeated: the left piece holds
// the left edge, the middle piece is face only (its top and bottom edges), so
// that repeating it, also over itself, draws no seams, and the right piece
// holds the right edge in its first `rightShown` columns (the columns a
// window shows of it; the rest is transparent).
std::vector<uint8_t> FacePieceBmp(int w, int h, int piece, int rightShown, uint32_t face, uint32_t frame) {
  std::vector<uint32_t> whole = Panel(4 * w, h, face, frame);
  for (uint32_t& c : whole) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  const int from = piece == 0 ? 0 : piece == 1 ? w + w / 2 : 4 * w - rightShown;
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w && from + x < 4 * w; ++x)
      p[size_t(y) * size_t(w) + size_t(x)] = whole[size_t(y) * size_t(4 * w) + size_t(from + x)];
  return Bmp24(w, h, p);
}

// The resize grip of a window's bottom right corner: three ridges across the
// corner, transparent elsewhere.
std::vector<uint8_t> GripBmp(int w, int h) {
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int d = (w - 1 - x) + (h - 1 - y);
      if (d < 13 && d % 4 == 1) p[size_t(y) * size_t(w) + size_t(x)] = Rgb(120, 112, 96);
      if (d < 13 && d % 4 == 2) p[size_t(y) * size_t(w) + size_t(x)] = Rgb(250, 248, 240);
    }
  return Bmp24(w, h, p);
}

std::vector<uint8_t> WindowArtBmp(const WindowArt& art) {
  const std::string name = art.name;
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  if (has("btn_resize")) return GripBmp(art.w, art.h);
  // The character list's page arrows: a triangle on the button's face, pale
  // on the "off" look (no page that way).
  if (has("select_character_ver3/bt_left") || has("select_character_ver3/bt_right")) {
    const bool right = has("bt_right"), off = has("_off");
    const float lift = has("_over") ? 1.1f : has("_press") ? 0.9f : 1.0f;
    std::vector<uint32_t> p = Panel(art.w, art.h, Shade(Rgb(200, 206, 220), lift), Rgb(110, 116, 130));
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    const uint32_t ink = off ? Rgb(156, 160, 170) : Rgb(40, 50, 80);
    const int middle = art.h / 2, base = (art.w - 6) / 2;
    for (int y = middle - 5; y <= middle + 5; ++y)
      for (int d = 0; d <= 5 - std::abs(y - middle); ++d) {
        const int x = right ? base + d : art.w - 1 - base - d;
        p[size_t(y) * size_t(art.w) + size_t(x)] = ink;
      }
    return Bmp24(art.w, art.h, p);
  }
  // The skill lists' raise buttons, beside the icon column: a plus on a small face.
  if (has("basic_interface/skill_up_")) {
    const float lift = has("_b") ? 1.1f : has("_c") ? 0.9f : 1.0f;
    std::vector<uint32_t> p = Panel(art.w, art.h, Shade(Rgb(200, 214, 236), lift), Rgb(90, 110, 150));
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    const uint32_t ink = Rgb(40, 60, 120);
    const int cx = art.w / 2, cy = art.h / 2;
    for (int d = -3; d <= 3; ++d) {
      p[size_t(cy) * size_t(art.w) + size_t(cx + d)] = ink;
      p[size_t(cy + d) * size_t(art.w) + size_t(cx)] = ink;
    }
    return Bmp24(art.w, art.h, p);
  }
  // The three-piece faces: the text buttons (their right piece drawn 6
  // pixels before their end), the messenger's button row (7) and the button
  // bars (whole).
  static constexpr std::pair<const char*, int> kPieces[] = {{"basic_interface/btn_out_", 6},
                                                           {"basic_interface/btn_over_", 6},
                                                           {"basic_interface/btn_press_", 6},
                                                           {"basic_interface/btn_disable_", 6},
                                                           {"basic_interface/mesbtn_", 7},
                                                           {"basic_interface/btnbar_", 0}};
  for (const auto& [stem, shown] : kPieces) {
    if (!has(stem)) continue;
    const int piece = has("_left") ? 0 : has("_mid") ? 1 : has("_right") ? 2 : -1;
    if (piece < 0 || name.find('_', name.find(stem) + std::strlen(stem) + 1) != std::string::npos) break;
    const uint32_t face = has("over") ? Rgb(225, 235, 250) : has("press") ? Rgb(214, 220, 232)
                          : has("disable")                  ? Rgb(226, 226, 226)
                                                            : Rgb(246, 244, 238);
    return FacePieceBmp(art.w, art.h, piece, shown ? shown : art.w, face, Rgb(150, 140, 120));
  }
  if (has("img_slot2_select")) return SlotSelectionBmp(art.w, art.h, 0);
  if (has("img_slot_select")) return SlotSelectionBmp(art.w, art.h, name[name.find("img_slot_select") + 15] - '0');
  // The skill list's bars' slices (a left end, a middle repeated every 5
  // pixels and a right end): one face, framed top and bottom, the ends also
  // at their side, so the pieces join without seams.
  for (const char* set : {"skill_upbar_", "skill_botbar_"}) {
    if (!has(set)) continue;
    const uint32_t face = Rgb(228, 234, 246);
    const uint32_t frame = Rgb(110, 116, 130);
    const bool left = has("_left"), right = has("_right");
    std::vector<uint32_t> p(size_t(art.w) * size_t(art.h));
    for (int y = 0; y < art.h; ++y)
      for (int x = 0; x < art.w; ++x) {
        const bool corner = ((left && x == 0) || (right && x == art.w - 1)) && (y == 0 || y == art.h - 1);
        const bool edge = y == 0 || y == art.h - 1 || (left && x == 0) || (right && x == art.w - 1);
        p[size_t(y) * size_t(art.w) + size_t(x)] =
            corner ? 0xFF00FF : edge ? frame : Shade(face, 1.0f - 0.15f * float(y) / float(art.h));
      }
    return Bmp24(art.w, art.h, p);
  }
  // The corners of the system boxes (menus, drop-down lists, the cart
  // choice): two pixels of the boxes' frame.
  if (has("sysboxs_")) return Bmp24(art.w, art.h, std::vector<uint32_t>(size_t(art.w) * size_t(art.h), Rgb(140, 140, 150)));
  // The cash shop's banners: a strip with its words in large letters.
  if (has("cashshop/banner_select")) return LabelledButtonBmp(art.w, art.h, 0, Rgb(250, 215, 140), "NEW GOODS EVERY WEEK", 2);
  if (has("cashshop/banner_plain")) return LabelledButtonBmp(art.w, art.h, 0, Rgb(170, 210, 240), "THE SAMPLE SHOP", 2);
  // The equipment window's back: the slot rows' name strips (left and right
  // of the figure) dark, as the names are written in white on them; the
  // figure's middle and the rows under the slots light.
  if (has("equipwin_bg")) {
    std::vector<uint32_t> p = Panel(art.w, art.h, Rgb(246, 244, 238), Rgb(150, 140, 120));
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    for (int y = 1; y < std::min(art.h - 1, 130); ++y)
      for (int x = 2; x < art.w - 2; ++x)
        if (x < 108 || x >= 168) p[size_t(y) * size_t(art.w) + size_t(x)] = (y % 26) < 2 ? Rgb(90, 96, 110) : Rgb(62, 68, 82);
    return Bmp24(art.w, art.h, p);
  }
  // The messenger's bottom bar carries black tab words and the white member
  // count: a mid slate bar, one face over its tiles, and a dark field for the count.
  if (has("mesbtn_left") || has("mesbtn_mid") || has("mesbtn_right") || has("bg_partymember")) {
    const bool field = has("bg_partymember");
    std::vector<uint32_t> p(size_t(art.w) * size_t(art.h), field ? Rgb(55, 64, 88) : Rgb(150, 162, 188));
    for (int x = 0; x < art.w; ++x) p[size_t(x)] = field ? Rgb(35, 40, 56) : Rgb(110, 120, 145);
    return Bmp24(art.w, art.h, p);
  }
  // The bank's amount steppers, one above the other beside the amount: small
  // faces with an arrow up or down.
  if (has("bank/btn_upper") || has("bank/btn_buttom")) {
    const int look = has("_over") ? 1 : has("_press") ? 2 : 0;
    const float lift = look == 1 ? 1.15f : look == 2 ? 0.85f : 1.0f;
    const uint32_t face = Rgb(200, 205, 215);
    std::vector<uint32_t> p = Panel(art.w, art.h, Shade(face, lift), Shade(face, 0.55f));
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    const bool up = has("upper");
    for (int row = 0; row < 4; ++row)
      for (int dx = -row; dx <= row; ++dx) {
        const int x = art.w / 2 + dx, y = up ? 3 + row : art.h - 4 - row;
        if (x >= 0 && x < art.w && y >= 0 && y < art.h) p[size_t(y) * size_t(art.w) + size_t(x)] = Rgb(30, 34, 44);
      }
    return Bmp24(art.w, art.h, p);
  }
  if (art.panel) {
    std::vector<uint32_t> p(size_t(art.w) * size_t(art.h), Rgb(246, 244, 238));
    if (art.w > 8 && art.h > 8) {
      p = Panel(art.w, art.h, has("select") || has("over") ? Rgb(225, 235, 250) : Rgb(246, 244, 238), Rgb(150, 140, 120));
      for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    }
    return Bmp24(art.w, art.h, p);
  }
  const int look = has("_over") || has("_a.") || has("1.") || has("_on.") ? 1 : has("_press") || has("_b.") || has("2.") ? 2 : 0;
  const uint32_t colour = has("close") || has("del") ? Rgb(220, 170, 160) : has("gamestart") ? Rgb(110, 160, 220)
                                                                                              : Rgb(200, 205, 215);
  // Buttons whose art carries its word (the file name says which).
  static constexpr std::pair<const char*, const char*> kWords[] = {
      {"btn_buy", "BUY"},         {"btn_sell", "SELL"},       {"btn_make", "MAKE"},   {"btn_del", "DELETE"},
      {"btn_enc", "ENCHANT"},     {"btn_cancel", "CANCEL"},   {"bt_search", "FIND"},  {"btn_find", "FIND"},
      {"btn_deposit", "PUT"},     {"btn_withdraw", "TAKE"},   {"btn_max", "MAX"},     {"btn_apply", "APPLY"},
      {"btn_disband", "DISBAND"}, {"btn_edit", "EDIT"},       {"btn_reset", "RESET"}, {"btn_rewrite", "WRITE"},
      {"btn_view", "VIEW"},       {"bt_sort", "SORT"},        {"bt_back", "BACK"},    {"btn_move", "MOVE"},
      {"btn_share", "SHARE"},     {"btn_1000mil", "10M"},     {"btn_100mil", "1M"},   {"btn_10mil", "100K"},
      {"btn_e_change", "SWAP"},   {"btn_e_off", "REMOVE"},    {"btn_items", "CART"},  {"btn_off", "OFF"},
      {"bt_shopinfo", "i"}};
  // The level-up notices (base and job) over the basic window: a gold face
  // with its word in large letters.
  if (has("lv_up")) return LabelledButtonBmp(art.w, art.h, look, Rgb(245, 205, 90), "LV UP", 2);
  // The new-mail notice: a light blue face with its word.
  if (has("icon_noti_gotmail")) return LabelledButtonBmp(art.w, art.h, look, Rgb(150, 195, 240), "MAIL");
  for (const auto& [stem, word] : kWords)
    if (has(stem) && int(std::strlen(word)) * 6 + 3 <= art.w) return LabelledButtonBmp(art.w, art.h, look, colour, word);
  return ButtonBmp(art.w, art.h, look, colour);
}

// The buttons of the windows a player reaches on the map, each named by a
// stem and the endings of its looks (normal, under the mouse, pressed,
// disabled; a look the window does not ask for has none), of the size the
// window lays it out at, with the word its art carries (none: a plain face)
// and its colour (0: the colour its name gives).
struct ButtonArt {
  const char* stem;
  std::array<const char*, 4> looks;
  int w, h;
  const char* word = nullptr;
  uint32_t colour = 0;
};
constexpr std::array<const char*, 4> kRenewalLooks = {"_normal", "_mouseon", "_pressed", "_disabled"};
constexpr std::array<const char*, 4> kLetterLooks = {"", "_a", "_b", nullptr};
constexpr std::array<const char*, 4> kLetterLooksDisabled = {"", "_a", "_b", "_c"};
constexpr std::array<const char*, 4> kShopLooks = {"_out", "_over", "_press", nullptr};
constexpr std::array<const char*, 4> kOffOn = {"_off", "_on", nullptr, nullptr};
constexpr ButtonArt kButtonArt[] = {
    // The NPC dialog of the renewed look: its OK, next and close buttons (71 x 34).
    {"uirenewal/dialog/btn_ok_a", kRenewalLooks, 71, 34, "OK"},
    {"uirenewal/dialog/btn_next_a", kRenewalLooks, 71, 34, "NEXT"},
    {"uirenewal/dialog/btn_close_a", kRenewalLooks, 71, 34, "CLOSE"},
    // The frames' big close button, the quest windows' close button, the
    // chat line's recipient, split and dock buttons, the guild storage log's
    // page buttons and its marks of items put in and taken out.
    {"basic_interface/big_sys_close", kOffOn, 17, 17},
    {"basic_interface/btn_close", kLetterLooks, 42, 20, "CLOSE"},
    {"basic_interface/dialog_btn", {"0", "1", "2", nullptr}, 12, 12},
    {"basic_interface/que_close", kOffOn, 12, 12},
    {"basic_interface/stickoff", kLetterLooks, 12, 12},
    {"basic_interface/stickon", kLetterLooks, 12, 12},
    {"basic_interface/in", {"", nullptr, nullptr, nullptr}, 14, 14, nullptr, Rgb(90, 170, 90)},
    {"basic_interface/out", {"", nullptr, nullptr, nullptr}, 14, 14, nullptr, Rgb(200, 110, 90)},
    {"uirenewal/chat/stickon", {"_a", "_b", "_c", nullptr}, 12, 12},
    // The quest notice (43 x 43) and the roulette's two buttons.
    {"basic_interface/quest", {"_off", nullptr, "_on", nullptr}, 43, 43, "QUEST", Rgb(240, 200, 110)},
    {"basic_interface/roullette/StartRoullette", {"_a", nullptr, "_b", nullptr}, 120, 40, "START", Rgb(240, 180, 90)},
    {"basic_interface/roullette/GetWinPrize", {"_a", nullptr, "_b", nullptr}, 120, 40, "PRIZE", Rgb(120, 200, 120)},
    // The item buttons: the account tool's add, delete and search, the
    // trade's exchange, the macro check's answer and the OK buttons' other
    // looks, the macro reporter's switch.
    {"btn_AddItem", kLetterLooksDisabled, 80, 20, "ADD"},
    {"btn_deleteItem", kLetterLooksDisabled, 80, 20, "DELETE"},
    {"btn_search", kLetterLooksDisabled, 56, 20, "FIND"},
    {"btn_exchange", {"", "_a", "_b", "_dis"}, 42, 20, "TRADE"},
    {"btn_get", kLetterLooks, 42, 20, "GET"},
    {"btn_ok", {nullptr, nullptr, nullptr, "_c"}, 42, 20, "OK", Rgb(200, 210, 230)},
    {"btn_ok", {nullptr, nullptr, nullptr, "_dis"}, 42, 20, "OK", Rgb(200, 210, 230)},
    {"btn_q_active", {"", "_a", nullptr, nullptr}, 42, 20, "ACTIVE"},
    // The party windows' leader crown and the members' on-line marks.
    {"renewalparty/ico_partyCrown", {"", nullptr, nullptr, nullptr}, 12, 10, nullptr, Rgb(240, 200, 60)},
    {"renewalparty/icon_party_on", {"", nullptr, nullptr, nullptr}, 10, 10, nullptr, Rgb(80, 200, 90)},
    {"renewalparty/icon_party_off", {"", nullptr, nullptr, nullptr}, 10, 10, nullptr, Rgb(150, 150, 150)},
    {"renewalparty/icon_party_me", {"", nullptr, nullptr, nullptr}, 10, 10, nullptr, Rgb(80, 140, 230)},
    // The style shop: its tabs down the left edge (36 x 44), the buy button,
    // the figure's arrows, turn and reset buttons, a look's favourite mark,
    // the saved looks' delete button and the undyed colour.
    {"styleshop/tab_hair", {"_off", nullptr, "_on", nullptr}, 36, 44, "HAIR"},
    {"styleshop/tab_accessories", {"_off", "_off_over", "_on", nullptr}, 36, 44, "HAT"},
    {"styleshop/tab_2ndcostume", {"_off", "_on_over", "_on", nullptr}, 36, 44, "COAT"},
    {"styleshop/tab_favorite", {"_off", "_off_over", "_on", nullptr}, 36, 44, "FAV"},
    {"styleshop/btn_buy", {"_out", "_over", "_down", "_disable"}, 72, 20, "BUY"},
    {"styleshop/arrow_chr_l_upper", {"_out", "_over", nullptr, nullptr}, 12, 16},
    {"styleshop/arrow_chr_r_upper", {"_out", "_over", nullptr, nullptr}, 12, 16},
    {"styleshop/btn_rotatearrow_l", kShopLooks, 18, 14},
    {"styleshop/btn_rotatearrow_r", kShopLooks, 18, 14},
    {"styleshop/btn_refresh", kShopLooks, 16, 16},
    {"styleshop/btn_favorite", {"_off", "_off_over", "_on", nullptr}, 16, 16, nullptr, Rgb(240, 200, 60)},
    {"styleshop/btn_delete", kShopLooks, 42, 20, "DELETE"},
    {"styleshop/color00", {"_off", nullptr, "_on", nullptr}, 20, 20, nullptr, Rgb(240, 240, 240)},
    // The attendance's OK and the party search's help.
    {"check_attendance/bt_ok", {"_normal", nullptr, "_press", nullptr}, 42, 20},  // the window writes its word
    {"battle_field/btn_help", kLetterLooks, 42, 20, "HELP"},
    // The battleground queue's entries (alone, as a party, as a guild) and
    // its cancel.
    {"battle_field/apply_individual", kLetterLooks, 70, 20, "ALONE"},
    {"battle_field/apply_party", kLetterLooks, 70, 20, "PARTY"},
    {"battle_field/apply_guild", kLetterLooks, 70, 20, "GUILD"},
    {"cancel_waiting", kLetterLooks, 70, 20, "CANCEL"},
    // The inventory's drop lock and comparison switches (on, off).
    {"inventory/item_drop_lock", kOffOn, 16, 16, nullptr, Rgb(220, 170, 90)},
    {"inventory/item_compare", kOffOn, 16, 16, nullptr, Rgb(120, 170, 220)},
    // The reputation window's search button; its gauge's lights: none, good
    // and bad standing.
    {"reputation/btn_search", {"", "_over", "_press", nullptr}, 42, 20, "FIND"},
    {"reputation/light_empty", {"", nullptr, nullptr, nullptr}, 12, 12, nullptr, Rgb(190, 190, 190)},
    {"reputation/light_blue", {"", nullptr, nullptr, nullptr}, 12, 12, nullptr, Rgb(70, 130, 230)},
    {"reputation/light_red", {"", nullptr, nullptr, nullptr}, 12, 12, nullptr, Rgb(220, 60, 50)},
    // The refining window's refine button and the again and back buttons of
    // its result (plain: the window writes their words and the cost).
    {"refining_renewal/bt_refining", {"_normal", nullptr, "_press", "_disable"}, 96, 40, nullptr, Rgb(230, 190, 110)},
    {"refining_renewal/bt_refining_again_success", {"_normal", nullptr, "_press", nullptr}, 102, 34},
    {"refining_renewal/bt_refining_again_fail", {"_normal", nullptr, "_press", nullptr}, 102, 34},
    {"refining_renewal/bt_refining_return_success", {"_normal", nullptr, "_press", nullptr}, 102, 34},
    {"refining_renewal/bt_refining_return_fail", {"_normal", nullptr, "_press", nullptr}, 102, 34},
};

// A button of the table in one of its looks (3: disabled, greyed).
std::vector<uint8_t> ButtonArtBmp(const ButtonArt& art, int look) {
  const std::string stem = art.stem;
  const uint32_t named = stem.find("close") != std::string::npos || stem.find("delete") != std::string::npos
                             ? Rgb(220, 170, 160)
                             : Rgb(200, 205, 215);
  const uint32_t colour = look == 3 ? Rgb(175, 175, 178) : art.colour ? art.colour : named;
  const int face = look == 3 ? 0 : look;
  if (art.word && int(std::strlen(art.word)) * 6 + 3 <= art.w) return LabelledButtonBmp(art.w, art.h, face, colour, art.word);
  return ButtonBmp(art.w, art.h, face, colour);
}

// The check boxes of those windows, each a ticked and an empty box: the
// party request's "block" box and the style shop's rows.
struct CheckArt {
  const char* on;
  const char* off;
};
constexpr CheckArt kCheckArt[] = {
    {"uiadventureragency/btn_block_on.bmp", "uiadventureragency/btn_block_off.bmp"},
    {"styleshop/check_able.bmp", "styleshop/Notcheck.bmp"},
    {"styleshop/check_disable.bmp", "styleshop/checkbox_off.bmp"},
    {"styleshop/checkbox_mini_on.bmp", "styleshop/checkbox_mini_non.bmp"},
};

// The art of the windows a player opens on the map with a key or a button of
// the menu, each picture of its size and look: 'b' a button face (looks 0
// normal, 1 under the mouse, 2 pressed, 3 disabled; with the word its art
// carries, where the window writes none), 'p' a panel (looks as a button's),
// 'o' a frame whose inside stays transparent (the window draws in it), 'f' a
// plain colour, 'm' a round mark of its colour, 'c' a check box (look 1
// ticked) and 's' the faint shadow an icon casts, a flat oval in the upper
// half with a dotted rim and the rest transparent (look 1 a shade darker).
struct PlayArt {
  const char* name;
  int w, h;
  char kind;
  int look = 0;
  const char* word = nullptr;
  uint32_t colour = 0;
};
constexpr uint32_t kPartyMark = Rgb(70, 170, 230), kGuildMark = Rgb(240, 150, 40), kWarpMark = Rgb(220, 60, 200),
                   kBossMark = Rgb(210, 40, 40), kMemoMark = Rgb(250, 210, 60), kPageArrow = Rgb(150, 170, 210);
constexpr PlayArt kPlayArt[] = {
    // The game option window (Esc), the quit, restart and rebirth windows:
    // their buttons carry their words; the rebirth window's back.
    {"esc_01a.bmp", 222, 20, 'b', 0, "CHARACTER SELECT"}, {"esc_01b.bmp", 222, 20, 'b', 1, "CHARACTER SELECT"},
    {"esc_01c.bmp", 222, 20, 'b', 2, "CHARACTER SELECT"}, {"esc_001a.bmp", 222, 20, 'b', 0, "GRAPHICS"},
    {"esc_001b.bmp", 222, 20, 'b', 1, "GRAPHICS"},         {"esc_001c.bmp", 222, 20, 'b', 2, "GRAPHICS"},
    {"esc_08a.bmp", 222, 20, 'b', 0, "HOT KEYS"},          {"esc_08b.bmp", 222, 20, 'b', 1, "HOT KEYS"},
    {"esc_08c.bmp", 222, 20, 'b', 2, "HOT KEYS"},          {"esc_09a.bmp", 222, 20, 'b', 0, "EXIT GAME"},
    {"esc_09b.bmp", 222, 20, 'b', 1, "EXIT GAME"},         {"esc_09c.bmp", 222, 20, 'b', 2, "EXIT GAME"},
    {"esc_02a.bmp", 222, 20, 'b', 0, "CANCEL"},            {"esc_02b.bmp", 222, 20, 'b', 1, "CANCEL"},
    {"esc_02c.bmp", 222, 20, 'b', 2, "CANCEL"},            {"esc_05a.bmp", 222, 20, 'b', 0, "RISE HERE"},
    {"esc_05b.bmp", 222, 20, 'b', 1, "RISE HERE"},         {"esc_05c.bmp", 222, 20, 'b', 2, "RISE HERE"},
    {"esc_10a.bmp", 222, 20, 'b', 0, "GO TO SAVE POINT"},  {"esc_10b.bmp", 222, 20, 'b', 1, "GO TO SAVE POINT"},
    {"esc_10c.bmp", 222, 20, 'b', 2, "GO TO SAVE POINT"},  {"esc_04a.bmp", 222, 20, 'b', 0, "SAVE POINT"},
    {"esc_04b.bmp", 222, 20, 'b', 1, "SAVE POINT"},           {"esc_04c.bmp", 222, 20, 'b', 2, "SAVE POINT"},
    {"esc_03a.bmp", 222, 20, 'b', 0, "EXIT GAME"},         {"esc_03b.bmp", 222, 20, 'b', 1, "EXIT GAME"},
    {"esc_03c.bmp", 222, 20, 'b', 2, "EXIT GAME"},         {"win_msgbox1.bmp", 280, 143, 'p'},
    // The graphic settings' theme switch of the status window.
    {"uirenewal/basicinfo/btn_tema_0.bmp", 34, 9, 'b', 0, nullptr, Rgb(220, 214, 200)},
    {"uirenewal/basicinfo/btn_tema_1.bmp", 34, 9, 'b', 0, nullptr, Rgb(60, 70, 96)},
    // The minimap: the memo button, the boss's blinking mark, the warps, and
    // the memo points, party and guild marks of both looks (the renewed
    // interface's are larger, in their own folder).
    {"minimap/memo_ready_1.bmp", 60, 18, 'b', 0, "MEMO"}, {"minimap/memo_ready_2.bmp", 60, 18, 'b', 1, "MEMO"},
    {"minimap/memo_ready_3.bmp", 60, 18, 'b', 2, "MEMO"}, {"minimap/boss_1.bmp", 24, 24, 'm', 0, nullptr, kBossMark},
    {"minimap/boss_2.bmp", 24, 24, 'm', 1, nullptr, kBossMark},
    {"minimap/boss_3.bmp", 24, 24, 'm', 2, nullptr, kBossMark},
    {"minimap/warp.bmp", 12, 12, 'm', 0, nullptr, kWarpMark},
    {"minimap/memopoint_1.bmp", 14, 14, 'm', 0, nullptr, kMemoMark},
    {"minimap/memopoint_2.bmp", 14, 14, 'm', 1, nullptr, kMemoMark},
    {"minimap/memopoint_3.bmp", 14, 14, 'm', 2, nullptr, kMemoMark},
    {"minimap/guild.bmp", 12, 12, 'm', 0, nullptr, kGuildMark},
    {"minimap/Party.bmp", 12, 12, 'm', 0, nullptr, kPartyMark},
    {"dakkminimap_l/memopoint_1.bmp", 20, 20, 'm', 0, nullptr, kMemoMark},
    {"dakkminimap_l/memopoint_2.bmp", 20, 20, 'm', 1, nullptr, kMemoMark},
    {"dakkminimap_l/memopoint_3.bmp", 20, 20, 'm', 2, nullptr, kMemoMark},
    {"dakkminimap_l/guild.bmp", 12, 12, 'm', 0, nullptr, kGuildMark},
    {"dakkminimap_l/Party.bmp", 12, 12, 'm', 0, nullptr, kPartyMark},
    // The marks both looks draw on the minimap: the boss, the quest NPCs'
    // marks and their edge arrows, the compass, the store search's cell.
    {"map/bossmonster.bmp", 24, 24, 'm', 0, nullptr, kBossMark},
    {"dakkminimap/bossmonster.bmp", 24, 24, 'm', 0, nullptr, kBossMark},
    {"basic_interface/quest_1.bmp", 14, 14, 'm', 0, nullptr, kMemoMark},
    {"basic_interface/quest_2.bmp", 14, 14, 'm', 0, nullptr, kMemoMark},
    {"basic_interface/quest_3.bmp", 14, 14, 'm', 0, nullptr, kMemoMark},
    {"dakkminimap/quest_1.bmp", 16, 16, 'm', 0, nullptr, kMemoMark},
    {"dakkminimap/quest_2.bmp", 16, 16, 'm', 0, nullptr, kMemoMark},
    {"dakkminimap/quest_3.bmp", 16, 16, 'm', 0, nullptr, kMemoMark},
    {"basic_interface/quest_arrow1.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"basic_interface/quest_arrow2.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"basic_interface/quest_arrow3.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"basic_interface/quest_arrow4.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"dakkminimap/quest_arrow1.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"dakkminimap/quest_arrow2.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"dakkminimap/quest_arrow3.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"dakkminimap/quest_arrow4.bmp", 12, 12, 'm', 0, nullptr, kPageArrow},
    {"dakkminimap/guild.bmp", 12, 12, 'm', 0, nullptr, kGuildMark},
    {"dakkminimap/compass.bmp", 12, 12, 'm', 0, nullptr, kWarpMark},
    {"dakkminimap/search_store.bmp", 12, 12, 'm', 0, nullptr, kGuildMark},
    // The minimap's zoomed window: its row of small buttons (marks, zoom in
    // and out, the small map, the world map).
    {"minimap/i_object_1.bmp", 12, 12, 'b', 0, nullptr, Rgb(120, 180, 120)},
    {"minimap/i_object_2.bmp", 12, 12, 'b', 1, nullptr, Rgb(120, 180, 120)},
    {"minimap/i_object_3.bmp", 12, 12, 'b', 2, nullptr, Rgb(120, 180, 120)},
    {"minimap/i_plus_1.bmp", 12, 12, 'b', 0, "+"}, {"minimap/i_plus_2.bmp", 12, 12, 'b', 1, "+"},
    {"minimap/i_plus_3.bmp", 12, 12, 'b', 2, "+"}, {"minimap/i_minus_1.bmp", 12, 12, 'b', 0, "-"},
    {"minimap/i_minus_2.bmp", 12, 12, 'b', 1, "-"}, {"minimap/i_minus_3.bmp", 12, 12, 'b', 2, "-"},
    {"minimap/i_mini_1.bmp", 12, 12, 'b', 0, nullptr, Rgb(200, 190, 140)},
    {"minimap/i_mini_2.bmp", 12, 12, 'b', 1, nullptr, Rgb(200, 190, 140)},
    {"minimap/i_mini_3.bmp", 12, 12, 'b', 2, nullptr, Rgb(200, 190, 140)},
    {"minimap/i_viewon_1.bmp", 12, 12, 'b', 0, nullptr, Rgb(110, 150, 220)},
    {"minimap/i_viewon_2.bmp", 12, 12, 'b', 1, nullptr, Rgb(110, 150, 220)},
    {"minimap/i_viewon_3.bmp", 12, 12, 'b', 2, nullptr, Rgb(110, 150, 220)},
    // The drop-down arrow of the combo boxes (the settings' lists, a guild
    // member's position, the pet's commands).
    {"basic_interface/txtbox_btn_a.bmp", 16, 16, 'b', 0, "V"}, {"basic_interface/txtbox_btn_b.bmp", 16, 16, 'b', 1, "V"},
    {"basic_interface/txtbox_btn_c.bmp", 16, 16, 'b', 2, "V"},
    // The world map's close button and the navigation's search button.
    {"basic_interface/world_close_off.bmp", 14, 14, 'b', 0, nullptr, Rgb(220, 170, 160)},
    {"basic_interface/world_close_on.bmp", 14, 14, 'b', 1, nullptr, Rgb(220, 170, 160)},
    {"navigation_interface/NaviSearch_A.bmp", 38, 18, 'b', 0, "FIND"},
    {"navigation_interface/NaviSearch_B.bmp", 38, 18, 'b', 1, "FIND"},
    {"navigation_interface/NaviSearch_C.bmp", 38, 18, 'b', 2, "FIND"},
    // Mail (the renewed mailbox): the list's and the letter's backs, the
    // small buttons (refresh, write, pages, search, take), the list tabs,
    // the search boxes, the marks of a letter's state and of zeny and items,
    // the item slots' shadows and the sender's balloon.
    {"basic_interface/qydexsystem/renewal/bg_qydex_list.bmp", 309, 416, 'p'},
    {"basic_interface/qydexsystem/renewal/bg_qydex_read.bmp", 300, 400, 'p'},
    {"basic_interface/qydexsystem/renewal/bg_qydex_read2.bmp", 300, 333, 'p'},
    {"basic_interface/qydexsystem/renewal/bg_id_balloon.bmp", 130, 42, 'p'},
    {"basic_interface/qydexsystem/renewal/btn_refresh_out.bmp", 20, 20, 'b', 0, nullptr, Rgb(150, 200, 150)},
    {"basic_interface/qydexsystem/renewal/btn_refresh_over.bmp", 20, 20, 'b', 1, nullptr, Rgb(150, 200, 150)},
    {"basic_interface/qydexsystem/renewal/btn_refresh_press.bmp", 20, 20, 'b', 2, nullptr, Rgb(150, 200, 150)},
    {"basic_interface/qydexsystem/renewal/btn_write_out.bmp", 20, 20, 'b', 0, nullptr, Rgb(230, 200, 130)},
    {"basic_interface/qydexsystem/renewal/btn_write_over.bmp", 20, 20, 'b', 1, nullptr, Rgb(230, 200, 130)},
    {"basic_interface/qydexsystem/renewal/btn_write_press.bmp", 20, 20, 'b', 2, nullptr, Rgb(230, 200, 130)},
    {"basic_interface/qydexsystem/renewal/btn_prev_out.bmp", 20, 20, 'b', 0, "<", kPageArrow},
    {"basic_interface/qydexsystem/renewal/btn_prev_over.bmp", 20, 20, 'b', 1, "<", kPageArrow},
    {"basic_interface/qydexsystem/renewal/btn_prev_press.bmp", 20, 20, 'b', 2, "<", kPageArrow},
    {"basic_interface/qydexsystem/renewal/btn_next_out.bmp", 20, 20, 'b', 0, ">", kPageArrow},
    {"basic_interface/qydexsystem/renewal/btn_next_over.bmp", 20, 20, 'b', 1, ">", kPageArrow},
    {"basic_interface/qydexsystem/renewal/btn_next_press.bmp", 20, 20, 'b', 2, ">", kPageArrow},
    {"basic_interface/qydexsystem/renewal/btn_search_out.bmp", 36, 18, 'b', 0, "FIND"},
    {"basic_interface/qydexsystem/renewal/btn_search_over.bmp", 36, 18, 'b', 1, "FIND"},
    {"basic_interface/qydexsystem/renewal/btn_search_press.bmp", 36, 18, 'b', 2, "FIND"},
    {"basic_interface/qydexsystem/renewal/btn_receive_out.bmp", 40, 22, 'b', 0, "TAKE"},
    {"basic_interface/qydexsystem/renewal/btn_receive_over.bmp", 40, 22, 'b', 1, "TAKE"},
    {"basic_interface/qydexsystem/renewal/btn_receive_press.bmp", 40, 22, 'b', 2, "TAKE"},
    {"basic_interface/qydexsystem/renewal/btn_return_out.bmp", 24, 20, 'm', 0, nullptr, Rgb(200, 110, 90)},
    {"basic_interface/qydexsystem/renewal/btn_return_over.bmp", 24, 20, 'm', 1, nullptr, Rgb(200, 110, 90)},
    {"basic_interface/qydexsystem/renewal/btn_return_press.bmp", 24, 20, 'm', 2, nullptr, Rgb(200, 110, 90)},
    {"basic_interface/qydexsystem/renewal/btn_listtab_empty_out.bmp", 66, 20, 'p', 0},
    {"basic_interface/qydexsystem/renewal/btn_listtab_empty_press.bmp", 66, 20, 'p', 1},
    {"basic_interface/qydexsystem/renewal/checkbox_search_on.bmp", 12, 12, 'c', 1},
    {"basic_interface/qydexsystem/renewal/checkbox_search_off.bmp", 12, 12, 'c', 0},
    {"basic_interface/qydexsystem/renewal/checkbox_on.bmp", 14, 14, 'c', 1},
    {"basic_interface/qydexsystem/renewal/checkbox_off.bmp", 14, 14, 'c', 0},
    {"basic_interface/qydexsystem/renewal/icon_status_mail_received.bmp", 26, 18, 'm', 0, nullptr, Rgb(240, 200, 80)},
    {"basic_interface/qydexsystem/renewal/icon_status_mail_read.bmp", 26, 18, 'm', 0, nullptr, Rgb(190, 190, 190)},
    {"basic_interface/qydexsystem/renewal/icon_status_mail_returned.bmp", 26, 18, 'm', 0, nullptr, Rgb(200, 110, 90)},
    {"basic_interface/qydexsystem/renewal/icon_reze.bmp", 16, 16, 'm', 0, nullptr, Rgb(230, 190, 60)},
    {"basic_interface/qydexsystem/renewal/icon_item.bmp", 16, 16, 'm', 0, nullptr, Rgb(120, 170, 220)},
    {"basic_interface/qydexsystem/renewal/icon_reze_n_item.bmp", 16, 16, 'm', 0, nullptr, Rgb(170, 180, 140)},
    {"basic_interface/qydexsystem/renewal/shadow_item_on.bmp", 32, 32, 's', 1},
    {"basic_interface/qydexsystem/renewal/shadow_item_off.bmp", 32, 32, 's', 0},
    // The inbox's picture while the list loads, and the ends of the mail
    // text's scroll bar.
    {"basic_interface/qydexsystem/renewal/img_notice.bmp", 248, 70, 'p'},
    {"basic_interface/qydexsystem/renewal/scrollbar_arrow_upper.bmp", 5, 5, 'm', 0, nullptr, Rgb(150, 150, 150)},
    {"basic_interface/qydexsystem/renewal/scrollbar_arrow_down.bmp", 5, 5, 'm', 0, nullptr, Rgb(150, 150, 150)},
    // The adventurer agency: the board's and the form's backs, the role
    // filters, the search, reset and refresh buttons (the board writes the
    // first two's words), the page arrows, the rows and the own party's row.
    {"uiadventureragency/bg_agencyList.bmp", 480, 340, 'p'},
    {"uiadventureragency/bg_agency_register.bmp", 220, 215, 'p'},
    {"uiadventureragency/btn_job_def_off.bmp", 16, 16, 'm', 2, nullptr, Rgb(110, 140, 200)},
    {"uiadventureragency/btn_job_def_on.bmp", 16, 16, 'm', 1, nullptr, Rgb(110, 140, 200)},
    {"uiadventureragency/btn_job_heal_off.bmp", 16, 16, 'm', 2, nullptr, Rgb(110, 190, 120)},
    {"uiadventureragency/btn_job_heal_on.bmp", 16, 16, 'm', 1, nullptr, Rgb(110, 190, 120)},
    {"uiadventureragency/btn_job_atk_off.bmp", 16, 16, 'm', 2, nullptr, Rgb(210, 100, 90)},
    {"uiadventureragency/btn_job_atk_on.bmp", 16, 16, 'm', 1, nullptr, Rgb(210, 100, 90)},
    {"uiadventureragency/btn_job_buf_off.bmp", 16, 16, 'm', 2, nullptr, Rgb(220, 190, 80)},
    {"uiadventureragency/btn_job_buf_on.bmp", 16, 16, 'm', 1, nullptr, Rgb(220, 190, 80)},
    {"uiadventureragency/btn_search.bmp", 45, 18, 'b', 0}, {"uiadventureragency/btn_search_over.bmp", 45, 18, 'b', 1},
    {"uiadventureragency/btn_search_press.bmp", 45, 18, 'b', 2},
    {"uiadventureragency/btn_search_disable.bmp", 45, 18, 'b', 3},
    {"uiadventureragency/btn_initialize.bmp", 48, 18, 'b', 0},
    {"uiadventureragency/btn_initialize_over.bmp", 48, 18, 'b', 1},
    {"uiadventureragency/btn_initialize_press.bmp", 48, 18, 'b', 2},
    {"uiadventureragency/btn_initialize_disable.bmp", 48, 18, 'b', 3},
    {"uiadventureragency/btn_refresh.bmp", 18, 18, 'b', 0, nullptr, Rgb(150, 200, 150)},
    {"uiadventureragency/btn_refresh_over.bmp", 18, 18, 'b', 1, nullptr, Rgb(150, 200, 150)},
    {"uiadventureragency/btn_refresh_press.bmp", 18, 18, 'b', 2, nullptr, Rgb(150, 200, 150)},
    {"uiadventureragency/btn_refresh_disable.bmp", 18, 18, 'b', 3},
    {"uiadventureragency/btn_list_left.bmp", 12, 12, 'b', 0, "<", kPageArrow},
    {"uiadventureragency/btn_list_left_disable.bmp", 12, 12, 'b', 3, "<"},
    {"uiadventureragency/btn_list_right.bmp", 12, 12, 'b', 0, ">", kPageArrow},
    {"uiadventureragency/btn_list_right_disable.bmp", 12, 12, 'b', 3, ">"},
    {"uiadventureragency/btn_list.bmp", 478, 23, 'p', 0}, {"uiadventureragency/btn_list_over.bmp", 478, 23, 'p', 1},
    {"uiadventureragency/btn_list_press.bmp", 478, 23, 'p', 2},
    {"uiadventureragency/btn_list_disable.bmp", 478, 23, 'p', 3},
    {"uiadventureragency/btn_recruit.bmp", 478, 23, 'p', 0}, {"uiadventureragency/btn_recruit_on.bmp", 478, 23, 'p', 1},
    {"uiadventureragency/btn_recruit_press.bmp", 478, 23, 'p', 2},
    {"uiadventureragency/btn_recruit_disable.bmp", 478, 23, 'p', 3},
    {"uiadventureragency/btn_dropdown_out.bmp", 14, 18, 'b', 0, "V"},
    {"uiadventureragency/btn_dropdown_over.bmp", 14, 18, 'b', 1, "V"},
    {"uiadventureragency/btn_dropdown_press.bmp", 14, 18, 'b', 2, "V"},
    // Achievements: the upper pane and its trophy, the tab tree (tabs and sub
    // tabs in their looks, the chosen sub tab's arrow), the list's rows, pin,
    // badge and reward boxes, the detail pane, its stamp, bullets and reward
    // pictures and the take button, the overview, the bars' pieces; and the
    // pictures of the sample world's three achievements.
    {"achievement_re/bg_upper.bmp", 750, 46, 'p'},
    {"achievement_re/upper_trophy.bmp", 30, 30, 'm', 0, nullptr, Rgb(240, 200, 60)},
    {"achievement_re/bg_tab.bmp", 102, 405, 'p'},
    {"achievement_re/tab_out.bmp", 102, 40, 'p', 0}, {"achievement_re/tab_over.bmp", 102, 40, 'p', 1},
    {"achievement_re/tab_press.bmp", 102, 40, 'p', 2}, {"achievement_re/tab_sub_out.bmp", 102, 26, 'p', 0},
    {"achievement_re/tab_sub_over.bmp", 102, 26, 'p', 1}, {"achievement_re/tab_sub_press.bmp", 102, 26, 'p', 2},
    {"achievement_re/tab_subarrow.bmp", 6, 9, 'f', 0, nullptr, Rgb(160, 60, 40)},
    {"achievement_re/bg_list.bmp", 320, 405, 'p'},
    {"achievement_re/list_out.bmp", 309, 81, 'p', 0}, {"achievement_re/list_press.bmp", 309, 81, 'p', 1},
    {"achievement_re/list_complete_out.bmp", 309, 81, 'p', 0, nullptr, Rgb(231, 247, 231)},
    {"achievement_re/list_complete_press.bmp", 309, 81, 'p', 1, nullptr, Rgb(214, 240, 214)},
    {"achievement_re/list_pin.bmp", 12, 12, 'm', 0, nullptr, Rgb(60, 60, 230)},
    {"achievement_re/badge_complete.bmp", 54, 20, 'b', 0, "DONE", Rgb(120, 200, 120)},
    {"achievement_re/list_rewardbox_default.bmp", 14, 12, 'm', 2, nullptr, Rgb(200, 160, 100)},
    {"achievement_re/list_rewardbox_not_receive.bmp", 14, 12, 'm', 1, nullptr, Rgb(240, 190, 80)},
    {"achievement_re/bg_detail.bmp", 328, 405, 'p'},
    {"achievement_re/detail_stamp.bmp", 60, 60, 'm', 0, nullptr, Rgb(210, 70, 60)},
    {"achievement_re/detail_bullet.bmp", 8, 8, 'm', 0, nullptr, Rgb(160, 110, 80)},
    {"achievement_re/reward_title.bmp", 24, 24, 'm', 0, nullptr, Rgb(150, 120, 210)},
    {"achievement_re/reward_buff.bmp", 24, 24, 'm', 0, nullptr, Rgb(110, 190, 220)},
    {"achievement_re/reward_item.bmp", 24, 24, 'm', 0, nullptr, Rgb(230, 170, 90)},
    {"achievement_re/btn_receive_out.bmp", 147, 27, 'b', 0, "RECEIVE"},
    {"achievement_re/btn_receive_over.bmp", 147, 27, 'b', 1, "RECEIVE"},
    {"achievement_re/btn_receive_press.bmp", 147, 27, 'b', 2, "RECEIVE"},
    {"achievement_re/btn_receive_disable.bmp", 147, 27, 'b', 3, "RECEIVE"},
    {"achievement_re/bg_summary.bmp", 648, 404, 'p'},
    {"achievement_re/scroll_v_bg_mid.bmp", 11, 11, 'f', 0, nullptr, Rgb(239, 231, 222)},
    {"achievement_re/scroll_v_bg_down.bmp", 11, 11, 'f', 0, nullptr, Rgb(239, 231, 222)},
    {"achievement_re/scroll_v_arrow_up.bmp", 11, 11, 'b', 0, "^"},
    {"achievement_re/scroll_v_arrow_down.bmp", 11, 11, 'b', 0, "V"},
    {"achievement_re/scroll_v_thumb_up.bmp", 11, 3, 'f', 0, nullptr, Rgb(150, 130, 115)},
    {"achievement_re/scroll_v_thumb_mid.bmp", 11, 1, 'f', 0, nullptr, Rgb(198, 181, 165)},
    {"achievement_re/scroll_v_thumb_down.bmp", 11, 3, 'f', 0, nullptr, Rgb(150, 130, 115)},
    {"achievement_re/icon_walk.bmp", 36, 36, 'm', 0, nullptr, Rgb(120, 180, 90)},
    {"achievement_re/icon_hunt.bmp", 36, 36, 'm', 0, nullptr, Rgb(200, 90, 80)},
    {"achievement_re/icon_talk.bmp", 36, 36, 'm', 0, nullptr, Rgb(90, 140, 210)},
    // The tips window: its back, the side frame of the tips list, the search
    // and page buttons, the close button (the window writes its word), the
    // button bar and the marks.
    {"tipbox/TipboxBG.bmp", 480, 320, 'p'}, {"tipbox/bg_tipbox.bmp", 239, 320, 'o'},
    {"tipbox/btnbar_bottom.bmp", 480, 28, 'p', 0, nullptr, Rgb(225, 225, 230)},
    {"tipbox/btn_searchbar_normal.bmp", 20, 17, 'b', 0, nullptr, Rgb(150, 170, 210)},
    {"tipbox/btn_searchbar_over.bmp", 20, 17, 'b', 1, nullptr, Rgb(150, 170, 210)},
    {"tipbox/btn_searchbar_press.bmp", 20, 17, 'b', 2, nullptr, Rgb(150, 170, 210)},
    {"tipbox/bt_arrowL_on.bmp", 14, 14, 'b', 0, "<", kPageArrow}, {"tipbox/bt_arrowL_off.bmp", 14, 14, 'b', 3, "<"},
    {"tipbox/bt_arrowR_on.bmp", 14, 14, 'b', 0, ">", kPageArrow}, {"tipbox/bt_arrowR_off.bmp", 14, 14, 'b', 3, ">"},
    {"tipbox/btn_close_normal.bmp", 58, 20, 'b', 0}, {"tipbox/btn_close_over.bmp", 58, 20, 'b', 1},
    {"tipbox/btn_close_press.bmp", 58, 20, 'b', 2},
    {"tipbox/ico_effect1.bmp", 16, 16, 'm', 0, nullptr, Rgb(250, 220, 90)},
    {"tipbox/ico_effect2.bmp", 16, 16, 'm', 0, nullptr, Rgb(250, 180, 90)},
    {"tipbox/ico_effect3.bmp", 16, 16, 'm', 0, nullptr, Rgb(250, 140, 90)},
    {"tipbox/ico_effect4.bmp", 16, 16, 'm', 0, nullptr, Rgb(180, 220, 250)},
    {"tipbox/ico_effect5.bmp", 16, 16, 'm', 0, nullptr, Rgb(200, 160, 250)},
    {"tipbox/ico_effect6.bmp", 6, 6, 'm', 0, nullptr, Rgb(255, 250, 210)},
    {"btn_back.bmp", 42, 20, 'b', 0, "BACK"}, {"btn_back_a.bmp", 42, 20, 'b', 1, "BACK"},
    {"btn_back_b.bmp", 42, 20, 'b', 2, "BACK"},
    // The quest windows: the quest list's rows, kinds, lines and its bar,
    // the view's back; the detail windows' backs, banner, corners, the
    // guide's mark and their bar.
    {"uirenewal/questui/icon_quest/ico_mq.bmp", 26, 26, 'm', 0, nullptr, Rgb(230, 170, 60)},
    {"uirenewal/questui/icon_quest/ico_dq.bmp", 26, 26, 'm', 0, nullptr, Rgb(90, 160, 220)},
    {"uirenewal/questui/icon_quest/ico_ep.bmp", 26, 26, 'm', 0, nullptr, Rgb(160, 110, 210)},
    {"uirenewal/questui/img_quest_bg_selected.bmp", 271, 36, 'p', 1},
    {"uirenewal/questui/img_quest_bg_unselected.bmp", 271, 36, 'p', 0},
    {"uirenewal/questui/img_quest_line.bmp", 250, 2, 'f', 0, nullptr, Rgb(200, 185, 165)},
    {"uirenewal/questui/img_duruzu.bmp", 12, 12, 'm', 0, nullptr, Rgb(230, 120, 60)},
    {"uirenewal/questui/news_quest/questview_bg.bmp", 271, 338, 'p'},
    {"uirenewal/questui/btn_scroll_arrow_up.bmp", 9, 9, 'b', 0, "^"},
    {"uirenewal/questui/btn_scroll_arrow_down.bmp", 9, 9, 'b', 0, "V"},
    {"uirenewal/questui/btn_scroll_thumb_up.bmp", 9, 3, 'f', 0, nullptr, Rgb(150, 130, 115)},
    {"uirenewal/questui/btn_scroll_thumb_mid.bmp", 9, 1, 'f', 0, nullptr, Rgb(198, 181, 165)},
    {"uirenewal/questui/btn_scroll_thumb_down.bmp", 9, 3, 'f', 0, nullptr, Rgb(150, 130, 115)},
    {"renew_questui/bg_questSub.bmp", 342, 412, 'p'}, {"renew_questui/bg_questSub2.bmp", 342, 412, 'p'},
    {"renew_questui/banner.bmp", 336, 60, 'p', 1}, {"renew_questui/bg_quest01.bmp", 32, 32, 'p'},
    {"renew_questui/bg_quest02.bmp", 32, 32, 'p', 1},
    {"renew_questui/img_duruzu.bmp", 12, 12, 'm', 0, nullptr, Rgb(230, 120, 60)},
    {"renew_questui/img_line.bmp", 320, 2, 'f', 0, nullptr, Rgb(200, 185, 165)},
    {"renew_questui/img_questIocn.bmp", 238, 38, 'o', 1},
    {"renew_questui/bt_scrollbar_arrow_upper.bmp", 12, 12, 'b', 0, "^"},
    {"renew_questui/bt_scrollbar_arrow_down.bmp", 12, 12, 'b', 0, "V"},
    {"renew_questui/bt_scrollBar_up.bmp", 12, 4, 'f', 0, nullptr, Rgb(180, 160, 140)},
    {"renew_questui/bt_scrollBar_down.bmp", 12, 4, 'f', 0, nullptr, Rgb(150, 130, 115)},
    // The equipment window: the special line, the damage skins' tab (its
    // back, the skins' frames and previews, the check box), the preview's
    // turn arrows and the mount's back; the swap set's backs and button (the
    // window writes its word).
    {"basic_interface/equipwin_special.bmp", 280, 3, 'f', 0, nullptr, Rgb(200, 170, 100)},
    {"showdamage/bg_damage.bmp", 280, 140, 'p'}, {"showdamage/btn_damage.bmp", 64, 92, 'o', 0},
    {"showdamage/btn_damage_press.bmp", 64, 92, 'o', 1}, {"showdamage/btn_damage_pick.bmp", 64, 92, 'o', 2},
    {"showdamage/preview0.bmp", 36, 36, 'b', 0, "0", Rgb(250, 250, 250)},
    {"showdamage/preview1.bmp", 36, 36, 'b', 0, "1", Rgb(250, 230, 150)},
    {"showdamage/preview2.bmp", 36, 36, 'b', 0, "2", Rgb(160, 220, 250)},
    {"showdamage/preview3.bmp", 36, 36, 'b', 0, "3", Rgb(250, 170, 170)},
    {"tipbox/checkBox.bmp", 12, 12, 'c', 0}, {"tipbox/checkBox_check.bmp", 12, 12, 'c', 1},
    {"equip_preview/chr_arrow_rotate_l_out.bmp", 22, 22, 'b', 0, "<"},
    {"equip_preview/chr_arrow_rotate_l_over.bmp", 22, 22, 'b', 1, "<"},
    {"equip_preview/chr_arrow_rotate_l_press.bmp", 22, 22, 'b', 2, "<"},
    {"equip_preview/chr_arrow_rotate_r_out.bmp", 22, 22, 'b', 0, ">"},
    {"equip_preview/chr_arrow_rotate_r_over.bmp", 22, 22, 'b', 1, ">"},
    {"equip_preview/chr_arrow_rotate_r_press.bmp", 22, 22, 'b', 2, ">"},
    {"equip_preview/bg_mounting2.bmp", 280, 260, 'p'},
    {"swap_equipment/equipwin_bg2_change.bmp", 280, 179, 'p'},
    {"swap_equipment/equipwin_special_change.bmp", 280, 179, 'p'},
    {"swap_equipment/btn_change2_normal.bmp", 64, 20, 'b', 0}, {"swap_equipment/btn_change2_over.bmp", 64, 20, 'b', 1},
    {"swap_equipment/btn_change2_press.bmp", 64, 20, 'b', 2},
    {"swap_equipment/btn_change2_disable.bmp", 64, 20, 'b', 3},
    // The hot-key guide: its back, the key settings button (the window
    // writes its word) and the key caps (the window writes the keys).
    {"hotkey_guide/bg_shortcuts.bmp", 934, 498, 'p'},
    {"hotkey_guide/bt_keysettings_normal.bmp", 150, 26, 'b', 0},
    {"hotkey_guide/bt_keysettings_over.bmp", 150, 26, 'b', 1},
    {"hotkey_guide/bt_keysettings_press.bmp", 150, 26, 'b', 2},
    {"hotkey_guide/bt_keyboard.bmp", 36, 36, 'b', 0, nullptr, Rgb(235, 235, 240)},
    {"hotkey_guide/bt_left.bmp", 6, 36, 'f', 0, nullptr, Rgb(150, 150, 160)},
    {"hotkey_guide/bt_mid.bmp", 6, 36, 'f', 0, nullptr, Rgb(235, 235, 240)},
    {"hotkey_guide/bt_right.bmp", 6, 36, 'f', 0, nullptr, Rgb(150, 150, 160)},
    // The replay windows: the player's buttons (stop, end, faster, slower,
    // play, pause), the recorder's buttons (record, stop, name, options,
    // back, close: their words are tool tips only),
    // the recording lamp's frames and the player's back.
    {"replay_interface/replay_base.bmp", 197, 138, 'p'},
    {"replay_interface/replay_stop_a.bmp", 22, 20, 'b', 0, nullptr, Rgb(200, 130, 120)},
    {"replay_interface/replay_stop_b.bmp", 22, 20, 'b', 2, nullptr, Rgb(200, 130, 120)},
    {"replay_interface/replay_end_a.bmp", 22, 20, 'b', 0, nullptr, Rgb(190, 170, 150)},
    {"replay_interface/replay_end_b.bmp", 22, 20, 'b', 2, nullptr, Rgb(190, 170, 150)},
    {"replay_interface/replay_speedadd_a.bmp", 22, 20, 'b', 0, "+"},
    {"replay_interface/replay_speedadd_b.bmp", 22, 20, 'b', 2, "+"},
    {"replay_interface/replay_speedmin_a.bmp", 22, 20, 'b', 0, "-"},
    {"replay_interface/replay_speedmin_b.bmp", 22, 20, 'b', 2, "-"},
    {"replay_interface/replay_start_a.bmp", 22, 20, 'b', 0, ">", Rgb(140, 200, 140)},
    {"replay_interface/replay_start_b.bmp", 22, 20, 'b', 2, ">", Rgb(140, 200, 140)},
    {"replay_interface/replay_pause_a.bmp", 22, 20, 'b', 0, "II"},
    {"replay_interface/replay_pause_b.bmp", 22, 20, 'b', 2, "II"},
    {"replay_interface/btn_start_a.bmp", 22, 20, 'b', 0, "REC"},
    {"replay_interface/btn_start_b.bmp", 22, 20, 'b', 2, "REC"},
    {"replay_interface/btn_stop_a.bmp", 22, 20, 'b', 0, "END"},
    {"replay_interface/btn_stop_b.bmp", 22, 20, 'b', 2, "END"},
    {"replay_interface/btn_save_a.bmp", 22, 20, 'b', 0, "SET"},
    {"replay_interface/btn_save_b.bmp", 22, 20, 'b', 2, "SET"},
    {"replay_interface/btn_setup_a.bmp", 22, 20, 'b', 0, "<"},
    {"replay_interface/btn_setup_b.bmp", 22, 20, 'b', 2, "<"},
    {"replay_interface/btn_close_a.bmp", 22, 20, 'b', 0, "X"},
    {"replay_interface/btn_close_b.bmp", 22, 20, 'b', 2, "X"},
    {"replay_interface/replay_recrun_1.bmp", 22, 22, 'm', 2, nullptr, Rgb(220, 50, 40)},
    {"replay_interface/replay_recrun_2.bmp", 22, 22, 'm', 0, nullptr, Rgb(220, 50, 40)},
    {"replay_interface/replay_recrun_3.bmp", 22, 22, 'm', 1, nullptr, Rgb(220, 50, 40)},
    {"replay_interface/replay_recrun_4.bmp", 22, 22, 'm', 0, nullptr, Rgb(220, 50, 40)},
    {"replay_interface/replay_recrun_5.bmp", 22, 22, 'm', 2, nullptr, Rgb(220, 50, 40)},
    // The homunculus's and the mercenary's windows: their back, the skill,
    // feed and dismiss buttons, the bars' blue and red pieces and the mercenary's
    // bar back.
    {"basic_interface/homuninfo_bg.bmp", 280, 208, 'p'},
    {"btn_skill.bmp", 42, 20, 'b', 0, "SKILL"}, {"btn_skill_a.bmp", 42, 20, 'b', 1, "SKILL"},
    {"btn_skill_b.bmp", 42, 20, 'b', 2, "SKILL"}, {"btn_feed.bmp", 42, 20, 'b', 0, "FEED"},
    {"btn_feed_a.bmp", 42, 20, 'b', 1, "FEED"}, {"btn_feed_b.bmp", 42, 20, 'b', 2, "FEED"},
    {"btn_fired.bmp", 42, 20, 'b', 0, "FIRE"}, {"btn_fired_a.bmp", 42, 20, 'b', 1, "FIRE"},
    {"btn_fired_b.bmp", 42, 20, 'b', 2, "FIRE"},
    {"basic_interface/gzeblue_left.bmp", 4, 9, 'f', 0, nullptr, Rgb(50, 100, 200)},
    {"basic_interface/gzeblue_mid.bmp", 1, 9, 'f', 0, nullptr, Rgb(70, 130, 230)},
    {"basic_interface/gzeblue_right.bmp", 4, 9, 'f', 0, nullptr, Rgb(50, 100, 200)},
    {"basic_interface/gzered_left.bmp", 4, 9, 'f', 0, nullptr, Rgb(200, 50, 40)},
    {"basic_interface/gzered_mid.bmp", 1, 9, 'f', 0, nullptr, Rgb(230, 70, 60)},
    {"basic_interface/gzered_right.bmp", 4, 9, 'f', 0, nullptr, Rgb(200, 50, 40)},
    {"basic_interface/gze_bg1.bmp", 85, 9, 'f', 0, nullptr, Rgb(40, 48, 64)},
    // The item description's comparison frame: its box pieces, its
    // collection back, card slots and size grip; and the card slots of the
    // description.
    {"basic_interface/collection_Comparison_bg.bmp", 90, 120, 'p', 1},
    {"basic_interface/btn_comparison_resize.bmp", 16, 16, 'b', 0, nullptr, Rgb(170, 180, 200)},
    {"basic_interface/sysbox_comparison_bg.bmp", 14, 14, 'f', 0, nullptr, Rgb(232, 238, 248)},
    {"empty_card_slot.bmp", 24, 24, 'o', 0}, {"disable_card_slot.bmp", 24, 24, 'b', 3},
    {"basic_interface/comparison_empty_card_slot.bmp", 24, 24, 'o', 0},
    {"basic_interface/comparison_disable_card_slot.bmp", 24, 24, 'b', 3},
    // The choice box: its back, the close and choose buttons, the package
    // rows and the item rows of each kind (timed, random options, both).
    {"selectpackage/bg_select.bmp", 387, 283, 'p'},
    {"selectpackage/btn_close_0.bmp", 48, 20, 'b', 0, "CLOSE"},
    {"selectpackage/btn_close_1.bmp", 48, 20, 'b', 1, "CLOSE"},
    {"selectpackage/btn_close_2.bmp", 48, 20, 'b', 2, "CLOSE"},
    {"selectpackage/btn_select_0.bmp", 48, 20, 'b', 0, "CHOOSE"},
    {"selectpackage/btn_select_1.bmp", 48, 20, 'b', 1, "CHOOSE"},
    {"selectpackage/btn_select_2.bmp", 48, 20, 'b', 2, "CHOOSE"},
    {"selectpackage/btn_set_list.bmp", 155, 32, 'p', 0}, {"selectpackage/btn_set_press.bmp", 155, 32, 'p', 1},
    {"selectpackage/item_list.bmp", 196, 32, 'p', 0},
    {"selectpackage/item_list_time.bmp", 196, 32, 'p', 0, nullptr, Rgb(246, 238, 220)},
    {"selectpackage/item_list_ranop.bmp", 196, 32, 'p', 0, nullptr, Rgb(232, 240, 250)},
    {"selectpackage/item_list_timeran.bmp", 196, 32, 'p', 0, nullptr, Rgb(240, 232, 246)},
    // The clan window: the sample clan's emblem and picture (its number 2),
    // and the guild helper's buttons.
    {"clan_system/clan_emblem02.bmp", 24, 24, 'm', 0, nullptr, Rgb(170, 60, 60)},
    {"clan_system/clan_illust02.bmp", 120, 150, 'p', 1},
    {"guild_helper/btn_help.bmp", 42, 20, 'b', 0, "HELP"}, {"guild_helper/btn_help_a.bmp", 42, 20, 'b', 1, "HELP"},
    {"guild_helper/btn_help_b.bmp", 42, 20, 'b', 2, "HELP"},
    {"guild_helper/create_guild.bmp", 42, 20, 'b', 0, "MAKE"},
    {"guild_helper/create_guild_a.bmp", 42, 20, 'b', 1, "MAKE"},
    {"guild_helper/create_guild_b.bmp", 42, 20, 'b', 2, "MAKE"},
    {"guild_helper/btn_ok.bmp", 42, 20, 'b', 0, "OK"}, {"guild_helper/btn_ok_a.bmp", 42, 20, 'b', 1, "OK"},
    {"guild_helper/btn_ok_b.bmp", 42, 20, 'b', 2, "OK"},
    // The cash shop of the call button (its back is the cash shop art's):
    // the tabs (chosen: the "a" look), the page buttons, the buy and stock
    // buttons.
    {"basic_interface/QB_FirstPage.bmp", 12, 12, 'b', 0, "<", kPageArrow},
    {"basic_interface/QB_PrevPage.bmp", 12, 12, 'b', 0, "<", kPageArrow},
    {"basic_interface/QB_NextPage.bmp", 12, 12, 'b', 0, ">", kPageArrow},
    {"basic_interface/QB_LastPage.bmp", 12, 12, 'b', 0, ">", kPageArrow},
    {"basic_interface/btn_buy.bmp", 46, 20, 'b', 0, "BUY"}, {"basic_interface/btn_buy_a.bmp", 46, 20, 'b', 1, "BUY"},
    {"basic_interface/btn_buy_b.bmp", 46, 20, 'b', 2, "BUY"},
    {"btn_refresh.bmp", 42, 20, 'b', 0, "STOCK"}, {"btn_refresh_a.bmp", 42, 20, 'b', 1, "STOCK"},
    {"btn_refresh_b.bmp", 42, 20, 'b', 2, "STOCK"},
    // The synthesis and upgrade boxes' bar: its track and its thumb in the
    // three looks.
    {"rezave/scrollbar_bg_top.bmp", 9, 4, 'f', 0, nullptr, Rgb(200, 190, 175)},
    {"rezave/scrollbar_bg_mid.bmp", 9, 1, 'f', 0, nullptr, Rgb(232, 226, 214)},
    {"rezave/scrollbar_bg_btm.bmp", 9, 4, 'f', 0, nullptr, Rgb(200, 190, 175)},
    {"rezave/scrollbar_thumb_out_top.bmp", 9, 3, 'f', 0, nullptr, Rgb(140, 120, 100)},
    {"rezave/scrollbar_thumb_out_mid.bmp", 9, 1, 'f', 0, nullptr, Rgb(170, 150, 130)},
    {"rezave/scrollbar_thumb_out_btm.bmp", 9, 3, 'f', 0, nullptr, Rgb(140, 120, 100)},
    {"rezave/scrollbar_thumb_over_top.bmp", 9, 3, 'f', 0, nullptr, Rgb(160, 140, 120)},
    {"rezave/scrollbar_thumb_over_mid.bmp", 9, 1, 'f', 0, nullptr, Rgb(195, 175, 155)},
    {"rezave/scrollbar_thumb_over_btm.bmp", 9, 3, 'f', 0, nullptr, Rgb(160, 140, 120)},
    {"rezave/scrollbar_thumb_press_top.bmp", 9, 3, 'f', 0, nullptr, Rgb(110, 95, 80)},
    {"rezave/scrollbar_thumb_press_mid.bmp", 9, 1, 'f', 0, nullptr, Rgb(140, 120, 100)},
    {"rezave/scrollbar_thumb_press_btm.bmp", 9, 3, 'f', 0, nullptr, Rgb(110, 95, 80)},
    // The use, send and back buttons of the skill, guild and tips windows.
    {"btn_use.bmp", 42, 20, 'b', 0, "USE"}, {"btn_use_a.bmp", 42, 20, 'b', 1, "USE"},
    {"btn_use_b.bmp", 42, 20, 'b', 2, "USE"}, {"btn_send.bmp", 42, 20, 'b', 0, "SEND"},
    {"btn_send_a.bmp", 42, 20, 'b', 1, "SEND"}, {"btn_send_b.bmp", 42, 20, 'b', 2, "SEND"},
    // The navigation: the guide's back and the destination and place marks.
    {"Anibackground.bmp", 116, 116, 'p'},
    {"navigation_interface3/ico_destination.bmp", 16, 22, 'm', 0, nullptr, Rgb(220, 60, 50)},
    {"navigation_interface3/ico_location.bmp", 12, 12, 'm', 0, nullptr, Rgb(60, 130, 230)},
    // The pet's evolution: the arrow between the stages.
    {"img_next.bmp", 24, 24, 'b', 0, ">", kPageArrow},
    // The item window's swap set: the faint square under a set item's icon
    // (the window shows it at a low alpha).
    {"swap_equipment/bg_change.bmp", 24, 24, 'f', 0, nullptr, Rgb(255, 255, 255)},
    // The private airship's payments: the two items and the free pass (the
    // window writes their names and the pass's time under the mark), and the
    // notice's mark.
    {"private_airplane/ico_notic.bmp", 16, 16, 'm', 0, nullptr, Rgb(230, 130, 40)},
    // The world map's end of a guidance, a dungeon's label plate and its
    // entrance, and the airship's trail (both looks draw these).
    {"worldview_interface/wv_End.bmp", 16, 16, 'm', 0, nullptr, kBossMark},
    {"worldview_interface/wv_dunPos.bmp", 64, 20, 'p', 0, nullptr, Rgb(60, 56, 84)},
    {"worldview_interface/wv_dunSelect.bmp", 16, 16, 'm', 0, nullptr, Rgb(150, 110, 200)},
    {"worldview_interface/wv_Airf.bmp", 16, 8, 'f', 0, nullptr, Rgb(250, 250, 250)},
    // The grade enchant: the chance buttons, the material rows (under the
    // mouse, chosen) and the start button in its looks.
    {"grade_enchant/btn_chance_up.bmp", 14, 14, 'b', 0, "+"},
    {"grade_enchant/btn_chance_up_over.bmp", 14, 14, 'b', 1, "+"},
    {"grade_enchant/btn_chance_up_pick.bmp", 14, 14, 'b', 2, "+"},
    {"grade_enchant/btn_chance_down.bmp", 14, 14, 'b', 0, "-"},
    {"grade_enchant/btn_chance_down_over.bmp", 14, 14, 'b', 1, "-"},
    {"grade_enchant/btn_chance_down_pick.bmp", 14, 14, 'b', 2, "-"},
    {"grade_enchant/btn_material.bmp", 235, 37, 'p', 0},
    {"grade_enchant/btn_material_over.bmp", 235, 37, 'p', 1},
    {"grade_enchant/btn_material_pick.bmp", 235, 37, 'p', 2},
};

// A mark drawn over a face (the words of one sign: arrows, plus, minus,
// pause) in the ink, centred; false when the word is no such sign.
bool DrawFaceSign(std::vector<uint32_t>& p, int w, int h, const char* word, int drop, uint32_t ink) {
  const std::string sign = word;
  if (sign != "<" && sign != ">" && sign != "^" && sign != "+" && sign != "-" && sign != "II") return false;
  const int cx = w / 2, cy = h / 2 + drop, r = std::max(2, std::min(w, h) / 4);
  auto put = [&](int x, int y) {
    if (x >= 0 && x < w && y >= 0 && y < h) p[size_t(y) * size_t(w) + size_t(x)] = ink;
  };
  for (int i = -r; i <= r; ++i) {
    const int reach = r - std::abs(i);
    if (sign == "<") for (int x = 0; x <= reach; ++x) put(cx + r / 2 - x, cy + i);
    if (sign == ">") for (int x = 0; x <= reach; ++x) put(cx - r / 2 + x, cy + i);
    if (sign == "^") for (int y = 0; y <= reach; ++y) put(cx + i, cy + r / 2 - y);
    if (sign == "+" || sign == "-") put(cx + i, cy);
    if (sign == "+") put(cx, cy + i);
    if (sign == "II") put(cx - 2, cy + i), put(cx + 2, cy + i);
  }
  return true;
}

// A picture of the table in its kind and look.
std::vector<uint8_t> PlayArtBmp(const PlayArt& art) {
  const int w = art.w, h = art.h;
  auto keyed = [](std::vector<uint32_t> p) {
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    return p;
  };
  switch (art.kind) {
    case 'f': return FlatBmp(w, h, art.colour);
    case 'c': {
      std::vector<uint32_t> p(size_t(w) * size_t(h), Rgb(250, 250, 250));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (x == 0 || y == 0 || x == w - 1 || y == h - 1) p[size_t(y) * size_t(w) + size_t(x)] = Rgb(90, 90, 90);
      if (art.look)
        for (int i = 0; i < w / 2; ++i) {
          const int x = 2 + i, y = i < w / 4 ? h / 2 + i : h / 2 + w / 4 - (i - w / 4) * 2;
          if (y > 0 && y < h - 1 && x < w - 1) p[size_t(y) * size_t(w) + size_t(x)] = Rgb(40, 110, 40);
        }
      return Bmp24(w, h, p);
    }
    case 'm': {
      // A round mark with a dark rim; lit under the mouse, darker pressed.
      const uint32_t face = Shade(art.colour, art.look == 1 ? 1.2f : art.look == 2 ? 0.7f : 1.0f);
      std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
      const float rx = float(w) / 2.0f, ry = float(h) / 2.0f;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const float dx = (float(x) + 0.5f - rx) / rx, dy = (float(y) + 0.5f - ry) / ry, d = dx * dx + dy * dy;
          if (d <= 1.0f) p[size_t(y) * size_t(w) + size_t(x)] = d > 0.6f ? Shade(face, 0.55f) : face;
        }
      return Bmp24(w, h, p);
    }
    case 'o': {
      // A frame two pixels wide; lit (1) and chosen (2) frames are brighter.
      const uint32_t frame = art.look == 2   ? Rgb(230, 180, 60)
                             : art.look == 1 ? Rgb(110, 150, 220)
                                             : Rgb(150, 140, 120);
      std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (std::min(x, w - 1 - x) < 2 || std::min(y, h - 1 - y) < 2) p[size_t(y) * size_t(w) + size_t(x)] = frame;
      return Bmp24(w, h, p);
    }
    case 's': {
      // The oval lies just under the icon the window draws over the
      // picture's top; its outer ring keeps every other pixel, so the
      // window's face shows through and the edge looks soft.
      const uint32_t shadow = art.look == 1 ? Rgb(200, 194, 182) : Rgb(216, 211, 201);
      std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
      const float cx = float(w) / 2.0f, cy = float(h) * 0.22f, rx = float(w) * 0.38f, ry = float(h) * 0.14f;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry, d = dx * dx + dy * dy;
          if (d <= 0.5f || (d <= 1.0f && (x + y) % 2 == 0)) p[size_t(y) * size_t(w) + size_t(x)] = shadow;
        }
      return Bmp24(w, h, p);
    }
    case 'p': {
      const uint32_t face = art.colour                ? art.colour
                            : art.look == 1 ? Rgb(225, 235, 250)
                            : art.look == 2 ? Rgb(200, 215, 240)
                            : art.look == 3 ? Rgb(215, 215, 215)
                                            : Rgb(246, 244, 238);
      if (w <= 8 || h <= 8) return FlatBmp(w, h, face);
      return Bmp24(w, h, keyed(Panel(w, h, face, Rgb(150, 140, 120))));
    }
    default: {
      const std::string name = art.name;
      const uint32_t named = name.find("close") != std::string::npos ? Rgb(220, 170, 160) : Rgb(200, 205, 215);
      const uint32_t colour = art.look == 3 ? Rgb(175, 175, 178) : art.colour ? art.colour : named;
      const int face = art.look == 3 ? 0 : art.look;
      const float lift = face == 1 ? 1.15f : face == 2 ? 0.85f : 1.0f;
      std::vector<uint32_t> p = keyed(Panel(w, h, Shade(colour, lift), Shade(colour, 0.55f)));
      if (w <= 6 || h <= 6) p.assign(size_t(w) * size_t(h), Shade(colour, lift));
      const uint32_t ink = art.look == 3 ? Rgb(120, 120, 124) : Rgb(30, 34, 44);
      if (art.word && !DrawFaceSign(p, w, h, art.word, face == 2 ? 1 : 0, ink)) {
        const int width = int(std::strlen(art.word)) * 6 - 1;
        if (width + 4 <= w && h >= 9)
          DrawFaceWord(p, w, h, (w - width) / 2, (h - 7) / 2 + (face == 2 ? 1 : 0), art.word, 1, ink);
      }
      return Bmp24(w, h, p);
    }
  }
}

// --- the pictures of a few windows drawn by hand ---------------------------------

// Pixels of a panel with its cut corners (alpha 0) on the colour key.
std::vector<uint32_t> Keyed(std::vector<uint32_t> p) {
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  return p;
}

// Fills a rectangle of a picture w pixels wide (clipped to it).
void FillBox(std::vector<uint32_t>& p, int w, int left, int top, int width, int height, uint32_t rgb) {
  const int h = int(p.size()) / w;
  for (int y = std::max(0, top); y < std::min(h, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(w, left + width); ++x) p[size_t(y) * size_t(w) + size_t(x)] = rgb;
}

// A framed box: a rim one pixel wide round a face.
void FrameBox(std::vector<uint32_t>& p, int w, int left, int top, int width, int height, uint32_t face, uint32_t rim) {
  FillBox(p, w, left, top, width, height, rim);
  FillBox(p, w, left + 1, top + 1, width - 2, height - 2, face);
}

// The swap set's mark over a set item's icon (10 x 10): two arrows, one to
// the right over one to the left, outlined in white, the rest transparent.
std::vector<uint8_t> SwapMarkBmp() {
  static const char* const kRows[10] = {"          ", "      #   ", " ######## ", "      #   ", "          ",
                                        "   #      ", " ######## ", "   #      ", "          ", "          "};
  std::vector<uint32_t> p(100, 0xFF00FF);
  auto ink = [&](int x, int y) { return x >= 0 && x < 10 && y >= 0 && y < 10 && kRows[y][x] == '#'; };
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      if (ink(x, y)) {
        p[size_t(y * 10 + x)] = Rgb(40, 90, 200);
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (ink(x + dx, y + dy)) p[size_t(y * 10 + x)] = Rgb(250, 250, 250);
    }
  return Bmp24(10, 10, p);
}

// The private airship's payment window (208 x 110): a light title strip for
// its black caption, the row of the three payments and, under a rule, the
// notice's strip.
std::vector<uint8_t> AirshipPayBackBmp() {
  constexpr int w = 208, h = 110;
  std::vector<uint32_t> p = Keyed(Panel(w, h, Rgb(246, 244, 238), Rgb(150, 140, 120)));
  for (int y = 2; y < 18; ++y)
    FillBox(p, w, 2, y, w - 4, 1, Shade(Rgb(205, 218, 242), 1.0f - 0.12f * float(y - 2) / 16.0f));
  FillBox(p, w, 2, 18, w - 4, 1, Rgb(150, 140, 120));
  FillBox(p, w, 6, 76, w - 12, 1, Rgb(200, 190, 170));
  FillBox(p, w, 2, 77, w - 4, h - 79, Rgb(255, 252, 238));
  return Bmp24(w, h, p);
}

// A payment of the private airship (62 x 50) in its look (0 normal, 1 under
// the mouse, 2 pressed, 3 disabled): a coin over the item's name, or for the
// free pass a blue seal over its two lines.
std::vector<uint8_t> PayButtonBmp(int look, bool pass) {
  constexpr int w = 62, h = 50;
  const uint32_t face = look == 1 ? Rgb(225, 235, 250) : look == 2 ? Rgb(200, 215, 240)
                        : look == 3                     ? Rgb(215, 215, 215)
                                                        : Rgb(250, 248, 242);
  std::vector<uint32_t> p = Keyed(Panel(w, h, face, Rgb(150, 140, 120)));
  const uint32_t mark = look == 3 ? Rgb(175, 175, 178) : pass ? Rgb(90, 140, 220) : Rgb(230, 190, 70);
  const int cy = 12 + (look == 2 ? 1 : 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(float(x) - 30.5f, float(y - cy));
      if (d < 7.5f) p[size_t(y) * w + size_t(x)] = d > 6.0f ? Shade(mark, 0.6f) : mark;
    }
  return Bmp24(w, h, p);
}

// The airship flying along a route of the world map (32 x 32): a balloon
// with fins over its gondola, the rest transparent.
std::vector<uint8_t> AirshipIconBmp() {
  std::vector<uint32_t> p(32 * 32, 0xFF00FF);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (float(x) - 15.5f) / 13.0f, dy = (float(y) - 11.5f) / 7.0f, d = dx * dx + dy * dy;
      uint32_t& c = p[size_t(y) * 32 + size_t(x)];
      if (d <= 1.0f) c = d > 0.75f ? Rgb(120, 90, 50) : (y < 9 ? Rgb(240, 215, 150) : Rgb(220, 185, 110));
      if (x >= 1 && x <= 4 && std::abs(y - 11) <= 5 - x) c = Rgb(200, 80, 60);  // the fins
      if (y >= 19 && y <= 20 && (x == 11 || x == 20)) c = Rgb(90, 70, 50);      // the ropes
      if (y >= 21 && y <= 25 && x >= 10 && x <= 21) c = y == 21 || y == 25 ? Rgb(90, 60, 30) : Rgb(160, 110, 60);
    }
  return Bmp24(32, 32, p);
}

// The grade enchant's back (400 x 330) on a night face: its name in the head
// strip, the item's column at the left (the chance's box over the item's
// slot), the material rows' place at the right and the field of the cost,
// written in black, beside the close button.
std::vector<uint8_t> GradeEnchantBackBmp() {
  constexpr int w = 400, h = 330;
  const uint32_t night = Rgb(40, 44, 62), rim = Rgb(150, 130, 80);
  std::vector<uint32_t> p = Keyed(Panel(w, h, night, rim));
  for (int y = 2; y < 38; ++y) FillBox(p, w, 2, y, w - 4, 1, Shade(Rgb(70, 78, 108), 1.0f - 0.25f * float(y) / 38.0f));
  FillBox(p, w, 2, 38, w - 4, 1, rim);
  DrawFaceWord(p, w, h, 14, 15, "GRADE ENCHANT", 1, Rgb(240, 226, 180));
  FrameBox(p, w, 10, 44, 134, 244, Rgb(30, 34, 50), Rgb(90, 96, 124));
  FrameBox(p, w, 37, 84, 78, 28, Rgb(22, 26, 38), rim);    // the chance
  FrameBox(p, w, 52, 113, 49, 49, Rgb(70, 74, 98), rim);  // the item's slot
  FrameBox(p, w, 150, 96, 246, 124, Rgb(30, 34, 50), Rgb(90, 96, 124));
  FrameBox(p, w, 150, 222, 246, 36, Rgb(30, 34, 50), Rgb(90, 96, 124));
  FrameBox(p, w, 196, 296, 116, 26, Rgb(236, 232, 222), rim);
  DrawFaceWord(p, w, h, 202, 306, "COST", 1, Rgb(120, 110, 90));
  return Bmp24(w, h, p);
}

// The glowing frame round the item's column while an item waits (104 x 130,
// drawn over the chance and the slot): one of its five frames, brightest in
// the middle, the inside transparent.
std::vector<uint8_t> GradeItemFrameBmp(int frame) {
  constexpr int w = 104, h = 130;
  const float glow = 0.65f + 0.35f * (1.0f - float(std::abs(frame - 3)) / 2.0f);
  std::vector<uint32_t> p(size_t(w) * size_t(h), 0xFF00FF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      if (edge < 3) p[size_t(y) * w + size_t(x)] = Shade(edge == 1 ? Rgb(255, 230, 140) : Rgb(220, 170, 60), glow);
    }
  return Bmp24(w, h, p);
}

// The grade enchant's wheel (24 x 24) in one of its three frames: a gold
// rim round six spokes, turned a third of a spoke's step a frame.
std::vector<uint8_t> GradeWheelBmp(int frame) {
  std::vector<uint32_t> p(24 * 24, 0xFF00FF);
  const float turn = float(frame - 1) * 0.349f;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const float dx = float(x) - 11.5f, dy = float(y) - 11.5f, d = std::hypot(dx, dy);
      if (d > 11.0f) continue;
      uint32_t c = Rgb(60, 56, 84);
      if (d > 9.0f) c = Rgb(220, 180, 80);
      else if (d < 2.5f) c = Rgb(240, 210, 120);
      else {
        const float a = std::atan2(dy, dx) - turn, step = 1.0472f;
        const float off = std::fabs(a - step * std::round(a / step));
        if (off * d < 1.0f) c = Rgb(230, 200, 110);
      }
      p[size_t(y) * 24 + size_t(x)] = c;
    }
  return Bmp24(24, 24, p);
}

// The grade enchant's caution mark (11 x 11): a yellow triangle with a dark
// stroke, the rest transparent.
std::vector<uint8_t> CautionBmp() {
  std::vector<uint32_t> p(11 * 11, 0xFF00FF);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      if (std::abs(x - 5) * 2 > y) continue;
      const bool stroke = x == 5 && ((y >= 3 && y <= 6) || y == 8);
      p[size_t(y * 11 + x)] = stroke ? Rgb(60, 40, 20) : Rgb(240, 200, 50);
    }
  return Bmp24(11, 11, p);
}

// A frame of the ring that pulses round a party member's face on the
// edition's world map (64 x 64): a light ring that widens frame by frame,
// the rest transparent.
std::vector<uint8_t> PulseRingBmp(int frame) {
  std::vector<uint32_t> p(64 * 64, 0xFF00FF);
  const float radius = 18.0f + 3.0f * float(frame);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
      if (std::fabs(d - radius) < 1.6f)
        p[size_t(y) * 64 + size_t(x)] = Shade(Rgb(160, 215, 250), 1.0f - 0.08f * float(frame));
    }
  return Bmp24(64, 64, p);
}

// The world map's picture (400 x 300, the world-view tables' coordinates): a
// sea round the meadow's island, a road across it, and a small snowy isle in
// the north east.
std::vector<uint8_t> WorldMapBmp() {
  constexpr int w = 400, h = 300;
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float wobble = 0.06f * std::sin(float(x) * 0.07f) + 0.05f * std::sin(float(y) * 0.09f + 1.0f);
      const float ix = (float(x) - 190.0f) / 120.0f, iy = (float(y) - 150.0f) / 85.0f, island = ix * ix + iy * iy;
      const float sx = (float(x) - 320.0f) / 45.0f, sy = (float(y) - 82.0f) / 32.0f, snow = sx * sx + sy * sy;
      uint32_t c = Shade(Rgb(60, 110, 180), 0.9f + 0.1f * float((x + 2 * y) / 6 % 2));
      if (island < 1.0f + wobble) {
        const float grass = 0.85f + 0.2f * Noise(uint32_t(x / 4), uint32_t(y / 4), 21);
        c = island > 0.9f + wobble ? Rgb(220, 205, 150) : Shade(Rgb(100, 160, 80), grass);
        if (std::abs(y - 150 - (x - 190) / 6) < 3 && island < 0.9f) c = Rgb(180, 150, 100);
      } else if (snow < 1.0f + wobble) {
        const float drift = 0.9f + 0.1f * Noise(uint32_t(x / 3), uint32_t(y / 3), 22);
        c = snow > 0.88f + wobble ? Rgb(200, 210, 220) : Shade(Rgb(236, 242, 250), drift);
      }
      p[size_t(y) * w + size_t(x)] = c;
    }
  return Bmp24(w, h, p);
}

// The world-view tables (the five files the world map reads): one world on
// the picture above, the meadow's field on the island and the snowy copy's on
// the isle, each with its map, and the look of the map's labels.
constexpr std::pair<const char*, const char*> kWorldViewScripts[] = {
    {"worldviewdata_Language", "-- The sample world's world map names its places in its tables.\n"},
    {"worldviewdata_list", R"(-- The sample world's worlds (made by the tirnavel project).
function queryWorld_List(i)
  if i == 1 then return "Tirnavel", "SampleMaps", "SampleFields", "worldmap.bmp" end
  return nil
end
)"},
    {"worldviewdata_table", R"(-- The sample world's maps on its world map: group, map, the place on
-- the picture (left, top, right, bottom), its monsters and their level.
SampleWorldMaps = {
  SampleMaps = {
    { 100, "sample.rsw", 150, 125, 230, 175, "Jelly", "Lv 1" },
    { 110, "sample_snow.rsw", 295, 65, 345, 100, "", "" },
  },
}
-- The fields round the maps: group, place, name and second line.
SampleWorldFields = {
  SampleFields = {
    { 100, 120, 100, 260, 200, "Sample Meadow", "Jellies" },
    { 110, 285, 58, 355, 108, "Snowy Meadow", "" },
  },
}
)"},
    {"worldviewdata_f", R"(-- The world map's queries of the tables (made by the tirnavel project).
function querymaptable_load(name, j)
  local list = SampleWorldMaps[name]
  local m = list and list[j]
  if m == nil then return -1, nil end
  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]
end
function queryfieldtable_load(name, j)
  local list = SampleWorldFields[name]
  local f = list and list[j]
  if f == nil then return -1, -1, -1, -1, -1, nil, nil end
  return f[1], f[2], f[3], f[4], f[5], f[6], f[7]
end
)"},
    {"worldviewdata_Info", R"(-- The look of the world map's labels and marks (made by the tirnavel project).
function Get_Worldview_info_Dungeon() return 255, 190, 90, 220 end
function Get_Worldview_info_Dungeon_SelectColor() return 255, 230, 120 end
function Get_Worldview_info_Mob_font() return 11, 11, 12, 12 end
function Get_Worldview_info_MobLv_font() return 10, 10, 11, 11 end
function Get_Worldview_info_Mob_Color() return 255, 255, 255, 40, 40, 40 end
function Get_Worldview_info_MobLv_Color() return 255, 220, 120, 0, 0, 0 end
function Get_Worldview_info_Sreach_Alpha() return 120, 120, 120, 120, 120, 120, 120 end
function Get_Worldview_info_Sreach_Color(k) return 240, 80, 80 end
function Get_Worldview_info_Run() return 80, 160, 255, 110 end
function Get_Worldview_info_SelectBox_Color() return 255, 255, 255, 50 end
)"},
};

// The water's animation frames: a blue ripple moving one step a frame.
std::vector<uint8_t> WaterFrame(int frame) {
  std::vector<uint32_t> p(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float wave = std::sin(float(x + y + frame * 2) * 0.4f) * 0.5f + 0.5f;
      p[size_t(y) * 64 + size_t(x)] = Shade(Rgb(60, 120, 190), 0.85f + 0.2f * wave);
    }
  return Jpeg(64, 64, p);
}

// --- textures -------------------------------------------------------------------

std::vector<uint8_t> GrassTexture() {
  std::vector<uint32_t> p(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float n = Noise(uint32_t(x), uint32_t(y), 1), blade = Noise(uint32_t(x / 2), uint32_t(y), 2);
      p[size_t(y) * 64 + size_t(x)] = Shade(Rgb(70, 140, 55), 0.8f + 0.3f * n + (blade > 0.9f ? 0.25f : 0.0f));
    }
  return Bmp24(64, 64, p);
}

std::vector<uint8_t> StoneTexture() {
  std::vector<uint32_t> p(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Cobbles of 16 x 16, every other row shifted by half a stone.
      const int row = y / 16, sx = (x + (row & 1) * 8) % 16, sy = y % 16;
      const bool joint = sx < 1 || sy < 1;
      const float n = Noise(uint32_t(x), uint32_t(y), 3);
      const float tone = 0.85f + 0.2f * Noise(uint32_t((x + (row & 1) * 8) / 16), uint32_t(row), 4);
      p[size_t(y) * 64 + size_t(x)] = joint ? Rgb(80, 78, 74) : Shade(Rgb(170, 165, 155), tone * (0.92f + 0.1f * n));
    }
  return Bmp24(64, 64, p);
}

std::vector<uint8_t> DirtTexture() {
  std::vector<uint32_t> p(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float n = Noise(uint32_t(x), uint32_t(y), 5), pebble = Noise(uint32_t(x / 3), uint32_t(y / 3), 6);
      p[size_t(y) * 64 + size_t(x)] = Shade(Rgb(150, 115, 75), 0.85f + 0.2f * n - (pebble > 0.93f ? 0.25f : 0.0f));
    }
  return Bmp24(64, 64, p);
}

std::vector<uint8_t> BarkTexture() {
  std::vector<uint32_t> p(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      p[size_t(y) * 32 + size_t(x)] = Shade(Rgb(110, 75, 45), 0.75f + 0.35f * Noise(uint32_t(x / 2), uint32_t(y / 6), 7));
  return Bmp24(32, 32, p);
}

std::vector<uint8_t> LeavesTexture() {
  std::vector<uint32_t> p(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      p[size_t(y) * 32 + size_t(x)] = Shade(Rgb(45, 120, 45), 0.7f + 0.45f * Noise(uint32_t(x / 2), uint32_t(y / 2), 8));
  return Bmp24(32, 32, p);
}

std::vector<uint8_t> WallTexture() {
  std::vector<uint32_t> p(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool beam = x < 2 || y < 2;
      p[size_t(y) * 32 + size_t(x)] = beam ? Rgb(95, 60, 35) : Shade(Rgb(225, 210, 180), 0.9f + 0.1f * Noise(uint32_t(x), uint32_t(y), 9));
    }
  return Bmp24(32, 32, p);
}

std::vector<uint8_t> RoofTexture() {
  std::vector<uint32_t> p(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      p[size_t(y) * 32 + size_t(x)] = (y % 8 == 0) ? Rgb(110, 35, 30) : Shade(Rgb(175, 60, 45), 0.85f + 0.2f * Noise(uint32_t(x / 4), uint32_t(y / 8), 10));
  return Bmp24(32, 32, p);
}

// --- sprites and actions --------------------------------------------------------

// An indexed image: w x h palette indices, 0 transparent.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  Image(int width, int height) : w(width), h(height), pixels(size_t(width) * size_t(height), 0) {}
  void Set(int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < w && y < h) pixels[size_t(y) * size_t(w) + size_t(x)] = v;
  }
  void Rect(int x0, int y0, int x1, int y1, uint8_t v) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, v);
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint8_t v) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1.0f) Set(x, y, v);
      }
  }
  // Draws a dark outline (index) around every drawn pixel.
  void Outline(uint8_t v) {
    std::vector<uint8_t> before = pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (before[size_t(y) * size_t(w) + size_t(x)] != 0) continue;
        bool edge = false;
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && before[size_t(ny) * size_t(w) + size_t(nx)] != 0) edge = true;
        }
        if (edge) Set(x, y, v);
      }
  }
};

// A sprite file (version 2.0: raw indexed images) with its palette of
// (r, g, b) entries from index 1 on; index 0 is the transparent magenta.
std::vector<uint8_t> Spr(const std::vector<Image>& images, const std::vector<uint32_t>& colours) {
  Bytes b;
  b.Raw("SP").U16(0x200).U16(uint16_t(images.size())).U16(0);
  for (const Image& image : images) {
    b.I16(int16_t(image.w)).I16(int16_t(image.h));
    b.data.insert(b.data.end(), image.pixels.begin(), image.pixels.end());
  }
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;
  for (size_t i = 0; i < colours.size() && i < 255; ++i) {
    palette[4 * (i + 1)] = uint8_t(colours[i] >> 16);
    palette[4 * (i + 1) + 1] = uint8_t(colours[i] >> 8);
    palette[4 * (i + 1) + 2] = uint8_t(colours[i]);
  }
  b.data.insert(b.data.end(), palette.begin(), palette.end());
  return b.data;
}

// One drawn piece of a motion: the image, its centre relative to the foot,
// and its alpha.
struct Clip {
  int image = 0, x = 0, y = 0;
  uint8_t alpha = 255;
  int w = 0, h = 0;
};

// An action file (version 2.5): actions of motions of clips, one delay per action.
std::vector<uint8_t> Act(const std::vector<std::vector<std::vector<Clip>>>& actions, float delay) {
  Bytes b;
  b.Raw("AC").U16(0x205).U16(uint16_t(actions.size())).Fill(10);
  for (const auto& motions : actions) {
    b.I32(int32_t(motions.size()));
    for (const auto& clips : motions) {
      for (int i = 0; i < 8; ++i) b.I32(0);
      b.I32(int32_t(clips.size()));
      for (const Clip& c : clips) {
        b.I32(c.x).I32(c.y).I32(c.image).U32(0);
        b.U8(255).U8(255).U8(255).U8(c.alpha);
        b.F32(1.0f).F32(1.0f).I32(0).I32(0).I32(c.w).I32(c.h);
      }
      b.I32(-1);  // no event
      b.I32(0);   // no anchors
    }
  }
  b.U32(0);  // no event names
  for (size_t i = 0; i < actions.size(); ++i) b.F32(delay);
  return b.data;
}

// The palette of a figure: 1 clothes, 2 clothes' shade, 3 skin, 4 hair,
// 5 dark (outline, eyes), 6 legs, 7 boots, 8 a light trim.
struct Look {
  uint32_t clothes, hair, legs, trim;
};

std::vector<uint32_t> FigurePalette(const Look& look) {
  return {look.clothes, Shade(look.clothes, 0.7f), Rgb(245, 205, 170), look.hair, Rgb(35, 28, 28),
          look.legs,    Rgb(70, 45, 30),           look.trim};
}

// A person of 32 x 64 pixels facing one of five ways (0 front, 1 front-side,
// 2 side, 3 back-side, 4 back; sides face left) with the legs apart or together.
Image Figure(int facing, bool legsApart, bool robe) {
  Image im(32, 64);
  const bool back = facing >= 3, side = facing == 2;
  // Legs and boots.
  if (robe) {
    im.Rect(9, 34, 22, 58, 1);
    im.Rect(9, 52, 22, 53, 8);
    im.Rect(legsApart ? 9 : 11, 59, legsApart ? 13 : 14, 61, 7);
    im.Rect(legsApart ? 18 : 17, 59, legsApart ? 22 : 20, 61, 7);
  } else if (legsApart) {
    im.Rect(side ? 10 : 10, 44, side ? 14 : 14, 58, 6);
    im.Rect(side ? 18 : 17, 44, side ? 22 : 21, 58, 6);
    im.Rect(side ? 8 : 10, 59, 14, 61, 7);
    im.Rect(17, 59, side ? 21 : 21, 61, 7);
  } else {
    im.Rect(12, 44, 19, 58, 6);
    im.Rect(11, 59, 20, 61, 7);
  }
  // Body with a belt and arms.
  im.Rect(9, 26, 22, 44, 1);
  im.Rect(9, 40, 22, 41, 8);
  if (!side) {
    im.Rect(6, 27, 8, 41, 2);
    im.Rect(23, 27, 25, 41, 2);
    im.Rect(6, 42, 8, 44, 3);
    im.Rect(23, 42, 25, 44, 3);
  } else {
    im.Rect(legsApart ? 12 : 14, 28, legsApart ? 15 : 17, 42, 2);
    im.Rect(legsApart ? 12 : 14, 43, legsApart ? 15 : 17, 45, 3);
  }
  // Head: skin, hair on top (all over from behind), eyes from the front.
  im.Ellipse(16.0f, 15.0f, 8.5f, 9.5f, 3);
  if (back) {
    im.Ellipse(16.0f, 14.0f, 8.8f, 9.8f, 4);
  } else {
    im.Ellipse(16.0f, 9.5f, 9.0f, 5.5f, 4);
    if (side) im.Rect(17, 8, 24, 20, 4);
    if (facing == 0) {
      im.Rect(12, 15, 13, 17, 5);
      im.Rect(19, 15, 20, 17, 5);
    } else if (facing == 1) {
      im.Rect(10, 15, 11, 17, 5);
      im.Rect(16, 15, 17, 17, 5);
    } else {
      im.Rect(10, 15, 11, 17, 5);
    }
  }
  if (robe) im.Ellipse(16.0f, 6.0f, 11.0f, 3.5f, 8);  // a wide hat
  im.Outline(5);
  return im;
}

// The image facing of each of the eight directions (0 south, counted
// clockwise through west, north and east) and whether it is mirrored.
void FacingOf(int direction, int& facing, bool& mirrored) {
  static const int kFacing[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  facing = kFacing[direction & 7];
  mirrored = (direction & 7) >= 5;
}

Image Mirror(const Image& in) {
  Image out(in.w, in.h);
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) out.Set(in.w - 1 - x, y, in.pixels[size_t(y) * size_t(in.w) + size_t(x)]);
  return out;
}

// The actions of a person's body (and what it wears): thirteen kinds of
// eight directions each (standing, walking, sitting, picking up, ready,
// attacking, hurt, frozen, dead, a second frozen look, two more attacks and
// casting), so that every pose the client asks for has a picture.
constexpr int kPersonActions = 13 * 8;

// A walking person: images for every direction and leg state, its actions
// (kPersonActions: the walking kind steps, the others stand) of four motions.
void PersonSprite(const Look& look, bool robe, std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  for (int direction = 0; direction < 8; ++direction) {
    int facing;
    bool mirrored;
    FacingOf(direction, facing, mirrored);
    for (int legs = 0; legs < 2; ++legs) {
      Image im = Figure(facing, legs == 1, robe);
      images.push_back(mirrored ? Mirror(im) : im);
    }
  }
  spr = Spr(images, FigurePalette(look));
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int a = 0; a < kPersonActions; ++a) {
    const int direction = a % 8;
    std::vector<std::vector<Clip>> motions;
    for (int m = 0; m < 4; ++m) {
      const int legs = a / 8 == 1 ? (m % 2) : 0;
      motions.push_back({Clip{direction * 2 + legs, 0, -32, 255, 32, 64}});
    }
    actions.push_back(motions);
  }
  act = Act(actions, 3.0f);
}

// A cape worn over a person's shoulders (a garment, drawn in front of the
// body): from the front two falling edges and a collar, from the side one
// edge behind, from the back the whole cape. The person's actions of four
// motions.
void CapeSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  for (int direction = 0; direction < 8; ++direction) {
    int facing;
    bool mirrored;
    FacingOf(direction, facing, mirrored);
    Image im(32, 64);
    if (facing <= 1) {
      im.Rect(7, 24, 24, 26, 3);
      im.Rect(4, 25, 7, 52, 1);
      im.Rect(24, 25, 27, 52, 1);
      im.Rect(4, 50, 7, 52, 2);
      im.Rect(24, 50, 27, 52, 2);
    } else if (facing == 2) {
      im.Rect(19, 24, 25, 54, 1);
      im.Rect(23, 26, 25, 54, 2);
    } else {
      im.Rect(7, 24, 24, 55, 1);
      im.Rect(7, 24, 24, 26, 3);
      im.Rect(15, 28, 16, 55, 2);
    }
    im.Outline(4);
    images.push_back(mirrored ? Mirror(im) : im);
  }
  spr = Spr(images, {Rgb(150, 30, 60), Rgb(105, 20, 45), Rgb(230, 190, 80), Rgb(40, 20, 30)});
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int a = 0; a < kPersonActions; ++a) {
    std::vector<std::vector<Clip>> motions;
    for (int m = 0; m < 4; ++m) motions.push_back({Clip{a % 8, 0, -32, 255, 32, 64}});
    actions.push_back(motions);
  }
  act = Act(actions, 3.0f);
}

// A round, bouncing jelly of 40 x 32 pixels (monsters): sixteen actions of
// four motions that squash and stretch.
void JellySprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  for (int squash = 0; squash < 2; ++squash) {
    Image im(40, 32);
    const float ry = squash ? 11.0f : 13.0f, rx = squash ? 17.5f : 15.5f;
    im.Ellipse(20.0f, 31.0f - ry, rx, ry, 1);
    im.Ellipse(14.0f, 31.0f - ry * 1.4f, 3.5f, 2.5f, 3);  // a shine
    im.Rect(15, int(31.0f - ry) - 2, 16, int(31.0f - ry) + 1, 4);
    im.Rect(23, int(31.0f - ry) - 2, 24, int(31.0f - ry) + 1, 4);
    im.Outline(2);
    images.push_back(im);
  }
  spr = Spr(images, {Rgb(240, 120, 170), Rgb(150, 50, 90), Rgb(255, 225, 240), Rgb(60, 20, 40)});
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int a = 0; a < 16; ++a) {
    std::vector<std::vector<Clip>> motions;
    for (int m = 0; m < 4; ++m) motions.push_back({Clip{m % 2, 0, -16, 255, 40, 32}});
    actions.push_back(motions);
  }
  act = Act(actions, 4.0f);
}

// An item lying on the ground: a round 20 x 20 ball of the item's colour
// with a shine and a dark edge, one picture for every action and motion.
void ItemSprite(uint32_t colour, std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  Image im(20, 20);
  im.Ellipse(10.0f, 10.5f, 8.0f, 8.0f, 1);
  im.Ellipse(7.0f, 7.0f, 2.0f, 2.0f, 3);
  im.Outline(2);
  spr = Spr({im}, {colour, Rgb(30, 24, 20), Rgb(255, 250, 235)});
  std::vector<std::vector<std::vector<Clip>>> actions(8, {{Clip{0, 0, -10, 255, 20, 20}}});
  act = Act(actions, 4.0f);
}

// The mouse cursors: an arrow whose tip is the hot spot, in a colour of its
// own for each of the cursor's actions (pointing, talking, attacking, ...).
void CursorSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  Image arrow(24, 24);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x <= y * 2 / 3; ++x) arrow.Set(x + 1, y + 1, 1);
  arrow.Rect(5, 13, 8, 21, 1);
  arrow.Outline(2);
  static const uint32_t kColours[] = {Rgb(250, 250, 250), Rgb(255, 230, 120), Rgb(255, 120, 100), Rgb(150, 220, 255),
                                      Rgb(190, 255, 160), Rgb(230, 180, 255)};
  std::vector<Image> images;
  for (size_t i = 0; i < std::size(kColours); ++i) {
    Image im = arrow;
    for (uint8_t& p : im.pixels)
      if (p == 1) p = uint8_t(2 + i);
      else if (p == 2) p = 1;
    images.push_back(im);
  }
  std::vector<uint32_t> palette = {Rgb(20, 20, 20)};
  for (uint32_t c : kColours) palette.push_back(c);
  spr = Spr(images, palette);
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int a = 0; a < 16; ++a) {
    std::vector<std::vector<Clip>> motions;
    for (int m = 0; m < 4; ++m) motions.push_back({Clip{int(size_t(a) % std::size(kColours)), 12, 12, 255, 24, 24}});
    actions.push_back(motions);
  }
  act = Act(actions, 6.0f);
}

// The damage numbers: the digits 0 to 9 (images 0 to 9, one motion each) in a
// 3 x 5 pixel font drawn four times larger, white with a dark edge.
void DigitSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  static const char* const kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                          "111101111101111", "111101111001111"};
  std::vector<Image> images;
  for (const char* digit : kDigits) {
    Image im(14, 22);
    for (int i = 0; i < 15; ++i)
      if (digit[i] == '1') im.Rect(1 + (i % 3) * 4, 1 + (i / 3) * 4, 4 + (i % 3) * 4, 4 + (i / 3) * 4, 1);
    im.Outline(2);
    images.push_back(im);
  }
  spr = Spr(images, {Rgb(255, 255, 255), Rgb(30, 30, 30)});
  std::vector<std::vector<Clip>> motions;
  for (int d = 0; d < 10; ++d) motions.push_back({Clip{d, 0, 0, 255, 14, 22}});
  act = Act({motions}, 4.0f);
}

// The time overlay's font: the digits 0 to 9 and a colon (actions 0 to 10,
// one motion each) in the damage numbers' 3 x 5 pixel font.
void TimeFontSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  static const char* const kGlyphs[11] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                          "111101111101111", "111101111001111", "000010000010000"};
  std::vector<Image> images;
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int g = 0; g < 11; ++g) {
    Image im(14, 22);
    for (int i = 0; i < 15; ++i)
      if (kGlyphs[g][i] == '1') im.Rect(1 + (i % 3) * 4, 1 + (i / 3) * 4, 4 + (i % 3) * 4, 4 + (i / 3) * 4, 1);
    im.Outline(2);
    images.push_back(im);
    actions.push_back({{Clip{g, 0, 0, 255, 14, 22}}});
  }
  spr = Spr(images, {Rgb(255, 255, 255), Rgb(30, 30, 30)});
  act = Act(actions, 4.0f);
}

// The emotions shown over a figure's head: a white speech balloon with a
// mark of its own colour and shape (eight kinds, taken in turn by the
// hundred actions the emotion numbers and the emotion window play), two
// motions that bob the balloon.
void EmotionSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  static const uint32_t kMarks[8] = {Rgb(230, 60, 60),  Rgb(240, 170, 40), Rgb(80, 170, 60),  Rgb(60, 130, 230),
                                     Rgb(170, 80, 210), Rgb(240, 110, 170), Rgb(40, 170, 170), Rgb(120, 90, 60)};
  std::vector<Image> images;
  for (int k = 0; k < 8; ++k) {
    Image im(32, 32);
    im.Ellipse(16.0f, 13.0f, 14.0f, 11.0f, 1);
    for (int y = 22; y < 29; ++y) im.Rect(9, y, 9 + (28 - y) / 2, y, 1);  // the balloon's tail
    const uint8_t ink = uint8_t(3 + k);
    switch (k % 4) {
      case 0: im.Rect(15, 6, 17, 15, ink), im.Rect(15, 18, 17, 20, ink); break;  // an exclamation
      case 1: im.Ellipse(12.0f, 12.0f, 3.5f, 3.5f, ink), im.Ellipse(20.0f, 12.0f, 3.5f, 3.5f, ink),
              im.Rect(10, 13, 22, 15, ink), im.Rect(13, 16, 19, 17, ink); break;     // a heart
      case 2: im.Ellipse(16.0f, 13.0f, 6.0f, 6.0f, ink); break;                      // a dot
      default: im.Rect(9, 12, 23, 14, ink), im.Rect(15, 6, 17, 20, ink); break;      // a cross
    }
    im.Outline(2);
    images.push_back(im);
  }
  std::vector<uint32_t> palette = {Rgb(255, 255, 255), Rgb(40, 40, 50)};
  for (uint32_t c : kMarks) palette.push_back(c);
  spr = Spr(images, palette);
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int a = 0; a < 100; ++a)
    actions.push_back({{Clip{a % 8, 0, -100, 255, 32, 32}}, {Clip{a % 8, 0, -102, 255, 32, 32}}});
  act = Act(actions, 6.0f);
}

// A status mark over a figure's head (curse, sleep, stun): a ring of dots of
// its colour that turns through four motions.
void StatusMarkSprite(uint32_t colour, std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  std::vector<std::vector<Clip>> motions;
  for (int m = 0; m < 4; ++m) {
    Image im(32, 20);
    for (int k = 0; k < 5; ++k) {
      const float turn = float(k) * 1.2566f + float(m) * 0.3927f;
      im.Ellipse(16.0f + 12.0f * std::cos(turn), 10.0f + 6.0f * std::sin(turn), 2.5f, 2.5f, 1);
    }
    im.Outline(2);
    images.push_back(im);
    motions.push_back({Clip{m, 0, -95, 255, 32, 20}});
  }
  spr = Spr(images, {colour, Rgb(30, 30, 30)});
  act = Act({motions}, 4.0f);
}

// The item collection's book buttons: a closed book of 24 x 20 pixels, one
// motion, with a lighter cover under the mouse and a darker one pressed
// (actions 0 to 2).
// A sprite of one picture in three looks (normal, under the mouse, pressed),
// each look an action of its own: draw paints look 0, 1 or 2.
template <class Draw>
void ThreeLookSprite(int w, int h, const std::vector<uint32_t>& colours, Draw draw, std::vector<uint8_t>& spr,
                     std::vector<uint8_t>& act) {
  std::vector<Image> images;
  for (int look = 0; look < 3; ++look) {
    Image im(w, h);
    draw(im, look);
    images.push_back(im);
  }
  spr = Spr(images, colours);
  std::vector<std::vector<std::vector<Clip>>> actions;
  for (int look = 0; look < 3; ++look) actions.push_back({{Clip{look, 0, 0, 255, w, h}}});
  act = Act(actions, 4.0f);
}

void BookSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  ThreeLookSprite(
      24, 20, {Rgb(150, 70, 50), Rgb(190, 100, 70), Rgb(110, 50, 35), Rgb(245, 240, 225), Rgb(50, 30, 20)},
      [](Image& im, int look) {
        im.Rect(2, 2, 21, 17, uint8_t(1 + look));
        im.Rect(4, 15, 21, 16, 4);  // the pages
        im.Rect(11, 2, 12, 17, 5);  // the spine's line
        im.Outline(5);
      },
      spr, act);
}

// The book window's buttons, each in its three looks (normal, under the
// mouse, pressed) on a parchment tab: the bookmark's ribbon, the page arrows
// and the close cross.
void BookButtonSprite(char mark, std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  ThreeLookSprite(
      16, 16, {Rgb(236, 226, 200), Rgb(250, 242, 220), Rgb(210, 198, 170), Rgb(120, 60, 40), Rgb(90, 70, 50)},
      [mark](Image& im, int look) {
        im.Rect(0, 0, 15, 15, uint8_t(1 + look));
        for (int i = 0; i < 8; ++i) {
          switch (mark) {
            case 'b': im.Rect(6, 2, 9, 11, 4), im.Set(7 + (i < 4 ? -1 : 1) * (i % 2), 12 + i / 4, 4); break;
            // The arrows' tips: the previous page's at the left, the next's at the right.
            case 'l': im.Rect(5 + i, 8 - i / 2, 5 + i, 7 + i / 2, 4); break;
            case 'r': im.Rect(10 - i, 8 - i / 2, 10 - i, 7 + i / 2, 4); break;
            default:
              im.Set(4 + i, 4 + i, 4), im.Set(11 - i, 4 + i, 4), im.Set(4 + i, 5 + i, 4), im.Set(11 - i, 5 + i, 4);
              break;
          }
        }
        im.Outline(5);
      },
      spr, act);
}

// A pet's accessory when the pet table names none: a gas mask over the
// jelly's face, sixteen actions of four motions like the pet's own.
void PetMaskSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  Image im(20, 12);
  im.Ellipse(10.0f, 6.0f, 9.0f, 5.5f, 1);
  im.Ellipse(6.0f, 5.0f, 2.5f, 2.5f, 3);
  im.Ellipse(14.0f, 5.0f, 2.5f, 2.5f, 3);
  im.Rect(8, 9, 11, 11, 2);
  im.Outline(2);
  spr = Spr({im}, {Rgb(90, 100, 80), Rgb(30, 34, 28), Rgb(170, 210, 220)});
  std::vector<std::vector<std::vector<Clip>>> actions(16, std::vector<std::vector<Clip>>(4, {Clip{0, 0, -16, 255, 20, 12}}));
  act = Act(actions, 4.0f);
}

// A snow flake of the map weather: a white six-armed star in four turns.
void SnowSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  std::vector<Clip> motions;
  for (int turn = 0; turn < 4; ++turn) {
    Image im(16, 16);
    for (int arm = 0; arm < 6; ++arm) {
      const float a = (static_cast<float>(arm) * 60.0f + static_cast<float>(turn) * 15.0f) * 3.14159265f / 180.0f;
      for (int r = 0; r < 7; ++r)
        im.Set(8 + int(std::lround(r * std::cos(a))), 8 + int(std::lround(r * std::sin(a))), 1);
    }
    im.Ellipse(8.0f, 8.0f, 2.0f, 2.0f, 1);
    images.push_back(im);
    motions.push_back(Clip{turn, 0, 0, 255, 16, 16});
  }
  spr = Spr(images, {Rgb(250, 252, 255)});
  std::vector<std::vector<Clip>> frames;
  for (const Clip& clip : motions) frames.push_back({clip});
  act = Act({frames}, 6.0f);
}

// A wooden sign post of 40 x 56 pixels with a pennant on top (the sample
// map's sprite sign board): one action of two motions, the pennant fluttering.
void SignPostSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  for (int flutter = 0; flutter < 2; ++flutter) {
    Image im(40, 56);
    im.Rect(18, 8, 21, 54, 1);  // the post
    im.Rect(4, 14, 35, 30, 2);  // the board
    for (int line = 0; line < 3; ++line) im.Rect(8, 18 + line * 4, line == 2 ? 22 : 31, 19 + line * 4, 4);
    for (int x = 0; x < 12; ++x) {  // the pennant
      const int drop = flutter ? (x % 4 < 2 ? 1 : 0) : x / 4;
      const int half = 4 - x / 3;
      im.Rect(22 + x, 3 + drop - half / 2, 22 + x, 3 + drop + half / 2, 5);
    }
    im.Outline(3);
    images.push_back(im);
  }
  spr = Spr(images, {Rgb(120, 80, 40), Rgb(214, 178, 118), Rgb(50, 30, 15), Rgb(110, 70, 35), Rgb(200, 40, 40)});
  act = Act({{{Clip{0, 0, -28, 255, 40, 56}}, {Clip{1, 0, -28, 255, 40, 56}}}}, 6.0f);
}

// The ground shadow: a dark oval drawn half transparent.
void ShadowSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  Image im(36, 18);
  im.Ellipse(18.0f, 9.0f, 18.0f, 9.0f, 1);
  spr = Spr({im}, {Rgb(0, 0, 0)});
  act = Act({{{Clip{0, 0, 0, 128, 36, 18}}}}, 4.0f);
}

// A head layer with nothing drawn (the figures carry their heads); a head's
// picture is the second clip of its motions, four to each of the sixteen
// actions as the bodies have.
void EmptyLayer(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  spr = Spr({Image(1, 1)}, {});
  const std::vector<Clip> clips = {Clip{0, 0, 0, 0, 1, 1}, Clip{0, 0, 0, 0, 1, 1}};
  std::vector<std::vector<std::vector<Clip>>> actions(16, std::vector<std::vector<Clip>>(4, clips));
  act = Act(actions, 4.0f);
}

// A picture worn over a figure's head (the head's middle lies 49 pixels above
// the foot), shown by the second clip of each motion like a head's.
void OverHeadLayer(const Image& image, const std::vector<uint32_t>& colours, std::vector<uint8_t>& spr,
                   std::vector<uint8_t>& act) {
  spr = Spr({image}, colours);
  const Clip clip{0, 0, -49, 255, image.w, image.h};
  std::vector<std::vector<std::vector<Clip>>> actions(16, std::vector<std::vector<Clip>>(4, {clip, clip}));
  act = Act(actions, 4.0f);
}

// The orc face a character shows while its option word has bit 11: green
// skin, a heavy brow, red eyes and two tusks.
void OrcFace(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  Image im(22, 22);
  im.Ellipse(11.0f, 11.5f, 10.0f, 10.0f, 1);
  im.Rect(3, 6, 18, 8, 2);
  im.Rect(6, 10, 8, 11, 3);
  im.Rect(13, 10, 15, 11, 3);
  im.Rect(5, 15, 16, 16, 2);
  im.Rect(6, 13, 6, 15, 4);
  im.Rect(15, 13, 15, 15, 4);
  im.Outline(2);
  OverHeadLayer(im, {Rgb(110, 160, 70), Rgb(40, 60, 25), Rgb(220, 40, 30), Rgb(245, 240, 220)}, spr, act);
}

// A full helm of steel with a dark visor slit, covering the whole head.
void FullHelm(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  Image im(24, 24);
  im.Ellipse(12.0f, 12.0f, 11.0f, 11.5f, 1);
  im.Rect(4, 11, 19, 12, 3);
  im.Rect(11, 2, 12, 21, 2);
  im.Rect(2, 20, 21, 22, 2);
  im.Outline(3);
  OverHeadLayer(im, {Rgb(170, 175, 185), Rgb(120, 125, 135), Rgb(30, 30, 40)}, spr, act);
}

// A layer-priority file (".imf") of the body and head layers that draws the
// body first and the head over it in every action and motion: the first of
// the pair's places asks the file's layer 1, which answers the body (0), the
// second asks its layer 0, which answers the head (1).
std::vector<uint8_t> LayerOrderImf() {
  Bytes b;
  const float version = 1.01f;
  int32_t bits = 0;
  std::memcpy(&bits, &version, 4);
  b.I32(bits).I32(0).I32(1);  // version, a checksum left 0, the highest layer
  constexpr int kActions = 104, kMotions = 8;
  for (const int32_t answer : {1, 0}) {
    b.I32(kActions);
    for (int a = 0; a < kActions; ++a) {
      b.I32(kMotions);
      for (int m = 0; m < kMotions; ++m) b.I32(answer).I32(0).I32(0);
    }
  }
  return b.data;
}

// --- the map --------------------------------------------------------------------

constexpr int kGround = kSampleCells / 2;  // ground cubes per side (two cells each)
constexpr float kZoom = 10.0f;

enum Tile : int16_t { kGrass = 0, kStone = 1, kDirt = 2 };

Tile TileAt(int c, int r) {
  const int mid = kGround / 2;
  if (std::abs(c - mid) <= 3 && std::abs(r - mid) <= 3) return kStone;  // the square
  if (std::abs(c - mid) <= 0 || std::abs(r - mid) <= 0) return kDirt;   // the roads
  return kGrass;
}

std::vector<uint8_t> Ground() {
  Bytes b;
  b.Raw("OZGN").U8(1).U8(7).U32(kGround).U32(kGround).F32(kZoom);
  const char* names[] = {"sample_grass.bmp", "sample_stone.bmp", "sample_dirt.bmp"};
  b.U32(3).U32(80);
  for (const char* n : names) b.Field(n, 80);
  // Lightmaps: 8 x 8 shadow bytes and 8 x 8 colour triples; one bright, one
  // darker for the ground under the trees.
  const uint8_t shadows[2] = {255, 170};
  b.U32(2).U32(8).U32(8).U32(1);
  for (uint8_t s : shadows) {
    b.Fill(64, s);
    b.Fill(192, 0);
  }
  // One top surface per cube, its texture by the layout; every tile gets a
  // slightly different tint so the ground does not look printed.
  b.U32(uint32_t(kGround * kGround));
  for (int r = 0; r < kGround; ++r)
    for (int c = 0; c < kGround; ++c) {
      const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
      for (float x : u) b.F32(x);
      for (float x : v) b.F32(x);
      const Tile t = TileAt(c, r);
      const bool shaded = t == kGrass && ((c + 3 * r) % 11 == 0);
      b.I16(t).U16(shaded ? 1 : 0);
      const int tint = 235 + int(20.0f * Noise(uint32_t(c), uint32_t(r), 11));
      b.U8(uint8_t(tint)).U8(uint8_t(tint)).U8(uint8_t(tint)).U8(255);
    }
  for (int i = 0; i < kGround * kGround; ++i) b.F32(0).F32(0).F32(0).F32(0).I32(i).I32(-1).I32(-1);
  return b.data;
}

std::vector<uint8_t> Attributes() {
  Bytes b;
  b.Raw("OZAT").U8(1).U8(2).I32(kSampleCells).I32(kSampleCells);
  for (int i = 0; i < kSampleCells * kSampleCells; ++i) b.F32(0).F32(0).F32(0).F32(0).U32(0);
  return b.data;
}

struct Placed {
  const char* file;
  float x, z, rotation, scale;
};

// Where the models stand, in world units from the map's centre (a cell is 5).
const Placed kModels[] = {
    {"sample_tree.rsm", -55, -50, 0, 1.0f},   {"sample_tree.rsm", 60, -45, 40, 1.2f},
    {"sample_tree.rsm", -60, 55, 75, 0.9f},   {"sample_tree.rsm", 45, 65, 15, 1.1f},
    {"sample_tree.rsm", -95, -5, 30, 1.0f},   {"sample_house.rsm", 70, 15, 0, 1.0f},
    {"sample_house.rsm", -30, -85, 90, 0.9f},  {"sample_screen.rsm", -15, 27, 0, 1.0f},
};

// The map's world file; stem names its ground and attribute files.
std::vector<uint8_t> World(const std::string& stem) {
  Bytes b;
  b.Raw("OZSW").U8(2).U8(0);
  b.Field("", 40).Field(stem + ".gnd", 40).Field(stem + ".gat", 40).Field("", 40);
  b.F32(10.0f).I32(0).F32(0.0f).F32(1.0f).F32(40.0f).I32(3);  // water far below the ground
  b.I32(45).I32(45);                                              // the light's longitude and latitude
  b.F32(1.0f).F32(0.98f).F32(0.92f).F32(0.5f).F32(0.5f).F32(0.55f);
  b.F32(0.5f);
  b.I32(-500).I32(500).I32(-500).I32(500);
  b.U32(uint32_t(std::size(kModels)));
  int n = 0;
  for (const Placed& m : kModels) {
    b.U32(1);
    b.Field("model" + std::to_string(n++), 40).I32(0).F32(1.0f).I32(0);
    b.Field(m.file, 80).Field("", 80);
    b.F32(m.x).F32(0.0f).F32(m.z);
    b.F32(0.0f).F32(m.rotation).F32(0.0f);
    b.F32(m.scale).F32(m.scale).F32(m.scale);
  }
  // The stored quad tree (version 2.1 and later only).
  return b.data;
}

// A model of one node: boxes and roofs put together from faces.
struct Mesh {
  std::vector<std::array<float, 3>> vertices;
  struct Face {
    uint16_t v[3];
    uint16_t t[3];
    uint16_t texture;
  };
  std::vector<Face> faces;

  // A quad a-b-c-d (corners in order) as two triangles, textured whole: the
  // picture's top left corner at a, its top right at b (with mirrored, its
  // top right at a and its top left at b).
  void Quad(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c,
            const std::array<float, 3>& d, uint16_t texture, bool mirrored = false) {
    const uint16_t base = uint16_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    const uint16_t ta = mirrored ? 1 : 0, tb = mirrored ? 0 : 1, tc = mirrored ? 2 : 3, td = mirrored ? 3 : 2;
    faces.push_back({{base, uint16_t(base + 1), uint16_t(base + 2)}, {ta, tb, tc}, texture});
    faces.push_back({{base, uint16_t(base + 2), uint16_t(base + 3)}, {ta, tc, td}, texture});
  }
  // A box from (x0, y0, z0) to (x1, y1, z1); y grows downwards (up is negative).
  void Box(float x0, float y0, float z0, float x1, float y1, float z1, uint16_t sides, uint16_t top) {
    Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, sides);
    Quad({x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, sides);
    Quad({x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, sides);
    Quad({x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, sides);
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, top);
  }
};

std::vector<uint8_t> Model(const std::vector<std::string>& textures, const Mesh& mesh) {
  Bytes b;
  b.Raw("OZSM").U8(1).U8(5).I32(0).I32(1).U8(255).Fill(16);
  b.I32(int32_t(textures.size()));
  for (const std::string& t : textures) b.Field(t, 40);
  b.Field("root", 40);
  b.I32(1);
  b.Field("root", 40).Field("", 40);
  b.I32(int32_t(textures.size()));
  for (size_t i = 0; i < textures.size(); ++i) b.I32(int32_t(i));
  const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (float v : identity) b.F32(v);
  b.F32(0).F32(0).F32(0);        // position
  b.F32(0);                      // angle
  b.F32(0).F32(0).F32(0);        // axis
  b.F32(1).F32(1).F32(1);        // scale
  b.I32(int32_t(mesh.vertices.size()));
  for (const auto& v : mesh.vertices) b.F32(v[0]).F32(v[1]).F32(v[2]);
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  b.I32(4);
  for (const auto& t : uv) b.U32(0xFFFFFFFF).F32(t[0]).F32(t[1]);
  b.I32(int32_t(mesh.faces.size()));
  for (const Mesh::Face& f : mesh.faces) {
    for (uint16_t v : f.v) b.U16(v);
    for (uint16_t t : f.t) b.U16(t);
    b.U16(f.texture).U16(0).I32(0).I32(1);
  }
  b.I32(0);  // no rotation keys
  b.I32(0);  // no bounding boxes
  return b.data;
}

std::vector<uint8_t> TreeModel() {
  Mesh m;
  m.Box(-2.5f, 0.0f, -2.5f, 2.5f, -14.0f, 2.5f, 0, 0);
  m.Box(-10.0f, -12.0f, -10.0f, 10.0f, -26.0f, 10.0f, 1, 1);
  m.Box(-6.5f, -26.0f, -6.5f, 6.5f, -34.0f, 6.5f, 1, 1);
  return Model({"sample_bark.bmp", "sample_leaves.bmp"}, m);
}

std::vector<uint8_t> HouseModel() {
  Mesh m;
  m.Box(-15.0f, 0.0f, -12.0f, 15.0f, -20.0f, 12.0f, 0, 0);
  // A gabled roof over the walls.
  m.Quad({-17, -20, -14}, {17, -20, -14}, {17, -32, 0}, {-17, -32, 0}, 1);
  m.Quad({17, -20, 14}, {-17, -20, 14}, {-17, -32, 0}, {17, -32, 0}, 1);
  m.Quad({-15, -20, -12}, {-15, -20, 12}, {-15, -31, 0}, {-15, -31, 0}, 0);
  m.Quad({15, -20, 12}, {15, -20, -12}, {15, -31, 0}, {15, -31, 0}, 0);
  return Model({"sample_wall.bmp", "sample_roof.bmp"}, m);
}

// A screen on two posts facing south, its picture the video clip
// "sample_screen.bik" (the model texture store makes a texture of a clip's
// name play the clip from the "video" folder).
std::vector<uint8_t> ScreenModel() {
  Mesh m;
  m.Box(-14.0f, 0.0f, -1.0f, -12.0f, -8.0f, 1.0f, 0, 0);
  m.Box(12.0f, 0.0f, -1.0f, 14.0f, -8.0f, 1.0f, 0, 0);
  m.Box(-18.0f, -7.0f, -1.5f, 18.0f, -27.0f, 1.5f, 0, 0);
  // Its corners run from right to left, so that it faces south (toward the
  // camera of a map entry); the picture is mirrored back to read left to right.
  m.Quad({16, -25, -1.6f}, {-16, -25, -1.6f}, {-16, -9, -1.6f}, {16, -9, -1.6f}, 1, true);
  return Model({"sample_bark.bmp", "sample_screen.bik"}, m);
}

// The screen's clip: 64 x 32 pixels, 24 frames at 6 a second (a loop of four
// seconds): a sky whose colour turns through the loop, the word SAMPLE, a
// ball bouncing from side to side and a bar that fills as the loop runs.
constexpr int kClipWidth = 64, kClipHeight = 32, kClipFrames = 24, kClipFps = 6;

std::vector<std::vector<uint32_t>> ScreenClipFrames() {
  std::vector<std::vector<uint32_t>> frames;
  const float pi = 3.14159265f;
  for (int k = 0; k < kClipFrames; ++k) {
    const float t = float(k) / float(kClipFrames);
    std::vector<uint32_t> p(size_t(kClipWidth) * kClipHeight);
    // The sky: a hue turning once through the loop, darker at the top.
    const int r = int(110 + 90 * std::sin(2 * pi * t)), g = int(110 + 90 * std::sin(2 * pi * (t + 1.0f / 3)));
    const int b = int(110 + 90 * std::sin(2 * pi * (t + 2.0f / 3)));
    for (int y = 0; y < kClipHeight; ++y)
      for (int x = 0; x < kClipWidth; ++x)
        p[size_t(y) * kClipWidth + size_t(x)] = 0xFF000000u | Shade(Rgb(r, g, b), 0.6f + 0.4f * float(y) / kClipHeight);
    DrawFaceWord(p, kClipWidth, kClipHeight, 15, 2, "SAMPLE", 1, 0xFFFFFFFFu);
    // The ball: across and back once, three bounces on the way.
    const float across = t < 0.5f ? 2 * t : 2 - 2 * t;
    const float cx = 6 + 52 * across, cy = 25 - 10 * std::fabs(std::sin(3 * pi * t * 2));
    for (int y = 0; y < kClipHeight; ++y)
      for (int x = 0; x < kClipWidth; ++x) {
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        if (dx * dx + dy * dy <= 12.0f) p[size_t(y) * kClipWidth + size_t(x)] = 0xFFFFD84Au;
      }
    // The bar along the bottom row.
    const int filled = (k + 1) * kClipWidth / kClipFrames;
    for (int x = 0; x < filled; ++x) p[size_t(kClipHeight - 1) * kClipWidth + size_t(x)] = 0xFFF0F0F0u;
    frames.push_back(std::move(p));
  }
  return frames;
}

// --- the rest of the folder -----------------------------------------------------
// The companions' AI (the homunculus's AI.lua, the mercenary's AI_M.lua):
// each follows its owner, asking to move at most once a second, while it
// stands more than three cells away.
constexpr const char* kCompanionAi =
    "-- The sample world's companion: it follows its owner.\n"
    "local lastMove = 0\n"
    "function AI(myid)\n"
    "  local owner = GetV(0, myid)\n"
    "  local x, y = GetV(1, myid)\n"
    "  local ox, oy = GetV(1, owner)\n"
    "  if x == -1 or ox == -1 then return end\n"
    "  local dx, dy = x - ox, y - oy\n"
    "  if dx < 0 then dx = -dx end\n"
    "  if dy < 0 then dy = -dy end\n"
    "  local now = GetTick()\n"
    "  if (dx > 3 or dy > 3) and now - lastMove >= 1000 then\n"
    "    MoveToOwner(myid)\n"
    "    lastMove = now\n"
    "  end\n"
    "end\n";


constexpr const char* kEmbeddedFonts[] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot", "RixDiary_10.eot",   "RixMiniHeart_10.eot",
    "RixFreshman_10.eot", "RixKid_10.eot",       "RixMagic_10.eot",   "RixJJangu_10.eot",
};

// The sample world's items: what the local server puts in the player's
// bag, storage and cart, sells, trades and rewards, and the cash shop's
// goods (id, name, resource name of its pictures and sprite, colour,
// description).
struct SampleItem {
  int id;
  const char* name;
  const char* resource;
  uint32_t colour;
  const char* description;
};
constexpr SampleItem kSampleItems[] = {
    {501, "Red Potion", "red_potion", 0xD23C3C, "A potion that heals a little."},
    {502, "Orange Potion", "orange_potion", 0xE6823C, "A potion that heals a fair amount."},
    {503, "Yellow Potion", "yellow_potion", 0xE6C83C, "A potion that heals a good deal."},
    {512, "Apple", "apple", 0x50B450, "A crisp apple."},
    {607, "Life Berry", "life_berry", 0xB43CB4, "A rare berry that heals everything."},
    {616, "Card Album", "card_album", 0x8C6432, "An album that holds one card, chosen by chance."},
    {909, "Jelly Drop", "jelly_drop", 0x64C8E6, "A drop of the meadow's jellies."},
    {984, "Forge Ore", "forge_ore", 0x5A78B4, "An ore the smith refines weapons with."},
    {985, "Guard Ore", "guard_ore", 0x7896A0, "An ore the smith refines armour with."},
    {1101, "Sword", "sword", 0xA0A0B4, "A plain sword."},
    {1201, "Knife", "knife", 0xB4B4C8, "A sharp knife for close work."},
    {1202, "Long Knife", "long_knife", 0x9696AA, "A knife with a longer blade."},
    {1750, "Arrow", "arrow", 0x8C6E50, "An arrow with a wooden shaft."},
    {2220, "Hat", "hat", 0x6E5A46, "A hat against the sun."},
    {2301, "Cotton Shirt", "cotton_shirt", 0xDCD2BE, "A shirt of plain cotton."},
    {2302, "Padded Shirt", "padded_shirt", 0xC8B496, "A shirt padded against blows."},
    {4001, "Jelly Card", "jelly_card", 0xE6B4C8, "A card of the meadow's jelly."},
    {4700, "Strength Stone", "strength_stone", 0xC85A46, "An enchant stone that adds 1 to strength."},
    {4701, "Great Strength Stone", "great_strength_stone", 0xA03C32, "An enchant stone that adds 2 to strength."},
    {4710, "Agility Stone", "agility_stone", 0x46A05A, "An enchant stone that adds 1 to agility."},
    {6223, "Bright Ore", "bright_ore", 0xB4A0E6, "A rare ore that refines with a better chance."},
    {6225, "Pure Ore", "pure_ore", 0xE6DCFA, "A flawless ore that never fails a refine."},
    {6635, "Blessing Charm", "blessing_charm", 0xF0D28C, "A charm that keeps a failed refine from breaking the item."},
    {7000, "Barter Token", "barter_token", 0xD2B450, "A token the barter traders take."},
    {7400, "Meadow Journal", "meadow_journal", 0x8C6E50, "A traveller's notes on the meadow, to read."},
    {12208, "Study Book", "study_book", 0x3C64C8, "Doubles the experience earned for half an hour."},
    {12210, "Lucky Gum", "lucky_gum", 0xF08CB4, "More items drop for half an hour."},
    {12214, "Lantern Mirror", "lantern_mirror", 0xC8C8F0, "Shows where the map's boss is."},
    {12215, "Blessing Scroll", "blessing_scroll", 0xF0E6A0, "Blesses the reader for a while."},
    {12412, "Great Study Book", "great_study_book", 0x2846A0, "Triples the experience earned for half an hour."},
    {12622, "Riding Rein", "riding_rein", 0x785032, "Calls a mount to ride."},
    {14533, "Field Guide", "field_guide", 0x50A064, "Doubles the experience earned in the field for an hour."},
    {19500, "Star Hairband", "star_hairband", 0xF0C83C, "A costume hairband with a star."},
};

// A Lua text in single quotes.
std::string LuaQuoted(const char* text) {
  std::string out = "'";
  for (const char* c = text; *c; ++c) {
    if (*c == '\'' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "'";
}

// The item table: every sample item, with its description.
std::string ItemTable() {
  std::string out =
      "-- The sample world's items (id, unidentified name and sprite, identified\n"
      "-- name and sprite, card slots, look).\n"
      "function main()\n";
  for (const SampleItem& item : kSampleItems) {
    const std::string id = std::to_string(item.id), name = LuaQuoted(item.name), resource = LuaQuoted(item.resource);
    out += "  AddItem(" + id + ", " + name + ", " + resource + ", " + name + ", " + resource + ", 0, 0)\n";
    out += "  AddItemIdentifiedDesc(" + id + ", " + LuaQuoted(item.description) + ")\n";
  }
  return out + "  return true, 'good'\nend\n";
}

// The data scripts the client runs at start-up, as small as the sample needs:
// the tables and functions it asks for, the NPC's and monster's sprite names.
// The sample world's quest-info script: the quests the local server's
// "!quest" line lists and adds, their texts, description lines and rewards,
// and one recommended quest.
constexpr const char* kQuestScript = R"(-- The sample world's quests (made by the tirnavel project).
SampleQuests = {
  [7100] = { "Poring Problem", "ico_dq.bmp", "Thin out the porings near town", "4_F_KAFRA1", "prontera", "1200", "800", 156, 190, 0,
             { "The porings have grown bold.", "Hunt ten of them." }, { { 501, 5 } } },
  [7101] = { "Water Spirits", "ico_ep.bmp", "Calm the water creatures", "4_M_SAGE_A", "prontera", "3000", "2000", 150, 170, 0,
             { "Small water creatures stir by the well." }, { { 502, 2 }, { 512, 10 } } },
  [7200] = { "Wolf Pack", "ico_mq.bmp", "Drive off the wolves", "4_M_JOB_HUNTER", "prontera", "5000", "4000", 160, 180, 0,
             { "Wolves were seen on the road.", "Bring back proof of the hunt." }, { { 503, 1 } } },
}
function GetOngoingQuestInfoByID(id)
  local q = SampleQuests[id]
  if q == nil then return false, "", "", "", "", "", "", "", 0, 0, 0 end
  local shown = not (OngoingSimpleViewList ~= nil and OngoingSimpleViewList[id] ~= nil)
  return shown, q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10]
end
function GetOngoingDescription(id)
  local q = SampleQuests[id]
  if q == nil then return end
  for _, line in ipairs(q[11]) do AddOngoingDescription(id, line) end
end
function GetOngoingRewardInfo(id)
  local q = SampleQuests[id]
  if q == nil then return end
  for _, r in ipairs(q[12]) do AddOngoingRewardInfo(id, r[1], r[2]) end
end
function RecommendedQuestInfoLoad()
  InsertRecommededQuestInfo(1, "Meet the Guide", "ico_gq.bmp", "The Guide explains the town", "", "4_M_GUIDE", "prontera", 150, 180)
  AddRecommendedQuestInfo(1, 0, "Click the Guide in the square.")
end
function RecommendedQuestActiveLoad() end
)";

// The choice box of the local server's "!choice" (item 23000): three packages.
constexpr const char* kChoiceBoxScript = R"(-- The sample world's choice box (made by the tirnavel project).
local boxes = { {23000, 1, "Potion package"}, {23000, 2, "Sword package"}, {23000, 3, "Shirt package"} }
local items = { {23000, 1, 501, 30, 0, 0, 0}, {23000, 1, 502, 10, 0, 0, 0}, {23000, 2, 1101, 1, 0, 4, 0},
                {23000, 2, 1201, 1, 168, 0, 1}, {23000, 3, 2301, 1, 72, 0, 0} }
function querypackageitemboxname(n)
  local r = boxes[n]
  if not r then return 0, 0, "" end
  return r[1], r[2], r[3]
end
function querychoicepackageitemlist(n)
  local r = items[n]
  if not r then return 0, 0, 0, 0, 0, 0, 0 end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7]
end
)";
// The sign boards of the sample map: entry 1 holds the defaults; a sign post
// stands north-east of the start cell.
constexpr const char* kSignBoardFunctions = R"(-- The sign-board table's query (made by the tirnavel project).
function GetSignBoardListTable(i)
  local e = SignBoardList[i]
  if e == nil then return "", 0, 0, 0, 1 end
  return e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]
end
)";
constexpr const char* kSignBoardList = R"(-- The sample world's sign boards (made by the tirnavel project):
-- map, x, y, height, kind (1 bitmap, 2 sprite, 3 board), image, text, colour.
SignBoardList = {
  { "", 0, 0, 3, 1, "signboard\\icon_info.bmp", "", "255,255,255" },
  { "sample", 27, 22, 3, 2, "npc\\sample_signpost" },
}
)";

constexpr const char* kDataScript = R"(-- The sample world's data scripts (made by the tirnavel project).
MaxLevelTable = {
  BaseLevel = 99, BaseLevel2nd = 99, BaseLevel3rd = 175, BaseLevelExtend2 = 175, BaseLevelUpperJob = 99,
  BaseLevelHomun = 99, JobLevelNovice = 10, JobLevelSuperNovice = 99, JobLevelBase = 50, JobLevel2nd = 50,
  JobLevel3rd = 60, JobLevelExtend2 = 60, JobLevelUpperJob = 70, BaseLevel4th = 250, JobLevel4th = 50,
  BaseLevelDoram = 175, JobLevelDoram = 60,
}
Level99AuraTable = {}
MaxLevelAuraTable = { MaxLevelEffect4th = 0, MaxLevelEffect4th_sub = 0 }
MakeableRace = { Doram = false }
HelpMsgStr = {}
hatEffectTable = {}

function GetTableIntValueForC(name, key)
  local t = _G[name]
  if type(t) ~= "table" then return -1 end
  local v = t[key]
  if type(v) == "number" then return v end
  return 0
end
function GetTableBoolValueForC(name, key)
  local t = _G[name]
  return type(t) == "table" and t[key] == true
end
function GetTableSizeForC(name)
  local t = _G[name]
  if type(t) ~= "table" then return 0 end
  return #t
end

-- Sprite names of the sample's NPC and monster; other jobs keep the default.
SampleJobNames = { [86] = "sample_guide", [1002] = "sample_jelly" }
function ReqJobName(id) return SampleJobNames[id] or "Duruzu" end
SamplePCJobNames = { [0] = "Novice", [1] = "Swordman", [2] = "Mage", [3] = "Archer", [4] = "Acolyte",
                     [5] = "Merchant", [6] = "Thief" }
function ReqPCJobName(id) return SamplePCJobNames[id] or "" end
function ReqPCJobNameMan(id) return "" end
function ReqPCJobNameWoman(id) return "" end
-- The full helm that "!helm" puts on Mira (a view that hides the head).
function ReqAccName(id) if id == 331 then return "_sample_helm" end return "" end
-- Headgears are drawn over the body and head in the order of their layer.
function GetLayerPriority(direction, layer, view) return 100 + layer end
function ReqWeaponName(class) return "" end
function ReqWeaponHitWaveName(class) return "" end
function ReqshadowFactor(job) return -1 end
-- The Novice's skill tree: one page, its cells seven to a row (Spark needs
-- Ward at level 2, so a click on Spark plans both). Other jobs have none.
JobInheritTable = { [1] = 0 }
function GetInheritJob(job) if job == 0 then return 1 end return -1 end
SampleTree = {
  { 1, "Basics", 0, 9 }, { 5, "Strike", 1, 10 }, { 6, "Ward", 2, 10 }, { 7, "Spark", 3, 10 },
  { 2, "Swift Step", 7, 10 }, { 28, "Mend", 8, 10 },
}
function InitSkillTreeView(job, kind)
  if job ~= 0 then return end
  for _, s in ipairs(SampleTree) do c_AddSkillList(0, s[1], s[2], s[3], s[4], 1) end
  c_AddNeedSkillList(7, 6, 2)
end
function querytransparentiteminfo(index) return 0, 0, 0, 0 end
function GetDamageSkinSize() return 3 end
function GetDamageSkinName(skin) return ({"Basic", "Gold", "Silver"})[skin + 1] or "", "유저인터페이스\\showdamage\\preview" .. skin end
function GetDamageResourceName(skin) return "", "", "" end
function GetDamageMillionUnit(skin) return 0 end
function IsForceRenderEffect(id) return false end
function JobSkillTab_GetTabName(job) return "Basic", "First", "Second", "Third" end
function GetEmotionOrderListSize() return 0 end
-- The character titles a name card may carry (Mira's is 7); no title is "".
SampleTitles = { [7] = "Keeper of the Lamps" }
function GetTitleString(id) return SampleTitles[id] or "" end

-- The sample's skills: the resource name (its icon is the picture of that
-- name among the item pictures) and the shown name.
SampleSkills = {
  [1] = { "SAMPLE_BASICS", "Basics" },
  [2] = { "SAMPLE_SWIFT_STEP", "Swift Step" },
  [5] = { "SAMPLE_STRIKE", "Strike" },
  [6] = { "SAMPLE_WARD", "Ward" },
  [7] = { "SAMPLE_SPARK", "Spark" },
  [28] = { "SAMPLE_MEND", "Mend" },
  [8001] = { "SAMPLE_PAW", "Paw" },
  [8002] = { "SAMPLE_HUDDLE", "Huddle" },
}
function GetSkillIdName(id) local s = SampleSkills[id] return s and s[1] or "SAMPLE_UNKNOWN" end
function GetSkillName(id) local s = SampleSkills[id] return s and s[2] or "Unknown Skill" end
function GetLevelUseApAmount(id, level) return 0 end
function GetLevelUseSpAmount(id, level) return 2 * level end
function IsLevelUseSkill(id) return false end

-- The styling shop's goods (the local server's stylestream.py sells the same).
StylingShopGoods = {
  HeadPalette = {1, 2, 3, 4, 5, 6, 7, 8}, HeadStyle = {1, 2, 3, 4, 5}, BodyPalette = {0, 1, 2},
  TopAccessory = {2220, 2221}, MidAccessory = {2202}, BottomAccessory = {2218}, BodyStyle = {0, 1},
  DoramHeadStyle = {1, 2}, DoramBodyPalette = {0, 1}, DoramBodyStyle = {0},
}
StylingShopPrices = { HeadStyle = 20000, BodyPalette = 10000, BodyStyle = 50000, TopAccessory = 30000,
  MidAccessory = 30000, BottomAccessory = 30000 }
function StylingShop_GetSizeInTable(c) local t = StylingShopGoods[c] return t and #t or 0 end
function StylingShop_GetGoods(c, s) local t = StylingShopGoods[c] return t and t[s] or 0 end
function StylingShop_GetSeqnumber_by_goods(c, g)
  local t = StylingShopGoods[c] or {}
  for i, v in ipairs(t) do if v == g then return i end end
  return 0
end
function StylingShop_GetIsColoring_by_goods(head) return true end
function StylingShop_GetIsDoram_by_goods(c, g) return c ~= "TopAccessory" or g ~= 2221 end
function StylingShop_GetPayment_by_goods(c, g)
  if c == "HeadPalette" then return g == 0 and 0 or 5000, 0, 0 end
  return StylingShopPrices[c] or 0, 0, 0
end
)";

// The message table of the sample (English, the code page of its service):
// the labels and lines of the road from the login window to the map. The
// rows of SampleAnswerMessages.cpp add the rest; other numbers are left empty.
struct SampleMessage {
  int number;
  const char* text;
};
constexpr SampleMessage kMessages[] = {
    // The boxes of the connections: a server that cannot be reached (also
    // when the server list waits too long), a lost connection.
    {1, "The connection to the server failed."},
    {2, "The connection to the server was lost."},
    // The login window's refusals of a short account name or password.
    {3029, "The account name needs at least %d letters."},
    {3030, "The password needs at least %d letters."},
    // The game settings' questions (Reset, Apply now, Apply at the next start).
    {3166, "The default settings will be applied. Do you agree?"},
    {3167, "The settings will be applied. Do you agree?"},
    {3168, "The game must restart for these settings: it closes now and starts with them next time. Do you agree?"},
    // Buying with cash points: the questions, the refusals and the answers.
    {3771, "Cash goods cannot be returned once bought. %d cash will be used. Do you buy them?"},
    {3772, "Cash goods cannot be returned once bought. %d cash and %d free cash will be used. Do you buy them?"},
    {1329, "Not enough cash. Type the free cash to use."}, {1254, "Not enough cash."},
    {1860, "The free cash to use is more than the total."}, {1069, "No goods were found."},
    {54, "The goods were bought."}, {56, "The goods are sold out."}, {1227, "The cash shop is closed."},
    {1228, "The goods cannot be bought now."}, {1229, "The goods cannot be carried."},
    {1230, "The goods are no longer sold."}, {1813, "Too many goods at once."},
    {1814, "Some of the goods could not be bought."}, {1572, "The goods cannot be bought on this map."},
    // Chat rooms that cannot be made.
    {65, "The chat room could not be made."}, {66, "The chat room's name cannot be used."},
    {661, "Chat rooms cannot be opened here."},
    {17, "Do you want to quit?"},
    {19, "Exit"},
    {22, "Commands: /h"},
    {95, "There is no such command."},
    {64, "Cancel"},
    {102, "Friends"},
    {190, "Only English letters can be used."},
    {191, "Whisper"},
    {192, "There is no whisper list."},
    {581, "Nameless"},
    {1776, "No more tabs can be added."},
    {2239, "Guiding is on. Do you want to stop it?"},
    {2812, "That cannot be used as a name."},
    {3042, "The message holds words that cannot be used."},
    {2082, "Choose a server"},
    // The character choice's buttons and page label.
    {3339, "Delete"},
    {3340, "Keep"},
    {3341, "Start"},
    {3343, "Page"},
    // The trade's end in the chat: refused items, cancelled, done, failed.
    {73, "The other side cannot carry that much weight."},
    {74, "The trade was cancelled."},
    {75, "The trade is done."},
    {76, "The trade failed."},
    // The questions of the request boxes (the asker's name comes first).
    {93, " asks you for a trade. Do you accept?"},
    {94, " invites you into the party. Do you join?"},
    {377, " invites you into the guild. Do you join?"},
    {737, " proposes to you. Do you accept?"},
    {794, " asks to adopt you. Do you accept?"},
    {818, "%s asks to be your friend. Do you accept?"},
    {1028, "Do you record this place as your star place?"},
    {1263, "Do you give a gemstone to record this place as your star place?"},
    {2965, "An adopted character cannot be adopted again.\\nDo you still accept?"},
    {3249, "Sample world"},
    {3250, "Sample world"},
    {3410, "Account"},
    // The character making window, the races it offers and its hint on an
    // empty first slot.
    {3355, "Make a character"}, {3345, "Make"}, {3351, "Cancel"}, {3346, "Hair style"}, {3347, "Hair colour"},
    {2174, "Turn left"}, {2175, "Turn right"}, {3016, "Human"}, {3018, "Doram"},
    {3020, "The people of the kingdoms: every job of the world is open to them."},
    {3021, "The cat folk of the far islands: they grow into summoners."},
    {2797, "Make your first character here"},
    // The PIN keypad, the rename question, the choice of characters for a
    // unified server and the one-time password window.
    {1899, "Security PIN"}, {1905, "Set a PIN to keep your account safe."},
    {1906, "Click four digits on the buttons below with the mouse."}, {2566, "Enter your PIN to log in."},
    {1012, "PIN"}, {1013, "New PIN"}, {1014, "New PIN again"},
    {1213, "Change the character's name to '%s'?"},
    {1211, "The characters you do not choose will be deleted."}, {1212, "You cannot choose more than nine."},
    {1217, "No character is chosen."},
    {3254, "One-time password"}, {3255, "Code"}, {3384, "OK"},
    {3385, "Enter the code your authenticator shows."}, {3386, "It changes every thirty seconds."},
    {3411, "Remember"},
    {3414, "Sign up"},
    {3431, "Exit"},
    {3104, "%02d/%02d"},
    {3349, "%02d:%02d:%02d"},
    {3432, "Back to the login screen?"},
    {3457, "The sample world keeps no user data on the server."},
    {3954, "Press Enter to chat."},
    // The names under the menu bar's icons.
    {103, "Party"}, {105, "Status"}, {106, "Items"}, {265, "Options"}, {283, "Skills"}, {1091, "Equip"},
    {937, "Homunculus skills"}, {1262, "Mercenary skills"},
    {2350, "Replay"}, {2353, "Navigation"}, {2646, "Achieve"}, {2859, "World map"}, {3134, "Guild"},
    {3135, "Bank"}, {3136, "Mail"}, {3239, "Tips"}, {3473, "Attend"}, {3827, "Repute"}, {3878, "Quests"},
    {3879, "Shop"}, {3880, "Hot keys"}, {3881, "Agency"},
    // The screenshot-sharing window ("/twitter").
    {2844, "Take a screenshot first."}, {2845, "Share"}, {2901, "Write a comment."},
    {2954, "The whole screen"}, {2955, "An area of the screen"}, {2956, "Send"}, {2961, "No screenshot yet"},
    {3038, "Screenshot"}, {3039, "The post goes to your social network account. Do not share personal information."},
    {3233, "The social network sign-in was left."},
    {3234, "Connect your social network account first."}, {3235, "The social network service is not available."},
    {3240, "The screenshot was posted."}, {3478, "The screenshot could not be posted."},
    // The cash shop ("!cash").
    {1779, "Buy"}, {3288, "Cash Shop"}, {3289, "Cart"}, {3299, "Charge"}, {3300, "Buy"},
    {3302, "Search the shop"}, {3303, "Free cash"}, {3304, "Free use"}, {3305, "Cash"}, {3306, "Refresh"},
    {3436, "New goods"}, {3437, "Popular goods"}, {3438, "Goods on sale"}, {3656, "Limited sale"},
    {3658, "Per account"}, {3659, "%d only"}, {3661, "Sold out"}, {3915, "Free"}, {3918, "No trade"},
    // The game option window's title (the window writes the player's C-Code
    // after it in brackets) and the rebirth window's question.
    {1483, "Game options - your C-Code"}, {1548, "Go back to your save point?"},
    // The minimap: its check boxes and their tips, the close, memo, boss and
    // own-mark tips, and the memo window.
    {2741, "Close"}, {2742, "Quests"}, {2743, "Show the quests' marks"}, {2744, "Facilities"},
    {2745, "Show the town's facilities"}, {2746, "Members"}, {2747, "Show the party's and the guild's members"},
    {2748, "Write a memo on the map"}, {2749, "A boss monster"}, {2750, "You"}, {2751, "Delete this memo?"},
    {2752, "A memo"}, {2753, "Write a memo"}, {2754, "Save"}, {2755, "Memo"},
    // The replay windows: the play time, the speeds, a record's details,
    // the errors, the recorder's caption, name, headings and tool tips.
    {1955, "%d:%02d:%02d / %d:%02d:%02d"}, {1956, "x 1/8"}, {1957, "x 1/4"}, {1958, "x 1/2"}, {1959, "x 1"},
    {1960, "x 2"}, {1961, "x 4"}, {1962, "x 8"}, {1963, "x 1"}, {1964, "Server: %s"}, {1965, "Character: %s"},
    {1966, "Map: %s"}, {1967, "Date: %d-%02d-%02d %02d:%02d:%02d"}, {1968, "Length: %d:%02d:%02d"},
    {1969, "The record cannot be read."}, {1970, "The record was made on another server."},
    {1971, "Recording"}, {1972, "Type a file name."}, {1973, "What to record"}, {1974, "The file"},
    {1977, "Start recording"}, {1978, "Stop recording"}, {1979, "The file name"}, {1980, "Options"},
    {1981, "Back"}, {1982, "Close"},
    // The bank.
    {2771, "Bank"}, {2772, "Balance"}, {2773, "Money"}, {2774, "Deposit"}, {2775, "Withdraw"}, {2776, "More"},
    {2777, "Less"}, {2778, "Max"}, {2488, "Bank"}, {2782, "Type the amount in digits."},
    // The pet's, the homunculus's and the mercenary's windows: the labels,
    // the hunger and intimacy words, the contract's end and the notes.
    {584, "Pet"}, {407, "Name"}, {408, "Level"}, {585, "Hunger"}, {586, "Bond"}, {597, "Accessory"},
    {936, "Homunculus"}, {1019, "Experience"}, {667, "Very hungry"}, {668, "Hungry"}, {669, "Normal"},
    {670, "Satisfied"}, {671, "Stuffed"}, {1022, "Hateful"}, {1021, "Hostile"}, {672, "Awkward"}, {673, "Shy"},
    {674, "Cordial"}, {675, "Loyal"}, {676, "Unknown"}, {1184, "Contract"}, {1185, "Loyalty"}, {1186, "Calls"},
    {1187, "Kills"}, {1260, "until %m/%d %H:%M"}, {3279, "Feed it by itself"},
    {3284, "A homunculus left hungry for long runs away."},
    // The clan window and the guild helper.
    {2355, "Clan"}, {2356, "Level"}, {2357, "Clan"}, {2358, "Emblem"}, {2359, "Allied clans"},
    {2360, "Hostile clans"}, {2362, "Master"}, {2363, "Members"}, {2364, "Home"}, {2074, "Guild helper"},
    {2075, "Make or join a guild."}, {2076, "Make a guild"}, {2077, "Guild name"},
    // The tips window.
    {174, "Tip of the day"}, {175, "Did you know?"}, {176, "Show at start"}, {1299, "Close"}, {3238, "Tips"},
    {3253, "Search the tips"}, {3939, "Show tips at start"},
    // The equipment window: its title, tabs and their tips, the show box,
    // the title list, the tips of its buttons and the damage skins' places.
    {104, "Equipment"}, {1361, "%s's equipment"}, {1362, "Show"}, {1805, "Items"}, {3158, "The worn items"},
    {2419, "Costume"}, {3159, "The worn costume"}, {2685, "Title"}, {3160, "The titles you hold"},
    {2686, "Titles held"}, {3989, "Damage"}, {3990, "The damage numbers' look"}, {223, "Take off"},
    {237, "Cart"}, {2986, "The swap set"}, {3955, "Take off everything"}, {3991, "Left"}, {3992, "Right"},
    {3993, "Up"}, {3994, "Head"},
    // The adventurer agency: its lists, form and request, the purposes and roles.
    {504, "Job"}, {3045, "Close"}, {3356, "Register at the agency"}, {3357, "Register your party"}, {3359, "Memo"},
    {3360, "Quest"}, {3361, "Field"}, {3362, "Cave"}, {3363, "MD"}, {3364, "Paradise"}, {3365, "Other"},
    {3366, "Search"}, {3367, "Reset"}, {3368, "Ask to join"}, {3369, "Purpose"}, {3371, "Register"},
    {3370, "No abuse or trading for money."}, {3373, "Join"},
    {3374, "Whisper"}, {3375, "Stop"}, {3376, "Edit"}, {3377, "All"}, {3415, "Lead"}, {3419, "Search for"},
    {3420, "Tank"}, {3444, "Damage"}, {3491, "Healer"}, {3504, "Adventurer agency"}, {3508, "Support"},
    // The hot-key windows, the hot-key guide, the chat filter and the option windows.
    {218, "Cancel"}, {1053, "Back"}, {1054, "Next"}, {1486, "Press the new key, or Esc to clear it."},
    {1487, "That key cannot be used alone."}, {1488, "That key cannot be set."}, {1491, "Skill bar"},
    {1492, "Interface"}, {1493, "Emotions"}, {1494, "Hot keys"}, {1518, "None"}, {1700, "Not set"},
    {1775, "  Chat mode"}, {3595, "Skill bar 2"}, {3873, "Reset"}, {3874, "Old"},
    {1317, "Quest list"}, {3225, "Chat room"}, {3137, "Cash shop"}, {574, "Hot key list"}, {3138, "Sit"},
    {3128, "Hot key guide"}, {3129, "Menu"}, {3130, "Skill keys (F1 ~ F9)"}, {3131, "Screenshot"},
    {3132, "Zoom in"}, {3133, "Zoom out"}, {3139, "Move"}, {3140, "Turn"}, {3147, "Hanja"}, {3148, "Key settings"},
    {1289, "Battle message window"}, {1777, " window shows"}, {1291, "Chat"}, {1277, "Party chat"},
    {1278, "Guild chat"}, {1279, "Whispers"}, {1280, "Items gained"}, {1281, "Experience gained"},
    {1282, "Skills used"}, {1283, "Status changes"}, {1284, "Missed attacks"}, {1285, "Damage"}, {1286, "System"},
    {1287, "Notices"}, {1288, "Battle"}, {1331, "Shouts"}, {1549, "Party search"}, {1618, "Battleground"},
    {1619, "Clan chat"}, {1620, "Refining news"}, {1622, "Trades"}, {1623, "Shops"}, {2365, "Clan news"},
    {2980, "Achievement news"},
    // The quest windows.
    {182, " %d pcs"}, {2030, "Done"}, {2195, "Until"}, {3400, "Quest"}, {3401, "Story"}, {3402, "Monsters"},
    {3403, "Rewards"}, {3404, "EXP"}, {3405, "JEXP"}, {3406, "Items"}, {3913, "Choose all"}, {3914, "Short view"},
    // The achievements and the attendance.
    {2647, "Receive"}, {2651, "Recent achievements"}, {2656, "Overview"}, {2657, "General"}, {2658, "Character"},
    {2659, "Actions"}, {2660, "Other"}, {2661, "Adventure"}, {2662, "Midgard"}, {2663, "North"}, {2664, "East"},
    {2665, "Beyond"}, {2666, "Local"}, {2667, "Dungeons"}, {2668, "Battle"}, {2671, "Quests"}, {2674, "Memorial"},
    {2678, "Feats"}, {2679, "Achieved"}, {3105, "Next grade"}, {3106, "All"}, {3107, "Not completed"},
    {3465, "%s attendance rewards"}, {3466, "Event period: %02d/%02d ~ %02d/%02d 24:00"}, {3467, "Day %d"},
    {3468, "Day %d attendance: click here!"}, {3469, "Day %d attended!"}, {3470, "D-day"}, {3471, "days"},
    // Mail.
    {3, "Reward"}, {356, "Delete this mail?"}, {2727, "Mail"}, {2850, "%d min"}, {2851, "%d hours"},
    {2852, "%d days"}, {2853, "Returned"}, {2907, "(deleted)"}, {3034, "/100"}, {3542, "Delete"}, {3543, "Reply"},
    {3544, "Send"}, {3545, "Check"}, {3546, "Notices"}, {3547, "Mail"}, {3548, "Return"}, {3588, "Delete"}, {3589, "Del. all"},
    {3591, "Take"}, {3592, "Take all"}, {3190, "The mail list is being loaded."}, {3191, "NOW LOADING.."}, {3192, "Title"},
    {3193, "Sender"}, {3549, "Search"}, {2701, "Reply"}, {2702, "Read the mail"}, {2848, "Return to the sender"},
    // The call button's cash shop and the macro check.
    {2071, "Item name to search :"}, {1857, "Free cash : %s C"}, {1858, "Cash held : %s C"},
    {1306, "Free cash used : "}, {1854, "Price"}, {1855, "Count"}, {1856, "pcs"},
    {2883, "Hello. Unauthorized programs are being checked."}, {2884, "Type the characters below in the time given."},
    {2885, "Three wrong answers block the account."}, {2875, "Wrong answer. (%d chances left)"},
    {2886, "Chances left : %d"},
    // The game settings: both tabs' labels, switches and tips.
    {2374, "Game settings"}, {3163, "Basic"}, {3164, "Advanced"}, {3165, "Back to the defaults"}, {3882, "UI theme"},
    {3883, "Old UI"}, {3884, "New UI"}, {3885, "UI skin"}, {3091, "Choose a skin"}, {278, "Snap"}, {1999, "attack"},
    {2000, "skill"}, {2001, "item"}, {3179, "Effects"}, {3169, "Fog"}, {3170, "Simple aura"}, {3171, "No aura"},
    {3172, "Show effects"}, {3173, "Shading"}, {3576, "Big damage"}, {3577, "Map names"}, {3180, "Control"},
    {2002, "NoCtrl"}, {3174, "No Shift"}, {1485, "Sound"}, {1495, "Music"}, {1496, "Effects"}, {3089, "on"},
    {3509, "Zoom out"}, {3868, "Mail from anyone"}, {3195, "More settings"}, {4097, "Graphics API"},
    {3181, "Display"}, {3182, "Resolution"}, {3175, "The display the game opens on"},
    {3176, "The screen's size and colours"}, {324, "Sprite quality"}, {325, "Texture quality"}, {3183, "Full screen"},
    {3177, "Use the full screen"}, {3184, "Mouse lock"}, {3178, "Keep the mouse in the window"}, {1998, "Trilinear"},
    {3526, "Emblem frame"},
    // The swap set, the equipment preview and the quest tracker's switches.
    {3110, "Swap set"}, {3111, "Swap"}, {2960, "Equipment preview"}, {2975, "Reset"}, {3919, "Show on the tracker"},
    {3920, "Hide from the tracker"}, {3921, "Track"}, {3922, "Untrack"},
    // The cash shops' tab and button tips, and the pet's evolution.
    {3293, "Rental goods"}, {3294, "Equipment"}, {3295, "Buffs"}, {3296, "Recovery"}, {3297, "Other goods"},
    {3298, "Costumes"}, {3790, "Special goods"}, {1842, "Buy the cart"}, {1843, "Empty the cart"},
    {1844, "First page"}, {1845, "Last page"}, {1095, "Search"}, {2521, "Stock"}, {1846, "New goods"},
    {1847, "Popular goods"}, {1848, "Limited goods"}, {1849, "Rental equipment"}, {1850, "Lasting equipment"},
    {1851, "Buffs"}, {1852, "Recovery"}, {1853, "Other goods"}, {2520, "Special offers"}, {2567, "Pet evolution"},
    {2569, "Materials"}, {2570, "Evolve the pet with these materials?"},
    // The item window's tabs and switches, the storage's kinds, sort and title, the cart's title.
    {1465, "Use"}, {2050, "Gear"}, {1471, "Etc"}, {2051, "Fav"}, {2842, "Compare items"}, {2843, "Lock dropping"},
    {2952, "Lock selling"}, {3007, "Sort"}, {3560, "Expand"}, {1466, "Cash"}, {1467, "Armor"}, {1468, "Weapon"},
    {3151, "Costume"}, {1469, "Ammo"}, {1470, "Card"}, {169, "Storage"}, {222, "Cart"}, {3276, "Order"},
    {3274, "Name"}, {3275, "Kind"},
    // The status windows: the basic information's title, attack and defence, the levels, points and experience.
    {238, "Basic info"}, {269, "Attack"}, {270, "Def"}, {3068, "HP"}, {3069, "SP"}, {3070, "Lv"}, {3071, "Lv"},
    {3072, "Exp"}, {3613, "Traits"}, {3875, "Base Lv. %d"}, {3876, "Job Lv. %d"}, {3877, "Lv. %d %s"},
    // The guild window: its tabs, the information page, the members' and positions' headings, the
    // sort box, the territory menu and the last visits.
    {340, "Info"}, {341, "Members"}, {342, "Positions"}, {343, "Skills"}, {344, "Expelled"}, {345, "Notice"},
    {328, "Guild"}, {329, "Level"}, {330, "Master"}, {331, "Members"}, {332, "Average level"}, {333, "Territory"},
    {335, "Experience"}, {336, "Emblem"}, {338, "Allied guilds"}, {339, "Hostile guilds"}, {503, "Position"},
    {506, "Share"}, {507, "Exp given"}, {510, "No."}, {511, "Position"}, {512, "Invite"}, {513, "Expel"},
    {2499, "Storage"}, {514, "Tax %"}, {2864, "Members on line first"}, {3011, "%Y.%m.%d"}, {3012, "Last on: %s"},
    {3629, "Go to the territory"}, {3630, "Territory information"},
    // The navigation: its buttons and tips, the kinds of a search, the results and the monsters'
    // numbers.
    {2196, "Search"}, {2197, "Guide me there"}, {2201, "Read a route file"}, {2203, "Full window"},
    {2204, "Compact window"}, {2205, "Help"}, {2206, "ALL"}, {2207, "Map"}, {2208, "Npc"}, {2209, "Mob"},
    {2221, "Navigation"}, {2449, "Lots"}, {2450, "Many"}, {2451, "Some"}, {2452, "Few"}, {2453, "Rare"},
    {3205, "Open the route list"}, {3206, "Share my place"}, {3207, "Results [0]"}, {3208, "Search & guide"},
    {3210, "Results [%d]"}, {3211, "The guide's mark"}, {3212, "Allow paying zeny on the way"},
    {3215, "The place clicked is shared in the chat."}, {3585, "Destination"},
    // The menus of a right-click on another player and on the player's
    // companions, the store search, the help balloons of the status window's
    // names, the vending and buying shops' windows and the item lists of the
    // skills (identify, combine, pets, spells, the cart), in number order.
    {224, "Open a vending shop"},
    {225, "Type the shop's name."},
    {226, "Shop"},
    {282, "Name"},
    {358, "Add as a friend"},
    {360, "Open a one-to-one chat"},
    {369, "Price :"},
    {382, "Invite %s into the guild"},
    {389, "Shorten the chat ban (lift it)"},
    {390, "Lengthen the chat ban (impose it)"},
    {391, "Ask %s for a trade"},
    {392, "Invite %s into the party"},
    {399, "Ask for a guild alliance"},
    {403, "Declare the guilds hostile"},
    {458, "Log %s out"},
    {521, "Identify items"},
    {522, "Combine items"},
    {587, "A shop and a chat room cannot be open at once."},
    {588, "ea"},
    {592, "Feed"},
    {593, "Perform"},
    {594, "Return to its egg"},
    {595, "Take off its accessory"},
    {596, "Pet status"},
    {599, "Pet list"},
    {602, "Type the price in digits (0-9) only."},
    {603, "Items not identified cannot be sold."},
    {659, "Cart list"},
    {697, "Spell list"},
    {713, "Chat bans on record: %d"},
    {887, "Ask to adopt %s"},
    {1060, "Item"},
    {1102, "Searching..."},
    {1112, "Status"},
    {1113, "Feed"},
    {1114, "Wait"},
    {1210, "[%s]'s cash : %d cash"},
    {1305, "[%s]'s free cash : %d cash"},
    {1307, "Cash"},
    {1360, "View %s's equipment"},
    {1590, "Take off all equipment"},
    {1704, "The same item cannot be bought more than %d at once."},
    {1705, "The same item cannot be sold more than %d at once."},
    {1706, "You can buy %d of this item in all."},
    {1720, "Open a buying store"},
    {1721, "Price"},
    {1722, "Money : "},
    {1723, "Buy limit"},
    {1725, "Type the price of %s."},
    {1726, "Type a price of at most 99,990,000 Reze for %s."},
    {1727, "Type how many of %s to buy."},
    {1728, "You would hold 9999 or more of %s. Type a smaller amount."},
    {1729, "The same item is in the list twice."},
    {1732, "%s  :  %s  Reze => %s EA"},
    {1733, "Items you can buy"},
    {1734, "My buying store"},
    {1735, "Limit : %s Reze"},
    // The title of another player's shop ("kind - owner").
    {227, "Merchant's shop"},
    {1737, "Buying store"},
    {1736, "%s %s Reze %d pcs"},
    {1738, "Items you can sell"},
    {1739, "You can sell %d of this item in all."},
    {1778, "Sell"},
    {1780, "Store search"},
    {1781, "Store name"},
    {1782, "Qty"},
    {1783, "Price"},
    {1784, "Too many results. Type a more precise name."},
    {1785, "Open this store?"},
    {1788, "Partial names"},
    {1797, "The store shows no goods."},
    {1798, "No more searches can be made."},
    {1799, "No item has that name."},
    {1800, "Searching is not possible yet."},
    {1801, "Type a card's name or its prefix (suffix)"},
    {1802, "Searches left : %d"},
    {1803, "No store was found."},
    {1804, "The price range is wrong."},
    {1809, "Type an item's name."},
    {1812, "No card or prefix (suffix) has that name."},
    {1870, "The goods cost more than a character can hold."},
    {2328, " Reze in all."},
    {2464, "Reze"},
    {2467, "Prices above 1,000,000,000 Reze are kept at 1,000,000,000 Reze."},
    {2473, "The price of %s is"},
    {2475, " ^ff0000%d^0000ff hundred million"},
    {2477, " ^ff0000%d^0000ff ten million"},
    {2478, "^0000ff Reze or more^000000.\\nIs the price right?"},
    {2479, "Confirm big prices"},
    {2494, "No item is set up for sale. Add the items to sell."},
    {2560, "Items bought"},
    {2642, "Ring when an item is sold"},
    {2698, "Ring when an item is bought"},
    {2756, "%s [%d options] %d pcs"},
    {2757, "%s [%d options] %s Reze"},
    {2808, "Send mail"},
    {2915, "Set up the shop on this cell?"},
    {2925, "Stop"},
    {2926, "Close the shop?"},
    {2927, "%dd %02d:%02d:%02d"},
    {2930, "Click the cell where the shop stands."},
    {3112, "Strength: ^cc0000Melee physical attack^ffffff, carrying weight"},
    {3113, "Agility: ^cc0000Attack speed^ffffff, flee, physical defence"},
    {3114, "Vitality: ^cc0000Maximum HP^ffffff, physical defence, magic defence"},
    {3115, "Intelligence: ^cc0000Magic attack^ffffff, cast time, magic defence"},
    {3116, "Dexterity: ^cc0000Ranged physical attack^ffffff, hit, cast time, magic attack"},
    {3117, "Luck: ^cc0000Critical rate^ffffff, hit, physical attack, magic attack, flee"},
    {3118, "Physical attack"},
    {3119, "Physical defence"},
    {3120, "Hit"},
    {3121, "Critical rate"},
    {3122, "Guild"},
    {3123, "The points that raise the stats"},
    {3124, "Magic attack"},
    {3125, "Magic defence"},
    {3126, "Flee"},
    {3127, "Attack speed"},
    {3222, "Real price : "},
    {3223, "* On a sale you earn the real price."},
    {3224, "* On a purchase the real price is paid."},
    {3237, "My shop"},
    {3493, "Close the vending stall"},
    {3614, "Power: ^cc0000Physical attack, trait physical attack^ffffff up"},
    {3615, "Stamina: ^cc0000Physical resistance^ffffff up"},
    {3616, "Wisdom: ^cc0000Magic resistance^ffffff up"},
    {3617, "Spell: ^cc0000Magic attack, trait magic attack^ffffff up"},
    {3618, "Concentration: ^cc0000Hit, flee, trait physical and magic attack^ffffff up"},
    {3619, "Creative: ^cc0000Trait healing, critical damage rate^ffffff up"},
    {3620, "Trait physical attack"},
    {3621, "Trait magic attack"},
    {3622, "Physical resistance"},
    {3623, "Magic resistance"},
    {3624, "Trait healing"},
    {3625, "Critical damage rate"},
    {3626, "The points that raise the traits"},
    {3637, "Load"},
    {3638, "Loads the items of the last shop."},
    {3683, "The buy limit cannot be more than the money held."},
    {3819, "Unblock chat"},
    {3820, "Block chat"},
    // The labels, titles and questions of the windows the sample's roads
    // open that the rows above leave empty (found by the sample-world sweep),
    // in number order: the chat rooms, the NPC trade, the warp choice, the
    // skill list, the party, the notices, the messenger, the companions, the
    // vending purchase, the memorial dungeon, reputation and the operator's
    // sale tool.
    {89, "[Locked] "}, {90, "[Open] "}, {92, "Choose the trade you want."}, {125, "Make a chat room"},
    {126, "Change the room's settings"}, {130, "Chat room"}, {131, "people"}, {166, "Goods to buy"},
    {168, "Goods to sell"}, {185, "Goods you can sell"}, {186, "Goods in the shop"}, {200, "Shut"},
    {201, "Free"}, {206, "Trade"}, {212, "A random place"}, {213, "Where do you want to go?"},
    {228, "The merchant's goods"}, {232, "Items to sell"}, {284, "Skill points : %d"},
    {286, "Passive"}, {287, "Each takes"}, {288, "Shared evenly"}, {289, "Each takes"}, {290, "Party shares"},
    {291, "Party settings"}, {292, "Experience"}, {293, "Item pickup"}, {295, "Do not ask the item count"},
    {327, "%s Reze gained"}, {355, "Friend settings"}, {359, "Open friends' whispers"},
    {361, "Open strangers' whispers"}, {362, "Ring on a new whisper"}, {598, "Worn"},
    {600, "None"}, {696, "  %d gained"}, {738, "Item sharing"}, {739, "Each takes"}, {740, "Shared evenly"},
    {1327, "Once worn, this item is bound to you for good. Do you wear it?"}, {1336, "Memorial dungeon"},
    {1337, "%s: waiting"}, {1338, "%s: ready to enter"}, {1339, "%s: in progress"},
    {1343, "Enter ^ff0000%s^000000, or the dungeon you asked for is deleted."}, {1367, "Mercenary"},
    {1376, "Descriptions"}, {1831, "Screenshot"}, {2054, "Form a party"},
    {2056, "Party invitation"}, {2057, "Party name"}, {2058, "Name to invite"},
    {2326, "Purchase"}, {2327, "The total price of the items is"}, {2329, "Do you buy them?"},
    {2343, "Skill points : "}, {2440, "Monsters (Tab)"}, {2559, "Items sold"},
    {2796, "This item has move restrictions."}, {3231, "Total"}, {3270, "Destroy"},
    {3378, "[%s] asks to join your party."}, {3489, "Yes"}, {3490, "No"}, {3505, "Party join request"},
    {3518, "Ignore this player's requests until the client is closed."}, {3650, "Account-limited sale"},
    {3651, "Item DB name"}, {3652, "Item DB number"}, {3653, "Count for sale"}, {3654, "Sale starts"},
    {3655, "Sale ends"}, {3828, "%u / 1000 P"}, {3829, "All"}, {3916, "Rental period"},
    // The party booking: the list's title and columns, the search title, the
    // job categories, the roles and the jobs of the combo boxes and check
    // boxes (a booking job's name), and the forms' refusals.
    {1689, "Party booking list"}, {1698, "Map"}, {1765, "Searching -"}, {1766, "All"},
    {1768, "Choose at least one job."}, {1769, "%d jobs are chosen. At most 6 jobs can be chosen."},
    {1770, "The level can hold digits only."}, {2601, "Type a level from 1 to %d."},
    {1755, "Roles"}, {1756, "First jobs"}, {1757, "Second jobs"}, {1758, "Third jobs 1"}, {1759, "Third jobs 2"},
    {1760, "Rebirth first jobs"}, {1761, "Rebirth second jobs"}, {1762, "Other jobs"},
    {1712, "Attack"}, {1713, "Defence"}, {1714, "Healing"}, {1715, "Support"},
    {1629, "Swordman"}, {1630, "Mage"}, {1631, "Archer"}, {1632, "Acolyte"}, {1633, "Merchant"}, {1634, "Thief"},
    {1635, "Knight"}, {1636, "Priest"}, {1637, "Wizard"}, {1638, "Blacksmith"}, {1639, "Hunter"},
    {1640, "Assassin"}, {1641, "Crusader"}, {1642, "Monk"}, {1643, "Sage"}, {1644, "Rogue"}, {1645, "Alchemist"},
    {1646, "Bard"}, {1647, "Dancer"}, {1648, "Rune Knight"}, {1649, "Warlock"}, {1650, "Ranger"},
    {1651, "Arch Bishop"}, {1652, "Mechanic"}, {1653, "Guillotine Cross"}, {1654, "Royal Guard"},
    {1655, "Sorcerer"}, {1656, "Minstrel"}, {1657, "Wanderer"}, {1658, "Sura"}, {1659, "Genetic"},
    {1660, "Shadow Chaser"}, {1661, "High Swordman"}, {1662, "High Mage"}, {1663, "High Archer"},
    {1664, "High Acolyte"}, {1665, "High Merchant"}, {1666, "High Thief"}, {1667, "Lord Knight"},
    {1668, "High Priest"}, {1669, "High Wizard"}, {1670, "Whitesmith"}, {1671, "Sniper"},
    {1672, "Assassin Cross"}, {1673, "Paladin"}, {1674, "Champion"}, {1675, "Professor"}, {1676, "Stalker"},
    {1677, "Creator"}, {1678, "Clown"}, {1679, "Gypsy"}, {1680, "Novice"}, {1681, "Super Novice"},
    {1682, "Taekwon"}, {1683, "Star Gladiator"}, {1684, "Soul Linker"}, {1685, "Ninja"}, {1686, "Gunslinger"},
    {1687, "Summoner"},
    // The battleground list: its labels, the apply questions (after the
    // battleground's name) and the refusals.
    {2139, "Name :"}, {2140, "Goal :"}, {2141, "Teams :"}, {2142, "Entry :"}, {2143, "Reward (win) :"},
    {2144, "Reward (draw) :"}, {2145, "Reward (loss) :"}, {2146, "- you apply alone. Is that right?"},
    {2147, "- you apply with your party. Is that right?"}, {2148, "- you apply with your guild. Is that right?"},
    {2155, "[You cannot apply on this map.]"}, {2156, "[You can apply again in about a minute.]"},
    {2157, "[Join a party first.]"}, {2158, "[Only the party leader can apply.]"},
    {2159, "[Too many party members are on line.]"}, {2160, "[Join a guild first.]"},
    {2161, "[Only the guild master can apply.]"}, {2162, "[Too many guild members are on line.]"},
    // The navigation's help page.
    {2241, "------------------ Commands ------------------"}, {2242, "1. /navigation      /navi"},
    {2243, "  ex) /navi prontera 100/100 -> map, x/y"},
    {2244, "  It guides by Reze and airship by default."}, {2245, "2. /navigation2      /navi2"},
    {2246, "  ex) /navi2 prontera 100/100 1/1/1"},
    {2247, "-> map, x/y, scroll/reze/plane (1 use, 0 not)"},
    {2248, "3. $$all   lists all (Type picks the kind)"},
    {2249, "4. $$lv30   lists the monsters of that level"},
    {2250, "5. $$lv20~30   the monsters of those levels"},
    {2251, "------------------ How to use ------------------"},
    {2252, "1. A search is of all, maps, NPCs or monsters."},
    {2253, "2. Results hold every word you search for."},
    {2254, "  ex) pron kafra -> every Kafra of Prontera"}, {2255, "3. Choose a result to see its details."},
    {2256, "  With a target shown, Guide leads you there."},
    {3216, "4. Service: the guide uses Reze and airships."},
    {3217, "5. [<-] switches between guiding and search,"},
    {3218, "   or goes back from sharing to search."},
    // The elements, sizes and races of the monsters' descriptions (the
    // navigation fills in an element's level) and of the quests' targets.
    {2263, "Water %d"}, {2264, "Earth %d"}, {2265, "Fire %d"}, {2266, "Wind %d"}, {2267, "Poison %d"},
    {2268, "Holy %d"}, {2269, "Shadow %d"}, {2270, "Ghost %d"}, {2271, "Undead %d"}, {2272, "Neutral %d"},
    {2273, "Medium"}, {2274, "Large"}, {2275, "Small"}, {2276, "Undead"}, {2277, "Animal"}, {2278, "Plant"},
    {2279, "Insect"}, {2280, "Fish"}, {2281, "Demon"}, {2282, "Human"}, {2283, "Angel"}, {2284, "Dragon"},
    {2285, "Formless"},
    // The refining window: its title, chance and buttons, the notices, the
    // chat lines of a result and the lines of a window the refining closes
    // or keeps shut.
    {2966, "Refine"}, {2967, "A Blessing Charm is in use."}, {2968, "Not enough Reze."},
    {2969, "Not enough Blessing Charms."}, {2970, "This equipment cannot be refined."},
    {2971, "Refine succeeded"}, {2972, "Refine failed"}, {2973, "Back"}, {2974, "Chance"}, {3241, "Again"},
    {3242, "Again is off. Choose the material again."}, {3243, "Again is off: not enough ore."},
    {3244, "Again is off: not enough Reze."}, {3245, "Again is off: not enough Blessing Charms."},
    {3246, "The item was destroyed."}, {3285, "Chance : %d%%"}, {498, "The refine succeeded."},
    {499, "The refine failed."}, {1537, "The refine level went down."},
    {2991, "The mail cannot be used while refining. The mail was closed."},
    {2992, "The mail cannot be used while refining."},
    {3013, "The bank cannot be used while refining. The bank was closed."},
    {3014, "The bank cannot be used while refining."},
    // The grade enchant: the material rows, the cautions, the question
    // without a support material and the result lines.
    {3553, "%s %d pcs"}, {3702, "The grade enchant succeeded."}, {3703, "The grade enchant failed."},
    {3704, "The grade went down."}, {3705, "The equipment was destroyed."}, {3706, "The equipment was protected."},
    {3707, "No material is chosen."}, {3708, "Not enough material."}, {3709, "Not enough Reze."},
    {3710, "Not enough room for items."}, {3712, "The equipment may break."}, {3713, "A failure lowers the grade."},
    {3821, "Not possible at this refine level."}, {3822, "The equipment cannot break."},
    {3823, "No support material is set. Go on with the grade enchant?"},
    {3831, "The choice of support material is reset."}, {3870, "Success resets the refine level to 0!"},
    {3871, "Cards, options and enchants stay."}, {3872, "A failure keeps the refine level."},
    {3714, "The mail cannot be used while grade enchanting. The mail was closed."},
    {3715, "The mail cannot be used while grade enchanting."},
    {3716, "The bank cannot be used while grade enchanting. The bank was closed."},
    {3717, "The bank cannot be used while grade enchanting."},
    // The enchant window: its tabs, buttons, refusal and results.
    {3833, "Normal"}, {3834, "Perfect"}, {3835, "Upgrade"}, {3836, "Reset"}, {3838, "Enchant"},
    {3839, "Enchant"}, {3840, "Upgrade"}, {3841, "Reset"},
    {3837, "You carry 70% of your weight or more. Lighten it and try again."},
    {3857, "Enchant succeeded!"}, {3858, "Enchant failed!"},
    {3842, "The mail cannot be used while enchanting. The mail was closed."},
    {3843, "The mail cannot be used while enchanting."},
    {3844, "The bank cannot be used while enchanting. The bank was closed."},
    {3845, "The bank cannot be used while enchanting."},
    {3966, "The bank cannot be used while bartering. The bank was closed."},
    {3967, "The bank cannot be used while bartering."},
    // The item reform, the synthesis box, the barter's purchase list and
    // sold-out line and the item conversion.
    {3847, "Make"}, {3848, "Not enough materials."}, {3854, "See the details"}, {3855, "See the details first."},
    {3856, "No item can be made."}, {2896, "Materials needed"}, {3689, "Goods to trade"},
    {3699, "Total : %d Reze"}, {3557, "That item is sold out."}, {1568, "Convertible items"},
    {1569, "To convert"},
    // The item's move restrictions (the tool tip of an item's lock mark).
    {2788, "Cannot be dropped"}, {2789, "Cannot be stored"}, {2790, "Cannot go in a cart"},
    {2791, "Cannot be mailed"}, {2792, "Cannot be traded"}, {2794, "Cannot go in guild storage"},
    {2795, "Cannot be sold to NPCs"},
    // The dress room's categories, the styling shop's dye rows and hint,
    // the paradise shop's result and the macro reporter.
    {2763, "Hair colour"}, {2764, "Hair style"}, {2765, "Clothes colour"}, {2766, "Clothes style"},
    {3912, "Undye: 0 Reze"}, {2834, "This hair style cannot be dyed."},
    {2835, "Click the arrows to pick a style you like."}, {2530, "Bought"},
    {2876, "Report %d players in all?"}, {2887, "User"}, {2888, "Area"},
    {2889, "Left-click to choose a character."}, {2890, "Right-click to choose an area."},
    {2891, "Press Enter to set the area's size."},
    // The guild: the expelled members' reason column, the reason windows and
    // the storage log's headings and tabs.
    {462, "Reason"}, {523, "Type the reason for leaving."}, {524, "Type the reason for expelling."},
    {2538, "Item"}, {2539, "Count"}, {2540, "Name"}, {2541, "Time"}, {2542, "In/Out"}, {2544, "All"},
    {2545, "Put in"}, {2546, "Taken out"},
    // The quest window's help page.
    {3923, "Quest help"}, {3924, "1. The box at the top picks the kind of quests"}, {3925, "   the list shows."},
    {3926, "2. Type words in the search field to find"}, {3927, "   the quests whose names hold them."},
    {3928, "3. A quest's place and NPC links and the NPC's"}, {3929, "   picture open the navigation window."},
    {3930, "   Click a link to be guided to the place;"}, {3931, "   click the picture to be led to the NPC"},
    {3932, "   who gives the quest."}, {3933, "4. While guiding, the chat shows the route."},
    {3934, "5. Some NPCs offer a teleport to the place."}, {3935, "6. The short view keeps chosen quests on the"},
    {3936, "   screen. Right-click a quest there to open it"}, {3937, "   in the quest window or to take it off"},
    {3938, "   the short view."},
};

std::string MessageTable() {
  std::vector<std::string> texts(4099);
  // The answers' rows first: a number the main rows also carry takes the
  // main row's text.
  size_t answers = 0;
  const SampleAnswerMessage* answer = SampleAnswerMessages(&answers);
  for (size_t i = 0; i < answers; ++i) texts[size_t(answer[i].number)] = answer[i].text;
  for (const SampleMessage& m : kMessages) texts[size_t(m.number)] = m.text;
  std::string out;
  for (const std::string& t : texts) out += t + "#\r\n";
  return out;
}

// The options of a first start: a 1024 x 768 window (the character choice,
// 1024 pixels wide with its details panel and Start on the right, fits it
// whole), the chat line always open, a friend's whisper in the chat window
// (a one-to-one window opened for it would take the line the player types
// next), effects on ("/effect": the map weather and the effects are shown).
constexpr const char* kOptions =
    "CmdOnOffValue = CmdOnOffValue or {}\n"
    "CmdOnOffValue[\"/effect\"] = 1\n"
    "OptionInfoList = OptionInfoList or {}\n"
    "OptionInfoList[\"WIDTH\"] = 1024\n"
    "OptionInfoList[\"HEIGHT\"] = 768\n"
    "OptionInfoList[\"ChangeChatMode\"] = 0\n"
    "OptionInfoList[\"AutoOpen1to1Window_Friend\"] = 0\n"
    "function l_GetOptionValue(name)\n"
    "  local value = OptionInfoList[name]\n"
    "  if value == nil then return -1 end\n"
    "  return value\n"
    "end\n";

// The stamp in a screenshot's bottom right corner: the sample world's name
// on a dark plate.
std::vector<uint8_t> Logo() {
  constexpr int w = 84, h = 13;
  std::vector<uint32_t> p = Panel(w, h, Rgb(50, 60, 90), Rgb(30, 36, 56));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  DrawFaceWord(p, w, h, 6, 3, "SAMPLE WORLD", 1, Rgb(232, 236, 246));
  return Bmp24(w, h, p);
}

// The name on disk of a game file: the game's names are in the Korean code
// page, and a client of the Latin service (the sample's) asks for them in
// those bytes, so the names are written so.
std::string GameFileName(const std::string& utf8) {
  iconv_t cd = iconv_open("CP949", "UTF-8");
  if (cd == iconv_t(-1)) return utf8;
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size(), outLeft = out.size();
  char* at = out.data();
  const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
  iconv_close(cd);
  if (done == size_t(-1)) return utf8;
  out.resize(out.size() - outLeft);
  return out;
}

class Writer {
 public:
  explicit Writer(std::filesystem::path root) : root_(std::move(root)) {}
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    if (!ok_) return;
    const std::filesystem::path path = root_ / std::filesystem::path(GameFileName(relative));
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      ok_ = false;
      error_ = "cannot write " + path.string();
    }
  }
  void Write(const std::string& relative, std::string_view text) {
    Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A video clip of the frames, encoded into the file.
  void Clip(const std::string& relative, int width, int height, int fps,
            const std::vector<std::vector<uint32_t>>& frames) {
    if (!ok_) return;
    const std::filesystem::path path = root_ / std::filesystem::path(GameFileName(relative));
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string why;
    if (!WriteClip(path.string(), width, height, fps, frames, &why)) {
      ok_ = false;
      error_ = "cannot make the clip " + path.string() + ": " + why;
    }
  }
  void Sprite(const std::string& relative, const std::vector<uint8_t>& spr, const std::vector<uint8_t>& act) {
    Write(relative + ".spr", spr);
    Write(relative + ".act", act);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path root_;
  bool ok_ = true;
  std::string error_;
};

// The messenger's art: its action buttons with their marks (normal, under
// the mouse, pressed and greyed), and the friends list's two pictures, pale
// figures on the colour key that the names read over.
void WriteMessengerArt(Writer& w, const std::string& ui) {
  for (int slot = 0; slot < 11; ++slot) {
    const std::string stem = ui + "basic_interface/mesbtn_0" + std::to_string(slot + 1);
    for (int look = 0; look < 4; ++look) {
      const float lift = look == 1 ? 1.12f : look == 2 ? 0.88f : 1.0f;
      const uint32_t face = look == 3 ? Rgb(200, 200, 200) : Shade(Rgb(214, 220, 232), lift);
      std::vector<uint32_t> p = Panel(20, 20, face, look == 3 ? Rgb(150, 150, 150) : Rgb(90, 104, 150));
      for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
      const uint32_t ink = look == 3 ? Rgb(150, 150, 150) : Rgb(40, 52, 90);
      for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
          if (kMessengerMarks[slot][row][column] == '#')
            for (int d = 0; d < 4; ++d)
              p[size_t(3 + row * 2 + (look == 2) + d / 2) * 20 + size_t(3 + column * 2 + d % 2)] = ink;
      static const char* const kLooks[4] = {".bmp", "_a.bmp", "_b.bmp", "_disable.bmp"};
      w.Write(stem + kLooks[look], Bmp24(20, 20, p));
    }
  }
  // Two and three heads with shoulders, a shade darker than the list.
  auto figures = [](int width, int height, int count) {
    std::vector<uint32_t> p(size_t(width) * size_t(height), 0xFF00FF);
    for (int i = 0; i < count; ++i) {
      const float cx = float(width) * (float(i) + 0.5f) / float(count), head = float(height) * 0.18f;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const float dx = float(x) - cx, hy = float(y) - head * 1.3f, sy = float(y) - float(height);
          const bool inHead = dx * dx + hy * hy <= head * head;
          const bool inBody = dx * dx + sy * sy <= (head * 2.2f) * (head * 2.2f);
          if (inHead || inBody) p[size_t(y) * size_t(width) + size_t(x)] = Rgb(226, 232, 242);
        }
    }
    return p;
  };
  // A friend's on-line mark: a green light.
  w.Write(ui + "basic_interface/grp_online.bmp", DiscBmp(12, 12, Rgb(80, 200, 90), Rgb(40, 120, 50)));
  w.Write(ui + "renewalparty/img_friend1.bmp", Bmp24(110, 130, figures(110, 130, 2)));
  w.Write(ui + "renewalparty/img_friend2.bmp", Bmp24(160, 70, figures(160, 70, 3)));
}

// The buttons of the basic window's panel (26 x 24, eight to a row), each
// with the short name of the window it opens, in its three looks (normal,
// under the mouse, pressed).
struct PanelButtonArt {
  const char* stem;
  std::array<const char*, 3> looks;
  const char* word;
};
constexpr std::array<const char*, 3> kDigitLooks = {"1", "2", "3"};
constexpr std::array<const char*, 3> kPanelLetterLooks = {"_a", "_b", "_c"};
constexpr PanelButtonArt kPanelButtonArt[] = {
    {"basic_interface/info", kDigitLooks, "EQP"},          {"basic_interface/skill", kDigitLooks, "SKL"},
    {"basic_interface/item", kDigitLooks, "ITM"},          {"basic_interface/map", kDigitLooks, "MAP"},
    {"basic_interface/party", kDigitLooks, "PTY"},         {"basic_interface/guild", kDigitLooks, "GLD"},
    {"basic_interface/quest", kDigitLooks, "QST"},         {"basic_interface/option", kDigitLooks, "OPT"},
    {"basic_interface/booking", kDigitLooks, "BKG"},       {"replay_interface/rec", kDigitLooks, "REC"},
    {"basic_interface/btn_battle_field", kDigitLooks, "BTL"},
    {"navigation_interface/btn_Navigation", kPanelLetterLooks, "NAV"},
    {"basic_interface/btn_bank", kPanelLetterLooks, "BNK"},
    {"basic_interface/btn_status", kPanelLetterLooks, "STA"},
    {"basic_interface/qydexsystem/renewal/mail", {"_1", "_2", "_3"}, "MAL"},
    {"Qy_menu_icon/achievement", {"_1", "_2", "_3"}, "ACH"},
};

// The pictures of windows drawn whole rather than from the tables: the swap
// set's mark, the private airship's payments, the world map's airship and
// move arrows, the grade enchant and the basic window's button panel.
void WriteDrawnWindowArt(Writer& w, const std::string& ui) {
  w.Write(ui + "swap_equipment/ico_change.bmp", SwapMarkBmp());
  const std::string air = ui + "private_airplane/";
  w.Write(air + "bg_pay.bmp", AirshipPayBackBmp());
  static const char* const kPayLooks[4] = {"_normal.bmp", "_over.bmp", "_press.bmp", "_disabled.bmp"};
  for (int pay = 1; pay <= 3; ++pay)
    for (int look = 0; look < 4; ++look)
      w.Write(air + "btn_Pay" + std::to_string(pay) + kPayLooks[look], PayButtonBmp(look, pay == 3));
  w.Write(ui + "worldview_interface/wv_airplen32.bmp", AirshipIconBmp());
  // The world map's marks of both looks (the edition's in its own folder):
  // the party's faces (the player's own in gold; the edition's larger, over a
  // ring that pulses in five frames), the chosen map's frame, the guidance's
  // line, the airship routes of both kinds and the marks of a search's
  // results (a map, monsters by how many, an NPC, an NPC with monsters, none).
  struct SearchMark {
    const char* file;
    char kind;
    const char* word;
    uint32_t colour;
  };
  const SearchMark searchMarks[] = {
      {"Map", 'm', nullptr, Rgb(70, 130, 220)},    {"NoImage", 'm', nullptr, Rgb(170, 170, 170)},
      {"Npc", 'b', "N", Rgb(120, 200, 120)},       {"Mob1", 'b', "1", Rgb(230, 120, 110)},
      {"Mob2", 'b', "2", Rgb(230, 120, 110)},      {"Mob3", 'b', "3", Rgb(230, 120, 110)},
      {"Mob4", 'b', "4", Rgb(230, 120, 110)},      {"Mob5", 'b', "5", Rgb(230, 120, 110)},
      {"Npc_Mob1", 'b', "1", Rgb(240, 180, 90)},   {"Npc_Mob2", 'b', "2", Rgb(240, 180, 90)},
      {"Npc_Mob3", 'b', "3", Rgb(240, 180, 90)},   {"Npc_Mob4", 'b', "4", Rgb(240, 180, 90)},
      {"Npc_Mob5", 'b', "5", Rgb(240, 180, 90)},
  };
  const uint32_t own = Rgb(240, 200, 60);
  for (const char* look : {"worldview_interface/", "dakkMap/"}) {
    const std::string folder = ui + look;
    for (const SearchMark& m : searchMarks)
      w.Write(folder + "wv_Sreach" + m.file + ".bmp", PlayArtBmp({"", 20, 20, m.kind, 0, m.word, m.colour}));
    w.Write(folder + "wv_Airf2.bmp", FlatBmp(16, 8, Rgb(200, 220, 250)));
    w.Write(folder + "wv_Airf3.bmp", FlatBmp(16, 4, Rgb(240, 220, 150)));
    w.Write(folder + "wv_Airf4.bmp", FlatBmp(16, 4, Rgb(150, 220, 240)));
  }
  const std::string old = ui + "worldview_interface/", edition = ui + "dakkMap/";
  w.Write(old + "wv_face.bmp", PlayArtBmp({"", 24, 24, 'm', 0, nullptr, kPartyMark}));
  w.Write(old + "wv_face1.bmp", PlayArtBmp({"", 24, 24, 'm', 0, nullptr, own}));
  w.Write(old + "wv_Select.bmp", PlayArtBmp({"", 32, 32, 'o', 2}));
  w.Write(edition + "wv_face2.bmp", PlayArtBmp({"", 40, 40, 'm', 0, nullptr, kPartyMark}));
  w.Write(edition + "wv_face1_2.bmp", PlayArtBmp({"", 40, 40, 'm', 0, nullptr, own}));
  w.Write(edition + "wv_select_2.bmp", PlayArtBmp({"", 32, 32, 'o', 2}));
  for (int frame = 0; frame < 5; ++frame)
    w.Write(edition + "wv_faceani" + std::to_string(frame) + ".bmp", PulseRingBmp(frame));
  // The world map's picture, and the tables that place the sample's maps on it.
  w.Write(ui + "worldmap.bmp", WorldMapBmp());
  for (const auto& [file, text] : kWorldViewScripts)
    w.Write(std::string("data/LuaFiles514/Lua Files/worldviewdata/") + file + ".lua", text);
  // The move-map arrows' body and head (outside the interface folder).
  w.Write("data/texture/mapArrow_body.bmp", FlatBmp(16, 16, Rgb(240, 170, 60)));
  w.Write("data/texture/mapArrow_head.bmp", FlatBmp(16, 16, Rgb(250, 200, 90)));
  const std::string grade = ui + "grade_enchant/";
  w.Write(grade + "bg_grade_enchant.bmp", GradeEnchantBackBmp());
  for (int frame = 1; frame <= 5; ++frame)
    w.Write(grade + "bg_gradeitem" + std::to_string(frame) + ".bmp", GradeItemFrameBmp(frame));
  for (int frame = 1; frame <= 3; ++frame)
    w.Write(grade + "gradewheel" + std::to_string(frame) + ".bmp", GradeWheelBmp(frame));
  w.Write(grade + "caution.bmp", CautionBmp());
  // The booster's slot: a gold frame round a dim face, the booster's icon in it.
  std::vector<uint32_t> slot(30 * 30);
  FrameBox(slot, 30, 0, 0, 30, 30, Rgb(70, 64, 96), Rgb(220, 180, 80));
  FrameBox(slot, 30, 1, 1, 28, 28, Rgb(70, 64, 96), Rgb(150, 130, 80));
  w.Write(grade + "btn_unbroken.bmp", Bmp24(30, 30, slot));
  static const char* const kStartLooks[3] = {"btn_start.bmp", "btn_start_over.bmp", "btn_start_press.bmp"};
  for (int look = 0; look < 3; ++look)
    w.Write(grade + kStartLooks[look], LabelledButtonBmp(90, 30, look, Rgb(230, 180, 90), "START", 2));
  w.Write(grade + "btn_start_disable.bmp", LabelledButtonBmp(90, 30, 0, Rgb(175, 175, 178), "START", 2));
  int n = 0;
  for (const PanelButtonArt& art : kPanelButtonArt) {
    const uint32_t hue = Rgb(110 + (n * 37) % 130, 120 + (n * 53) % 120, 130 + (n * 71) % 110);
    ++n;
    for (int look = 0; look < 3; ++look)
      w.Write(ui + art.stem + art.looks[size_t(look)] + ".bmp", PlayArtBmp({"", 26, 24, 'b', look, art.word, hue}));
  }
}

}  // namespace

// --- effect pictures: white, with the shape in the alpha (the effects tint
// and blend them).

// A 32 x 32 white picture whose alpha at each pixel is alphaAt(distance from
// the centre, 1 at the edge), kept within 0..255.
template <class F>
std::vector<uint8_t> EffectPicture(F alphaAt) {
  std::vector<uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.0f;
      const float a = std::clamp(alphaAt(d), 0.0f, 255.0f);
      pixels[size_t(y) * 32 + size_t(x)] = uint32_t(a) << 24 | 0xFFFFFF;
    }
  return Tga32(32, 32, pixels);
}
// A soft disc of the given peak alpha.
std::vector<uint8_t> GlowPicture(float peak) { return EffectPicture([peak](float d) { return peak * (1.0f - d); }); }
// A thin ring near the edge.
std::vector<uint8_t> RingPicture() {
  return EffectPicture([](float d) { return 255.0f * (1.0f - std::abs(d - 0.85f) * 8.0f); });
}

// A 32 x 32 BMP for the effects that add their pictures to the scene: a
// white glow, a ring or a square outline on black (black adds nothing).
std::vector<uint8_t> EffectBmp(char shape) {
  std::vector<uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.0f;
      const float v = shape == 'r' ? 1.0f - std::abs(d - 0.85f) * 8.0f : 1.0f - d;
      const int c = int(255.0f * std::clamp(v, 0.0f, 1.0f));
      pixels[size_t(y) * 32 + size_t(x)] = Rgb(c, c, c);
    }
  return Bmp24(32, 32, pixels);
}

// An item picture for the thrown items: a coloured ball with a light edge on
// the transparent magenta.
std::vector<uint8_t> ItemBmp(uint32_t colour) {
  std::vector<uint32_t> pixels(24 * 24, Rgb(255, 0, 255));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const float d = std::hypot(float(x) - 11.5f, float(y) - 11.5f);
      if (d < 9.0f) pixels[size_t(y) * 24 + size_t(x)] = d > 7.5f ? Rgb(250, 250, 240) : colour;
    }
  return Bmp24(24, 24, pixels);
}

// A skill icon: a framed square in the skill's colour with a light mark (a
// bar, a cross or a ring) on the transparent magenta.
std::vector<uint8_t> SkillIconBmp(uint32_t colour, char mark) {
  std::vector<uint32_t> pixels(24 * 24, Rgb(255, 0, 255));
  for (int y = 2; y < 22; ++y)
    for (int x = 2; x < 22; ++x) {
      const bool edge = x < 4 || y < 4 || x > 19 || y > 19;
      const float d = std::hypot(float(x) - 11.5f, float(y) - 11.5f);
      const bool lit = mark == '|' ? std::abs(x - y) < 2
                     : mark == '+' ? (std::abs(x * 2 - 23) < 3 || std::abs(y * 2 - 23) < 3)
                                   : (d > 4.0f && d < 6.5f);
      pixels[size_t(y) * 24 + size_t(x)] = edge ? Shade(colour, 0.55f) : lit ? Rgb(250, 248, 230) : colour;
    }
  return Bmp24(24, 24, pixels);
}

// A sprite for the sprite effects: a pulsing light blob, eight pictures,
// shown by every action of eight (actions are directions or kinds), motion m
// showing picture m.
void EffectSprite(std::vector<uint8_t>& spr, std::vector<uint8_t>& act) {
  std::vector<Image> images;
  for (int k = 0; k < 8; ++k) {
    Image im(64, 64);
    const float r = 20.0f + 10.0f * std::sin(float(k) * 0.785f);
    for (int ring = 3; ring >= 1; --ring) {
      const float rr = r * float(ring) / 3.0f;
      im.Ellipse(32.0f, 32.0f, rr, rr, uint8_t(4 - ring));
    }
    images.push_back(im);
  }
  spr = Spr(images, {Rgb(255, 255, 255), Rgb(255, 240, 200), Rgb(200, 220, 255)});
  std::vector<std::vector<Clip>> motions;
  // Opaque clips (translucent ones did not show on the sprite lists).
  for (int m = 0; m < 8; ++m) motions.push_back({Clip{m, 0, -30, 255, 64, 64}});
  act = Act(std::vector<std::vector<std::vector<Clip>>>(8, motions), 4.0f);
}

// The pictures and sprites of the effects the local server's effect parade
// shows (the names the effect classes ask for; SampleWorldEffectsTest keeps
// the list whole): glows 'g', rings 'r' and square outlines 's'.
struct EffectPictureName {
  const char* name;
  char shape;
};
constexpr EffectPictureName kEffectPictures[] = {
    // The party's mark over its members ("!party").
    {"party.tga", 'r'},
    // The flash of a hit landing.
    {"lens1.tga", 'g'}, {"lens2.tga", 'g'},
    {"emp shock.tga", 'r'}, {"cir0002.tga", 'r'}, {"ring_blue.tga", 'r'}, {"ring_white.tga", 'r'},
    {"freezing_circle.bmp", 'r'}, {"SquareRange.tga", 's'}, {"EVILLAND/demonground.tga", 'g'},
    {"EVILLAND/demonground_alpha_translucent.tga", 'g'}, {"StoneOrb.bmp", 'g'}, {"FireOrb.bmp", 'g'},
    {"LightningOrb.bmp", 'g'}, {"WaterOrb.bmp", 'g'}, {"thunder_center.bmp", 'g'}, {"fog1.tga", 'g'},
    {"alpha_down.tga", 'g'}, {"cherry_circle.bmp", 'g'}, {"cloud11.tga", 'g'}, {"coin_a.bmp", 'r'},
    {"hero_001.tga", 'r'}, {"hero_002.tga", 'r'}, {"hero_003.tga", 'r'}, {"hero_005.tga", 'r'},
    {"hero_011.tga", 'r'}, {"hero_021.tga", 'r'}, {"hero_031.tga", 'r'}, {"makibishi.bmp", 'g'},
    {"pikapika2.bmp", 'g'}, {"pikapika_Black.tga", 'g'}, {"pikapika_Cyan.tga", 'g'},
    {"pikapika_Deep_Pink.tga", 'g'}, {"pikapika_Lilac.tga", 'g'}, {"pikapika_Red.tga", 'g'},
    {"pikapika_Sun_Orange.tga", 'g'}, {"pikapika_Ultramarine.tga", 'g'}, {"pikapika_Violet.tga", 'g'},
    {"pikapika_White.tga", 'g'}, {"pikapika_lime.tga", 'g'}, {"pok1.tga", 'g'}, {"pok3.tga", 'g'},
    {"ra_unlimit.tga", 'r'}, {"storm2.tga", 'r'}, {"torch_violet08.bmp", 'g'}, {"white02.bmp", 'g'},
    {"whitelight.tga", 'g'}, {"plazma_a.bmp", 'g'}, {"plazma_b.bmp", 'g'}, {"plazma_c.bmp", 'g'},
    {"shockwave_a.bmp", 'r'}, {"shockwave_b.bmp", 'r'}, {"shockwave_c.bmp", 'r'}, {"shockwave_d.bmp", 'r'},
    {"shockwave_e.bmp", 'r'}, {"alpha_center.tga", 'g'}, {"LockOn128.tga", 'r'}, {"magic_target.tga", 'r'},
    {"ring_yellow.tga", 'r'}, {"soul_collect/soul_collect.bmp", 'g'},
};
// The thrown items' pictures (under the item pictures of the interface).
struct ItemPictureName {
  const char8_t* name;
  uint32_t colour;
};
constexpr ItemPictureName kItemPictures[] = {
    {u8"돌", 0x8C8C8C},         {u8"버서크포션", 0xD23C3C}, {u8"베넘나이프", 0x50B450}, {u8"빈병", 0xC8DCF0},
    {u8"빈포션병", 0xB4C8DC},   {u8"수리검", 0x707890},     {u8"염산병", 0xA0DC50},     {u8"쿠나이_독", 0x64B43C},
    {u8"쿠나이_화", 0xE6643C},  {u8"폭탄버섯포자", 0xB48C5A}, {u8"풍마_열화", 0xE68232}, {u8"화염병", 0xF0823C},
    {u8"사과", 0x50B450},
};
// The icons of the sample's skills (their resource names in the data script).
struct SkillIcon {
  const char* name;
  uint32_t colour;
  char mark;
};
constexpr SkillIcon kSkillIcons[] = {
    {"SAMPLE_BASICS", 0x8C8C8C, 'o'}, {"SAMPLE_SWIFT_STEP", 0x50A0D2, '|'}, {"SAMPLE_STRIKE", 0xC84632, '|'},
    {"SAMPLE_WARD", 0x5A78C8, 'o'},   {"SAMPLE_SPARK", 0xE6B432, '+'},      {"SAMPLE_MEND", 0x46AA5A, '+'},
    {"SAMPLE_PAW", 0xA0785A, 'o'},    {"SAMPLE_HUDDLE", 0x8C64B4, 'o'},     {"SAMPLE_UNKNOWN", 0x646464, 'o'},
};
// The sprite effects' sprites (under "이팩트").
constexpr const char* kEffectSprites[] = {
    "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_NOTHING", "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_WATER",
    "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_GROUND", "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_FIRE",
    "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_WIND", "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_POISON",
    "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_SAINT", "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_DARKNESS",
    "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_TELEKINESIS", "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_UNDEAD",
    "EF_POPCORN/EF_POPCORN", "bakuretsu_hadou/bakuretsu_hadou", "black_bubble/large/blackbubble_large",
    "black_bubble/midium/blackbubble_midium", "black_bubble/small/blackbubble_small",
    "book_of_creatingstar/book_of_creatingstar", "book_of_dimension/book_of_dimension", "brisingamen/brisingamen",
    "c_amdarais_effect", "crow_aura/crow_aura", "curse_explosion/curse_explosion", "m_ef03", "particle1", "particle3",
    "random_opt_spr/yellow", "sakura01", "sleipnir/sleipnir", "soul_explosion/soul_explosion",
    "soul_fairy/soul_fairy", "soul_falcon/soul_falcon", "soul_reaper/soul_reaper", "soul_shadow/soul_shadow",
    "subject_aura/subject_aura", "valkyrie_wing/valkyrie_wing",
};

// The sounds the sample's roads play (casts, skills, heals, orbs, notices):
// each a short generated tone.
constexpr const char8_t* kRoadSounds[] = {
    u8"_heal_effect.wav", u8"effect/dk_servantweapon.wav", u8"effect/ef_bash.wav", u8"effect/ef_beginspell.wav",
    u8"effect/s사이킥웨이브.wav", u8"se_bell.wav", u8"se_btg_request.wav", u8"se_btg_ready.wav", u8"se_btg_forward.wav",
    // A hit landing: on a monster, on a character by its armour, by a
    // weapon or a fist.
    u8"effect/ef_hit1.wav", u8"effect/ef_hit2.wav", u8"effect/ef_hit3.wav", u8"effect/ef_hit4.wav",
    u8"effect/ef_hit5.wav", u8"effect/ef_hit6.wav", u8"_enemy_hit_normal1.wav", u8"_enemy_hit_normal2.wav",
    u8"_enemy_hit_normal3.wav", u8"_enemy_hit_normal4.wav", u8"player_clothes.wav", u8"player_metal.wav",
    u8"player_wooden_male.wav", u8"_hit_mace.wav", u8"_hit_fist1.wav", u8"_hit_fist2.wav", u8"_hit_fist3.wav",
    u8"_hit_fist4.wav",
};
// The ".str" clips the roads play (the servant weapons, the potions and
// fruits the player uses from the items or the shortcut bar): empty clips.
// The level-up clips have a picture of their own (LevelUpClip).
constexpr const char8_t* kRoadClips[] = {
    u8"servantweapon/servantweapon_cast/servantweapon_cast.str",
    u8"servantweapon/servantweapon_shoot/servantweapon_shoot.str", u8"빨간포션.str", u8"주홍포션.str",
    u8"fruit.str", u8"fruit_.str",
};

// A short tone of the given pitch, 8-bit mono PCM at 11025 Hz, fading out.
std::vector<uint8_t> ToneWave(float pitch) {
  const uint32_t n = 2200;
  Bytes b;
  b.Raw("RIFF").U32(36 + n).Raw("WAVE").Raw("fmt ").U32(16).U16(1).U16(1).U32(11025).U32(11025).U16(1).U16(8);
  b.Raw("data").U32(n);
  for (uint32_t i = 0; i < n; ++i) {
    const float t = float(i) / 11025.0f, fade = 1.0f - float(i) / float(n);
    b.U8(uint8_t(128.0f + 50.0f * fade * std::sin(t * 6.2831853f * pitch)));
  }
  return b.data;
}

// An effect clip without layers: the header of the clip format alone (30
// frames at 30 a second).
std::vector<uint8_t> EmptyClip() {
  Bytes b;
  b.Raw("STRM").U32(148).U32(30).U32(30).U32(0);
  for (int i = 0; i < 4; ++i) b.U32(0);
  return b.data;
}

// One key frame of a clip layer (124 bytes): its frame and kind (0 sets the
// layer's state, 1 adds to it every frame), the place (320, 240 is the
// owner's point), the picture's part, the four corners (top left, top
// right, bottom right, bottom left), the angle, the colour and alpha and
// the two blend factors.
void ClipKey(Bytes& b, int frame, int kind, float x, float y, float half, float angle,
             std::array<float, 4> colour, int destBlend) {
  b.I32(frame).I32(kind).F32(x).F32(y);
  const float base = kind == 0 ? 1.0f : 0.0f;
  b.F32(0).F32(0).F32(base).F32(base);
  for (int i = 0; i < 4; ++i) b.F32(0);
  for (float cx : {-half, half, half, -half}) b.F32(cx);
  for (float cy : {-half, -half, half, half}) b.F32(cy);
  b.F32(0).I32(0).F32(0).F32(angle);
  for (float c : colour) b.F32(c);
  b.I32(kind == 0 ? 5 : 0).I32(destBlend).I32(0);
}

// The level-up clip: a glow of the given colour that rises from the
// figure's middle above its head, widening and fading, over 45 frames at 30
// a second (one picture, the sparkle of the effects). The player never draws
// a clip's first layer, so the glow is the second one, after an empty first
// layer (no pictures, no keys: it takes no part in ending the clip).
std::vector<uint8_t> LevelUpClip(std::array<float, 3> rgb) {
  constexpr int kFrames = 45;
  Bytes b;
  b.Raw("STRM").U32(148).U32(30).U32(kFrames).U32(2);
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.U32(0).U32(0);
  b.U32(1);
  b.Field("pikapika2.bmp", 128).U32(3);
  ClipKey(b, 0, 0, 320.0f, 265.0f, 22.0f, 0.0f, {rgb[0], rgb[1], rgb[2], 255.0f}, 2);
  ClipKey(b, 0, 1, 0.0f, -2.2f, 0.6f, 8.0f, {0.0f, 0.0f, 0.0f, -5.5f}, 2);
  ClipKey(b, kFrames - 1, 0, 320.0f, 166.0f, 49.0f, 0.0f, {rgb[0], rgb[1], rgb[2], 12.0f}, 2);
  return b.data;
}

void WriteRoadSoundsAndClips(Writer& w) {
  w.Write("data/texture/effect/angel.str", LevelUpClip({255.0f, 225.0f, 110.0f}));
  w.Write("data/texture/effect/joblvup.str", LevelUpClip({140.0f, 200.0f, 255.0f}));
  float pitch = 440.0f;
  for (const char8_t* name : kRoadSounds) {
    w.Write("data/wav/" + U8(name), ToneWave(pitch));
    pitch *= 1.2f;
  }
  for (const char8_t* name : kRoadClips) w.Write("data/texture/effect/" + U8(name), EmptyClip());
}

// --- the cash shop's art -------------------------------------------------------

// A page arrow of the cash shop (13 x 13): one or two triangles pointing left
// or right on a button face.
std::vector<uint8_t> PageArrowBmp(bool right, bool twice, int look) {
  const int n = 13;
  std::vector<uint32_t> p = Panel(n, n, Shade(Rgb(236, 206, 170), look == 1 ? 1.1f : 1.0f), Rgb(140, 90, 60));
  for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
  const int tips[2] = {twice ? 3 : 5, 7};
  for (int k = 0; k < (twice ? 2 : 1); ++k)
    for (int y = 3; y <= 9; ++y)
      for (int d = 0; d <= 3 - std::abs(y - 6); ++d) {
        const int x = right ? tips[k] + d : n - 1 - tips[k] - d;
        p[size_t(y) * n + size_t(x)] = Rgb(110, 50, 30);
      }
  return Bmp24(n, n, p);
}

// A tab of the cash shop with its word: on (selected), off, or disabled (grey).
std::vector<uint8_t> CashTabBmp(const char* word, int state) {
  const uint32_t face = state == 2 ? Rgb(170, 170, 170) : state == 1 ? Rgb(250, 200, 120) : Rgb(226, 186, 140);
  return LabelledButtonBmp(56, 22, 0, face, word);
}

// An item's collection picture (75 x 100) on the transparent magenta: a round
// fruit with a leaf.
std::vector<uint8_t> CollectionBmp(uint32_t colour) {
  std::vector<uint32_t> p(75 * 100, Rgb(255, 0, 255));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 75; ++x) {
      const float d = std::hypot((float(x) - 37.0f) / 30.0f, (float(y) - 58.0f) / 32.0f);
      if (d < 1.0f) p[size_t(y) * 75 + size_t(x)] = d > 0.9f ? Rgb(60, 40, 30) : Shade(colour, 1.1f - 0.3f * d);
      const float leaf = std::hypot((float(x) - 46.0f) / 10.0f, (float(y) - 22.0f) / 5.0f);
      if (leaf < 1.0f) p[size_t(y) * 75 + size_t(x)] = Rgb(70, 150, 60);
      if (x >= 36 && x <= 38 && y >= 18 && y <= 28) p[size_t(y) * 75 + size_t(x)] = Rgb(90, 60, 30);
    }
  return Bmp24(75, 100, p);
}

// The cash shop's pictures (under "cashshop"): the window's two backgrounds,
// the cells, the cart, the tabs, the page arrows, the buttons (the window
// writes their captions) and the sold-out stamp, and the goods' collection
// picture (every good the sample sells has the apple's picture).
// The login road's windows past the character list: the character making
// window (its backdrop, the two races, the sex, turn and make buttons, the
// hair styles and colours), the PIN keypad, the rename window, the choice of
// characters for a unified server, the one-time password window, the first
// slot's hint balloon and the mark of a character renamed or moved.
void WriteLoginRoadArt(Writer& w, const std::string& ui) {
  auto keyed = [](std::vector<uint32_t> p) {
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    return p;
  };
  auto panel = [&](int width, int height, uint32_t face, uint32_t frame) {
    return keyed(Panel(width, height, face, frame));
  };
  const uint32_t ink = Rgb(30, 34, 44);
  static const char* const kLooks[3] = {"_normal", "_over", "_press"};

  // The character making window.
  const std::string make = ui + "make_character_ver2/";
  {
    std::vector<uint32_t> bg = panel(794, 422, Rgb(242, 234, 220), Rgb(90, 74, 58));
    for (int y = 2; y < 40; ++y)
      for (int x = 2; x < 792; ++x)
        if (bg[size_t(y) * 794 + size_t(x)] != 0xFF00FF) bg[size_t(y) * 794 + size_t(x)] = Rgb(226, 214, 192);
    // The stage the new character stands on, and the frame of the style grid.
    for (int y = 50; y < 260; ++y)
      for (int x = 400; x < 590; ++x) bg[size_t(y) * 794 + size_t(x)] = y > 200 ? Rgb(228, 220, 200) : Rgb(250, 246, 238);
    for (int y = 54; y < 286; ++y)
      for (int x = 602; x < 760; ++x)
        if (y == 54 || y == 285 || x == 602 || x == 759) bg[size_t(y) * 794 + size_t(x)] = Rgb(190, 176, 150);
    w.Write(make + "bg_makeBg.bmp", Bmp24(794, 422, bg));
  }
  // The translucent dusk behind the window.
  {
    std::vector<uint32_t> back(size_t(1028) * 768);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1028; ++x)
        back[size_t(y) * 1028 + size_t(x)] = 0xB0000000u | Rgb(30 + y / 10, 36 + y / 12, 70 + x / 16);
    w.Write(make + "bg_back2.tga", Tga32(1028, 768, back));
  }
  struct Race {
    const char* stem;
    const char* word;
    uint32_t face;
  };
  // Where the Doram are not offered yet, one grey card stands for both looks.
  for (const Race& race : {Race{"img_human", "HUMAN", Rgb(216, 184, 144)}, Race{"img_doram", "DORAM", Rgb(184, 200, 160)},
                           Race{"img_doram_comingSoon", "COMING SOON", Rgb(200, 200, 200)}}) {
    const bool single = std::string(race.stem) == "img_doram_comingSoon";
    for (int on = 0; on < (single ? 1 : 2); ++on) {
      std::vector<uint32_t> p = panel(370, 160, on ? Shade(race.face, 1.08f) : race.face,
                                      on ? Rgb(224, 128, 32) : Rgb(128, 96, 64));
      if (on)
        for (int y = 2; y < 158; ++y)
          for (int x = 2; x < 368; ++x)
            if (x < 4 || y < 4 || x > 365 || y > 155) p[size_t(y) * 370 + size_t(x)] = Rgb(224, 128, 32);
      // The window writes the race's name and description over the card and
      // stands a novice on the floor at its left; a card not offered carries
      // its notice in the art.
      for (int y = 128; y < 152; ++y)
        for (int x = 24; x < 96; ++x) {
          const float dx = float(x - 60) / 36.0f, dy = float(y - 140) / 12.0f;
          if (dx * dx + dy * dy <= 1.0f) p[size_t(y) * 370 + size_t(x)] = Shade(race.face, 0.85f);
        }
      if (single) {
        const int width = (int(std::strlen(race.word)) * 6 - 1) * 3;
        DrawFaceWord(p, 370, 160, (370 - width) / 2, 69, race.word, 3, Rgb(90, 80, 70));
      }
      w.Write(make + race.stem + (single ? ".bmp" : on ? "_on.bmp" : "_off.bmp"), Bmp24(370, 160, p));
    }
  }
  for (const auto& [stem, word, colour] : {std::tuple{"bt_male", "MALE", Rgb(96, 128, 192)},
                                           std::tuple{"bt_female", "FEMALE", Rgb(192, 96, 128)}}) {
    w.Write(make + stem + "_off.bmp", LabelledButtonBmp(58, 24, 0, Rgb(208, 208, 208), word));
    w.Write(make + stem + "_over.bmp", LabelledButtonBmp(58, 24, 1, Rgb(208, 208, 208), word));
    w.Write(make + stem + "_press.bmp", LabelledButtonBmp(58, 24, 2, colour, word));
    w.Write(make + stem + "_on.bmp", LabelledButtonBmp(58, 24, 0, colour, word));
  }
  for (int look = 0; look < 3; ++look) {
    // The make and cancel buttons carry the window's words.
    w.Write(make + "bt_make" + kLooks[look] + ".bmp", ButtonBmp(140, 30, look, Rgb(200, 184, 156)));
    w.Write(make + "bt_close" + kLooks[look] + ".bmp", LabelledButtonBmp(16, 16, look, Rgb(200, 120, 110), "X"));
    for (int side = 0; side < 2; ++side) {
      std::vector<uint32_t> p = panel(22, 22, Shade(Rgb(144, 160, 176), look == 1 ? 1.15f : look == 2 ? 0.85f : 1.0f),
                                      Rgb(48, 64, 80));
      for (int row = 0; row < 9; ++row)
        for (int column = 0; column <= 4 - std::abs(row - 4); ++column) {
          const int x = side == 0 ? 13 - column : 8 + column;  // the point toward the turn
          p[size_t(6 + row) * 22 + size_t(x)] = ink;
        }
      w.Write(make + (side == 0 ? "bt_leftTurn" : "bt_rightTurn") + kLooks[look] + ".bmp", Bmp24(22, 22, p));
    }
  }
  w.Write(make + "bt_hairStyle_normal.bmp", Bmp24(36, 37, panel(36, 37, Rgb(255, 255, 255), Rgb(176, 160, 128))));
  w.Write(make + "bt_hairStyle_over.bmp", Bmp24(36, 37, panel(36, 37, Rgb(255, 248, 224), Rgb(208, 160, 64))));
  w.Write(make + "bt_hairStyle_select.bmp", Bmp24(36, 37, panel(36, 37, Rgb(255, 232, 176), Rgb(224, 128, 32))));
  w.Write(make + "img_hairStyle_none.bmp", FlatBmp(36, 37, Rgb(224, 224, 224)));
  // A face with its hair for each style: the humans' 23, the Doram's 6.
  struct Styles {
    const char* stem;
    int count;
    bool long_hair, ears;
  };
  for (const Styles& s : {Styles{"img_hairStyle", 23, false, false}, Styles{"img_hairStyle_girl", 23, true, false},
                          Styles{"img_hairStyle_doramBoy", 6, false, true}, Styles{"img_hairStyle_doramGirl", 6, true, true}})
    for (int i = 1; i <= s.count; ++i) {
      std::vector<uint32_t> p(36 * 37, 0xFF00FF);
      const uint32_t hair = Rgb(70 + i * 7, 48 + (i % 4) * 12, 32 + (i % 3) * 20);
      for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 36; ++x) {
          const int dx = x - 18, dy = y - 21;
          const bool face = dx * dx + dy * dy <= 110;
          const bool top = dx * dx + (y - 17) * (y - 17) <= 150 && y < 13 + i % 5;
          const bool side = s.long_hair && (x < 9 || x > 26) && y > 10 && y < 24 + (i % 4) * 3;
          const bool ear = s.ears && y < 9 && (std::abs(x - 8) + y < 7 || std::abs(x - 27) + y < 7);
          if (top || side || ear) p[size_t(y) * 36 + size_t(x)] = hair;
          else if (face) p[size_t(y) * 36 + size_t(x)] = (y == 21 && (x == 14 || x == 22)) ? ink : Rgb(240, 200, 168);
        }
      char name[64];
      std::snprintf(name, sizeof name, "%s%02d.bmp", s.stem, i);
      w.Write(make + name, Bmp24(36, 37, p));
    }
  static const uint32_t kHairColours[9] = {Rgb(32, 32, 32),   Rgb(192, 128, 64), Rgb(224, 192, 64),
                                           Rgb(192, 48, 48),  Rgb(64, 96, 192),  Rgb(64, 160, 64),
                                           Rgb(128, 64, 160), Rgb(224, 224, 224), Rgb(128, 96, 64)};
  for (int i = 0; i < 9; ++i) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "color%02d", i + 1);
    for (int look = 0; look < 3; ++look) {
      const uint32_t rim = look == 0 ? Rgb(144, 144, 144) : look == 1 ? Rgb(255, 255, 255) : Rgb(255, 128, 0);
      std::vector<uint32_t> p(22 * 18, kHairColours[i]);
      for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 22; ++x)
          if (x < 1 + (look == 2) || y < 1 + (look == 2) || x > 20 - (look == 2) || y > 16 - (look == 2))
            p[size_t(y) * 22 + size_t(x)] = rim;
      static const char* const kColourLooks[3] = {"_off.bmp", "_over.bmp", "_on.bmp"};
      w.Write(make + stem + kColourLooks[look], Bmp24(22, 18, p));
    }
  }

  // The PIN keypad: its background (the keypad's field lighter), the digit
  // keys and the reset key in three looks, the big buttons beside it.
  const std::string basic = ui + "basic_interface/";
  {
    std::vector<uint32_t> bg(size_t(540) * 330, Rgb(244, 244, 244));
    for (int y = 55; y < 305; ++y)
      for (int x = 200; x < 400; ++x) bg[size_t(y) * 540 + size_t(x)] = Rgb(220, 226, 236);
    w.Write(basic + "2ndpassword_bg.bmp", Bmp24(540, 330, bg));
  }
  static const char* const kKeyLooks[3] = {"-a.bmp", "-b.bmp", "-c.bmp"};
  for (int look = 0; look < 3; ++look) {
    const uint32_t face = look == 0 ? Rgb(232, 236, 244) : look == 1 ? Rgb(248, 240, 200) : Rgb(200, 208, 224);
    for (int digit = 0; digit <= 10; ++digit) {
      std::vector<uint32_t> p = panel(52, 52, face, Rgb(64, 72, 88));
      const std::string word = digit < 10 ? std::to_string(digit) : "RESET";
      const int scale = digit < 10 ? 4 : 1, width = (int(word.size()) * 6 - 1) * scale;
      DrawFaceWord(p, 52, 52, (52 - width) / 2 + (look == 2), (52 - 7 * scale) / 2 + (look == 2), word.c_str(), scale,
                   Rgb(32, 48, 80));
      w.Write(basic + (digit < 10 ? std::to_string(digit) : "reset") + kKeyLooks[look], Bmp24(52, 52, p));
    }
  }
  for (const auto& [stem, word] : {std::pair{"btn_big_ok", "OK"}, std::pair{"btn_big_change", "CHANGE"},
                                   std::pair{"btn_big_unused", "STOP USING"}, std::pair{"btn_big_next", "NEXT"},
                                   std::pair{"btn_big_cancel", "CANCEL"}}) {
    static const char* const kBigLooks[3] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int look = 0; look < 3; ++look)
      w.Write(ui + stem + kBigLooks[look], LabelledButtonBmp(100, 24, look, Rgb(232, 224, 200), word));
    std::vector<uint32_t> off = panel(100, 24, Rgb(214, 214, 214), Rgb(160, 160, 160));
    const int width = int(std::strlen(word)) * 6 - 1;
    DrawFaceWord(off, 100, 24, (100 - width) / 2, 8, word, 1, Rgb(150, 150, 150));
    w.Write(ui + stem + "_c.bmp", Bmp24(100, 24, off));
  }

  // The rename window, its name field, the unified server's character choice
  // (twelve characters a row, or more in the wider one) and the one-time
  // password window with its button.
  const std::string login = ui + "login_interface/";
  {
    std::vector<uint32_t> p = panel(184, 105, Rgb(240, 240, 244), Rgb(90, 110, 150));
    for (int y = 2; y < 17; ++y)
      for (int x = 2; x < 182; ++x)
        if (p[size_t(y) * 184 + size_t(x)] != 0xFF00FF) p[size_t(y) * 184 + size_t(x)] = Rgb(90, 110, 150);
    w.Write(login + "change_name.bmp", Bmp24(184, 105, p));
  }
  {
    std::vector<uint32_t> p(size_t(110) * 18, Rgb(255, 255, 255));
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 110; ++x)
        if (x == 0 || y == 0 || x == 109 || y == 17) p[size_t(y) * 110 + size_t(x)] = Rgb(128, 144, 160);
    w.Write(login + "name-edit.bmp", Bmp24(110, 18, p));
  }
  for (const auto& [name, width] : {std::pair{"selCharForIntergration.bmp", 540}, std::pair{"selCharForIntergration2.bmp", 783}}) {
    std::vector<uint32_t> p = panel(width, 400, Rgb(248, 248, 248), Rgb(90, 110, 150));
    for (int y = 2; y < 20; ++y)
      for (int x = 2; x < width - 2; ++x)
        if (p[size_t(y) * size_t(width) + size_t(x)] != 0xFF00FF) p[size_t(y) * size_t(width) + size_t(x)] = Rgb(90, 110, 150);
    // The cells of the characters, 81 x 149 apart, two rows of six or nine.
    const int columns = width > 540 ? 9 : 6;
    for (int y = 80; y < 80 + 2 * 149; ++y)
      for (int x = 27; x < 27 + columns * 81; ++x)
        if ((x - 27) % 81 < 76 && (y - 80) % 149 < 140) p[size_t(y) * size_t(width) + size_t(x)] = Rgb(230, 234, 242);
    w.Write(login + name, Bmp24(width, 400, p));
  }
  {
    std::vector<uint32_t> p = panel(280, 142, Rgb(240, 240, 240), Rgb(120, 105, 80));
    for (int y = 94; y < 114; ++y)
      for (int x = 80; x < 180; ++x)
        if (y == 94 || y == 113 || x == 80 || x == 179) p[size_t(y) * 280 + size_t(x)] = Rgb(150, 140, 120);
    w.Write(login + "bg_newotp1.bmp", Bmp24(280, 142, p));
  }
  for (int look = 0; look < 3; ++look)
    w.Write(login + "bt_otp" + kLooks[look] + ".bmp", ButtonBmp(80, 22, look, Rgb(200, 200, 205)));

  // The first slot's hint (white words over it) and the small mark.
  {
    std::vector<uint32_t> p = panel(92, 56, Rgb(70, 82, 116), Rgb(40, 46, 66));
    for (int row = 0; row < 8; ++row)
      for (int x = 42 - (7 - row); x <= 42 + (7 - row); ++x) p[size_t(row) * 92 + size_t(x)] = 0xFF00FF;
    w.Write(ui + "select_character_ver3/balloon.bmp", Bmp24(92, 56, p));
  }
  {
    std::vector<uint32_t> p = panel(16, 16, Rgb(240, 200, 80), Rgb(150, 100, 20));
    for (int k = 4; k < 12; ++k) p[size_t(7) * 16 + size_t(k)] = p[size_t(8) * 16 + size_t(k)] =
                                     p[size_t(k) * 16 + 7] = p[size_t(k) * 16 + 8] = ink;
    w.Write(ui + "Add_Ons.bmp", Bmp24(16, 16, p));
  }
}

void WriteCashShopArt(Writer& w, const std::string& ui) {
  const std::string shop = ui + "cashshop/";
  // The call button's cash shop (640 x 540): its name printed in the title
  // strip, the goods' grid at the left and the cart at the right (from x
  // 445), whose name stands over its rows (they start at y 56).
  {
    std::vector<uint32_t> p = Panel(640, 540, Rgb(246, 244, 238), Rgb(150, 140, 120));
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    const uint32_t ink = Rgb(87, 102, 145), rule = Rgb(190, 180, 160);
    for (int x = 2; x < 638; ++x) p[size_t(16) * 640 + size_t(x)] = rule;
    for (int y = 48; y < 476; ++y) p[size_t(y) * 640 + 445] = rule;
    DrawFaceWord(p, 640, 540, 8, 5, "CASH SHOP", 1, ink);
    DrawFaceWord(p, 640, 540, 453 + (190 - 23) / 2, 36, "CART", 1, ink);
    w.Write(ui + "basic_interface/QB_BackGround3.bmp", Bmp24(640, 540, p));
  }
  auto panel = [](int width, int height, uint32_t face, uint32_t frame) {
    std::vector<uint32_t> p = Panel(width, height, face, frame);
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    return Bmp24(width, height, p);
  };
  // The window: a title strip, the banner place, the goods' area and the cart's.
  for (const char* name : {"img_shop_bg.bmp", "img_shop_bg2.bmp"}) {
    const bool limited = name[11] == '2';
    std::vector<uint32_t> p = Panel(723, 540, limited ? Rgb(246, 232, 222) : Rgb(244, 236, 222), Rgb(130, 90, 60));
    for (int y = 0; y < 540; ++y)
      for (int x = 0; x < 723; ++x) {
        uint32_t& c = p[size_t(y) * 723 + size_t(x)];
        if (!(c >> 24)) {
          c = 0xFF00FF;
          continue;
        }
        if (y >= 3 && y < 17 && x >= 3 && x < 720) c = Rgb(214, 178, 130);  // title
        if (y >= 96 && y < 488 && x >= 5 && x < 533) c = Rgb(250, 246, 238);  // goods
        if (y >= 20 && y < 70 && x >= 537 && x < 720) c = Rgb(120, 80, 60);  // balance strip
        if (y >= 428 && y < 484 && x >= 540 && x < 718) c = Rgb(236, 226, 210);  // cash lines
        if (y >= 488 && y < 508 && x >= 552 && x < 706) c = Rgb(120, 80, 60);    // the cart's total
        c &= 0xFFFFFF;
      }
    w.Write(shop + name, Bmp24(723, 540, p));
  }
  // A cell: the price (drawn in white) on a dark band right of the picture.
  auto cell = [&](int height, uint32_t face, uint32_t frame) {
    std::vector<uint32_t> p = Panel(172, height, face, frame);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 172; ++x) {
        uint32_t& c = p[size_t(y) * 172 + size_t(x)];
        if (!(c >> 24)) {
          c = 0xFF00FF;
          continue;
        }
        if (y >= 46 && y < 66 && x >= 84 && x < 166) c = Rgb(150, 96, 70);
        c &= 0xFFFFFF;
      }
    return Bmp24(172, height, p);
  };
  w.Write(shop + "img_shop_itemBg.bmp", cell(126, Rgb(255, 252, 244), Rgb(200, 160, 120)));
  w.Write(shop + "img_shop_item_bg2.bmp", cell(189, Rgb(255, 246, 230), Rgb(210, 140, 110)));
  w.Write(shop + "img_shop_itemBg2.bmp", panel(172, 54, Rgb(255, 252, 244), Rgb(200, 160, 120)));
  w.Write(shop + "img_shop_cart_bg.bmp", panel(185, 350, Rgb(236, 228, 214), Rgb(130, 90, 60)));
  w.Write(shop + "img_shop_soldout.bmp", LabelledButtonBmp(64, 22, 0, Rgb(210, 70, 60), "SOLD OUT"));
  w.Write(shop + "btn_close.bmp", ButtonBmp(9, 9, 0, Rgb(220, 170, 160)));
  // The cart rows' plus and minus buttons in their three looks, and the
  // cart's bar: its two arrows and a thumb of three pieces, 7 pixels wide.
  const char* const kLooks[3] = {"normal", "over", "press"};
  for (int look = 0; look < 3; ++look)
    for (const char* stem : {"btn_plus_", "btn_minus_"})
      w.Write(shop + stem + kLooks[look] + ".bmp", ButtonBmp(9, 8, look, Rgb(200, 205, 215)));
  w.Write(shop + "shop_scroll_up.bmp", ButtonBmp(7, 7, 0, Rgb(190, 170, 150)));
  w.Write(shop + "shop_scroll_down.bmp", ButtonBmp(7, 7, 0, Rgb(190, 170, 150)));
  for (const char* piece : {"shop_bar_up.bmp", "shop_bar_mid.bmp", "shop_bar_down.bmp"})
    w.Write(shop + piece, ButtonBmp(7, 3, 0, Rgb(150, 110, 80)));
  w.Write(shop + "btn_ad_off.bmp", ButtonBmp(10, 10, 0, Rgb(180, 180, 180)));
  w.Write(shop + "btn_ad_on.bmp", ButtonBmp(10, 10, 0, Rgb(250, 170, 60)));
  // Tabs 0 to 9 (none of 8); the disabled ones are 3 to 7.
  const char* const kTabWords[10] = {"NEW", "HOT", "SALE", "GEAR", "WEAR", "PETS", "USE", "MISC", "", "LIMITED"};
  for (int tab = 0; tab < 10; ++tab) {
    if (tab == 8) continue;
    const std::string stem = shop + "img_shop_tap" + std::to_string(tab) + "_";
    w.Write(stem + "off.bmp", CashTabBmp(kTabWords[tab], 0));
    w.Write(stem + "on.bmp", CashTabBmp(kTabWords[tab], 1));
    w.Write(stem + "disable.bmp", CashTabBmp(kTabWords[tab], 2));
  }
  const struct {
    const char* stem;
    bool right, twice;
  } arrows[] = {{"bt_arrowL2_", false, true}, {"bt_arrowL_", false, false}, {"bt_arrowR_", true, false},
                {"bt_arrowR2_", true, true}};
  for (const auto& a : arrows) {
    w.Write(shop + a.stem + "off.bmp", PageArrowBmp(a.right, a.twice, 0));
    w.Write(shop + a.stem + "on.bmp", PageArrowBmp(a.right, a.twice, 1));
  }
  for (const char* stem : {"btn_charge_", "btn_refresh_", "btn_buy_"}) {
    w.Write(shop + stem + "normal.bmp", ButtonBmp(64, 22, 0, Rgb(200, 120, 80)));
    w.Write(shop + stem + "press.bmp", ButtonBmp(64, 22, 2, Rgb(200, 120, 80)));
  }
  w.Write(shop + "btn_add_normal.bmp", ButtonBmp(80, 20, 0, Rgb(240, 200, 120)));
  w.Write(shop + "btn_add_press.bmp", ButtonBmp(80, 20, 2, Rgb(240, 200, 120)));
  w.Write(shop + "btn_add_disable.bmp", ButtonBmp(80, 20, 0, Rgb(170, 170, 170)));
  w.Write(shop + "btn_searchbar_normal.bmp", LabelledButtonBmp(42, 20, 0, Rgb(200, 205, 215), "FIND"));
  w.Write(shop + "btn_searchbar_over.bmp", LabelledButtonBmp(42, 20, 1, Rgb(200, 205, 215), "FIND"));
  w.Write(shop + "btn_searchbar_press.bmp", LabelledButtonBmp(42, 20, 2, Rgb(200, 205, 215), "FIND"));
  w.Write(ui + U8(u8"collection/사과.bmp"), CollectionBmp(Rgb(200, 50, 40)));
  // The goods' pictures in the shop's cells and cart.
  for (const SampleItem& item : kSampleItems)
    w.Write(ui + "collection/" + item.resource + ".bmp", CollectionBmp(item.colour));
}

void WriteEffectPictures(Writer& w) {
  const std::string texture = "data/texture/";
  const std::string effect = texture + "effect/";
  // The level-150 aura's bubble ribbons, the level-99 auras' bands and the clouds.
  for (int k = 1; k <= 27; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "W_bubble%02d.tga", k);
    w.Write(effect + name, GlowPicture(120.0f));
  }
  for (int band = 1; band <= 2; ++band)
    for (int k = 1; k <= 10; ++k)
      w.Write(effect + std::to_string(band) + "-" + std::to_string(k) + ".tga", GlowPicture(160.0f));
  for (int k = 1; k <= 4; ++k) w.Write(effect + "cloud" + std::to_string(k) + ".tga", GlowPicture(200.0f));
  for (const EffectPictureName& p : kEffectPictures) {
    const std::string name = p.name;
    const bool bmp = name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0;
    if (bmp) {
      w.Write(effect + name, EffectBmp(p.shape));
    } else if (p.shape == 'r') {
      w.Write(effect + name, RingPicture());
    } else if (p.shape == 's') {
      std::vector<uint32_t> square(32 * 32, 0);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          if (x < 2 || y < 2 || x > 29 || y > 29) square[size_t(y) * 32 + size_t(x)] = 0xFFFFFFFFu;
      w.Write(effect + name, Tga32(32, 32, square));
    } else {
      w.Write(effect + name, GlowPicture(220.0f));
    }
  }
  // The status icon of quagmire (status 8, "!buffs"): a brown tile with a
  // light rim, for its countdown wipe to sweep over.
  std::vector<uint32_t> icon(32 * 32, 0xFF8C6432u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 2 || y < 2 || x > 29 || y > 29) icon[size_t(y) * 32 + size_t(x)] = 0xFFE6D2AAu;
  w.Write(effect + U8(u8"콰그마이어.tga"), Tga32(32, 32, icon));
  // The emitters' default picture.
  w.Write(texture + "smoke2.bmp", EffectBmp('g'));
  for (const ItemPictureName& item : kItemPictures)
    w.Write(texture + U8(u8"유저인터페이스/item/") + U8(item.name) + ".bmp", ItemBmp(item.colour));
  for (const SampleItem& item : kSampleItems)
    w.Write(texture + U8(u8"유저인터페이스/item/") + item.resource + ".bmp", ItemBmp(item.colour));
  for (const SkillIcon& icon : kSkillIcons)
    w.Write(texture + U8(u8"유저인터페이스/item/") + icon.name + ".bmp", SkillIconBmp(icon.colour, icon.mark));
  std::vector<uint8_t> spr, act;
  EffectSprite(spr, act);
  const std::string sprites = U8(u8"data/sprite/이팩트/");
  for (const char* name : kEffectSprites) w.Sprite(sprites + name, spr, act);
  w.Sprite(sprites + U8(u8"굴뚝연기"), spr, act);
}

// The status windows' art: the basic information panel, the menu bar's
// icons in both looks with its buttons and badges, the player's gauge, the
// experience bar and the status window, and the level-up sound.
// The names are written in lower case, as the game's folders are looked up.
class LowerCaseWriter {
 public:
  explicit LowerCaseWriter(Writer& w) : w_(w) {}
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string lower = name;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    w_.Write(lower, bytes);
  }

 private:
  Writer& w_;
};

void WriteStatusArt(Writer& writer, const std::string& ui, const std::vector<uint8_t>& levelUpWave) {
  LowerCaseWriter w(writer);
  const std::string basic = ui + "basic_interface/";
  w.Write(basic + "sys_mini_off.bmp", ButtonBmp(11, 11, 0, Rgb(120, 150, 200)));
  w.Write(basic + "sys_mini_on.bmp", ButtonBmp(11, 11, 1, Rgb(120, 150, 200)));
  w.Write(basic + "sys_base_on.bmp", ButtonBmp(11, 11, 1, Rgb(200, 120, 110)));
  w.Write(basic + "sys_close_off.bmp", ButtonBmp(11, 11, 0, Rgb(200, 120, 110)));
  w.Write(basic + "sys_close_on.bmp", ButtonBmp(11, 11, 1, Rgb(200, 120, 110)));
  w.Write(basic + "arw_right.bmp", ButtonBmp(11, 11, 0, Rgb(90, 130, 210)));
  const std::string renewal = ui + "uirenewal/";
  const uint32_t paper = Rgb(244, 240, 232), frame = Rgb(110, 100, 85);
  w.Write(renewal + "BasicInfo/basic_bg.bmp", Bmp24(220, 134, Panel(220, 134, paper, frame)));
  w.Write(renewal + "BasicInfo/basic_bg_mini.bmp", Bmp24(220, 55, Panel(220, 55, paper, frame)));
  w.Write(renewal + "BasicInfo/gze_bg.bmp", FlatBmp(194, 36, Rgb(40, 48, 64)));
  for (const char* name : {"gze_hp_normal", "gze_hp_damage", "gze_sp_normal"})
    w.Write(renewal + "BasicInfo/" + name + ".bmp", FlatBmp(188, 15, std::string(name).find("sp") != std::string::npos
                                                                          ? Rgb(50, 100, 200) : Rgb(60, 170, 80)));
  for (const char* name : {"gze_hp_damage_deco", "gze_sp_highlight"})
    w.Write(renewal + "BasicInfo/" + name + ".bmp", FlatBmp(25, 15, Rgb(230, 230, 240)));
  w.Write(renewal + "BasicInfo/gze_hp_deco.bmp", FlatBmp(100, 2, Rgb(200, 170, 100)));
  const std::string gage = renewal + "PlayerGage/";
  w.Write(gage + "gze_bg_char.bmp", FlatBmp(62, 15, Rgb(30, 30, 30)));
  w.Write(gage + "gze_hp_normal_char.bmp", FlatBmp(60, 6, Rgb(60, 190, 80)));
  w.Write(gage + "gze_hp_damage_char.bmp", FlatBmp(60, 6, Rgb(210, 50, 50)));
  w.Write(gage + "gze_hp_damage_deco_char.bmp", FlatBmp(10, 6, Rgb(255, 130, 130)));
  w.Write(gage + "gze_sp_normal_char.bmp", FlatBmp(60, 4, Rgb(50, 110, 220)));
  w.Write(gage + "gze_sp_highlight_char.bmp", FlatBmp(10, 4, Rgb(130, 180, 255)));
  const std::string exp = renewal + "ExpBar/";
  w.Write(exp + "bg_exp_base.tga", Tga32(502, 15, Panel(502, 15, Rgb(26, 34, 51), Rgb(10, 15, 26))));
  w.Write(exp + "bg_exp_job.tga", Tga32(502, 15, Panel(502, 15, Rgb(26, 34, 51), Rgb(10, 15, 26))));
  w.Write(exp + "gze_exp_base.bmp", FlatBmp(502, 5, Rgb(224, 176, 48)));
  w.Write(exp + "gze_exp_job.bmp", FlatBmp(502, 5, Rgb(48, 208, 224)));
  const std::string menu = renewal + "MenuIcon/";
  static const char* const kStems[] = {"bt_status", "bt_equip", "bt_item", "bt_skill", "bt_party",
                                       "bt_guild", "bt_quest", "bt_map", "bt_navigation", "bt_option",
                                       "bt_bank", "bt_rec", "bt_mail", "bt_achievement", "bt_tip",
                                       "bt_shop", "bt_keyboard", "bt_attendance", "bt_adventurerAgency", "bt_repute"};
  static const char* const kIconLooks[4] = {"_normal", "_mouseon", "_pressed", "_disabled"};
  int n = 0;
  for (const char* stem : kStems) {
    const uint32_t hue = Rgb(60 + (n * 37) % 160, 80 + (n * 53) % 150, 90 + (n * 71) % 140);
    ++n;
    for (int look = 0; look < 4; ++look) {
      w.Write(menu + stem + kIconLooks[look] + ".bmp", ButtonBmp(40, 32, look == 3 ? 0 : look, hue));
      w.Write(menu + stem + "_old" + kIconLooks[look] + ".bmp", ButtonBmp(35, 34, look == 3 ? 0 : look, hue));
    }
  }
  w.Write(menu + "img_new.bmp", ButtonBmp(12, 12, 0, Rgb(220, 50, 40)));
  w.Write(menu + "img_old_new.bmp", ButtonBmp(12, 12, 0, Rgb(220, 50, 40)));
  w.Write(menu + "bg_menu.tga", Tga32(374, 286, Panel(374, 286, Rgb(28, 36, 54), Rgb(48, 58, 80))));
  w.Write(menu + "bg_menu_old.tga", Tga32(220, 188, Panel(220, 188, paper, frame)));
  static const char* const kMenuLooks[3] = {"_normal", "_over", "_press"};
  for (int look = 0; look < 3; ++look) {
    w.Write(menu + "bt_menu" + kMenuLooks[look] + ".bmp", MenuButtonBmp(look));
    w.Write(menu + "bt_menu_old" + kMenuLooks[look] + ".bmp", BarBmp(220, 9, Rgb(120, 150, 200), Rgb(80, 105, 160)));
    w.Write(menu + "bt_menu_old_close" + kMenuLooks[look] + ".bmp",
            BarBmp(220, 9, Rgb(140, 165, 210), Rgb(95, 120, 170)));
  }
  w.Write(renewal + "JobIcon/big/icon_job_0.bmp", DiscBmp(52, 52, Rgb(70, 90, 130), Rgb(40, 50, 80)));
  w.Write(renewal + "JobIcon/big/icon_job_death.bmp", DiscBmp(52, 52, Rgb(90, 90, 90), Rgb(50, 50, 50)));
  const std::string stat = ui + "statuswnd/";
  w.Write(stat + "w_statwin_bg.bmp", StatusWindowBmp(false, paper, frame));
  w.Write(stat + "w_ex_statwin_bg.bmp", StatusWindowBmp(true, paper, frame));
  for (const char* name : {"expand_on_normal", "expand_on_press", "expand_off_normal", "expand_off_press"})
    w.Write(stat + name + ".bmp", ButtonBmp(130, 17, std::string(name).find("press") != std::string::npos ? 2 : 0,
                                            Rgb(216, 208, 192)));
  w.Write("data/wav/levelup.wav", levelUpWave);
}

// The content tables: three achievements of the general tab, a week of
// attendance rewards in March 2026, two airship routes.
constexpr const char* kAchievementTable = R"(Achievements = {
  { id = 100001, name = "First Steps", desc = "Walk into the town.", detail = "Every journey starts with a step.",
    points = 10, tab = 1, sub = 0, ui = 0, icon = "walk", resources = { { "Enter the town", 1 } } },
  { id = 100002, name = "Hunter", desc = "Hunt the meadow's creatures.", detail = "The meadow needs a hunter.",
    points = 20, tab = 1, sub = 1, ui = 1, icon = "hunt", title = 1001,
    resources = { { "Hunt a squirrel", 5 }, { "Hunt a rabbit", 3 } } },
  { id = 100003, name = "Friendly", desc = "Talk with Mira.", detail = "A friend in the town.",
    points = 10, tab = 1, sub = 2, ui = 0, icon = "talk", item = 501, resources = { { "Talk with Mira", 1 } } },
}
function main()
  for _, a in ipairs(Achievements) do
    local ok, msg = InsertAchieveInfo(a.id, a.name, a.desc, a.detail, a.points)
    if not ok then return false, msg end
    for _, r in ipairs(a.resources) do InsertAchieveResource(a.id, r[1], r[2], 0) end
    if a.title then InsertAchieveRewardTitle(a.id, a.title) end
    if a.item then InsertAchieveRewardItem(a.id, a.item) end
    InsertAchieveUIType(a.id, a.ui, a.icon)
    SetAchieveIDByTab(a.id, a.tab, a.sub)
  end
  return true, "good"
end
)";
// The tips window's tips: a few a newcomer to the sample can use, each with
// a picture that names its subject (drawn whole in the picture's place).
constexpr const char* kTipTable = R"(-- The sample world's tips (made by the tirnavel project).
Tips = {
  { id = 1, title = "Walking and talking", picture = "tip_walk", pages = {
      "Click the ground to walk there.\n\nClick a person to talk with them:\nthe Guide stands on the square.",
      "Right-click another player,\nsuch as Mira, for a menu:\nask her for a trade from there." } },
  { id = 2, title = "Chatting", picture = "tip_chat", pages = {
      "Press Enter to write a line,\nand Enter again to send it.\n\nThe tabs over the chat lines\nshow every line (General),\nthe fights (Battle) or\nyour party (Party).",
      "Say !trade, !mail or !party\nand the sample's people answer.\n\nThe README lists every\ncommand of the sample." } },
  { id = 3, title = "Your windows", picture = "tip_keys", pages = {
      "Alt+E: items\nAlt+Q: equipment\nAlt+S: skills\nAlt+A: status\nAlt+G: guild\nF12: the shortcut bar's rows\nEscape: the game menu,\nwith the key window in it" } },
  { id = 4, title = "Items in the chat", picture = "tip_items", pages = {
      "Shift-click an item to link it\ninto the chat line.\n\nAlt + right click moves it into\nan open storage, trade or cart." } },
  { id = 5, title = "Getting stronger", picture = "tip_level", pages = {
      "The status window (Alt+A)\nraises a stat per click.\n\nSay !levelup or !joblevel\nto gain a level." } },
}
function main()
  for _, tip in ipairs(Tips) do
    local ok, msg = AddTip(tip.id, tip.title, 1, "유저인터페이스\\tipbox\\" .. tip.picture)
    if not ok then return false, msg end
    AddImgcoord(tip.id, 5, 100)
    for _, page in ipairs(tip.pages) do AddPage(tip.id, page) end
  end
  return true, "good"
end
)";

// The chat window's tabs: every line (General), the fights (Battle) and the
// party (Party). Each table's options are the kinds of line its tab shows;
// the walker below hands the tables to the client in their order.
std::string ChatTabLayout() {
  struct Tab {
    const char* name;
    std::vector<int> options;
  };
  const Tab tabs[] = {
      {"General", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
      {"Battle", {6, 8, 11, 13, 16, 17, 18, 20}},
      {"Party", {3, 4, 9, 10, 12, 15, 17}},
  };
  std::string out = "-- The sample world's chat tabs (made by the tirnavel project).\r\nCanDragWnd = 0\r\n\r\n";
  int n = 1;
  for (const Tab& tab : tabs) {
    out += "ChatSubWnd_" + std::to_string(n++) + " = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n";
    out += std::string("\tTabState = \"On\",\r\n\tTabName = \"") + tab.name + "\",\r\n";
    for (int option = 1; option <= 22; ++option) {
      const bool on = std::find(tab.options.begin(), tab.options.end(), option) != tab.options.end();
      out += "\toption" + std::to_string(option) + " = " + (on ? "1" : "0") + ",\r\n";
    }
    out += "}\r\n\r\n";
  }
  return out;
}
constexpr const char* kChatTabWalker = R"(-- Hands the numbered chat-tab tables to the client (made by the tirnavel project).
local n = 1
while type(_G["ChatSubWnd_" .. n]) == "table" do
  local tab = _G["ChatSubWnd_" .. n]
  local index = SetSubChatWndList(tab.TabState, tab.TabName, tab.XPos, tab.YPos, tab.Width, tab.Height)
  if index == nil then break end
  for option = 1, 22 do
    SetSubChatWndOption(tab.TabState, index, option, tab["option" .. option] or 0)
  end
  n = n + 1
end
)";

// The reputations the reputation window lists (the local server sends the
// points at entry) and the groups of its drop-down list, as the BSON
// documents the client reads.
std::vector<uint8_t> ReputeInfoDocument() {
  struct Repute {
    const char* id;
    const char* name;
    int positive, negative;
  };
  const Repute reputes[] = {
      {"1", "Square Townsfolk", 5000, 3000},
      {"2", "Merchants' Guild", 5000, 3000},
      {"3", "Meadow Rangers", 4000, 4000},
      {"4", "Lantern Keepers", 3000, 2000},
  };
  nlohmann::json info = nlohmann::json::object();
  for (const Repute& r : reputes)
    info[r.id] = {{"Name", r.name}, {"MaxPoint_Positive", r.positive}, {"MaxPoint_Negative", r.negative},
                  {"Invisible", "VISIBLE_TRUE"}};
  return nlohmann::json::to_bson(nlohmann::json{{"reputeInfo", info}});
}
std::vector<uint8_t> ReputeGroupDocument() {
  nlohmann::json groups = {
      {"1", {{"ID", "TOWN"}, {"Name", "Town"}, {"ReputeList", {1, 2}}}},
      {"2", {{"ID", "WILDS"}, {"Name", "Wilds"}, {"ReputeList", {3, 4}}}},
  };
  return nlohmann::json::to_bson(nlohmann::json{{"ReputeGroup", groups}});
}

// The bytes of the first of the system's font files that is there; empty
// when none is.
std::vector<uint8_t> SystemFontFile(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty()) return bytes;
  }
  return {};
}

constexpr const char* kAttendanceTable = R"(function main()
  InsertCheckAttendanceConfig(20260301, 20260331)
  for day = 1, 7 do
    local ok, msg = InsertCheckAttendanceReward(day, 500 + day, day)
    if not ok then return false, msg end
  end
  return true, "good"
end
)";
constexpr const char* kAirshipTable = R"(function main()
  InsertStartableMap("prontera")
  InsertEndableMap("geffen")
  InsertNeedItem(6909, "Airship Ticket")
  InsertFreepassNeedItemAndDurationTime(6910, "Airship Pass", 1, 86400)
  return true, "good"
end
)";

// The map information: display names and title cards of the sample's two maps
// (the card pictures are not in the sample: the cards show their lines alone).
constexpr const char* kMapInfoTable = R"(function main()
  AddMapDisplayName("sample.rsw", "Sample Meadow", true)
  AddMapSignName("sample.rsw", "Tirnavel", "Sample Meadow")
  AddMapBackgroundBmp("sample.rsw", "sample")
  AddMapDisplayName("sample_snow.rsw", "Snowy Meadow", true)
  AddMapSignName("sample_snow.rsw", "Tirnavel", "Snowy Meadow")
  return true, "good"
end
)";

// The item-db names the sample's tables use, and the enchant table of the
// local server's enchanter: knives take up to two enchants (slots 3, then 2)
// paid with potions and jellopies, bought outright or upgraded, and reset.
constexpr const char* kItemDbNames = R"(-- The sample world's item-db names (made by the tirnavel project).
local ids = { Red_Potion = 501, Orange_Potion = 502, Jellopy = 909, Knife = 1201, Cutter = 1202,
              Sword = 1101, Cotton_Shirt = 2301, Strength1 = 4700, Strength2 = 4701, Agility1 = 4710,
              Reform_Box = 12000 }
function ItemDB_To_ItemID(name)
  return ids[name] or 0
end
)";
constexpr const char* kEnchantFunctions = R"(-- The sample world's enchant helpers (made by the tirnavel project).
function AddKnifeSlot(id, slot)
  C_SetRequire(id, slot, 1000, { Red_Potion = 2, Jellopy = 5 })
  C_SetSuccessRate(id, slot, 500)
  for grade = 0, MAX_GRADE_LEVEL do
    C_SetEnchant(id, slot, grade, { Strength1 = 100, Agility1 = 100 })
  end
  C_AddPerfectEnchant(id, slot, "Strength1", 5000, { Red_Potion = 5 })
  C_AddPerfectEnchant(id, slot, "Agility1", 900000, { Jellopy = 99 })
  C_AddUpgradeEnchant(id, slot, "Strength1", "Strength2", 3000, { Orange_Potion = 1 })
end
)";
constexpr const char* kEnchantList = R"(-- The sample world's enchant table (made by the tirnavel project).
function CheckFile()
  return true, "good"
end
function LoadAllData()
  C_AddTargetItem(1, "Knife")
  C_AddTargetItem(1, "Cutter")
  C_SetCondition(1, 0, 0)
  C_ApproveRandomOption(1, true)
  C_SetSlotOrder(1, { 3, 2 })
  C_SetCaution(1, "Enchants fill the slots from the right. A reset removes them all.")
  C_SetReset(1, true, 1, 20000, { Jellopy = 10 })
  AddKnifeSlot(1, 3)
  AddKnifeSlot(1, 2)
  return true, "good"
end
)";

// The reform box of the local server's "!reform": knives become a sword.
constexpr const char* kItemReform = R"(-- The sample world's item reforms (made by the tirnavel project).
ReformInfo = {
  [1] = { BaseItem = "Knife", ResultItem = "Sword", Material = { Red_Potion = 2, Jellopy = 5 },
          NeedRefineMin = 0, NeedRefineMax = 10, NeedOptionNumMin = 0, IsEmptySocket = false,
          ChangeRefineValue = 0, RandomOptionCode = "", PreserveSocketItem = true, PreserveGrade = true,
          InformationString = { "The knife becomes a sword.", "Its cards stay." } },
  [2] = { BaseItem = "Cutter", ResultItem = "Sword", Material = { Jellopy = 10 },
          NeedRefineMin = 0, NeedRefineMax = 10, NeedOptionNumMin = 0, IsEmptySocket = false,
          ChangeRefineValue = -1, RandomOptionCode = "G0", PreserveSocketItem = false, PreserveGrade = false },
}
ReformItemList = { Reform_Box = { 1, 2 } }
)";
// The synthesis and upgrade boxes of the local server's "!synthesis" and
// "!upgrade": potions and jellopies go into the first, a knife into the second.
// The cash shop's banners: the shop asks for them when it opens.
constexpr const char* kCashShopBanners = R"(-- The sample world's cash-shop banners (made by the tirnavel project).
function set_cashshop_banner()
  add_cashshop_banner("banner_select.bmp", "https://www.tirnavel.example/shop")
  add_cashshop_banner("banner_plain.bmp", "")
end
)";

constexpr const char* kRezaveBoxes = R"(-- The sample world's lapine boxes (made by the tirnavel project).
tblRezaveDdukddakBox = {
  set_resource_item_list = function(box) add_ingredient(501, 2) add_ingredient(909, 10) end,
  get_min_need_refine = function(box) return 0 end,
  get_max_need_refine = function(box) return 20 end,
  get_need_item_count = function(box) return 3 end,
  get_need_source_string = function(box) return "Potions and jellopies" end,
}
tblRezaveUpgradeBox = {
  set_resource_item_list = function(box) add_ingredient_rezave_upgrade_box(1201) add_ingredient_rezave_upgrade_box(1202) end,
  get_min_need_refine = function(box) return 0 end,
  get_max_need_refine = function(box) return 10 end,
  get_min_need_option_num = function(box) return 0 end,
  get_need_source_string = function(box) return "A knife of any kind" end,
}
)";

bool WriteSampleWorld(const std::string& folder, std::string* error) {
  Writer w{std::filesystem::path(folder)};
  // Start-up files: the embedded fonts' names (the files are no fonts; the
  // system's fonts, fonts-nanum and DejaVu, are found in their place) and the
  // item table.
  for (const char* font : kEmbeddedFonts)
    w.Write(std::string("System/Font/") + font, "not a font: the system's fonts stand in\n");
  // The faces the client loads from font files of its own (a bold and a
  // regular one): the sample takes the system's fonts-nanum or DejaVu files
  // under their names; without either the client draws that text with a face
  // of the system.
  const std::pair<const char*, std::vector<uint8_t>> ownFaces[] = {
      {"System/Font/SCDream4.otf", SystemFontFile({"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})},
      {"System/Font/SCDream6.otf", SystemFontFile({"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})},
  };
  for (const auto& [name, bytes] : ownFaces)
    if (!bytes.empty()) w.Write(name, bytes);
  w.Write("System/iteminfo_Vyk.lub", ItemTable());
  for (const char* ai : {"AI/AI.lua", "AI/AI_M.lua"}) w.Write(ai, kCompanionAi);
  w.Write("SaveData/OptionInfo.lua", kOptions);
  w.Write("System/Towninfo.lub", "function main()\n  return true, \"good\"\nend\n");
  // The data scripts and tables read at start-up.
  w.Write("data/LuaFiles514/Lua Files/Common.lua", kDataScript);
  w.Write("data/LuaFiles514/Lua Files/SignBoardList_F.lua", kSignBoardFunctions);
  w.Write("data/LuaFiles514/Lua Files/SignBoardList.lua", kSignBoardList);
  w.Write("data/LuaFiles514/Lua Files/SprEditInfo/_New_2DLayerDir_F.lua", "-- no layers of its own\n");
  w.Write("data/LuaFiles514/Lua Files/DataInfo/QuestInfo_f.lua", kQuestScript);
  w.Write("data/LuaFiles514/Lua Files/selectpackage/selectpackageitem.lua", kChoiceBoxScript);
  w.Write("data/LuaFiles514/Lua Files/ItemDBNameTbl.lub", kItemDbNames);
  w.Write("data/LuaFiles514/Lua Files/Enchant/EnchantList_f.lub", kEnchantFunctions);
  w.Write("data/LuaFiles514/Lua Files/Enchant/EnchantList.lub", kEnchantList);
  w.Write("data/LuaFiles514/Lua Files/ItemReform/ItemReformSystem.lub", kItemReform);
  w.Write("data/LuaFiles514/Lua Files/DataInfo/RezaveDdukDDakBox.lua", kRezaveBoxes);
  w.Write("data/LuaFiles514/Lua Files/DataInfo/tb_cashshop_banner.lua", kCashShopBanners);
  // The attendance window asks its banner script for banners: the sample has none.
  w.Write("data/LuaFiles514/Lua Files/DataInfo/tb_checkAttendance_banner.lua",
          "-- The sample world's attendance banners: none (made by the tirnavel project).\n"
          "function set_checkAttendance_banner()\nend\n");
  w.Write("data/LuaFiles514/Lua Files/DataInfo/RezaveUpgradeBox.lua", "-- the upgrade box table is in RezaveDdukDDakBox\n");
  w.Write("data/msgStringTable.txt", MessageTable());
  // The book the local server has the player read: the Meadow Journal, two pages.
  w.Write("data/book/7400.txt",
          "%6E5A46\r\n"
          "The Meadow Journal\r\n\r\n"
          "Day one. The road from the hills ends at\r\nthe square, where the Guide waits by the\r\nsign post. "
          "Click him: he knows the town.\r\n\r\n"
          "Day two. Mira keeps a chat room by the\r\nscreen. Double-click her sign to step in.\r\n\r\n"
          "Day three. Bram sells from his stall and\r\nbuys apples and jelly drops. His sign\r\nshows his prices.\r\n\r\n"
          "Day four. The pink jellies of the meadow\r\nare harmless, and their drops sell well.\r\n\r\n"
          "Day five. When the lamps are lit, the\r\nLanterns meet at the fountain. Alt+G\r\nshows who they are.\r\n\r\n"
          "Day six. Snow came to a meadow just\r\nlike this one. Say !weather to see it.\r\n\r\n"
          "The last page is blank, waiting for\r\nyour own notes.\r\n");
  w.Write("data/ItemMoveInfoV5.txt", "// no item-move rules in the sample\n");
  // The goods a buying store may want: the potions, the apple and Jellopy
  // (what the player could sell Bram's store).
  w.Write("data/BuyingStoreItemList.txt", "501#\r\n502#\r\n512#\r\n909#\r\n");
  w.Write("System/Achievement_list.lub", kAchievementTable);
  w.Write("System/CheckAttendance.lub", kAttendanceTable);
  w.Write("System/PrivateAirplane_Vykmor.lub", kAirshipTable);
  // No pet of the sample world evolves or feeds itself: an empty table.
  w.Write("System/PetEvolutionCln_vyk.lub", "function main()\n  return true, \"good\"\nend\n");
  w.Write("System/mapInfo_vyk.lub", kMapInfoTable);
  w.Write("System/tipbox.lua", GameFileName(kTipTable));  // its picture folder in the game's code page
  w.Write("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua", ChatTabLayout());
  w.Write("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kChatTabWalker);
  w.Write("ContentData/Repute/ReputeInfoData.bson", ReputeInfoDocument());
  w.Write("ContentData/Repute/ReputeGroupData.bson", ReputeGroupDocument());
  w.Write("System/monster_size_effect_vyk_new.lub", "function main()\n  return true, \"good\"\nend\n");
  w.Write("data/LuaFiles514/Lua Files/EntryQueue/EntryQueueList.lua", kEntryQueueList);
  // The map properties: one row of 27 columns per map number (none set here).
  std::string mapInfo = "// MapInfoTable: 27 properties per map\r\n";
  for (int column = 0; column < 27; ++column) mapInfo += column ? " 0" : "0";
  w.Write("MapInfoTable.scp", mapInfo + "\r\n");
  w.Write("README.txt",
          "The sample world of the tirnavel client: a small folder made by the project's own\n"
          "generator (tools/sampleworld), not the game's data. scripts/run.sh without a game\n"
          "folder builds it and runs the client in it against the local server.\n");
  // The login screen: its wallpaper and the login window's art (the rating
  // notices and tapes of the game's screen are left transparent).
  const std::string ui = U8(u8"data/texture/유저인터페이스/");
  const std::string login = ui + "login_interface/";
  w.Write(ui + "t_login.jpg", LoginWallpaper());
  const std::vector<uint32_t> clear(4, 0);
  for (int k = 1; k <= 4; ++k) {
    w.Write(ui + "t_r" + std::to_string(k) + ".tga", Tga32(2, 2, clear));
    w.Write(ui + U8(u8"t_테입") + std::to_string(k) + ".tga", Tga32(2, 2, clear));
  }
  w.Write(ui + "t_gamegrade.tga", Tga32(2, 2, clear));
  // The login window's picture: a darker band behind the account kind, and
  // the account and password fields framed, so that each reads as a field.
  std::vector<uint32_t> loginPanel = Panel(301, 132, Rgb(236, 232, 222), Rgb(120, 105, 80));
  for (int y = 2; y < 34; ++y)
    for (int x = 2; x < 299; ++x)
      if (uint32_t& c = loginPanel[size_t(y) * 301 + size_t(x)]; c >> 24) c = 0xFF000000u | Rgb(200, 188, 160);
  for (int field : {40, 64})
    for (int y = field - 1; y <= field + 16; ++y)
      for (int x = 14; x <= 168; ++x)
        if (y == field - 1 || y == field + 16 || x == 14 || x == 168)
          loginPanel[size_t(y) * 301 + size_t(x)] = 0xFF000000u | Rgb(150, 140, 120);
  w.Write(login + "bg_login.tga", Tga32(301, 132, loginPanel));
  static const char* const kLooks[3] = {"_normal", "_over", "_press"};
  for (int look = 0; look < 3; ++look) {
    w.Write(login + "bt_close" + kLooks[look] + ".bmp", ButtonBmp(70, 20, look, Rgb(200, 200, 205)));
    w.Write(login + "bt_join" + kLooks[look] + ".bmp", ButtonBmp(70, 20, look, Rgb(200, 200, 205)));
    w.Write(login + "bt_start" + kLooks[look] + ".bmp", LabelledButtonBmp(96, 62, look, Rgb(110, 160, 220), "LOGIN", 2));
    w.Write(login + "bt_close2" + kLooks[look] + ".bmp", ButtonBmp(13, 13, look, Rgb(200, 120, 110)));
  }
  static const char* const kDropLooks[3] = {"_out", "_over", "_press"};
  for (int look = 0; look < 3; ++look) w.Write(login + "btn_dropdown" + kDropLooks[look] + ".bmp", DropDownBmp(look));
  w.Write(login + "checkbox_on.bmp", CheckBoxBmp(true));
  w.Write(login + "checkbox_off.bmp", CheckBoxBmp(false));
  // The frames and buttons of the other windows (the title bar and the button
  // bar in three pieces, the OK, Cancel and Exit buttons in three looks).
  const std::string basic = ui + "basic_interface/";
  const uint32_t titleTop = Rgb(120, 150, 200), titleBottom = Rgb(80, 105, 160);
  for (const char* piece : {"titlebar_left.bmp", "titlebar_right.bmp"}) w.Write(basic + piece, BarBmp(12, 17, titleTop, titleBottom));
  // The middle piece is 12 wide: the skill list lays it every 12 pixels.
  w.Write(basic + "titlebar_mid.bmp", BarBmp(12, 17, titleTop, titleBottom));
  // The lit title bar (the skill list while a skill of it is pointed out).
  const uint32_t litTop = Rgb(235, 190, 90), litBottom = Rgb(200, 140, 50);
  for (const char* piece : {"titlebar_left2.bmp", "titlebar_right2.bmp", "titlebar_mid2.bmp"})
    w.Write(basic + piece, BarBmp(12, 17, litTop, litBottom));
  const uint32_t barTop = Rgb(225, 225, 230), barBottom = Rgb(190, 190, 200);
  // The second style is the taller bar of the lists with a check box or a
  // total line under their rows (29 high: the room their frames leave).
  for (const char* style : {"", "1", "2"}) {
    const int height = std::string_view(style) == "2" ? 29 : 21;
    for (const char* piece : {"btnbar_left", "btnbar_right"})
      w.Write(basic + piece + style + ".bmp", BarBmp(12, height, barTop, barBottom));
    w.Write(basic + "btnbar_mid" + style + ".bmp", BarBmp(4, height, barTop, barBottom));
  }
  w.Write(basic + "sys_base_off.bmp", ButtonBmp(11, 11, 0, Rgb(200, 120, 110)));
  w.Write(ui + "colorchip.bmp", ColourChipBmp());
  // The screenshot-sharing window ("/twitter"): its buttons and check boxes.
  static const char* const kSnsStems[3] = {"btn_capture", "btn_capturePart", "btn_send"};
  static const char* const kSnsLooks[3] = {"_normal", "_over", "_press"};
  for (int mark = 0; mark < 3; ++mark)
    for (int look = 0; look < 3; ++look)
      w.Write(ui + "sns/" + kSnsStems[mark] + kSnsLooks[look] + ".bmp", SnsButtonBmp(look, mark));
  w.Write(ui + "checkbox_1.bmp", CheckBoxBmp(true));
  w.Write(ui + "checkbox_0.bmp", CheckBoxBmp(false));
  w.Write(ui + "win_msgbox.bmp", FlatBmp(280, 120, Rgb(236, 232, 222)));
  // The chat-room sign over a host: its arrow and the open and closed marks.
  w.Write(ui + "sysbox_arr_l.bmp", FlatBmp(10, 7, Rgb(236, 232, 222)));
  w.Write(ui + "chat_open.bmp", FlatBmp(24, 16, Rgb(120, 190, 120)));
  w.Write(ui + "chat_close.bmp", FlatBmp(24, 16, Rgb(200, 120, 110)));
  // The vending and buying-store signs' marks.
  w.Write(ui + "shop.bmp", StallBmp(24, 20, Rgb(200, 60, 50)));
  w.Write(ui + "buyingshop.bmp", StallBmp(24, 20, Rgb(60, 90, 200)));
  static const char* const kButtonLooks[3] = {"", "_a", "_b"};
  for (int look = 0; look < 3; ++look) {
    w.Write(ui + "btn_ok" + kButtonLooks[look] + ".bmp", LabelledButtonBmp(42, 20, look, Rgb(200, 210, 230), "OK"));
    w.Write(ui + "btn_cancel" + kButtonLooks[look] + ".bmp",
            LabelledButtonBmp(42, 20, look, Rgb(220, 200, 200), "CANCEL"));
    w.Write(login + "btn_exit" + kButtonLooks[look] + ".bmp",
            LabelledButtonBmp(42, 20, look, Rgb(220, 200, 200), "EXIT"));
    // The NPC talk window's "next" and "close" buttons.
    w.Write(ui + "btn_next" + kButtonLooks[look] + ".bmp", LabelledButtonBmp(42, 20, look, Rgb(200, 220, 200), "NEXT"));
    w.Write(ui + "btn_close" + kButtonLooks[look] + ".bmp",
            LabelledButtonBmp(42, 20, look, Rgb(210, 210, 210), "CLOSE"));
  }
  // The NPC windows' system box: 14-pixel pieces, a dark rim on the outer sides.
  for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
    std::vector<uint32_t> p(14 * 14, Rgb(236, 232, 222));
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x) {
        const bool rim = (piece[1] == 'u' && y < 2) || (piece[1] == 'd' && y > 11) || (piece[0] == 'l' && x < 2) ||
                         (piece[0] == 'r' && x > 11);
        if (rim) p[size_t(y * 14 + x)] = Rgb(90, 100, 130);
      }
    w.Write(ui + "sysbox_" + piece + ".bmp", Bmp24(14, 14, p));
  }
  w.Write(U8(u8"data/wav/버튼소리.wav"), ClickWave());
  WriteStatusArt(w, ui, ClickWave());
  WriteLoginRoadArt(w, ui);
  for (const WindowArt& art : kWindowArt) w.Write(ui + art.name, WindowArtBmp(art));
  for (int n = 0; n < 8; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "basic_interface/tab_item_%02d.bmp", n + 1);
    w.Write(ui + name, SideTabsBmp(235, 29, {"USE", "CSH", "ARM", "WPN", "CST", "AMO", "CRD", "ETC"}, n));
  }
  // The command list's two tabs: the switches and the other commands.
  for (int n = 0; n < 2; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "basic_interface/tab_cmd_%02d.bmp", n + 1);
    w.Write(ui + name, SideTabsBmp(89, 44, {"SET", "ETC"}, n));
  }
  for (const ButtonArt& art : kButtonArt)
    for (int look = 0; look < 4; ++look)
      if (art.looks[size_t(look)]) w.Write(ui + art.stem + art.looks[size_t(look)] + ".bmp", ButtonArtBmp(art, look));
  WriteMessengerArt(w, ui);
  w.Write(ui + "sns/img_duruzu1.bmp", MascotBmp(false));
  w.Write(ui + "sns/img_duruzu2.bmp", MascotBmp(true));
  for (const CheckArt& art : kCheckArt) {
    w.Write(ui + art.on, CheckBoxBmp(true));
    w.Write(ui + art.off, CheckBoxBmp(false));
  }
  for (const PlayArt& art : kPlayArt) w.Write(ui + art.name, PlayArtBmp(art));
  WriteDrawnWindowArt(w, ui);
  // The tips' pictures: each names its tip's subject in large letters; and
  // those of a search that found tips or none.
  const std::tuple<const char*, const char*, uint32_t> tipPictures[] = {
      {"img_loading", "FOUND", Rgb(200, 200, 205)}, {"img_NoSearchResults", "NO TIPS", Rgb(200, 200, 205)},
      {"tip_walk", "WALK", Rgb(150, 200, 140)}, {"tip_chat", "CHAT", Rgb(150, 180, 220)},
      {"tip_keys", "KEYS", Rgb(220, 200, 140)}, {"tip_items", "ITEMS", Rgb(220, 170, 150)},
      {"tip_level", "LEVEL", Rgb(190, 160, 220)},
  };
  for (const auto& [stem, word, colour] : tipPictures)
    w.Write(ui + "tipbox/" + stem + ".bmp", LabelledButtonBmp(238, 320, 0, colour, word, 5));
  // The renewed minimap's party marks, one a party colour (16: any other).
  for (int k = 0; k <= 16; ++k)
    w.Write(ui + "dakkminimap/party_" + std::to_string(k) + ".bmp",
            PlayArtBmp(PlayArt{"", 12, 12, 'm', 0, nullptr, kPartyMark}));
  // The pet evolution's picture of a pet without one (outside the interface folder).
  w.Write("data/texture/userinterface/illust/pet_noimage.bmp", PlayArtBmp({"", 100, 100, 'p', 3}));
  // The call button's cash shop: its tabs, each with its word ("b" the
  // tab's own look, "a" under the mouse and chosen).
  for (const auto& [stem, word] : {std::pair{u8"신규", "NEW"}, {u8"인기", "POPULAR"}, {u8"한정", "LIMITED"},
                                   {u8"임대장비", "RENTAL"}, {u8"영구장비", "KEEPS"}, {u8"버프", "BUFF"},
                                   {u8"회복", "HEAL"}, {u8"기타", "OTHER"}, {u8"특가", "SALE"}, {u8"검색", "SEARCH"}}) {
    w.Write(ui + "basic_interface/" + U8(stem) + "b.bmp", PlayArtBmp({"", 56, 40, 'b', 0, word, Rgb(220, 214, 200)}));
    w.Write(ui + "basic_interface/" + U8(stem) + "a.bmp", PlayArtBmp({"", 56, 40, 'b', 1, word, Rgb(200, 215, 240)}));
  }
  // The item comparison's box: 14-pixel pieces, a blue rim on the outer sides.
  for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
    std::vector<uint32_t> p(14 * 14, Rgb(232, 238, 248));
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x) {
        const bool rim = (piece[1] == 'u' && y < 2) || (piece[1] == 'd' && y > 11) || (piece[0] == 'l' && x < 2) ||
                         (piece[0] == 'r' && x > 11);
        if (rim) p[size_t(y * 14 + x)] = Rgb(80, 120, 190);
      }
    w.Write(ui + "basic_interface/sysbox_comparison_" + piece + ".bmp", Bmp24(14, 14, p));
  }
  // The style shop's dyes: ten colours round the wheel.
  for (int dye = 1; dye <= 10; ++dye) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "styleshop/color%02d", dye);
    const float turn = float(dye) * 0.628f;
    const ButtonArt art{stem, {"_off", "_off_over", "_on", nullptr}, 20, 20, nullptr,
                        Rgb(int(150 + 100 * std::cos(turn)), int(150 + 100 * std::cos(turn - 2.094f)),
                            int(150 + 100 * std::cos(turn + 2.094f)))};
    for (int look = 0; look < 3; ++look)
      w.Write(ui + stem + art.looks[size_t(look)] + ".bmp", ButtonArtBmp(art, look));
  }
  // The refining window's backs (262 x 300 below its title bar), one for
  // each frame of its phases: waiting, ready (with or without blessings to
  // give), the hammer's strokes, success and failure; a bar under the
  // title grows through each phase's frames.
  const auto refiningBack = [](int frame, int frames, uint32_t face) {
    std::vector<uint32_t> p = Panel(262, 300, face, Rgb(120, 110, 95));
    for (int y = 4; y < 8; ++y)
      for (int x = 10; x < 10 + 242 * (frame + 1) / frames; ++x) p[size_t(y) * 262 + size_t(x)] = 0xFF000000u | Rgb(200, 150, 60);
    for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
    return Bmp24(262, 300, p);
  };
  const std::string refining = ui + "refining_renewal/";
  char frameName[64];
  const auto frames = [&](const char* pattern, int from, int to, int count, uint32_t face) {
    for (int frame = from; frame <= to; ++frame) {
      std::snprintf(frameName, sizeof frameName, pattern, frame);
      w.Write(refining + frameName, refiningBack(frame, count, face));
    }
  };
  frames("bg_refining_wait_%02d.bmp", 0, 3, 4, Rgb(236, 232, 222));
  for (const char* blessed : {"A", "B"}) {
    frames((std::string("bg_refining") + blessed + "_ready_%02d.bmp").c_str(), 0, 2, 3, Rgb(236, 232, 222));
    frames((std::string("bg_refining") + blessed + "_process_%02d.bmp").c_str(), 0, 8, 14, Rgb(226, 220, 206));
  }
  frames("bg_refining_process_%02d.bmp", 9, 13, 14, Rgb(226, 220, 206));
  frames("bg_refining_success_%02d.bmp", 0, 16, 17, Rgb(222, 238, 216));
  frames("bg_refining_fail_%02d.bmp", 0, 19, 20, Rgb(240, 220, 214));
  // The party search's waiting pictures: for each of its five kinds the
  // frames of its loop (walking, jumping, waving), a ball that moves along
  // the picture frame by frame.
  static constexpr std::pair<const char*, int> kSeekLoops[] = {{"walk", 5}, {"walk", 5}, {"jump", 17}, {"jump", 11},
                                                               {"wave", 11}};
  for (int kind = 0; kind < 5; ++kind)
    for (int frame = 0; frame <= kSeekLoops[kind].second; ++frame) {
      std::vector<uint32_t> p = Panel(150, 160, Rgb(236, 240, 248), Rgb(120, 130, 160));
      const float x = 20.0f + 110.0f * float(frame) / float(kSeekLoops[kind].second), y = 80.0f;
      for (int py = 0; py < 160; ++py)
        for (int px = 0; px < 150; ++px)
          if ((float(px) - x) * (float(px) - x) + (float(py) - y) * (float(py) - y) < 100.0f)
            p[size_t(py) * 150 + size_t(px)] = 0xFF000000u | Rgb(90, 140, 220);
      for (uint32_t& c : p) c = (c >> 24) ? (c & 0xFFFFFF) : 0xFF00FF;
      std::snprintf(frameName, sizeof frameName, "basic_interface/seekparty/type_0%d/seekparty_%s_0%d_%d.bmp", kind,
                    kSeekLoops[kind].first, kind, frame);
      w.Write(ui + frameName, Bmp24(150, 160, p));
    }
  // The pictures read as TGA: the renewed NPC dialog's strip (1920 wide,
  // right-aligned to the screen) and centred panel, the mini party's plate,
  // the attendance's open and last day slots.
  const uint32_t night = Rgb(28, 36, 54), rim = Rgb(150, 130, 80);
  w.Write(ui + "uirenewal/dialog/mainquest_1.tga", Tga32(1920, 242, Panel(1920, 242, night, rim)));
  w.Write(ui + "uirenewal/dialog/mainquest_2.tga", Tga32(696, 250, Panel(696, 250, night, rim)));
  w.Write(ui + "renewalparty/img_partymini_bg.tga", Tga32(149, 36, Panel(149, 36, Rgb(60, 66, 84), Rgb(30, 34, 44))));
  for (const char* slot : {"check_attendance/bt_slot_off.tga", "check_attendance/bt_slot_complete.tga"})
    w.Write(ui + slot, Tga32(59, 61, Panel(59, 61, Rgb(236, 232, 222), Rgb(140, 140, 140))));
  // The small job marks of the party and messenger windows for the first
  // and second jobs (ids 1 to 26; the novice's are in the tables) and Mira's
  // (4020, in the party list), each of its own colour.
  for (int job : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 4020})
    for (const char* size : {"mini", "mini2"}) {
      char name[64];
      std::snprintf(name, sizeof name, "uirenewal/jobicon/%s/icon_job_%d.bmp", size, job);
      w.Write(ui + name, ButtonBmp(16, 16, 0, Rgb(60 + (job * 37) % 160, 80 + (job * 53) % 150, 90 + (job * 71) % 140)));
    }
  // The system box's body, tiled between its pieces.
  w.Write(ui + "sysbox_bg.bmp", FlatBmp(14, 14, Rgb(236, 232, 222)));
  w.Write(ui + "select_character_ver3/img_info.bmp", CharacterInfoBmp());
  WriteCashShopArt(w, ui);
  // The storage's category tabs, lit ("-1") and pressed ("-2").
  for (const char8_t* stem : {u8"소비", u8"캐시", u8"방어구", u8"무기", u8"의상", u8"투사체", u8"카드", u8"기타"})
    for (const char* look : {"-1.bmp", "-2.bmp"}) {
      const std::string name = "basic_interface/" + U8(stem) + look;
      w.Write(ui + name, WindowArtBmp(WindowArt{name.c_str(), 23, 23, false}));
    }
  // The character choice takes its size from its background: three rows of
  // five slots with the details panel and the buttons on the right.
  w.Write(ui + "select_character_ver3/bg_back1.tga",
          Tga32(1024, 620, Panel(1024, 620, Rgb(236, 232, 222), Rgb(120, 105, 80))));
  for (int frame = 0; frame < 32; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "water0%02d.jpg", frame);
    w.Write(U8(u8"data/texture/워터/") + name, WaterFrame(frame));
  }
  // The map and its art.
  // The map and a snowy copy of it: "etcinfo.txt" lists it with snow, and the
  // local server's chat line "!weather" moves the player there.
  for (const char* stem : {"sample", kSnowMapStem}) {
    w.Write(std::string("data/") + stem + ".rsw", World(stem));
    w.Write(std::string("data/") + stem + ".gnd", Ground());
    w.Write(std::string("data/") + stem + ".gat", Attributes());
  }
  // The maps' minimap pictures (128 x 128, drawn at every map entry) and the
  // player's arrow on them (of both looks).
  w.Write(ui + "map/sample.bmp", FlatBmp(128, 128, 0x5A8C46));
  w.Write(ui + "map/" + kSnowMapStem + ".bmp", FlatBmp(128, 128, 0xDCE6F0));
  w.Write(ui + "map/map_arrow.bmp", FlatBmp(8, 8, 0xFFFFFF));
  w.Write(ui + "dakkminimap/map_arrow.tga", Tga32(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF)));
  w.Write("data/etcinfo.txt", std::string("weather#") + kSnowMapStem + ".rsw#snow#\r\n");
  w.Write("data/texture/sample_grass.bmp", GrassTexture());
  w.Write("data/texture/sample_stone.bmp", StoneTexture());
  w.Write("data/texture/sample_dirt.bmp", DirtTexture());
  w.Write("data/texture/sample_bark.bmp", BarkTexture());
  w.Write("data/texture/sample_leaves.bmp", LeavesTexture());
  w.Write("data/texture/sample_wall.bmp", WallTexture());
  w.Write("data/texture/sample_roof.bmp", RoofTexture());
  w.Write("data/texture/scr_logo.bmp", Logo());
  w.Write("data/model/sample_tree.rsm", TreeModel());
  w.Write("data/model/sample_house.rsm", HouseModel());
  w.Write("data/model/sample_screen.rsm", ScreenModel());
  w.Clip("data/video/sample_screen.bik", kClipWidth, kClipHeight, kClipFps, ScreenClipFrames());
  // The sprites: cursor, shadow, the characters' bodies (novices of both
  // sexes, the other player's class), empty head layers, the NPC and the
  // monster (named by the data scripts' job names).
  std::vector<uint8_t> spr, act;
  CursorSprite(spr, act);
  w.Sprite("data/sprite/cursors", spr, act);
  ShadowSprite(spr, act);
  w.Sprite("data/sprite/shadow", spr, act);
  DigitSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/이팩트/숫자"), spr, act);
  SnowSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/이팩트/ef_snow"), spr, act);
  // The marks over the figures: emotions, status marks, the time overlay's
  // font; the item collection's book; a pet's accessory.
  EmotionSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/이팩트/emotion"), spr, act);
  for (const auto& [mark, colour] : {std::pair{"Status-curse", Rgb(150, 60, 170)},
                                     std::pair{"Status-sleep", Rgb(120, 160, 240)},
                                     std::pair{"Status-stun", Rgb(250, 220, 80)}}) {
    StatusMarkSprite(colour, spr, act);
    w.Sprite(U8(u8"data/sprite/이팩트/") + mark, spr, act);
  }
  TimeFontSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/이팩트/TimeFont"), spr, act);
  BookSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/book/책읽기"), spr, act);
  for (const auto& [mark, name] : {std::pair{'b', u8"책갈피"}, std::pair{'l', u8"책왼쪽"}, std::pair{'r', u8"책오른쪽"},
                                    std::pair{'x', u8"책닫기"}}) {
    BookButtonSprite(mark, spr, act);
    w.Sprite(U8(u8"data/sprite/book/") + U8(name), spr, act);
  }
  PetMaskSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/몬스터/chocho_방독면"), spr, act);
  const std::string human = U8(u8"data/sprite/인간족/");
  PersonSprite({Rgb(60, 100, 220), Rgb(90, 55, 30), Rgb(60, 60, 80), Rgb(230, 200, 90)}, false, spr, act);
  w.Sprite(human + U8(u8"몸통/남/초보자_남"), spr, act);
  PersonSprite({Rgb(70, 160, 120), Rgb(200, 120, 50), Rgb(70, 60, 70), Rgb(240, 240, 220)}, false, spr, act);
  w.Sprite(human + U8(u8"몸통/여/초보자_여"), spr, act);
  PersonSprite({Rgb(210, 50, 50), Rgb(40, 30, 30), Rgb(50, 40, 60), Rgb(250, 210, 80)}, false, spr, act);
  w.Sprite(human + U8(u8"몸통/남/클라운_남"), spr, act);
  w.Sprite(human + U8(u8"몸통/여/클라운_여"), spr, act);
  for (const char8_t* job : {u8"초보자", u8"바드", u8"클라운"})
    for (const char8_t* sex : {u8"_남", u8"_여"})
      w.Write(U8(u8"data/imf/") + U8(job) + U8(sex) + ".imf", LayerOrderImf());
  OrcFace(spr, act);
  w.Sprite(U8(u8"data/sprite/이팩트/orcface"), spr, act);
  FullHelm(spr, act);
  for (const char8_t* sex : {u8"남", u8"여"})
    w.Sprite(U8(u8"data/sprite/악세사리/") + U8(sex) + "/" + U8(sex) + "_sample_helm", spr, act);
  EmptyLayer(spr, act);
  for (int head = 0; head <= 10; ++head) {
    w.Sprite(human + U8(u8"머리통/남/") + std::to_string(head) + U8(u8"_남"), spr, act);
    w.Sprite(human + U8(u8"머리통/여/") + std::to_string(head) + U8(u8"_여"), spr, act);
  }
  PersonSprite({Rgb(240, 200, 40), Rgb(230, 230, 230), Rgb(120, 90, 40), Rgb(140, 60, 160)}, true, spr, act);
  w.Sprite("data/sprite/npc/sample_guide", spr, act);
  w.Sprite("data/sprite/npc/Duruzu", spr, act);  // the name of jobs the table does not name
  SignPostSprite(spr, act);
  w.Sprite("data/sprite/npc/sample_signpost", spr, act);
  CapeSprite(spr, act);
  w.Sprite("data/sprite/sample_cape", spr, act);
  JellySprite(spr, act);
  w.Sprite(U8(u8"data/sprite/몬스터/sample_jelly"), spr, act);
  w.Sprite(U8(u8"data/sprite/몬스터/Duruzu"), spr, act);
  w.Sprite("data/sprite/homun/lif", spr, act);  // the local server's homunculus
  // The cart's sprites, the damage digits and the other players' classes
  // the roads show.
  // The items that lie on the ground: those of the item table, and the
  // apple the client shows for an item without a picture of its own.
  for (const SampleItem& item : kSampleItems) {
    ItemSprite(item.colour, spr, act);
    w.Sprite(U8(u8"data/sprite/아이템/") + item.resource, spr, act);
  }
  ItemSprite(Rgb(80, 180, 80), spr, act);
  w.Sprite(U8(u8"data/sprite/아이템/사과"), spr, act);
  EffectSprite(spr, act);
  // Every cart a merchant may pull (the cart's kind picks one), and the
  // baby merchants' own motions of the first five.
  for (const char8_t* cart : {u8"손수레", u8"손수레1", u8"손수레2", u8"손수레3", u8"손수레4", u8"손수레5", u8"손수레5베이비",
                              u8"손수레6", u8"손수레6베이비", u8"손수레7", u8"손수레7베이비", u8"손수레8", u8"손수레8베이비",
                              u8"슈노손수레", u8"선물상자카트", u8"선물상자카트_미니", u8"포링싣은카트", u8"포링싣은카트_미니",
                              u8"포링카트", u8"포링카트_미니"})
    w.Sprite(U8(u8"data/sprite/이팩트/") + U8(cart), spr, act);
  for (const char8_t* baby : {u8"베이비손수레", u8"베이비손수레1", u8"베이비손수레2", u8"베이비손수레3", u8"베이비손수레4",
                              u8"베이비슈노손수레"})
    w.Write(U8(u8"data/sprite/이팩트/") + U8(baby) + ".act", act);
  // The falcons that fly beside a hunter (a grown one, another kind, and the
  // baby's own motions of the first).
  for (const char8_t* falcon : {u8"매", u8"매2"}) w.Sprite(U8(u8"data/sprite/이팩트/") + U8(falcon), spr, act);
  w.Write(U8(u8"data/sprite/이팩트/베이비매.act"), act);
  // The frozen mark over a figure held in place, and the smoke mark.
  w.Sprite(U8(u8"data/sprite/이팩트/얼음땡"), spr, act);
  w.Sprite(U8(u8"data/sprite/이팩트/smoke"), spr, act);
  DigitSprite(spr, act);
  w.Sprite(U8(u8"data/sprite/유저인터페이스/damage"), spr, act);
  PersonSprite({Rgb(90, 40, 40), Rgb(30, 30, 30), Rgb(60, 30, 30), Rgb(200, 60, 60)}, false, spr, act);
  w.Sprite(human + U8(u8"몸통/남/dragon_knight_남"), spr, act);
  PersonSprite({Rgb(60, 40, 90), Rgb(220, 220, 230), Rgb(40, 30, 60), Rgb(160, 120, 220)}, true, spr, act);
  w.Sprite(human + U8(u8"몸통/여/소울리퍼_여"), spr, act);
  for (const char8_t* imf : {u8"dragon_knight_riding_남", u8"위저드_여"})
    w.Write(U8(u8"data/imf/") + U8(imf) + ".imf", LayerOrderImf());
  WriteEffectPictures(w);
  WriteRoadSoundsAndClips(w);
  if (!w.ok() && error) *error = w.error();
  return w.ok();
}

}  // namespace sampleworld
