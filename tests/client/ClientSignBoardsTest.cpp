// The sign boards in the composed client: a bitmap board and a text board of
// the data table float their windows beneath every other window over their
// cells once the map is entered, a move within the same map leaves one window
// per board, and a map change removes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/signboards/SignBoardWnds.h"
#include "world/signboards/SignBoardObjects.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

// The table as the data folder writes it: entry 1 holds the defaults; then a
// bitmap and a text board on "field" and a board of another map.
constexpr const char* kBoardQuery = R"(
function GetSignBoardListTable(i)
  local e = SignBoardList[i]
  if e == nil then return "", 0, 0, 0, 1 end
  return e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]
end
function GetTableSizeForC(name) return #_G[name] end
)";
constexpr const char* kBoards = R"(
SignBoardList = {
  { "", 0, 0, 3, 1, "signboard\\icon_info.bmp", "", "255,255,255" },
  { "field", 6, 14, 3, 1, "signboard\\shop.bmp" },
  { "field", 9, 14, 3, 3, "signboard\\icon_tool.bmp", "Tool dealer", "255,128,0" },
  { "elsewhere", 20, 20, 3, 3, "signboard\\icon_tool.bmp", "Not here", "0,0,255" },
}
)";

struct BoardWindowsShown {
  std::vector<CBmpObjWnd*> bitmaps;
  std::vector<CSignBoardWnd*> boards;
};

BoardWindowsShown Shown(UIWindowMgr& manager) {
  BoardWindowsShown out;
  for (UIWindow* w : manager.Windows()) {
    if (auto* b = dynamic_cast<CBmpObjWnd*>(w)) out.bitmaps.push_back(b);
    if (auto* b = dynamic_cast<CSignBoardWnd*>(w)) out.boards.push_back(b);
  }
  return out;
}

class ClientSignBoardsTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    dir_.WriteFile("data/other.rsw", dir_.ReadFile("data/field.rsw"));
    dir_.WriteFile("data/LuaFiles514/Lua Files/SignBoardList_F.lua", kBoardQuery);
    dir_.WriteFile("data/LuaFiles514/Lua Files/SignBoardList.lua", kBoards);
    // As the start-up chain does.
    client.State().LoadLuaDataFiles();
    ASSERT_NE(client.State().m_luaBridge, nullptr);
  }
  void TearDown() override {
    for (auto& mode : modes_) {
      client.GetShell().modes.currentMode = nullptr;
      client.GetShell().modes.modeType = 0;
      if (auto* game = dynamic_cast<CGameMode*>(mode.get())) game->OnExit();
    }
  }
  // A game mode made running and entered on a map, as the mode runner does.
  CGameMode* Enter(const char* map) {
    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    std::unique_ptr<CMode> mode = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    if (!game) return nullptr;
    shell.modes.currentMode = game;
    shell.modes.modeType = 1;
    game->OnInit(map);
    modes_.push_back(std::move(mode));
    return game;
  }
  std::vector<signboards::C3DCooRendering*> BoardObjects(CGameMode& game) {
    std::vector<signboards::C3DCooRendering*> out;
    for (CGameObject* object : game.World()->objects)
      if (auto* board = dynamic_cast<signboards::C3DCooRendering*>(object)) out.push_back(board);
    return out;
  }
  std::vector<std::unique_ptr<CMode>> modes_;
};

TEST_F(ClientSignBoardsTest, BoardWindowsFloatOverTheirCellsUntilTheMapChanges) {
  roottest::ClientNullRenderer null(client, 640, 480);
  UIWindowMgr& manager = client.WindowManager();
  CGameMode* game = Enter("field.rsw");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);

  BoardWindowsShown shown = Shown(manager);
  ASSERT_EQ(shown.bitmaps.size(), 1u);
  ASSERT_EQ(shown.boards.size(), 1u);
  CBmpObjWnd* bitmap = shown.bitmaps[0];
  CSignBoardWnd* board = shown.boards[0];
  EXPECT_NE(bitmap->Image().find("signboard\\shop.bmp"), std::string::npos);
  ASSERT_NE(board->Label(), nullptr);
  EXPECT_EQ(board->Label()->FullText(), "Tool dealer");
  EXPECT_EQ(board->Colour(), (signboards::TextColour{255, 128, 0}));
  // Beneath every other window.
  const auto& order = manager.Windows();
  for (UIWindow* w : order) {
    if (w == bitmap || w == board) continue;
    EXPECT_GT(std::distance(order.begin(), std::find(order.begin(), order.end(), w)),
              std::distance(order.begin(), std::find(order.begin(), order.end(), static_cast<UIWindow*>(board))));
  }

  // A few frames: the world projects the boards and their windows follow.
  for (int i = 0; i < 3; ++i) {
    clock_.Advance(40);
    game->OnUpdate();
  }
  std::vector<signboards::C3DCooRendering*> objects = BoardObjects(*game);
  ASSERT_EQ(objects.size(), 2u);
  for (signboards::C3DCooRendering* object : objects) {
    UIWindow* window = object->Kind() == signboards::kBitmap ? static_cast<UIWindow*>(bitmap) : board;
    SCOPED_TRACE(testing::Message() << object->Kind() << " at " << object->screenX << "," << object->screenY);
    EXPECT_GT(object->screenX, 0);
    EXPECT_LT(object->screenX, 640);
    // Centred across over the board's point and lifted above it.
    EXPECT_EQ(window->GetX(), object->screenX - window->GetWidth() / 2);
    EXPECT_LT(window->GetY() + window->GetHeight() / 2, object->screenY);
  }
  // The two boards stand on different cells: their windows are apart.
  EXPECT_NE(bitmap->GetX() + bitmap->GetWidth() / 2, board->GetX() + board->GetWidth() / 2);

  // A move within the same map rebuilds the world: one window per board still.
  client.State().SetMapName("field");
  std::vector<uint8_t> move = {0x91, 0x00};
  const std::string gat = "field.gat";
  move.insert(move.end(), gat.begin(), gat.end());
  move.resize(2 + 16, 0);
  move.insert(move.end(), {12, 0, 14, 0});
  Deliver(move);
  shown = Shown(manager);
  EXPECT_EQ(shown.bitmaps.size(), 1u);
  EXPECT_EQ(shown.boards.size(), 1u);
  EXPECT_EQ(BoardObjects(*game).size(), 2u);

  // Another map without boards: the windows are gone, and the old boards'
  // frames reach no window.
  CGameMode* other = Enter("other.rsw");
  ASSERT_NE(other, nullptr);
  shown = Shown(manager);
  EXPECT_TRUE(shown.bitmaps.empty());
  EXPECT_TRUE(shown.boards.empty());
  EXPECT_TRUE(BoardObjects(*other).empty());
  for (signboards::C3DCooRendering* object : BoardObjects(*game)) EXPECT_TRUE(object->OnProcess());
}

// The lift of a board window above its point grows with the player's screen
// scale (the one the player's own drawing keeps), not with the board's depth.
TEST_F(ClientSignBoardsTest, BoardLiftFollowsPlayerScale) {
  roottest::ClientNullRenderer null(client, 640, 480);
  CGameMode* game = Enter("field.rsw");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  CGameActor* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  clock_.Advance(40);
  game->OnUpdate();
  std::vector<signboards::C3DCooRendering*> objects = BoardObjects(*game);
  ASSERT_FALSE(objects.empty());
  for (float scale : {1.0f, 2.0f, 0.5f}) {
    player->screenScale = scale;
    for (signboards::C3DCooRendering* object : objects) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", kind " << object->Kind());
      ASSERT_TRUE(object->OnProcess());
      const BoardWindowsShown shown = Shown(client.WindowManager());
      ASSERT_FALSE(shown.bitmaps.empty());
      ASSERT_FALSE(shown.boards.empty());
      UIWindow* window = object->Kind() == signboards::kBitmap ? static_cast<UIWindow*>(shown.bitmaps[0])
                                                                : static_cast<UIWindow*>(shown.boards[0]);
      // The lift at a 480-line screen is 81 pixels at scale 1.
      EXPECT_EQ(window->GetY(), static_cast<int>(static_cast<float>(object->screenY - window->GetHeight() / 2) -
                                                 81.0f * scale));
    }
  }
}

}  // namespace
