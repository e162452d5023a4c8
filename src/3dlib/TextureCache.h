#pragma once
// The one store of textures loaded from image files. Callers ask for a
// texture by file name and get the same object for the same name until the
// cache drops it: at a map change when it was not used for 15 seconds
// (Purge), early on request (Release), or when everything goes (Clear).
// Textures are shrunk by the texture reduction factor of the graphics
// settings unless they ask for their full size; a missing image becomes a
// cached one-pixel transparent placeholder, never null.
//
// Main thread only (texture creation goes to the device).
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

class CBitmapRes;
class CResMgr;
class CTexture;
class RenderSystem;

class TextureCache {
 public:
  // Idle age after which Purge drops a texture (also the atlas's and the
  // resource manager's).
  static constexpr uint32_t kPurgeAgeMs = 15000;
  // Names are keys of at most this many characters.
  static constexpr size_t kMaxNameLength = 255;

  // Textures are made by the render system (which outlives the cache); images
  // are read through the resource manager (null: none, every name is the
  // placeholder).
  explicit TextureCache(RenderSystem& system, CResMgr* images = nullptr) : system_(system), images_(images) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture of the name, loaded on a miss (the other arguments only
  // matter then); the shared texture when no texture can be made.
  CTexture* GetTexture(const char* name, bool blackIsTransparent = false, bool fullSize = false,
                       bool wantMips = true, bool staticUpload = false);
  // A new texture for the name without touching the cache: the image, a video
  // frame texture for names holding ".bik", or the placeholder.
  CTexture* Load(const char* name, bool blackIsTransparent, bool fullSize, bool wantMips, bool staticUpload);
  // An uncached texture filled with the pixels (sized down by the reduction
  // factor unless fullSize); null without a started render system. Owned by
  // the caller.
  CTexture* CreateTexture(uint32_t width, uint32_t height, const uint32_t* pixels, int32_t kind,
                                 bool blackIsTransparent, bool fullSize, bool wantMips, bool staticUpload);
  // An uncached, unfilled texture of exactly that size. Owned by the caller.
  CTexture* CreateEmptyTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips = false,
                                      bool staticUpload = false);

  // Deletes a cached texture early (not while pinned, never the shared one,
  // only the texture the cache holds under its name).
  void Release(CTexture* texture);
  // Drops every unpinned texture not used within the last 15 seconds.
  void Purge();
  // Rebuilds every texture whose image can be had again, in place.
  void ReloadAll();
  // Deletes every texture whatever its pins.
  void Clear();

  // The resource manager the images are read through; the owner of the
  // manager sets it for the manager's lifetime. The render layer's other art
  // (cursor, overlays, the screenshot logo) is fetched through it too.
  void SetImages(CResMgr* images) { images_ = images; }
  CResMgr* Images() const { return images_; }

  size_t Count() const { return map_.size(); }
  // The texture reduction factor of the display options: 4, 2 or 1
  // ("TEXTUREMODE" 0, 1, 2); 1 until the options are read.
  int32_t Reduction() const;
  // The render system's texture without an image (flat-colour primitives and
  // the answer for textures that cannot be made); null before it starts.
  CTexture* SharedTexture() const;
  RenderSystem& System() const { return system_; }
  // The cached texture of the name, or null (no load, no touch).
  CTexture* Find(const char* name) const;

  // Video textures: asked for the frame size of a video name; false when no
  // video of that name can be opened (the game mode's world answers).
  // The cache's owner sets it; returns the previous one.
  using VideoOpener = std::function<bool(const char* name, uint32_t* width, uint32_t* height)>;
  VideoOpener SetVideoOpener(VideoOpener opener) { return std::exchange(videoOpener_, std::move(opener)); }

 private:
  struct NameLess {
    bool operator()(const char* a, const char* b) const {
      return std::strcmp(a, b) < 0;  // byte-wise (unsigned) comparison
    }
  };
  CBitmapRes* GetBitmap(const char* name);

  RenderSystem& system_;
  CResMgr* images_ = nullptr;
  VideoOpener videoOpener_;
  // Keys point at the textures' own name fields.
  std::map<const char*, CTexture*, NameLess> map_;
};
