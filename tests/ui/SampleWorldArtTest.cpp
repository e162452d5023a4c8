// The sample world holds the art of the windows a player reaches: each scene
// below draws real windows over the sample world's folder, and no picture a
// window asks for may be missing there (the client shows a box for each and
// draws the window blank). The marks over the figures (emotions, status
// marks, the time overlay's digits), the item collection's book, the book
// window's buttons, a pet's accessory and every cart are sprites with every
// action the client plays; the mailbox's item shadows are faint. The
// tables the client reads (the tips, the reputations, the chat tabs, the
// world map's, the damage skins' with their previews) load through the
// client's own readers, the book the local server
// opens is there, and the faces it loads from font files of its own are fonts. And no folder of
// the sample world holds two names that differ only in case: the client's
// resolver takes the first it meets, so one of the two could not be found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SampleWorld.h"
#include "TempDir.h"
#include "3dlib/text/FontCache.h"
#include "contents/repute/ReputeMgr.h"
#include "contents/tipbox/TipBoxMgr.h"
#include "fakes/script/ScriptHostFakes.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"
#include "mode/game/GameModeObjects.h"
#include "mode/game/overlay/PlayOverlays.h"
#include "platform/FileSystem.h"
#include "platform/text/Font.h"
#include "script/ContentScript.h"
#include "script/LuaBridge.h"
#include "state/worldmap/WorldViewData.h"
#include "ui/book/BookText.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace uitest {
namespace {

// The scenes of the windows the sample world's server and a player's keys open,
// and those the map packets open: the NPC talk and trade, the renewed NPC
// dialog, chat, trade, party, guild, quests, styling, roulette, attendance,
// refining, reputation, the battleground queue, the party search, the macro
// checks and the small notices; and the login road's windows: the login, the
// server and character choices, the character making window, the PIN keypad,
// the rename window and the unified server's character choice; the signs over
// players (chat rooms, shops); and the windows of the menu and the map's keys:
// the game options and the quit, restart and rebirth windows, the minimap in
// both looks and its zoomed window, mail, the adventurer agency, achievements,
// the tips, the quest windows, the equipment window and its damage skins, the
// swap set, the hot-key guide, the replay windows, the companions' windows, the
// item comparison, the choice box, the clan window, both cash shops, the
// synthesis box, the navigation, the pet's evolution and the graphic settings;
// the item window's renewed look with a swap set, the private airship's
// payments, the grade enchant, the world map and the basic window's button
// panel.
constexpr const char* kPlayerScenes[] = {
    "npc-talk",       "npc-trade",          "npc-cash-trade",  "quest-dialog",   "quest-dialog-menu", "quest-tracker",
    "chat-window",    "chat-korean",        "chat-room",       "whispers",       "exchange",          "mini-party",
    "party-settings", "messenger",          "guild",           "guild-storage-log", "styling-shop",   "styling-favourites",
    "dress-room",     "roulette",           "attendance",      "macro-check",    "macro-reporter",    "captcha",
    "notices",        "small-windows",      "small-panels",    "inventory",      "storage",           "store-search",
    "vending",        "shortcut-bar",       "skill-tree",      "skill-list",     "status-windows",    "status-edition",
    "sign-boards",    "actor-signs",        "route-list",         "sns-sharing",     "accept-dialogs", "frame-art",         "barter",
    "refining",       "entry-queue",        "party-booking",   "reputation",        "login-window",
    "server-choice",  "character-choice",   "login-controls",  "login-prompts",  "option-windows",
    "minimap",        "minimap-edition",    "minimap-zoom",    "mail",           "mail-search",       "agency",
    "achievements",   "achievement-tabs",   "tips",            "quest-window",   "quest-detail",      "equipment",
    "swap-set",       "character-windows",  "hotkey-guide",    "info-windows",   "companion-windows",
    "item-description", "choice-box",       "clan",            "cash-shop",      "old-cash-shop",     "synthesis-box",
    "skill-windows",  "guild-pages",        "navigation",      "navigation-figures", "pet-evolution",
    "graphic-settings", "enchant",          "enchant-perfect", "inventory-renewal", "private-airship",
    "grade-enchant",  "world-map",          "system-windows",
};

// Pictures of a scene's own making that the sample world has no use for:
// the towns' facility marks (its towns list none), an achievement without an
// icon name and the pictures of the scene's own tips.
constexpr std::pair<const char*, const char*> kSceneOwn[] = {
    {"minimap", "\\Information\\"},      {"minimap-edition", "\\Information\\"},
    {"minimap-zoom", "\\Information\\"}, {"achievements", "\\icon_.bmp"},
    {"achievement-tabs", "\\icon_.bmp"},   {"tips", "\\tipbox\\tip_"},
};
bool IsSceneOwn(const std::string& scene, const std::string& name) {
  for (const auto& [own, part] : kSceneOwn)
    if (scene == own && name.find(part) != std::string::npos) return true;
  return false;
}

// Pictures of the scenes' own content rather than of the windows: the items,
// skills, guild skills and maps a scene makes up that the sample world has
// no counterpart of (a scene that shows one of the sample's own items,
// skills, jobs or maps names it as the sample does, and its picture must be
// there), and the pictures a scene gives its own sample controls (named
// without a folder).
constexpr const char* kSceneContent[] = {
    // Items: a wing, a white potion, gear, the style shop's goods, stones,
    // the reform's materials and a gem.
    "item\\wing.bmp", "item\\하얀포션.bmp", "item\\hood.bmp", "item\\ring.bmp", "item\\guard.bmp",
    "item\\sandals.bmp", "item\\cape.bmp", "item\\cap.bmp", "item\\5101.bmp", "item\\5102.bmp",
    "item\\5103.bmp", "item\\5104.bmp", "item\\5105.bmp", "item\\5201.bmp", "item\\5202.bmp",
    "item\\5301.bmp", "item\\redstone.bmp", "item\\bluestone.bmp", "item\\yellowstone.bmp",
    "item\\etel.bmp", "item\\etel2.bmp", "item\\dust.bmp", "item\\gem.bmp",
    // Skills the sample's job has none of, and the guild's skills.
    "item\\sm_twohand.bmp", "item\\sm_recovery.bmp", "item\\sm_endure.bmp", "item\\am_berserkpitcher.bmp",
    "item\\hlif_brain.bmp", "item\\hlif_change.bmp", "item\\AL_INCAGI.bmp", "item\\AC_DOUBLE.bmp",
    "item\\GD_10000.bmp", "item\\GD_10001.bmp", "item\\GD_10002.bmp", "item\\GD_10003.bmp",
    // Maps whose names the windows write (the minimap's and the navigation's).
    "map\\prontera.bmp", "map\\izlude.bmp", "map\\prt_fild08.bmp",
};
bool IsContentPicture(const std::string& name) {
  if (name.find('\\') == std::string::npos) return true;
  for (const char* own : kSceneContent) {
    const std::string tail = std::string("\\") + own;
    if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

class SampleWorldArt : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir;
    std::string error;
    ASSERT_TRUE(sampleworld::WriteSampleWorld(dir_->Join("game"), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string World() { return dir_->Join("game"); }
  static testsupport::TempDir* dir_;
};
testsupport::TempDir* SampleWorldArt::dir_ = nullptr;

TEST_F(SampleWorldArt, TheWindowsAPlayerReachesFindEveryPictureTheyAskFor) {
  for (const char* name : kPlayerScenes) {
    const uiharness::Scenario* scenario = uiharness::FindScenario(name);
    ASSERT_NE(scenario, nullptr) << name;
    uiharness::UiHarness h(scenario->width, scenario->height);
    ASSERT_TRUE(h.UseWorld(World()));
    scenario->run(h);
    std::vector<std::string> missing;
    for (const std::string& picture : h.World()->Missing())
      if (!IsContentPicture(picture) && !IsSceneOwn(name, picture)) missing.push_back(picture);
    EXPECT_TRUE(missing.empty()) << name << " asks for " << testing::PrintToString(missing);
  }
}

// A file of the sprite folder ("folder\\name.act") read through the client's
// resolver; empty when it is missing.
std::vector<uint8_t> ReadSpriteFile(const std::string& world, const std::string& file) {
  testsupport::ScopedCurrentDir cwd(world);
  std::vector<uint8_t> bytes;
  const auto path = platform::ResolveExisting("data\\sprite\\" + file, platform::NameSource::Internal);
  if (!path) return bytes;
  std::ifstream in(*path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return bytes;
}

// The sprite and action of a sprite name ("folder\\name"); false when either
// is missing or does not load.
bool LoadSprite(const std::string& world, const std::string& name, CActRes& act, CSprRes& spr) {
  const std::vector<uint8_t> actBytes = ReadSpriteFile(world, name + ".act"),
                             sprBytes = ReadSpriteFile(world, name + ".spr");
  return !actBytes.empty() && !sprBytes.empty() && act.LoadFromMemory(name.c_str(), actBytes.data(), actBytes.size()) &&
         spr.LoadFromMemory(name.c_str(), sprBytes.data(), sprBytes.size());
}

TEST_F(SampleWorldArt, TheMarksOverTheFiguresHoldEveryActionTheClientPlays) {
  // The highest action of each mark sprite the message effects play.
  std::map<std::string, int> highest;
  for (int kind = 0; kind <= 70; ++kind) {
    const MsgEffectLook look = MsgEffectLookOf(kind, DamageSkin{});
    const std::string stem = look.act.substr(0, look.act.size() - 4);
    if (stem.find("emotion") != std::string::npos || stem.find("Status-") != std::string::npos)
      highest[stem] = std::max(highest[stem], look.action);
  }
  ASSERT_EQ(highest.size(), 4u) << "the emotions and the three status marks";
  // Every cart a merchant may pull, grown or baby (the sprite of one, the
  // motions of the other).
  for (int kind = 0; kind <= 70; ++kind) {
    const MsgEffectLook look = MsgEffectLookOf(kind, DamageSkin{});
    if (look.type != 3) continue;
    const std::vector<uint8_t> sprBytes = ReadSpriteFile(World(), look.spr), actBytes = ReadSpriteFile(World(), look.act);
    CActRes act;
    CSprRes spr;
    EXPECT_TRUE(!sprBytes.empty() && spr.LoadFromMemory(look.spr.c_str(), sprBytes.data(), sprBytes.size())) << look.spr;
    EXPECT_TRUE(!actBytes.empty() && act.LoadFromMemory(look.act.c_str(), actBytes.data(), actBytes.size())) << look.act;
  }
  highest[kTimeFont] = 10;  // the digits and the colon
  highest["book\\책읽기"] = 0;
  for (const char* button : {"책갈피", "책왼쪽", "책오른쪽", "책닫기"}) highest[std::string("book\\") + button] = 2;
  highest["몬스터\\chocho_방독면"] = 15;  // a pet's sixteen actions
  for (const auto& [name, action] : highest) {
    CActRes act;
    CSprRes spr;
    ASSERT_TRUE(LoadSprite(World(), name, act, spr)) << name;
    EXPECT_GT(int(act.GetActionCount()), action) << name;
    for (size_t a = 0; a < act.GetActionCount(); ++a) EXPECT_GT(act.GetMotionCount(uint32_t(a)), 0) << name;
  }
}

// A file of the game folder (a client's name) read through the client's
// resolver; empty when it is missing.
std::string ReadGameFile(const std::string& world, const std::string& name) {
  testsupport::ScopedCurrentDir cwd(world);
  const auto path = platform::ResolveExisting(name, platform::NameSource::Internal);
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The chat-tab lists the scripts fill.
struct ChatTabServices : script::FakeGameServices {
  script::SubChatTabList lists[2];
  script::SubChatTabList* ChatTabList(int which) override { return &lists[which == 0 ? 0 : 1]; }
};

TEST_F(SampleWorldArt, TheTablesAndFontsTheClientReadsLoadThroughItsOwnReaders) {
  const std::string world = World();
  // A font file names its family.
  const auto font = [&](const std::string& bytes) -> std::string {
    const testsupport::TempDir copy;
    copy.WriteFile("face", bytes);
    return platform::GetFontFileFamilyName(copy.Join("face")).has_value() ? "" : "is no font";
  };
  // Each check answers what is wrong with the file's bytes (empty: nothing).
  struct Case {
    const char* file;
    std::function<std::string(const std::string& bytes)> check;
  };
  const Case cases[] = {
      {CTipBoxMgr::kSourceFile,
       [&](const std::string& bytes) -> std::string {
         CTipBoxMgr tips;
         if (!script::LoadContentTableBytes(bytes, "tipbox", tips.Table())) return "does not load";
         if (tips.Tips().size() < 3) return "holds fewer than three tips";
         for (const auto& [id, tip] : tips.Tips()) {
           if (!tip.listed || tip.title.empty() || tip.pages.empty()) return "tip " + std::to_string(id) + " is bare";
           tips.SelectTip(id, {});
           if (tips.imagePath.find(".bmp") == std::string::npos || ReadGameFile(world, "data\\texture\\" + tips.imagePath).empty())
             return "tip " + std::to_string(id) + " has no picture " + tips.imagePath;
         }
         return {};
       }},
      {CReputeMgr::kInfoFile,
       [&](const std::string& bytes) -> std::string {
         CReputeMgr reputes;
         std::string error;
         const std::string groups = ReadGameFile(world, CReputeMgr::kGroupFile);
         if (!reputes.LoadReputeInfoBytes({bytes.begin(), bytes.end()}, nullptr, &error)) return "does not load: " + error;
         if (!reputes.LoadReputeGroupBytes({groups.begin(), groups.end()}, nullptr, &error))
           return "its groups do not load: " + error;
         if (reputes.GetGroupNames().empty()) return "holds no group";
         size_t grouped = 0;
         for (const std::string& group : reputes.GetGroupNames()) grouped += reputes.GetGroupReputes(group).size();
         if (reputes.Count() < 2 || grouped != reputes.Count()) return "not every reputation is in a group";
         return {};
       }},
      {"data\\LuaFiles514\\Lua Files\\ChatWndInfo\\ChatWndInfo.lua",
       [&](const std::string& bytes) -> std::string {
         ChatTabServices services;
         CLuaBridge bridge(nullptr, &services);
         bridge.Open();
         const std::string walker = ReadGameFile(world, "data\\LuaFiles514\\Lua Files\\ChatWndInfo\\ChatWndInfo_F.lua");
         std::string error;
         if (!bridge.RunChunk(bytes, "ChatWndInfo", &error) || !bridge.RunChunk(walker, "ChatWndInfo_F", &error))
           return "does not run: " + error;
         const script::SubChatTabList& docked = services.lists[0];
         if (docked.size() < 2 || !services.lists[1].empty()) return "docks fewer than two tabs";
         // The first tab shows every kind of line; each tab some.
         for (const auto& [index, tab] : docked) {
           const int kinds = int(std::count(std::begin(tab.options), std::end(tab.options), 1));
           if (tab.name.empty() || kinds == 0 || (index == 0 && kinds != 22)) return "tab " + tab.name + " is bare";
         }
         return {};
       }},
      // The world map's five tables: one world whose picture is there, with
      // both of the sample's maps on it, each inside its field.
      {"data\\LuaFiles514\\Lua Files\\worldviewdata\\worldviewdata_list.lua",
       [&](const std::string&) -> std::string {
         script::FakeGameServices services;
         CLuaBridge bridge(nullptr, &services);
         bridge.Open();
         for (const char* file : {"Language", "list", "table", "f", "Info"}) {
           const std::string name = std::string("worldviewdata_") + file;
           const std::string text =
               ReadGameFile(world, "data\\LuaFiles514\\Lua Files\\worldviewdata\\" + name + ".lua");
           std::string error;
           if (text.empty()) return name + " is missing";
           if (!bridge.RunChunk(text, name.c_str(), &error)) return name + " does not run: " + error;
         }
         state::WorldViewData data;
         std::string errors;
         data.ReadTables(bridge, {[](const std::string&) { return true; }, [&](const std::string& e) { errors += e; }});
         if (!errors.empty()) return "reads with errors: " + errors;
         if (data.Worlds().size() != 1) return "holds " + std::to_string(data.Worlds().size()) + " worlds";
         const state::WorldViewWorld& only = data.Worlds().front();
         if (ReadGameFile(world, "data\\texture\\유저인터페이스\\" + only.imageName).empty())
           return "its picture " + only.imageName + " is missing";
         for (const char* map : {"sample.rsw", "sample_snow.rsw"}) {
           int group = -1;
           const state::WorldViewMap* found = only.FindMapAndGroup(&group, map);
           if (!found) return std::string("does not place ") + map;
           const state::WorldViewRect& field = only.groups[size_t(group)].rect;
           if (!only.groups[size_t(group)].IsField() || found->rect.left < field.left || found->rect.top < field.top ||
               found->rect.right > field.right || found->rect.bottom > field.bottom)
             return std::string(map) + " lies outside its field";
         }
         return {};
       }},
      // The damage skins: each skin's preview text names its picture, the
      // art folder included, with ".bmp" left off.
      {"data\\LuaFiles514\\Lua Files\\Common.lua",
       [&](const std::string& bytes) -> std::string {
         script::FakeGameServices services;
         CLuaBridge bridge(nullptr, &services);
         bridge.Open();
         std::string error;
         if (!bridge.RunChunk(bytes, "Common", &error)) return "does not run: " + error;
         int32_t count = 0;
         if (!bridge.Call("GetDamageSkinSize", ">d", &count) || count < 2) return "counts fewer than two skins";
         for (int32_t skin = 0; skin < count; ++skin) {
           std::string name, preview;
           if (!bridge.Call("GetDamageSkinName", "d>ss", skin, &name, &preview) || name.empty())
             return "skin " + std::to_string(skin) + " has no name";
           if (ReadGameFile(world, "data\\texture\\" + preview + ".bmp").empty())
             return "skin " + std::to_string(skin) + " has no picture " + preview + ".bmp";
         }
         return {};
       }},
      // The book the local server has the player read.
      {"data\\book\\7400.txt",
       [](const std::string& bytes) -> std::string {
         const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
         return book::HasColourLine(bytes) && book::PageCount(int(lines) - 1) == 2 ? "" : "is not a book of two pages";
       }},
      {PrivateFaceFile(false), font}, {PrivateFaceFile(true), font},
  };
  for (const Case& c : cases) {
    const std::string bytes = ReadGameFile(world, c.file);
    ASSERT_FALSE(bytes.empty()) << c.file << " is missing";
    EXPECT_EQ(c.check(bytes), "") << c.file;
  }
}

// The pixels (0xRRGGBB) of row y (counted from the top) of a 24-bit BMP of
// the interface folder read through the client's resolver; empty when the
// file is missing or not such a picture.
std::vector<uint32_t> InterfaceBmpRow(const std::string& world, const std::string& name, int y) {
  testsupport::ScopedCurrentDir cwd(world);
  const auto path = platform::ResolveExisting("data\\texture\\유저인터페이스\\" + name, platform::NameSource::Internal);
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return {};
  const int width = int(u32(18)), height = int(u32(22));
  if (y < 0 || y >= height) return {};
  const size_t stride = (size_t(width) * 3 + 3) / 4 * 4, row = u32(10) + stride * size_t(height - 1 - y);
  if (row + size_t(width) * 3 > b.size()) return {};
  std::vector<uint32_t> pixels;
  for (int x = 0; x < width; ++x)
    pixels.push_back(uint32_t(b[row + 3 * x + 2]) << 16 | uint32_t(b[row + 3 * x + 1]) << 8 | b[row + 3 * x]);
  return pixels;
}

// The character list's page buttons carry their arrow in every look, the
// "off" one (shown while there is no page that way) too: the row through a
// button's middle holds an ink besides its face and frame.
TEST_F(SampleWorldArt, TheCharacterListsPageButtonsCarryTheirArrows) {
  for (const char* side : {"left", "right"})
    for (const char* look : {"_off", "_on", "_over", "_press"}) {
      const std::string name = std::string("select_character_ver3\\bt_") + side + look + ".bmp";
      const std::vector<uint32_t> middle = InterfaceBmpRow(World(), name, 16);
      ASSERT_EQ(middle.size(), 16u) << name;
      // Inside the two-pixel frame the face is one colour across a row.
      const std::vector<uint32_t> inside(middle.begin() + 2, middle.end() - 2);
      const std::set<uint32_t> colours(inside.begin(), inside.end());
      EXPECT_GE(colours.size(), 2u) << name << " shows no arrow";
    }
}

// The book window's page buttons point the way they turn: the previous
// page's arrow ("book left") has its tip at the left, the next page's at the
// right, in each of the three looks. The tip is the column of the arrow's ink
// that holds the fewest pixels.
TEST_F(SampleWorldArt, TheBooksPageButtonsPointTheWayTheyTurn) {
  const struct {
    const char* sprite;
    bool tipLeft;
  } cases[] = {{"book\\책왼쪽", true}, {"book\\책오른쪽", false}};
  for (const auto& c : cases) {
    CActRes act;
    CSprRes spr;
    ASSERT_TRUE(LoadSprite(World(), c.sprite, act, spr)) << c.sprite;
    ASSERT_EQ(spr.GetImageCount(0), 3) << c.sprite;
    for (int look = 0; look < 3; ++look) {
      const SprImage* image = spr.GetImage(0, look);
      ASSERT_NE(image, nullptr);
      const std::vector<uint8_t> indices = image->DecodeIndices();
      // The ink is what is neither the face (left inside the middle row) nor the frame.
      const int middle = image->height / 2;
      std::map<int, int> columns;  // x -> ink pixels
      for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
          const uint8_t v = indices[size_t(y) * size_t(image->width) + size_t(x)];
          const uint8_t face = indices[size_t(middle) * size_t(image->width) + 2];
          const uint8_t frame = indices[size_t(middle) * size_t(image->width)];
          if (v != 0 && v != face && v != frame) ++columns[x];
        }
      ASSERT_GE(columns.size(), 3u) << c.sprite << " look " << look << " has no arrow";
      const int first = columns.begin()->second, last = columns.rbegin()->second;
      if (c.tipLeft)
        EXPECT_LT(first, last) << c.sprite << " look " << look << " points right";
      else
        EXPECT_GT(first, last) << c.sprite << " look " << look << " points left";
    }
  }
}

// The mailbox's item shadows are faint shadows, not framed squares that read
// as empty controls: 32 x 32 with their edges keyed out, at most a fifth of
// them painted, in light colours that lie softly on the window's face, and
// nothing painted from row 26 down (the inbox draws the shadow 18 pixels
// below a mail's row top, and a row is 44 high: those rows fall into the
// next mail).
TEST_F(SampleWorldArt, TheMailboxsItemShadowsAreFaintAndStayInTheirRow) {
  constexpr uint32_t kKey = 0xFF00FF;
  for (const char* look : {"on", "off"}) {
    const std::string name = std::string("basic_interface\\qydexsystem\\renewal\\shadow_item_") + look + ".bmp";
    int painted = 0, onEdge = 0, inNextRow = 0, dark = 0;
    for (int y = 0; y < 32; ++y) {
      const std::vector<uint32_t> row = InterfaceBmpRow(World(), name, y);
      ASSERT_EQ(row.size(), 32u) << name << " row " << y;
      for (int x = 0; x < 32; ++x) {
        const uint32_t c = row[size_t(x)];
        if (c == kKey) continue;
        ++painted;
        onEdge += x == 0 || x == 31 || y == 0 || y == 31;
        inNextRow += y >= 26;
        dark += ((c >> 16) & 0xFF) < 170 || ((c >> 8) & 0xFF) < 170 || (c & 0xFF) < 170;
      }
    }
    EXPECT_EQ(onEdge, 0) << name << " paints its edges";
    EXPECT_EQ(inNextRow, 0) << name << " reaches into the next row";
    EXPECT_EQ(dark, 0) << name << " has dark pixels";
    EXPECT_TRUE(InterfaceBmpRow(World(), name, 32).empty()) << name << " is taller than 32";
    EXPECT_GT(painted, 0) << name << " is empty";
    EXPECT_LE(painted, 32 * 32 / 5) << name;
  }
}

TEST_F(SampleWorldArt, NoFolderHoldsTwoNamesThatDifferOnlyInCase) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(World())) {
    if (!entry.is_directory()) continue;
    std::map<std::string, std::string> seen;
    for (const auto& child : fs::directory_iterator(entry.path())) {
      std::string name = child.path().filename().string(), lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      const auto [at, added] = seen.emplace(lower, name);
      EXPECT_TRUE(added) << entry.path().string() << " holds " << at->second << " and " << name;
    }
  }
}

}  // namespace
}  // namespace uitest
