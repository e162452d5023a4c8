// The sample-world sweep: the windows the README's sample-world commands and
// the menus open, drawn by the scene tool over the sample's own folder (its
// pictures and message table only, on the sample's service), show no blank
// label (a message the table leaves empty), no "NO MSG", no raw identifier
// or unfilled format and no text that leaves its control. What the sweep
// finds in windows whose mending is under way elsewhere is listed, with the
// reason, in data/sweep/known-findings.tsv: a finding missing from the list
// fails, and so does a row that nothing matches any more (remove it with the
// fault). The main windows match their goldens (looked at; drawn anew with
// TIRNAVEL_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SampleWorld.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/Sweep.h"

namespace uitest {
namespace {

// The sample's service ("america" in its client-info file).
constexpr const char* kSampleLanguage = "1";

// The windows of the sample world's roads: the login, the server and
// character choices and the character making window; on the map the chat,
// the Guide's talk (also scrolled back by the bar's arrow and the wheel) and
// the Merchant's trade (also as a cash-point shop,
// "!cashshop"), the trade with Mira ("!trade"), the store search
// ("!search"), her chat room, her requests ("!asks") with the answers' boxes,
// Bram's and the player's own shops ("!vend", "!buystore") and Bram's buying
// store through the newer list ("!merchantlist"), the pick lists ("!identify",
// "!eggs", "!make", "!carts"; the identify list alone too), the menu of a
// right click on Mira, the notices
// ("!notices"), the whispers and the messenger ("!whisper"), mail ("!mail"),
// the party ("!party"), the pet and its companions ("!pet"), the cash shop
// ("!cash"); the keys' windows: items (Alt+E), equipment (Alt+Q), skills
// (Alt+S), status (Alt+A), the guild (Alt+G), the shortcut bar (F12) and
// the key window, the game menu (Escape) and its settings; and what the menu
// bar's icons open: the navigation, achievements, the world map, the tips,
// attendance, reputation, quests, the agency, the bank and replay. And what
// the local server's chat lines open: the refining ("!refine"), grade enchant
// ("!upgrade"), enchant ("!enchant"), reform ("!reform") and synthesis
// ("!synthesis") windows, the barters ("!barter"), the party booking
// ("!booking"), the battleground list ("!queue"), the navigation's help and
// its figures ("!navi") and the quest help beside an NPC's menu ("!dialog");
// and what the guild window and the sample's clan lead to: the guild
// storage's log, the reason of an expulsion, the guild helper and the clan.
constexpr const char* kSweptScenes[] = {
    "login-window",      "login-controls",    "server-choice",     "character-choice",  "character-windows",
    "message-box",       "chat-window",       "npc-talk",          "npc-trade",         "npc-cash-trade",
    "exchange",          "store-search",      "chat-room",         "chat-room-forms",   "accept-dialogs",
    "invitations",       "vending",           "buying-store",      "notices",           "small-windows",
    "whispers",          "messenger",         "mail",              "party-settings",    "mini-party",
    "companion-windows", "cash-shop",         "old-cash-shop",     "inventory",         "storage",
    "equipment",         "item-description",  "skill-tree",        "skill-list",        "status-windows",
    "guild",             "shortcut-bar",      "hotkey-settings",   "hotkey-guide",      "option-windows",
    "graphic-settings",  "frame-art",         "info-windows",      "system-windows",    "navigation",
    "achievements",      "world-map",         "tips",              "attendance",        "reputation",
    "quest-window",      "agency",            "minimap",           "player-menu",       "identify-list",
    "npc-talk-scrolled", "refining",          "grade-enchant",     "enchant",           "enchant-perfect",
    "item-reform",       "synthesis-box",     "barter",            "expanded-barter",   "party-booking",
    "entry-queue",       "navigation-help",   "navigation-figures", "guild-storage-log", "clan",
    "quest-dialog-menu",
};

// The main windows, whose pictures are kept: the login, the server and
// character lists, the chat, status, items, skills, the game menu and its
// option window.
constexpr const char* kGoldenScenes[] = {
    "login-window", "server-choice", "character-choice", "chat-window",      "status-windows",
    "inventory",    "skill-tree",    "option-windows",   "graphic-settings",
};

struct Finding {
  std::string scene, kind, window, detail, where;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// A row of the known findings: scene, kind, window ("*": any), detail, reason.
struct Known {
  int line;
  std::string scene, kind, window, detail, reason;
  bool Matches(const Finding& f) const {
    return scene == f.scene && kind == f.kind && (window == "*" || window == f.window) && detail == f.detail;
  }
};

std::vector<Known> ReadKnown(const std::string& path, std::string* problems) {
  std::vector<Known> rows;
  std::ifstream in(path);
  if (!in) *problems += "cannot read " + path + "\n";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = SplitTabs(line);
    if (f.size() != 5 || f[4].empty()) {
      *problems += path + ":" + std::to_string(number) + ": not scene, kind, window, detail and reason\n";
      continue;
    }
    rows.push_back({number, f[0], f[1], f[2], f[3], f[4]});
  }
  return rows;
}

class SampleWorldSweep : public testing::Test {
 protected:
  void SetUp() override {
    world_ = dir_.Join("world");
    std::string error;
    ASSERT_TRUE(sampleworld::WriteSampleWorld(world_, &error)) << error;
  }

  // The scene tool's sweep of the scenes over the sample world.
  testsupport::ToolRun Sweep(const std::vector<std::string>& scenes, const std::string& pngDir = {}) {
    std::vector<std::string> args = {"--sweep", "--world", world_, "--language", kSampleLanguage};
    if (!pngDir.empty()) {
      args.push_back("--png-dir");
      args.push_back(pngDir);
    }
    args.insert(args.end(), scenes.begin(), scenes.end());
    return testsupport::RunTool(UISCENE_TOOL, args, dir_);
  }

  testsupport::TempDir dir_;
  std::string world_;
};

TEST_F(SampleWorldSweep, TheWindowsAPlayerOpensShowNoBlankRawOrOverflowingText) {
  const testsupport::ToolRun run = Sweep({std::begin(kSweptScenes), std::end(kSweptScenes)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<Finding> findings;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    std::vector<std::string> f = SplitTabs(line);
    ASSERT_GE(f.size(), 4u) << line;
    findings.push_back({f[0], f[1], f[2], f[3], f.size() > 4 ? f[4] : ""});
  }
  std::string problems;
  const std::string listPath = std::string(TIRNAVEL_UI_TEST_DATA) + "/sweep/known-findings.tsv";
  std::vector<Known> known = ReadKnown(listPath, &problems);
  std::vector<bool> used(known.size(), false);
  std::string unknown;
  for (const Finding& f : findings) {
    bool listed = false;
    for (size_t i = 0; i < known.size(); ++i)
      if (known[i].Matches(f)) used[i] = listed = true;
    if (!listed) unknown += f.scene + "\t" + f.kind + "\t" + f.window + "\t" + f.detail + "\t(" + f.where + ")\n";
  }
  EXPECT_EQ(unknown, "") << "the sweep found (scene, kind, window, detail, where):\n" << unknown;
  std::string stale;
  for (size_t i = 0; i < known.size(); ++i)
    if (!used[i])
      stale += listPath + ":" + std::to_string(known[i].line) + ": " + known[i].scene + " " + known[i].kind + " " +
               known[i].detail + "\n";
  EXPECT_EQ(stale, "") << "rows the sweep no longer finds (the fault is mended: remove them):\n" << stale;
  EXPECT_EQ(problems, "");
}

// The garbled check: Korean bytes drawn as Latin letters are found, accented
// Latin words and the symbols of code page 949 are not.
TEST(SweepGarbledText, FindsHangulSyllablesOnlyWhereTheWholeRunIsHangul) {
  const struct {
    const char* text;
    const char* run;
  } cases[] = {
      {"\xC0\xFC\xC3\xBC window shows", "\xC0\xFC\xC3\xBC"},  // "all" in Korean, read as "ÀüÃ¼"
      {"\xBC\xD2", "\xBC\xD2"},                                // one syllable alone
      {"Tab \xBC\xD2 and \xC4\xB3", "\xBC\xD2"},               // the first run
      {"Caf\xE9 au lait", ""},                                  // a lone accented letter
      {"Gr\xF6\xDF" "e", ""},                                   // two letters, no Hangul lead
      {"\xC0\xFC\xC3", ""},                                     // an odd run splits into no syllables
      {"\xA1\xDC [Friendly]", ""},                              // a symbol of code page 949
      {"Lv.20\xA1\xE5 ( Done )", ""},
      {"\xC0\xFC\xA1\xDC", ""},                                 // a syllable and a symbol
      {"plain text", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(uiharness::HangulRun(c.text), c.run) << c.text;
  // The check runs for the Latin editions only: Hangul is right in the Korean one.
  EXPECT_FALSE(uiharness::DrawsLatinCodePage(0));
  EXPECT_TRUE(uiharness::DrawsLatinCodePage(1));
}

TEST_F(SampleWorldSweep, TheMainWindowsMatchTheirGoldens) {
  const std::string pictures = dir_.Join("pictures");
  std::error_code error;
  ASSERT_TRUE(std::filesystem::create_directories(pictures, error)) << error.message();
  const testsupport::ToolRun run = Sweep({std::begin(kGoldenScenes), std::end(kGoldenScenes)}, pictures);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* name : kGoldenScenes) {
    const uiharness::Scenario* scenario = uiharness::FindScenario(name);
    ASSERT_NE(scenario, nullptr) << name;
    auto drawn = uiharness::ReadPng(pictures + "/" + name + ".png");
    ASSERT_TRUE(drawn) << name;
    const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/sweep/" + name + ".png";
    if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
      ASSERT_TRUE(uiharness::WritePng(golden, *drawn));
    }
    auto expected = uiharness::ReadPng(golden);
    ASSERT_TRUE(expected) << golden;
    const int different = uiharness::CountDifferentPixels(*drawn, *expected, 4);
    const std::string actual = std::string("sweep-") + name + ".actual.png";
    if (different != 0) uiharness::WritePng(actual, *drawn);
    EXPECT_GE(different, 0) << name << ": the sizes differ";
    EXPECT_LE(different, scenario->width * scenario->height / 200) << "see " << actual;
  }
}

}  // namespace
}  // namespace uitest
