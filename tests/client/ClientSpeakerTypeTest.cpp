// The speaker type of the sound settings in the composed client: with 5.1
// speakers chosen, a sound the map server has played arrives at the system's
// output as six-channel frames (SDL's file output here), the centred sound in
// the front pair.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FieldMap.h"
#include "SoundOutputs.h"
#include "client/Client.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"

namespace {

// 0x01D3: a wave played once, from no actor (so centred on the player).
std::vector<uint8_t> PlayOnce(const std::string& wave) {
  std::vector<uint8_t> p(35, 0);  // id, 24-byte name, u8 once, u32 interval, u32 source (none)
  p[0] = 0xD3;
  p[1] = 0x01;
  for (size_t i = 0; i < wave.size() && i < 24; ++i) p[2 + i] = uint8_t(wave[i]);
  p[27] = 0xE8;  // 1000 ms
  p[28] = 0x03;
  return p;
}

class ClientSpeakerTypeTest : public roottest::FieldClientTest {};

TEST_F(ClientSpeakerTypeTest, FivePointOneSpeakersGetSixChannelFrames) {
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/wav/click.wav", testsupport::MakeClickWave(22050));
  // OpenAL's own device opens on ALSA's; SDL's output writes its frames to a file.
  testsupport::ScopedSoundOutputs outputs(dir_, "", "disk", dir_.Join("out.raw"));
  ShellEnvironment& env = client.Environment();
  env.setup.soundMode = 2;
  env.setup.speakerType = 4;
  env.setup.digitalRateType = 0;
  ASSERT_TRUE(env.sound.CreateSoundMgr());
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  Deliver(PlayOnce("click.wav"));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  mode->OnExit();
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  env.sound.DestroySoundMgr();

  const std::vector<int16_t> mix = testsupport::Samples16(dir_.ReadFile("out.raw"));
  ASSERT_GT(mix.size(), size_t(22050) / 4 * 6) << "no six-channel output got the frames";
  ASSERT_EQ(mix.size() % 6, 0u);
  const std::vector<double> share = testsupport::ChannelShares(mix, 6);
  // FL FR FC LFE SL SR: the two front channels alike hold the sound.
  EXPECT_GT(share[0] + share[1], 0.9);
  EXPECT_NEAR(share[0], share[1], 0.01);
  EXPECT_LT(share[3], 0.001) << "nothing in the low-frequency channel";
  EXPECT_LT(share[4] + share[5], 0.05);
}

}  // namespace
