#pragma once
// Skinned 3D models in the closed ".gr2" format. Their run-time library exists
// only for Windows and the format is not published, so on this platform every
// such model fails to load: the first request of each name shows
// "3D models of this kind are not supported on this platform", the resource
// manager answers null, and callers go on with a null model (the actors that
// would draw it are not made). The motion library loads nothing.
//
// The operations that the model actors use are declared so that callers
// compile against them; with no loaded model they answer "nothing".
#include <cstdint>
#include <memory>
#include <string>

#include "math/Math3d.h"
#include "resource/ModelTexture.h"
#include "resource/Res.h"

// Opaque handles of the model library's records.
struct C3dGrannyControl;
struct C3dGrannyModelInstance;
struct C3dGrannyWorldPose;

class C3dGrannyModelRes : public CRes {
 public:
  static constexpr const char* kNotSupportedText = "3D models of this kind are not supported on this platform";

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dGrannyModelRes>(); }
  // Always false. The message is shown once per name, in place of the resource
  // manager's own report of the failed load.
  bool Load(const char* fullName) override;
  void Reset() override {}

  // Motions, poses and meshes: none without a loaded model.
  C3dGrannyControl* PlayMotion(int slot, C3dGrannyModelInstance* instance, C3dGrannyControl* control, int loopCount);
  void FreeControl(C3dGrannyControl* control) { (void)control; }
  C3dGrannyWorldPose* UpdatePose(float clock, C3dGrannyModelInstance* instance);
  const void* GetMeshForDraw(int meshIndex, ModelTexture** texture, const uint16_t** indices, int* triangleCount,
                             C3dMatrix* matrix, C3dGrannyWorldPose* pose);
  int GetTriangleCount(int meshIndex) const;
  const void* GetRigidVertices(int meshIndex) const;
  void BindToSkeletonOf(C3dGrannyModelRes* other) { (void)other; }
  bool FindHairPivot() { return false; }

  float boundsWidth = 10.0f;
  float boundsHeight = 10.0f;
};

// The table of motions shared by the models of one kind.
class C3dGrannyMotionLib {
 public:
  // Start-up loads the guild flag's motion through this: no motion file can be
  // read here, so it answers false without a message and start-up goes on.
  bool LoadMotionModel(const char* fileName, int kind, int slot);
};
