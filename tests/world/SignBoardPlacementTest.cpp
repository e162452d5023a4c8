// Sign boards placed into a world from a table run through a real script:
// only the current map's entries, each kind as its own object with its
// window, texts and lift; an entry whose table call fails is left out; the
// floating window's spot over its board.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "ResTestSupport.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "script/LuaBridge.h"
#include "world/signboards/SignBoardObjects.h"
#include "world/view/World.h"

namespace {

using signboards::C3DCooRendering;
using signboards::CIcon;

constexpr const char* kTable = R"(
SignBoardList = {
  { "", 0, 0, 0, 1, "board_default.bmp", "Welcome", "#9EBDFF" },
  { "sample", 4, 5, 5, 3, "sign.bmp" },
  { "boom", 0, 0, 0, 1 },
  { "Sample", 6, 7, 3, 2, "npc\\flag.spr" },
  { "SAMPLE", 8, 9, 0, 1, "유저인터페이스\\poster.bmp" },
  { "prontera", 1, 2, 0, 1, "elsewhere.bmp" },
}
function GetTableSizeForC(name) return #_G[name] end
function GetSignBoardListTable(i)
  local e = SignBoardList[i]
  if e[1] == "boom" then error("broken entry") end
  return e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]
end
)";

// Records what the boards ask of their windows.
class FakeWindows : public signboards::BoardWindows {
 public:
  struct Window {
    int32_t kind = 0, width = 0, height = 0, x = 0, y = 0;
    std::string image, text, colour;
  };
  int32_t Attach(int32_t kind) override {
    const int32_t handle = ++last;
    Window& window = windows[handle];
    window.kind = kind;
    window.width = kind == 3 ? 162 : 170;
    window.height = kind == 3 ? 36 : 170;
    return handle;
  }
  bool Size(int32_t handle, int32_t& width, int32_t& height) const override {
    auto it = windows.find(handle);
    if (it == windows.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
  }
  void Move(int32_t handle, int32_t x, int32_t y) override {
    if (auto it = windows.find(handle); it != windows.end()) it->second.x = x, it->second.y = y;
  }
  void SetImage(int32_t handle, const std::string& path) override { windows[handle].image = path; }
  void SetBoardText(int32_t handle, const std::string& text, const std::string& colour) override {
    windows[handle].text = text;
    windows[handle].colour = colour;
  }
  int32_t last = 0;
  std::map<int32_t, Window> windows;
};

class SignBoardPlacementTest : public ::testing::Test {
 protected:
  SignBoardPlacementTest() {
    lua.Open();
    std::string error;
    EXPECT_TRUE(lua.RunChunk(kTable, "signboards", &error)) << error;
    entries = signboards::LoadSignBoardTable(lua);
  }
  script::CLuaBridge lua;
  std::vector<signboards::SignBoardInfo> entries;
  ObjectSerials serials;
  CWorld world{WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials}}};
  FakeWindows windows;
};

}  // namespace

TEST_F(SignBoardPlacementTest, OnlyTheCurrentMapsBoardsStandInTheWorld) {
  const auto placed = signboards::PlaceSignBoards(entries, "sample.rsw", world, &windows);
  // The failing entry and the other map's board are not placed.
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(world.objects.size(), 3u);
  EXPECT_EQ(windows.windows.size(), 2u);

  auto* board = dynamic_cast<C3DCooRendering*>(placed[0]);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Kind(), signboards::kBoard);
  const FakeWindows::Window& boardWindow = windows.windows.at(board->Window());
  EXPECT_EQ(boardWindow.image, "유저인터페이스\\sign.bmp");
  EXPECT_EQ(boardWindow.text, "Welcome");  // the defaults entry's text and colour
  EXPECT_EQ(boardWindow.colour, "#9EBDFF");
  EXPECT_FLOAT_EQ(board->pos.y, -2.0f);  // the script's height 5 lifts it by 2 above the ground

  EXPECT_NE(dynamic_cast<CIcon*>(placed[1]), nullptr);  // a sprite gets no window
  EXPECT_FLOAT_EQ(placed[1]->pos.y, 0.0f);

  auto* poster = dynamic_cast<C3DCooRendering*>(placed[2]);
  ASSERT_NE(poster, nullptr);
  const FakeWindows::Window& posterWindow = windows.windows.at(poster->Window());
  EXPECT_EQ(posterWindow.image, "유저인터페이스\\poster.bmp");  // not prefixed twice
  EXPECT_TRUE(posterWindow.text.empty());                       // a bitmap takes no text
  EXPECT_FLOAT_EQ(poster->pos.y, 3.0f);
}

// On a 10 x 10 grid whose ground lies 20 units up (y grows downwards), a
// board stands at its cell's centre, lifted by the script's height minus 3
// above the ground; a cell outside the grid takes the ground as 0.
TEST_F(SignBoardPlacementTest, BoardsStandOverTheirCellsGround) {
  worldtest::MapFolder folder;
  std::vector<maptest::GatCell> cells(10 * 10);
  for (auto& c : cells)
    for (float& h : c.h) h = -20.0f;
  folder.Write("flat.gat", maptest::MakeGat(1, 2, 10, 10, cells));
  world.attr = folder.Resources().GetAs<C3dAttr>("flat.gat");
  ASSERT_NE(world.attr, nullptr);
  const std::vector<signboards::SignBoardInfo> table = {
      {4, 5, 2, "flat", signboards::kSprite, "", "", ""},
      {40, 50, 7, "flat", signboards::kSprite, "", "", ""},
  };
  const auto placed = signboards::PlaceSignBoards(table, "flat.rsw", world, &windows);
  ASSERT_EQ(placed.size(), 2u);
  float x = 0.0f, z = 0.0f;
  world.CellToWorld(4, 5, x, z);
  EXPECT_EQ(placed[0]->pos.x, x);
  EXPECT_EQ(placed[0]->pos.z, z);
  EXPECT_FLOAT_EQ(placed[0]->pos.y, -22.0f);
  EXPECT_FLOAT_EQ(placed[1]->pos.y, -7.0f);
  world.ClearObjects();
  world.attr = nullptr;
}

TEST_F(SignBoardPlacementTest, NoMapOrAnotherMapPlacesNothing) {
  for (const char* map : {"", "geffen.rsw", "sample.gat", "samples.rsw"}) {
    EXPECT_TRUE(signboards::PlaceSignBoards(entries, map, world, &windows).empty()) << map;
  }
  EXPECT_TRUE(world.objects.empty());
  EXPECT_TRUE(windows.windows.empty());
}

TEST_F(SignBoardPlacementTest, BoardsWithoutWindowsStayAndMoveNothing) {
  // Without the windows port, and after the window manager dropped a window.
  const auto placed = signboards::PlaceSignBoards(entries, "sample.rsw", world, nullptr);
  ASSERT_EQ(placed.size(), 3u);
  for (CRenderObject* object : placed) EXPECT_TRUE(object->OnProcess());

  auto gone = signboards::PlaceSignBoards(entries, "sample.rsw", world, &windows);
  windows.windows.clear();
  for (CRenderObject* object : gone) EXPECT_TRUE(object->OnProcess());
  EXPECT_TRUE(windows.windows.empty());
}

TEST_F(SignBoardPlacementTest, TheWindowFollowsItsBoardsScreenPoint) {
  const auto placed = signboards::PlaceSignBoards(entries, "sample", world, &windows);
  auto* board = dynamic_cast<C3DCooRendering*>(placed[0]);
  ASSERT_NE(board, nullptr);
  board->screenX = 320;
  board->screenY = 240;
  EXPECT_TRUE(board->OnProcess());
  // Centred across; lifted by 480 * 81 / 480 at the player's scale 1 (no player: 1).
  const FakeWindows::Window& window = windows.windows.at(board->Window());
  EXPECT_EQ(window.x, 320 - 81);
  EXPECT_EQ(window.y, 240 - 18 - 81);
}

TEST(SignBoardWindowSpot, CentredAndLiftedByTheScreenAndThePlayersScale) {
  const struct {
    int32_t sx, sy, w, h, screenHeight;
    float scale;
    int32_t x, y;
  } cases[] = {
      {320, 240, 162, 36, 480, 1.0f, 239, 141},
      {320, 240, 171, 35, 480, 1.0f, 235, 142},   // odd sizes halve down
      {400, 300, 162, 36, 600, 1.5f, 319, 130},   // lift 101 (600 * 81 / 480) * 1.5 = 151.5
      {400, 300, 162, 36, 768, 0.0f, 319, 282},   // no lift at scale 0
      {10, 10, 36, 36, 480, 0.5f, -8, -48},       // -8 - 40.5 truncates toward zero
  };
  for (const auto& c : cases) {
    const signboards::WindowSpot spot =
        signboards::FloatingWindowSpot(c.sx, c.sy, c.w, c.h, c.screenHeight, c.scale);
    EXPECT_EQ(spot.x, c.x) << c.sx << "," << c.sy << " " << c.w << "x" << c.h;
    EXPECT_EQ(spot.y, c.y) << c.sx << "," << c.sy << " " << c.w << "x" << c.h;
  }
}

// A sprite board loads the stem of its name (cut at the first ".") with
// ".spr" and ".act" and loops its base action's motions: one motion every
// 24 x the frame delay (2) milliseconds, wrapping after the third.
TEST(SignBoardIcon, LoopsTheBaseActionsMotionsAtTheFrameDelay) {
  platform::FakeClock clock;
  platform::ScopedClock scopedClock(&clock);
  worldtest::MapFolder folder;
  restest::SprIndexed image;
  image.w = image.h = 2;
  image.pixels.assign(4, 1);
  folder.Write("sprite/npc/post.spr", restest::MakeSpr(0x201, {image}, {}, std::vector<uint8_t>(1024, 0)));
  restest::ActSpec act;
  act.actions.push_back(std::vector<restest::ActMotionSpec>(3));
  act.delays = {2.0f};
  folder.Write("sprite/npc/post.act", restest::MakeAct(act));
  ObjectSerials serials;
  CIcon icon(ObjectContext{&serials, &folder.Resources()});
  icon.LoadSprite("npc\\post.spr");
  ASSERT_NE(icon.GetActRes(), nullptr);
  ASSERT_NE(icon.GetSprRes(), nullptr);
  EXPECT_FLOAT_EQ(icon.motionDelay, 2.0f);
  icon.motionStartTime = platform::GetTickMs();
  const struct {
    uint32_t elapsed;
    int32_t motion;
  } steps[] = {{0, 0}, {47, 0}, {48, 1}, {96, 2}, {143, 2}, {144, 0}, {48 * 7, 1}};
  uint32_t at = 0;
  for (const auto& step : steps) {
    clock.Advance(step.elapsed - at);
    at = step.elapsed;
    EXPECT_TRUE(icon.OnProcess());
    EXPECT_EQ(icon.curMotion, step.motion) << step.elapsed << " ms";
  }
}
