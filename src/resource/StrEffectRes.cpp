#include "resource/StrEffectRes.h"

#include <cstring>

#include "resource/File.h"
#include "resource/ModelFileReader.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

namespace {

float F32At(const uint8_t* p) {
  uint32_t bits = modelfile::Reader::Load32(p);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
int32_t I32At(const uint8_t* p) { return int32_t(modelfile::Reader::Load32(p)); }

void ReportDamaged(const char* fullName, const char* what) {
  std::string text = "Str::Damaged file (";
  text += what;
  text += ") : ";
  text += fullName ? fullName : "";
  ShowErrorBox(text.c_str());
}
}  // namespace

STR_KEYFRAME STR_KEYFRAME::FromRecord(const uint8_t* p) {
  STR_KEYFRAME k;
  k.frame = I32At(p);
  k.type = I32At(p + 4);
  k.x = F32At(p + 8);
  k.y = F32At(p + 12);
  k.u = F32At(p + 16);
  k.v = F32At(p + 20);
  k.uSize = F32At(p + 24);
  k.vSize = F32At(p + 28);
  for (int i = 0; i < 4; ++i) k.texCoords2[i] = F32At(p + 32 + 4 * i);
  for (int i = 0; i < 4; ++i) k.cornerX[i] = F32At(p + 48 + 4 * i);
  for (int i = 0; i < 4; ++i) k.cornerY[i] = F32At(p + 64 + 4 * i);
  k.textureIndex = F32At(p + 80);
  k.animType = I32At(p + 84);
  k.animStep = F32At(p + 88);
  k.angle = F32At(p + 92);
  k.red = F32At(p + 96);
  k.green = F32At(p + 100);
  k.blue = F32At(p + 104);
  k.alpha = F32At(p + 108);
  k.srcBlend = I32At(p + 112);
  k.destBlend = I32At(p + 116);
  k.renderValue = I32At(p + 120);
  return k;
}

const std::string& STR_LAYER::GetTextureName(int index) const {
  static const std::string kDefault = "1.bmp";
  if (index < 0 || index >= textureCount || size_t(index) >= textureNames.size()) return kDefault;
  return textureNames[size_t(index)];
}

ModelTexture* STR_LAYER::Fetch(int index, const std::string& path) {
  ModelTexture* texture = GetModelTextureCache().GetTexture(path, 1, 0, 1, 0);
  if (texture) texture->AddUse();
  textures[size_t(index)] = texture;
  return texture;
}

ModelTexture* STR_LAYER::GetTexture(int index) {
  if (index < 0 || index >= textureCount) return GetModelTextureCache().GetSharedTexture();
  if (textures[size_t(index)]) return textures[size_t(index)];
  std::string path = "effect\\" + GetTextureName(index);
  if (GetTextureName(index).find('.') == std::string::npos) path += ".bmp";
  return Fetch(index, path);
}

ModelTexture* STR_LAYER::GetTextureIn(int index, const char* folder) {
  if (index < 0 || index >= textureCount) return GetModelTextureCache().GetSharedTexture();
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
  CFile file;
  if (!file.Open(fullName, 0)) {
    ShowErrorBox((std::string("Str::Cannot find File : ") + (fullName ? fullName : "")).c_str());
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
    ShowErrorBox("LoadAniClip: Version is incorrect");
    Reset();
    return false;
  }
  if (in.Ended()) {
    ReportDamaged(fullName, "header cut short");
    return false;
  }
  if (count > uint32_t(kMaxLayers)) {
    ReportDamaged(fullName, "more than 60 layers");
    return false;
  }
  secondHeaderValue = second;
  framesPerSecond = fps;

  std::vector<STR_LAYER> read(count);
  for (STR_LAYER& layer : read) {
    const uint32_t textureCount = in.U32();
    if (in.Ended()) {
      ReportDamaged(fullName, "layer cut short");
      return false;
    }
    if (textureCount > uint32_t(STR_LAYER::kMaxTextures)) {
      ReportDamaged(fullName, "more than 110 textures in a layer");
      return false;
    }
    layer.textureCount = int32_t(textureCount);
    for (uint32_t i = 0; i < textureCount; ++i) {
      const uint8_t* name = in.Take(STR_LAYER::kNameField);
      if (!name) {
        ReportDamaged(fullName, "texture names cut short");
        return false;
      }
      const char* text = reinterpret_cast<const char*>(name);
      layer.textureNames.emplace_back(text, strnlen(text, STR_LAYER::kNameField));
    }
    const uint32_t keyCount = in.U32();
    if (in.Ended() || uint64_t(keyCount) * STR_KEYFRAME::kFileSize > in.Remaining()) {
      ReportDamaged(fullName, "key frames cut short");
      return false;
    }
    layer.keyFrameCount = int32_t(keyCount);
    layer.keyFrames.reserve(keyCount);
    for (uint32_t i = 0; i < keyCount; ++i) layer.keyFrames.push_back(STR_KEYFRAME::FromRecord(in.Take(STR_KEYFRAME::kFileSize)));
  }
  layers = std::move(read);
  layerCount = int32_t(count);
  return true;
}
