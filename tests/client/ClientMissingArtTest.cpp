// A game folder without the cursor and shadow sprites: the composed game mode
// asks for them on every frame, and each missing name is reported once a run
// (one box, one line on standard error), however many frames pass; the names
// print in UTF-8.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "client/Client.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "mode/game/GameMode.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "world/view/World.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.realRenderSystem = true, .nullRenderBackEnd = true};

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
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);

  testing::internal::CaptureStderr();
  size_t afterTen = 0;
  for (int frame = 0; frame < 100; ++frame) {
    game->OnUpdate();
    if (frame == 9) afterTen = boxes.Count();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  // Every box names one file, and no file is named by two boxes.
  std::map<std::string, int> named;
  for (const platform::MessageBoxRequest& box : boxes.Boxes()) ++named[box.text];
  for (const auto& [text, count] : named) EXPECT_EQ(count, 1) << text;
  EXPECT_EQ(boxes.Count(), afterTen) << "boxes came after the tenth frame";
  bool cursor = false, shadow = false;
  for (const auto& [text, count] : named) {
    cursor = cursor || text.find("cursors.") != std::string::npos;
    shadow = shadow || text.find("shadow.") != std::string::npos;
    EXPECT_EQ(CountOf(err, text.substr(0, text.find('\n'))), 1u) << text;
  }
  EXPECT_TRUE(cursor) << err;
  EXPECT_TRUE(shadow) << err;
  EXPECT_LT(boxes.Count(), 20u) << err;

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
  EXPECT_EQ(CountOf(err, reinterpret_cast<const char*>(u8"인간족\\missing.spr")), 1u) << err;
  EXPECT_EQ(boxes.Count(), 1u);
}
