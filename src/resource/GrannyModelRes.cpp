#include "resource/GrannyModelRes.h"

#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

bool C3dGrannyModelRes::Load(const char* fullName) {
  // Lower-casing makes spellings that differ only in case count as one name; a null name becomes
  // the empty text.
  const std::string name = ResLowerAscii(fullName ? fullName : "");
  // The manager's report of this name is replaced by the message below.
  CResMgr* manager = GetManager();
  // Without a manager there is no record of reported names, so the message then appears on every
  // call.
  if (!manager || manager->Errors().MarkReported(name)) ErrorBoxes().Show(kNotSupportedText);
  return false;
}

C3dGrannyControl* C3dGrannyModelRes::PlayMotion(int slot, C3dGrannyModelInstance* instance,
                                                C3dGrannyControl* control, int loopCount) {
  (void)slot;
  (void)instance;
  (void)control;
  (void)loopCount;
  return nullptr;
}

C3dGrannyWorldPose* C3dGrannyModelRes::UpdatePose(float clock, C3dGrannyModelInstance* instance) {
  (void)clock;
  (void)instance;
  return nullptr;
}

const void* C3dGrannyModelRes::GetMeshForDraw(int meshIndex, ModelTexture** texture, const uint16_t** indices,
                                              int* triangleCount, C3dMatrix* matrix, C3dGrannyWorldPose* pose) {
  (void)meshIndex;
  (void)matrix;
  (void)pose;
  // Each output pointer is optional. Those given are cleared, so a caller that looks at them
  // before the result finds zero triangles, not stale values.
  if (texture) *texture = nullptr;
  if (indices) *indices = nullptr;
  if (triangleCount) *triangleCount = 0;
  return nullptr;
}

int C3dGrannyModelRes::GetTriangleCount(int meshIndex) const {
  (void)meshIndex;
  return 0;
}

const void* C3dGrannyModelRes::GetRigidVertices(int meshIndex) const {
  (void)meshIndex;
  return nullptr;
}

bool C3dGrannyMotionLib::LoadMotionModel(const char* fileName, int kind, int slot) {
  (void)fileName;
  (void)kind;
  (void)slot;
  return false;
}
