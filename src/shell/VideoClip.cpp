/*
 * Plays video clips into textures and fades their sound with the player's distance. A clip wraps
 * one decoder; an entry ties a clip to a texture name and sound positions; the cache owns the
 * entries and drives them once per frame. In each frame a clip is advanced first, a new picture is
 * copied only if one was decoded, and the volume is set last. One recursive lock guards the entry
 * list and the positions, while clips are opened and error boxes shown outside the cache's own
 * hold on it.
 */
#include "shell/VideoClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "shell/ErrorBox.h"
#include "shell/SoundMgr.h"

namespace {

// Gives null without services or a sound manager; OpenVideo is then called with no sound back end.
std::shared_ptr<platform::AudioBackend> SoundBackend(VideoClipServices* services) {
  CSoundMgr* mgr = services ? services->Sound() : nullptr;
  return mgr ? mgr->SharedBackend() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// CVideoClip

CVideoClip::CVideoClip(VideoClipServices* services, const ErrorBoxRoute* errorBoxes)
    : services_(services), errorBoxes_(errorBoxes) {}

CVideoClip::~CVideoClip() { Close(); }

// Returns false without any message when the archive file is absent or empty; a decoder failure
// gives a reason. GetClip relies on this difference.
bool CVideoClip::Open(const std::string& name, int32_t loopMode, bool fromArchive, std::string* deferredError) {
  Close();
  std::string error;
  if (fromArchive) {
    std::optional<std::string> image = services_ ? services_->ReadGameFile(name) : std::nullopt;
    if (!image || image->empty()) return false;
    // The image moves into the member before its address is taken, because the decoder goes on
    // reading these bytes while the clip is open.
    archiveImage_ = std::move(*image);
    platform::VideoSource source;
    source.data = reinterpret_cast<const uint8_t*>(archiveImage_.data());
    source.size = archiveImage_.size();
    decoder_ = platform::OpenVideo(source, SoundBackend(services_), &error);
    // The reason names the clip rather than its memory image.
    const std::string memoryLabel = "memory clip";
    if (size_t at = error.find(memoryLabel); at != std::string::npos) error.replace(at, memoryLabel.size(), name);
  } else {
    platform::VideoSource source;
    source.fileName = name;
    decoder_ = platform::OpenVideo(source, SoundBackend(services_), &error);
  }
  if (!decoder_) {
    // Guarantees a non-empty reason for each decoder failure.
    if (error.empty()) error = "Cannot play video " + name;
    if (deferredError) {
      *deferredError = error;
    } else {
      // The services' route wins over the one given to the constructor.
      const ErrorBoxRoute* route = services_ ? services_->ErrorBoxes() : nullptr;
      ErrorBoxRoute::Or(route ? route : errorBoxes_).Show(error.c_str(), platform::kMbOk);
    }
    return false;
  }
  loopMode_ = loopMode;
  state_ = kPlaying;
  return true;
}

void CVideoClip::Close() {
  decoder_.reset();  // before the memory image it reads
  archiveImage_.clear();
  archiveImage_.shrink_to_fit();
}

// False means there is nothing to copy: the clip is not playing, the frame is not due, or the clip
// has just ended.
bool CVideoClip::Advance() {
  if (state_ != kPlaying || !decoder_) return false;
  if (decoder_->Wait()) return false;  // the frame is not due yet
  decoder_->DoFrame();
  // When playback is late, frames are decoded but not shown until the decoder has caught up.
  while (decoder_->ShouldSkip()) {
    decoder_->NextFrame();
    decoder_->DoFrame();
  }
  if (decoder_->FrameNumber() == decoder_->FrameCount()) {
    if (loopMode_ == 0) {
      // The last frame is decoded but not shown; the clip closes.
      Close();
      // Set after Close, which leaves the state alone. The decoder is gone now, so size and frame
      // queries return 0.
      state_ = kEnded;
      return false;
    }
    // Rewinds before the NextFrame below; other non-zero modes skip this and just move on.
    if (loopMode_ == 1) decoder_->SetFrameNumber(0);
  }
  decoder_->NextFrame();
  return true;
}

bool CVideoClip::CopyToTexture(VideoFrameTexture* texture) {
  if (!texture || !decoder_) return false;
  VideoLockRecord record;
  if (!texture->Lock(record) || !record.ok || !record.pixels) return false;
  // The target size and pitch come from the texture's lock, not from the clip.
  decoder_->CopyToBuffer(record.pixels, record.pitch, record.width, record.height);
  texture->Unlock();
  // The lower levels are rebuilt after the unlock, over the full locked area.
  texture->UpdateMips(0, 0, int32_t(record.width), int32_t(record.height));
  return true;
}

uint32_t CVideoClip::GetWidth() const { return decoder_ ? decoder_->Width() : 0; }
uint32_t CVideoClip::GetHeight() const { return decoder_ ? decoder_->Height() : 0; }
uint32_t CVideoClip::GetFrameCount() const { return decoder_ ? decoder_->FrameCount() : 0; }
uint32_t CVideoClip::GetFrameNumber() const { return decoder_ ? decoder_->FrameNumber() : 0; }
bool CVideoClip::IsPaused() const { return decoder_ && decoder_->IsPaused(); }

void CVideoClip::Pause(bool pause) {
  if (decoder_) decoder_->Pause(pause);
}

void CVideoClip::SetVolume(int32_t volume) {
  if (decoder_) decoder_->SetVolume(0, volume);
}

// ---------------------------------------------------------------------------
// CVideoClipEntry

CVideoClipEntry::~CVideoClipEntry() { CloseClip(); }

void CVideoClipEntry::AddSoundPosition(float x, float y, float z) {
  std::unique_lock<std::recursive_mutex> lock;
  // Without a lock the entry works unguarded, so it then belongs to a single thread.
  if (lock_) lock = std::unique_lock(*lock_);
  positions_.push_back({x, y, z});
}

// Returns a copy, so the caller can walk it after the lock is released.
std::vector<VideoSoundPosition> CVideoClipEntry::GetSoundPositions() const {
  std::unique_lock<std::recursive_mutex> lock;
  if (lock_) lock = std::unique_lock(*lock_);
  return positions_;
}

void CVideoClipEntry::Update() {
  if (!clip_ || !clip_->Advance()) return;
  if (!services_) return;
  // The texture is looked up by name for each new frame, so no texture pointer is kept between
  // frames.
  if (VideoFrameTexture* texture = services_->GetTexture(name_)) clip_->CopyToTexture(texture);
}

void CVideoClipEntry::UpdateVolume() {
  if (!clip_) return;
  std::vector<VideoSoundPosition> positions = GetSoundPositions();
  // Without positions the clip's volume is left as it is, not silenced.
  if (positions.empty()) return;
  float px = 0, py = 0, pz = 0;
  if (!services_ || !services_->GetPlayerPosition(px, py, pz)) return;  // no player: volume unchanged
  // Starts beyond the hearing range, so positions farther away than this leave the result silent.
  float nearest = kFarthest;
  for (const VideoSoundPosition& p : positions) {
    const float dx = px - p.x, dy = py - p.y, dz = pz - p.z;
    nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  int32_t volume = 0;
  if (nearest < kHearingRange) {
    CSoundMgr* mgr = services_->Sound();
    const float effectVolume = mgr ? static_cast<float>(mgr->GetEffectVolume()) : 0.0f;
    // Fades linearly to 0 at the range's edge, then scales by 256. With effect volume 100 and
    // distance 75, 100 / 150 * 75 is 50, and 50 << 8 is 12800.
    volume = static_cast<int32_t>(effectVolume / kHearingRange * (kHearingRange - nearest)) << 8;
  }
  clip_->SetVolume(volume);
}

void CVideoClipEntry::CloseClip() {
  if (clip_) clip_->Close();
  clip_.reset();
}

// ---------------------------------------------------------------------------
// CVideoClipCache

CVideoClipCache::CVideoClipCache(VideoClipServices& services)
    : services_(services), ownerThread_(std::this_thread::get_id()) {}

CVideoClipCache::~CVideoClipCache() { Clear(); }

// The returned pointer stays valid while the list grows, because the entries are held by
// unique_ptr, but Clear ends it.
CVideoClipEntry* CVideoClipCache::GetClip(const std::string& name, int32_t loopMode) {
  // Callers must hold lock_ while using this search.
  auto find = [&]() -> CVideoClipEntry* {
    for (auto& entry : entries_) {
      if (entry->name_ == name) return entry.get();
    }
    return nullptr;
  };
  {
    std::lock_guard lock(lock_);
    if (CVideoClipEntry* found = find()) return found;
  }
  if (name.empty()) return nullptr;

  // The clip opens outside the lock, so the main thread's update does not wait
  // for a loader thread's open. An error raised off the main thread is kept
  // for the main thread to show.
  // A clip that cannot be played says why once per name; later requests try
  // again without another box.
  const bool onOwner = std::this_thread::get_id() == ownerThread_;
  auto entry = std::make_unique<CVideoClipEntry>(&services_, &lock_);
  auto clip = std::make_unique<CVideoClip>(&services_);
  std::string error;
  if (!clip->Open("video\\" + name, loopMode, true, &error)) {
    // No reason means the archive had no such file; that is neither shown nor recorded in
    // reported_.
    if (error.empty()) return nullptr;
    {
      std::lock_guard lock(lock_);
      // insert reports whether the name is new, so a repeated failure ends here silently.
      if (!reported_.insert(name).second) return nullptr;
      if (!onOwner) {
        deferredErrors_.push_back(error);
        return nullptr;
      }
    }
    // Reached only on the owner thread, after the lock is released, so an open box does not block
    // a loader thread.
    ErrorBoxRoute::Or(services_.ErrorBoxes()).Show(error.c_str(), platform::kMbOk);
    return nullptr;
  }
  std::lock_guard lock(lock_);
  // The search is repeated because the lock was free during the open. The clip opened here is then
  // dropped, so a name keeps one entry.
  if (CVideoClipEntry* found = find()) return found;  // another thread was quicker
  entry->name_ = name;
  entry->clip_ = std::move(clip);
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

void CVideoClipCache::Update() {
  std::vector<std::string> errors;
  {
    std::lock_guard lock(lock_);
    // The swap empties the queue under the lock, so each error is shown once and the boxes appear
    // without holding it.
    errors.swap(deferredErrors_);
  }
  const ErrorBoxRoute& errorBoxes = ErrorBoxRoute::Or(services_.ErrorBoxes());
  for (const std::string& error : errors) errorBoxes.Show(error.c_str(), platform::kMbOk);

  // Held during the whole walk; it must be recursive, since GetSoundPositions and a nested GetClip
  // lock it again on this thread.
  std::lock_guard lock(lock_);
  // By index: fetching a texture may add an entry (a ".bik" texture asks this cache).
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The plain pointer survives a reallocation of the vector if an entry is added during Update.
    CVideoClipEntry* entry = entries_[i].get();
    if (!entry->clip_ || entry->name_.empty()) continue;
    entry->Update();
    entry->UpdateVolume();
  }
}

// reported_ is kept, so a name that already failed with a reason stays silent after a clear.
void CVideoClipCache::Clear() {
  std::lock_guard lock(lock_);
  for (auto& entry : entries_) {
    entry->CloseClip();
    entry->positions_.clear();
    entry->name_.clear();
  }
  entries_.clear();
}

size_t CVideoClipCache::GetCount() const {
  std::lock_guard lock(lock_);
  return entries_.size();
}
