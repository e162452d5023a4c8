#pragma once
// Video clips: CVideoClip plays one clip from a file on disk or from the
// resource archive and copies its frames into a texture; CVideoClipCache holds
// the named clips of the current map, advances them once per frame, copies new
// frames into the textures that bear their names and sets each clip's sound
// volume from the player's distance to the nearest of its positions.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/VideoDecoder.h"

class CSoundMgr;

// What a texture offers to video: a lock of its 32-bit pixels and an update of
// its lower levels. The texture cache's textures implement it.
struct VideoLockRecord {
  bool ok = false;
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;  // bytes
  uint32_t width = 0;
  uint32_t height = 0;
};

class VideoFrameTexture {
 public:
  virtual ~VideoFrameTexture() = default;
  virtual bool Lock(VideoLockRecord& record) = 0;
  virtual void Unlock() = 0;
  virtual void UpdateMips(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
};

// What the clips ask of the rest of the client: a clip file of the archive,
// the texture of a name from the texture cache, and the position of the game
// mode's player.
class ErrorBoxRoute;

class VideoClipServices {
 public:
  virtual ~VideoClipServices() = default;
  // The whole file ("data\" + name, from the archives or the game folder), or none.
  virtual std::optional<std::string> ReadGameFile(const std::string& name) = 0;
  // The cached texture of that name (made on first use); null when none.
  virtual VideoFrameTexture* GetTexture(const std::string& name) = 0;
  // False when there is no game mode, world or player.
  virtual bool GetPlayerPosition(float& x, float& y, float& z) = 0;
  // The sound manager (the clips' sound track plays through its back end at
  // its effect volume); null without one.
  virtual CSoundMgr* Sound() = 0;
  // The route of the clips' error boxes (none: plain boxes).
  virtual const ErrorBoxRoute* ErrorBoxes() = 0;
};

class CVideoClip {
 public:
  enum State : int32_t { kClosed = 0, kPlaying = 1, kEnded = 2 };

  // Clips from the archive, textures and sound come through the services
  // (null: none of them).
  // Its error boxes go through the services' route, else the one given
  // (none: plain boxes).
  explicit CVideoClip(VideoClipServices* services, const ErrorBoxRoute* errorBoxes = nullptr);
  ~CVideoClip();
  CVideoClip(const CVideoClip&) = delete;
  CVideoClip& operator=(const CVideoClip&) = delete;

  // Closes what was open, then opens the clip: from the archive (the name with
  // the data prefix, read whole into memory) or as a file on disk. Loop mode 0
  // plays once and closes at the end, 1 starts over, other values let the
  // library go on by itself. A clip that cannot be played shows the reason in
  // an error box, or, when deferredError is given, leaves it there instead.
  bool Open(const std::string& name, int32_t loopMode, bool fromArchive, std::string* deferredError = nullptr);
  void Close();
  // True when a new frame was decoded and may be copied.
  bool Advance();
  bool CopyToTexture(VideoFrameTexture* texture);

  int32_t GetState() const { return state_; }
  int32_t GetLoopMode() const { return loopMode_; }
  bool IsOpen() const { return decoder_ != nullptr; }
  uint32_t GetWidth() const;
  uint32_t GetHeight() const;
  uint32_t GetFrameCount() const;
  uint32_t GetFrameNumber() const;
  bool IsPaused() const;
  void Pause(bool pause);
  // Sound volume of the clip's track 0, 0..32768.
  void SetVolume(int32_t volume);

 private:
  VideoClipServices* services_;
  const ErrorBoxRoute* errorBoxes_;
  std::unique_ptr<platform::VideoDecoder> decoder_;
  int32_t state_ = kClosed;
  int32_t loopMode_ = 0;
  std::string archiveImage_;  // the clip read whole from the archive
};

class CVideoClipCache;

struct VideoSoundPosition {
  float x = 0, y = 0, z = 0;
};

class CVideoClipEntry {
 public:
  // Beyond this distance from every sound position the clip is silent.
  static constexpr float kHearingRange = 150.0f;
  static constexpr float kFarthest = 250.0f;

  explicit CVideoClipEntry(VideoClipServices* services, std::recursive_mutex* lock = nullptr)
      : services_(services), lock_(lock) {}
  ~CVideoClipEntry();

  void AddSoundPosition(float x, float y, float z);
  // Advances the clip and copies a new frame into the texture of the entry's name.
  void Update();
  // Sets the clip's volume from the player's distance to the nearest position.
  void UpdateVolume();
  void CloseClip();

  const std::string& GetName() const { return name_; }
  CVideoClip* GetClip() const { return clip_.get(); }
  float GetHearingRange() const { return kHearingRange; }
  std::vector<VideoSoundPosition> GetSoundPositions() const;

 private:
  friend class CVideoClipCache;

  VideoClipServices* services_;
  std::recursive_mutex* lock_;  // the cache's lock; guards the positions
  std::string name_;
  std::unique_ptr<CVideoClip> clip_;
  std::vector<VideoSoundPosition> positions_;
};

// The clips of one map. The world owns it on the main thread; the model-loader
// thread may ask for clips too: such a clip is opened on that thread and then
// only advanced by the main thread, and an error it raises is shown by the
// main thread at its next update.
class CVideoClipCache {
 public:
  explicit CVideoClipCache(VideoClipServices& services);
  ~CVideoClipCache();
  CVideoClipCache(const CVideoClipCache&) = delete;
  CVideoClipCache& operator=(const CVideoClipCache&) = delete;

  // The entry of that name (byte compare; the loop mode of a later request is
  // ignored), or a new one opened from "video\" + name in the archive. Null for
  // an empty name or a clip that cannot be opened (no entry is kept, so the
  // next request tries again; the reason is shown once per name).
  CVideoClipEntry* GetClip(const std::string& name, int32_t loopMode);
  // Once per frame of the world, on the main thread.
  void Update();
  void Clear();
  size_t GetCount() const;

 private:
  VideoClipServices& services_;
  mutable std::recursive_mutex lock_;
  std::vector<std::unique_ptr<CVideoClipEntry>> entries_;
  std::thread::id ownerThread_;
  std::vector<std::string> deferredErrors_;
  std::set<std::string> reported_;  // names whose clip failed with a reason shown
};
