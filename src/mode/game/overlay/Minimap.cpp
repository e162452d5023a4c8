/*
 * Draws the minimap: a cut of the map image around the player, with marks laid over it, while the
 * same positions go to two UI windows as messages. Draw fills a Pass with the screen box and the
 * visible part of the texture, and the mark walkers hand it to DrawMark, which asks
 * PlaceMinimapMark for the pixels and then draws by kind. Drawing also changes state: it counts
 * map marks down, drops expired compass marks and remembers the last player cell it reported.
 */
#include "mode/game/overlay/Minimap.h"
#include "ui/manager/WindowId.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kMarkDepth = 0.0999f;
constexpr float kImageDepth = 0.0998f;
constexpr int kMinimapWnd = WindowId::MiniMap;
constexpr int kZoomWnd = WindowId::MinimapZoom;

// The format must hold exactly one int conversion; a result longer than 127 bytes is cut.
std::string Numbered(const char* format, int n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

}  // namespace

// The visible part is 1/zoom of the image on each axis, centred on the cell. Cell y counts from
// the bottom and v from the top, hence the flip. On a 200 by 200 map, cell (100, 50) at zoom 2
// gives h 0.25, u 0.5 and v 0.75, so u runs from 0.25 to 0.75 and v from 0.5 to 1.
MinimapWindow MinimapTextureWindow(int cellX, int cellY, int wc, int hc, float zoom) {
  MinimapWindow w;
  if (wc <= 0 || hc <= 0 || zoom <= 0.0f) return w;
  const float h = 1.0f / (2.0f * zoom);
  const float u = static_cast<float>(cellX) / static_cast<float>(wc);
  const float v = static_cast<float>(hc - cellY) / static_cast<float>(hc);
  w.uMin = u - h, w.uMax = u + h, w.vMin = v - h, w.vMax = v + h;
  // At an edge the window is shifted, not shrunk: with h 0.25 and u 0.05 it becomes 0 to 0.5. The
  // min and max keep it within the image when zoom is below 1.
  if (w.uMin < 0.0f) w.uMin = 0.0f, w.uMax = std::min(2.0f * h, 1.0f);
  if (w.vMin < 0.0f) w.vMin = 0.0f, w.vMax = std::min(2.0f * h, 1.0f);
  if (w.uMax > 1.0f) w.uMax = 1.0f, w.uMin = std::max(1.0f - 2.0f * h, 0.0f);
  if (w.vMax > 1.0f) w.vMax = 1.0f, w.vMin = std::max(1.0f - 2.0f * h, 0.0f);
  return w;
}

// Goes from cell to a 128 by 128 image in which the map keeps its shape and is centred, then
// through the texture window to the screen. A 200 by 100 map takes 128 by 64, so cell (100, 50)
// lands on (64, 64); with a window from 0.25 to 0.75 that is box.left + (64 - 32) / 0.5, or 64
// pixels in.
MinimapPlacement PlaceMinimapMark(const MinimapBox& box, const MinimapWindow& window, int wc, int hc, int cellX,
                                  int cellY, int s, int kind, bool clamp) {
  MinimapPlacement p;
  // A negative cell stands for no position, so a boss cell reset to -1 ends here undrawn.
  if (cellX < 0 || cellY < 0 || wc <= 0 || hc <= 0) return p;
  const float du = window.uMax - window.uMin, dv = window.vMax - window.vMin;
  if (du <= 0.0f || dv <= 0.0f) return p;
  const float m = static_cast<float>(std::max(wc, hc));
  const float sw = static_cast<float>(wc) * 128.0f / m;
  const float sh = static_cast<float>(hc) * 128.0f / m;
  const float ix = sw * static_cast<float>(cellX) / static_cast<float>(wc) + (128.0f - sw) / 2.0f;
  const float iy = sh - sh * static_cast<float>(cellY) / static_cast<float>(hc) + (128.0f - sh) / 2.0f;
  float px = static_cast<float>(box.left) + (ix - 128.0f * window.uMin) / du;
  float py = static_cast<float>(box.top) + (iy - 128.0f * window.vMin) / dv;
  const float fs = static_cast<float>(s);
  const float l = static_cast<float>(box.left), r = static_cast<float>(box.right);
  const float t = static_cast<float>(box.top), b = static_cast<float>(box.bottom);
  // A clamped mark is pushed inward until its half size s fits: with left 100 and s 4, px 90
  // becomes 104. The side is 1 left, 2 right, 3 top, 4 bottom, and in a corner left or right wins.
  if (clamp) {
    if (px - fs < l) {
      px = l + fs;
      p.side = 1;
    } else if (px + fs > r) {
      px = r - fs;
      p.side = 2;
    }
    if (py - fs < t) {
      py = t + fs;
      if (p.side == 0) p.side = 3;
    } else if (py + fs > b) {
      py = b - fs;
      if (p.side == 0) p.side = 4;
    }
  } else if (kind != 4 && (px - fs < l || px + fs > r || py - fs < t || py + fs > b)) {
    return p;
  }
  p.drawn = true;
  p.x = px, p.y = py;
  p.left = static_cast<int32_t>(px - fs);
  p.top = static_cast<int32_t>(py - fs);
  p.right = static_cast<int32_t>(px + fs);
  p.bottom = static_cast<int32_t>(py + fs);
  return p;
}

// Matches the whole colour, alpha included. The position is the number in the party icon's file
// name, so the table's order must stay: 0xFF780000 gives 3, and an unlisted colour gives 16.
int GetPartyMarkIconIndex(uint32_t colour) {
  static constexpr uint32_t kColours[16] = {0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800,
                                            0xFF780078, 0xFF783200, 0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000,
                                            0xFF003200, 0xFF323200, 0xFF320032, 0xFFFF3232};
  for (int i = 0; i < 16; ++i)
    if (kColours[i] == colour) return i;
  return 16;
}

// Keeps the list sorted by npcId, which the binary search depends on. A known id is overwritten
// even when the list is full; only a new id can be refused.
bool MinimapMarks::SetQuestNpc(const QuestNpcMark& mark) {
  const auto at = std::lower_bound(questNpcs.begin(), questNpcs.end(), mark.npcId,
                                   [](const QuestNpcMark& q, uint32_t id) { return q.npcId < id; });
  if (at != questNpcs.end() && at->npcId == mark.npcId) {
    *at = mark;
    return true;
  }
  if (questNpcs.size() >= kMaxQuestNpcs) return false;
  questNpcs.insert(at, mark);
  return true;
}

// The guild marks and the last reported player cell are not touched.
void MinimapMarks::ResetForMap() {
  party.clear();
  compass.clear();
  questNpcs.clear();
  bossX = bossY = -1;
  bossShown = 0;
}

// Lives for one Draw call only, as it refers to the caller's objects. The skin is read once, so a
// frame cannot mix the two layouts.
struct MinimapMarks::Pass {
  const MinimapFrame& frame;
  OverlayCanvas& canvas;
  OverlayWindows& windows;
  OverlayFacts& facts;
  MinimapBox box;
  MinimapWindow window;
  bool newUi = false;
};

// s is half the mark's size in pixels, and kind picks the look and the messages. The image comes
// by value because an edge arrow may replace it.
void MinimapMarks::DrawMark(Pass& pass, int cellX, int cellY, int s, std::string image, int kind, uint32_t colour,
                            bool clamp) {
  const MinimapFrame& f = pass.frame;
  const MinimapPlacement p =
      PlaceMinimapMark(pass.box, pass.window, f.mapWidth, f.mapHeight, cellX, cellY, s, kind, clamp);
  // Leaving here also skips the window messages that kinds 4, 5 and 6 send below.
  if (!p.drawn) return;
  // A mark held at the border turns into an arrow numbered by its side, except the boss, which
  // keeps its picture. The new skin's arrows serve only kind 0 at size 4, its quest marks; other
  // sizes and kinds take the classic ones.
  if (p.side != 0 && kind != 5) {
    image = pass.newUi && kind == 0 && s == 4 ? Numbered("유저인터페이스\\dakkminimap\\quest_arrow%d.bmp", p.side)
                                               : Numbered("유저인터페이스\\basic_interface\\quest_arrow%d.bmp", p.side);
  }
  OverlayCanvas& c = pass.canvas;
  switch (kind) {
    case 0: c.Image(image, p.left, p.top, p.right, p.bottom, 0, 0xFFFFFFFF, kMarkDepth); break;
    case 1:
      // The pale shape, one larger, must be drawn first so that only its rim shows around the
      // coloured one.
      c.Triangle(p.x, p.y, static_cast<float>(s + 1), 0xAAFFFFFF);
      c.Triangle(p.x, p.y, static_cast<float>(s), colour);
      break;
    case 2:
      c.Flat(p.left - 1, p.top - 1, p.right + 1, p.bottom + 1, 0x99FFFFFF, kMarkDepth);
      c.Flat(p.left, p.top, p.right, p.bottom, colour, kMarkDepth);
      break;
    case 3: {
      // Two crossing bars: s 1 gives one of 8 by 2 pixels and one of 2 by 8.
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      c.Flat(x - 4 * s, y - s, x + 4 * s, y + s, colour, kMarkDepth);
      c.Flat(x - s, y - 4 * s, x + s, y + 4 * s, colour, kMarkDepth);
      break;
    }
    case 4: {
      const int angle = static_cast<int>(180.0f - f.playerAngle);
      c.Image(image, p.left - 2, p.top - 2, p.right + 2, p.bottom + 4, angle, 0x77333333, kMarkDepth);
      c.Image(image, p.left, p.top, p.right, p.bottom, angle, colour, kMarkDepth);
      // Reported only when the cell has changed, so a player standing still causes no message and
      // no repaint of the zoom window.
      if (cellX != toldX || cellY != toldY) {
        toldX = cellX, toldY = cellY;
        pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapPlayer, cellX, cellY);
        pass.windows.Invalidate(kZoomWnd);
      }
      break;
    }
    case 5:
      c.Image(image, p.left, p.top, p.right, p.bottom, 0, 0xFFFFFFFF, kMarkDepth);
      pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapBoss, cellX, cellY);
      break;
    case 6:
      // For town marks, colour carries the entry's index in the town table, not a colour. The
      // image is empty unless the mark was held at the border: inside, nothing is drawn here and
      // command 448 goes out; at the border the arrow is drawn and the command is 450.
      if (!image.empty()) c.Image(image, p.left, p.top, p.right, p.bottom, 0, 0xFFFFFFFF, kMarkDepth);
      pass.windows.SendWindowMsg(kZoomWnd, WindowMsg::Command, image.empty() ? 448 : 450, static_cast<intptr_t>(colour),
                                 p.left, p.top);
      break;
    case 7: c.Image(image, p.left, p.top, p.right, p.bottom, 0, colour, kMarkDepth); break;
    default: break;
  }
}

void MinimapMarks::Draw(const MinimapFrame& frame, OverlayCanvas& canvas, OverlayWindows& windows,
                        OverlayFacts& facts) {
  // Returning here also stops the clocks of this code: map marks are not counted down and old
  // compass marks are not removed.
  if (!windows.HasWindow(kZoomWnd) || frame.mapWidth <= 0 || frame.mapHeight <= 0) return;
  Pass pass{frame, canvas, windows, facts, MinimapBox::ForScreen(frame.screenWidth), {}, facts.NewInterface()};
  pass.window = MinimapTextureWindow(frame.playerX, frame.playerY, frame.mapWidth, frame.mapHeight,
                                     std::clamp(facts.MinimapZoom(), 1.0f, 4.0f));
  // Switched on for the map image alone. A return added before the matching call would leave it on
  // for later images.
  canvas.FullSizeImages(true);
  const MinimapBox& b = pass.box;
  canvas.Image(frame.imageName, b.left, b.top, b.right, b.bottom, 0, facts.MinimapColour(), kImageDepth,
               pass.window.uMin, pass.window.vMin, pass.window.uMax, pass.window.vMax);
  canvas.FullSizeImages(false);
  if (pass.newUi)
    DrawNewInterface(pass);
  else
    DrawClassic(pass);
}

// The marks belong to the facts object and are edited in place. Each is drawn before its count
// drops, so one with frames 3 shows in three passes, and a count runs down even while its mark
// lies outside the box.
void MinimapMarks::DrawMapMarks(Pass& pass) {
  std::map<uint32_t, MinimapMapMark>* marks = pass.facts.MapMarks();
  if (!marks) return;
  for (auto it = marks->begin(); it != marks->end();) {
    DrawMark(pass, it->second.x, it->second.y, 2, {}, 2, 0xFFFF0000, false);
    if (--it->second.frames <= 0)
      it = marks->erase(it);
    else
      ++it;
  }
}

void MinimapMarks::DrawTownMarks(Pass& pass, int limit) {
  if (!pass.facts.TownMarksShown()) return;
  for (int i = 0; i < limit; ++i) {
    TownInfoEntry entry;
    if (!pass.facts.TownInfo(pass.frame.mapName, i, entry)) break;
    // These tests end the walk instead of skipping the entry, so nothing after such an entry is
    // shown.
    if (entry.second.empty() || entry.kind == 8 || entry.kind == 9) break;
    DrawMark(pass, entry.x, entry.y, 6, {}, 6, static_cast<uint32_t>(i), true);
  }
}

void MinimapMarks::DrawClassic(Pass& pass) {
  const MinimapFrame& f = pass.frame;
  DrawMark(pass, f.playerX, f.playerY, 5, "유저인터페이스\\map\\map_arrow.bmp", 4, 0xFFFFFFFF, false);
  DrawMapMarks(pass);
  if (bossShown) DrawMark(pass, bossX, bossY, 6, "유저인터페이스\\map\\bossmonster.bmp", 5, 0xFFFFFFFF, true);
  // Without an end in the table the walk stops at the first empty entry.
  DrawTownMarks(pass, 1 << 16);
  DrawMemberMarksClassic(pass);
  DrawCompassMarks(pass);
}

// One counter runs through both lists, so guild numbers start after the party's: with 2 party and
// 3 guild marks they are 2 to 4. The counts are sent before the positions.
void MinimapMarks::DrawMemberMarksClassic(Pass& pass) {
  if (pass.windows.HasWindow(kMinimapWnd)) {
    pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMarkCount, 0, static_cast<intptr_t>(party.size()));
    pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMarkCount, 1, static_cast<intptr_t>(guild.size()));
  }
  int n = 0;
  for (const auto& [id, mark] : party) {
    DrawMark(pass, mark.x, mark.y, 2, {}, 2, mark.colour, false);
    pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMark, 0, n, mark.x, mark.y);
    ++n;
  }
  for (const auto& [id, mark] : guild) {
    // A guild member who is also in the party is shown once, as a party mark, but still uses up a
    // number.
    if (!party.count(id)) {
      DrawMark(pass, mark.x, mark.y, 2, {}, 1, mark.colour, false);
      pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMark, 1, n, mark.x, mark.y);
    }
    ++n;
  }
  for (const QuestNpcMark& q : questNpcs)
    if (q.icon != 0)
      DrawMark(pass, q.x, q.y, 4, Numbered("유저인터페이스\\basic_interface\\quest_%d.bmp", q.icon), 0, 0xFFFFFFFF,
               true);
  int sx = -1, sy = -1;
  // The cell starts at -1, so without a search result nothing is drawn.
  pass.facts.ShopSearchCell(sx, sy);
  if (sx > -1 && sy > -1)
    DrawMark(pass, sx, sy, 4, "유저인터페이스\\basic_interface\\search_store.bmp", 0, 0xFFFFFFFF, true);
}

void MinimapMarks::DrawNewInterface(Pass& pass) {
  const MinimapFrame& f = pass.frame;
  DrawTownMarks(pass, 100);
  for (const QuestNpcMark& q : questNpcs)
    if (q.icon != 0)
      DrawMark(pass, q.x, q.y, 4, Numbered("유저인터페이스\\dakkminimap\\quest_%d.bmp", q.icon), 0, 0xFFFFFFFF, true);
  if (pass.windows.HasWindow(kMinimapWnd)) {
    pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMarkCount, 0, static_cast<intptr_t>(party.size()));
    pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMarkCount, 1, static_cast<intptr_t>(guild.size()));
  }
  // The guild comes first here, so the party's numbers start at the guild's size, the reverse of
  // the classic layout.
  int n = 0;
  for (const auto& [id, mark] : guild) {
    if (!party.count(id)) {
      DrawMark(pass, mark.x, mark.y, 6, "유저인터페이스\\dakkminimap\\guild.bmp", 0, 0xFFFFFFFF, false);
      pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMark, 1, n, mark.x, mark.y);
    }
    ++n;
  }
  for (const auto& [id, mark] : party) {
    DrawMark(pass, mark.x, mark.y, 6,
             Numbered("유저인터페이스\\dakkminimap\\party_%d.bmp", GetPartyMarkIconIndex(mark.colour)), 0, 0xFFFFFFFF,
             false);
    pass.windows.SendWindowMsg(kMinimapWnd, WindowMsg::MapMark, 0, n, mark.x, mark.y);
    ++n;
  }
  DrawMark(pass, f.playerX, f.playerY, 8, "유저인터페이스\\dakkminimap\\map_arrow.tga", 4, 0xFFFFFFFF, false);
  DrawMapMarks(pass);
  DrawCompassMarks(pass);
  int sx = -1, sy = -1;
  pass.facts.ShopSearchCell(sx, sy);
  // Blinks on the frame clock: at 12700 the remainder is 700 and the mark shows, at 12300 it does
  // not.
  if (sx > -1 && sy > -1 && f.now % 1000 > 500)
    DrawMark(pass, sx, sy, 6, "유저인터페이스\\dakkminimap\\search_store.bmp", 0, 0xFFFFFFFF, true);
  DrawMark(pass, bossX, bossY, 6, "유저인터페이스\\dakkminimap\\bossmonster.bmp", 5, 0xFFFFFFFF, true);
}

void MinimapMarks::DrawCompassMarks(Pass& pass) {
  if (compass.empty()) return;
  const uint32_t now = pass.frame.now;
  // Ages are taken on the wrapping clock: a mark made just before the wrap
  // still lives its 15 seconds.
  std::erase_if(compass, [now](const auto& entry) {
    // Unsigned subtraction gives the right age across the wrap: created at 0xFFFFFF00 and read at
    // 0x100, a mark is 512 ms old. Permanent marks are kept whatever their age.
    return entry.second.permanent == 0 && now - entry.second.created > kCompassLifeMs;
  });
  for (const auto& [id, mark] : compass) {
    // Blinking counts from the mark's own creation, so a new one is visible at once: at age 2300
    // it shows, at 2700 it is skipped.
    if ((now - mark.created) % 1000 >= 500) continue;
    if (pass.newUi)
      DrawMark(pass, mark.x, mark.y, 6, "유저인터페이스\\dakkminimap\\compass.bmp", 7, mark.colour, false);
    else
      DrawMark(pass, mark.x, mark.y, 1, {}, 3, mark.colour, false);
  }
}
