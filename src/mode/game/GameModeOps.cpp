// Small operations of the game mode that its messages, its exit, packet
// handlers and windows call: skill-request cancelling, the NPC input text,
// the emblem-window list, the feeding confirmations, the replay's end.
#include <algorithm>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/Wiring.h"
#include "requests/npc/NpcRequests.h"
#include "ui/core/UIWindow.h"
#include "world/view/View.h"
#include "ui/manager/WindowId.h"
#include "shell/ReplayState.h"

GamePlay& CGameMode::Play() { return platform::Wired(game_.play, "the game mode's play services"); }

bool CGameMode::ReplayPlaying() { return replay::IsPlayback(Play().ReplayState()); }

void CGameMode::CancelSkillRequest(int skillId) {
  if (skillId == 2036) Play().SetInstantVar(4, 0);
}

bool CGameMode::SendNpcInputText(uint32_t id, const char* text, const char* alternative) {
  if (id != 0 && !(world_ && world_->GetActor(id))) return false;
  const char* chosen = alternative ? alternative : text;
  std::string body = chosen ? chosen : "";
  // The text is formatted into a buffer of 362 bytes.
  if (const size_t end = body.find('\0'); end != std::string::npos) body.resize(end);
  if (body.size() > 361) body.resize(361);
  if (!Play().DecodeItemLinks(body)) return false;
  if (body.size() > 361) body.resize(361);
  return SendPacket(requests::RequestNpcInputText(id, body));
}

int CGameMode::AddEmblemWindow(UIWindow* window) {
  ops.emblemWindows.push_back(window);
  return static_cast<int>(ops.emblemWindows.size());
}

void CGameMode::RemoveEmblemWindow(UIWindow* window) {
  auto it = std::find(ops.emblemWindows.begin(), ops.emblemWindows.end(), window);
  if (it != ops.emblemWindows.end()) ops.emblemWindows.erase(it);
}

void CGameMode::BroadcastToEmblemWindows(intptr_t value) {
  // A window may leave the list while it takes the message: walk a copy.
  const std::vector<UIWindow*> windows = ops.emblemWindows;
  for (UIWindow* window : windows)
    if (window) window->SendMsg(nullptr, WindowMsg::Refresh, value);
}

bool CGameMode::RefuseAmmunitionDrop() {
  GamePlay& play = Play();
  const int ammunition = play.AmmunitionIndex();
  // Only an inventory item (kind 1) sits at the ammunition's inventory index;
  // a storage or cart entry of the same number is another item.
  if (heldObject.kind != 1 || heldObject.isSkill || ammunition == 0 || heldObject.id != ammunition ||
      !play.HasInventoryItem(ammunition))
    return false;
  // A played replay would keep the held object while a drop is allowed.
  if (IsReplayPlayback(Requests().ReplayState())) requestState.dropAllowed = 0;
  SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
  MessageBox(MsgText(657));
  return true;
}

float CGameMode::GetCameraAngle() const { return view_ ? view_->rotation : 0.0f; }

std::optional<int32_t> CGameMode::FindIdEntry(int32_t key) const {
  auto it = ops.idMap.find(key);
  if (it == ops.idMap.end()) return std::nullopt;
  return it->second;
}

uint32_t CGameMode::StopReplayRecording() {
  GamePlay& play = Play();
  if (play.ReplayState() != replay::kRecording) return 0;
  play.SetReplayState(1);
  return play.StopRecording();
}

void CGameMode::ConfirmPetFeeding() {
  if (HasWindow(WindowId::Exchange)) {
    ChatLine(MsgText(3550), 0x0000FF);
    return;
  }
  SendMsg(GameModeMsg::PetCommand, 1, 0, 0, 0);
}

void CGameMode::ConfirmHomunFeeding() {
  if (HasWindow(WindowId::Exchange)) {
    ChatLine(MsgText(3551), 0x0000FF);
    return;
  }
  SendMsg(GameModeMsg::HomunculusCommand, 1, 0, 0, 0);
}

void CGameMode::NotifyPlayerStatusAura(uint32_t accountId) {
  GamePlay& play = Play();
  if (play.InterfaceValue() == 2 || accountId != game_.session.AccountId()) return;
  play.NotifyPlayerStatusAura();
}
