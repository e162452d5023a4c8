/*
 * Turns what the overlay code draws and sends into ordered lists of text lines, so that a test can
 * compare a frame as strings. The canvas and the windows keep separate lists, so order can be
 * checked within one list but not between the two. Neither list empties itself: a test that wants
 * a single frame clears it first. The facts are plain public fields read again at every call, so a
 * changed field counts from the next question the overlay code asks.
 */
#pragma once
// Recording stand-ins of the overlays' ports: every canvas call and window
// message as a line of text, and facts the test sets.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "mode/game/overlay/PlayOverlaysPorts.h"
#include "fakes/mode/game/overlay/PlayOverlaysPortsFakes.h"

namespace overlaytest {

class RecordingCanvas : public FakeOverlayCanvas {
 public:
  void Image(const std::string& name, int32_t l, int32_t t, int32_t r, int32_t b, int angle, uint32_t argb, float,
             float u0, float v0, float u1, float v1) override {
    char uv[96] = "";
    // The texture coordinates are written only when they differ from the whole picture (0, 0, 1,
    // 1), so a plain image line ends at its colour.
    if (u0 != 0.0f || v0 != 0.0f || u1 != 1.0f || v1 != 1.0f)
      std::snprintf(uv, sizeof uv, " uv %.3f %.3f %.3f %.3f", u0, v0, u1, v1);
    Add("image %s %d %d %d %d a%d %08X%s", name.c_str(), l, t, r, b, angle, argb, uv);
  }
  void Flat(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t argb, float) override {
    Add("flat %d %d %d %d %08X", l, t, r, b, argb);
  }
  void Triangle(float x, float y, float s, uint32_t argb) override {
    Add("triangle %.0f %.0f %.0f %08X", x, y, s, argb);
  }
  void Glyph(const std::string& font, int action, int motion, float x, float y, float zoom, uint32_t argb) override {
    Add("glyph %s %d/%d %.0f %.0f z%.1f %08X", font.c_str(), action, motion, x, y, zoom, argb);
  }
  int MotionCount(const std::string&, int) override { return motions; }
  int FirstImageHeight(const std::string&) override { return 40; }
  void FullSizeImages(bool on) override { fullSize = on; }

  // Arguments go through C varargs, so strings must be passed as c_str(). A line longer than 511
  // characters is cut by snprintf, not overrun.
  template <class... A>
  void Add(const char* format, A... a) {
    char line[512];
    std::snprintf(line, sizeof line, format, a...);
    calls.emplace_back(line);
  }
  // Calls that start with a prefix.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  std::vector<std::string> calls;
  int motions = 5;
  bool fullSize = false;
};

class RecordingWindows : public OverlayWindows {
 public:
  // Presence of the key decides, not its value: a window mapped to false still counts as open, so
  // a test closes one by erasing it.
  bool HasWindow(int id) override { return open.count(id) > 0; }
  void SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    char line[128];
    std::snprintf(line, sizeof line, "%d:%d %ld %ld %ld %ld", id, MsgNumber(message), long(a), long(b), long(c),
                  long(d));
    messages.emplace_back(line);
  }
  void Invalidate(int id) override { messages.push_back("invalidate " + std::to_string(id)); }

  std::map<int, bool> open{{14, true}, {273, true}};
  std::vector<std::string> messages;
};

class FakeFacts : public FakeOverlayFacts {
 public:
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }
  float MinimapZoom() override { return zoom; }
  bool TownMarksShown() override { return townMarks; }
  bool NewInterface() override { return newUi; }
  bool RankingShown() override { return rankingShown; }
  // Hands out the fake's own map, so marks the overlay code changes or erases are visible to the
  // test afterwards.
  std::map<uint32_t, MinimapMapMark>* MapMarks() override { return &mapMarks; }
  void ShopSearchCell(int& x, int& y) override { x = shopX, y = shopY; }
  bool TownInfo(const std::string&, int index, TownInfoEntry& out) override {
    // An index outside the list answers false and leaves out untouched.
    if (index < 0 || static_cast<size_t>(index) >= towns.size()) return false;
    out = towns[static_cast<size_t>(index)];
    return true;
  }

  int width = 640, height = 480;
  float zoom = 1.0f;
  bool townMarks = false, newUi = false, rankingShown = false;
  std::map<uint32_t, MinimapMapMark> mapMarks;
  int shopX = -1, shopY = -1;
  std::vector<TownInfoEntry> towns;
};

}  // namespace overlaytest
