// The wave resource: plain waves stay as read, compressed ones are decoded
// once at load, missing files are a failed load with an error box.
#include <gtest/gtest.h>

#include "MediaFixtures.h"
#include "ResTestSupport.h"
#include "platform/audio/AudioWave.h"
#include "resource/ResMgr.h"
#include "resource/WaveRes.h"

using namespace platform;

namespace {

class WaveResTest : public restest::ResTest {
 protected:
  // A file made by sox in the game folder's data\wav\ folder.
  void SoxWave(const std::string& name, const std::string& args) {
    dir_.MakeDir("data");
    dir_.MakeDir("data/wav");
    int status = testsupport::RunCommand("cd '" + dir_.Path() + "/data/wav' && sox " + args + " '" + name +
                                         "' synth 500s sine 440 2>/dev/null");
    ASSERT_EQ(status, 0) << "sox " << args;
  }
};

TEST_F(WaveResTest, PlainWaveStaysByteForByte) {
  SoxWave("hit.wav", "-r 22050 -c 1 -n -b 16");
  std::vector<uint8_t> file = dir_.ReadFile("data/wav/hit.wav");
  CWave* wave = resources_.GetAs<CWave>("Hit.WAV");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetName(), "wav\\hit.wav");
  EXPECT_EQ(std::vector<uint8_t>(wave->GetData().begin(), wave->GetData().end()), file);
  EXPECT_EQ(wave->IsDecompressed(), 0);
  EXPECT_EQ(resources_.GetAs<CWave>("hit.wav"), wave) << "cached";

  // Reset twice leaves it empty.
  wave->Reset();
  wave->Reset();
  EXPECT_FALSE(wave->HasData());
  EXPECT_EQ(wave->IsDecompressed(), 0);
}

TEST_F(WaveResTest, AdpcmWaveKeepsOnlyTheDecodedImage) {
  SoxWave("step.wav", "-r 11025 -c 2 -n -e ima-adpcm");
  std::vector<uint8_t> file = dir_.ReadFile("data/wav/step.wav");
  CWave wave;
  ASSERT_TRUE(wave.Load("wav\\step.wav"));
  EXPECT_EQ(wave.IsDecompressed(), 1);
  EXPECT_EQ(GetAudioFileType(wave.GetData()), kAudioFilePcmWave);
  auto decoded = DecodePcmWave(wave.GetData());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->channels, 2);
  EXPECT_EQ(decoded->sampleRate, 11025u);
  EXPECT_EQ(decoded->samples.size(), 1000u);
  EXPECT_EQ(*DecodeImaAdpcm(file), *decoded) << "the same samples as the file";
  wave.Reset();
  EXPECT_FALSE(wave.HasData());
  EXPECT_EQ(wave.IsDecompressed(), 0);
}

TEST_F(WaveResTest, MpegAudioIsDecodedAtLoad) {
  std::vector<uint8_t> mp3 = testsupport::EncodeMpegAudio(testsupport::MakeTone(1, 22050, 4000), 1, 22050);
  ASSERT_FALSE(mp3.empty());
  WriteData("wav\\voice.wav", mp3);
  CWave wave;
  ASSERT_TRUE(wave.Load("wav\\voice.wav"));
  EXPECT_EQ(wave.IsDecompressed(), 1);
  auto decoded = DecodePcmWave(wave.GetData());
  ASSERT_TRUE(decoded);
  EXPECT_GE(decoded->samples.size(), 4000u);
}

TEST_F(WaveResTest, BrokenAndMissingFiles) {
  CWave wave;
  EXPECT_FALSE(wave.Load("wav\\missing.wav"));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Wave :: Cannot find File : wav\\missing.wav"});

  // A compressed wave that does not decode still counts as loaded, with no data.
  SoxWave("cut.wav", "-r 8000 -c 1 -n -e ima-adpcm");
  std::vector<uint8_t> cut = dir_.ReadFile("data/wav/cut.wav");
  cut.resize(60);  // the header and a few bytes of the first block
  WriteData("wav\\cut.wav", cut);
  ASSERT_TRUE(wave.Load("wav\\cut.wav"));
  EXPECT_EQ(wave.IsDecompressed(), 1);
  std::vector<uint8_t> junkMp3 = {0xFF, 0xFB, 0x90, 0x00};
  junkMp3.resize(500, 0x11);
  WriteData("wav\\junk.wav", junkMp3);
  ASSERT_TRUE(wave.Load("wav\\junk.wav"));
  EXPECT_FALSE(wave.HasData());
  // Anything else is kept as read; playing it is the sound manager's concern.
  WriteData("wav\\text.wav", {'h', 'e', 'l', 'l', 'o'});
  ASSERT_TRUE(wave.Load("wav\\text.wav"));
  EXPECT_EQ(wave.GetData().size(), 5u);
  EXPECT_EQ(wave.IsDecompressed(), 0);
}

}  // namespace
