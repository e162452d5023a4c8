#include "resource/AttrRes.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/MemoryAdvice.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

namespace {

// Shown for a file that does not begin with "OZAT" (a missing file included).
constexpr const char* kOldFormatText =
    "Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 ZELTWORKS 에서 교정하세요";
constexpr const char* kUnsupportedVersionText = "C3dAttr::Unsupported Version";
}  // namespace

bool C3dAttr::Load(const char* fullName) {
  resdetail::ResFile file;
  // A missing file reads as empty and so fails the magic test below.
  if (!file.Open(Files(), fullName)) return Read(nullptr, 0, nullptr, fullName);
  const uint8_t* data = file.Data();
  const size_t size = file.Size();
  return Read(data, size, FileBuffer(file.ReleaseImage()), fullName);
}

bool C3dAttr::LoadFromMemory(const uint8_t* data, size_t size, const char* name) {
  return Read(data, size, nullptr, name);
}

bool C3dAttr::Read(const uint8_t* data, size_t size, FileBuffer image, const char* name) {
  platform::ByteReader in(data, size);
  const uint8_t* magic = in.Take(4);
  if (!magic || std::memcmp(magic, "OZAT", 4) != 0) {
    resdetail::ErrorBox(ErrorBoxes(), kOldFormatText);
    return false;
  }
  uint8_t major = 0, minor = 0;
  in.U8(major);
  in.U8(minor);
  major_ = major;
  minor_ = minor;
  if (major != 1 || minor > kHighestMinorVersion) {
    // Accepted with an empty grid: the map shows, nothing can be walked on.
    resdetail::ErrorBox(ErrorBoxes(), kUnsupportedVersionText);
    return true;
  }
  int32_t width = 0, height = 0;
  if (!in.I32(width) || !in.I32(height)) {
    std::fprintf(stderr, "C3dAttr: %s: the file ends inside its header\n", platform::LogText(name, platform::kCodePageKorean).c_str());
    return false;
  }
  // Each side is bounded, not only the cell count: with the other side 0
  // there are no cells, yet the walk grid is sized by both.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      uint64_t(width) * uint64_t(height) > kMaxCells) {
    std::fprintf(stderr, "C3dAttr: %s: a grid of %d x %d cells is refused\n",
                 platform::LogText(name, platform::kCodePageKorean).c_str(), width, height);
    return false;
  }
  const size_t count = size_t(width) * size_t(height);
  // A file shorter than its size says keeps the whole cells it holds; the
  // cells after them are 0 (height 0, type 0).
  const size_t present = std::min<size_t>(count, in.Remaining() / kCellRecordSize);
  std::vector<uint8_t> padded;
  if (present < count) {
    std::fprintf(stderr, "C3dAttr: %s: the file holds %zu of its %zu cells; the others are 0\n",
                 platform::LogText(name, platform::kCodePageKorean).c_str(), present, count);
    padded.assign(kHeaderSize + count * kCellRecordSize, 0);
    std::memcpy(padded.data(), data, kHeaderSize + present * kCellRecordSize);
    data = padded.data();
  }
  Reset();
  const uint8_t* record = present < count ? data + kHeaderSize : in.Take(count * kCellRecordSize);
  // A record is an AttrCell's bytes, little-endian; the records begin 14
  // bytes into the image, which is no place for a cell (4-byte aligned from
  // the image's start at best). In the image the cells are written from 12
  // bytes on, each over the start of its own record after that is read: a
  // cell ends 2 bytes before the next record, so nothing is written over a
  // byte still to be read. The image is then kept as the cells' storage.
  // Bytes the grid does not own are copied into a buffer of their own first.
  constexpr size_t kCellsAt = kHeaderSize / alignof(AttrCell) * alignof(AttrCell);
  static_assert(sizeof(AttrCell) == kCellRecordSize && kCellsAt <= kHeaderSize);
  const size_t used = kHeaderSize + count * kCellRecordSize;
  if (!image || image.get() != data || reinterpret_cast<uintptr_t>(data + kCellsAt) % alignof(AttrCell) != 0) {
    image.reset(CFileMgr::NewBuffer(used));
    if (!image) {
      std::fprintf(stderr, "C3dAttr: %s: no memory for %zu cells\n",
                   platform::LogText(name, platform::kCodePageKorean).c_str(), count);
      return false;
    }
    platform::AdviseLargePages(image.get(), used);
    std::memcpy(image.get(), data, used);
    record = image.get() + kHeaderSize;
  }
  image_ = std::move(image);
  cells_ = reinterpret_cast<AttrCell*>(image_.get() + kCellsAt);
  width_ = width;
  height_ = height;
  const uint32_t typeMask = minor == 3 ? 0x7FFFFFFFu : 0xFFFFFFFFu;  // version 1.3 clears the top bit
  const size_t stride = WalkStride();
  walk_.assign(stride * (size_t(height) + 2 * kWalkBorder), kWalkType1);
  // Every cell's record is there (a short file's were made up above). The
  // walk bytes are written row by row beside the cells.
  // The height ranges of the blocks of cells are widened as the cells are
  // written (each cell's own range first, then a row's run of a block's
  // cells in locals: the cells do not wait on each other nor on memory).
  ranges_.Reset(width, height, kFar);
  AttrCell* cell = cells_;
  for (int32_t cy = 0; cy < height; ++cy) {
    uint8_t* walk = walk_.data() + (size_t(cy) + kWalkBorder) * stride + kWalkBorder;
    BlockRanges::Range* blocks = ranges_.BlockRow(cy);
    BlockRanges::Range run{kFar, -kFar};  // this row's cells of the block, taken into it at the block's end
    for (int32_t cx = 0; cx < width; ++cx, ++cell, record += kCellRecordSize) {
      // The whole record is read before the cell is written (it may lie over it).
      float h[4];
      for (int k = 0; k < 4; ++k) h[k] = std::bit_cast<float>(platform::LoadLittleEndian<uint32_t>(record + 4 * k));
      const uint32_t type = platform::LoadLittleEndian<uint32_t>(record + 16) & typeMask;
      BlockRanges::Range own{kFar, -kFar};
      for (int k = 0; k < 4; ++k) {
        cell->h[k] = h[k];
        BlockRanges::Widen(own.low, own.high, h[k]);
      }
      BlockRanges::Take(run.low, run.high, own);
      if ((cx & (BlockRanges::kBlock - 1)) == BlockRanges::kBlock - 1 || cx == width - 1) {
        BlockRanges::Take(blocks[cx >> BlockRanges::kShift].low, blocks[cx >> BlockRanges::kShift].high, run);
        run = {kFar, -kFar};
      }
      cell->type = int32_t(type);
      walk[cx] = WalkClass(int32_t(type));
    }
  }
  return true;
}

void C3dAttr::Reset() {
  width_ = 0;
  height_ = 0;
  walk_.assign(size_t(2 * kWalkBorder) * size_t(2 * kWalkBorder), kWalkType1);
}

const AttrCell* C3dAttr::GetCell(int cx, int cy) const {
  if (cx < 0 || cx >= width_ || cy < 0 || cy >= height_) return nullptr;
  return cells_ + (size_t(cx) + size_t(cy) * size_t(width_));
}

bool C3dAttr::SetCellType(int cx, int cy, int32_t type) {
  if (cx < 0 || cx >= width_ || cy < 0 || cy >= height_) return false;
  cells_[size_t(cx) + size_t(cy) * size_t(width_)].type = type;
  walk_[(size_t(cy) + kWalkBorder) * WalkStride() + size_t(cx) + kWalkBorder] = WalkClass(type);
  return true;
}

bool C3dAttr::IsWalkable(int cx, int cy) const {
  const AttrCell* cell = GetCell(cx, cy);
  return cell && cell->type != kTypeBlocked && cell->type != kTypeBlocked2;
}

bool C3dAttr::CellOfPoint(float x, float z, int& cx, int& cy, float& fx, float& fz) const {
  const float size = float(cellSize_);
  const float hx = float(int64_t(width_) * cellSize_) * 0.5f;
  const float hz = float(int64_t(height_) * cellSize_) * 0.5f;
  const float ox = hx + x;
  const float oz = hz + z;
  // Truncation toward 0: a point less than one cell before the edge still
  // falls in cell 0. NaN and huge values come out outside.
  cx = resdetail::TruncToInt32(ox / size);
  cy = resdetail::TruncToInt32(oz / size);
  if (cx < 0 || cx >= width_ || cy < 0 || cy >= height_) return false;
  fx = ox - float(int64_t(cx) * cellSize_);
  fz = oz - float(int64_t(cy) * cellSize_);
  return true;
}

float C3dAttr::GetHeight(float x, float z) const {
  int cx, cy;
  float fx, fz;
  if (!CellOfPoint(x, z, cx, cy, fx, fz)) return 0.0f;
  const AttrCell& c = *GetCell(cx, cy);
  const float size = float(cellSize_);
  const float left = c.h[0] + (c.h[2] - c.h[0]) * fz / size;
  const float right = c.h[1] + (c.h[3] - c.h[1]) * fz / size;
  return left + (right - left) * fx / size;
}

int32_t C3dAttr::GetCellType(float x, float z) const {
  int cx, cy;
  float fx, fz;
  if (!CellOfPoint(x, z, cx, cy, fx, fz)) {
    // The point's x and z in two boxes, the first time for the grid only: a
    // caller that drifts off the map asks at every frame, at another point.
    if (!outsideLogged_.exchange(true)) {
      ErrorBoxes().ShowNumber(resdetail::TruncToInt32(x));
      ErrorBoxes().ShowNumber(resdetail::TruncToInt32(z));
    }
    return kTypeBlocked;
  }
  return GetCell(cx, cy)->type;
}

void C3dAttr::GetHeightRange(int x0, int y0, int x1, int y1, float& minimum, float& maximum) const {
  // Kept in locals while the cells are read: the answers' references might
  // be the cells' own memory for all the compiler knows.
  float low = kFar, high = -kFar;
  // Only the part of the rectangle inside the grid has cells.
  const int64_t fromX = std::max<int64_t>(x0, 0), toX = std::min<int64_t>(x1, int64_t(width_) - 1);
  const int64_t fromY = std::max<int64_t>(y0, 0), toY = std::min<int64_t>(y1, int64_t(height_) - 1);
  // Whole blocks of cells are read from their ranges, the cells around them one by one.
  ranges_.Widen(fromX, fromY, toX, toY, low, high, [&](int64_t cy, int64_t from, int64_t to, float& lo, float& hi) {
    const AttrCell* c = cells_ + size_t(cy) * size_t(width_);
    for (int64_t cx = from; cx <= to; ++cx)
      for (float h : c[cx].h) BlockRanges::Widen(lo, hi, h);
  });
  minimum = low;
  maximum = high;
}

float C3dAttr::GetRayDistance(const C3dRay& ray, int cx, int cy) const {
  const AttrCell* c = GetCell(cx, cy);
  if (!c) return 0.0f;
  // The picking grid is placed with integer halves of the width and height.
  const float x0 = float((int64_t(cx) - width_ / 2) * cellSize_);
  const float x1 = float((int64_t(cx) - width_ / 2 + 1) * cellSize_);
  const float z0 = float((int64_t(cy) - height_ / 2) * cellSize_);
  const float z1 = float((int64_t(cy) - height_ / 2 + 1) * cellSize_);
  const C3dVector p0(x0, c->h[0], z0), p1(x1, c->h[1], z0), p2(x0, c->h[2], z1), p3(x1, c->h[3], z1);
  float best = kFar;
  float u, v, t;
  if (RayHitsTriangleAnyDistance(ray, p0, p1, p2, u, v, t) && t < best) best = t;
  if (RayHitsTriangleAnyDistance(ray, p1, p3, p2, u, v, t) && t < best) best = t;
  return best;
}
