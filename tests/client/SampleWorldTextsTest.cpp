// The sample world's message table carries the lines of the menus a
// right-click on another player or on a companion opens: every line the game
// mode builds reads a text there, with the player's name put in, never a
// blank row, "NO MSG" or an unfilled "%s". Every item the local server hands
// out or sells is named in the sample's item table, and every message number
// the client's code names by a literal has a text in its message table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SampleWorld.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "fakes/script/ScriptHostFakes.h"
#include "mode/game/ActorMenu.h"
#include "script/ItemInfoMgr.h"
#include "script/MsgStringTable.h"

namespace {

class SampleWorldTexts : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir;
    ASSERT_TRUE(sampleworld::WriteSampleWorld(dir_->Join("game")));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Read(const std::string& name) { return testsupport::ReadWholeFile(dir_->Join("game") + "/" + name); }
  static testsupport::TempDir* dir_;
};
testsupport::TempDir* SampleWorldTexts::dir_ = nullptr;

void ExpectReadable(const std::vector<ActorMenuLine>& lines, const char* menu) {
  int shown = 0;
  for (const ActorMenuLine& line : lines) {
    if (line.command == 0) continue;  // a separator
    ++shown;
    EXPECT_FALSE(line.text.empty()) << menu << ": the line of command " << line.command << " is blank";
    EXPECT_EQ(line.text.find("NO MSG"), std::string::npos) << menu << ": " << line.text;
    EXPECT_EQ(line.text.find('%'), std::string::npos) << menu << ": " << line.text;
  }
  EXPECT_GT(shown, 0) << menu;
}

TEST_F(SampleWorldTexts, ThePlayerAndCompanionMenusReadEveryLine) {
  script::FakeLanguageServices language;
  MsgStringTable table(language);
  table.LoadText(Read("data/msgStringTable.txt"));
  std::vector<std::string> texts;
  for (int n : kPlayerMenuTexts) texts.push_back(table.Text(n));

  // Every line a menu may hold: an administrator's, in a party and a guild
  // that may invite and ask alliances, of a target that may be adopted,
  // then the lines of a friend on the chat block list.
  MenuFacts all;
  all.isAdmin = true;
  all.inParty = true;
  all.canAdopt = true;
  all.myGuildId = 7;
  all.mayInvite = true;
  all.mayAlly = true;
  all.targetGuildId = 0;
  all.cCode = "RXK-KKP";
  all.serverName = "Sample world";
  MenuFacts blocked = all;
  blocked.chatBlocked = true;
  blocked.isFriend = true;
  const std::string name = "Mira";
  for (const MenuFacts& facts : {all, blocked}) {
    const std::vector<ActorMenuLine> lines = PlayerMenuLines(facts, 150002, name, 0, true, texts);
    ExpectReadable(lines, "the player menu");
    bool named = false;
    for (const ActorMenuLine& line : lines)
      if (line.command == 4) named = line.text.find(name) != std::string::npos;
    EXPECT_TRUE(named) << "the trade line names the target";
  }
  auto text = [&table](int n) { return std::string(table.Text(n)); };
  for (int which : {0, 1, 2}) ExpectReadable(CompanionMenuLines(which, text), "a companion's menu");
}

// The items of the local server's bag, storage, cart, equipment, NPC shops
// and cash shop, as its own tables hold them: each is named in the sample's
// item table as the client loads it (an item without a row is shown as
// "Unknown Item", and a table that does not load names none).
TEST_F(SampleWorldTexts, EveryItemTheLocalServerHandsOutIsNamed) {
  const std::string lister = dir_->Join("items.py");
  std::FILE* f = std::fopen(lister.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "import json, os, sys\n"
      "server, script = sys.argv[1], sys.argv[2]\n"
      "sys.path.insert(0, os.path.dirname(server))\n"
      "import loginserver, cashstream\n"
      "ids = set()\n"
      "for value in loginserver.SAMPLE_ITEMS.values():\n"
      "    if isinstance(value, list):\n"
      "        ids |= {entry['id'] for entry in value}\n"
      "for goods in cashstream.SAMPLE_CASH['tabs'].values():\n"
      "    ids |= {entry[0] for entry in goods}\n"
      "ids |= {entry[0] for entry in cashstream.SAMPLE_CASH['limited']}\n"
      "with open(script) as f:\n"
      "    world = json.load(f)\n"
      "for shop in world.get('shops', {}).values():\n"
      "    ids |= {entry['id'] for entry in shop.get('goods', [])}\n"
      "print(' '.join(str(i) for i in sorted(ids)))\n",
      f);
  std::fclose(f);
  const testsupport::ToolRun run =
      testsupport::RunTool("/usr/bin/env", {"python3", lister, TIRNAVEL_LOGINSERVER, TIRNAVEL_SAMPLE_SCRIPT}, *dir_);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<int> handed;
  const std::regex number(R"(\d+)");
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), number), end; it != end; ++it)
    handed.push_back(std::stoi(it->str()));
  ASSERT_GT(handed.size(), 10u) << run.out;

  // The table as the client reads it at start-up.
  testsupport::ScopedCurrentDir cwd(dir_->Join("game"));
  CItemInfoMgr items;
  ASSERT_TRUE(items.Load()) << "the sample world's item table does not load";
  std::set<int> named;
  for (const auto& [id, entry] : items.Items())
    if (!entry.identifiedName.empty()) named.insert(id);
  for (int id : handed) EXPECT_EQ(named.count(id), 1u) << "item " << id << " has no name in the sample world";
}

// Every message number the client's code names by a literal (MsgText(N),
// Msg(N), Text(N), FormatNumber(*this, N, ...) and the like) reads a text in
// the sample's table: a number without one shows an empty label or an empty
// box. The few literals these calls take that are no message number are
// listed with the reason.
TEST_F(SampleWorldTexts, EveryMessageTheCodeNamesByNumberHasAText) {
  const std::map<int, const char*> notMessages = {
      {4, "the tip box reads column 4 of a tip's script row (a.Text(4))"},
  };
  script::FakeLanguageServices language;
  MsgStringTable table(language);
  table.LoadText(Read("data/msgStringTable.txt"));

  const std::regex call(
      R"(\b(MsgText|MsgStr|GetMsgStr|MsgString|TextOf|MessageText|Msg|Text|sayMsg|ApplyStatusText|FormatNumber|FormatMsg))"
      R"(\s*\(\s*(?:\*this\s*,\s*|[a-z_]+\s*,\s*)?(\d{1,4})\s*[,)])");
  std::map<int, std::string> missing;
  int calls = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TIRNAVEL_CLIENT_SOURCE)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.find("Msg") == std::string::npos && line.find("Text") == std::string::npos &&
          line.find("FormatNumber") == std::string::npos)
        continue;
      for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it) {
        const int message = std::stoi((*it)[2].str());
        if (message <= 0 || message > 4098 || notMessages.count(message)) continue;
        ++calls;
        if (std::string(table.Text(message)).empty())
          missing.emplace(message, entry.path().lexically_relative(TIRNAVEL_CLIENT_SOURCE).string() + ":" +
                                       std::to_string(number));
      }
    }
  }
  EXPECT_GT(calls, 500) << "the scan found almost no calls: is the source folder right?";
  for (const auto& [message, where] : missing)
    ADD_FAILURE() << "message " << message << " (asked for at " << where << ") has no text in the sample world";
}

}  // namespace
