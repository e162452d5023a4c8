#pragma once
// A world mesh of the back ends on the OpenGL core: the core's mesh, made and
// drawn through the device.
#include <memory>
#include <utility>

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
    return prim.mesh && prim.mesh->Maker() == renderer ? &static_cast<const DeviceWorldMesh*>(prim.mesh)->Mesh()
                                                        : nullptr;
  }

 private:
  std::unique_ptr<platform::gfx::WorldMesh> mesh_;
};
