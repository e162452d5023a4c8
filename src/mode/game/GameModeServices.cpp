// Small services of the game mode that the packet handlers, the actors and
// the windows call.
#include <algorithm>

#include "mode/game/GameMode.h"
#include "mode/game/GameModeInputPorts.h"
#include "mode/game/GameModeObjects.h"
#include "mode/game/GameModeOps.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "platform/Clock.h"
#include "world/actors/Actor.h"
#include "world/view/GameObject.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "shell/ReplayState.h"

// Rebuilds the world's objects in a fixed order. The raw mousePointer is nulled right after
// ClearObjects so that nothing uses it while the new objects are made. When no player exists
// afterwards, no new pointer is added and the view keeps its old target, yet the light levels and
// the weather still restart.
void CGameMode::ResetWorldObjects() {
  if (!world_) return;
  world_->ClearObjects();
  mousePointer = nullptr;  // went with the world's objects
  world_->CreatePlayer();
  world_->CreateMapEffectsAndSounds();
  // The map ambience starts over.
  world_->light.levels[0] = world_->light.levels[1] = world_->light.levels[2] = 1.0f;
  if (world_->player) {
    auto pointer = std::make_unique<CMousePointer>(world_->ObjectsContext());
    // The raw pointer is taken before the move below, because the unique_ptr is empty once the
    // world owns the object.
    mousePointer = pointer.get();
    world_->AddObject(std::move(pointer));
    if (view_) view_->targetAt = world_->player->pos;
  }
  // The weather rode on the old player's actor: the map's weather and the
  // sky's weather kinds start again on the new one.
  InputFacts().RestartWeather(mapName);
}

void CGameMode::AddPickupRequest(uint32_t itemId) { pickupRequests.push_back(itemId); }

bool CGameMode::PickupRequested(uint32_t itemId) const {
  return std::find(pickupRequests.begin(), pickupRequests.end(), itemId) != pickupRequests.end();
}

// Takes out every copy of the id, since AddPickupRequest lets duplicates in. An id that is not
// listed changes nothing.
void CGameMode::RemovePickupRequest(uint32_t itemId) {
  pickupRequests.erase(std::remove(pickupRequests.begin(), pickupRequests.end(), itemId), pickupRequests.end());
}

// A time of -1 leaves its field as it was, so (-1, 500) changes only followLostTime.
void CGameMode::SetFollowTimes(int64_t lastMoveTime, int64_t lostTime) {
  if (lastMoveTime != -1) followMoveTime = lastMoveTime;
  if (lostTime != -1) followLostTime = lostTime;
}

void CGameMode::SetHeldObjectSource(int32_t kind, int32_t source) {
  if (source == -1) return;
  heldObject.kind = kind;
  heldObject.id = source;
}

// The player is scaled first and skipped in the loop, so the factor reaches it once whether or not
// the actor list holds it.
void CGameMode::ApplyReplaySpeed(float factor) {
  if (!world_) return;
  if (world_->player) world_->player->ScaleMotionDelay(factor);
  for (CGameActor* actor : world_->actors)
    if (actor && actor != world_->player) actor->ScaleMotionDelay(factor);
}

void CGameMode::ShowGroundCursor(float x, float z, int64_t value) {
  if (!mousePointer) return;
  const float xz[2] = {x, z};
  // The message carries the address of the local array, which is valid only until this function
  // returns.
  mousePointer->SendMsg(nullptr, ActorMsg::PlacePointer, reinterpret_cast<intptr_t>(xz), value, 0, 0);
}

void CGameMode::OnReplayPause(bool pausing) {
  const uint32_t now = platform::GetTickMs();
  const bool playing = Play().ReplayState() == replay::kPlaying;
  if (pausing) {
    // Only a running playback starts a pause.
    if (playing) replayPauseStart = now == 0 ? 1 : now;
    return;
  }
  if (replayPauseStart == 0 || playing) return;
  // The start moves by the length of the pause: paused at tick 5000 and resumed at 8000, it moves
  // by 3000. The resume call must come while the state is not yet playing. A stored 0 means no
  // pause is open, which is why a pause at tick 0 is kept as 1.
  Play().MoveReplayStart(now - replayPauseStart);
  replayPauseStart = 0;
}

bool CGameMode::ChatAutoSaveOn() {
  const CommandToggles* toggles = game_.slash ? game_.slash->Toggles() : nullptr;
  return (toggles ? *toggles : slash.ownToggles).On(CmdSwitch::kChatAutoSave);
}

bool CGameMode::AppendChatSaveLine(std::string_view text) {
  if (!Play().HasSpecialAccess(7)) return false;
  ++slash.savedLineCount;
  const CommandToggles* toggles = game_.slash ? game_.slash->Toggles() : nullptr;
  const std::string& file = (toggles ? *toggles : slash.ownToggles).chatAutoSaveFile;
  // The leading :: is needed because the member of the same name hides the free function here.
  return !file.empty() && ::AppendChatSaveLine(file, std::string(text));
}
