// The game mode's map entry: per-map state emptied, the map's windows made,
// the server told that the map is loaded, weather, sky and fog started.
#include "mode/game/MapEntry.h"

#include <cstdlib>

#include "3dlib/Renderer.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/session/SessionRequests.h"
#include "platform/Clock.h"
#include "shell/Mouse.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "ui/manager/WindowId.h"

uint32_t ParseFogColour(const std::string& text) {
  uint32_t value = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
    value = value * 16 + digit;
  }
  return value;
}

void CGameMode::SetupFog(int32_t option) {
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  if (!renderer) return;
  const std::optional<FogRow> row = option ? InputFacts().FogRowOf(mapName) : std::nullopt;
  if (!row) {
    renderer->SetFog(0);
    return;
  }
  RendererFog& fog = renderer->Fog();
  fog.start = static_cast<float>(std::atof(row->start.c_str()));
  fog.end = static_cast<float>(std::atof(row->end.c_str()));
  fog.color = ParseFogColour(row->colour);
  fog.density = static_cast<float>(std::atof(row->density.c_str()));
  renderer->SetFog(1);
}

void CGameMode::InitMapState() {
  GameInputPorts& facts = InputFacts();
  WindowsPort* ui = game_.ui;
  const uint32_t now = platform::GetTickMs();

  // 2: the per-map containers. The name cards go but the player's own name,
  // which the mode filed on starting.
  const uint32_t me = facts.PlayerAccountId();
  const std::string myName = nameCards.Name(me);
  nameCards.Clear();
  if (!myName.empty()) nameCards.SetName(me, myName);
  pickupRequests.clear();
  actorCellTable.clear();
  menuCodes.clear();
  overlays.minimap.ResetForMap();
  if (ui && ui->HasWindow(WindowId::MiniMap)) ui->SendWindowMsg(WindowId::MiniMap, WindowMsg::MapClearQuests);

  // 4-5: the loading window and what else the load left goes; the windows of a map.
  game_.windows.ClearLoadedMapWindows();
  if (ui) MakeMapWindows(*ui);

  // 6: the pick tree for the screen; the path finder takes the map's grid.
  subModeCounter = 1;
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  const int width = renderer ? renderer->Width() : 640, height = renderer ? renderer->Height() : 480;
  input.picks.Build(1, 0, 0, width, height);
  if (world_) world_->PathFinder();

  // 7-8: the input values and the request gates.
  ResetInputForMap(now);

  // 9: the 3D sound listener faces the camera.
  if (view_) facts.TurnListener(view_->rotation);
  SendMsg(GameModeMsg::ToggleGaugeWindow, 0, 0, 0, 0);

  // 10: the first map after a login.
  if (facts.TakeFirstEntry()) GreetFirstMap();

  // 11
  facts.ClearMapLists();

  // 12: the server learns that the map is loaded.
  if (!facts.IsReplayPlaying() && facts.TakeTipWindowTurn() && ui) ui->MakeWindow(WindowId::Tipbox);
  if (facts.ReplayPlaybackFlag() != 1) {
    SendPacket(requests::RequestMapLoaded());
    facts.ClearHeldSends();
    facts.SetInstantVar(5, 1);
  }

  // 13
  SendTimeSync(true);

  // 14-15: weather and sky.
  facts.StartWeather(mapName);
  if (world_) facts.SetupSky(mapName, *world_);

  // 17, 19
  facts.ClearCompanions();
  facts.ResumeNavigation();

  // 20
  if (const auto notice = facts.PendingMileage(); notice && ui && ui->MakeWindow(WindowId::Mileage))
    ui->SendWindowMsg(WindowId::Mileage, WindowMsg::SetupRecord, (*notice)[0], (*notice)[1], (*notice)[2]);

  // 21
  facts.ClearCastles();
}

void CGameMode::MakeMapWindows(WindowsPort& ui) {
  GameInputPorts& facts = InputFacts();
  ui.MakeWindow(WindowId::BasicInfo);
  ui.MakeWindow(WindowId::ExpBar);
  ui.ShowWindow(WindowId::ExpBar, facts.Option(InputOption::kExpBarShown) != 0);
  ui.MakeWindow(WindowId::MenuIcon);
  ui.MakeWindow(WindowId::MapName);
  ui.SendWindowMsg(WindowId::MapName, WindowMsg::AddText);
  ui.ShowWindow(67, true);
  ui.MakeWindow(WindowId::QuestDisplay);
  if (mapName != "new_event.rsw") ui.MakeWindow(WindowId::CashCall);
  // The windows the player had open on the last map come back.
  if (facts.WindowOpenedBefore(WindowId::MemorialDungeon)) ui.MakeWindow(WindowId::MemorialDungeon);
  if (!facts.IsReplayPlaying()) ui.MakeWindow(WindowId::QuickSlot);
  if (facts.WindowOpenedBefore(WindowId::SeekParty)) ui.MakeWindow(WindowId::SeekParty);
  if (facts.WindowOpenedBefore(WindowId::SearchStoreInfo)) ui.MakeWindow(WindowId::SearchStoreInfo);
  if (facts.Option(InputOption::kCameraInfo)) ui.MakeWindow(WindowId::ViewCameraInfo);
}

void CGameMode::ResetInputForMap(uint32_t now) {
  const CMouse& mouse = Context().mouse;
  GameInputState& in = input;
  in.lastMouseX = in.rightPressX = mouse.x;
  in.lastMouseY = in.rightPressY = mouse.y;
  in.hoverPlayerId = in.pressedActorId = in.attackTargetId = 0;
  in.followTargetId = 0;
  in.clickRepeat = 1;
  in.continuousAttack = 0;
  in.lastClickTime = now;
  field2 = 0;
  inputMode = 0;
  pendingSkillId = pendingSkillLevel = pendingSkillRecordValue = 0;
  hpSpGaugeWnd = nullptr;
  ClearHeldObject();
  equipRequestTime = unequipRequestTime = now - 2000;
  chatRepeatCount = 0;
  lastChatLine.clear();
  illustrationValue = -1;
  // The red names, the hover values and the placement kept for the server.
  overlays.balloons.ResetForMap(InputFacts().StoredNameBalloonLayout());
  for (uint8_t& raise : statusRaiseQueue) raise = 0;
  Context().mouse.Clear();
  leavingMap = 0;
  leavingMapTime = now;
}

void CGameMode::GreetFirstMap() {
  InputFacts().ResetGuild();
  if (InputFacts().ServiceType() == 0) {
    SendMsg(GameModeMsg::SlashCommand, 14, 0, 0, 0);
    SendMsg(GameModeMsg::RequestBillingInfo, 0, 0, 0, 0);
  }
  if (game_.ui) game_.ui->RaiseChat();
  ChatLine(MsgText(22), 0xFFE6E6);
  if (!InputFacts().UserDataLoaded()) ChatLine(MsgText(3457), 0x0000FF);
}
