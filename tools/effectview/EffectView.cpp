// effectview GAMEDIR ID|KEY [--str FILE] [--frames N] [--step K] [--png OUT] [--size WxH] [--dump]
// effectview --synthetic ID|all [--frames N] [--step K] [--png OUT | --out DIR] [--size WxH] [--dump]
//            [--background] [--extra V] [--count N] [--statuses N] [--layout 0|1] [--device gl|null]
//
// --extra gives the launch's extra value (the level of storms, grids and
// clouds); --count tells the effect a count after its launch (coins, shadow
// balls, charge marks), as one value and as the low word of two. --statuses
// gives the player N statuses for the status-icon row (164): icons numbered
// from status 10, each timed one under its countdown wipe (SkillRun.h), laid
// out as --layout says (0 a column down the right side, 1 a row at the top).
// Launches effect type ID at the origin, as the game mode would (the effect
// manager with its type table, the particle pools, the game mode's default
// camera), runs N logic frames (default 60) and draws every K-th (default 10)
// headless; the drawn frames are written side by side, four to a row, into
// one PNG. --dump writes, for every frame, whether the effect is still alive
// and how many primitives it queued by draw flags ("frame 3 alive 1 5:20 13:4").
// --background draws a half-transparent grey ground behind the effect.
//
// With GAMEDIR the archives and loose files of that folder are used; --str
// replaces the effect's ".str" clip (SetStrFile), for id 1412 or a clip the
// table does not name. With --synthetic no game data is read: textures are
// made and marked, clips are one quad of one layer, sprites are numbered (see
// SyntheticFixture.h), owner 7 stands at the origin and target 8 beside it,
// and the keyed table holds one row (id 10000). "all" runs every id that an
// effect class other than the plain ".str" player serves, each into
// DIR/ID.png and DIR/ID.txt (the dump).
// An id without an effect class of its own runs as a skill effect carried by
// owner 7 (a player character at the origin) toward target 8 (SkillRun.h);
// its dump adds one line per primitive (kind, age, alpha, triangles queued).
// An id outside 0..60000 exits 1.
//
// effectview --prim KIND [--fields FILE] [--device gl|null] [--frames N] [--step K] [--png OUT] [--dump]
//
// Launches one primitive of the kind on a bare carrier effect over the
// synthetic fixture, its record fields set from FILE ("field = value" lines,
// see SkillRun::SetPrimFields). --device null runs on the null back end (no
// window, no pixels): every frame is dumped (triangles queued per primitive).
// Either way a frame whose triangle records hold a NaN or infinite position
// is reported and the run exits 1. --device null also serves --synthetic.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "HeadlessGame.h"
#include "PngImage.h"
#include "SkillRun.h"
#include "SyntheticFixture.h"
#include "client/effects/ClientEffects.h"
#include "effect/classes/orbs/StatusSets.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectParams.h"
#include "effect/str/KeyedStrTable.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "resource/ResMgr.h"
#include "world/view/View.h"
#include "world/view/WorldPorts.h"

namespace {

constexpr const char* kUsage =
    "usage: effectview GAMEDIR ID [--str FILE] [--frames N] [--step K] [--png OUT] [--size WxH] [--dump]\n"
    "       effectview --synthetic ID|all [--frames N] [--step K] [--png OUT | --out DIR] [--size WxH] [--dump]\n"
    "                  [--background] [--extra V] [--count N] [--statuses N] [--layout 0|1] [--device gl|null]\n"
    "       effectview --prim KIND [--fields FILE] [--device gl|null] [--frames N] [--step K] [--png OUT] [--dump]\n";
constexpr int kColumns = 4;

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

struct Options {
  int frames = 60, step = 10, width = 320, height = 240;
  bool dump = false;
  bool background = false;
  int primKind = -1;   // a primitive of this kind instead of an effect
  std::string fields;  // its record fields, "field = value" lines
  bool nullDevice = false;
  int extra = -2;  // the launch's extra value (the level); -2: the tool's choice
  int count = -1;  // a count told to the effect after its launch; -1: none
  int statuses = 0;  // the player's statuses for the status-icon row
  int layout = 0;    // and their layout
};

// A half-transparent grey ground behind the effect, blended before the
// effects' lists: on a back buffer without alpha its pixels keep alpha 1, so
// effects that blend by destination alpha add to it fully.
void QueueBackground(CRenderer& renderer, const Options& o) {
  RenderPrimQuad* q = renderer.NewQuad();
  const float xs[4] = {0, float(o.width), 0, float(o.width)}, ys[4] = {0, 0, float(o.height), float(o.height)};
  for (int k = 0; k < 4; ++k) {
    TLVertex& v = q->quad[k];
    v.x = xs[k], v.y = ys[k], v.z = 0.999f, v.rhw = 1.0f / 1400.0f;
    v.diffuse = k < 2 ? 0x80A0A0A0u : 0x80507060u;
    v.u = v.v = 0.0f;
  }
  q->texture = nullptr;
  q->srcBlend = 5;
  q->destBlend = 6;
  renderer.AddPrim(q, 13);
}

// What the game does to an effect right after launching it.
void LikeTheGame(CEffect& effect, CEffectMgr& manager) {
  using script::ScriptValue;
  switch (effect.typeId) {
    case 228:
    case 735:
    case 736:
    case 737:
    case 738:
    case 1005: effect.SetParam(5); break;  // the actor's sphere count
    case 1225: effect.SetParam(12); break;  // the server's soul count
    case 1025:                             // the map's effect script
      ApplyEffectSetter(effect, 1025, 42, {ScriptValue(12.0)});
      ApplyEffectSetter(effect, 1025, 19, {ScriptValue(90.0)});
      ApplyEffectSetter(effect, 1025, 0, {});
      break;
    default: break;
  }
  (void)manager;
  if (auto* balls = dynamic_cast<CTetraBallEffect*>(&effect)) {  // one ball per element status
    balls->AddBall(1263, 1);
    balls->AddBall(1264, 2);
    balls->AddBall(1265, 3);
  }
  if (auto* cloud = dynamic_cast<CCloud*>(&effect)) {  // the map's cloud table
    cloud->sizeBase = 30.0f, cloud->sizeRange = 10.0f, cloud->pulseAmount = 0.1f;
    cloud->fadeInFrames = 20, cloud->fadeInStep = 12.0f;
    cloud->fadeOutFrames = 200, cloud->fadeOutStep = 2.0f;
    cloud->rangeX = cloud->rangeZ = 20.0f, cloud->rangeY = 1.0f;
    cloud->cloudColor[0] = 255, cloud->cloudColor[1] = 240, cloud->cloudColor[2] = 220;
    cloud->Restart();
  }
}

// The back buffer of the frame just drawn, into the shots.
void Shoot(CRenderer& renderer, const Options& o, std::vector<std::vector<uint32_t>>& shots) {
  if (!renderer.LockBackBuffer()) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(o.width) * o.height, 0);
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x) {
      uint32_t p;
      std::memcpy(&p, renderer.LockedBits() + y * renderer.LockedPitch() + x * 4, 4);
      pixels[static_cast<size_t>(y) * o.width + x] = p & 0x00FFFFFFu;
    }
  renderer.UnlockBackBuffer();
  shots.push_back(std::move(pixels));
}

// The shots side by side, four to a row; 1 when the sheet cannot be written.
int WriteSheet(const std::vector<std::vector<uint32_t>>& shots, const Options& o, const std::string& pngOut) {
  if (pngOut.empty()) return 0;
  const int columns = std::min<int>(kColumns, static_cast<int>(shots.size()));
  const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
  const int sheetWidth = std::max(1, columns) * o.width, sheetHeight = std::max(1, rows) * o.height;
  pngimage::Image image{sheetWidth, sheetHeight, {}};
  std::vector<uint32_t>& sheet = image.pixels;
  sheet.assign(static_cast<size_t>(sheetWidth) * sheetHeight, 0);
  for (size_t i = 0; i < shots.size(); ++i) {
    const int ox = static_cast<int>(i % kColumns) * o.width, oy = static_cast<int>(i / kColumns) * o.height;
    for (int y = 0; y < o.height; ++y)
      std::copy_n(shots[i].begin() + static_cast<ptrdiff_t>(y) * o.width, o.width,
                  sheet.begin() + static_cast<ptrdiff_t>(oy + y) * sheetWidth + ox);
  }
  if (shots.empty() || !pngimage::WritePng(pngOut, image)) {
    std::fprintf(stderr, "effectview: cannot write %s\n", pngOut.c_str());
    return 1;
  }
  return 0;
}

// A skill effect: the world of SkillRun with the effect manager beside it
// (some skill effects start manager effects).
int RunSkill(ClientEffects& effects, CRenderer* renderer, const C3dMatrix& view, CountingScene* counting, int type,
             const Options& o, const std::string& pngOut, std::FILE* dump) {
  CEffectMgr& manager = *effects.Manager();
  SkillRun run([&effects] { return effects.Manager(); });
  if (o.statuses > 0) {
    EffectClock* clock = effects.Context().clock;
    run.ShowStatuses(o.statuses, o.layout, clock ? clock->NowMs() : 0);
  }
  if (o.primKind >= 0) {
    std::string error;
    if (!run.LaunchPrim(o.primKind, o.fields, &error)) {
      std::fprintf(stderr, "effectview: primitive kind %d: %s\n", o.primKind, error.c_str());
      return 1;
    }
  } else if (!run.Launch(type)) {
    std::fprintf(stderr, "effectview: effect %d cannot be made\n", type);
    return 1;
  }
  int status = 0;
  std::vector<std::vector<uint32_t>> shots;
  for (int frame = 0; frame < o.frames; ++frame) {
    manager.Process();
    run.Process();
    const bool shoot = frame % o.step == 0;
    if (!shoot && !dump) {
      manager.FlushDeleted();
      continue;
    }
    renderer->SetClearColor(0xFF202028u);
    renderer->ClearBackground();
    if (o.background) QueueBackground(*renderer, o);
    manager.Render();
    run.Render(view);
    if (!run.PrimsFinite()) {
      std::fprintf(stderr, "effectview: frame %d: a NaN or infinite position\n", frame);
      status = 1;
    }
    if (dump) {
      std::fprintf(dump, "frame %d alive %d prims %zu %s\n", frame, run.Alive() ? 1 : 0, run.PrimCount(),
                   counting ? counting->TakeCounts().c_str() : "");
      std::fputs(run.DumpPrims(*renderer).c_str(), dump);
    }
    renderer->BeginScene();
    if (shoot && !o.nullDevice) Shoot(*renderer, o, shots);
    renderer->CountFrame(1);
    manager.FlushDeleted();
  }
  if (o.primKind >= 0)
    std::printf("effectview: primitive kind %d, %zu primitives after %d frames, %zu drawn\n", o.primKind,
                run.PrimCount(), o.frames, shots.size());
  else
    std::printf("effectview: skill effect %d, %s after %d frames, %zu drawn\n", type,
                run.Alive() ? "running" : "ended", o.frames, shots.size());
  manager.ClearAll();
  if (o.nullDevice) return status;
  return status | WriteSheet(shots, o, pngOut);
}

// Runs one effect and writes its sheet (and dump); a skill effect when no class serves it.
int RunOne(ClientEffects& effects, CRenderer* renderer, const C3dMatrix& view, CountingScene* counting, int type,
           const std::string& strFile, const Options& o, const std::string& pngOut, std::FILE* dump) {
  CEffectMgr& manager = *effects.Manager();
  manager.ClearAll();
  const bool synthetic = counting != nullptr;
  const int32_t owner = synthetic ? SyntheticFixture::kOwner : 0;
  const int32_t target = synthetic ? SyntheticFixture::kTarget : 0;
  const int32_t extra = o.extra != -2 ? o.extra : type == 1555 ? 3 : -1;
  CEffect* effect = manager.LaunchEffect(owner, type, 0, 0, 0, target, extra, false, 0);
  if (!effect) return RunSkill(effects, renderer, view, counting, type, o, pngOut, dump);
  if (!strFile.empty()) effect->SetStrFile(strFile);
  if (synthetic) LikeTheGame(*effect, manager);
  if (o.count >= 0) {  // as the actor tells it: one value (orbs, balls) or a 64-bit count (charges)
    effect->SetParam(o.count);
    effect->SetValues(o.count, 0);
  }
  std::vector<std::vector<uint32_t>> shots;
  for (int frame = 0; frame < o.frames; ++frame) {
    manager.Process();
    const bool shoot = frame % o.step == 0;
    if (!shoot && !dump) {
      manager.FlushDeleted();
      continue;
    }
    renderer->SetClearColor(0xFF202028u);
    renderer->ClearBackground();
    if (o.background) QueueBackground(*renderer, o);
    manager.Render();
    if (dump)
      std::fprintf(dump, "frame %d alive %zu %s\n", frame, manager.RunningCount(),
                   counting ? counting->TakeCounts().c_str() : "");
    renderer->BeginScene();
    if (shoot && !o.nullDevice) Shoot(*renderer, o, shots);
    renderer->CountFrame(1);
    manager.FlushDeleted();
  }
  std::printf("effectview: effect %d, %zu running after %d frames, %zu drawn\n", type, manager.RunningCount(),
              o.frames, shots.size());
  manager.ClearAll();
  return o.nullDevice ? 0 : WriteSheet(shots, o, pngOut);
}

// The ids of every built class but the plain ".str" player (whose clips come
// from game data), with the synthetic keyed row.
std::vector<int> AllIds(const CEffectMgr& manager) {
  const std::vector<int32_t> plain = FixedEffectIds("CEZ2STREffect");
  std::vector<int> ids;
  for (int32_t id : manager.RegisteredIds())
    if (!std::binary_search(plain.begin(), plain.end(), id) && (id < 2413 || id >= 10000)) ids.push_back(id);
  return ids;
}

std::string Absolute(const std::string& path) {
  return path.empty() || path[0] == '/' ? path : platform::CurrentDirectory() + "/" + path;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string pngOut, strFile, outDir;
  Options o;
  bool synthetic = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      o.frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--step" && i + 1 < argc) {
      o.step = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--str" && i + 1 < argc) {
      strFile = argv[++i];
    } else if (arg == "--png" && i + 1 < argc) {
      pngOut = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16) return Usage();
    } else if (arg == "--extra" && i + 1 < argc) {
      o.extra = std::atoi(argv[++i]);
    } else if (arg == "--count" && i + 1 < argc) {
      o.count = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--statuses" && i + 1 < argc) {
      o.statuses = std::clamp(std::atoi(argv[++i]), 0, 120);
    } else if (arg == "--layout" && i + 1 < argc) {
      o.layout = std::atoi(argv[++i]) == 1 ? 1 : 0;
    } else if (arg == "--background") {
      o.background = true;
    } else if (arg == "--dump") {
      o.dump = true;
    } else if (arg == "--prim" && i + 1 < argc) {
      o.primKind = std::atoi(argv[++i]);
      if (o.primKind < 0) return Usage();
      synthetic = true;
    } else if (arg == "--fields" && i + 1 < argc) {
      std::FILE* f = std::fopen(argv[++i], "rb");
      if (!f) {
        std::fprintf(stderr, "effectview: cannot read %s\n", argv[i]);
        return 1;
      }
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) o.fields.append(buffer, n);
      std::fclose(f);
    } else if (arg == "--device" && i + 1 < argc) {
      const std::string device = argv[++i];
      if (device != "gl" && device != "null") return Usage();
      o.nullDevice = device == "null";
    } else if (arg == "--synthetic") {
      synthetic = true;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (o.nullDevice) o.dump = true;
  if (o.primKind >= 0) {
    if (!positional.empty()) return Usage();
    positional.push_back("105");
  }
  if (positional.size() != (synthetic ? 1u : 2u)) return Usage();
  const std::string idText = positional.back();
  const bool all = synthetic && idText == "all";
  if (all && outDir.empty()) return Usage();
  // An id, or the key of a keyed clip ("sample"), looked up once the keyed
  // table is loaded.
  const bool named = !all && !idText.empty() && (std::isalpha(static_cast<unsigned char>(idText[0])) || idText[0] == '_');
  int type = named ? -1 : std::atoi(idText.c_str());
  pngOut = Absolute(pngOut);
  outDir = Absolute(outDir);
  if (!synthetic && !platform::ChangeDirectory(positional[0])) {
    std::fprintf(stderr, "effectview: cannot enter %s\n", positional[0].c_str());
    return 1;
  }
  std::replace(strFile.begin(), strFile.end(), '/', '\\');
  strFile = platform::Utf8ToCodePage(strFile, platform::GetActiveCodePage());

  platform::RecordingMessageBoxSink boxes;
  HeadlessGame game("effectview", o.width, o.height, o.nullDevice);
  if (!game.Ok()) return 1;
  CResMgr& resources = game.Resources();
  int status = 0;
  {
    CRenderer* renderer = game.Renderer();
    RenderLayerWorldRenderer port(game.Render());
    {
      ClientEffects effects(ClientEffectSources{&port, &resources, {}, {}, {}, {}, &game.Render().frameEnd});
      CView view;
      view.SetRenderer(renderer);
      view.ResetCamera();
      // The synthetic run stands further back: whirlwinds and bowls reach 50 up.
      view.distance = view.targetDistance = synthetic ? 220.0f : 150.0f;
      if (synthetic) view.at = view.targetAt = C3dVector(0.0f, -20.0f, 0.0f);
      view.Process();
      effects.AttachScene(nullptr, &view);
      // The synthetic fixture stands in for the world, the data and the keyed
      // table; the counting scene passes the scene through.
      std::unique_ptr<SyntheticFixture> fixture;
      std::unique_ptr<CountingScene> counting;
      if (synthetic) {
        EffectContext& context = effects.Context();
        fixture = std::make_unique<SyntheticFixture>(port, *context.assets);
        counting = std::make_unique<CountingScene>(*context.scene);
        context.owners = fixture.get();
        context.assets = fixture.get();
        context.scene = counting.get();
        effects.LoadKeyedTableFromBytes(SyntheticFixture::KeyedTableBytes());
      } else if (o.dump) {
        counting = std::make_unique<CountingScene>(*effects.Context().scene);
        effects.Context().scene = counting.get();
      }
      if (!effects.CreateManager() || !effects.CreatePools()) {
        std::fputs("effectview: the effect manager did not start\n", stderr);
        status = 1;
      } else if (named && (!effects.Context().keyedStr ||
                           (type = effects.Context().keyedStr->GetEffectId(idText)) < 0)) {
        std::fprintf(stderr, "effectview: no keyed clip is named %s\n", idText.c_str());
        status = 1;
      } else if (all) {
        platform::MakeDirectory(outDir);
        for (int id : AllIds(*effects.Manager())) {
          const std::string stem = outDir + "/" + std::to_string(id);
          std::FILE* dump = std::fopen((stem + ".txt").c_str(), "w");
          status |= RunOne(effects, renderer, view.view, counting.get(), id, "", o, stem + ".png", dump);
          if (dump) std::fclose(dump);
        }
      } else if (o.primKind >= 0) {
        status = RunSkill(effects, renderer, view.view, counting.get(), 105, o, pngOut, o.dump ? stdout : nullptr);
      } else {
        status = RunOne(effects, renderer, view.view, counting.get(), type, strFile, o, pngOut, o.dump ? stdout : nullptr);
      }
      effects.DestroyPools();
      effects.DestroyManager();
    }
  }
  return status;
}
