/*
 * Reads a world file image front to back in one pass, with the version in its header deciding
 * which fields are present. Load fetches the file and passes its bytes to LoadFromMemory, which
 * fills the scene settings, then the object lists, then the optional quad tree, and hands the
 * light colours to the sink at the end. A failure part way returns false but keeps what was read
 * so far, so the contents count only after a true result.
 */
#include "resource/WorldRes.h"

#include <cstdio>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

namespace {

constexpr int Ver(int major, int minor) { return major << 8 | minor; }

// A fixed-size name field: the text up to its first NUL, at most maxChars.
std::string ReadName(platform::ByteReader& in, size_t fieldSize, size_t maxChars) {
  return std::string(in.FixedText(fieldSize).substr(0, maxChars));
}

void ReadVector(platform::ByteReader& in, C3dVector& v) {
  in.F32(v.x);
  in.F32(v.y);
  in.F32(v.z);
}

// Returns false in each case, so that a caller can log and fail in one statement.
bool Short(const char* name, const char* what) {
  std::fprintf(stderr, "C3dWorldRes: %s: the file ends inside %s\n", platform::LogText(name, platform::kCodePageKorean).c_str(), what);
  return false;
}
}  // namespace

void C3dWorldRes::Reset() {
  models_.clear();
  effects_.clear();
  sounds_.clear();
  boxTree_.reset();
}

bool C3dWorldRes::Load(const char* fullName) {
  Reset();
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) return false;
  return LoadFromMemory(file.Data(), file.Size(), fullName);
}

bool C3dWorldRes::LoadFromMemory(const uint8_t* data, size_t size, const char* name) {
  Reset();
  platform::ByteReader in(data, size);
  const uint8_t* magic = in.Take(4);
  if (!magic || std::memcmp(magic, "OZSW", 4) != 0) {
    resdetail::ErrorBox(ErrorBoxes(), "Invalid Format");
    return false;
  }
  uint8_t major = 0, minor = 0;
  in.U8(major);
  if (!in.U8(minor)) return Short(name, "its header");
  // With 2.6 as the newest, both 2.7 and 3.0 are refused. This comes before major_ and minor_ are
  // set, so a refused file does not change them.
  if (major > kNewestMajor || (major == kNewestMajor && minor > kNewestMinor)) {
    char text[128];
    std::snprintf(text, sizeof text, "Unsupported Version\n current version: %d.%d < %d.%d", kNewestMajor,
                  kNewestMinor, major, minor);
    resdetail::ErrorBox(ErrorBoxes(), text);
    return false;
  }
  major_ = major;
  minor_ = minor;
  const int v = Ver(major, minor);

  build_ = 0;
  // The header reads from here on are not checked one by one; a file that ends early is reported
  // at the object count or by the Ok() check after the list.
  if (v >= Ver(2, 5)) in.U32(build_);
  rendererFlag_ = 0;
  if (v >= Ver(2, 2)) in.U8(rendererFlag_);

  in.Skip(kNameSize);
  groundFile_ = ReadName(in, kNameSize, kNameSize);
  if (v >= Ver(1, 4)) attrFile_ = ReadName(in, kNameSize, kNameSize);
  sourceFile_ = ReadName(in, kNameSize, kNameSize);

  // Water.
  if (major == 2) {
    // Version 2.6 has no water fields here: the members keep the values they had, which are the
    // defaults in a new object.
    if (minor < 6) {
      in.F32(waterLevel_);
      in.I32(waterType_);
      in.F32(waveHeight_);
      in.F32(waveSpeed_);
      in.F32(wavePitch_);
      in.I32(textureAnimSpeed_);
    }
  } else if (major == 1) {
    if (minor >= 3) in.F32(waterLevel_);
    if (minor >= 8) {
      in.I32(waterType_);
      in.F32(waveHeight_);
      in.F32(waveSpeed_);
      in.F32(wavePitch_);
    } else {
      waterType_ = 0;
      waveHeight_ = 1.0f;
      waveSpeed_ = 2.0f;
      wavePitch_ = 50.0f;
    }
    textureAnimSpeed_ = 3;
    if (minor >= 9) in.I32(textureAnimSpeed_);
  } else {
    // Major 0: defaults; the level keeps its value.
    waterType_ = 0;
    waveHeight_ = 1.0f;
    waveSpeed_ = 2.0f;
    wavePitch_ = 50.0f;
    textureAnimSpeed_ = 3;
  }

  // Light.
  if (v >= Ver(1, 5)) {
    in.I32(lightLongitude_);
    in.I32(lightLatitude_);
    ReadVector(in, diffuse_);
    ReadVector(in, ambient_);
  } else {
    lightLongitude_ = 45;
    lightLatitude_ = 45;
    diffuse_ = {1.0f, 1.0f, 1.0f};
    ambient_ = {0.3f, 0.3f, 0.3f};
  }
  {
    C3dMatrix turn;
    // Tilts the unit Y vector about X by the latitude, then turns it about Y by the longitude.
    // Latitude 0 gives (0, 1, 0) for any longitude; at 45 the Y part is about 0.707.
    turn.MakeRotX(float(lightLatitude_) / 180.0f * 3.141592f);
    turn.AppendRotY(float(lightLongitude_) / 180.0f * 3.141592f);
    lightDir_ = turn.TransformDir(C3dVector(0.0f, 1.0f, 0.0f));
  }

  if (v >= Ver(1, 7)) in.Skip(4);
  if (v >= Ver(1, 6)) {
    for (int32_t& e : extent_) in.I32(e);
  } else {
    extent_[0] = -500;
    extent_[1] = 500;
    extent_[2] = -500;
    extent_[3] = 500;
  }

  // Objects: each is at least its 4-byte type.
  uint32_t count = 0;
  if (!in.U32(count)) return Short(name, "its header");
  // Bounds the count before the loop: with 40 bytes left, more than 10 objects cannot be real.
  if (count > in.Remaining() / 4) return Short(name, "its object list");
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    uint32_t type = 0;
    if (!in.U32(type)) break;
    switch (type) {
      case 1: {
        RSW_MODEL m;
        // Older files lack these fields, and the record keeps its defaults. A speed of exactly 100
        // is kept; 0 or less becomes 1.0.
        if (v >= Ver(1, 3)) {
          m.name = ReadName(in, kNameSize, kNameSize);
          in.I32(m.animType);
          in.F32(m.animSpeed);
          in.I32(m.blockType);
          // The byte sits between blockType and the model file name, so reading it for a build
          // without it would shift all that follows.
          if (v == Ver(2, 6) && build_ >= kFlagBuild) in.U8(m.flag);
          // Written this way so that NaN also becomes 1.0.
          if (m.animSpeed > 100.0f || !(m.animSpeed > 0.0f)) m.animSpeed = 1.0f;
        }
        m.modelFile = ReadName(in, 80, 80);
        m.nodeName = ReadName(in, 80, 80);
        ReadVector(in, m.position);
        ReadVector(in, m.rotation);
        ReadVector(in, m.scale);
        if (in.Ok()) models_.push_back(std::move(m));
        break;
      }
      case 2:
        in.Skip(kSkippedObjectSize);
        break;
      case 3: {
        RSW_SOUND s;
        // The field is 80 bytes either way; only the text kept from it is shorter. Without the
        // cycle a record is 80 + 80 + 12 + 16 = 188 bytes, with it 192.
        const bool old = v < Ver(2, 0);
        const size_t maxChars = old ? 79 : 80;
        s.name = ReadName(in, 80, maxChars);
        s.waveName = ReadName(in, 80, maxChars);
        ReadVector(in, s.position);
        in.F32(s.volume);
        in.I32(s.width);
        in.I32(s.height);
        in.F32(s.range);
        if (old)
          s.cycle = 4.0f;
        else
          in.F32(s.cycle);
        if (in.Ok()) sounds_.push_back(std::move(s));
        break;
      }
      case 4: {
        RSW_EFFECT e;
        e.name = ReadName(in, 80, 80);
        ReadVector(in, e.position);
        in.I32(e.effectId);
        for (float& p : e.params) in.F32(p);
        if (in.Ok()) effects_.push_back(std::move(e));
        break;
      }
      default:
        // The length of an unknown object is not known: nothing more is read.
        break;
    }
  }
  if (!in.Ok()) return Short(name, "its object list");

  if (v >= Ver(2, 1)) {
    // Checked before the nodes are allocated: the tree needs 1365 * 48 = 65520 bytes, for 1 + 4 +
    // 16 + 64 + 256 + 1024 nodes.
    if (in.Remaining() / WorldBoxTree::kNodeSize < size_t(WorldBoxTree::kNodeCount)) return Short(name, "its quad tree");
    auto tree = std::make_unique<WorldBoxTree>();
    tree->nodes.resize(WorldBoxTree::kNodeCount);
    for (WorldBoxNode& node : tree->nodes) {
      ReadVector(in, node.maximum);
      ReadVector(in, node.minimum);
      ReadVector(in, node.size);
      ReadVector(in, node.centre);
    }
    boxTree_ = std::move(tree);
  }

  // Reached only when the whole load succeeded, so a failed one leaves the receiver's colours
  // alone.
  if (lightSink_) lightSink_(diffuse_, ambient_);
  return true;
}
