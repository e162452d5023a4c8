#pragma once
// Wave files in memory: reading the RIFF layout, telling the kinds of sound
// file apart, decoding IMA ADPCM, MPEG audio (through mpg123) and the other wave
// codecs (Microsoft ADPCM, A-law, mu-law, GSM 6.10, ... through libsndfile; what
// it does not know, such as the other ADPCM kinds or G.726, through the video
// libraries' decoders) into
// plain 16-bit PCM wave images, and turning PCM of any common width into 16-bit
// samples for playback. Every size read from the image is checked against the
// bytes that remain; a broken image is an error, never an overread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Format tags of the "fmt " chunk.
enum WaveFormatTag : uint16_t {
  kWaveFormatPcm = 0x0001,
  kWaveFormatAdpcm = 0x0002,      // Microsoft ADPCM (decoded through libsndfile)
  kWaveFormatFloat = 0x0003,
  kWaveFormatImaAdpcm = 0x0011,
  kWaveFormatMpeg = 0x0050,       // MPEG layer 1/2
  kWaveFormatMpegLayer3 = 0x0055,
  kWaveFormatExtensible = 0xFFFE,
};

// Kinds of sound file, numbered as the system's sound library numbers them.
enum AudioFileType : int32_t {
  kAudioFileUnknown = 0,
  kAudioFilePcmWave = 1,
  kAudioFileAdpcmWave = 2,   // IMA ADPCM in a wave file
  kAudioFileOtherWave = 3,   // a wave file of another format
  kAudioFileMpegLayer3 = 13, // MPEG audio: a bare MP3 stream or one inside a wave file
};

struct WaveInfo {
  uint16_t formatTag = 0;      // the extensible tag is replaced by its sub-format
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t samplesPerBlock = 0;  // IMA ADPCM: from the format's extra bytes, else 0
  size_t dataOffset = 0;         // of the "data" chunk's bytes within the image
  size_t dataSize = 0;           // cut to the bytes the image holds
  std::optional<uint32_t> factSamples;  // sample frames named by a "fact" chunk
};

// Reads the RIFF header, "fmt " and "data" chunks. nullopt (with a reason in
// *error when given) for an image that is not a usable wave file.
std::optional<WaveInfo> ParseWaveImage(std::span<const uint8_t> image, std::string* error = nullptr);

// The kind of sound file an image holds.
AudioFileType GetAudioFileType(std::span<const uint8_t> image);

// A wave file image of 16-bit PCM (or 8-bit when bits is 8): the 44-byte header
// followed by the samples as given.
std::vector<uint8_t> MakePcmWaveImage(uint16_t channels, uint32_t sampleRate, uint16_t bits,
                                      std::span<const uint8_t> pcmBytes);
std::vector<uint8_t> MakePcm16WaveImage(uint16_t channels, uint32_t sampleRate,
                                        std::span<const int16_t> samples);

// Interleaved signed 16-bit samples.
struct PcmSound {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  std::vector<int16_t> samples;  // frames x channels
  bool operator==(const PcmSound&) const = default;
};

// Decodes the IMA ADPCM blocks of a wave image.
std::optional<PcmSound> DecodeImaAdpcm(std::span<const uint8_t> image, std::string* error = nullptr);
// Decodes MPEG audio (a bare stream or the data of a wave file) with mpg123.
std::optional<PcmSound> DecodeMpegAudio(std::span<const uint8_t> image, std::string* error = nullptr);
// The samples of a PCM wave image (8, 16, 24 or 32-bit integers, 32-bit float)
// as 16-bit samples; the form every back end plays.
std::optional<PcmSound> DecodePcmWave(std::span<const uint8_t> image, std::string* error = nullptr);

// Decodes a wave of any other codec libsndfile knows (Microsoft ADPCM, A-law,
// mu-law, GSM 6.10, G.721, ...) or, failing that, the video libraries do
// (Yamaha ADPCM, G.726, ...).
std::optional<PcmSound> DecodeWaveCodec(std::span<const uint8_t> image, std::string* error = nullptr);
// Any sound image this file knows, as 16-bit samples.
std::optional<PcmSound> DecodeAnyWave(std::span<const uint8_t> image, std::string* error = nullptr);

// Starts mpg123 once for the process; false when it cannot.
bool StartMpegDecoder();

// Turns a compressed sound image into a 16-bit PCM wave image: IMA ADPCM, MPEG
// audio and the other wave codecs are decoded; any other image gives nullopt.
std::optional<std::vector<uint8_t>> DecompressToPcmWave(std::span<const uint8_t> image,
                                                        std::string* error = nullptr);

}  // namespace platform
