#pragma once
// The base of every loaded resource (sprite, action, palette, bitmap, ground,
// model, emblem ...). Resources are created by the resource manager from the
// prototype registered for their file extension, loaded once by file name and
// kept in the manager's cache until an unload removes them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "resource/VPak.h"

// Lowers 'A' to 'Z'; every other byte stays.
std::string ResLowerAscii(std::string_view text);

class CResMgr;
class CFileMgr;
class ErrorBoxRoute;

// Sprite images stored at half size in these directions (the graphics
// setting "SPRITEMODE": 0 both, 1 height only, 2 neither).
struct SpriteReduction {
  bool halveWidth = false;
  bool halveHeight = false;
};

class CRes {
 public:
  CRes() = default;
  virtual ~CRes() = default;
  CRes(const CRes&) = delete;
  CRes& operator=(const CRes&) = delete;

  // Advances an animated resource (an animated GIF moves to its next frame).
  virtual void UpdateAnimation() {}
  // True when the loaded resource wants UpdateAnimation every frame.
  virtual bool IsAnimated() const { return false; }
  // A new, empty object of the same class.
  virtual std::unique_ptr<CRes> Clone() const = 0;
  // Loads the file of that full name (type folder included) through the file
  // layer; true on success.
  virtual bool Load(const char* fullName) = 0;
  // Frees the loaded data; called before the object is deleted.
  virtual void Reset() {}
  // Load-error hook; no resource gives it a visible effect.
  virtual void ReportLoadError(const char* name) { (void)name; }

  // Holders that keep a resource across frames lock it; a locked resource is
  // not unloaded by age or type. Returns the new count.
  int Lock() { return ++lockCount_; }
  // Stamps the last use, then releases one lock.
  void Unlock();
  int GetLockCount() const { return lockCount_; }

  // The lower-cased full name (folder included).
  std::string_view GetName() const { return key_.Name(); }
  // The cache key: hash and lower-cased full name (at most 251 characters).
  const RES_NAME_KEY& GetKey() const { return key_; }
  int GetTypeIndex() const { return typeIndex_; }
  uint32_t GetLastUse() const { return lastUse_; }

  // Sets the key from the name and the type index, and stamps the last use.
  void SetKey(std::string_view name, int typeIndex);
  // Stamps the last use with the current time.
  void Touch();

  // The manager that made the resource, set before its Load (a loader fetches
  // the resources its file names through it); null for one made by hand.
  CResMgr* GetManager() const { return manager_; }
  void SetManager(CResMgr* manager) { manager_ = manager; }
  // The file manager its file is read through: its manager's, or none (loose
  // files only) for one made by hand.
  CFileMgr* Files() const;
  // The route of its error boxes: its manager's, or plain boxes for one made by hand.
  const ErrorBoxRoute& ErrorBoxes() const;
  // Reports a file that could not be found (or was found empty): "WHAT"
  // followed by the name, in a box through ErrorBoxes(). A manager's resource reports each name once a
  // run, however often the name is asked for again; its manager's report of
  // the failed load follows it. Names are in the code page of the game's
  // file names (Korean).
  void ReportMissingFile(const char* what, const char* fullName) const;
  // True the first time a manager's resource reports this text since the
  // manager's report list was last cleared; always true for one made by hand.
  // A file that is there but does not load is read again at every request:
  // its loader's boxes ask this first, so that they are shown once.
  bool FirstReport(const std::string& text) const;

 private:
  std::atomic<int> lockCount_{0};
  std::atomic<uint32_t> lastUse_{0};
  int typeIndex_ = -1;
  CResMgr* manager_ = nullptr;
  RES_NAME_KEY key_;
};
