#pragma once
// What the world benchmarks walk on: an open grid of cells and one sprite
// (two clips in each of 8 directions of 24 actions) that serves every actor,
// its shadow and its marks, in an archive of a temporary folder.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/resource/FixtureArchive.h"
#include "../../tests/resource/ResTestSupport.h"
#include "resource/AttrRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"

namespace benchworld {

// A size x size grid where every cell can be walked.
inline std::unique_ptr<C3dAttr> OpenGrid(int size) {
  std::vector<uint8_t> bytes = {'O', 'Z', 'A', 'T', 1, 2};
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  put(static_cast<uint32_t>(size));
  put(static_cast<uint32_t>(size));
  for (int i = 0; i < size * size; ++i)
    for (int k = 0; k < 5; ++k) put(0);
  auto attr = std::make_unique<C3dAttr>();
  attr->LoadFromMemory(bytes.data(), bytes.size());
  return attr;
}

// "walker" and "shadow" sprites, read through the resources.
struct WalkerSprites {
  WalkerSprites() {
    char pattern[] = "/tmp/tirnavel-worldbench-XXXXXX";
    folder = mkdtemp(pattern);
    restest::SprIndexed image;
    image.w = 24;
    image.h = 48;
    image.pixels.assign(24 * 48, 1);
    restest::ActSpec act;
    for (int a = 0; a < 24; ++a) {
      std::vector<restest::ActMotionSpec> motions(8);
      for (auto& m : motions) {
        restest::ActClipSpec body, head;
        body.x = 0, body.y = -24, body.w = 24, body.h = 48;
        head.x = 0, head.y = -36, head.w = 24, head.h = 48;
        m.clips = {body, head};
      }
      act.actions.push_back(motions);
      act.delays.push_back(3.0f);
    }
    std::vector<uint8_t> palette(1024, 200);
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    const std::string spr = text(restest::MakeSpr(0x201, {image}, {}, palette)), actBytes = text(restest::MakeAct(act));
    fixture::Archive archive;
    archive.entries = {{"data\\sprite\\walker.spr", spr},
                       {"data\\sprite\\walker.act", actBytes},
                       {"data\\sprite\\shadow.spr", spr},
                       {"data\\sprite\\shadow.act", actBytes}};
    std::ofstream(folder + "/walkers.ozm", std::ios::binary) << archive.Build();
    files.AddPak(folder + "/walkers.ozm");
  }
  ~WalkerSprites() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  CFileMgr files;
  CResMgr resources{files};
};

}  // namespace benchworld
