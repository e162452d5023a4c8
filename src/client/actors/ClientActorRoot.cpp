#include "client/actors/ClientActorRoot.h"
#include "client/replay/ClientReplay.h"

#include "client/ClientObjects.h"
#include "client/companions/ClientCompanionOrders.h"
#include "client/companions/ClientCompanions.h"
#include "client/game/ClientGameInput.h"
#include "client/game/ClientGameOverlay.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/overlay/StatusIcons.h"
#include "navigation/NaviMgr.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "world/actors/Player.h"
#include "world/ground/GroundObjects.h"
#include "world/sprites/MsgEffect.h"
#include "world/view/World.h"

void RegisterActorServices(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes) {
  CClientState& state = *services.state_;
  ActorServices& actors = services.actorServices_;
  GameModeActorPorts& ports = services.actorModePorts_;
  const RunningGame& running = run.runningGame_;
  modes.models_ = std::make_unique<ResourceModelBuilder>(run.resourceMgr_, &run.worldRenderer_);
  modes.actorClient_ = std::make_unique<ClientStateActorClient>(
      state,
      ClientStateActorClient::Hooks{
          // The player's statuses as the map handlers keep them (the player
          // takes their looks back on each map).
          .activeStatuses =
              [&state] {
                std::vector<std::pair<int32_t, int32_t>> statuses;
                for (const StatusIcon& icon : state.StatusIcons().Icons())
                  statuses.emplace_back(icon.status, icon.value);
                return statuses;
              },
          // The chat commands are made after the actors' services.
          .auraOff =
              [&slash = run.later_.slash] {
                CommandToggles* toggles = slash ? slash->Toggles() : nullptr;
                return toggles && toggles->On(CmdSwitch::kAuraOff);
              },
          // Blindness darkens the player's own view of the world's ground
          // and models; the darkening statuses dim the map's light.
          .onDarkness =
              [&running](bool on) {
                CGameMode* game = running();
                if (game && game->World()) game->World()->light.playerDarkness = on;
              },
          .onMapDimmed =
              [ambience = modes.ambience_.get()](bool on) {
                if (ambience) ambience->SetDarkness(on);
              },
          .clearItemUse =
              [&running] {
                if (CGameMode* game = running()) game->itemUseRequestPending = 0;
              }});
  actors.renderer = &run.worldRenderer_;
  actors.client = modes.actorClient_.get();
  actors.sounds = &services.actorSounds_;
  modes.actorScripts_ = std::make_unique<ClientStateActorScripts>(
      state, [&managers = *windows.managers_] { return managers.ChampionMonsters(); });
  actors.scripts = modes.actorScripts_.get();
  modes.characterLooks_ = std::make_unique<ClientStateCharacterLooks>(state, run.resourceMgr_);
  actors.looks = modes.characterLooks_.get();
  modes.itemLooks_ = std::make_unique<ClientStateItemLooks>(state);
  actors.itemLooks = modes.itemLooks_.get();
  modes.playerRules_ = std::make_unique<GameModePlayerRules>(
      state, std::cref(running), ports,
      GameModePlayerRules::Hooks{
          .attackRange = [&state] { return state.Actors().attackRange; },
          .sound = [&sound = run.sound_] { return sound.Manager(); },
          .windowMessage =
              [&windowMgr = *windows.windowMgr_](int id, WindowMsg message, intptr_t value) {
                if (UIWindow* window = windowMgr.MakeWindow(id)) window->SendMsg(nullptr, message, value);
              },
          // The player's walk targets reach the navigation guide (the
          // map-server handlers' navigation).
          .walkTarget =
              [&map = run.later_.map](int x, int y) {
                ClientNavigation* navigation = map ? map->Adapter<ClientNavigation>() : nullptr;
                if (navigation) navigation->Manager().OnPlayerWalk(x, y);
              },
          // The camera information switch is the game input's (the map
          // server's switch, made after the actors' services).
          .refreshCameraInfo =
              [&modes, &windowMgr = *windows.windowMgr_] {
                if (!modes.gameInput_ || modes.gameInput_->cameraInfo == 0) return;
                if (UIWindow* window = windowMgr.GetWindow(WindowId::ViewCameraInfo)) window->Invalidate();
              }});
  actors.playerRules = modes.playerRules_.get();
  actors.launchHistory = &run.launchHistory_;
  // The crash report lists the latest effect launches.
  run.launchHistory_.onLaunch = [&crash = run.crashReport_](int32_t id) {
    if (platform::CrashNotes* notes = crash.Notes()) notes->PushEffectLaunch(id);
  };
  actors.effects = &services.actorEffects_;
  actors.mode = &ports;
  actors.visuals = &ports;
  // Marks, emotions and damage numbers over actors are message sprites.
  ports.Makers().msgEffect = [](const ObjectContext& context) -> std::unique_ptr<CRenderObject> {
    return std::make_unique<CMsgEffect>(context);
  };
  // Effects at bare world points are held by a launcher for their life.
  ports.Makers().effectLauncher = [](const ObjectContext& context) -> std::unique_ptr<CRenderObject> {
    return std::make_unique<CDummyEffectLauncher>(context);
  };
}

void RegisterActorDisplay(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                          ModesRecord& modes) {
  CClientState& state = *services.state_;
  UIWindowMgr& windowMgr = *windows.windowMgr_;
  GameModeActorPorts& ports = services.actorModePorts_;
  ActorServices& actors = services.actorServices_;
  const RunningGame& running = run.runningGame_;
  CommandToggles* toggles = modes.slash_->Toggles();
  // The actors' display options, aura ids, damage skin and companions over
  // the client state, the chat commands' switches and the window manager.
  ports.SetDisplaySources(
      {&state, toggles,
       [&windowMgr](int id) {
         if (windowMgr.GetWindow(id)) windowMgr.DeleteWindow(id);
       },
       [&window = windows.shell_->mainWindow] { return window.windowRect.Height(); },
       [&state] { return state.Character().balloonFont; },
       // The effect variants follow map flag 1 of the map packets: the
       // minimal-effects option, which they set.
       [&state] { return state.Options().effects.minEffectOption; },
       // Actors animate and walk at the speed a replay plays back at.
       [&replay = run.replayFeature_] { return replay.Mgr().PlaybackFlag() ? replay.Mgr().SpeedFactor() : 0.0f; },
       [&replay = run.replayFeature_] { return replay.Mgr().PlaybackFlag() ? replay.Mgr().InverseSpeed() : 1.0f; }});
  // The fourth own unit's values come with the companion gauge packets.
  modes.actorWindows_ =
      std::make_unique<ActorWindowHost>(
          windowMgr, &state,
          [&packets = *map.mapPackets_](int which) {
            ClientCompanions* companions = packets.Adapter<ClientCompanions>();
            return companions ? companions->OwnUnitValue(which) : int64_t{0};
          },
          [&state] { return IsPlayerInState3(state.Services().Queries()); });
  ports.Makers().actorWindow = [&host = *modes.actorWindows_](ActorWindowKind kind) { return host.Make(kind); };
  ports.Makers().deleteActorWindow = [&host = *modes.actorWindows_](ActorWindow* window) { host.Delete(window); };
  // The windows over characters: the emblem window (kept by the overlay) and
  // the word window (an actor window of the host, on top of the others).
  ClientGameOverlay& overlay = *modes.overlay_;
  ports.Makers().removeEmblemWnd = [&overlay](uint32_t gid) { overlay.RemoveEmblemWnd(gid); };
  overlay.makeWordWnd = [&running, &state, &host = *modes.actorWindows_](uint32_t gid) {
    CGameMode* game = running();
    CWorld* world = game ? game->World() : nullptr;
    CGameActor* actor = world ? world->GetActorOrPlayer(gid, state.Character().accountId) : nullptr;
    if (!actor || actor->extraWnd) return false;
    ActorWindow* window = host.Make(ActorWindowKind::WordDisplay);
    if (!window) return false;
    window->SetOwnerId(gid);
    actor->extraWnd = window;
    return true;
  };
  modes.npcPorts_ = std::make_unique<GameModeNpcPorts>(
      state, std::cref(running), ports, toggles);
  // The companions' facts keep the player's orders to them beside the NPC ports' answers.
  auto orders = std::make_unique<ClientCompanionOrders>(state, *modes.npcPorts_);
  actors.companions = orders.get();
  modes.windowFamilies_.push_back(std::move(orders));
  actors.companionState = modes.npcPorts_.get();
  actors.marks = modes.npcPorts_.get();
  ports.packetSink = [&link = map.mapLink_](const std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) link.Send(bytes.data(), bytes.size());
  };
}
