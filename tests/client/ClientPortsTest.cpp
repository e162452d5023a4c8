// The shell's ports as the program wires them: files through the file
// layer, waves through the resource manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../resource/FixtureArchive.h"
#include "../shell/SoundFakeBackend.h"
#include "ResTestSupport.h"
#include "client/ports/GameFilePorts.h"
#include "client/ports/ResourceUiResources.h"
#include "client/ports/SoundPorts.h"
#include "TempDir.h"
#include "platform/Clock.h"
#include "platform/FileCalls.h"
#include "platform/audio/AudioWave.h"
#include "resource/BitmapRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/SoundMgr.h"
#include "fakes/script/ScriptHostFakes.h"

namespace {

TEST(ClientPortsTest, GameFilesAndProgramFiles) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  dir.WriteFile("licence.txt", "agreement");
  dir.WriteFile("data/sclientinfo.xml", "<clientinfo/>");
  CFileMgr files;
  ArchiveGameFiles services(files);
  EXPECT_EQ(services.ReadGameFile("sclientinfo.xml").value_or(""), "<clientinfo/>");
  EXPECT_TRUE(services.GameFileExists("sclientinfo.xml"));
  // A name from outside may not leave the game folder's data; the program's own may.
  EXPECT_FALSE(services.ReadGameFile("..\\licence.txt").has_value());
  EXPECT_EQ(services.ReadProgramFile("..\\licence.txt").value_or(""), "agreement");
  EXPECT_FALSE(services.ReadGameFile("/etc/passwd").has_value());

  // Archives added through the port are the ones the files are read from.
  fixture::Archive archive;
  archive.entries = {{"data\\packed.txt", "packed"}};
  dir.WriteFile("data.ozm", archive.Build());
  EXPECT_FALSE(services.GameFileExists("packed.txt"));
  ASSERT_TRUE(services.AddPak("data.ozm"));
  EXPECT_EQ(files.PakCount(), 1u);
  EXPECT_EQ(services.ReadGameFile("packed.txt").value_or(""), "packed");
}

TEST(ClientPortsTest, WavesComeFromTheResourceManager) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  soundtest::ScopedFakeAudio audio;
  SetupValues setup;
  setup.soundMode = 1;
  setup.numSampleType = 2;
  std::vector<uint8_t> image = platform::MakePcm16WaveImage(1, 22050, std::vector<int16_t>(100, 7));
  dir.WriteFile("data/wav/door.wav", image);
  CResMgr resources;
  SoundManagerControl services(resources, setup);
  ASSERT_TRUE(services.CreateSoundMgr());
  services.Manager()->PlayWave("door.wav", 0, 0, 0, 250, 40, 1.0f);
  ASSERT_NE(audio.state->LastStarted(false), nullptr);
  EXPECT_EQ(audio.state->LastStarted(false)->fileSize, image.size());
  services.DestroySoundMgr();
}

// UI art paths are looked up once per name while the skin, the files read
// from and the time allow: a lookup asks for several missing files.
TEST(ClientPortsTest, UiPathsAreKeptWhileTheSkinAndTheFilesStay) {
  struct Game : script::FakeGameServices {
    std::string skin;
    std::vector<std::string> present, asked;
    std::string SelectedSkinFolder() override { return skin; }
    bool ResourceExists(std::string_view name) override {
      asked.emplace_back(name);
      return std::find(present.begin(), present.end(), name) != present.end();
    }
  } game;
  struct Language : script::FakeLanguageServices {
    int ServiceType() override { return 1; }
  } language;
  platform::FakeClock clock;
  platform::ScopedClock scopedClock(&clock);
  CFileMgr files;
  CResMgr resources(files);
  ResourceUiResources art(resources, game, language);
  const std::string name = "유저인터페이스\\btn.bmp";
  game.present = {"UI\\btn.bmp", "skin\\btn.bmp"};

  EXPECT_EQ(art.GetUIPath(name), "UI\\btn.bmp");
  const size_t first = game.asked.size();
  EXPECT_GT(first, 0u);
  EXPECT_EQ(art.GetUIPath(name), "UI\\btn.bmp");
  EXPECT_EQ(game.asked.size(), first);

  // Each change makes the name looked up again.
  game.skin = "skin\\";
  EXPECT_EQ(art.GetUIPath(name), "skin\\btn.bmp");
  game.skin.clear();
  game.present = {};
  EXPECT_EQ(art.GetUIPath(name), name);
  game.present = {"UI\\btn.bmp"};
  files.SetReadFolderFirst(true);
  EXPECT_EQ(art.GetUIPath(name), "UI\\btn.bmp");
  game.present = {};
  clock.Advance(ResourceUiResources::kUiPathRecheckMs - 1);
  EXPECT_EQ(art.GetUIPath(name), "UI\\btn.bmp");
  clock.Advance(1);
  EXPECT_EQ(art.GetUIPath(name), name);
}

// The bitmap of an art name is remembered as its path is, and given again
// only while the resource manager still holds it for that path: a bitmap
// unloaded, or another copy chosen by a skin, is looked up again, a missing
// one is looked for again, and one given from memory counts as used.
TEST(ClientPortsTest, UiBitmapsAreKeptWhileTheirPathAndTheirResourceStay) {
  struct Game : script::FakeGameServices {
    std::string skin;
    std::vector<std::string> present;
    std::string SelectedSkinFolder() override { return skin; }
    bool ResourceExists(std::string_view name) override {
      return std::find(present.begin(), present.end(), name) != present.end();
    }
  } game;
  struct Language : script::FakeLanguageServices {
    int ServiceType() override { return 1; }
  } language;
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  platform::FakeClock clock;
  platform::ScopedClock scopedClock(&clock);
  auto picture = [&](const std::string& file, int width, bool forget = true) {
    dir.WriteFile("data/texture/" + file, restest::MakeBmp24(width, 2, std::vector<uint32_t>(size_t(width) * 2, 0xFF102030)));
    if (forget) platform::ForgetMissingFiles();
  };
  CFileMgr files;
  files.SetReadFolderFirst(true);
  CResMgr resources(files);
  ResourceUiResources art(resources, game, language);
  // Found as the UI folder's copy, or as the skin's.
  const std::string name = "유저인터페이스\\btn.bmp";
  game.present = {"UI\\btn.bmp", "skin\\btn.bmp"};
  auto width = [&] {
    const CBitmapRes* bitmap = art.GetUIBitmap(name);
    return bitmap ? int(bitmap->GetWidth()) : 0;
  };

  EXPECT_EQ(width(), 0);  // missing, and looked for again
  picture("UI/btn.bmp", 4);
  EXPECT_EQ(width(), 4);
  EXPECT_EQ(art.GetUIBitmap(name), art.GetBitmap(art.GetUIPath(name)));

  // Changed on the disk and unloaded: the new picture, never the one gone.
  picture("UI/btn.bmp", 6, false);
  EXPECT_EQ(width(), 4);
  resources.UnloadAll();
  EXPECT_EQ(width(), 6);
  // The skin's copy while the skin is chosen.
  picture("skin/btn.bmp", 8);
  game.skin = "skin\\";
  EXPECT_EQ(width(), 8);
  game.skin.clear();
  EXPECT_EQ(width(), 6);

  // Given from memory, it is used: the manager's purge keeps it.
  const size_t cached = resources.GetCachedCount();
  clock.Advance(CResMgr::kPurgeAgeMs - 1000);
  EXPECT_EQ(width(), 6);
  clock.Advance(2000);
  resources.Purge();
  EXPECT_EQ(resources.GetCachedCount(), cached - 1);  // the skin's copy went, the one in use stayed
  EXPECT_EQ(width(), 6);
}

}  // namespace
