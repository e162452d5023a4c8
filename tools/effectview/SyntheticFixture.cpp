/*
 * Supplies made-up assets and scene answers, so effects can run without any game data. The
 * constructor fills a table of owners, builds a clip in memory, and writes a numbered sprite and
 * its action file as bytes that are loaded back through the normal loaders. Textures are painted
 * on first request, in a colour derived from their name, then cached until the destructor deletes
 * them through the renderer, which must therefore outlive the fixture. KeyedTableBytes writes a
 * small effect table as BSON. CountingScene adds a flat grid of cells and reports its draw counts
 * as text.
 */
#include "SyntheticFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "world/view/WorldPorts.h"

namespace {

// Little-endian bytes of the files the fixture writes for itself.
struct Bytes {
  // The writers append here and return the object itself, so a record can be written as one chain
  // in file order.
  std::vector<uint8_t> data;
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  // Low byte first, whatever the host's byte order: 0x201 is stored as 01 02.
  Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Bytes& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Bytes& F32(float f) {
    // Copies the bit pattern, not the value: 1.0f becomes 00 00 80 3F.
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  Bytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    data.insert(data.end(), b, b + n);
    return *this;
  }
};

// 3 x 5 digits, one row of three bits per line, top line first.
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
// kMotions is both the number of sprite images and the number of motions per action; it must not
// exceed the ten rows of kDigits.
constexpr int kSpriteW = 16, kSpriteH = 20, kMotions = 10, kActions = 8;

// Sprite image n: the digit n in white (index 1), thrice its size, on a
// coloured frame (index 2); index 0 is see-through.
std::vector<uint8_t> DigitImage(int n) {
  std::vector<uint8_t> px(kSpriteW * kSpriteH, 0);
  for (int x = 0; x < kSpriteW; ++x) px[x] = px[(kSpriteH - 1) * kSpriteW + x] = 2;
  for (int y = 0; y < kSpriteH; ++y) px[y * kSpriteW] = px[y * kSpriteW + kSpriteW - 1] = 2;
  // Bit 4 is the left column. Each set bit fills a 3 x 3 block, so the digit covers x 3 to 11 and
  // y 2 to 16, inside the frame. For digit 1, row 1 holds 6, which paints x 3 to 8 on y 5 to 7.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col)
      if (kDigits[n][row] & (4 >> col))
        for (int dy = 0; dy < 3; ++dy)
          for (int dx = 0; dx < 3; ++dx) px[(2 + row * 3 + dy) * kSpriteW + 3 + col * 3 + dx] = 1;
  return px;
}

std::vector<uint8_t> NumberedSpr() {
  Bytes b;
  b.Raw("SP", 2).U16(0x201).U16(kMotions).U16(0);
  for (int n = 0; n < kMotions; ++n) {
    const std::vector<uint8_t> px = DigitImage(n);
    std::vector<uint8_t> coded;
    EncodeSprRle(px.data(), px.size(), coded);
    // The coded size precedes the data because run-length coding gives each image its own length.
    b.U16(kSpriteW).U16(kSpriteH).U16(static_cast<uint16_t>(coded.size())).Raw(coded.data(), coded.size());
  }
  uint8_t palette[1024] = {};
  // Entries are four bytes wide, so index 1 starts at byte 4 and index 2 at byte 8. Index 0 stays
  // all zero.
  palette[4] = palette[5] = palette[6] = 255;      // 1: white
  palette[8] = 255, palette[9] = 120, palette[10] = 0;  // 2: orange
  b.Raw(palette, sizeof palette);
  return b.data;
}

// Every action shows the ten digits in turn, the sprite's foot at the origin.
std::vector<uint8_t> NumberedAct() {
  Bytes b;
  b.Raw("AC", 2).U16(0x205).U16(kActions);
  for (int i = 0; i < 10; ++i) b.U8(0);
  for (int a = 0; a < kActions; ++a) {
    b.I32(kMotions);
    for (int m = 0; m < kMotions; ++m) {
      for (int i = 0; i < 8; ++i) b.I32(0);
      b.I32(1);
      // The third value is the image number, so motion 7 shows the digit 7.
      b.I32(-kSpriteW / 2).I32(-kSpriteH).I32(m).U32(0);
      b.U8(255).U8(255).U8(255).U8(255);
      b.F32(1.0f).F32(1.0f).I32(0).I32(0).I32(kSpriteW).I32(kSpriteH);
      b.I32(-1).I32(0);
    }
  }
  b.U32(0);
  // One value per action, so this loop must run as often as the action loop above.
  for (int a = 0; a < kActions; ++a) b.F32(4.0f);
  return b.data;
}

// The clip: layer 0 empty, layer 1 one 40-pixel quad that plays 30 frames,
// turning and fading a little.
void MakeClip(CEZeffectRes& clip) {
  clip.framesPerSecond = 30;
  clip.layerCount = 2;
  // Layer 0 keeps its default values, which is what makes it the empty one. The counts here are
  // stored beside the vectors and have to agree with them.
  clip.layers.resize(2);
  STR_LAYER& layer = clip.layers[1];
  layer.textureCount = 1;
  layer.textureNames.push_back("clip.bmp");
  STR_KEYFRAME base;
  base.frame = 0;
  base.type = 0;
  base.x = 320, base.y = 240;
  base.uSize = 1, base.vSize = 1;
  const float c = 20.0f;
  // The corners run in a Z, (-20, -20), (20, -20), (-20, 20), (20, 20), not round the edge; both
  // arrays must keep the same order.
  base.cornerX[0] = -c, base.cornerX[1] = c, base.cornerX[2] = -c, base.cornerX[3] = c;
  base.cornerY[0] = -c, base.cornerY[1] = -c, base.cornerY[2] = c, base.cornerY[3] = c;
  base.red = base.green = base.blue = 255;
  base.alpha = 255;
  base.srcBlend = 5, base.destBlend = 2;
  // Shares frame 0 with base but has type 1 and holds amounts of change: an alpha of -4 is a step,
  // not an opacity.
  STR_KEYFRAME turn;
  turn.frame = 0;
  turn.type = 1;
  turn.angle = 8.0f;
  turn.alpha = -4.0f;
  STR_KEYFRAME end;
  end.frame = 30;
  end.type = 1;
  layer.keyFrames = {base, turn, end};
  layer.keyFrameCount = 3;
}

// An FNV-1a hash, so a name gets the same colour on every run; the multiplication is meant to wrap
// at 32 bits. The result has no alpha, which GetTexture adds per pixel.
uint32_t NameColour(const std::string& name) {
  uint32_t h = 2166136261u;
  // Unsigned characters keep bytes above 127 from being sign-extended into the hash.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // A bright colour: one channel full, the others from the hash.
  const uint32_t r = 96 + (h & 0x9F), g = 96 + ((h >> 8) & 0x9F), b = 96 + ((h >> 16) & 0x9F);
  switch (h % 3) {
    case 0: return 255u << 16 | g << 8 | b;
    case 1: return r << 16 | 255u << 8 | b;
    default: return r << 16 | g << 8 | 255u;
  }
}

}  // namespace

SyntheticFixture::SyntheticFixture(WorldRenderer& renderer, EffectAssets& spriteImages)
    : renderer_(renderer), spriteImages_(spriteImages) {
  EffectOwner owner;
  owner.isPlayerCharacter = true;
  owner.sphereKind = 2;
  owner.sphereCount = 3;
  owner.cellRange = 2;
  owners_[kOwner] = owner;
  // Both ids start with equal copies, but SetOwnerFacing later turns one without the other.
  owners_[kPlayer] = owner;
  EffectOwner target;
  target.position = C3dVector(30.0f, 0.0f, 10.0f);
  owners_[kTarget] = target;
  MakeClip(clip_);
  const std::vector<uint8_t> spr = NumberedSpr(), act = NumberedAct();
  spr_.LoadFromMemory("numbered.spr", spr.data(), spr.size());
  act_.LoadFromMemory("numbered.act", act.data(), act.size());
}

SyntheticFixture::~SyntheticFixture() {
  // A null texture can be in the cache too, since GetTexture stores whatever CreateTexture
  // returned.
  for (auto& [name, texture] : textures_)
    if (texture) renderer_.DeleteTexture(texture);
}

// Hands out a copy; out is left untouched when the id is unknown.
bool SyntheticFixture::FindOwner(int32_t id, EffectOwner& out) const {
  auto found = owners_.find(id);
  if (found == owners_.end()) return false;
  out = found->second;
  return true;
}

void SyntheticFixture::SetOwnerFacing(int32_t id, float degrees) {
  auto found = owners_.find(id);
  if (found != owners_.end()) found->second.facing = degrees;
}

bool SyntheticFixture::AddAfterImage(int32_t) {
  ++afterImages_;
  return true;
}

// Any name that is not empty gets the same clip. It belongs to the fixture, so callers must not
// delete it or use it afterwards.
CEZeffectRes* SyntheticFixture::GetStr(const std::string& name) { return name.empty() ? nullptr : &clip_; }

CTexture* SyntheticFixture::GetTexture(const char* name) {
  // A null name and an empty one share a cache entry.
  const std::string key = name ? name : "";
  auto found = textures_.find(key);
  if (found != textures_.end()) return found->second;
  constexpr int kSize = 64;
  const uint32_t colour = NameColour(key);
  std::vector<uint32_t> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
      // Soft at the edges, brighter to the right.
      const float edge = std::min({u, 1.0f - u, v, 1.0f - v}) * 4.0f;
      // Opacity reaches full a quarter of the way in. At x = 8, y = 32, u is 0.133, edge is 0.531
      // and alpha comes out as 135.
      const float a = std::clamp(edge, 0.0f, 1.0f);
      // Stays between 0.45 and 1, so a scaled channel never exceeds 255.
      const float lit = 0.45f + 0.55f * u;
      uint32_t r = uint32_t(((colour >> 16) & 0xFF) * lit), g = uint32_t(((colour >> 8) & 0xFF) * lit),
               b = uint32_t((colour & 0xFF) * lit);
      uint32_t alpha = uint32_t(255.0f * a);
      // Overrides colour and softness with opaque white, so a flipped or turned texture can be
      // told by where the mark appears.
      if (x >= 6 && x < 18 && y >= 6 && y < 18) r = g = b = alpha = 255;  // the top-left mark
      px[static_cast<size_t>(y) * kSize + x] = alpha << 24 | r << 16 | g << 8 | b;
    }
  }
  CTexture* texture = renderer_.CreateTexture(kSize, kSize, px.data());
  textures_[key] = texture;
  return texture;
}

std::vector<uint8_t> SyntheticFixture::KeyedTableBytes() {
  // Wraps elements into a BSON document. The length counts its own four bytes and the closing
  // zero, hence the 5.
  auto doc = [](const Bytes& body) {
    Bytes out;
    out.U32(static_cast<uint32_t>(body.data.size() + 5));
    out.Raw(body.data.data(), body.data.size()).U8(0);
    return out;
  };
  // The + 1 copies the terminating zero, which is how BSON ends an element name.
  auto name = [](Bytes& b, uint8_t type, const char* n) { b.U8(type).Raw(n, std::strlen(n) + 1); };
  Bytes row;
  auto text = [&](const char* n, const char* v) {
    name(row, 0x02, n);
    // A string's length includes its terminating zero: "sample\sample.str" has 17 characters and
    // is written with 18.
    row.U32(static_cast<uint32_t>(std::strlen(v) + 1)).Raw(v, std::strlen(v) + 1);
  };
  auto real = [&](const char* n, double v) {
    name(row, 0x01, n);
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    row.U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
  };
  auto flag = [&](const char* n, bool v) {
    name(row, 0x08, n);
    row.U8(v ? 1 : 0);
  };
  auto whole = [&](const char* n, int32_t v) {
    name(row, 0x10, n);
    row.I32(v);
  };
  text("FilePath", "sample\\sample.str");
  real("PosX", 0.0);
  real("PosY", 10.0);
  flag("IsInfinite", true);
  flag("IsFloor", false);
  text("SoundPath", "");
  flag("IsSoundLoop", false);
  whole("QuakeDelay", -1);
  whole("StartDelayTime", 0);
  Bytes table;
  // Documents are built from the inside out, because each starts with its total length. The
  // nesting is EZ2STREffect, then sample, then the fields.
  const Bytes rowDoc = doc(row);
  name(table, 0x03, "sample");
  table.Raw(rowDoc.data.data(), rowDoc.data.size());
  Bytes root;
  const Bytes tableDoc = doc(table);
  name(root, 0x03, "EZ2STREffect");
  root.Raw(tableDoc.data.data(), tableDoc.data.size());
  return doc(root).data;
}

// ---------------------------------------------------------------------------

namespace {
constexpr int kCellOrigin = 100;  // cell (100, 100) holds the origin
}

// Cells are 5 units wide: cell (101, 99) starts at x = 5, z = -5. Every cell exists and is flat at
// height 0.
bool CountingScene::CellCorners(int32_t x, int32_t y, C3dVector out[4]) {
  const float x0 = static_cast<float>(x - kCellOrigin) * 5.0f, z0 = static_cast<float>(y - kCellOrigin) * 5.0f;
  out[0] = {x0, 0, z0}, out[1] = {x0 + 5, 0, z0}, out[2] = {x0, 0, z0 + 5}, out[3] = {x0 + 5, 0, z0 + 5};
  return true;
}

bool CountingScene::WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const {
  // Floor, not a plain cast, keeps this the inverse of CellCorners below zero: x = -0.1 belongs to
  // cell 99, while truncation would give 100.
  cx = static_cast<int32_t>(std::floor(x / 5.0f)) + kCellOrigin;
  cy = static_cast<int32_t>(std::floor(z / 5.0f)) + kCellOrigin;
  return true;
}

// Gives "flags:count" pairs parted by spaces, such as "0:2 4:1", or "-" when nothing was counted.
// Taking clears the counts, so each call covers only what came since the last.
std::string CountingScene::TakeCounts() {
  std::string out;
  for (const auto& [flags, n] : counts_) {
    if (!out.empty()) out += ' ';
    out += std::to_string(flags) + ":" + std::to_string(n);
  }
  counts_.clear();
  return out.empty() ? "-" : out;
}
