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
#include "client/ports/SoundPorts.h"
#include "mode/game/GameMode.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "world/view/SmallObjects.h"
#include "world/view/World.h"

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


// The sound commands of the chat line switch the run's sound manager: "/bgm"
// off stops the map's music and on plays it again from its start, "/tingonly"
// keeps only the button sound, and "/sound" turned on again also ends the
// button-sound-only switch.
TEST_F(ClientMusicTest, TheSoundCommandsSwitchTheSoundManager) {
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir_);
  CClientState& state = client.State();
  state.Map().mp3Table = {{"field.rsw", "bgm\\07.mp3"}};
  state.BuildSlashCommandTables();
  ShellEnvironment& env = client.Environment();
  env.setup.soundMode = 1;
  ASSERT_TRUE(env.sound.CreateSoundMgr());
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CSoundMgr* sound = dynamic_cast<SoundManagerControl&>(env.sound).Manager();
  ASSERT_NE(sound, nullptr);
  soundtest::FakeAudioState& audio = *audio_.state;
  auto streams = [&audio] {
    std::lock_guard lock(audio.mutex);
    std::vector<std::string> open;
    for (soundtest::AudioHandle h : audio.streamOrder)
      if (!audio.streams[h].closed) open.push_back(audio.streams[h].name);
    return open;
  };
  ASSERT_EQ(streams(), std::vector<std::string>{"bgm\\07.mp3"});
  struct Step {
    const char* line;
    int32_t music, sounds, buttonOnly;
    std::vector<std::string> streams;  // open after the command
  };
  const Step steps[] = {
      {"/bgm", 0, 1, 0, {}},
      {"/bgm", 1, 1, 0, {"bgm\\07.mp3"}},
      {"/tingonly", 1, 1, 1, {"bgm\\07.mp3"}},
      {"/sound", 1, 0, 1, {"bgm\\07.mp3"}},
      {"/sound", 1, 1, 0, {"bgm\\07.mp3"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.line);
    int32_t code = 0;
    std::string args[3];
    state.ParseChatCommand(step.line, &code, args);
    ASSERT_NE(code, 0);
    game->RunSlashCommand(code, args);
    EXPECT_EQ(sound->m_isBgmOn, step.music);
    EXPECT_EQ(sound->m_isSoundOn, step.sounds);
    EXPECT_EQ(sound->m_isButtonSoundOnly, step.buttonOnly);
    EXPECT_EQ(streams(), step.streams);
  }
  EXPECT_EQ(audio.LastStream()->loops, 0) << "the map's music loops again";
  game->OnExit();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  env.sound.DestroySoundMgr();
}

// A map's sound sources become sound makers only while the "SOUNDMODE"
// setting gives the client sound at all; with the setting 0 none is made.
TEST_F(ClientMusicTest, TheMapsSoundSourcesPlayOnlyWithASoundModeSet) {
  roottest::ClientNullRenderer null(client, 640, 480);
  maptest::RswSpec rsw;
  rsw.major = 2;
  rsw.minor = 0;
  rsw.ground = "field.gnd";
  rsw.attr = "field.gat";
  maptest::RswObject birds;
  birds.type = 3;
  rsw.objects = {birds};
  const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/field.rsw", std::string(world.begin(), world.end()));
  ShellEnvironment& env = client.Environment();
  for (const uint32_t soundMode : {0u, 1u, 2u}) {
    SCOPED_TRACE(soundMode);
    env.setup.soundMode = soundMode;
    ASSERT_TRUE(env.sound.CreateSoundMgr());
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->World(), nullptr);
    size_t makers = 0;
    for (CGameObject* object : game->World()->objects) makers += dynamic_cast<CSoundMaker*>(object) ? 1 : 0;
    EXPECT_EQ(makers, soundMode != 0 ? 1u : 0u);
    game->OnExit();
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    env.sound.DestroySoundMgr();
  }
}

}  // namespace
