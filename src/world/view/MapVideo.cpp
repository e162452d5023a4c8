/*
 * Links the video clips of the current map with the model textures they are drawn on. The
 * constructor gives the texture store a callback that answers a clip's size, and Attach decides
 * which world and clips the later calls see. For a frame, GetTexture aims the one shared frame_ at
 * a render texture, which is then locked, written and unlocked through it.
 */
#include "world/view/MapVideo.h"

#include <algorithm>

#include "3dlib/Surface.h"
#include "resource/ModelTexture.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

MapVideoServices::MapVideoServices(ModelTextureStore& textures, WorldRenderer& renderer, FileReader readFile,
                                   std::function<CSoundMgr*()> sound)
    : textures_(textures), renderer_(renderer), readFile_(std::move(readFile)), sound_(std::move(sound)) {
  textures_.SetVideoClips([this](const std::string& name, int& width, int& height) {
    // Loaded once into a local, so an Attach on another thread cannot change the pointer between
    // the test and the use. On false, width and height are left untouched.
    CVideoClipCache* clips = clips_.load();
    CVideoClipEntry* entry = clips ? clips->GetClip(name, 1) : nullptr;
    CVideoClip* clip = entry ? entry->GetClip() : nullptr;
    if (!clip || !clip->IsOpen()) return false;
    width = int(clip->GetWidth());
    height = int(clip->GetHeight());
    return true;
  });
}

// The callback holds this object's address, so it must leave the store before the object goes.
MapVideoServices::~MapVideoServices() { textures_.SetVideoClips({}); }

void MapVideoServices::Attach(CWorld* world, CVideoClipCache* clips) {
  world_ = world;
  clips_ = clips;
}

std::optional<std::string> MapVideoServices::ReadGameFile(const std::string& name) {
  return readFile_ ? readFile_(name) : std::nullopt;
}

VideoFrameTexture* MapVideoServices::GetTexture(const std::string& name) {
  ModelTexture* texture = textures_.GetTexture(name, 0, 0, 1, 0);
  if (!texture || !texture->IsVideo()) return nullptr;
  frame_.texture = renderer_.ModelTextureOf(texture);
  return frame_.texture ? &frame_ : nullptr;
}

bool MapVideoServices::GetPlayerPosition(float& x, float& y, float& z) {
  CWorld* world = world_.load();
  if (!world || !world->player) return false;
  x = world->player->pos.x;
  y = world->player->pos.y;
  z = world->player->pos.z;
  return true;
}

bool MapVideoServices::FrameTexture::Lock(VideoLockRecord& record) {
  if (!texture) return false;
  const SurfaceLock lock = texture->Lock();
  record.ok = lock.locked != 0 && lock.bits && lock.bitsPerPixel == 32;
  if (!record.ok) {
    // A locked surface that is not 32-bit is released here, because the caller is told false and
    // has no lock to give back.
    if (lock.locked) texture->Unlock();
    return false;
  }
  record.pixels = lock.bits;
  record.pitch = lock.pitch;
  // Negative sizes become 0 first; -1 would otherwise turn into 4294967295.
  record.width = uint32_t(std::max(lock.width, 0));
  record.height = uint32_t(std::max(lock.height, 0));
  return true;
}

void MapVideoServices::FrameTexture::Unlock() {
  if (texture) texture->Unlock();
}

void MapVideoServices::FrameTexture::UpdateMips(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (texture) texture->UpdateMips(DevRect{left, top, right, bottom});
}
