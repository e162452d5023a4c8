/*
 * Turns sound images held in memory into interleaved 16-bit samples, and wraps samples back into
 * wave images. GetAudioFileType chooses the decoder for DecodeAnyWave and DecompressToPcmWave, and
 * it rests on ParseWaveImage, which finds the format fields and the data range. The decoders run
 * that parse again on the same image, so each can also be called by itself. They share one limit
 * on decoded bytes and one way to fail: a reason through Fail, then nullopt. The state kept here
 * between calls is the pair of globals that record whether mpg123 started.
 */
#include "platform/audio/AudioWave.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/gfx/AvLibraries.h"

namespace platform {
namespace {

// The size is tested before the bytes, so a span of another length compares unequal and memcmp
// does not read past it. The array type admits literals of four characters plus the terminator.
bool IsTag(std::span<const uint8_t> bytes, const char (&tag)[5]) {
  return bytes.size() == 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}
// Callers that do not want a reason pass null, so the pointer is tested here and not at each call.
void Fail(std::string* error, const char* text) {
  if (error) *error = text;
}

// The most decoded PCM one image may yield (guards against a tiny file that
// claims hours of sound).
constexpr size_t kMaxDecodedBytes = size_t(512) << 20;

// Judges by the opening bytes alone: an ID3 tag or a frame header must stand at the very start. FF
// FB passes, since FB & E0 is E0 and FB & 06 is 02; FF F1 does not, since its layer bits are 0.
bool LooksLikeMpegAudio(std::span<const uint8_t> image) {
  if (image.size() >= 3 && std::memcmp(image.data(), "ID3", 3) == 0) return true;
  // A frame sync: eleven set bits, a layer other than the reserved 0.
  return image.size() >= 4 && image[0] == 0xFF && (image[1] & 0xE0) == 0xE0 && (image[1] & 0x06) != 0;
}

// IMA ADPCM tables.
constexpr int16_t kImaStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int8_t kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Running decoder state of one channel. DecodeImaAdpcm reloads it from every block header, so an
// error in one block does not carry into the next.
struct ImaChannel {
  int32_t predictor = 0;
  int32_t index = 0;

  // Adds the nibble's share of the current step to the predictor, then moves the step index for
  // the next nibble. From predictor 0 and index 0, nibble 7 gives 0 + 7 + 3 + 1 = 11 and index 8;
  // nibble 15 then uses step 16, subtracts 2 + 16 + 8 + 4 = 30 and leaves -19 with index 16.
  int16_t Expand(uint8_t nibble) {
    // Needs index within 0 to 88, the bounds of the table. The clamp below and the limit applied
    // to the block header both keep it there.
    int32_t step = kImaStep[index];
    int32_t diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    predictor += (nibble & 8) ? -diff : diff;
    // The sum is made in 32 bits and clipped afterwards, so a loud passage saturates at the 16-bit
    // limits instead of wrapping round.
    predictor = std::clamp(predictor, -32768, 32767);
    index = std::clamp(index + kImaIndex[nibble & 15], 0, 88);
    return int16_t(predictor);
  }
};

std::once_flag g_mpg123Once;
// Written inside the call_once body and read after call_once returns, which orders the two between
// threads.
bool g_mpg123Ready = false;

}  // namespace

bool StartMpegDecoder() {
  // The result of the one attempt is kept: after a failed start, later calls return false without
  // trying again.
  std::call_once(g_mpg123Once, [] { g_mpg123Ready = mpg123_init() == MPG123_OK; });
  return g_mpg123Ready;
}

// Walks the chunks in file order and collects fields until both the format and the data are known.
// Unknown chunks are stepped over, and the format and data checks wait until after the walk
// because the two may come in either order.
std::optional<WaveInfo> ParseWaveImage(std::span<const uint8_t> image, std::string* error) {
  ByteReader in(image);
  const std::span<const uint8_t> riff = in.Bytes(4);
  const uint32_t riffSize = in.U32();
  const std::span<const uint8_t> wave = in.Bytes(4);
  if (!IsTag(riff, "RIFF") || !IsTag(wave, "WAVE")) {
    Fail(error, "not a RIFF WAVE file");
    return std::nullopt;
  }
  // The RIFF size may claim more than the image holds (a cut file): the chunks
  // are walked within what is there.
  size_t end = image.size();
  // The sum is made in 64 bits because a size near the 32-bit maximum would wrap to a small
  // number. With a size of 36 the walk ends at byte 44, and anything appended after that is
  // ignored.
  if (uint64_t(riffSize) + 8 < end) end = size_t(riffSize) + 8;
  ByteReader chunks(image.first(end));
  // Steps over "RIFF", the size and "WAVE". The reader starts at the image's first byte, so its
  // positions are also offsets into the image.
  chunks.Seek(12);

  WaveInfo info;
  bool haveFormat = false;
  bool haveData = false;
  while (chunks.Remaining() >= 8) {
    const std::span<const uint8_t> id = chunks.Bytes(4);
    const uint32_t size = chunks.U32();
    const size_t bodyStart = chunks.Position();
    const size_t available = chunks.Remaining();
    if (IsTag(id, "fmt ")) {
      // The six basic fields take 16 bytes. Unlike a cut data chunk, a cut format chunk is
      // refused, since the decoders depend on its values.
      if (size < 16 || size > available) {
        Fail(error, "broken fmt chunk");
        return std::nullopt;
      }
      // A separate reader leaves the outer one at the start of the body, so the common skip at the
      // end of the loop still lands on the next chunk.
      ByteReader f(chunks.Rest().first(size));
      info.formatTag = f.U16();
      info.channels = f.U16();
      info.sampleRate = f.U32();
      info.byteRate = f.U32();
      info.blockAlign = f.U16();
      info.bitsPerSample = f.U16();
      uint16_t extraSize = size >= 18 ? f.U16() : 0;
      // Limits the stated extra size to what follows the 18 fixed bytes: a 20-byte chunk claiming
      // 22 extra bytes is held to 2. For a 16-byte chunk the subtraction gives 0 and cannot wrap.
      if (extraSize > size - std::min<uint32_t>(size, 18)) extraSize = uint16_t(size - std::min<uint32_t>(size, 18));
      if (info.formatTag == kWaveFormatImaAdpcm && extraSize >= 2) info.samplesPerBlock = f.U16();
      if (info.formatTag == kWaveFormatExtensible) {
        if (extraSize < 22) {
          Fail(error, "broken extensible format");
          return std::nullopt;
        }
        // The sub-format follows the 18 fixed bytes, 2 bytes of valid bits and a 4-byte channel
        // mask. Its first two bytes carry an ordinary format tag, so callers see the real codec
        // instead of the extensible marker.
        f.Seek(18 + 6);
        info.formatTag = f.U16();  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (IsTag(id, "fact")) {
      if (size >= 4 && available >= 4) info.factSamples = ByteReader(chunks.Rest()).U32();
    } else if (IsTag(id, "data")) {
      info.dataOffset = bodyStart;
      info.dataSize = std::min<size_t>(size, available);
      haveData = true;
      // With the format already read, the walk stops here, so a "fact" chunk placed after the data
      // is not seen. If the data came first, the walk goes on to look for the format.
      if (haveFormat) break;
    }
    // A chunk that claims more than remains has nothing after it. This comes after the branches so
    // that a cut data chunk has already been recorded.
    if (size > available) break;
    chunks.Skip(size);
    if (size & 1) chunks.Skip(1);  // chunks are padded to even lengths
  }
  if (!haveFormat) {
    Fail(error, "no fmt chunk");
    return std::nullopt;
  }
  if (!haveData) {
    Fail(error, "no data chunk");
    return std::nullopt;
  }
  // The decoders divide by values derived from the channel count, so zero has to be turned away
  // here.
  if (info.channels == 0 || info.sampleRate == 0) {
    Fail(error, "no channels or no sample rate");
    return std::nullopt;
  }
  return info;
}

// Tries the wave layout first and the bare MPEG test after it, since a wave file can itself carry
// MPEG audio. An extensible wave is sorted by its sub-format, so extensible PCM counts as plain
// PCM.
AudioFileType GetAudioFileType(std::span<const uint8_t> image) {
  if (auto info = ParseWaveImage(image)) {
    switch (info->formatTag) {
      case kWaveFormatPcm:
        return kAudioFilePcmWave;
      case kWaveFormatImaAdpcm:
        return kAudioFileAdpcmWave;
      case kWaveFormatMpeg:
      case kWaveFormatMpegLayer3:
        return kAudioFileMpegLayer3;
      default:
        return kAudioFileOtherWave;
    }
  }
  if (image.size() >= 12 && std::memcmp(image.data(), "RIFF", 4) == 0) return kAudioFileUnknown;
  return LooksLikeMpegAudio(image) ? kAudioFileMpegLayer3 : kAudioFileUnknown;
}

std::vector<uint8_t> MakePcmWaveImage(uint16_t channels, uint32_t sampleRate, uint16_t bits,
                                      std::span<const uint8_t> pcmBytes) {
  std::vector<uint8_t> out;
  out.reserve(44 + pcmBytes.size() + 1);
  uint16_t blockAlign = uint16_t(channels * (bits / 8));
  ByteWriter w(out);
  w.Bytes("RIFF", 4);
  // Counts everything after the first 8 bytes, the pad byte included. Three sample bytes give 36 +
  // 3 + 1 = 40 for an image of 48 bytes, while the data chunk's own size stays 3.
  w.U32(uint32_t(36 + pcmBytes.size() + (pcmBytes.size() & 1)));
  w.Bytes("WAVEfmt ", 8);
  w.U32(16);
  w.U16(kWaveFormatPcm);
  w.U16(channels);
  w.U32(sampleRate);
  w.U32(sampleRate * blockAlign);
  w.U16(blockAlign);
  w.U16(bits);
  w.Bytes("data", 4);
  w.U32(uint32_t(pcmBytes.size()));
  w.Bytes(pcmBytes);
  // Keeps the image at an even length, as RIFF asks of its chunks.
  if (pcmBytes.size() & 1) w.U8(0);
  return out;
}

std::vector<uint8_t> MakePcm16WaveImage(uint16_t channels, uint32_t sampleRate,
                                        std::span<const int16_t> samples) {
  std::vector<uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  ByteWriter w(bytes);
  for (int16_t s : samples) w.I16(s);
  return MakePcmWaveImage(channels, sampleRate, 16, bytes);
}

// Decodes block by block into a scratch buffer and appends the frames wanted from each. A cut last
// block yields the samples it still holds.
std::optional<PcmSound> DecodeImaAdpcm(std::span<const uint8_t> image, std::string* error) {
  auto info = ParseWaveImage(image, error);
  if (!info) return std::nullopt;
  if (info->formatTag != kWaveFormatImaAdpcm) {
    Fail(error, "not IMA ADPCM");
    return std::nullopt;
  }
  const size_t channels = info->channels;
  const size_t blockAlign = info->blockAlign;
  // A block must at least hold every channel's 4-byte header, which also keeps blockAlign above
  // zero for the division below. With several channels the rest must be whole rounds of 4 bytes
  // per channel; a stereo block of 1024 bytes leaves 1016, or 127 rounds of 8.
  if (info->bitsPerSample != 4 || channels > 8 || blockAlign < 4 * channels ||
      (channels > 1 && (blockAlign - 4 * channels) % (4 * channels) != 0)) {
    Fail(error, "unsupported IMA ADPCM layout");
    return std::nullopt;
  }
  // Each channel has a 4-byte header holding the block's first sample, then
  // two samples per byte (stereo: groups of 4 bytes per channel in turn).
  const size_t fullBlockSamples = 1 + (blockAlign - 4 * channels) * 2 / channels;
  size_t samplesPerBlock = info->samplesPerBlock;
  // A mono block of 256 bytes has room for 1 + 252 * 2 = 505 samples. A smaller stated count is
  // respected, while 0 or a larger one is replaced by what fits.
  if (samplesPerBlock == 0 || samplesPerBlock > fullBlockSamples) samplesPerBlock = fullBlockSamples;

  ByteReader data(image.subspan(info->dataOffset, info->dataSize));
  size_t frameLimit = SIZE_MAX;
  // The count is in frames, not single samples. It cuts the padding that fills up the last block,
  // and a count of 0 gives an empty sound.
  if (info->factSamples) frameLimit = *info->factSamples;

  PcmSound out;
  out.channels = info->channels;
  out.sampleRate = info->sampleRate;
  // Rounded up so that a cut last block counts: 1000 bytes in blocks of 256 make 4. The estimate
  // is thus an upper bound, and checking it once before the reserve covers the whole decode.
  size_t blocks = (data.Remaining() + blockAlign - 1) / blockAlign;
  size_t estimate = std::min(frameLimit, blocks * samplesPerBlock);
  if (estimate * channels * 2 > kMaxDecodedBytes) {
    Fail(error, "sound too long");
    return std::nullopt;
  }
  out.samples.reserve(estimate * channels);

  std::vector<ImaChannel> state(channels);
  std::vector<int16_t> block(samplesPerBlock * channels);
  size_t framesOut = 0;
  // A tail too short for all the channel headers cannot be decoded and is dropped.
  while (data.Remaining() >= 4 * channels && framesOut < frameLimit) {
    size_t blockBytes = std::min(data.Remaining(), blockAlign);
    ByteReader blockIn(data.Bytes(blockBytes));
    for (size_t c = 0; c < channels; ++c) {
      state[c].predictor = blockIn.I16();
      // The index byte comes from the file and may be as high as 255; it is limited before Expand
      // uses it on the step table.
      state[c].index = std::min<int32_t>(blockIn.U8(), 88);
      blockIn.Skip(1);
      // The header's predictor is itself the first output sample, which is why the nibble loops
      // below start at frame 1.
      block[c] = int16_t(state[c].predictor);
    }
    // Samples this (possibly cut) block holds per channel.
    size_t bodyBytes = blockBytes - 4 * channels;
    size_t blockFrames;
    if (channels == 1) {
      blockFrames = 1 + bodyBytes * 2;
    } else {
      // Only whole rounds count, each giving 8 samples per channel. A stereo body cut to 20 bytes
      // holds 2 rounds, so 17 frames, and its last 4 bytes are left unread.
      blockFrames = 1 + (bodyBytes / (4 * channels)) * 8;
    }
    // Keeps the writes below inside the scratch buffer, which has room for samplesPerBlock frames.
    blockFrames = std::min(blockFrames, samplesPerBlock);
    const std::span<const uint8_t> body = blockIn.Rest();
    if (channels == 1) {
      for (size_t i = 1; i < blockFrames; ++i) {
        uint8_t byte = body[(i - 1) / 2];
        // The low half of each byte is the earlier sample.
        uint8_t nibble = ((i - 1) & 1) ? uint8_t(byte >> 4) : uint8_t(byte & 15);
        block[i] = state[0].Expand(nibble);
      }
    } else {
      for (size_t i = 1; i < blockFrames; ++i) {
        size_t n = i - 1;           // sample index after the header sample
        size_t group = n / 8;       // 8 samples per 4-byte group
        size_t within = n % 8;
        for (size_t c = 0; c < channels; ++c) {
          // For stereo frame 11, n is 10, so group is 1 and within is 2; channel 1 then reads byte
          // 1 * 8 + 4 + 1 = 13 of the body.
          uint8_t byte = body[group * 4 * channels + c * 4 + within / 2];
          uint8_t nibble = (within & 1) ? uint8_t(byte >> 4) : uint8_t(byte & 15);
          block[i * channels + c] = state[c].Expand(nibble);
        }
      }
    }
    size_t take = std::min(blockFrames, frameLimit - framesOut);
    out.samples.insert(out.samples.end(), block.begin(), block.begin() + take * channels);
    framesOut += take;
  }
  return out;
}

std::optional<PcmSound> DecodeMpegAudio(std::span<const uint8_t> image, std::string* error) {
  std::span<const uint8_t> stream = image;
  // No error pointer is passed because failing to parse is normal here: the image is then taken as
  // a bare MPEG stream.
  if (auto info = ParseWaveImage(image)) {
    if (info->formatTag != kWaveFormatMpegLayer3 && info->formatTag != kWaveFormatMpeg) {
      Fail(error, "not MPEG audio");
      return std::nullopt;
    }
    stream = image.subspan(info->dataOffset, info->dataSize);
  }
  if (!StartMpegDecoder()) {
    Fail(error, "mpg123 could not start");
    return std::nullopt;
  }
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) {
    Fail(error, "mpg123 could not start");
    return std::nullopt;
  }
  // Frees the handle on every way out of the function, the early returns included.
  struct Closer {
    mpg123_handle* h;
    ~Closer() { mpg123_delete(h); }
  } closer{mh};
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clears the accepted output formats, then allows 16-bit at each supported rate. The read loop
  // relies on this when it takes two bytes per sample.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(mh) != MPG123_OK) {
    Fail(error, "mpg123 could not open the stream");
    return std::nullopt;
  }

  PcmSound out;
  std::vector<unsigned char> buffer(32768);
  size_t fed = 0;
  bool formatKnown = false;
  for (;;) {
    size_t done = 0;
    // Nothing has been fed before the first read, so it asks for more and the branch below
    // supplies input. Reading and feeding then alternate in steps of at most 65536 bytes.
    int r = mpg123_read(mh, buffer.data(), buffer.size(), &done);
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(mh, &rate, &channels, &encoding);
      // The first format reported fixes the rate and channel count of the result. A later report
      // of the same values changes nothing.
      if (!formatKnown) {
        out.sampleRate = uint32_t(rate);
        out.channels = uint16_t(channels);
        formatKnown = true;
      } else if (uint32_t(rate) != out.sampleRate || uint16_t(channels) != out.channels) {
        break;  // a second stream of another format: keep the first one only
      }
    }
    if (done > 0 && formatKnown) {
      if ((out.samples.size() * 2 + done) > kMaxDecodedBytes) {
        Fail(error, "sound too long");
        return std::nullopt;
      }
      size_t count = done / 2;
      size_t at = out.samples.size();
      out.samples.resize(at + count);
      std::memcpy(out.samples.data() + at, buffer.data(), count * 2);
    }
    // Handled after the copy above, because a read that asks for more input may still have
    // delivered samples. Once the whole stream has been fed, the same answer means the end.
    if (r == MPG123_NEED_MORE) {
      if (fed >= stream.size()) break;
      size_t chunk = std::min<size_t>(stream.size() - fed, 65536);
      if (mpg123_feed(mh, stream.data() + fed, chunk) != MPG123_OK) break;
      fed += chunk;
      continue;
    }
    if (r == MPG123_DONE) break;
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;  // a broken frame ends the sound
  }
  if (!formatKnown || out.samples.empty()) {
    Fail(error, "no MPEG audio frames");
    return std::nullopt;
  }
  // Drop a half frame a broken stream may leave.
  out.samples.resize(out.samples.size() - out.samples.size() % out.channels);
  return out;
}

// Reads integer or float samples one at a time and scales each to 16 bits; rate and channel count
// stay as they are.
std::optional<PcmSound> DecodePcmWave(std::span<const uint8_t> image, std::string* error) {
  auto info = ParseWaveImage(image, error);
  if (!info) return std::nullopt;
  const uint16_t bits = info->bitsPerSample;
  const bool isFloat = info->formatTag == kWaveFormatFloat;
  if (!(info->formatTag == kWaveFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
      !(isFloat && bits == 32)) {
    Fail(error, "not a PCM wave");
    return std::nullopt;
  }
  const size_t bytesPerSample = bits / 8;
  const size_t frameBytes = bytesPerSample * info->channels;
  // Samples must be tightly packed: 24-bit stereo needs 6 bytes per frame, so a wave that stores
  // it in 8 is refused.
  if (info->blockAlign != frameBytes) {
    Fail(error, "block size does not match the format");
    return std::nullopt;
  }
  // Rounds down, so bytes of an unfinished last frame are ignored.
  size_t frames = info->dataSize / frameBytes;
  if (frames * info->channels * 2 > kMaxDecodedBytes) {
    Fail(error, "sound too long");
    return std::nullopt;
  }
  PcmSound out;
  out.channels = info->channels;
  out.sampleRate = info->sampleRate;
  out.samples.resize(frames * info->channels);
  ByteReader in(image.subspan(info->dataOffset, info->dataSize));
  for (int16_t& sample : out.samples) {
    // Wider samples are rounded to 16 bits (half up, the top clipped).
    int32_t s;
    if (isFloat) {
      float f = in.F32();
      // Only NaN differs from itself. It becomes silence, since clamp would let it through and
      // converting it to an integer is undefined.
      if (!(f == f)) f = 0;
      // 0.5 becomes 16384 and -1.0 becomes -32768. 1.0 gives 32768, one too many for 16 bits,
      // which the final clamp brings to 32767.
      s = int32_t(std::floor(double(std::clamp(f, -1.0f, 1.0f)) * 32768.0 + 0.5));
    } else if (bits == 8) {
      // 8-bit wave samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      s = (int32_t(in.U8()) - 128) * 256;
    } else if (bits == 16) {
      s = in.I16();
    } else {
      // 24 or 32 bits: as a 32-bit value, then the top half rounded.
      uint32_t u;
      if (bits == 24) {
        // Three statements fix the order of the reads, which C++ would leave open within one
        // expression. The bytes 56 34 12 become 0x12345600, so the sign bit lands where the 32-bit
        // path has it.
        const uint32_t low = in.U8();
        const uint32_t middle = in.U8();
        const uint32_t high = in.U8();
        u = low << 8 | middle << 16 | high << 24;
      } else {
        u = in.U32();
      }
      // Widened to 64 bits so that adding the rounding half cannot overflow. 0x00018000 rounds up
      // to 2, and 0x7FFFFFFF gives 32768, which is clipped below.
      int64_t v = int64_t(int32_t(u));
      s = int32_t((v + 0x8000) >> 16);
    }
    sample = int16_t(std::clamp(s, -32768, 32767));
  }
  return out;
}

namespace {

// libsndfile reads the image from memory through these: a read takes what is
// there (up to the count asked), a seek stays within the image.
struct MemoryCursor {
  // The reader's position is the file position that the callbacks below share, so each open file
  // needs a cursor of its own.
  ByteReader image;
};

sf_count_t MemoryLength(void* user) { return sf_count_t(static_cast<MemoryCursor*>(user)->image.Size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* c = static_cast<MemoryCursor*>(user);
  const sf_count_t size = sf_count_t(c->image.Size());
  sf_count_t base = whence == SEEK_CUR ? sf_count_t(c->image.Position()) : whence == SEEK_END ? size : 0;
  sf_count_t target = base + offset;
  // A refused seek leaves the cursor as it was.
  if (target < 0 || target > size) return -1;
  c->image.Seek(size_t(target));
  return target;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
  auto* c = static_cast<MemoryCursor*>(user);
  // Tested first because a negative count would turn into a huge size in the conversion below.
  if (count <= 0) return 0;
  const size_t n = std::min(size_t(count), c->image.Remaining());
  if (n == 0) return 0;
  c->image.Read(out, n);
  return sf_count_t(n);
}

// The callback table has a slot for writing, but the file is opened for reading only, so this
// reports that nothing was written.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return sf_count_t(static_cast<MemoryCursor*>(user)->image.Position()); }

}  // namespace

namespace {

// The codecs libsndfile does not know (the other ADPCM kinds, G.726, ...) go
// to the video libraries' decoders, loaded for the first such file.
std::optional<PcmSound> DecodeThroughVideoLibraries(std::span<const uint8_t> image, std::string* error) {
  std::string why;
  if (!avlib::Load(&why)) {
    Fail(error, ("the wave codec is not known to libsndfile, and " + why).c_str());
    return std::nullopt;
  }
  using namespace avlib;
  // Owns everything the decode allocates, so each early return cleans up. The demuxer is closed
  // before its I/O context because it may still refer to it. The buffer is freed through
  // io->buffer, as the library may have replaced the one first handed over.
  struct Decoding {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    MemoryReader reader;
    ~Decoding() {
      av_frame_free(&frame);
      av_packet_free(&packet);
      avcodec_free_context(&codec);
      avformat_close_input(&format);
      if (io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
      }
    }
  } d;
  d.reader.bytes = ByteReader(image.data(), image.size());
  d.format = avformat_alloc_context();
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  const int bufferSize = 32768;
  // Stays null when any allocation before it failed, so all of these failures meet in the one
  // check on d.io below.
  auto* buffer = d.format && d.packet && d.frame ? static_cast<uint8_t*>(av_malloc(bufferSize)) : nullptr;
  if (buffer) d.io = avio_alloc_context(buffer, bufferSize, 0, &d.reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
  if (!d.io) {
    // Until an I/O context has taken the buffer it still belongs to this function; av_free accepts
    // null.
    av_free(buffer);
    Fail(error, "out of memory");
    return std::nullopt;
  }
  d.format->pb = d.io;
  // Marks the I/O context as the caller's, so closing the input leaves it for the destructor above
  // to free.
  d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  const AVCodec* decoder = nullptr;
  int index = -1;
  // The context is freed when the open fails.
  if (avformat_open_input(&d.format, nullptr, nullptr, nullptr) < 0 || avformat_find_stream_info(d.format, nullptr) < 0 ||
      (index = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0)) < 0 || !decoder) {
    Fail(error, "the wave codec is not known to libsndfile or the video libraries");
    return std::nullopt;
  }
  d.codec = avcodec_alloc_context3(decoder);
  if (!d.codec || avcodec_parameters_to_context(d.codec, d.format->streams[index]->codecpar) < 0 ||
      avcodec_open2(d.codec, decoder, nullptr) < 0) {
    Fail(error, "the wave codec's decoder cannot be opened");
    return std::nullopt;
  }
  PcmSound out;
  const int channels = d.codec->ch_layout.nb_channels;
  if (channels < 1 || channels > 8 || d.codec->sample_rate <= 0) {
    Fail(error, "unsupported channel count or sample rate");
    return std::nullopt;
  }
  out.channels = uint16_t(channels);
  out.sampleRate = uint32_t(d.codec->sample_rate);
  bool tooLong = false;
  // Takes every frame the decoder has ready, as one packet may yield none or several, and appends
  // them interleaved. It sets tooLong instead of returning an error, and the loops outside test
  // that flag.
  auto drain = [&] {
    while (!tooLong && avcodec_receive_frame(d.codec, d.frame) == 0) {
      const auto format = static_cast<AVSampleFormat>(d.frame->format);
      const int bytes = av_get_bytes_per_sample(format);
      const bool planar = av_sample_fmt_is_planar(format) != 0;
      const int count = d.frame->nb_samples;
      // A frame of another layout than the stream's ends the sound.
      if (bytes <= 0 || count < 0 || d.frame->ch_layout.nb_channels != channels) {
        av_frame_unref(d.frame);
        break;
      }
      if ((out.samples.size() + size_t(count) * size_t(channels)) * 2 > kMaxDecodedBytes) {
        tooLong = true;
      } else {
        for (int i = 0; i < count; ++i)
          for (int c = 0; c < channels; ++c) {
            // Planar frames keep one buffer per channel, packed ones a single buffer. For 16-bit
            // stereo, frame 3 of channel 1 is at byte 6 of the second buffer when planar and at
            // byte (3 * 2 + 1) * 2 = 14 when packed.
            const uint8_t* p = planar ? d.frame->extended_data[c] + size_t(i) * size_t(bytes)
                                      : d.frame->extended_data[0] + (size_t(i) * size_t(channels) + size_t(c)) * size_t(bytes);
            out.samples.push_back(ToS16(p, format));
          }
      }
      av_frame_unref(d.frame);
    }
  };
  while (!tooLong && av_read_frame(d.format, d.packet) >= 0) {
    // Packets of other streams are skipped, and one the decoder refuses is passed over without
    // ending the sound.
    if (d.packet->stream_index == index && avcodec_send_packet(d.codec, d.packet) >= 0) drain();
    av_packet_unref(d.packet);
  }
  // A null packet tells the decoder that the input is over, so that it gives out frames it was
  // still holding back.
  if (!tooLong && avcodec_send_packet(d.codec, nullptr) >= 0) drain();
  if (tooLong) {
    Fail(error, "sound too long");
    return std::nullopt;
  }
  if (out.samples.empty()) {
    Fail(error, "no samples could be decoded");
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<PcmSound> DecodeWaveCodec(std::span<const uint8_t> image, std::string* error) {
  // libsndfile reads the header for itself; this parse turns away images that are not waves and
  // supplies the "fact" count used for trimming.
  auto info = ParseWaveImage(image, error);
  if (!info) return std::nullopt;
  MemoryCursor cursor{ByteReader(image)};
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO format{};
  // libsndfile keeps the pointer to cursor and calls back into it until the file is closed. Closer
  // is declared after cursor and so is destroyed first.
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &format, &cursor);
  if (!file) {
    auto decoded = DecodeThroughVideoLibraries(image, error);
    // The same trimming as at the end of this function. It only ever shortens: a missing, zero or
    // too large count leaves the samples alone.
    if (decoded && info->factSamples && *info->factSamples > 0 &&
        size_t(*info->factSamples) * decoded->channels < decoded->samples.size())
      decoded->samples.resize(size_t(*info->factSamples) * decoded->channels);
    return decoded;
  }
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{file};
  if (format.channels < 1 || format.channels > 8 || format.samplerate <= 0) {
    Fail(error, "unsupported channel count or sample rate");
    return std::nullopt;
  }
  PcmSound out;
  out.channels = uint16_t(format.channels);
  out.sampleRate = uint32_t(format.samplerate);
  // Sized in samples for 4096 frames, because sf_readf_short counts frames and writes one value
  // per channel for each.
  std::vector<int16_t> chunk(4096 * size_t(format.channels));
  for (;;) {
    sf_count_t frames = sf_readf_short(file, chunk.data(), 4096);
    if (frames <= 0) break;
    size_t count = size_t(frames) * size_t(format.channels);
    if ((out.samples.size() + count) * 2 > kMaxDecodedBytes) {
      Fail(error, "sound too long");
      return std::nullopt;
    }
    out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + ptrdiff_t(count));
  }
  if (out.samples.empty()) {
    Fail(error, "no samples could be decoded");
    return std::nullopt;
  }
  // A "fact" chunk's count ends the sound inside the last block.
  if (info->factSamples && *info->factSamples > 0 &&
      size_t(*info->factSamples) * out.channels < out.samples.size())
    out.samples.resize(size_t(*info->factSamples) * out.channels);
  return out;
}

std::optional<PcmSound> DecodeAnyWave(std::span<const uint8_t> image, std::string* error) {
  switch (GetAudioFileType(image)) {
    case kAudioFilePcmWave: return DecodePcmWave(image, error);
    case kAudioFileAdpcmWave: return DecodeImaAdpcm(image, error);
    case kAudioFileMpegLayer3: return DecodeMpegAudio(image, error);
    case kAudioFileOtherWave:
      // Called without the error pointer, so a refusal here leaves no reason behind and the caller
      // gets the one from DecodeWaveCodec.
      if (auto pcm = DecodePcmWave(image)) return pcm;  // 32-bit float and the like
      return DecodeWaveCodec(image, error);
    default:
      Fail(error, "not a sound file");
      return std::nullopt;
  }
}

// Plain PCM waves fall to the default branch, as there is nothing to decompress. A float wave
// counts as another format and goes to DecodeWaveCodec without the attempt at DecodePcmWave that
// DecodeAnyWave makes.
std::optional<std::vector<uint8_t>> DecompressToPcmWave(std::span<const uint8_t> image, std::string* error) {
  std::optional<PcmSound> pcm;
  switch (GetAudioFileType(image)) {
    case kAudioFileAdpcmWave:
      pcm = DecodeImaAdpcm(image, error);
      break;
    case kAudioFileMpegLayer3:
      pcm = DecodeMpegAudio(image, error);
      break;
    case kAudioFileOtherWave:
      pcm = DecodeWaveCodec(image, error);
      break;
    default:
      Fail(error, "not a compressed sound");
      return std::nullopt;
  }
  // The decoder that failed has already been given the error pointer, so no further reason is set
  // here.
  if (!pcm) return std::nullopt;
  return MakePcm16WaveImage(pcm->channels, pcm->sampleRate, pcm->samples);
}

}  // namespace platform
