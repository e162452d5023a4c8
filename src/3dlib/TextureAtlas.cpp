/*
 * Packs decoded sprites into shared sheet textures and finds them again by the addresses of image
 * and palette. A caller tries Find first and calls Insert on a miss, which takes over an old cell
 * or has AddSheet make a new sheet. The index holds raw pointers to cells inside the sheets, so an
 * entry must go before its cell is reused or its sheet freed. The pin count of a sheet's texture
 * decides whether GiveBack keeps it as a spare or deletes it.
 */
#include "3dlib/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include "3dlib/Surface.h"
#include "3dlib/TextureCache.h"
#include "platform/Clock.h"
#include "resource/SprRes.h"
#include "shell/ClientInfo.h"

namespace {

int SideClass(int side) {
  if (side <= 32) return 0;
  if (side <= 64) return 1;
  if (side <= 128) return 2;
  if (side <= 256) return 3;
  return 4;
}

// Hashes the bytes of the address, not what it points at, so two equal images at different
// addresses are separate entries.
uint32_t Fnv1a(const void* pointer) {
  uint8_t bytes[sizeof(pointer)];
  std::memcpy(bytes, &pointer, sizeof(pointer));
  uint32_t h = 2166136261u;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 16777619u;
  }
  return h;
}

// The ".spr" image in the form the textures decode.
SpriteRleImage RleOf(const SprImage& image) {
  SpriteRleImage rle;
  rle.width = image.width;
  rle.height = image.height;
  rle.data = image.codedPixels.data();
  rle.size = image.codedPixels.size();
  return rle;
}

}  // namespace

// A 40 x 100 image has side classes 1 and 2, so its size class is 5 * 1 + 2 = 7. Its cells are 64
// x 128, and a 256 x 256 sheet holds 4 x 2 = 8 of them.
int AtlasSizeClass(int width, int height) { return 5 * SideClass(width) + SideClass(height); }
uint32_t AtlasCellWidth(int sizeClass) { return 32u << (sizeClass / 5); }
uint32_t AtlasCellHeight(int sizeClass) { return 32u << (sizeClass % 5); }
// A side of 300 gives 512. An exact multiple above 256 also moves up, so 512 gives 768.
uint32_t AtlasSheetSide(int side) { return side <= 256 ? 256u : static_cast<uint32_t>(side / 256 + 1) * 256u; }

size_t TextureAtlas::KeyHash::operator()(const Key& k) const {
  uint32_t hi = Fnv1a(k.image), hp = Fnv1a(k.palette);
  // Mixing in shifted copies of one hash makes the order of the two matter; a plain XOR would give
  // 0 whenever both hashes are equal.
  return hi ^ (hp + 0x9E3779B9u + (hi << 6) + (hi >> 2));
}

TextureAtlas::~TextureAtlas() {
  // Clear must come first, because it moves pinned sheet textures to the spares, which DropSpares
  // then deletes.
  Clear();
  DropSpares();
}

CTexture* TextureAtlas::Find(const SprImage* image, const uint32_t* palette, AtlasCell* out) {
  auto it = index_.find(Key{image, palette});
  if (it == index_.end()) return nullptr;
  uint32_t now = platform::GetTickMs();
  AtlasCell* cell = it->second;
  // Both stamps are renewed: the cell's keeps Insert from taking it over, the sheet's keeps AgeOut
  // from dropping it.
  cell->lastUse = now;
  cell->sheet->lastUse = now;
  if (out) *out = *cell;
  return cell->sheet->texture;
}

CTexture* TextureAtlas::Insert(const SprImage* image, const uint32_t* palette, AtlasCell* out) {
  if (!image) return nullptr;
  uint32_t now = platform::GetTickMs();
  int w = std::max<int>(image->width, 0), h = std::max<int>(image->height, 0);
  int sizeClass = AtlasSizeClass(w, h);
  uint32_t cutoff = now - kCellAgeMs;
  AtlasCell* cell = nullptr;
  for (auto& sheet : sheets_[sizeClass]) {
    // Sheets in the classes for sides above 256 can differ in cell size, since their cells follow
    // the texture made for one image. Matching the class alone does not prove that this image
    // fits.
    if (sheet->cellWidth < static_cast<uint32_t>(w) || sheet->cellHeight < static_cast<uint32_t>(h)) continue;
    for (AtlasCell& c : sheet->cells) {
      // With the clock at 10000 the cutoff is 6250: a cell last used at 6000 is taken, one used at
      // 6250 is kept. A never-used cell has stamp 0 and so passes as old.
      if (c.lastUse < cutoff) {
        cell = &c;
        break;
      }
    }
    if (cell) break;
  }
  if (!cell) {
    AtlasSheet* sheet = AddSheet(sizeClass, AtlasSheetSide(w), AtlasSheetSide(h), w, h);
    if (!sheet) return nullptr;
    cell = &sheet->cells.front();
  }
  // The pair that held this cell must leave the index, or Find would return the new picture for
  // it. The entry is erased only if it still points at this cell.
  if (cell->image) {
    auto it = index_.find(Key{cell->image, cell->palette});
    if (it != index_.end() && it->second == cell) index_.erase(it);
  }
  AtlasSheet& sheet = *cell->sheet;
  cell->image = image;
  cell->palette = palette;
  // The right edge follows the image, not the cell: a 40-pixel image in the cell at x = 64 of a
  // 256-wide sheet ends at 104 / 256 = 0.40625.
  cell->uMax = static_cast<float>(cell->x + static_cast<uint32_t>(w)) / static_cast<float>(sheet.width);
  cell->vMax = static_cast<float>(cell->y + static_cast<uint32_t>(h)) / static_cast<float>(sheet.height);
  if (clientInfo_ && clientInfo_->languageType == 10) {
    if (w > 64) cell->uMax -= 0.005f;
    if (h > 64) cell->vMax -= 0.005f;
  }
  // The rectangle is the whole cell; the image's own size travels in the run-length description.
  sheet.texture->CopyRect(static_cast<int32_t>(cell->x), static_cast<int32_t>(cell->y),
                          static_cast<int32_t>(sheet.cellWidth), static_cast<int32_t>(sheet.cellHeight),
                          RleOf(*image), palette);
  uint32_t t = platform::GetTickMs();
  cell->lastUse = t;
  sheet.lastUse = t;
  index_[Key{image, palette}] = cell;
  if (out) *out = *cell;
  return sheet.texture;
}

AtlasSheet* TextureAtlas::AddSheet(int sizeClass, uint32_t sheetWidth, uint32_t sheetHeight, int imageWidth,
                                   int imageHeight) {
  CTexture* texture = nullptr;
  bool fromSpares = false;
  // Spares are 256 x 256, so a larger sheet needs a texture of its own.
  if (sheetWidth > 256 || sheetHeight > 256) {
    texture = textures_ ? textures_->CreateEmptyTexture(sheetWidth, sheetHeight, 0, false, false) : nullptr;
  } else if (!spares_.empty()) {
    texture = spares_.back();
    spares_.pop_back();
    fromSpares = true;
  } else if (textures_) {
    texture = textures_->CreateEmptyTexture(256, 256, 0, false, false);
  }
  if (!texture) return nullptr;
  // Cells of large images span the sheet in that direction, so the image fits whole.
  uint32_t tw = texture->textureWidth, th = texture->textureHeight;
  // The class formula stops at 512, so a side above 256 takes the texture's real side instead,
  // giving one column or one row.
  uint32_t cw = imageWidth > 256 ? tw : AtlasCellWidth(sizeClass);
  uint32_t ch = imageHeight > 256 ? th : AtlasCellHeight(sizeClass);
  uint32_t columns = cw ? tw / cw : 0, rows = ch ? th / ch : 0;
  if (columns == 0 || rows == 0 || cw < static_cast<uint32_t>(imageWidth) || ch < static_cast<uint32_t>(imageHeight)) {
    // The device could not make a texture that holds the image.
    if (fromSpares || texture->useCount != 0) {
      spares_.push_back(texture);
    } else {
      delete texture;
    }
    return nullptr;
  }
  // A spare may still hold the sprites of its earlier sheet, so it is filled with 0 before its
  // cells are handed out.
  texture->ColorFill(nullptr, 0);
  auto sheet = std::make_unique<AtlasSheet>();
  sheet->texture = texture;
  sheet->cellWidth = cw;
  sheet->cellHeight = ch;
  sheet->width = tw;
  sheet->height = th;
  // The cells are sized once and must not be resized later, as the index points into this vector.
  // Moving the sheet's unique_ptr within its list leaves them in place.
  sheet->cells.resize(static_cast<size_t>(columns) * rows);
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      AtlasCell& cell = sheet->cells[static_cast<size_t>(r) * columns + c];
      cell.x = c * cw;
      cell.y = r * ch;
      cell.uMin = static_cast<float>(cell.x) / static_cast<float>(tw);
      cell.vMin = static_cast<float>(cell.y) / static_cast<float>(th);
      cell.sheet = sheet.get();
    }
  }
  // Insert stamps the sheet once the image is placed; until then it counts as idle.
  sheet->lastUse = 0;
  AtlasSheet* result = sheet.get();
  auto& list = sheets_[sizeClass];
  list.insert(list.begin(), std::move(sheet));
  return result;
}

void TextureAtlas::GiveBack(AtlasSheet& sheet) {
  if (!sheet.texture) return;
  // Reserve pins its textures, so a nonzero count marks one to be kept for reuse; those AddSheet
  // creates on demand are not pinned here.
  if (sheet.texture->useCount != 0) {
    spares_.push_back(sheet.texture);
  } else {
    delete sheet.texture;
  }
  sheet.texture = nullptr;
}

void TextureAtlas::AgeOut() {
  uint32_t limit = platform::GetTickMs() - kSheetAgeMs;
  for (auto& list : sheets_) {
    for (auto it = list.begin(); it != list.end();) {
      AtlasSheet& sheet = **it;
      if (sheet.lastUse >= limit) {
        ++it;
        continue;
      }
      // The entries must go before the sheet is erased, since they point into its cells.
      for (AtlasCell& cell : sheet.cells) {
        if (!cell.image) continue;
        auto found = index_.find(Key{cell.image, cell.palette});
        if (found != index_.end() && found->second == &cell) index_.erase(found);
      }
      GiveBack(sheet);
      it = list.erase(it);
    }
  }
}

void TextureAtlas::Clear() {
  for (auto& list : sheets_) {
    for (auto& sheet : list) GiveBack(*sheet);
    list.clear();
  }
  index_.clear();
}

void TextureAtlas::Reserve(int count) {
  Clear();
  DropSpares();
  if (count <= 0) return;
  spares_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && textures_; ++i) {
    CTexture* texture = textures_->CreateEmptyTexture(256, 256, 0, false, false);
    if (!texture) break;
    // This pin is what brings the texture back to the spares in GiveBack; DropSpares takes it off
    // again.
    texture->Pin();
    spares_.push_back(texture);
  }
}

void TextureAtlas::DropSpares() {
  for (CTexture* texture : spares_) {
    texture->Unpin();
    delete texture;
  }
  spares_.clear();
}

size_t TextureAtlas::SheetCount(int sizeClass) const {
  return sizeClass >= 0 && sizeClass < kClassCount ? sheets_[sizeClass].size() : 0;
}

size_t TextureAtlas::SheetCount() const {
  size_t n = 0;
  for (const auto& list : sheets_) n += list.size();
  return n;
}
