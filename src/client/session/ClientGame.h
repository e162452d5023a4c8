#pragma once
// The running game mode as the map-server handlers reach it: mode and server
// changes, its messages, the input lock and death, the server-time requests,
// the world rebuilt for a move on the same map, the camera, the digit display
// and the clan record, the pending item use; the replay's hand-over and the
// navigation guide are set by the root.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/session/GamePort.h"

class ClientGame : public GamePort {
 public:
  explicit ClientGame(ClientMapAccess& access) : a_(access) {}
  void ChangeMode(int type, std::string_view name) override;
  void ConnectMapServer(const MapServerChange& change) override;
  void ModeMsg(GameModeMsg message, intptr_t a, std::string_view text) override;
  void SetInputLock(bool on) override;
  void SetDead(bool on) override;
  int ServerTimeAnswers() override;
  void CountServerTimeAnswer() override;
  uint32_t TimeRequestSent() override;
  void ResetWorldForTeleport() override;
  // The running game mode's map entry (the same map again).
  void ClearMapState() override;
  void FadeOut() override;
  bool PlayReplayEvent(std::span<const uint8_t> event) override;
  void SetCameraDestination(float range, float rotation, float latitude) override;
  void ResetGuideAndClan() override;
  void ShowDigits(std::optional<std::pair<int, int32_t>> modeAndValue) override;
  void ReplayHandOver() override;
  // The running game mode's item-use request is answered.
  void ClearPendingUse() override;

  // Set by the root: the replay's map-change hand-over and the navigation
  // guide's reset (unset: nothing happens).
  std::function<void()> replayHandOver;
  std::function<void()> resetNavigationGuide;

 private:
  ClientMapAccess& a_;
};
