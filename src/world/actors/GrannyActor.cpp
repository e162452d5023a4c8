#include "world/actors/GrannyActor.h"

#include <cmath>
#include <cstdlib>

#include "3dlib/Renderer.h"
#include "resource/GrannyModelRes.h"
#include "resource/ResMgr.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "shell/ActorState.h"

namespace {

C3dGrannyModelRes* LoadModel(const ObjectContext& context, const std::string& name) {
  return context.resources ? context.resources->GetAs<C3dGrannyModelRes>(name.c_str()) : nullptr;
}

}  // namespace

C3dGrannyGameActor::C3dGrannyGameActor(const ObjectContext& context, std::string modelName)
    : CGameActor(context), modelName_(std::move(modelName)) {}

int C3dGrannyGameActor::MotionSlotOfAction(int action) {
  switch (action) {
    case 8: return 1;
    case 24: return 5;
    case 32: return 11;
    case 40: return 12;
    case 48: return 4;
    case 64: return 3;
    case 80: case 88: return 2;
    default: return 0;
  }
}

float C3dGrannyGameActor::TurnYaw(float yaw, float angle) {
  if (yaw > 360.0f) yaw = static_cast<float>(static_cast<int>(yaw) % 360);
  if (yaw < 0.0f) yaw += 360.0f;
  const int target = static_cast<int>(180.0f - static_cast<float>(static_cast<int>(angle)));
  int d = static_cast<int>(yaw - static_cast<float>(target));
  if (std::abs(d) > 360) d %= 360;
  if (d < 0) d += 360;
  if (d > 12) yaw += d < 180 ? -6.0f : 6.0f;
  return yaw;
}

void C3dGrannyGameActor::InitJob(int32_t jobId, int32_t sexValue, int) {
  SetJob(jobId);
  SetSex(sexValue);
  model = LoadModel(context_, modelName_);
  animationClock = 0.0f;
  modelStyle = jobId == 1181 || jobId == 1284 ? 1 : jobId == 722 ? 2 : 0;
  if (modelStyle == 1 && model) model->boundsWidth = model->boundsHeight = 30.0f;
}

void C3dGrannyGameActor::SetAction(int action, int, int type) {
  motionSlot = MotionSlotOfAction(action);
  state = motionSlot;
  animationClock = 0.0f;
  loopCount = type == 1 ? 1 : 0;
}

void C3dGrannyGameActor::UpdateMotion() {
  // The clock steps and the attack end act on the model's motions, which
  // this platform cannot load.
  motionFinished = state != actor::kAttack ? 1 : 0;
}

bool C3dGrannyGameActor::OnProcess() {
  UpdateMotion();
  UpdateOptionEffects();
  ProcessDelayedActions();
  UpdateHpGauge();
  const bool keep = ProcessState();
  if (angle > 360.0f) angle = static_cast<float>(static_cast<int>(angle) % 360);
  if (firstFrame) {
    modelYaw = 180.0f - angle;
    firstFrame = 0;
  } else {
    modelYaw = TurnYaw(modelYaw, angle);
  }
  return keep;
}

void C3dGrannyGameActor::Render(const C3dMatrix& view) {
  // Nothing to draw without the model library; the screen position still
  // follows the actor so that its balloons and gauges stay over it.
  if (gid == -1) return;
  CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  if (!renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &rhw)) return LeaveTheScreen();
  // The pick box would come from the model's projected bounds. Without the
  // model the actor registers a box of no size at its projected position,
  // which the actor's pick registration widens to the minimum pick size, so
  // that the actor can still be clicked.
  const bool onScreen = rhw > 0.0f && sx >= 0.0f && sy >= 0.0f && sx <= static_cast<float>(renderer->Width()) &&
                        sy <= static_cast<float>(renderer->Height());
  if (onScreen) {
    AddPickBox(ScreenBox(sx, sy, sx, sy, rhw), sx, sy);
  } else {
    SetScreenPos(sx, sy);
  }
}

void C3dGrannyGameActor::MakeCorpse() {
  if (ActorMode* mode = Mode()) mode->MakeGrannyCorpse(pos, modelYaw, modelName_);
}

CGrannyCorpse3d::CGrannyCorpse3d(const ObjectContext& context, std::string modelName)
    : CGameObject(context.serials), modelName_(std::move(modelName)) {
  model = LoadModel(context, modelName_);
}

bool CGrannyCorpse3d::OnProcess() {
  const int32_t c = frameCounter;
  if (c > 355) alpha = static_cast<uint8_t>((88 - c) & 0xFF);
  ++frameCounter;
  return c < 601;
}
