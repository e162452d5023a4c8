/*
 * Reads effect files made of layers, each with texture names and key frames, and fetches the
 * textures only when they are first asked for. LoadFromMemory fills a local list and hands it over
 * once the whole file has been read, so a failed load leaves the effect empty. GetTexture and
 * GetTextureIn fill one slot per index and hold one use for it. Reset gives those uses back
 * through Release before it drops the layers.
 */
#include "resource/StrEffectRes.h"

#include <cstring>

#include "platform/ByteReader.h"
#include "resource/File.h"
#include "resource/ModelFileReader.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

namespace {

void ReportDamaged(const ErrorBoxRoute& boxes, const char* fullName, const char* what) {
  std::string text = "Str::Damaged file (";
  text += what;
  text += ") : ";
  text += fullName ? fullName : "";
  boxes.Show(text.c_str());
}
}  // namespace

// The order of these reads is the file layout, since each one moves the reader on. The loader
// checks beforehand that kFileSize bytes remain for every record.
STR_KEYFRAME STR_KEYFRAME::Read(platform::ByteReader& in) {
  STR_KEYFRAME k;
  k.frame = in.I32();
  k.type = in.I32();
  k.x = in.F32();
  k.y = in.F32();
  k.u = in.F32();
  k.v = in.F32();
  k.uSize = in.F32();
  k.vSize = in.F32();
  for (float& value : k.texCoords2) value = in.F32();
  for (float& value : k.cornerX) value = in.F32();
  for (float& value : k.cornerY) value = in.F32();
  k.textureIndex = in.F32();
  k.animType = in.I32();
  k.animStep = in.F32();
  k.angle = in.F32();
  k.red = in.F32();
  k.green = in.F32();
  k.blue = in.F32();
  k.alpha = in.F32();
  k.srcBlend = in.I32();
  k.destBlend = in.I32();
  k.renderValue = in.I32();
  return k;
}

const std::string& STR_LAYER::GetTextureName(int index) const {
  // Static, so that the returned reference stays valid after the call.
  static const std::string kDefault = "1.bmp";
  if (index < 0 || index >= textureCount || size_t(index) >= textureNames.size()) return kDefault;
  return textureNames[size_t(index)];
}

// Expects an index already checked by the caller. A null result is stored too, which makes the
// next request try again.
ModelTexture* STR_LAYER::Fetch(int index, const std::string& path) {
  ModelTexture* texture = textureCache ? textureCache->GetTexture(path, 1, 0, 1, 0) : nullptr;
  if (texture) texture->AddUse();
  textures[size_t(index)] = texture;
  return texture;
}

ModelTexture* STR_LAYER::GetTexture(int index) {
  // The shared texture gets no use from the layer and is kept in no slot, so Release does not
  // touch it.
  if (index < 0 || index >= textureCount) return textureCache ? textureCache->GetSharedTexture() : nullptr;
  if (textures[size_t(index)]) return textures[size_t(index)];
  std::string path = "effect\\" + GetTextureName(index);
  // The name "fire" becomes "effect\fire.bmp", while "fire.tga" keeps its own extension.
  if (GetTextureName(index).find('.') == std::string::npos) path += ".bmp";
  return Fetch(index, path);
}

// Shares its slots with GetTexture: the first fetch of an index decides the folder, and later
// calls get that texture until Release. No separator is added, so the folder must bring its own
// trailing backslash.
ModelTexture* STR_LAYER::GetTextureIn(int index, const char* folder) {
  if (index < 0 || index >= textureCount) return textureCache ? textureCache->GetSharedTexture() : nullptr;
  if (textures[size_t(index)]) return textures[size_t(index)];
  std::string path = "effect\\";
  path += folder ? folder : "";
  path += GetTextureName(index);
  if (GetTextureName(index).find('.') == std::string::npos) path += ".bmp";
  return Fetch(index, path);
}

void STR_LAYER::Release() {
  for (ModelTexture*& texture : textures) {
    if (texture) texture->DropUse();
    // An emptied slot keeps a second Release from dropping the use twice and lets a later request
    // fetch anew.
    texture = nullptr;
  }
}

CEZeffectRes::~CEZeffectRes() { CEZeffectRes::Reset(); }

void CEZeffectRes::Reset() {
  for (STR_LAYER& layer : layers) layer.Release();
  layers.clear();
  framesPerSecond = 0;
  secondHeaderValue = 0;
  layerCount = 0;
}

bool CEZeffectRes::Load(const char* fullName) {
  CFile file(Files());
  if (!file.Open(fullName, 0)) {
    ReportMissingFile("Str::Cannot find File : ", fullName);
    Reset();
    return false;
  }
  const bool ok = LoadFromMemory(file.Data(), file.GetLength(), fullName);
  file.Close();
  return ok;
}

bool CEZeffectRes::LoadFromMemory(const uint8_t* data, size_t size, const char* fullName) {
  Reset();
  modelfile::Reader in(data, size);
  in.Skip(4);
  const uint32_t version = in.U32();
  const int32_t second = in.I32();
  const int32_t fps = in.I32();
  const uint32_t count = in.U32();
  in.Skip(16);
  if (version != kVersion) {
    ErrorBoxes().Show("LoadAniClip: Version is incorrect");
    Reset();
    return false;
  }
  if (in.Ended()) {
    ReportDamaged(ErrorBoxes(), fullName, "header cut short");
    return false;
  }
  // The count is unsigned, so a stored negative number is refused as too large. The limit must be
  // tested before the list of that size is made.
  if (count > uint32_t(kMaxLayers)) {
    ReportDamaged(ErrorBoxes(), fullName, "more than 60 layers");
    return false;
  }
  secondHeaderValue = second;
  framesPerSecond = fps;

  // No texture is fetched while reading, so an early return can simply drop this list.
  std::vector<STR_LAYER> read(count);
  for (STR_LAYER& layer : read) {
    const uint32_t textureCount = in.U32();
    if (in.Ended()) {
      ReportDamaged(ErrorBoxes(), fullName, "layer cut short");
      return false;
    }
    if (textureCount > uint32_t(STR_LAYER::kMaxTextures)) {
      ReportDamaged(ErrorBoxes(), fullName, "more than 110 textures in a layer");
      return false;
    }
    layer.textureCount = int32_t(textureCount);
    // Kept in the layer because textures are fetched long after loading.
    layer.textureCache = ModelTexturesOf(this);
    for (uint32_t i = 0; i < textureCount; ++i) {
      std::string name = in.FixedString(STR_LAYER::kNameField);
      if (in.Ended()) {
        ReportDamaged(ErrorBoxes(), fullName, "texture names cut short");
        return false;
      }
      layer.textureNames.push_back(std::move(name));
    }
    const uint32_t keyCount = in.U32();
    // The product is taken in 64 bits so that a huge count can't wrap and pass; only then is
    // memory reserved for the frames.
    if (in.Ended() || uint64_t(keyCount) * STR_KEYFRAME::kFileSize > in.Remaining()) {
      ReportDamaged(ErrorBoxes(), fullName, "key frames cut short");
      return false;
    }
    layer.keyFrameCount = int32_t(keyCount);
    layer.keyFrames.reserve(keyCount);
    for (uint32_t i = 0; i < keyCount; ++i) layer.keyFrames.push_back(STR_KEYFRAME::Read(in));
  }
  layers = std::move(read);
  layerCount = int32_t(count);
  return true;
}
