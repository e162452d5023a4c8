// Loading a 500-frame sprite with its action file from an archive: the sprite
// (run-length coded indexed images) and the action file (500 motions whose
// clips move their origin by the sprite's image sizes) are read, inflated and
// decoded through CResMgr::Get each iteration. Reports MB/s of file bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/resource/FixtureArchive.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "resource/ActRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"

namespace {

void Put16(std::string& s, uint16_t v) {
  s.push_back(char(v));
  s.push_back(char(v >> 8));
}
// Low half first, and Put16 writes its low byte first, so the four bytes come out in little-endian
// order. Negative values arrive here as two's complement: -10 is written as F6 FF FF FF.
void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v));
  Put16(s, uint16_t(v >> 16));
}

// 500 indexed images of 90 x 110: a transparent border and a body of varied
// colours, as character frames are.
std::string MakeSprite() {
  constexpr int kFrames = 500, kW = 90, kH = 110;
  std::string s = "SP";
  Put16(s, 0x201);
  Put16(s, kFrames);
  Put16(s, 0);
  std::vector<uint8_t> pixels(kW * kH);
  std::vector<uint8_t> coded;
  for (int f = 0; f < kFrames; ++f) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // The body's edges shift with the frame and the row, so the runs of border pixels vary in
        // length.
        bool body = x > 20 + (f % 7) && x < 70 - (y % 5) && y > 10 && y < 100;
        // The modulo and the added 1 keep body pixels within 1 to 200, so index 0 occurs in the
        // border alone. At x = 30, y = 20, f = 0 the sum is 230, which gives 31.
        pixels[y * kW + x] = body ? uint8_t(1 + (x * 3 + y * 7 + f) % 200) : 0;
      }
    EncodeSprRle(pixels.data(), pixels.size(), coded);
    Put16(s, kW);
    Put16(s, kH);
    // The length field has 16 bits, so a coded image must stay below 65,536 bytes; the raw image
    // has 9,900. Larger frames could have their size cut by this cast.
    Put16(s, uint16_t(coded.size()));
    s.append(coded.begin(), coded.end());
  }
  for (int i = 0; i < 1024; ++i) s.push_back(char(i * 3));
  return s;
}

// 8 directions x 13 actions, 500 motions in all, two clips each (version 0x204).
std::string MakeAction() {
  std::string s = "AC";
  Put16(s, 0x204);
  constexpr int kActions = 104;
  Put16(s, kActions);
  s.append(10, '\0');
  int frame = 0;
  for (int a = 0; a < kActions; ++a) {
    // Spreads 500 motions over 104 actions: four each make 416, and the missing 84 go one each to
    // the first 84 actions (84 * 5 + 20 * 4 = 500).
    int motions = a < 500 - 4 * kActions ? 5 : 4;
    Put32(s, uint32_t(motions));
    // frame is not reset between actions, so it runs from 0 to 499 over the whole file and each
    // motion starts from a different image.
    for (int m = 0; m < motions; ++m, ++frame) {
      s.append(32, '\0');
      Put32(s, 2);
      for (int c = 0; c < 2; ++c) {
        Put32(s, uint32_t(-10 + c));
        Put32(s, uint32_t(-60));
        // The second clip shows the image after the first one's. The modulo wraps the last motion
        // to image 0, since 500 would lie past the sprite's end.
        Put32(s, uint32_t(c == 0 ? frame % 500 : (frame + 1) % 500));
        Put32(s, 0);
        s.append(4, char(0xFF));
        float one = 1.0f;
        uint32_t bits;
        std::memcpy(&bits, &one, 4);
        Put32(s, bits);
        Put32(s, bits);
        Put32(s, 0);
        Put32(s, 0);
      }
      Put32(s, uint32_t(-1));
      Put32(s, 1);
      s.append(4, '\0');
      Put32(s, 0);
      Put32(s, uint32_t(-70));
      Put32(s, 0);
    }
  }
  Put32(s, 1);
  s.append("atk");
  // Fills the three letters up to a record of 40 bytes.
  s.append(37, '\0');
  // One float per action, so this loop has to run as often as the action count in the header says.
  for (int a = 0; a < kActions; ++a) {
    float d = 4.0f;
    uint32_t bits;
    std::memcpy(&bits, &d, 4);
    Put32(s, bits);
  }
  return s;
}

struct Game {
  Game() {
    char pattern[] = "/tmp/tirnavel-bench-XXXXXX";
    folder = mkdtemp(pattern);
    sprite = MakeSprite();
    action = MakeAction();
    fixture::Archive archive;
    archive.entries = {{"data\\sprite\\bench.spr", sprite}, {"data\\sprite\\bench.act", action}};
    std::ofstream(folder + "/data.ozm", std::ios::binary) << archive.Build();
    // The archive is added by a relative name, so the directory change has to come first. The
    // process stays in this folder afterwards.
    platform::ChangeDirectory(folder);
    files.AddPak("data.ozm");
  }
  ~Game() {
    // The file manager lets go of the archive before its folder is deleted. The error code
    // overload below keeps a failed removal from throwing out of the destructor.
    files.RemoveAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder, sprite, action;
  CFileMgr files;
};

Game& TheGame() {
  static Game game;
  return game;
}

void LoadSpriteAndAction(benchmark::State& state, bool halve) {
  Game& game = TheGame();
  platform::RecordingMessageBoxSink boxes;
  CResMgr mgr(game.files);
  // Set before the first load, so the sprites decoded in the loop are subject to it.
  mgr.SetSpriteReduction({halve, halve});
  for (auto _ : state) {
    mgr.UnloadAll();
    // Only the action file is asked for by name; the sprite is read along with it because the
    // clips' origins depend on its image sizes. That is why the byte count below includes both
    // files.
    auto* act = mgr.GetAs<CActRes>("bench.act");
    // 104 repeats kActions from MakeAction, which is local to that function; the two must change
    // together.
    if (!act || act->GetActionCount() != 104) {
      state.SkipWithError("load failed");
      break;
    }
    benchmark::DoNotOptimize(act->GetMotion(3, 1).GetClip(0).x);
  }
  mgr.UnloadAll();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(game.sprite.size() + game.action.size()));
  state.counters["frames"] = 500;
}

void BM_SpriteAndActionFromArchive(benchmark::State& state) { LoadSpriteAndAction(state, false); }
void BM_SpriteAndActionFromArchiveHalved(benchmark::State& state) { LoadSpriteAndAction(state, true); }

BENCHMARK(BM_SpriteAndActionFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteAndActionFromArchiveHalved)->Unit(benchmark::kMillisecond);

}  // namespace
