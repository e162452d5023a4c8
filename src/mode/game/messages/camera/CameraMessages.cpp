#include "mode/game/messages/camera/CameraMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "world/view/GameObject.h"
#include "world/view/View.h"

namespace {

using gamemsg::I32;

// The view's shake for message 122: its three amplitudes and the shortest
// duration that goes as given.
constexpr float kShakeAt = 1.0f, kShakeDistance = 0.24f, kShakeLatitude = 0.2f;
constexpr int kLongShakeMs = 650;

struct CameraContext {
  CGameMode& mode;
  GamePlay& play;
};

// a1 the duration: 1 stays 1, from 650 ms on as given, else 0 (the view's own).
intptr_t OnShakeCamera(const GameMsg& m, CameraContext& c) {
  CView* view = c.mode.View();
  if (!view || !c.play.CameraShakeOn()) return 0;
  const int given = I32(m.a1);
  const int duration = given == 1 ? 1 : given >= kLongShakeMs ? given : 0;
  view->StartShake(1, duration, kShakeAt, kShakeDistance, kShakeLatitude);
  return 0;
}

// a1, a2, a3 pointers to the three amplitudes.
intptr_t OnSetShakeAmplitudes(const GameMsg& m, CameraContext& c) {
  const auto* at = reinterpret_cast<const float*>(m.a1);
  const auto* distance = reinterpret_cast<const float*>(m.a2);
  const auto* latitude = reinterpret_cast<const float*>(m.a3);
  if (CView* view = c.mode.View(); view && at && distance && latitude)
    view->SetShakeAmplitudes(*at, *distance, *latitude);
  return 0;
}

// a1 x, a2 z as whole numbers, a3 the cursor's kind.
intptr_t OnPlaceGroundCursor(const GameMsg& m, CameraContext& c) {
  c.mode.ShowGroundCursor(static_cast<float>(I32(m.a1)), static_cast<float>(I32(m.a2)), m.a3);
  return 0;
}

// a1 the countdown (0 hides the cursor).
intptr_t OnGroundCursorCountdown(const GameMsg& m, CameraContext& c) {
  c.mode.HideMousePointer(I32(m.a1));
  return 0;
}

}  // namespace

void RegisterCameraMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CameraContext{kit.mode, kit.mode.Play()});
  kit.router.Group("camera", c)
      .On<&OnShakeCamera>(GameModeMsg::ShakeCamera)
      .On<&OnSetShakeAmplitudes>(GameModeMsg::SetShakeAmplitudes)
      .On<&OnPlaceGroundCursor>(GameModeMsg::PlaceGroundCursor)
      .On<&OnGroundCursorCountdown>(GameModeMsg::GroundCursorCountdown);
}
