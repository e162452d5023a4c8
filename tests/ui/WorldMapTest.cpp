// The world map (window 140) and the minimap zoom window (14): a field map's
// click asks the navigation for the map without ".rsw", a dungeon's click
// lists its floors and a floor chosen there is searched (unless the world
// changed meanwhile), the world selector's choice, the quiet search that
// marks merged results, the party's spots; the airship routes and move-map
// arrows over a recording canvas; the minimap's zoom steps and facilities.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "state/ClientState.h"
#include "state/worldmap/WorldViewData.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/worldmap/UIMinimapZoomWnd.h"
#include "ui/worldmap/UIQyMapWnd.h"
#include "ui/worldmap/WorldMapRoutes.h"
#include "fakes/ui/worldmap/WorldMapPortsFakes.h"
#include "fakes/ui/worldmap/WorldMapRoutesFakes.h"

namespace {

using state::WorldViewRect;
using uitest::UiTest;
using worldmap::Point;

// The navigation as the world map sees it, recording what it is asked.
class FakeNavigation : public worldmap::FakeWorldMapNavigation {
 public:
  // The fields follow the parameters of SetSearchTarget, so a test can check the text, the kind
  // and the quiet flag of a recorded call one by one.
  struct Search {
    std::string text;
    int kind;
    bool quiet;
  };
  // Answers true whatever the text is and finds nothing by itself: a test that wants matches fills
  // results before it sends the search.
  bool SetSearchTarget(const std::string& text, int kind, bool quiet) override {
    searches.push_back({text, kind, quiet});
    return true;
  }
  std::vector<SearchResult> SearchResults() override { return results; }
  void SetDocked(bool d) override { docked = d; }
  bool Docked() override { return docked; }
  // Joins the arguments with spaces so that a test can compare one string: "prontera", 100 and 80
  // become "prontera 100 80".
  void StartNavigation(const std::string& map, int x, int y) override {
    guidance.push_back(map + " " + std::to_string(x) + " " + std::to_string(y));
  }
  std::vector<Search> searches;
  std::vector<SearchResult> results;
  std::vector<std::string> guidance;
  // Starts out true, so a test that later reads false knows that SetDocked was called with false
  // in between.
  bool docked = true;
};

// Group 100 holds two fields of 100 by 100 pixels side by side, group 5 the two floors of a
// dungeon. The clicks of the tests are chosen from these rectangles: (150, 150) lies in prontera,
// (410, 410) in the first floor, and (700, 50) in none of them.
state::WorldViewWorld FixtureWorld(const std::string& name) {
  state::WorldViewWorld world;
  world.name = name;
  world.imageName = "none.bmp";
  world.AddMap(100, {{100, 100, 200, 200}, "prontera.rsw", "Poring", "Lv1"});
  world.AddMap(100, {{200, 100, 300, 200}, "prt_fild01.rsw", "", ""});
  world.AddMap(5, {{400, 400, 420, 420}, "prt_sewb1.rsw", "B1", ""});
  // The second floor has an empty rectangle, yet the dungeon's floor list has to show it and a
  // choice of it has to work.
  world.AddMap(5, {{0, 0, 0, 0}, "prt_sewb2.rsw", "B2", ""});
  // back() is the last group of the list, so these two lines belong after the AddMap calls of
  // group 5; a further group added before them would receive the name and the rectangle instead.
  world.groups.back().rect = {430, 380, 500, 400};
  world.groups.back().name = "Sewers";
  return world;
}

class FakeWorldMapFacts : public worldmap::FakeWorldMapFacts {
 public:
  // Both worlds hold the same maps and differ in their name. A floor row that is valid in world 0
  // is therefore valid in world 1 too, and the test of a late floor choice can't pass just because
  // the map isn't found.
  FakeWorldMapFacts() {
    data.MutableWorlds().push_back(FixtureWorld("Midgard"));
    data.MutableWorlds().push_back(FixtureWorld("Other"));
  }
  // Hands out the test's own object by reference, so the test sees in data what the window changes
  // there, such as the current world's index.
  state::WorldViewData& Data() override { return data; }
  worldmap::WorldMapNavigation& Navigation() override { return navigation; }
  worldmap::ServiceMapLists& ServiceMaps() override { return lists; }
  // The rectangle of this map is 100 to 200 both ways, which puts the player's spot at (150, 150);
  // the head sprite test computes its corners from that centre.
  std::string CurrentMapName() override { return "prontera.rsw"; }
  std::string PlayerName() override { return "Me"; }
  std::vector<worldmap::PartyMemberSpot> PartyMembers() override { return members; }
  bool NewLook() override { return newLook; }
  std::string HeadSpriteName() override { return head; }
  state::WorldViewData data;
  bool newLook = false;
  std::string head;
  FakeNavigation navigation;
  worldmap::ServiceMapLists lists;
  std::vector<worldmap::PartyMemberSpot> members;
};

// The window is built over facts, so what a test wants to see when the map opens is set in facts
// before OpenMap. The pointer in map is good until the windows are removed; tests that loop call
// OpenMap again to renew it.
class WorldMapTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterComboBoxWindows(m.Registry());
  }
  // facts belongs to this class and is destroyed before the members of the base fixture. The
  // windows hold on to facts, so they have to go here, while it still exists.
  void TearDown() override { m.RemoveAllWindows(); }
  UIQyMapWnd* OpenMap() {
    map = Open(new UIQyMapWnd(facts), 800, 600);
    return map;
  }
  FakeWorldMapFacts facts;
  UIQyMapWnd* map = nullptr;
};

// The same point is used for the hover and the click. The recorded text is "prontera" although the
// map's file name is "prontera.rsw", because the navigation works with names without extension.
TEST_F(WorldMapTest, AFieldMapClickAsksTheNavigationForTheMapWithoutItsExtension) {
  OpenMap();
  map->OnMouseMove(150, 150);
  ASSERT_NE(map->Hover(), nullptr);
  EXPECT_EQ(map->Hover()->group, 100);
  map->OnLBtnUp(150, 150);
  ASSERT_EQ(facts.navigation.searches.size(), 1u);
  EXPECT_EQ(facts.navigation.searches[0].text, "prontera");
  EXPECT_EQ(facts.navigation.searches[0].kind, 0);
  EXPECT_FALSE(facts.navigation.searches[0].quiet);
  // The flag began as true, so false here shows that the click itself released the docking.
  EXPECT_FALSE(facts.navigation.docked);
  // Empty space: no hover record, and a click asks for nothing.
  map->OnMouseMove(700, 50);
  EXPECT_EQ(map->Hover(), nullptr);
  map->OnLBtnUp(700, 50);
  EXPECT_EQ(facts.navigation.searches.size(), 1u);
}

// The click at (410, 410) falls into the rectangle of floor B1, 400 to 420 both ways. It must open
// a list of both floors rather than search for B1, so the recorded searches stay empty until a row
// is chosen.
TEST_F(WorldMapTest, ADungeonClickListsItsFloorsAndAChosenFloorIsSearched) {
  OpenMap();
  map->OnLBtnUp(410, 410);
  EXPECT_EQ(map->FloorTexts(), (std::vector<std::string>{"B1", "B2"}));
  UIWindow* list = m.GetWindow(UIQyMapWnd::kFloorListWindow);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetHeight(), 32);
  EXPECT_TRUE(facts.navigation.searches.empty());
  map->SendMsg(list, WindowMsg::ChooseListRow, 2);  // past the list: ignored
  EXPECT_TRUE(facts.navigation.searches.empty());
  // Row 1 is the second floor, whose rectangle is empty: its name has to come from the listed
  // floors, since no position on the map leads to it.
  map->SendMsg(list, WindowMsg::ChooseListRow, 1);
  ASSERT_EQ(facts.navigation.searches.size(), 1u);
  EXPECT_EQ(facts.navigation.searches[0].text, "prt_sewb2");
}

// The floor list is opened in world 0 and its pointer kept, then the world is switched, and only
// after that does the list report a row. This order stands for a choice that arrives too late.
TEST_F(WorldMapTest, AFloorChoiceAfterTheWorldChangedIsIgnored) {
  OpenMap();
  map->OnLBtnUp(410, 410);
  UIWindow* list = m.GetWindow(UIQyMapWnd::kFloorListWindow);
  // The world selector's choice has the same message number: it switches worlds.
  map->SendMsg(map->WorldSelector(), WindowMsg::ChooseListRow, 1);
  // Index 1 is the world named "Other". Checking it first makes sure that the selector's message
  // was told apart from a floor choice, which carries the same number.
  EXPECT_EQ(facts.data.CurrentIndex(), 1);
  // Row 0 exists in both worlds, so the empty search list can only come from the check for the
  // changed world.
  map->SendMsg(list, WindowMsg::ChooseListRow, 0);
  EXPECT_TRUE(facts.navigation.searches.empty());
}

// A search can be started by the button's command or by the edit's default command; the test sends
// the first with an empty edit and the second with a text.
TEST_F(WorldMapTest, TheSearchButtonSearchesQuietlyAndMarksMergedResults) {
  OpenMap();
  map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kSearchButton);
  EXPECT_TRUE(facts.navigation.searches.empty());  // an empty edit searches nothing
  map->SearchEdit()->SetText("poring");
  // Set before the message is sent, because the fake navigation returns this list unchanged and
  // doesn't look at the text.
  facts.navigation.results = {{"prontera", 3}, {"prontera", 10000}, {"prt_sewb1", 5}};
  map->SendMsg(map->SearchEdit(), WindowMsg::DefaultCommand);
  ASSERT_EQ(facts.navigation.searches.size(), 1u);
  EXPECT_TRUE(facts.navigation.searches[0].quiet);
  // Three results leave one entry: the two for prontera are added up, 3 + 10000 = 10003, and
  // prt_sewb1 gets no entry of its own.
  ASSERT_EQ(facts.data.SearchResults().size(), 1u);
  EXPECT_EQ(facts.data.SearchResults()[0].value, 10003);
}

// A member gets a spot when both flags are true and the map is known. Bob fails by the first flag,
// Dan by the second and Cid by a map that the world lacks, which leaves Me and Ann, who share one
// spot with their names in party order.
TEST_F(WorldMapTest, PartyMembersOnOneMapShareASpotAndUnknownMapsGetNone) {
  facts.members = {{"Me", "prontera.rsw", true, true},   {"Ann", "prontera.rsw", true, true},
                   {"Bob", "prt_fild01.rsw", false, true}, {"Cid", "nowhere.rsw", true, true},
                   {"Dan", "prt_fild01.rsw", true, false}};
  OpenMap();
  ASSERT_EQ(map->PartySpots().size(), 1u);
  EXPECT_EQ(map->PartySpots()[0].names, (std::vector<std::string>{"Me", "Ann"}));
  facts.members.clear();  // no party: the player's own spot
  // The spots were worked out when the map opened; this message makes the window take up the
  // emptied member list.
  map->SendMsg(nullptr, WindowMsg::Refresh);
  ASSERT_EQ(map->PartySpots().size(), 1u);
  EXPECT_EQ(map->PartySpots()[0].names, (std::vector<std::string>{"Me"}));
}

// With the renewed art the player's spot shows the player's head sprite at its
// own size on the spot's centre, and the plain face when there is no sprite.
TEST_F(WorldMapTest, TheNewLookShowsThePlayersHeadOnTheCurrentMap) {
  uitest::AddCharacterFiles(h.Resources());
  // The plain face is 40 by 40, hence the 1600 pixels. Its size differs from the 16 of the head
  // sprite, so a draw's extent tells which of the two was shown.
  h.Screen().AddImage("유저인터페이스\\dakkMap\\wv_face1_2.bmp", 40, 40, std::vector<uint32_t>(1600, 0xFFFFFFFF));
  facts.newLook = true;
  // Counts the draws of one kind whose corners 0 and 3 span a square of the given size around
  // (150, 150). Size 16 means a corner at 142 and the opposite one at 158, size 40 means 130 and
  // 170. The vertex count is tested first so that shorter draws aren't indexed past their end.
  auto spotDraws = [&](const std::string& what, float size) {
    int n = 0;
    for (const uiharness::DrawRecord& d : h.Screen().Draws())
      if (d.what == what && d.vertices.size() >= 4 && d.vertices[0].x == 150.0f - size / 2 &&
          d.vertices[0].y == 150.0f - size / 2 && d.vertices[3].x == 150.0f + size / 2)
        ++n;
    return n;
  };
  // The three cases are a sprite that exists, no name at all, and a name without a file; the last
  // two must both fall back to the plain face.
  for (const char* head : {"head_1.spr", "", "missing.spr"}) {
    facts.head = head;
    OpenMap();
    h.Frame();
    const bool drawn = std::string(head) == "head_1.spr";
    // The two counts complement each other: the head replaces the face and isn't drawn on top of
    // it, so one of them is 1 and the other 0 in each turn.
    EXPECT_EQ(spotDraws("prim", 16), drawn ? 1 : 0) << head;
    EXPECT_EQ(spotDraws("image", 40), drawn ? 0 : 1) << head;
    m.RemoveAllWindows();
  }
}

// The labels grow in length from turn to turn, so the box is checked both for its size and for
// where it goes when it needs more room.
TEST_F(WorldMapTest, TheMonsterBoxCoversItsLabelLeftOfTheCloseButtonAndAClickOnTheLabelTogglesIt) {
  for (const char* label : {"Mobs", "Monsters (Tab)", "Show the monsters of every field (Tab)"}) {
    // The label has to be in the message table before the map opens, because the box is made with
    // its text and size at that time.
    h.SceneMessages({{2440, label}});
    OpenMap();
    UICheckBox* box = map->MonsterBox();
    ASSERT_NE(box, nullptr);
    const int textWidth = box->GetTextWidth(label, 0, 0, 12, false, false);
    EXPECT_GE(box->GetWidth(), textWidth + 3) << label;
    EXPECT_GE(box->GetHeight(), box->GetTextHeight(label, 0, 0, 12, false, false)) << label;
    // The close button stands 18 from the right edge: a box that fits
    // before it keeps its place 82 from the edge, a longer one ends 4 short
    // of the button.
    const int end = map->GetWidth() - 18 - 4;
    // In a window 800 wide the button's limit is 800 - 18 - 4 = 778 and the usual place is 718, so
    // a box up to 60 wide stays there. One of 100 doesn't fit and moves left to 778 - 100 = 678.
    const bool fits = map->GetWidth() - 82 + box->GetWidth() <= end;
    EXPECT_EQ(box->GetX(), fits ? map->GetWidth() - 82 : end - box->GetWidth()) << label;
    ASSERT_FALSE(map->MonsterDisplay());
    // Clicks 2 pixels inside the box's right end, at half its height, in screen coordinates:
    // window position plus box position. A box narrower than its label would miss this click.
    h.Click(map->GetX() + box->GetX() + box->GetWidth() - 2, map->GetY() + box->GetY() + box->GetHeight() / 2);
    EXPECT_TRUE(map->MonsterDisplay()) << label << ": the label's end is the box's";
    m.RemoveAllWindows();
  }
}

// --- routes and arrows ---

class RecordingCanvas : public worldmap::FakeWorldMapCanvas {
 public:
  struct Quad {
    std::string texture;
    Point p[4];
    uint32_t argb;
  };
  // Rectangles are dropped: the route and arrow tests look at quads, lines and labels.
  void SolidRect(int, int, int, int, uint32_t) override {}
  void TexturedRect(const std::string&, int, int, int, int, uint32_t) override {}
  // The corners arrive as a pointer to an array of the caller, so the four points are copied one
  // by one to remain valid after the call.
  void TexturedQuad(const std::string& texture, const Point corners[4], uint32_t argb) override {
    quads.push_back({texture, {corners[0], corners[1], corners[2], corners[3]}, argb});
  }
  void TexturedLine(const std::string& texture, Point, Point, int, uint32_t) override { lines.push_back(texture); }
  void StopLabel(const worldmap::Stop& stop) override { labels.push_back(stop.fileName); }
  // Compares the end of the texture name, so a test can give the bare file name whatever folder
  // stands in front. Each match adds 1, as true converts to 1.
  size_t Count(const std::string& suffix) const {
    size_t n = 0;
    for (const Quad& q : quads) n += q.texture.ends_with(suffix);
    return n;
  }
  std::vector<Quad> quads;
  std::vector<std::string> lines, labels;
};

// Four towns sit at the corners of a rectangle 400 wide and 300 high, which gives the legs between
// neighbours round lengths. izlude and ra_fild12 take the rectangle of einbroch, so a leg between
// these two has length 0.
state::WorldViewWorld AirshipWorld() {
  state::WorldViewWorld world;
  world.AddMap(100, {{0, 0, 20, 20}, "einbroch.rsw", "", ""});
  world.AddMap(100, {{400, 0, 420, 20}, "lighthalzen.rsw", "", ""});
  world.AddMap(100, {{400, 300, 420, 320}, "hugel.rsw", "", ""});
  world.AddMap(100, {{0, 300, 20, 320}, "yuno.rsw", "", ""});
  world.AddMap(100, {{0, 0, 20, 20}, "izlude.rsw", "", ""});
  world.AddMap(100, {{0, 0, 20, 20}, "ra_fild12.rsw", "", ""});
  return world;
}

// The name must be one of the world's maps, since the result of FindMap is used directly. Name and
// rectangle are filled in; the rest of the spot keeps its defaults.
state::WorldViewSpot HoverOn(const state::WorldViewWorld& world, const std::string& name) {
  state::WorldViewSpot spot;
  spot.fileName = name;
  spot.rect = world.FindMap(name)->rect;
  return spot;
}

std::vector<std::string> StopNames(const worldmap::AirshipRoute& route) {
  std::vector<std::string> names;
  for (const worldmap::Stop& s : route.Stops()) names.push_back(s.fileName);
  return names;
}

// The hovered town appears first and again at the end, which closes the loop: five names make four
// legs.
TEST(AirshipRoute, StopsStartAtTheHoveredTownAndAHoverElsewhereResetsTheRoute) {
  const state::WorldViewWorld world = AirshipWorld();
  worldmap::AirshipRoute route(1);
  route.SetLook(false);
  const state::WorldViewSpot hugel = HoverOn(world, "hugel.rsw");
  ASSERT_TRUE(route.BuildFor(&hugel, &world));
  EXPECT_EQ(StopNames(route), (std::vector<std::string>{"hugel.rsw", "lighthalzen.rsw", "einbroch.rsw", "yuno.rsw",
                                                         "hugel.rsw"}));
  // Moves the airship a little, so that there is progress which the later reset has to discard.
  route.Advance(0.1f);
  const state::WorldViewSpot yuno = HoverOn(world, "yuno.rsw");
  EXPECT_TRUE(route.BuildFor(&yuno, &world));  // still built from hugel while on the route
  // izlude is on the map but isn't a stop of route 1, so hovering it drops the route. The next
  // hover over yuno then builds a new one that begins there at leg 0.
  const state::WorldViewSpot outside = HoverOn(AirshipWorld(), "izlude.rsw");
  EXPECT_FALSE(route.BuildFor(&outside, &world));
  EXPECT_FALSE(route.Built());
  ASSERT_TRUE(route.BuildFor(&yuno, &world));
  EXPECT_EQ(route.Stops().front().fileName, "yuno.rsw");
  EXPECT_EQ(route.Leg(), 0);
}

// The airship flies 200 pixels a second: the first leg of 300 takes 1.5 seconds, the second of 400
// takes 2.
TEST(AirshipRoute, ALegOf400PixelsTakesTwoSecondsAndTheLastLegLoops) {
  const state::WorldViewWorld world = AirshipWorld();
  worldmap::AirshipRoute route(1);
  route.SetLook(false);
  const state::WorldViewSpot einbroch = HoverOn(world, "einbroch.rsw");
  ASSERT_TRUE(route.BuildFor(&einbroch, &world));  // einbroch -> yuno is 300 px, yuno -> hugel 400 px
  route.Advance(1.5f);
  EXPECT_FLOAT_EQ(route.Fraction(), 1.0f);
  // Reaching the end of a leg and starting the next are separate steps. This call still belongs to
  // leg 0, and the following one switches to leg 1 even though no time passes.
  route.Advance(0.01f);
  EXPECT_EQ(route.Leg(), 0);
  route.Advance(0.0f);  // past the leg's end: the next leg starts
  EXPECT_EQ(route.Leg(), 1);
  // One second covers 200 of the leg's 400 pixels, hence the fraction 0.5.
  route.Advance(1.0f);
  EXPECT_NEAR(route.Fraction(), 0.5f, 1e-4);
  route.Advance(1.0f);
  EXPECT_NEAR(route.Fraction(), 1.0f, 1e-4);
  // No airship icon once the leg's fraction has reached 1.
  RecordingCanvas canvas;
  route.Render(canvas);
  EXPECT_EQ(canvas.Count("wv_airplen32.bmp"), 0u);
  // One line for each of the four legs, and a label for each town once: the repeated start at the
  // end of the stops gets no second label.
  EXPECT_EQ(canvas.lines.size(), 4u);
  EXPECT_EQ(canvas.labels, (std::vector<std::string>{"einbroch.rsw", "hugel.rsw", "lighthalzen.rsw", "yuno.rsw"}));
  bool looped = false;
  // Advance reports true when the last leg passes over into the first. The limit of 20 steps is
  // ample for the 3.5 seconds of the two remaining legs and ends the loop with a failure if the
  // route doesn't wrap.
  for (int i = 0; i < 20 && !looped; ++i) looped = route.Advance(1.0f);
  EXPECT_TRUE(looped);
  EXPECT_EQ(route.Leg(), 0);
}

TEST(AirshipRoute, StopsOnOneSpotMakeLegsOfNoLengthThatDrawNothingAndDivideByNothing) {
  // izlude and ra_fild12 share a rectangle: that leg has no length.
  state::WorldViewWorld world = AirshipWorld();
  worldmap::AirshipRoute route(0);
  route.SetLook(true);
  const state::WorldViewSpot ra = HoverOn(world, "ra_fild12.rsw");
  ASSERT_TRUE(route.BuildFor(&ra, &world));  // ra_fild12 -> izlude -> yuno -> ra_fild12
  route.Advance(0.5f);
  EXPECT_TRUE(std::isfinite(route.Fraction()));
  // A leg without length counts as complete at once; dividing the distance flown by its length
  // would give no finite number.
  EXPECT_FLOAT_EQ(route.Fraction(), 1.0f);
  RecordingCanvas canvas;
  route.Render(canvas);
  // The corners are checked as well as the fraction, since a direction taken from two equal points
  // would also divide by 0.
  for (const RecordingCanvas::Quad& q : canvas.quads)
    for (const Point& p : q.p) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  route.Advance(0.5f);
  EXPECT_EQ(route.Leg(), 1);  // flown at once
}

// The leg runs from x = 0 to 1000 and the fraction is 0.5, so the tip is at 500 and the dashes
// have to lie between 400 and 500.
TEST(AirshipRoute, TheTrailShowsOnlyNearTheAirshipAndGrowsOpaqueTowardsIt) {
  RecordingCanvas canvas;
  worldmap::RenderAirshipLeg(canvas, {0, 0}, {1000, 0}, 16, 16, "trail", 20, "icon", 0.5f, 0xFFFFFFFF, 6);
  std::vector<uint32_t> alphas;
  for (const RecordingCanvas::Quad& q : canvas.quads)
    if (q.texture == "trail") {
      // The top byte of the colour is its alpha. The expected values rise by a fifth of 255 from
      // dash to dash: 51, 102, 153, 204.
      alphas.push_back(q.argb >> 24);
      EXPECT_GT(q.p[0].x, 500.0f - 100.0f);  // dash starts within 100 pixels behind the tip
      EXPECT_LT(q.p[2].x, 500.0f);
    }
  EXPECT_EQ(alphas, (std::vector<uint32_t>{0x33, 0x66, 0x99, 0xCC}));
  EXPECT_EQ(canvas.Count("icon"), 1u);
}

TEST(ServiceMapDisplay, ArrowsGrowForOneSecondAndRestartForAnotherTown) {
  state::WorldViewWorld world = AirshipWorld();
  worldmap::ServiceMapLists lists;
  lists.AddDestination("yuno.rsw", "hugel.rsw");
  // The same pair is added twice on purpose: the list keeps both, which gives two arrows, while
  // the label of hugel is drawn once.
  lists.AddDestination("yuno.rsw", "hugel.rsw");
  lists.AddDestination("yuno.rsw", "nowhere.rsw");
  lists.AddDestination("einbroch.rsw", "lighthalzen.rsw");
  worldmap::ServiceMapDisplay display;
  const state::WorldViewSpot yuno = HoverOn(world, "yuno.rsw");
  display.Update(&yuno, lists, &world, 0.4f);
  EXPECT_EQ(display.Destinations().size(), 2u);  // twice hugel; nowhere is on no world
  EXPECT_FLOAT_EQ(display.Progress(), 0.4f);
  // 0.4 + 0.8 would be 1.2; the progress stops at 1.
  display.Update(&yuno, lists, &world, 0.8f);
  EXPECT_FLOAT_EQ(display.Progress(), 1.0f);
  RecordingCanvas canvas;
  display.Render(canvas);
  EXPECT_EQ(canvas.Count("mapArrow_body.bmp"), 2u);
  EXPECT_EQ(canvas.Count("mapArrow_head.bmp"), 0u);  // full arrows have no heads
  EXPECT_EQ(canvas.labels, (std::vector<std::string>{"hugel.rsw"}));
  // The arrow touches the destination's border: its far corner lies on hugel's top edge.
  EXPECT_NEAR(canvas.quads[0].p[2].x, 400.0f, 1.0f);
  const state::WorldViewSpot einbroch = HoverOn(world, "einbroch.rsw");
  // The progress is 0.25 and not 1 because another town starts the arrows from 0 again.
  display.Update(&einbroch, lists, &world, 0.25f);
  EXPECT_FLOAT_EQ(display.Progress(), 0.25f);
  const state::WorldViewSpot hugel = HoverOn(world, "hugel.rsw");
  // hugel is a destination but has no destinations itself, so the display must empty its list and
  // its key rather than keep those of einbroch.
  display.Update(&hugel, lists, &world, 0.25f);
  EXPECT_TRUE(display.Destinations().empty());
  EXPECT_TRUE(display.Key().empty());
}

// --- the minimap zoom window ---

class FakeMinimapFacts : public worldmap::FakeMinimapZoomFacts {
 public:
  // Returned by reference, so what the window's buttons switch shows up in the test's own
  // settings.
  worldmap::MinimapSettings& Settings() override { return settings; }
  worldmap::WorldMapNavigation& Navigation() override { return navigation; }
  std::vector<worldmap::FacilityMark> Facilities() override { return marks; }
  std::string CurrentMapStem() override { return "prontera"; }
  bool NewLook() override { return newLook; }
  worldmap::MinimapSettings settings;
  FakeNavigation navigation;
  std::vector<worldmap::FacilityMark> marks;
  bool newLook = false;
};

TEST(MinimapZoom, ZoomStepsStayWithinOneAndFour) {
  const float in[] = {1.0f, 1.333333f, 1.777778f, 2.370370f, 3.160494f, 4.0f};
  for (int i = 0; i + 1 < 6; ++i) EXPECT_NEAR(UIMinimapZoomWnd::ZoomIn(in[i]), in[i + 1], 1e-4) << i;
  EXPECT_FLOAT_EQ(UIMinimapZoomWnd::ZoomIn(4.0f), 4.0f);
  const float out[] = {4.0f, 3.0f, 2.25f, 1.6875f, 1.265625f, 1.0f};
  for (int i = 0; i + 1 < 6; ++i) EXPECT_NEAR(UIMinimapZoomWnd::ZoomOut(out[i]), out[i + 1], 1e-4) << i;
}

class MinimapZoomTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  // As with the world map, the window refers to facts and must be gone before facts is destroyed.
  void TearDown() override { m.RemoveAllWindows(); }
  FakeMinimapFacts facts;
};

// The third mark has no icon and ends the list, so "Late" gets no button although it has an icon:
// two buttons for four marks.
TEST_F(MinimapZoomTest, FacilitiesEndAtTheFirstWithoutIconAndTheirButtonsGuide) {
  facts.marks = {{"Tool shop", "유저인터페이스\\Information\\shop.bmp", 150, 90},
                 {"Inn", "유저인터페이스\\Information\\inn.bmp", 100, 80},
                 {"Nothing", "", 0, 0},
                 {"Late", "late.bmp", 1, 1}};
  // Both icons exist in both folders, so the change of look further down finds a bitmap either
  // way.
  for (const char* name : {"유저인터페이스\\Information\\shop.bmp", "유저인터페이스\\dakkminimap\\shop.bmp",
                           "유저인터페이스\\Information\\inn.bmp", "유저인터페이스\\dakkminimap\\inn.bmp"})
    h.Resources().bitmaps[name] = std::make_shared<uiharness::SyntheticBitmap>(8, 8, [](int, int) { return 0xFF00FF00u; });
  auto* window = Open(new UIMinimapZoomWnd(facts), 128, 157);
  ASSERT_EQ(window->FacilityButtons().size(), 2u);
  EXPECT_EQ(window->MinimapButtons().size(), 5u);
  window->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kZoomIn);
  window->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kZoomIn);
  // Two steps from 1 give 4/3 * 4/3 = 1.777778.
  EXPECT_NEAR(m.MinimapZoom(), 1.777778f, 1e-4);
  window->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kFacilityButton);
  EXPECT_FALSE(facts.settings.facilitiesShown);
  // The offset is the mark's index: 1 is the inn at (100, 80). The command guides there even
  // though the facilities were switched off just before.
  window->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kFirstFacility + 1);
  EXPECT_EQ(facts.navigation.guidance, (std::vector<std::string>{"prontera 100 80"}));
  // The renewed look takes the edition's folder for looks 0 to 2 and back.
  facts.newLook = true;
  // Changing the flag alone isn't what the test relies on; this message makes the buttons take
  // their bitmaps anew.
  window->SendMsg(nullptr, WindowMsg::ArtChanged);
  UIBitmapButton* shop = window->FacilityButtons().at(0);
  EXPECT_EQ(shop->BitmapName(0), "유저인터페이스\\dakkminimap\\shop.bmp");
  facts.newLook = false;
  window->SendMsg(nullptr, WindowMsg::ArtChanged);
  // shop was fetched before this second change of art, so the buttons have to survive it and
  // merely exchange their bitmaps.
  EXPECT_EQ(shop->BitmapName(2), "유저인터페이스\\Information\\shop.bmp");
}

}  // namespace
