// The minimap box: the texture window that follows the player, where marks
// land and how they are pinned to the edge, and one pass of each art set with
// the window messages that tell the minimap windows where things are.
#include "mode/game/overlay/Minimap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayOverlaysFakes.h"

using overlaytest::FakeFacts;
using overlaytest::RecordingCanvas;
using overlaytest::RecordingWindows;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct WindowCase {
  int cx, cy, wc, hc;
  float zoom;
  MinimapWindow expected;
};

TEST(MinimapTest, TheTextureWindowFollowsThePlayerAndStaysInsideTheImage) {
  const WindowCase cases[] = {
      {50, 50, 100, 100, 2.0f, {0.25f, 0.25f, 0.75f, 0.75f}},  // centred
      {5, 50, 100, 100, 2.0f, {0.0f, 0.25f, 0.5f, 0.75f}},     // west edge
      {95, 50, 100, 100, 2.0f, {0.5f, 0.25f, 1.0f, 0.75f}},    // east edge
      {50, 98, 100, 100, 2.0f, {0.25f, 0.0f, 0.75f, 0.5f}},    // north: v runs downwards
      {50, 2, 100, 100, 4.0f, {0.375f, 0.75f, 0.625f, 1.0f}},   // south, zoom 4
      {3, 97, 100, 100, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},       // zoom 1: the whole image
  };
  for (const WindowCase& c : cases) {
    const MinimapWindow w = MinimapTextureWindow(c.cx, c.cy, c.wc, c.hc, c.zoom);
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " zoom " << c.zoom);
    EXPECT_FLOAT_EQ(w.uMin, c.expected.uMin);
    EXPECT_FLOAT_EQ(w.vMin, c.expected.vMin);
    EXPECT_FLOAT_EQ(w.uMax, c.expected.uMax);
    EXPECT_FLOAT_EQ(w.vMax, c.expected.vMax);
    EXPECT_NEAR(w.uMax - w.uMin, 1.0f / c.zoom, 1e-6f);
  }
}

struct PlaceCase {
  const char* what;
  int wc, hc, cx, cy, s, kind;
  bool clamp, zoomed;  // zoomed: the window [0.25, 0.75] on both axes
  MinimapPlacement expected;
};

TEST(MinimapTest, MarksLandInTheBoxOrArePinnedToItsEdge) {
  const MinimapBox box = MinimapBox::ForScreen(640);  // 496..624 x 16..144
  const MinimapWindow half{0.25f, 0.25f, 0.75f, 0.75f};
  const PlaceCase cases[] = {
      {"the centre", 100, 100, 50, 50, 2, 2, false, false, {true, 558, 78, 562, 82, 0}},
      {"a wide map is centred vertically", 200, 100, 0, 0, 2, 2, true, false, {true, 496, 110, 500, 114, 1}},
      {"negative cells are not drawn", 100, 100, -1, 50, 2, 2, true, false, {false, 0, 0, 0, 0, 0}},
      {"outside and unpinned is dropped", 100, 100, 10, 50, 2, 2, false, true, {false, 0, 0, 0, 0, 0}},
      {"the player arrow is never dropped", 100, 100, 10, 50, 5, 4, false, true, {true, 452, 75, 462, 85, 0}},
      {"pinned west", 100, 100, 10, 50, 4, 0, true, true, {true, 496, 76, 504, 84, 1}},
      {"pinned east", 100, 100, 90, 50, 4, 0, true, true, {true, 616, 76, 624, 84, 2}},
      {"pinned north", 100, 100, 50, 90, 4, 0, true, true, {true, 556, 16, 564, 24, 3}},
      {"pinned south", 100, 100, 50, 10, 4, 0, true, true, {true, 556, 136, 564, 144, 4}},
      {"a corner: the horizontal side wins", 100, 100, 5, 95, 4, 0, true, true, {true, 496, 16, 504, 24, 1}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MinimapWindow window = c.zoomed ? half : MinimapWindow{};
    const MinimapPlacement p = PlaceMinimapMark(box, window, c.wc, c.hc, c.cx, c.cy, c.s, c.kind, c.clamp);
    EXPECT_EQ(p.drawn, c.expected.drawn);
    if (!p.drawn) continue;
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.right, c.expected.right);
    EXPECT_EQ(p.bottom, c.expected.bottom);
    EXPECT_EQ(p.side, c.expected.side);
  }
}

TEST(MinimapTest, PartyColoursPickTheirIcons) {
  const std::pair<uint32_t, int> cases[] = {{0xFF0A3278, 0}, {0xFF007878, 1}, {0xFF787878, 8},
                                            {0xFF000078, 9}, {0xFFFF3232, 15}, {0xFF323232, 16},
                                            {0x00000000, 16}};
  for (const auto& [colour, icon] : cases) EXPECT_EQ(GetPartyMarkIconIndex(colour), icon) << std::hex << colour;
}

// The quest NPC marks stay in NPC order with one entry each; a full list
// takes no new NPC but still changes the marks it holds.
TEST(MinimapTest, QuestNpcMarksKeepOneEntryPerNpcInNpcOrder) {
  MinimapMarks marks;
  auto ids = [&marks] {
    std::vector<uint32_t> out;
    for (const QuestNpcMark& q : marks.questNpcs) out.push_back(q.npcId);
    return out;
  };
  EXPECT_TRUE(marks.SetQuestNpc({30, 1, 2, 1, 2}));
  EXPECT_TRUE(marks.SetQuestNpc({10, 3, 4, 3, 0}));
  EXPECT_TRUE(marks.SetQuestNpc({20, 5, 6, 9999, 4}));
  EXPECT_TRUE(marks.SetQuestNpc({10, 7, 8, 2, 1}));
  EXPECT_EQ(ids(), (std::vector<uint32_t>{10, 20, 30}));
  EXPECT_EQ(marks.questNpcs[0].x, 7);
  EXPECT_EQ(marks.questNpcs[0].effect, 2);
  EXPECT_EQ(marks.questNpcs[0].icon, 1);

  for (uint32_t id = 100; marks.questNpcs.size() < MinimapMarks::kMaxQuestNpcs; ++id)
    ASSERT_TRUE(marks.SetQuestNpc({id, 0, 0, 1, 1}));
  EXPECT_FALSE(marks.SetQuestNpc({5, 0, 0, 1, 1}));
  EXPECT_TRUE(marks.SetQuestNpc({30, 9, 9, 1, 3}));
  EXPECT_EQ(marks.questNpcs.size(), MinimapMarks::kMaxQuestNpcs);
  EXPECT_EQ(marks.questNpcs.front().npcId, 10u);
  EXPECT_EQ(marks.questNpcs[2].icon, 3);
  marks.ResetForMap();
  EXPECT_TRUE(marks.questNpcs.empty());
}

class MinimapPassTest : public testing::Test {
 protected:
  MinimapFrame Frame() {
    MinimapFrame f;
    f.screenWidth = 640;
    f.mapWidth = f.mapHeight = 100;
    f.playerX = f.playerY = 50;
    f.playerAngle = 90.0f;
    f.imageName = "유저인터페이스\\map\\prt.bmp";
    f.now = now;
    return f;
  }
  void Draw() { marks.Draw(Frame(), canvas, windows, facts); }

  MinimapMarks marks;
  RecordingCanvas canvas;
  RecordingWindows windows;
  FakeFacts facts;
  uint32_t now = 1u << 20;
};

TEST_F(MinimapPassTest, NothingIsDrawnWithoutTheZoomWindow) {
  windows.open.erase(14);
  marks.SetPartyMark(1, 50, 50, 0xFF780000);
  Draw();
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_TRUE(windows.messages.empty());
}

TEST_F(MinimapPassTest, TheClassicPassDrawsTheImageThePlayerAndTheMembers) {
  marks.SetPartyMark(7, 50, 55, 0xFF780000);
  marks.SetGuildMark(7, 50, 55);  // in the party too: skipped, index used
  marks.SetGuildMark(9, 45, 50);
  Draw();
  // The image first, at full size, with the texture window; then the player
  // arrow turned by 180 - angle over its shadow.
  ASSERT_GE(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[0], "image 유저인터페이스\\map\\prt.bmp 496 16 624 144 a0 FFFFFFFF");
  EXPECT_EQ(canvas.calls[1], "image 유저인터페이스\\map\\map_arrow.bmp 553 73 567 89 a90 77333333");
  EXPECT_EQ(canvas.calls[2], "image 유저인터페이스\\map\\map_arrow.bmp 555 75 565 85 a90 FFFFFFFF");
  EXPECT_EQ(canvas.With("flat"),
            (std::vector<std::string>{"flat 557 70 563 76 99FFFFFF", "flat 558 71 562 75 FF780000"}));
  EXPECT_EQ(canvas.With("triangle"),
            (std::vector<std::string>{"triangle 554 80 3 AAFFFFFF", "triangle 554 80 2 FFFFA6D2"}));
  EXPECT_EQ(windows.messages,
            (std::vector<std::string>{"273:476 50 50 0 0", "invalidate 14", "273:479 0 1 0 0", "273:479 1 2 0 0",
                                      "273:478 0 0 50 55", "273:478 1 2 45 50"}));
  // The player's cell is told again only when it changes.
  windows.messages.clear();
  Draw();
  EXPECT_FALSE(Has(windows.messages, "273:476 50 50 0 0"));
}

TEST_F(MinimapPassTest, QuestAndBossMarksArePinnedWithTheirImages) {
  facts.zoom = 2.0f;
  marks.questNpcs.push_back({100, 5, 50, 0, 3});
  marks.questNpcs.push_back({101, 50, 52, 0, 0});  // no icon: not drawn
  marks.ShowBoss(95, 50);
  Draw();
  const std::vector<std::string> images = canvas.With("image");
  // The quest mark gets the west arrow; the boss keeps its own image at the east edge.
  EXPECT_TRUE(Has(images, "image 유저인터페이스\\basic_interface\\quest_arrow1.bmp 496 76 504 84 a0 FFFFFFFF"));
  EXPECT_TRUE(Has(images, "image 유저인터페이스\\map\\bossmonster.bmp 612 74 624 86 a0 FFFFFFFF"));
  EXPECT_EQ(images.size(), 5u);  // map, shadow, arrow, boss, quest
  EXPECT_TRUE(Has(windows.messages, "273:477 95 50 0 0"));
}

TEST_F(MinimapPassTest, MapMarksLive120FramesAndCompassMarksFifteenSeconds) {
  facts.mapMarks[3] = {120, 40, 40};
  marks.compass[1] = {60, 60, 0, 0xFF00FF00, now};
  marks.compass[2] = {60, 40, 1, 0xFF0000FF, now - 60000};  // permanent
  for (int i = 0; i < 119; ++i) Draw();
  EXPECT_EQ(facts.mapMarks.size(), 1u);
  Draw();
  EXPECT_TRUE(facts.mapMarks.empty());

  canvas.calls.clear();
  now += 15000;  // exactly 15 s: still there, in its shown half-second
  Draw();
  EXPECT_EQ(marks.compass.size(), 2u);
  EXPECT_EQ(canvas.With("flat").size(), 4u);  // two plus signs of two bars
  now += 600;   // past 15 s: erased; the permanent one is in its hidden half
  canvas.calls.clear();
  Draw();
  EXPECT_EQ(marks.compass.count(1), 0u);
  EXPECT_EQ(marks.compass.count(2), 1u);
  EXPECT_TRUE(canvas.With("flat").empty());
}

TEST_F(MinimapPassTest, TheNewInterfaceUsesItsIconsAndBlinksTheShopSearch) {
  facts.newUi = true;
  facts.shopX = 52, facts.shopY = 50;
  marks.SetPartyMark(7, 50, 55, 0xFF007800);
  marks.SetGuildMark(9, 45, 50);
  now = 1000000 + 400;
  Draw();
  std::vector<std::string> images = canvas.With("image");
  EXPECT_TRUE(Has(images, "image 유저인터페이스\\dakkminimap\\party_4.bmp 554 67 566 79 a0 FFFFFFFF"));
  EXPECT_TRUE(Has(images, "image 유저인터페이스\\dakkminimap\\guild.bmp 547 74 559 86 a0 FFFFFFFF"));
  EXPECT_TRUE(Has(images, "image 유저인터페이스\\dakkminimap\\map_arrow.tga 552 72 568 88 a90 FFFFFFFF"));
  auto shop = [&] {
    for (const std::string& i : canvas.With("image"))
      if (i.find("search_store") != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(shop());
  canvas.calls.clear();
  now = 1000000 + 501;
  Draw();
  EXPECT_TRUE(shop());
  // Guild entries come first in the new set; the index runs over both maps.
  EXPECT_TRUE(Has(windows.messages, "273:478 1 0 45 50"));
  EXPECT_TRUE(Has(windows.messages, "273:478 0 1 50 55"));
}

TEST_F(MinimapPassTest, TownMarksStopAtTheFirstEmptyOrGuideEntry) {
  facts.townMarks = true;
  facts.towns = {{"a", "tool shop", 50, 55, 1}, {"b", "inn", 45, 50, 2}, {"c", "guide", 40, 40, 8},
                 {"d", "later", 60, 60, 1}};
  Draw();
  EXPECT_TRUE(Has(windows.messages, "14:6 448 0 554 67"));
  EXPECT_TRUE(Has(windows.messages, "14:6 448 1 547 74"));
  EXPECT_EQ(std::count_if(windows.messages.begin(), windows.messages.end(),
                          [](const std::string& m) { return m.rfind("14:6", 0) == 0; }),
            2);
}

}  // namespace
