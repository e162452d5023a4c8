#pragma once
// Guild emblems (".ebm", in "..\_tmpEmblem\" beside the data folder): a 24 x 24
// BMP or GIF compressed with zlib. A damaged emblem never fails visibly: it
// becomes a blank white image and its name is remembered as bad so that it is
// not decoded again.
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "resource/GifRes.h"
#include "resource/Res.h"

// What the emblem reader needs of the guild manager: the set of bad emblem
// names (compared by the part after the last backslash) and the emblem size
// value that sizes the decompression buffer. Each resource manager keeps a
// BadEmblemSet until the guild manager puts its own in force there.
class EmblemRegistry {
 public:
  virtual ~EmblemRegistry() = default;
  virtual bool IsBadEmblem(std::string_view fileName) = 0;
  virtual void AddBadEmblem(std::string_view fileName) = 0;
  virtual int GetEmblemSize() = 0;
};

class BadEmblemSet : public EmblemRegistry {
 public:
  static constexpr int kDefaultEmblemSize = 51200;

  bool IsBadEmblem(std::string_view fileName) override;
  void AddBadEmblem(std::string_view fileName) override;
  int GetEmblemSize() override { return emblemSize_; }
  void SetEmblemSize(int size) { emblemSize_ = size; }
  size_t GetCount();

 private:
  std::mutex mutex_;
  std::set<std::string, std::less<>> names_;
  int emblemSize_ = kDefaultEmblemSize;
};

class CEmblemRes : public CRes {
 public:
  static constexpr int kEmblemSide = 24;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CEmblemRes>(); }
  bool Load(const char* fullName) override;
  void Reset() override { image_.Reset(); }
  void UpdateAnimation() override { image_.UpdateAnimation(); }
  bool IsAnimated() const override { return image_.IsAnimated(); }
  // Decodes a compressed emblem file image (what Load does after reading).
  void LoadFromMemory(const char* fullName, const uint8_t* data, size_t size);

  const CGifRes& GetImage() const { return image_; }
  CGifRes& GetImage() { return image_; }

  // The registry of bad emblems this emblem reads and fills: the one set here
  // (which must outlive the emblem), else that of the manager that made it,
  // else one of the emblem's own.
  void SetRegistry(EmblemRegistry* registry) { registry_ = registry; }
  EmblemRegistry& Registry();

 private:
  CGifRes image_;
  EmblemRegistry* registry_ = nullptr;
  std::unique_ptr<BadEmblemSet> ownRegistry_;
};
