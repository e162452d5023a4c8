// The navigation window (203): search and grouped results, the entry rows
// with their amount words, Navigationdata files (hostile lines included),
// the compact and full views, the target-map click and the map-position link
// that goes into the chat input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "CharacterFixtures.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "navigation/NaviHost.h"
#include "navigation/NaviMgr.h"
#include "navigation/UINavigationV4Wnd.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/controls/UIComboBox.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/navigation/UIListBox_NaviSearch.h"
#include "fakes/navigation/NaviHostFakes.h"

namespace {

using testsupport::ScopedCurrentDir;
using testsupport::TempDir;
using uitest::FakeChatWindow;
using uitest::UiTest;

class NavigationWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    navi.AddMap(std::make_unique<CNavi_Map>(0, "prontera", "Prontera Town", 300, 300, 5001));
    navi.AddMap(std::make_unique<CNavi_Map>(1, "prt_fild08", "Prontera Field", 200, 100, 5001));
    CNavi_Map* town = navi.Maps()[0].get();
    CNavi_Map* field = navi.Maps()[1].get();
    town->AddNpc(std::make_unique<CNavi_Object>(100, 55, "Kafra", nullptr, 150, 100, town));
    const struct {
      const char* name;
      int amount;
    } monsters[] = {{"Poring", 100}, {"Lunatic", 50}, {"Fabre", 20}, {"Pupa", 5}, {"Drops", 4}, {"Ghost", 0}};
    for (const auto& mob : monsters)
      field->AddMonster(std::make_unique<CNavi_Object>(300, mob.amount << 16, mob.name, mob.name, 1, 0, field));
  }
  void TearDown() override { m.RemoveAllWindows(); }

  UINavigationV4Wnd* Window() {
    auto* w = uiharness::Place(m, new UINavigationV4Wnd([this] { return &navi; }), 10, 10, 272, 338);
    m.RegisterWindowId(UINavigationV4Wnd::kWindowId, w);
    return w;
  }
  std::vector<std::string> Rows(const UIListBox_NaviSearch* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->RowCount(); ++i) rows.push_back(list->RowText(i));
    return rows;
  }

  // What the navigation reads outside itself; a test may hand it another.
  FakeNaviHost neutralHost;
  CNaviMgr navi{&neutralHost};
};

TEST_F(NavigationWindowTest, SearchGroupsResultsAndTheEntriesCarryAmountWords) {
  UINavigationV4Wnd* w = Window();
  w->SearchField()->SetText("prt_fild08");
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);
  ASSERT_EQ(w->ResultList()->RowCount(), 1);
  EXPECT_EQ(w->ResultList()->Kinds()[0], kNaviEntryMap);
  EXPECT_EQ(w->CountLabel()->Text(), "검색결과[1]");

  // Choosing the map's group lists the map and its monsters under it, each
  // with the word of its amount (none for 0).
  w->ResultList()->OnLBtnDown(5, 3);
  std::vector<std::string> rows = Rows(w->EntryList());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "Prontera Field");
  std::sort(rows.begin() + 1, rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"Prontera Field", "Drops (매우적음)", "Fabre (보통)", "Ghost",
                                            "Lunatic (많음)", "Poring (매우많음)", "Pupa (적음)"}));
  EXPECT_EQ(navi.GetSelected().kind, kNaviEntryMap);
  EXPECT_EQ(w->EntryList()->GetSelected(), 0);

  // An empty field searches nothing.
  w->SearchField()->SetText("");
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kSearch);
  EXPECT_EQ(w->ResultList()->RowCount(), 1);
}

TEST_F(NavigationWindowTest, AmountWordsByMonsterAmount) {
  const struct {
    int amount, message;
  } cases[] = {{100, 2449}, {250, 2449}, {99, 2450}, {50, 2450}, {49, 2451}, {20, 2451},
               {19, 2452}, {5, 2452},    {4, 2453},  {1, 2453},  {0, 0},     {-3, 0}};
  for (const auto& c : cases) EXPECT_EQ(UINavigationV4Wnd::AmountMessage(c.amount), c.message) << c.amount;
}

TEST_F(NavigationWindowTest, DataFileLinesAddCellsAndBadLinesAddNothing) {
  TempDir root;
  std::string file =
      "prontera\t150/180\tnice place\n"  // one cell entry, label " nice place"
      "prontera\n"                        // a map name alone
      "nowhere 10/10 x\n"                 // an unknown map
      "prontera 501/10 far\n"             // a cell above 500
      "prontera 1010 noslash\n"           // no slash
      "prt_fild08,12/34\r\n"              // CRLF: the cell still reads (12, 34)
      "prontera 20/30 last word\r\n";     // the label's last word keeps the carriage return
  // A line longer than 1023 bytes goes on as a line of its own after its first piece.
  file += "prontera 40/40 " + std::string(1023 - 15, 'a') + "prontera 7/8 tail\n";
  root.WriteFile("Navigationdata/places.txt", file);
  ScopedCurrentDir cwd(root.Path());
  UINavigationV4Wnd* w = Window();
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kDataFile);
  ASSERT_EQ(w->DataFileNames(), (std::vector<std::string>{"places.txt"}));
  ASSERT_TRUE(w->LoadDataFile(0));
  EXPECT_EQ(Rows(w->ResultList()), (std::vector<std::string>{"[1] nice place", "[1]prt_fild08",
                                                             "[1] last word\r", "[1] " + std::string(49 - 4, 'a'),
                                                             "[1] tail"}));
  ASSERT_EQ(navi.GetResultCount(), 5);
  EXPECT_EQ(navi.GetResult(0).x, 150);
  EXPECT_EQ(navi.GetResult(0).y, 180);
  EXPECT_EQ(navi.GetResult(1).x, 12);
  EXPECT_EQ(navi.GetResult(1).y, 34);
  EXPECT_EQ(navi.GetResult(4).x, 7);

  // An index outside the listing or a file gone meanwhile changes nothing.
  EXPECT_FALSE(w->LoadDataFile(1));
  EXPECT_FALSE(w->LoadDataFile(-1));
  std::filesystem::remove(root.Join("Navigationdata/places.txt"));
  EXPECT_FALSE(w->LoadDataFile(0));
  EXPECT_EQ(navi.GetResultCount(), 5);
}

TEST_F(NavigationWindowTest, DataFilePopupHeightFollowsTheFileCount) {
  const struct {
    int files, height;
  } cases[] = {{0, 0}, {1, 16}, {9, 144}, {10, 160}, {12, 160}};
  for (const auto& c : cases) {
    TempDir root;
    root.MakeDir("Navigationdata");
    for (int i = 0; i < c.files; ++i) root.WriteFile("Navigationdata/f" + std::to_string(i) + ".txt", "");
    root.WriteFile("Navigationdata/other.dat", "");
    ScopedCurrentDir cwd(root.Path());
    RegisterComboBoxWindows(m.Registry());
    UINavigationV4Wnd* w = Window();
    w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kDataFile);
    UIWindow* popup = m.GetWindow(WindowId::ComboBox);
    EXPECT_EQ(static_cast<int>(w->DataFileNames().size()), c.files);
    if (c.files == 0) {
      EXPECT_EQ(popup, nullptr);
    } else {
      ASSERT_NE(popup, nullptr) << c.files;
      EXPECT_EQ(popup->GetHeight(), c.height) << c.files;
      EXPECT_EQ(popup->GetWidth(), 160);
    }
    m.RemoveAllWindows();
  }
}

TEST_F(NavigationWindowTest, MinimiseAndMaximiseSwitchTheViewAndItsFade) {
  UINavigationV4Wnd* w = Window();
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kMinimise);
  EXPECT_TRUE(navi.compactWindow);
  EXPECT_EQ(w->GetWidth(), 134);
  EXPECT_EQ(w->GetHeight(), 61);
  EXPECT_EQ(w->GetTargetAlpha(), 170u);
  EXPECT_EQ(w->ResultList()->GetX(), -1000);  // hidden
  navi.windowHidden = true;
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kMaximise);
  EXPECT_FALSE(navi.compactWindow);
  EXPECT_FALSE(navi.windowHidden);
  EXPECT_TRUE(w->IsShown());
  EXPECT_EQ(w->GetWidth(), 272);
  EXPECT_EQ(w->GetHeight(), 338);
  EXPECT_EQ(w->GetTargetAlpha(), 255u);
  EXPECT_EQ(w->ResultList()->GetX(), 1);
  EXPECT_EQ(w->ResultList()->GetY(), 70);

  // Road icons: 1..8 change the button's art, others are ignored.
  h.Resources().bitmaps[uiharness::item_art::kUi + "navigation_interface3\\btn_roadIocn_select5_normal.bmp"] =
      uiharness::item_art::Block(30, 20, 0xFFFFFFFF, 0xFF000000);
  w->SendMsg(nullptr, WindowMsg::IconSet, 5);
  EXPECT_EQ(navi.iconSet, 5);
  EXPECT_NE(w->RoadIconButton()->BitmapName(0).find("btn_roadIocn_select5_normal.bmp"), std::string::npos);
  w->SendMsg(nullptr, WindowMsg::IconSet, 9);
  w->SendMsg(nullptr, WindowMsg::IconSet, 0);
  EXPECT_EQ(navi.iconSet, 5);
}

TEST_F(NavigationWindowTest, TargetMapClickGivesTheCell) {
  // A 200 x 100 map: the top-left corner of the picture lies above the map.
  const struct {
    int w, h, x, y;
    bool shared;
    int cx, cy;
  } cases[] = {
      {200, 100, 3, 46, false, 0, 150},   // above the map band
      {200, 100, 3, 46 + 199, true, 0, 0},  // bottom-left corner of the map band
      {200, 100, 3 + 132, 46 + 199, true, 99, 0},
      {100, 200, 3, 46 + 265, false, -50, 0},  // left of the map band
      {100, 100, 3 + 132, 46 + 132, true, 49, 50},
      {100, 100, 2, 100, false, 0, 0},  // left of the picture
      {100, 100, 3 + 267, 100, false, 0, 0},  // right of the picture
  };
  for (const auto& c : cases) {
    int cx = 0, cy = 0;
    const bool shared = UINavigationV4Wnd::CellFromClick(c.w, c.h, c.x, c.y, cx, cy);
    EXPECT_EQ(shared, c.shared) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    if (c.x >= 3 && c.x <= 269) {
      EXPECT_EQ(cx, c.cx) << c.x << "," << c.y;
      EXPECT_EQ(cy, c.cy) << c.x << "," << c.y;
    }
  }
}

TEST_F(NavigationWindowTest, SharedPositionsGoToTheChatInputAsNaviLinks) {
  EXPECT_EQ(UINavigationV4Wnd::MapPositionLink("prontera", 150, 180), "<NAVIL>prontera2q2U</NAVIL>");
  EXPECT_EQ(UINavigationV4Wnd::MapPositionLink("prontera", -1, -1), "<NAVIL>prontera" "g8" "g8" "</NAVIL>");
  // A coordinate past two base-62 digits is held at the last one that fits.
  EXPECT_EQ(UINavigationV4Wnd::MapPositionLink("prontera", 5000, 7),
            UINavigationV4Wnd::MapPositionLink("prontera", 3843, 7));

  auto* chat = new FakeChatWindow("chat", &log);
  m.Adopt(chat);
  chat->Create(300, 100);
  m.AddWindow(chat);
  m.SetNamedWindow(1, chat);
  m.RegisterWindowId(1, chat);
  uiharness::ProbeWindow* line = Child(chat, "line", 0, 80, 300, 20);
  line->focusable = true;
  chat->input = line;
  std::vector<std::string> received;
  line->onMessage = [&](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::InsertMapLink) received.push_back(reinterpret_cast<const char*>(a1));
    return 0;
  };

  // An NPC is shared at once with its cell, while the search field has the
  // focus: the link goes to the chat input, which is switched on.
  UINavigationV4Wnd* w = Window();
  m.SetFocusEdit(w->SearchField());
  navi.searchText = "Kafra";
  navi.RunSearch();
  w->FillResultList();
  ASSERT_EQ(w->ResultList()->RowCount(), 1);
  w->ResultList()->OnLBtnDown(5, 3);
  ASSERT_EQ(navi.GetSelected().kind, kNaviEntryNpc);
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kShare);
  EXPECT_EQ(received, (std::vector<std::string>{UINavigationV4Wnd::MapPositionLink("prontera", 150, 100)}));
  EXPECT_EQ(chat->toggles, 1);
  EXPECT_EQ(navi.windowPage, 0);

  // A map entry opens the target-map page with its hint; a click on the map shares the cell.
  received.clear();
  navi.searchText = "prt_fild08";
  navi.RunSearch();
  w->FillResultList();
  w->ResultList()->OnLBtnDown(5, 3);
  ASSERT_EQ(navi.GetSelected().kind, kNaviEntryMap);
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kShare);
  EXPECT_EQ(navi.windowPage, 2);
  EXPECT_TRUE(received.empty());
  EXPECT_GT(w->ShareHintDeadline(), 0u);
  w->OnLBtnUp(3, 46 + 199);
  EXPECT_EQ(received, (std::vector<std::string>{UINavigationV4Wnd::MapPositionLink("prt_fild08", 0, 0)}));
  w->OnLBtnUp(3, 46);  // above the map: nothing
  EXPECT_EQ(received.size(), 1u);
}

}  // namespace

namespace {

// The figure's layers as the client names them: body, head and headgear of
// the character fixtures (the head and the hat at the body's anchor).
class FigureHost : public FakeNaviHost {
 public:
  std::vector<NaviFigureLayer> NpcFigureLayers(const std::array<int32_t, 9>& look) override {
    asked.push_back(look);
    return layers;
  }
  std::vector<NaviFigureLayer> layers = {{"body_0_1.act", "body_0_1.spr", true, false, {}},
                                         {"head_1.act", "head_1.spr", false, true, {}},
                                         {"acc_10.act", "acc_10.spr", false, true, {}}};
  std::vector<std::array<int32_t, 9>> asked;
};

}  // namespace

// A selected NPC stands on the search page as a character figure built from
// its appearance: the host is asked for its layers, the body's first motion
// centred in the picture box places the figure, and the backdrop is centred
// on that origin moved 10 pixels down. Without a body layer there is no
// figure and the backdrop stays at the box's corner.
TEST_F(NavigationWindowTest, ASelectedNpcIsDrawnAsAFigureFromItsAppearance) {
  uitest::AddCharacterFiles(h.Resources());
  constexpr uint32_t kBackdrop = 0xFF12C034;
  h.Resources().bitmaps[ui_art::Ui("Anibackground.bmp")] = uiharness::item_art::Block(10, 10, kBackdrop, kBackdrop);
  FigureHost host;
  navi.SetHost(&host);
  CNavi_Object& kafra = *navi.Maps()[0]->Npcs()[0];
  kafra.appearance = {4, 1, 0, 1, 0, 10, 0, 0, 0};
  CNaviMgr::ReplayView view;
  view.selected = navi::ObjectEntry(kNaviEntryNpc, kafra);
  navi.RestoreReplayView(view);
  UINavigationV4Wnd* w = Window();
  navi.windowPage = 0;
  // The backdrop's top-left corner: the smallest x and y of its colour
  // (the page draws over parts of it).
  const auto backdropAt = [&] {
    const uint32_t* p = w->GetSurface()->GetPixels();
    std::pair<int, int> corner{-1, -1};
    for (int y = 0; y < w->GetHeight(); ++y)
      for (int x = 0; x < w->GetWidth(); ++x)
        if ((p[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF) == (kBackdrop & 0xFFFFFF)) {
          if (corner.first < 0 || x < corner.first) corner.first = x;
          if (corner.second < 0 || y < corner.second) corner.second = y;
        }
    return corner;
  };
  w->OnDraw();
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_EQ(host.asked[0], kafra.appearance);
  // The body (20 x 34, its clip at (-10, -34) from the feet) centred in the
  // 116 x 116 box at (147, 45): feet at (147 + 58, 45 + 75), 10 down: y 130;
  // the 10 x 10 backdrop centred there.
  EXPECT_EQ(backdropAt(), std::pair(200, 125));
  host.layers.erase(host.layers.begin());  // no body
  w->OnDraw();
  EXPECT_EQ(backdropAt(), std::pair(147, 45));
  host.layers.clear();  // names that cannot be built: no layers
  w->OnDraw();
  EXPECT_EQ(backdropAt(), std::pair(147, 45));
}

// The figure wears the palettes the host names for its layers: a body palette
// and a hair palette change the figure's colours, a palette whose colours are
// the sprite's own changes nothing, and a palette that is missing leaves the
// sprite's own colours.
TEST_F(NavigationWindowTest, TheNpcFigureWearsItsBodyAndHairPalettes) {
  uitest::AddCharacterFiles(h.Resources());
  FigureHost host;
  host.layers.pop_back();  // body and head
  navi.SetHost(&host);
  CNavi_Object& kafra = *navi.Maps()[0]->Npcs()[0];
  kafra.appearance = {4, 1, 2, 1, 2, 0, 0, 0, 0};
  CNaviMgr::ReplayView view;
  view.selected = navi::ObjectEntry(kNaviEntryNpc, kafra);
  navi.RestoreReplayView(view);
  UINavigationV4Wnd* w = Window();
  navi.windowPage = 0;
  const auto box = [&](const std::string& body, const std::string& hair) {
    host.layers[0].palette = body;
    host.layers[1].palette = hair;
    w->OnDraw();
    const uint32_t* p = w->GetSurface()->GetPixels();
    std::vector<uint32_t> pixels;
    for (int y = 45; y < 45 + 116; ++y)
      for (int x = 147; x < 147 + 116; ++x) pixels.push_back(p[size_t(y) * size_t(w->GetWidth()) + size_t(x)]);
    return pixels;
  };
  const std::vector<uint32_t> own = box("", "");
  const std::vector<NaviFigureLayer> layers = host.layers;
  host.layers.clear();
  ASSERT_NE(box("", ""), own);  // the figure shows at all
  host.layers = layers;
  EXPECT_EQ(box("cloth_1.pal", ""), own);  // the sprite's own colours as a file
  EXPECT_EQ(box("no_such.pal", "no_such.pal"), own);
  const std::vector<uint32_t> clothed = box("cloth_2.pal", "");
  const std::vector<uint32_t> dyed = box("", "hair_2.pal");
  EXPECT_NE(clothed, own);
  EXPECT_NE(dyed, own);
  EXPECT_NE(dyed, clothed);
  EXPECT_NE(box("cloth_2.pal", "hair_2.pal"), clothed);
}

namespace {

// The selected object's own sprite: job names and the sprite files that exist.
class SpriteHost : public FigureHost {
 public:
  std::string JobName(int32_t job) override {
    auto it = names.find(job);
    return it == names.end() ? std::string() : it->second;
  }
  bool ResourceExists(const std::string& name) override { return files.count(name) != 0; }
  std::map<int32_t, std::string> names;
  std::set<std::string> files;
};

}  // namespace

// The info sprite of a selected NPC or monster is the job name of its value:
// an NPC looks in the NPC folder first, a monster in the monster folder; the
// first folder holding both the spr and the act gives the pair; a negative
// value or a job without files gives none.
TEST_F(NavigationWindowTest, TheSelectedObjectsOwnSpriteIsLookedUpByItsJobName) {
  SpriteHost host;
  host.names = {{55, "kafra"}, {0, "poring"}};
  navi.SetHost(&host);
  CNavi_Object& kafra = *navi.Maps()[0]->Npcs()[0];  // value 55
  CNavi_Object& poring = *navi.Maps()[1]->Monsters()[0];  // class 0 in the low 16 bits
  const struct {
    CNavi_Object* object;
    int kind;
    std::vector<std::string> files;
    std::string stem;  // "" for none
  } cases[] = {
      {&kafra, kNaviEntryNpc, {"npc\\kafra.spr", "npc\\kafra.act", "몬스터\\kafra.spr", "몬스터\\kafra.act"}, "npc\\kafra"},
      {&kafra, kNaviEntryNpc, {"몬스터\\kafra.spr", "몬스터\\kafra.act"}, "몬스터\\kafra"},
      {&kafra, kNaviEntryNpc, {"npc\\kafra.spr", "몬스터\\kafra.spr", "몬스터\\kafra.act"}, "몬스터\\kafra"},
      {&kafra, kNaviEntryNpc, {"npc\\kafra.spr"}, ""},
      {&poring, kNaviEntryMonster, {"npc\\poring.spr", "npc\\poring.act", "몬스터\\poring.spr", "몬스터\\poring.act"}, "몬스터\\poring"},
      {&poring, kNaviEntryMonster, {"npc\\poring.spr", "npc\\poring.act"}, "npc\\poring"},
  };
  for (const auto& c : cases) {
    host.files = std::set<std::string>(c.files.begin(), c.files.end());
    CNaviMgr::ReplayView view;
    view.selected = navi::ObjectEntry(c.kind, *c.object);
    navi.RestoreReplayView(view);
    EXPECT_EQ(navi.InfoPanel(), 2);
    EXPECT_EQ(navi.InfoSpr(), c.stem.empty() ? "" : c.stem + ".spr") << c.files.size();
    EXPECT_EQ(navi.InfoAct(), c.stem.empty() ? "" : c.stem + ".act") << c.files.size();
  }
  // No job name: no sprite.
  host.names.clear();
  navi.UpdateSelectedInfo();
  EXPECT_TRUE(navi.InfoSpr().empty());
}

// A monster, and an NPC whose appearance has job 0, show their own sprite
// fitted into the picture box (no layers are asked for) with the backdrop
// centred on it; without a sprite the backdrop stays at the box's corner.
TEST_F(NavigationWindowTest, AMonsterAndAJobZeroNpcShowTheirOwnSprite) {
  uitest::AddCharacterFiles(h.Resources());
  constexpr uint32_t kBackdrop = 0xFF12C034;
  h.Resources().bitmaps[ui_art::Ui("Anibackground.bmp")] = uiharness::item_art::Block(10, 10, kBackdrop, kBackdrop);
  h.Resources().sprites["npc\\kafra.spr"] = h.Resources().sprites["body_0_1.spr"];
  h.Resources().actions["npc\\kafra.act"] = h.Resources().actions["body_0_1.act"];
  h.Resources().sprites["몬스터\\poring.spr"] = h.Resources().sprites["body_0_0.spr"];
  h.Resources().actions["몬스터\\poring.act"] = h.Resources().actions["body_0_0.act"];
  SpriteHost host;
  host.names = {{55, "kafra"}, {0, "poring"}};
  host.files = {"npc\\kafra.spr", "npc\\kafra.act", "몬스터\\poring.spr", "몬스터\\poring.act"};
  navi.SetHost(&host);
  UINavigationV4Wnd* w = Window();
  navi.windowPage = 0;
  const auto backdropAt = [&] {
    const uint32_t* p = w->GetSurface()->GetPixels();
    std::pair<int, int> corner{-1, -1};
    for (int y = 0; y < w->GetHeight(); ++y)
      for (int x = 0; x < w->GetWidth(); ++x)
        if ((p[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF) == (kBackdrop & 0xFFFFFF)) {
          if (corner.first < 0 || x < corner.first) corner.first = x;
          if (corner.second < 0 || y < corner.second) corner.second = y;
        }
    return corner;
  };
  const auto select = [&](int kind, const CNavi_Object& object) {
    CNaviMgr::ReplayView view;
    view.selected = navi::ObjectEntry(kind, object);
    navi.RestoreReplayView(view);
    w->OnDraw();
  };
  // The 20 x 34 sprite fitted into the 116 x 116 box at (147, 45): its feet
  // at (147 + 58, 45 + 75), the 10 x 10 backdrop centred there.
  CNavi_Object& kafra = *navi.Maps()[0]->Npcs()[0];
  kafra.appearance = {0, 1, 2, 1, 2, 0, 0, 0, 0};
  select(kNaviEntryNpc, kafra);
  EXPECT_TRUE(host.asked.empty());
  EXPECT_EQ(backdropAt(), std::pair(200, 115));
  select(kNaviEntryMonster, *navi.Maps()[1]->Monsters()[0]);
  EXPECT_EQ(backdropAt(), std::pair(200, 115));
  host.files.clear();  // no sprite files
  select(kNaviEntryMonster, *navi.Maps()[1]->Monsters()[0]);
  EXPECT_EQ(backdropAt(), std::pair(147, 45));
}

namespace {

// The share hint's strip lets the map show through: its white art is drawn
// at alpha 0x66 over the map box (here its grey), not copied over it.
TEST_F(NavigationWindowTest, TheShareHintsStripIsTranslucentWhiteOverTheMap) {
  h.Resources().bitmaps[ui_art::Ui("navigation_interface3\\back.bmp")] =
      std::make_shared<uiharness::SyntheticBitmap>(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  UINavigationV4Wnd* w = Window();
  navi.searchText = "prt_fild08";
  navi.RunSearch();
  w->FillResultList();
  w->ResultList()->OnLBtnDown(5, 3);
  ASSERT_EQ(navi.GetSelected().kind, kNaviEntryMap);
  w->SendMsg(nullptr, WindowMsg::Command, UINavigationV4Wnd::kShare);
  ASSERT_EQ(navi.windowPage, 2);
  h.Frame();
  int ax = 0, ay = 0;
  w->GetAbsolutePos(&ax, &ay);
  // The map box above the strip shows what lies under it.
  const uint32_t under = h.Screen().Picture().At(ax + 20, ay + 260);
  uint32_t blended = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    blended |= (0x66 + ((under >> shift) & 0xFF) * (255 - 0x66) / 255) << shift;
  EXPECT_EQ(h.Screen().Picture().At(ax + 20, ay + 290) & 0xFFFFFFu, blended);
}

}  // namespace
