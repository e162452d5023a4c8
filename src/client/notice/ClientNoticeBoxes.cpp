/*
 * Answers what the notice boxes, the mileage panel and the camera overlay ask, straight from the
 * client state or the running game. Each registering function makes an adapter, gives the windows
 * its plain pointer and returns the ownership, so the caller must keep the result while the
 * windows may use it. The first two need the client state at registration; the camera adapter
 * looks for the game on each call.
 */
#include "client/notice/ClientNoticeBoxes.h"

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/notice/UINoticeWnds.h"
#include "world/view/View.h"
#include "world/view/World.h"

std::string ClientAutoReply::Text() { return state_.Chat().autoMessage; }

void ClientAutoReply::SetText(const std::string& text) { state_.Chat().autoMessage = text; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterNoticeBoxFamily(ServicesRecord& services, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientAutoReply>(*services.state_);
  RegisterNoticeBoxes(registry, facts.get());
  return facts;
}

// Clears one entry of the notice record, the active mark; the other entries keep their values.
void ClientMileageRecord::EndNotice() { state_.Mileage().notice[state::MileageRecord::kActive] = 0; }

void ClientMileageRecord::SetProgress(int32_t secondsLeft) { state_.Mileage().SetProgress(secondsLeft); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterNoticeWindowFamily(ServicesRecord& services, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMileageRecord>(*services.state_);
  RegisterNoticeWindows(registry, facts.get());
  return facts;
}

bool ClientCameraReadout::CurrentCamera(Camera* out) {
  CGameMode* game = run_.runningGame_();
  // A world without a map name counts as no camera, as does a missing game, world or view. On
  // false, out is left untouched.
  if (!game || !game->World() || game->World()->MapName().empty() || !game->View()) return false;
  const CView& view = *game->View();
  *out = {view.distance, view.rotation, view.latitude};
  return true;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterCameraInfoFamily(RunRecord& run, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientCameraReadout>(run);
  RegisterCameraInfoWindow(registry, facts.get());
  return facts;
}
