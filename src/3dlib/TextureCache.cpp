/*
 * Loads textures by file name, keeps one object per name and drops those that are idle and
 * unpinned. GetTexture looks in the map and on a miss calls Load, which picks a bitmap, a video
 * frame texture or a placeholder. The map's keys are the name fields inside the textures, so a
 * texture must be named before it is entered, must keep that name while cached, and must leave the
 * map before it is deleted.
 */
#include "3dlib/TextureCache.h"

#include <string>
#include <utility>
#include <vector>

#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Surface.h"
#include "platform/Clock.h"
#include "resource/BitmapRes.h"
#include "resource/ResMgr.h"

namespace {

// The key of a name: cut to the length the texture's name field keeps, so that
// a long name finds the texture stored under its cut form.
std::string KeyOf(const char* name) {
  std::string key(name ? name : "");
  if (key.size() > TextureCache::kMaxNameLength) key.resize(TextureCache::kMaxNameLength);
  return key;
}

}  // namespace

// A factor other than 2 or 4 counts as 1, so the divisions by it cannot fail.
int32_t TextureCache::Reduction() const {
  int32_t f = system_.Display().textureReduction;
  return f == 2 || f == 4 ? f : 1;
}

CTexture* TextureCache::SharedTexture() const { return system_.GetSharedTexture(); }

TextureCache::~TextureCache() { Clear(); }

// A bitmap obtained here is handed back with Unload by the caller once its pixels are used.
CBitmapRes* TextureCache::GetBitmap(const char* name) {
  return images_ ? images_->GetAs<CBitmapRes>(name) : nullptr;
}

CTexture* TextureCache::Find(const char* name) const {
  std::string key = KeyOf(name);
  auto it = map_.find(key.c_str());
  return it == map_.end() ? nullptr : it->second;
}

CTexture* TextureCache::GetTexture(const char* name, bool blackIsTransparent, bool fullSize, bool wantMips,
                                   bool staticUpload) {
  if (!name) name = "";
  std::string key = KeyOf(name);
  auto it = map_.find(key.c_str());
  if (it != map_.end()) {
    it->second->Touch();
    return it->second;
  }
  // Load gets the full name, not the cut key, so a long file name can still be found.
  CTexture* texture = Load(name, blackIsTransparent, fullSize, wantMips, staticUpload);
  // The shared texture is returned without being entered in the map, so the next request for this
  // name tries to load again.
  if (!texture) return SharedTexture();
  // The name must be set before the emplace, because the key is the texture's own name field.
  texture->SetName(key.c_str());
  texture->Touch();
  map_.emplace(texture->name, texture);
  return texture;
}

CTexture* TextureCache::Load(const char* name, bool blackIsTransparent, bool fullSize, bool wantMips,
                             bool staticUpload) {
  if (!name) name = "";
  // A name holding ".bik" is not looked up as a bitmap; if its video or texture cannot be had, it
  // falls through to the placeholder.
  if (std::strstr(name, ".bik")) {
    uint32_t w = 0, h = 0;
    if (videoOpener_ && videoOpener_(name, &w, &h)) {
      CTexture* texture = system_.CreateTexture(w, h, 4, false, false);
      if (texture) return texture;
    }
  } else if (CBitmapRes* bitmap = GetBitmap(name)) {
    CTexture* texture = CreateTexture(static_cast<uint32_t>(bitmap->GetWidth()),
                                      static_cast<uint32_t>(bitmap->GetHeight()), bitmap->GetPixels(),
                                      bitmap->HasAlpha() ? 1 : 0, blackIsTransparent, fullSize, wantMips, staticUpload);
    // The pixels belong to the bitmap, so it is unloaded only after CreateTexture has used them.
    images_->Unload(bitmap);
    return texture;
  }
  // The placeholder of a missing image or video: one transparent pixel.
  int32_t f = Reduction();
  CTexture* texture = system_.CreateTexture(static_cast<uint32_t>(1 / f), static_cast<uint32_t>(1 / f), 0,
                                                      false, false);
  if (texture) {
    const uint32_t zero = 0;
    texture->CopyFromMemory(0, 0, 1, 1, &zero, blackIsTransparent, 0);
    texture->keepSize = 0;
  }
  return texture;
}

CTexture* TextureCache::CreateTexture(uint32_t width, uint32_t height, const uint32_t* pixels, int32_t kind,
                                      bool blackIsTransparent, bool fullSize, bool wantMips, bool staticUpload) {
  uint32_t f = static_cast<uint32_t>(Reduction());
  // With factor 4, a 512-pixel side gives a 128-texel texture, while CopyFromMemory below still
  // receives the full source size.
  uint32_t w = fullSize ? width : width / f;
  uint32_t h = fullSize ? height : height / f;
  CTexture* texture = system_.CreateTexture(w, h, kind, wantMips, staticUpload);
  if (!texture) return nullptr;
  texture->CopyFromMemory(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height), pixels,
                          blackIsTransparent, 0);
  // ReloadAll reads this flag to choose the same full or reduced size again.
  texture->keepSize = fullSize ? 1 : 0;
  return texture;
}

CTexture* TextureCache::CreateEmptyTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips,
                                           bool staticUpload) {
  return system_.CreateTexture(width, height, kind, wantMips, staticUpload);
}

void TextureCache::Release(CTexture* texture) {
  if (!texture || texture->useCount != 0 || texture == SharedTexture()) return;
  auto it = map_.find(texture->name);
  // An uncached texture may carry the name of a cached one, so the pointer is compared as well as
  // the name.
  if (it == map_.end() || it->second != texture) return;
  map_.erase(it);
  delete texture;
}

void TextureCache::Purge() {
  uint32_t limit = platform::GetTickMs() - kPurgeAgeMs;
  for (auto it = map_.begin(); it != map_.end();) {
    CTexture* texture = it->second;
    // With the clock at 20000 the limit is 5000: a texture last used at 5000 stays, one used at
    // 4999 goes unless it is pinned.
    if (texture->useCount != 0 || texture->lastUse >= limit) {
      ++it;
      continue;
    }
    it = map_.erase(it);
    delete texture;
  }
  system_.EvictManagedTextures();
}

// The texture objects stay the same, so pointers held by callers remain valid. Entries for which
// no bitmap is found keep their present content.
void TextureCache::ReloadAll() {
  uint32_t f = static_cast<uint32_t>(Reduction());
  for (auto& [key, texture] : map_) {
    CBitmapRes* bitmap = GetBitmap(texture->name);
    if (!bitmap) continue;
    uint32_t bw = static_cast<uint32_t>(bitmap->GetWidth()), bh = static_cast<uint32_t>(bitmap->GetHeight());
    uint32_t w = texture->keepSize == 1 ? bw : bw / f;
    uint32_t h = texture->keepSize == 1 ? bh : bh / f;
    texture->Create(w, h, texture->kind);
    texture->CopyFromMemory(0, 0, static_cast<int32_t>(bw), static_cast<int32_t>(bh), bitmap->GetPixels(), false, 0);
    images_->Unload(bitmap);
  }
}

void TextureCache::Clear() {
  // The pointers are gathered first so that the map is empty before the first delete destroys the
  // name its key points at.
  std::vector<CTexture*> textures;
  textures.reserve(map_.size());
  for (auto& entry : map_) textures.push_back(entry.second);
  map_.clear();
  for (CTexture* texture : textures) delete texture;
}
