#pragma once
// Cell attribute grids for the tests, drawn as text: one string per row, row
// 0 first. '.' is type 0 (walkable), '#' type 1, '5' type 5 and any other
// digit that type; other characters are type 0.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resource/AttrRes.h"

namespace gridtest {

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline int32_t CellType(char c) { return c == '#' ? 1 : (c >= '0' && c <= '9') ? c - '0' : 0; }

// The bytes of a ".gat" file (version 1.2) holding the drawn grid; every
// corner height is the cell's index.
inline std::vector<uint8_t> GatBytes(const std::vector<std::string>& rows) {
  const uint32_t height = uint32_t(rows.size());
  const uint32_t width = rows.empty() ? 0 : uint32_t(rows[0].size());
  std::vector<uint8_t> out = {'O', 'Z', 'A', 'T', 1, 2};
  PutU32(out, width);
  PutU32(out, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const float h = float(y * width + x);
      uint32_t bits;
      std::memcpy(&bits, &h, 4);
      for (int k = 0; k < 4; ++k) PutU32(out, bits);
      PutU32(out, uint32_t(CellType(x < rows[y].size() ? rows[y][x] : '.')));
    }
  }
  return out;
}

inline std::unique_ptr<C3dAttr> MakeGrid(const std::vector<std::string>& rows) {
  auto attr = std::make_unique<C3dAttr>();
  const std::vector<uint8_t> bytes = GatBytes(rows);
  if (!attr->LoadFromMemory(bytes.data(), bytes.size())) return nullptr;
  return attr;
}

// A grid of walkable cells.
inline std::vector<std::string> OpenField(int width, int height) {
  return std::vector<std::string>(size_t(height), std::string(size_t(width), '.'));
}

}  // namespace gridtest
