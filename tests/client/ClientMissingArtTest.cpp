// A game folder without the cursor and shadow sprites: the composed game mode
// asks for them on every frame, and each missing name is reported once a run
// (one box, one line on standard error), however many frames pass; the names
// print in UTF-8.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "mode/game/GameMode.h"
#include "platform/FileCalls.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "world/view/World.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(ClientMissingArtTest, EachMissingNameIsReportedOnceOverAHundredFrames) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir);
  testing::internal::CaptureStderr();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  for (int frame = 0; game && game->World() && frame < 100; ++frame) game->OnUpdate();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  // Every box names one file, and no file is named by two boxes.
  std::map<std::string, int> named;
  for (const platform::MessageBoxRequest& box : boxes.Boxes()) ++named[box.text];
  for (const auto& [text, count] : named) EXPECT_EQ(count, 1) << text;
  bool cursor = false, shadow = false;
  for (const auto& [text, count] : named) {
    cursor = cursor || text.find("cursors.") != std::string::npos;
    shadow = shadow || text.find("shadow.") != std::string::npos;
    // Its one line on standard error (the lines of a box joined there).
    std::string line = platform::CodePageToUtf8(text, platform::kCodePageKorean);
    for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at)) line.replace(at, 1, " / ");
    EXPECT_EQ(CountOf(err, "[message box] Error: " + line + "\n"), 1u) << line;
  }
  EXPECT_TRUE(cursor) << err;
  EXPECT_TRUE(shadow) << err;
  // The frames ask for the cursor and the shadow a hundred times over (two
  // hundred asks); the boxes are the missing names (the water's animation
  // frames and the art of the map's status windows, the menu bar's twenty
  // icons among them: how many of them a hundred frames reach depends on the
  // loader thread's pace).
  EXPECT_LT(boxes.Count(), 160u) << err;

  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// A missing file whose name is Korean prints in UTF-8 whatever the code page
// of the run's texts (the names of the game's files are in the Korean one).
TEST(ClientMissingArtTest, MissingNamesPrintInUtf8) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  // A run of the Latin editions.
  const int codePage = platform::GetActiveCodePage();
  platform::SetActiveCodePage(1252);
  testing::internal::CaptureStderr();
  EXPECT_EQ(client.Resources().Get("\xC0\xCE\xB0\xA3\xC1\xB7\\missing.spr"), nullptr);  // "인간족" in CP949
  EXPECT_EQ(client.Resources().Get("\xC0\xCE\xB0\xA3\xC1\xB7\\missing.spr"), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  platform::SetActiveCodePage(codePage);
  // The sprite loader's box, then the manager's (the name as asked, then in
  // its folder), each once.
  EXPECT_EQ(CountOf(err, reinterpret_cast<const char*>(u8"Spr :: Cannot find File : sprite\\인간족\\missing.spr\n")), 1u)
      << err;
  EXPECT_EQ(CountOf(err, reinterpret_cast<const char*>(
                             u8"Resource File Loading fail / 인간족\\missing.spr / sprite\\인간족\\missing.spr\n")),
            1u)
      << err;
  EXPECT_EQ(boxes.Count(), 2u);
}

// A resource that fails to load is told in the chat window too, in three red
// lines after its boxes: the report's title, the name as asked and the name in
// its folder; once a run for each name, never for an emblem. Asked for on the
// world's loader thread, the lines wait for the main loop.
TEST(ClientMissingArtTest, AFailedLoadIsToldInTheChatWindowOnceForEachName) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  const auto& lines = client.WindowManager().RecentChatLines();
  const size_t before = lines.size();
  for (const char* name : {"A.spr", "b.spr", "a.spr", "gone.ebm"}) EXPECT_EQ(client.Resources().Get(name), nullptr);
  std::thread loader([&] { EXPECT_EQ(client.Resources().Get("c.act"), nullptr); });
  loader.join();
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"Resource File Loading fail", 0x0000FF}, {"A.spr", 0x0000FF}, {"sprite\\a.spr", 0x0000FF},
      {"Resource File Loading fail", 0x0000FF}, {"b.spr", 0x0000FF}, {"sprite\\b.spr", 0x0000FF},
  };
  auto said = [&] {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (size_t n = before; n < lines.size(); ++n) out.emplace_back(lines[n].text, lines[n].colour);
    return out;
  };
  EXPECT_EQ(said(), expected);
  client.GetShell().mainThread.Drain();
  std::vector<std::pair<std::string, uint32_t>> withLoader = expected;
  for (const char* line : {"Resource File Loading fail", "c.act", "sprite\\c.act"}) withLoader.emplace_back(line, 0x0000FF);
  EXPECT_EQ(said(), withLoader);
  std::vector<std::string> texts;
  for (const platform::MessageBoxRequest& box : boxes.Boxes()) texts.push_back(box.text);
  const std::vector<std::string> shown = {
      "Spr :: Cannot find File : sprite\\a.spr", "Resource File Loading fail\nA.spr\nsprite\\a.spr",
      "Spr :: Cannot find File : sprite\\b.spr", "Resource File Loading fail\nb.spr\nsprite\\b.spr",
      "Cannot find File : sprite\\c.act",        "Resource File Loading fail\nc.act\nsprite\\c.act",
  };
  EXPECT_EQ(texts, shown);
}

// An NPC's sprite file that is there but empty or cut short, asked for on
// every frame of the composed client, says what is wrong with it once: its
// own box and the failed load's, each on one line of standard error.
TEST(ClientMissingArtTest, AnEmptyOrCutSpriteIsSaidOnceForWhatItIs) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  dir.WriteFile("data/sprite/npc/empty_guide.spr", std::string());
  dir.WriteFile("data/sprite/npc/cut_guide.spr", std::string("SP\x01\x02\x03", 5));
  platform::ForgetMissingFiles();
  platform::RecordingMessageBoxSink boxes;
  Client client(kOnTheNullBackEnd);
  const struct {
    const char* name;
    std::vector<std::string> boxes;
  } cases[] = {
      {"npc\\empty_guide.spr",
       {"Spr :: Empty File : sprite\\npc\\empty_guide.spr",
        "Resource File Loading fail\nnpc\\empty_guide.spr\nsprite\\npc\\empty_guide.spr"}},
      {"npc\\cut_guide.spr",
       {"Illegal File Format", "sprite\\npc\\cut_guide.spr",
        "Resource File Loading fail\nnpc\\cut_guide.spr\nsprite\\npc\\cut_guide.spr"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.Clear();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(client.Resources().Get(c.name), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> texts;
    for (const platform::MessageBoxRequest& box : boxes.Boxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes);
    for (const std::string& text : c.boxes) {
      std::string line = text;
      for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at)) line.replace(at, 1, " / ");
      EXPECT_EQ(CountOf(err, "[message box] Error: " + line + "\n"), 1u) << line << "\n" << err;
    }
  }
}
