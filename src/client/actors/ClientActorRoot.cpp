#include "client/actors/ClientActorRoot.h"

#include "client/ClientObjects.h"
#include "client/companions/ClientCompanionOrders.h"
#include "client/companions/ClientCompanions.h"
#include "client/game/ClientGameOverlay.h"
#include "client/map/ClientMap.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/overlay/StatusIcons.h"
#include "navigation/NaviMgr.h"
#include "state/ClientState.h"
#include "world/actors/Player.h"
#include "world/ground/GroundObjects.h"
#include "world/sprites/MsgEffect.h"
#include "world/view/World.h"

void RegisterActorServices(ClientObjects& root) {
  CClientState& state = *root.state_;
  root.models_ = std::make_unique<ResourceModelBuilder>(root.resourceMgr_, &root.worldRenderer_);
  root.actorClient_ = std::make_unique<ClientStateActorClient>(state);
  root.actorServices_.renderer = &root.worldRenderer_;
  root.actorServices_.client = root.actorClient_.get();
  root.actorServices_.sounds = &root.actorSounds_;
  root.actorScripts_ = std::make_unique<ClientStateActorScripts>(state);
  root.actorScripts_->champions = [&root] { return root.managers_ ? root.managers_->ChampionMonsters() : nullptr; };
  root.managers_->onMotionTables = [&root](const CSpriteDataInfoMgr* tables) {
    root.actorServices_.motionTables = tables;
  };
  root.actorServices_.scripts = root.actorScripts_.get();
  root.characterLooks_ = std::make_unique<ClientStateCharacterLooks>(state, root.resourceMgr_);
  root.actorServices_.looks = root.characterLooks_.get();
  root.itemLooks_ = std::make_unique<ClientStateItemLooks>(state);
  root.actorServices_.itemLooks = root.itemLooks_.get();
  auto playerRules = std::make_unique<GameModePlayerRules>(
      state, [&root] { return root.RunningGameMode(); }, root.actorModePorts_);
  playerRules->sound = [&root] { return root.sound_.Manager(); };
  playerRules->attackRange = [&state] { return state.Actors().attackRange; };
  playerRules->windowMessage = [&root](int id, WindowMsg message, intptr_t value) {
    if (UIWindow* window = root.windowMgr_->MakeWindow(id)) window->SendMsg(nullptr, message, value);
  };
  playerRules->walkTarget = [&root](int x, int y) {
    if (CNaviMgr* navigation = root.NavigationManager()) navigation->OnPlayerWalk(x, y);
  };
  root.playerRules_ = std::move(playerRules);
  root.actorServices_.playerRules = root.playerRules_.get();
  root.actorServices_.launchHistory = &root.launchHistory_;
  // The crash report lists the latest effect launches.
  root.launchHistory_.onLaunch = [&root](int32_t id) {
    if (platform::CrashNotes* notes = root.crashReport_.Notes()) notes->PushEffectLaunch(id);
  };
  root.actorServices_.effects = &root.actorEffects_;
  root.actorServices_.mode = &root.actorModePorts_;
  root.actorServices_.visuals = &root.actorModePorts_;
  root.actorModePorts_.SetSkillActions(&root.skillActions_);
  // Marks, emotions and damage numbers over actors are message sprites.
  root.actorModePorts_.Makers().msgEffect = [](const ObjectContext& context) -> std::unique_ptr<CRenderObject> {
    return std::make_unique<CMsgEffect>(context);
  };
  // Effects at bare world points are held by a launcher for their life.
  root.actorModePorts_.Makers().effectLauncher = [](const ObjectContext& context) -> std::unique_ptr<CRenderObject> {
    return std::make_unique<CDummyEffectLauncher>(context);
  };
  root.game_.SetEffectManager([&root] { return root.effects_.Manager(); });
}

void RegisterActorDisplay(ClientObjects& root) {
  CClientState& state = *root.state_;
  // The actors' display options, aura ids, damage skin and companions over
  // the client state, the chat commands' switches and the window manager.
  root.actorModePorts_.SetDisplaySources(
      {&state, root.slash_->Toggles(),
       [&root](int id) {
         if (root.windowMgr_->GetWindow(id)) root.windowMgr_->DeleteWindow(id);
       },
       [&root] { return root.shell_ ? root.shell_->mainWindow.windowRect.Height() : 0; },
       [&root] { return root.state_->Character().balloonFont; },
       // The effect variants follow map flag 1 of the map-type packets.
       [&root] { return root.state_->Map().Flag(1); }});
  root.actorWindows_ = std::make_unique<ActorWindowHost>(*root.windowMgr_, &state);
  // The fourth own unit's values come with the companion gauge packets.
  root.actorWindows_->SetOwnUnitValues([&root](int which) {
    ClientCompanions* companions = root.mapPackets_ ? root.mapPackets_->Adapter<ClientCompanions>() : nullptr;
    return companions ? companions->OwnUnitValue(which) : int64_t{0};
  });
  root.actorModePorts_.Makers().actorWindow = [&root](ActorWindowKind kind) { return root.actorWindows_->Make(kind); };
  root.actorModePorts_.Makers().deleteActorWindow = [&root](ActorWindow* window) {
    if (root.actorWindows_) root.actorWindows_->Delete(window);
  };
  // The windows over characters: the emblem window (kept by the overlay) and
  // the word window (an actor window of the host, on top of the others).
  root.actorModePorts_.Makers().removeEmblemWnd = [&root](uint32_t gid) { root.overlay_->RemoveEmblemWnd(gid); };
  root.overlay_->emblemFrame = [&root] { return root.slash_->Toggles()->On(CmdSwitch::kFrame); };
  // The state-icon descriptions find their statuses in the icon row's order.
  root.overlay_->iconOrder = [&root] { return root.statusIcons_.ShownIcons(); };
  root.overlay_->makeWordWnd = [&root](uint32_t gid) {
    CGameMode* game = root.RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    CGameActor* actor = world ? world->GetActorOrPlayer(gid, root.state_->Character().accountId) : nullptr;
    if (!actor || actor->extraWnd) return false;
    ActorWindow* window = root.actorWindows_->Make(ActorWindowKind::WordDisplay);
    if (!window) return false;
    window->SetOwnerId(gid);
    actor->extraWnd = window;
    return true;
  };
  root.npcPorts_ = std::make_unique<GameModeNpcPorts>(
      state, [&root] { return root.RunningGameMode(); }, root.actorModePorts_,
      [&root] { return root.shellFacts_.GetStartFolder(); });
  root.npcPorts_->SetToggles(root.slash_->Toggles());
  // The companions' facts keep the player's orders to them beside the NPC ports' answers.
  auto orders = std::make_unique<ClientCompanionOrders>(state, *root.npcPorts_);
  root.actorServices_.companions = orders.get();
  root.windowFamilies_.push_back(std::move(orders));
  root.actorServices_.companionState = root.npcPorts_.get();
  root.actorServices_.marks = root.npcPorts_.get();
  root.actorClient_->auraOff = [&root] { return root.slash_->Toggles()->On(CmdSwitch::kAuraOff); };
  root.actorClient_->onDarkness = [&root](bool on) {
    CGameMode* game = root.RunningGameMode();
    if (game && game->World()) game->World()->light.playerDarkness = on;
  };
  // The player's statuses as the map handlers keep them (the player takes
  // their looks back on each map).
  root.actorClient_->activeStatuses = [&root] {
    std::vector<std::pair<int32_t, int32_t>> statuses;
    for (const StatusIcon& icon : root.state_->StatusIcons().Icons()) statuses.emplace_back(icon.status, icon.value);
    return statuses;
  };
  root.actorClient_->clearItemUse = [&root] {
    if (CGameMode* game = root.RunningGameMode()) game->itemUseRequestPending = 0;
  };
  root.slash_->reapplyAuras = [&root] {
    root.actorModePorts_.BumpAuraSetting();
    CGameMode* game = root.RunningGameMode();
    if (!game || !game->World()) return;
    for (CGameActor* actor : game->World()->actors) actor->ClearJobEffects(), actor->RefreshJobEffect();
    if (CGameActor* player = game->World()->player) player->ClearJobEffects(), player->RefreshJobEffect();
  };
  root.actorModePorts_.packetSink = [&root](const std::vector<uint8_t>& bytes) {
    if (root.mapLink_ && !bytes.empty()) root.mapLink_->Send(bytes.data(), bytes.size());
  };
}
