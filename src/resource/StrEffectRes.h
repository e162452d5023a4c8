#pragma once
// Effect animations (".str"): layers of key frames that move, turn, colour and
// blend a textured quad over time. The effect player runs the key frames and
// draws each layer with the textures that the layer loads on first use.
//
// File (little-endian): identifier (not checked), version 148, a header value
// kept as read, frames per second, the layer count, 16 reserved bytes; then per
// layer the texture count, that many 128-byte names, the key-frame count and
// that many 124-byte key frames.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/ModelTexture.h"
#include "resource/Res.h"

namespace platform {
class ByteReader;
}

// One key frame (124 bytes in the file). A key of type 0 sets the layer's state
// to the key's values from x on; any other type is a change the player adds to
// the state every frame.
struct STR_KEYFRAME {
  static constexpr size_t kFileSize = 124;

  int32_t frame = 0;
  int32_t type = 0;
  float x = 0.0f;  // offset of the quad's centre from 320
  float y = 0.0f;  // offset from 240
  float u = 0.0f;
  float v = 0.0f;
  float uSize = 0.0f;
  float vSize = 0.0f;
  float texCoords2[4] = {0, 0, 0, 0};  // carried with the state, not drawn
  float cornerX[4] = {0, 0, 0, 0};
  float cornerY[4] = {0, 0, 0, 0};
  float textureIndex = 0.0f;
  int32_t animType = 0;
  float animStep = 0.0f;
  float angle = 0.0f;  // in 1/1024 of a full turn
  float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;  // 0-255
  int32_t srcBlend = 0;
  int32_t destBlend = 0;
  int32_t renderValue = 0;

  // Reads one 124-byte key frame.
  static STR_KEYFRAME Read(platform::ByteReader& in);
};

struct STR_LAYER {
  static constexpr int kMaxTextures = 110;
  static constexpr size_t kNameField = 128;

  STR_LAYER() { textures.fill(nullptr); }

  // The texture of an index: the shared image-less texture at or beyond the
  // texture count; otherwise "effect\" + name (+ ".bmp" when the name has no
  // '.'), loaded on first use and held.
  ModelTexture* GetTexture(int index);
  // As GetTexture, with a folder between "effect\" and the name.
  ModelTexture* GetTextureIn(int index, const char* folder);
  // Lowers the use of every held texture and forgets them.
  void Release();
  // The texture name of an index; "1.bmp" beyond the texture count.
  const std::string& GetTextureName(int index) const;

  // The model textures of the manager that loaded the effect (null: none).
  ModelTextureCache* textureCache = nullptr;
  int32_t textureCount = 0;
  std::array<ModelTexture*, kMaxTextures> textures;
  std::vector<std::string> textureNames;
  int32_t keyFrameCount = 0;
  std::vector<STR_KEYFRAME> keyFrames;

 private:
  ModelTexture* Fetch(int index, const std::string& path);
};

class CEZeffectRes : public CRes {
 public:
  static constexpr uint32_t kVersion = 148;
  static constexpr int kMaxLayers = 60;

  CEZeffectRes() = default;
  ~CEZeffectRes() override;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CEZeffectRes>(); }
  bool Load(const char* fullName) override;
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* fullName);
  // Unlocks every held texture and clears the header values and the layers.
  void Reset() override;

  int32_t framesPerSecond = 0;
  int32_t secondHeaderValue = 0;  // kept from the file
  int32_t layerCount = 0;
  std::vector<STR_LAYER> layers;  // layerCount entries, at most 60
};
