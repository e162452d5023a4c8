#pragma once
// Cell attribute files (".gat"): a grid of square cells over a map's ground,
// each with the heights of its four corners and a cell type that says whether
// the cell can be walked on. The world asks it for the ground height under a
// point, the type of a cell and the distance at which a picking ray meets a
// cell.
//
// File layout (little-endian): "OZAT", major version 1, minor version 0..3,
// width and height (i32), then width x height cells of 20 bytes, row after
// row: four corner heights (f32) and the cell type (i32).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "math/BlockRanges.h"
#include "math/Math3d.h"
#include "resource/FileMgr.h"
#include "resource/Res.h"

// One cell: h[0] is the height at corner (cx, cy), h[1] at (cx + 1, cy), h[2]
// at (cx, cy + 1), h[3] at (cx + 1, cy + 1).
struct AttrCell {
  float h[4] = {0, 0, 0, 0};
  int32_t type = 0;
};

class C3dAttr : public CRes {
 public:
  static constexpr int kDefaultCellSize = 5;
  static constexpr uint32_t kCellRecordSize = 20;
  static constexpr uint32_t kHeaderSize = 14;
  static constexpr int kHighestMinorVersion = 3;
  // Larger grids than any map's are refused before anything is sized: a file
  // of a few bytes could otherwise ask for gigabytes.
  static constexpr int32_t kMaxSide = 4096;
  static constexpr uint64_t kMaxCells = uint64_t(1) << 22;
  // Types 1 and 5 cannot be walked on; every other value can.
  static constexpr int32_t kTypeBlocked = 1;
  static constexpr int32_t kTypeBlocked2 = 5;
  // The height range of an empty rectangle, and the ray distance of a miss.
  static constexpr float kFar = 999999.0f;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dAttr>(); }
  // Reads the file; its image then holds the cells (each written over its
  // own record): no second table of the grid's size is made.
  bool Load(const char* fullName) override;
  // Reads a file image; the same rules as Load (the messages included). The
  // image is copied first.
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* name = "an attribute file");
  // Width and height become 0; the cell storage is kept.
  void Reset() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int CellSize() const { return cellSize_; }
  // The world sets the cell size of its grid; sizes below 1 are ignored.
  void SetCellSize(int size) {
    if (size > 0) cellSize_ = size;
  }
  // Version of the last file read (0.0 before any).
  uint8_t MajorVersion() const { return major_; }
  uint8_t MinorVersion() const { return minor_; }

  // The cell, or null outside 0..width-1 x 0..height-1.
  const AttrCell* GetCell(int cx, int cy) const;
  // Writes a cell's type (the server may change it); false outside the grid.
  bool SetCellType(int cx, int cy, int32_t type);
  // False outside the grid; else true unless the type is 1 or 5.
  bool IsWalkable(int cx, int cy) const;
  // The ground height at a world point, interpolated from its cell's corners;
  // 0 outside the grid.
  float GetHeight(float x, float z) const;
  // The type of the cell holding a world point; outside the grid 1 (not
  // walkable). The first such query of an object is logged.
  int32_t GetCellType(float x, float z) const;
  // The lowest and highest corner height of the cells of the rectangle
  // (inclusive) that lie inside the grid; 999999 and -999999 when none does.
  void GetHeightRange(int x0, int y0, int x1, int y1, float& minimum, float& maximum) const;
  // The nearer distance along the ray at which it crosses one of the cell's
  // two triangles, at most 999999; 0 for a cell outside the grid.
  float GetRayDistance(const C3dRay& ray, int cx, int cy) const;

  // True once a query outside the grid has been reported.
  bool OutsideQueryLogged() const { return outsideLogged_.load(); }

  // The cells as walking reads them, one byte each (kWalkOpen, kWalkType1 or
  // kWalkType5), inside a border of kWalkBorder cells of kWalkType1 on every
  // side: cell (cx, cy) is at (cy + kWalkBorder) * WalkStride() + cx +
  // kWalkBorder, for cx and cy from -kWalkBorder on. Kept with the cells.
  static constexpr uint8_t kWalkOpen = 0;
  static constexpr uint8_t kWalkType1 = 1;  // type 1, and every cell of the border
  static constexpr uint8_t kWalkType5 = 2;
  static constexpr int kWalkBorder = 2;
  const uint8_t* WalkGrid() const { return walk_.data(); }
  size_t WalkStride() const { return size_t(width_) + 2 * kWalkBorder; }

 private:
  // Reads the image of size bytes at data. image, when given, owns that
  // image (data is its start): the cells are then written over their own
  // records. Without it the image's header and records are copied first.
  bool Read(const uint8_t* data, size_t size, FileBuffer image, const char* name);
  // The cell of a world point (truncated toward 0); false when outside.
  bool CellOfPoint(float x, float z, int& cx, int& cy, float& fx, float& fz) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t cellSize_ = kDefaultCellSize;
  uint8_t major_ = 0;
  uint8_t minor_ = 0;
  static uint8_t WalkClass(int32_t type) {
    return type == kTypeBlocked ? kWalkType1 : type == kTypeBlocked2 ? kWalkType5 : kWalkOpen;
  }

  // The cells, row after row, in the file image they were read from (its
  // header before them).
  AttrCell* cells_ = nullptr;
  FileBuffer image_;
  std::vector<uint8_t> walk_;
  BlockRanges ranges_;  // the cells' heights by blocks, for GetHeightRange
  mutable std::atomic<bool> outsideLogged_{false};
};
