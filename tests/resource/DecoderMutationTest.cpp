// Every decoder of this folder runs over thousands of damaged copies of valid
// files: bits flipped, bytes set to edge values, counts enlarged, data cut,
// inserted or repeated. A decoder may refuse them but must never crash or read
// outside its input (run under AddressSanitizer to see the latter).
// TIRNAVEL_MUTATIONS sets the number of mutants per seed (default 300).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ResTestSupport.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/EmblemRes.h"
#include "resource/GifRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"

using restest::Bytes;

namespace {

// A small xorshift generator and the damage it steers. The sequence depends only on the seed
// passed in, so a failing mutant comes back on the next run with the same salt and iteration
// count.
class Mutator {
 public:
  // The added 1 gives a seed of 0 the state 1. A state of 0 would stay 0 through every shift and
  // xor in Next, and all choices would be the same.
  explicit Mutator(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Applies one to four changes in a row to a copy, each to the result of the one before, so the
  // length may move between steps and the position has to be drawn anew each time.
  std::vector<uint8_t> Mutate(const std::vector<uint8_t>& seed) {
    std::vector<uint8_t> out = seed;
    int steps = 1 + int(Next() % 4);
    for (int s = 0; s < steps; ++s) {
      // Cutting at position 0 or erasing all bytes can leave nothing, and the modulo in the next
      // line would then divide by zero.
      if (out.empty()) out.push_back(0);
      size_t at = Next() % out.size();
      switch (Next() % 8) {
        case 0: out[at] ^= uint8_t(1u << (Next() % 8)); break;
        case 1: {
          static const uint8_t kEdges[] = {0, 1, 0x7F, 0x80, 0xFE, 0xFF};
          out[at] = kEdges[Next() % sizeof kEdges];
          break;
        }
        case 2:  // a large 16- or 32-bit value
          // The condition draws a new limit for every byte, so the run is one to four bytes long
          // and stops early at the end of the data. Setting bit 0x40 keeps each byte at 64 or
          // more, which makes sizes and counts large.
          for (size_t i = at; i < out.size() && i < at + 1 + Next() % 4; ++i) out[i] = uint8_t(Next() | 0x40);
          break;
        // Keeps the bytes before the position and drops the rest; position 0 leaves an empty file.
        case 3: out.resize(at); break;
        case 4: out.insert(out.begin() + long(at), uint8_t(Next())); break;
        // Removes 1 to 16 bytes. The end is clipped to the data, as an iterator past end() would
        // be undefined.
        case 5: out.erase(out.begin() + long(at), out.begin() + long(std::min(out.size(), at + 1 + Next() % 16))); break;
        case 6: {
          size_t len = std::min<size_t>(1 + Next() % 32, out.size() - at);
          // The piece is copied out first, because inserting a vector's own range into itself is
          // undefined.
          std::vector<uint8_t> chunk(out.begin() + long(at), out.begin() + long(at + len));
          out.insert(out.begin() + long(Next() % out.size()), chunk.begin(), chunk.end());
          break;
        }
        default: out[at] = uint8_t(Next()); break;
      }
    }
    return out;
  }

 private:
  uint32_t state_;
};

// Unset, non-numeric, zero and negative values all end as 300, since atoi yields 0 for text that
// is no number.
int Iterations() {
  const char* env = std::getenv("TIRNAVEL_MUTATIONS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 300;
}

class DecoderMutationTest : public restest::ResTest {
 protected:
  // Decodes the undamaged seed first, then the mutants. An ASSERT inside the callback leaves only
  // that callback, so the remaining mutants still run after a failure.
  void Run(const std::vector<uint8_t>& seed, uint32_t salt,
           const std::function<void(const std::vector<uint8_t>&)>& decode) {
    decode(seed);
    Mutator m(salt);
    const int n = Iterations();
    for (int i = 0; i < n; ++i) {
      std::vector<uint8_t> mutant = m.Mutate(seed);
      // Decoders get a buffer of exactly the mutant's size, so that a read past
      // its end is an overflow the sanitizer sees.
      std::unique_ptr<uint8_t[]> exact(new uint8_t[mutant.size() + (mutant.empty() ? 1 : 0)]);
      std::copy(mutant.begin(), mutant.end(), exact.get());
      // A mutant may be empty. It arrives as a vector of size 0 whose data() may be null, and the
      // decoders have to take that pair.
      decode(std::vector<uint8_t>(exact.get(), exact.get() + mutant.size()));
    }
  }
};

// Walks the zero-run coding: a nonzero byte is one pixel, a zero is followed by the length of a
// run of zeros. The 3 x 2 picture 0 0 0 4 0 0 of the sprite test can be coded as 0 3 4 0 2, which
// gives 3 + 1 + 2 = 6 pixels. Data that ends early, a run of length zero and a run that overshoots
// the picture all fail.
bool CodedExactly(const SprImage& image) {
  size_t count = size_t(image.width) * size_t(image.height), produced = 0, i = 0;
  const auto& c = image.codedPixels;
  while (produced < count) {
    if (i >= c.size()) return false;
    if (c[i++] != 0) {
      ++produced;
      continue;
    }
    if (i >= c.size() || c[i] == 0) return false;
    produced += c[i++];
  }
  return produced == count;
}

TEST_F(DecoderMutationTest, Sprites) {
  std::vector<uint8_t> pixels(9 * 7);
  // Every third index is 0, so runs of zeros and plain pixels alternate in the coded data.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 3 == 0 ? 0 : i);
  std::vector<uint8_t> palette(1024);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 7);
  for (uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
    auto seed = restest::MakeSpr(version, {{9, 7, pixels, {}}, {3, 2, {0, 0, 0, 4, 0, 0}, {}}},
                                 {{2, 3, {1, 2, 3, 4, 5, 6}}}, palette);
    for (bool halve : {false, true}) {
      Run(seed, version + halve, [&](const std::vector<uint8_t>& data) {
        CSprRes spr;
        // Refusing a mutant is a valid outcome; the checks below apply only to what was accepted.
        if (!spr.LoadFromMemory("fuzz.spr", data.data(), data.size(), {halve, halve})) return;
        for (const auto& image : spr.GetImages(0)) {
          // Checked before DecodeIndices, and a failure returns from the callback, so pixels whose
          // coding does not fit the picture are not decoded.
          ASSERT_TRUE(CodedExactly(*image));
          image->DecodeIndices();
        }
      });
    }
  }
  // One palette object takes all the mutants, so each load starts from whatever the previous one
  // left behind.
  CPaletteRes pal;
  Run(palette, 9, [&](const std::vector<uint8_t>& data) { pal.LoadFromMemory(data.data(), data.size()); });
}

TEST_F(DecoderMutationTest, Actions) {
  // Shares folder and base name with the action file name used below; only the extension differs.
  WriteData("sprite/fuzz.spr", restest::MakeSpr(0x201, {{4, 4, std::vector<uint8_t>(16, 1), {}}}));
  for (uint16_t version : {0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205}) {
    restest::ActSpec spec;
    spec.version = version;
    restest::ActMotionSpec m;
    // Clip 0 keeps its default index, the other two get 0 and -1, so the seed holds a negative
    // index before any damage.
    m.clips.resize(3);
    m.clips[1].index = 0;
    m.clips[2].index = -1;
    m.anchors = {{1, 2, 3}};
    m.eventId = 0;
    spec.actions = {{m, m}, {m}};
    spec.events = {"hit"};
    spec.delays = {1.0f, 2.0f};
    Run(restest::MakeAct(spec), version, [&](const std::vector<uint8_t>& data) {
      CActRes act;
      if (!act.LoadFromMemory("sprite\\fuzz.act", data.data(), data.size())) return;
      // Goes one past the last action on purpose: the getters must cope with an index that does
      // not exist, also when a mutant loads with no actions at all.
      for (uint32_t a = 0; a < act.GetActionCount() + 1; ++a) {
        act.GetMotion(a, 0).GetClip(0);
        act.GetDelay(a);
      }
    });
  }
}

TEST_F(DecoderMutationTest, StillImages) {
  std::vector<uint32_t> px(7 * 5);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 0x010305);
  std::vector<uint8_t> idx(7 * 5);
  // Indexes run from 0 to 19 while the palette has 16 entries, so 16 to 19 point past it even in
  // the undamaged files.
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t(i % 20);
  std::vector<uint8_t> pal(16 * 4, 0x44);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> seeds = {
      {"a.bmp", restest::MakeBmp24(7, 5, px)},
      {"b.bmp", restest::MakeBmp8(7, 5, idx, pal, 16)},
      {"c.bmp", EncodeScrambledBitmap24(7, 5, px.data())},
      {"d.bmp", EncodeScrambledBitmap8(7, 5, idx.data(), pal)},
      {"e.tga", restest::MakeTga(7, 5, 32, true, px)},
      {"f.tga", restest::MakeTga(7, 5, 24, false, px)},
      {"g.jpg", restest::MakeJpeg(7, 5, px, 80)},
      {"h.png", restest::MakePng(3, 2, 3, 8, {{0, 1, 2}, {2, 1, 0}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 128})},
      {"i.png", restest::MakePng(3, 2, 2, 16, {std::vector<uint8_t>(18, 9), std::vector<uint8_t>(18, 200)}, {}, {},
                                 true)},
  };
  uint32_t salt = 100;
  for (const auto& [name, seed] : seeds) {
    int loaded = 0;
    // The init-capture gives the lambda a real variable, as a structured binding cannot be
    // captured by reference before C++20.
    Run(seed, salt++, [&, name = name](const std::vector<uint8_t>& data) {
      CBitmapRes bmp;
      if (bmp.LoadFromBuffer(name, data.data(), data.size(), false)) {
        ++loaded;
        // Missing pixels are accepted only for a picture with a zero side.
        ASSERT_TRUE(bmp.GetPixels() || bmp.GetWidth() == 0 || bmp.GetHeight() == 0);
        bmp.MakeShadedCopy(2);
      }
    });
    // The seed itself must load, and some damaged copies still do.
    EXPECT_GT(loaded, 1) << name;
  }
}

TEST_F(DecoderMutationTest, AnimatedImagesAndEmblems) {
  std::vector<restest::GifImageSpec> frames(3);
  for (int i = 0; i < 3; ++i) {
    frames[i].left = i;
    frames[i].top = 1;
    frames[i].w = 5;
    frames[i].h = 4;
    frames[i].indices.assign(20, uint8_t(i));
    // Index 3 is the last entry of the four-colour tables used for the first GIF.
    frames[i].indices[7] = 3;
    frames[i].gce = true;
    frames[i].delay = 5;
    frames[i].transparent = i == 2;
  }
  frames[1].localTableRgb = {9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6};
  auto gif = restest::MakeGif(8, 6, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 1, 1}, 1, frames, 2);
  Run(gif, 200, [&](const std::vector<uint8_t>& data) {
    CGifRes res;
    if (res.LoadFromBuffer("x.gif", data.data(), data.size(), false)) {
      // GIF delays count hundredths of a second, so 100 ms spans two of the seed's delays of 5 and
      // the update has frames to move through.
      clock_.Advance(100);
      res.UpdateAnimation();
      ASSERT_NE(res.GetPixels(), nullptr);
    }
  });
  std::vector<uint8_t> lzw = restest::GifLzwEncode(std::vector<uint8_t>(300, 1), 2);
  Run(lzw, 201, [&](const std::vector<uint8_t>& data) {
    // The stream holds 300 samples but the output takes 64, so even the valid seed tests the limit
    // on writing.
    std::vector<uint8_t> out(64);
    DecodeGifLzw(2, data.data(), data.size(), out.data(), out.size());
  });

  BadEmblemSet registry;
  auto emblemBmp = restest::Compress(restest::MakeBmp24(24, 24, std::vector<uint32_t>(576, 0xFF336699)));
  // Only the width changes: each frame now claims 20 x 4 = 80 pixels but still carries 20 indexes.
  // The global table below has two colours, so indexes 2 and 3 lie past it.
  frames[0].w = frames[1].w = frames[2].w = 20;
  auto emblemGif = restest::Compress(restest::MakeGif(24, 24, {1, 2, 3, 4, 5, 6}, 0, frames));
  for (const auto& seed : {emblemBmp, emblemGif}) {
    Run(seed, 202, [&](const std::vector<uint8_t>& data) {
      CEmblemRes emblem;
      emblem.SetRegistry(&registry);
      emblem.LoadFromMemory("x.ebm", data.data(), data.size());
      // The result of the load is ignored because the image must be usable either way: a refused
      // emblem turns into a blank one of the same width.
      ASSERT_EQ(emblem.GetImage().GetWidth(), 24);
      ASSERT_NE(emblem.GetImage().GetPixels(), nullptr);
    });
  }
}

TEST_F(DecoderMutationTest, LayerOrder) {
  Bytes b;
  // The seed is 132 bytes: 12 of header, then two layers of 60, each a count and two groups of 4 +
  // 2 * 12 bytes.
  b.F32(1.01f).U32(0).I32(1);
  for (int l = 0; l < 2; ++l) {
    b.I32(2);
    for (int a = 0; a < 2; ++a) {
      b.I32(2);
      for (int m = 0; m < 2; ++m) b.I32(l).I32(m).I32(a);
    }
  }
  Run(b.data, 300, [&](const std::vector<uint8_t>& data) {
    CImfRes imf;
    // The priorities asked for run from -1 to 15, while the triples of the seed hold only 0 and 1,
    // so lookups that find nothing are covered too.
    if (imf.LoadFromMemory(data.data(), data.size()))
      for (int p = -1; p < 16; ++p) imf.FindLayerByPriority(p, 1, 1);
  });
}

}  // namespace
