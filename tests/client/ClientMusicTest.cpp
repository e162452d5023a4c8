// The map's music in the composed client: an NPC's piece of music (0x07FE)
// plays once in place of the map's music, and the game mode's frame starts
// the map's music again when the piece has ended, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shell/SoundFakeBackend.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"

namespace {

std::vector<uint8_t> NpcMusic(const std::string& name) {
  std::vector<uint8_t> p = {0xFE, 0x07};
  std::string field = name;
  field.resize(24, '\0');
  p.insert(p.end(), field.begin(), field.end());
  return p;
}

class ClientMusicTest : public roottest::FieldClientTest {
 protected:
  soundtest::ScopedFakeAudio audio_;
};

TEST_F(ClientMusicTest, AnNpcsPieceHandsBackToTheMapsMusicWhenItEnds) {
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir_);
  client.State().Map().mp3Table = {{"field.rsw", "bgm\\07.mp3"}};
  ShellEnvironment& env = client.Environment();
  env.setup.soundMode = 1;
  ASSERT_TRUE(env.sound.CreateSoundMgr());
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  soundtest::FakeAudioState& audio = *audio_.state;
  auto streamNames = [&audio] {
    std::lock_guard lock(audio.mutex);
    std::vector<std::string> names;
    for (soundtest::AudioHandle h : audio.streamOrder) names.push_back(audio.streams[h].name);
    return names;
  };
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(16);
      game->OnUpdate();
    }
  };
  ASSERT_EQ(streamNames(), (std::vector<std::string>{"bgm\\07.mp3"}));

  Deliver(NpcMusic("theme"));
  ASSERT_EQ(streamNames(), (std::vector<std::string>{"bgm\\07.mp3", "bgm\\theme.mp3"}));
  EXPECT_EQ(audio.LastStream()->loops, 1);
  frames(3);
  EXPECT_EQ(streamNames().size(), 2u) << "the piece still plays";

  {
    std::lock_guard lock(audio.mutex);
    audio.streams[audio.streamOrder[1]].status = platform::kAudioDone;
  }
  frames(1);
  ASSERT_EQ(streamNames(), (std::vector<std::string>{"bgm\\07.mp3", "bgm\\theme.mp3", "bgm\\07.mp3"}));
  EXPECT_EQ(audio.LastStream()->loops, 0) << "the map's music loops again";
  // The map's music itself ending starts nothing: only a one-off piece hands back.
  {
    std::lock_guard lock(audio.mutex);
    audio.streams[audio.streamOrder[2]].status = platform::kAudioDone;
  }
  frames(3);
  EXPECT_EQ(streamNames().size(), 3u);

  game->OnExit();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  env.sound.DestroySoundMgr();
}

}  // namespace
