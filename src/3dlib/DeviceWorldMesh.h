#pragma once
// A world mesh of the back ends on the OpenGL core: the core's mesh, made and
// drawn through the device.
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "platform/gfx/GfxCore.h"

class DeviceWorldMesh : public WorldMesh {
 public:
  DeviceWorldMesh(const void* maker, std::unique_ptr<platform::gfx::WorldMesh> mesh)
      : WorldMesh(maker), mesh_(std::move(mesh)) {}
  uint32_t QuadCount() const override { return mesh_->QuadCount(); }
  const platform::gfx::WorldMesh& Mesh() const { return *mesh_; }

  // The device's mesh of a draw's mesh when the renderer made it, else null.
  static const platform::gfx::WorldMesh* Of(const RenderWorldPrim& prim, const void* renderer) {
    return Of(prim.mesh, renderer);
  }
  static const platform::gfx::WorldMesh* Of(const WorldMesh* mesh, const void* renderer) {
    return mesh && mesh->Maker() == renderer ? &static_cast<const DeviceWorldMesh*>(mesh)->Mesh() : nullptr;
  }
  // The runs of consecutive quads of a list, in its order.
  static void RunsOf(const uint32_t* quads, size_t count, std::vector<platform::gfx::QuadRange>& out) {
    out.clear();
    for (size_t i = 0; i < count; ++i) {
      if (!out.empty() && out.back().first + out.back().count == quads[i]) {
        ++out.back().count;
      } else {
        out.push_back({quads[i], 1});
      }
    }
  }

 private:
  std::unique_ptr<platform::gfx::WorldMesh> mesh_;
};
