#pragma once
// A game folder with small synthetic maps for the world tests: the map files
// are written by the resource tests' own writers, the renderer port records the
// textures asked for and the lightmap atlases made, and the model builder makes
// plain boxed models (recording the order it built them in).
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "WorldMapFixtures.h"
#include "platform/MessageBox.h"
#include "resource/ModelTexture.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/view/Model.h"
#include "world/view/WorldPorts.h"
#include "fakes/world/view/WorldPortsFakes.h"

namespace worldtest {

class FakeWorldRenderer : public WorldRenderer {
 public:
  struct Atlas {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
  };
  CRenderer* Renderer() override { return renderer; }
  CTexture* GetTexture(const char* name) override {
    textureNames.push_back(name);
    return nullptr;
  }
  CTexture* CreateTexture(int width, int height, const uint32_t* pixels) override {
    atlases.push_back({width, height, std::vector<uint32_t>(pixels, pixels + size_t(width) * height)});
    return nullptr;
  }
  void DeleteTexture(CTexture*) override {}
  CTexture* ModelTextureOf(ModelTexture*) override { return nullptr; }
  void PurgeTextures() override {}

  CRenderer* renderer = nullptr;
  std::vector<std::string> textureNames;
  std::vector<Atlas> atlases;
};

// A model of a 2-unit box at the record's position.
class BoxModelBuilder : public ModelBuilder {
 public:
  std::unique_ptr<C3dActor> BuildModel(const RSW_MODEL& record, const MapLight&, const C3dGround15*,
                                       const ModelVideoClipHook&) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      built.push_back(record.name);
    }
    if (record.name == "missing") return nullptr;
    auto model = std::make_unique<C3dActor>();
    model->box.center = record.position;
    model->box.halfExtent[0] = model->box.halfExtent[1] = model->box.halfExtent[2] = 1.0f;
    model->minY = record.position.y - 1;
    model->maxY = record.position.y + 1;
    return model;
  }
  std::vector<std::string> Built() {
    std::lock_guard<std::mutex> lock(mutex);
    return built;
  }
  std::mutex mutex;
  std::vector<std::string> built;
};

// Services that record errors and loading steps and may refuse the thread.
class RecordingServices : public FakeBareWorldServices {
 public:
  void ShowError(const char* text) override { errors.push_back(text); }
  void DrawLoadingScreen(int percent) override { percents.push_back(percent); }
  bool StartThread(std::thread& thread, std::function<void()> body) override {
    if (refuseThread) return false;
    return FakeBareWorldServices::StartThread(thread, std::move(body));
  }
  std::vector<std::string> errors;
  std::vector<int> percents;
  bool refuseThread = false;
};

// A flat ground of width x height cells, each with a white top surface of its
// own (surface i for cell i, as real grounds have one surface per face) using
// the one lightmap; its attribute grid (twice the resolution, all heights 0),
// and a world file naming them.
inline maptest::GndSpec FlatGround(uint32_t width, uint32_t height) {
  maptest::GndSpec g;
  g.width = width;
  g.height = height;
  g.names = {"grass.bmp"};
  std::array<uint8_t, 256> lightmap{};
  for (int i = 0; i < 64; ++i) lightmap[i] = 255;
  for (int i = 64; i < 256; ++i) lightmap[i] = 128;
  g.lightmaps = {lightmap};
  g.surfaces.resize(size_t(width) * height);
  g.cubes.assign(size_t(width) * height, maptest::GndSpec::Cube{});
  for (size_t i = 0; i < g.cubes.size(); ++i) g.cubes[i].top = int32_t(i);
  return g;
}

inline std::vector<uint8_t> FlatGat(int width, int height) {
  return maptest::MakeGat(1, 2, width, height, std::vector<maptest::GatCell>(size_t(width) * height));
}

inline maptest::RswObject ModelAt(const std::string& name, float x, float y, float z) {
  maptest::RswObject o;
  o.type = 1;
  o.model.name = name;
  o.model.pos[0] = x, o.model.pos[1] = y, o.model.pos[2] = z;
  return o;
}

// The game folder as current folder, with a resource manager of its own and
// a model texture store over it that the models take their textures from
// while the folder exists.
class MapFolder {
 public:
  MapFolder() : cwd_(dir_.Path()) {
    dir_.MakeDir("data");
    resources_.SetModelTextures(&modelTextures_);
  }
  ~MapFolder() { resources_.UnloadAll(); }
  CResMgr& Resources() { return resources_; }
  ModelTextureStore& ModelTextures() { return modelTextures_; }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) { dir_.WriteFile("data/" + name, bytes); }
  // Writes "name.rsw", "name.gnd" and "name.gat" of a flat map.
  void WriteFlatMap(const std::string& name, uint32_t width, uint32_t height,
                    const std::vector<maptest::RswObject>& objects, bool storedTree = false) {
    maptest::RswSpec w;
    w.major = 2;
    w.minor = storedTree ? 1 : 0;
    w.ground = name + ".gnd";
    w.attr = name + ".gat";
    w.objects = objects;
    Write(name + ".rsw", maptest::MakeRsw(w));
    Write(name + ".gnd", maptest::MakeGnd(FlatGround(width, height)));
    Write(name + ".gat", FlatGat(int(width) * 2, int(height) * 2));
  }
  testsupport::TempDir& Dir() { return dir_; }

 private:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_;
  platform::RecordingMessageBoxSink boxes_;
  CResMgr resources_;
  ModelTextureStore modelTextures_{&resources_};
};

}  // namespace worldtest
