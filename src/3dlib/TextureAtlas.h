#pragma once
// Palette sprites drawn from shared textures. Each (image, palette) pair about
// to be drawn is decoded once into a cell of a 1-5-5-5 sheet texture and found
// again by a hash look-up. Sheets hold cells of one size class (by the image's
// width and height); cells not used for 3.75 seconds are taken over by new
// pairs of their class, and sheets idle for 15 seconds are given up. Sheet
// textures are made when a sheet is needed (Reserve makes spare textures ahead;
// a spare returns to the spares when its sheet is given up).
//
// Images wider or taller than 256 pixels are placed only in sheets whose cells
// hold them whole: such a sheet is made for the image with cells as wide (or
// tall) as the sheet, and nothing is ever written outside a cell. Texture
// coordinates come from the sheet texture's real size.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CTexture;
struct SprImage;
struct AtlasSheet;

struct AtlasCell {
  const SprImage* image = nullptr;  // the image placed here; null when never used
  const uint32_t* palette = nullptr;
  uint32_t lastUse = 0;             // 0 for a never-used cell
  float uMin = 0.0f, vMin = 0.0f;   // the cell's top-left in texture coordinates
  float uMax = 0.0f, vMax = 0.0f;   // the image's bottom-right in texture coordinates
  uint32_t x = 0, y = 0;            // the cell's pixel position in the sheet
  AtlasSheet* sheet = nullptr;
};

struct AtlasSheet {
  CTexture* texture = nullptr;  // kind 0 (1-5-5-5)
  uint32_t cellWidth = 0;
  uint32_t cellHeight = 0;
  uint32_t width = 0;   // the texture's size, in which the coordinates are given
  uint32_t height = 0;
  std::vector<AtlasCell> cells;  // row-major
  uint32_t lastUse = 0;
};

// The size class of an image (0-24: 5 x width class + height class).
int AtlasSizeClass(int width, int height);
// Cell size of a class: 32 x 2^(class / 5) by 32 x 2^(class % 5).
uint32_t AtlasCellWidth(int sizeClass);
uint32_t AtlasCellHeight(int sizeClass);
// The sheet size for an image side: 256 up to 256, else the next multiple of
// 256 above it.
uint32_t AtlasSheetSide(int side);

class TextureCache;
struct ClientInfoSettings;

class TextureAtlas {
 public:
  static constexpr int kClassCount = 25;
  static constexpr uint32_t kSheetAgeMs = 15000;
  static constexpr uint32_t kCellAgeMs = 3750;

  TextureAtlas() = default;
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // The sheet texture holding the pair, or null; a hit renews the cell and
  // its sheet and copies the cell to 'out'.
  CTexture* Find(const SprImage* image, const uint32_t* palette, AtlasCell* out);
  // Places the pair (after a miss) and copies its cell to 'out'; null when no
  // sheet texture can be had (the caller then draws nothing).
  CTexture* Insert(const SprImage* image, const uint32_t* palette, AtlasCell* out);
  // Gives up sheets idle for 15 seconds.
  void AgeOut();
  // Gives up every sheet.
  void Clear();
  // Starts over with 'count' spare textures.
  void Reserve(int count);
  // Deletes the spare textures.
  void DropSpares();

  size_t SheetCount(int sizeClass) const;
  size_t SheetCount() const;
  size_t SpareCount() const { return spares_.size(); }
  size_t IndexSize() const { return index_.size(); }
  // The sheets of a class, front first.
  const std::vector<std::unique_ptr<AtlasSheet>>& Sheets(int sizeClass) const { return sheets_[sizeClass]; }

  // Sheets are made through the texture cache (none: no sheets).
  void SetTextures(TextureCache* textures) { textures_ = textures; }
  // The run's edition settings (null: the defaults).
  void SetClientInfo(const ClientInfoSettings* info) { clientInfo_ = info; }

 private:
  TextureCache* textures_ = nullptr;
  const ClientInfoSettings* clientInfo_ = nullptr;
  struct Key {
    const SprImage* image;
    const uint32_t* palette;
    bool operator==(const Key& o) const { return image == o.image && palette == o.palette; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  AtlasSheet* AddSheet(int sizeClass, uint32_t sheetWidth, uint32_t sheetHeight, int imageWidth, int imageHeight);
  void GiveBack(AtlasSheet& sheet);

  // Front of each class first (a new sheet goes to the front).
  std::vector<std::unique_ptr<AtlasSheet>> sheets_[kClassCount];
  std::unordered_map<Key, AtlasCell*, KeyHash> index_;
  std::vector<CTexture*> spares_;
};
