// The map name banner: a name that fits shows whole without hover text; a
// longer one is cut with "..." and keeps the whole name for hovering; a
// refresh outside the game mode leaves the shown name and clears the hover
// text; the banner lets clicks through and is not raised by them.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/mapbanner/UIMapNameWnd.h"

namespace {

using uitest::UiTest;

class FakeMap : public ui::MapNameFacts {
 public:
  bool GameRunning() override { return running; }
  std::string CurrentMapName() override { return name; }
  bool running = true;
  std::string name;
};

class MapNameWindowTest : public UiTest {
 protected:
  void TearDown() override { m.RemoveAllWindows(); }
  FakeMap map;
};

}  // namespace

TEST_F(MapNameWindowTest, LongNamesAreCutAndKeptForHovering) {
  auto* w = uiharness::Place(m, new UIMapNameWnd(map), 500, 159, 125, 25);
  EXPECT_TRUE(w->IsClickThrough());
  EXPECT_FALSE(w->IsRaisedOnClick());

  map.name = "Prontera";
  w->SendMsg(nullptr, WindowMsg::AddText);
  EXPECT_EQ(w->ShownName(), "Prontera");
  EXPECT_TRUE(w->FullName().empty());

  map.name = "The Long Winding Road of the Northern Glacier Fields";
  w->SendMsg(nullptr, WindowMsg::AddText);
  EXPECT_EQ(w->FullName(), map.name);
  ASSERT_GE(w->ShownName().size(), 3u);
  EXPECT_EQ(w->ShownName().substr(w->ShownName().size() - 3), "...");
  EXPECT_LT(w->ShownName().size(), map.name.size());

  // Outside the game mode: the name stays, the hover text goes.
  const std::string shown = w->ShownName();
  map.running = false;
  map.name = "Elsewhere";
  w->SendMsg(nullptr, WindowMsg::AddText);
  EXPECT_EQ(w->ShownName(), shown);
  EXPECT_TRUE(w->FullName().empty());
  w->OnDraw();
  w->DrawOverlay();
}
