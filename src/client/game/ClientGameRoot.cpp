/*
 * Two wiring steps build the game mode's objects and its chat commands from records the client has
 * already filled. RegisterGameMode makes the frame, overlay, play facts, requests and input;
 * RegisterChatCommands then builds the slash commands over the overlay and the ambience. Much of
 * what these objects read comes through callbacks instead of values, so a sound manager, game mode
 * or switch set that does not exist yet can still be found at a later call. The objects are owned
 * by the modes record, while the callbacks refer into the other records, which therefore have to
 * outlive them.
 */
#include "client/game/ClientGameRoot.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "contents/tipbox/TipBoxMgr.h"
#include "client/game/ClientGameRequests.h"
#include "client/game/ClientGameSlash.h"
#include "client/navigation/ClientNavigation.h"
#include "client/replay/ClientReplay.h"
#include "script/ChampionMonster.h"
#include "client/session/ClientSession.h"
#include "client/signboards/ClientSignBoards.h"
#include "client/windows/ClientWindows.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "state/ClientState.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

// The state, window manager, packet handlers, manager chain, ambience and sign boards are
// dereferenced without a test, so their records must hold them before this runs. The order inside
// matters too: the overlay comes before the timer callback that points at it, and the input before
// the window facts that use it.
void RegisterGameMode(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                      ModesRecord& modes) {
  CClientState& state = *services.state_;
  UIWindowMgr& windowMgr = *windows.windowMgr_;
  ClientMapHandlers& handlers = *map.mapPackets_;
  ClientManagerChain& managers = *windows.managers_;
  const RunningGame& running = run.runningGame_;
  ClientMapAmbience& ambience = *modes.ambience_;
  // The chat commands' switches (the chat commands are made after the game
  // mode's objects, which read them through the later binding).
  const auto toggles = [&slash = run.later_.slash]() -> CommandToggles* { return slash ? slash->Toggles() : nullptr; };
  modes.gameFrame_ = std::make_unique<ClientGameFrame>(
      state, [&sound = run.sound_] { return sound.Manager(); }, [&managers] { return managers.NameDictionary(); },
      ClientGameFrame::Steps{
          .processBackgroundWork = [&web = run.web_](int limit) { web.ProcessAsyncResponses(limit); },
          .requestEmblem = [&web = run.web_](int32_t guildId,
                                             int32_t version) { web.RequestEmblemDownload(guildId, version); },
          .updateAmbience = [&ambience] { ambience.Update(); }});
  // The switch lookup is a local lambda, so the emblem sources capture it by copy; a reference
  // would dangle once this function returns. Until the chat commands are bound it yields null, and
  // the two sources then differ: emblem frames count as off, emblems as shown.
  modes.overlay_ = std::make_unique<ClientGameOverlay>(
      windowMgr, state, std::cref(running), [&state]() -> const StatusIconList& { return state.StatusIcons(); },
      run.renderObjects_,
      ClientGameOverlay::Sources{
          .firstRankTaken = [&state] { return state.Battle().firstRankTime; },
          // The state-icon descriptions find their statuses in the icon row's order.
          .iconOrder = [&icons = services.statusIcons_] { return icons.ShownIcons(); },
          .emblemFrame = [toggles] { return toggles() && toggles()->On(CmdSwitch::kFrame); },
          .emblemsShown = [toggles] { return !toggles() || toggles()->On(CmdSwitch::kEmblem); },
          .playerClan =
              [&managers] {
                // The id counts only while inClan is set. With no clan record, or outside a clan,
                // the answer is 0, so an id still standing in the record is not taken for a
                // current clan.
                const CClanInfoMgr* clan = managers.ClanInfo();
                return clan && clan->inClan ? clan->clanId : 0;
              },
          .replayClock = [&replay = run.replayFeature_] { return uint32_t(replay.Mgr().ClockMs()); }});
  // The callback binds the overlay object itself, not the modes.overlay_ slot. Replacing the
  // overlay later would leave it pointing at a destroyed object unless it is set again.
  handlers.Access().overlayTimer = [&overlay = *modes.overlay_] { return &overlay.Timer(); };
  // The play facts and the input both get a copy of this test, so they answer alike for a skill
  // id. The registry is read at the call, not now, and must be set by then.
  const auto playerTargetAction = [&actions = services.skillActions_](int32_t skill) {
    return actions.registry->IsPlayerTarget(skill);
  };
  modes.gamePlay_ = std::make_unique<ClientGamePlay>(
      state, windowMgr, handlers, std::cref(running), [&sound = run.sound_] { return sound.Manager(); }, run.loginRun_,
      run.replayFeature_, playerTargetAction, [&managers] { return managers.TagMgr(); },
      [&languages = run.languages_] { return languages.Current(); });
  // The requests keep their game callback in a std::function, which copies what it is given.
  // std::cref makes that copy a mere reference to run.runningGame_, so a game mode started later
  // is seen.
  modes.gameRequests_ = std::make_unique<ClientGameRequests>(
      state, handlers.Port<SessionPort>(), handlers.Port<ChatPort>(), windowMgr, std::cref(running),
      run.replayFeature_, [&state]() -> const StatusIconList& { return state.StatusIcons(); },
      [&managers] { return managers.ClanInfo(); }, [&managers] { return managers.TagMgr(); },
      [&languages = run.languages_] { return languages.Current(); }, run.loginRun_);
  // The map entry's weather step is the one every entry and same-map move
  // runs on the new (or emptied) world; the sign boards follow the weather.
  modes.gameInput_ = std::make_unique<ClientGameInput>(
      windowMgr, state, run.loginRun_, run.network_.Connection(),
      ClientGameInput::Sources{
          .sound = [&sound = run.sound_] { return sound.Manager(); },
          .nameCards = [&running]() -> const CActorNameCardHolder* {
            // With no running game mode the answer is null, which the caller has to test. The
            // address points into the game mode, so it should be asked for again rather than kept
            // across a mode change.
            CGameMode* game = running();
            return game ? &game->nameCards : nullptr;
          },
          .mapSky = [&managers] { return managers.MapSky(); },
          .skyServices = &services.skyServices_,
          .mapFlag = [&state](int which) { return state.Map().Flag(which); },
          .playerTargetAction = playerTargetAction,
          .toggles = toggles,
          .startMapWeather =
              [&ambience, &boards = *modes.signBoards_, &running](const std::string& mapName) {
                // The ambience enters the map even when no game mode or world is there; only the
                // boards need a world to stand in.
                ambience.EnterMap(mapName);
                CGameMode* game = running();
                if (game && game->World()) boards.Place(mapName, *game->World());
              },
          .restartMapWeather = [&ambience](const std::string& mapName) { ambience.EnterMap(mapName); },
          .game = std::cref(running),
          // The tip window opens over a tip table only: without one the
          // client runs without tips.
          .tipsAtStartup = [&setup = run.setup_, &state] {
            // All three must hold: with the setting at 1 but an empty tip table, the answer is
            // still false.
            const ClientContents* contents = ContentsOf(state);
            const CTipBoxMgr* tips = contents ? contents->Tips() : nullptr;
            return setup.showTipsAtStartup != 0 && tips && !tips->Tips().empty();
          },
          .resumeNavigation = [&navigation = *handlers.Adapter<ClientNavigation>()] {
            // The navigation was looked up when this source was made, so its adapter must be with
            // the handlers before the input is built.
            navigation.ResumeAfterMapChange();
          },
          .userDataLoaded = [&web = run.web_] { return web.AccountDataLoaded(); }});
  ClientGameInput& input = *modes.gameInput_;
  // XOR with 1 flips the lowest bit: 0 becomes 1, and the next press makes it 0 again.
  windows.hotKeyFacts_.flipMouseCell = [&input] { input.showMouseCell ^= 1; };
  windows.factoryFacts_.cameraInfo = [&input] { return input.cameraInfo != 0; };
  // The session writes the same field that the window factory's fact above reads, so both see one
  // value. A missing session adapter is allowed here, unlike the navigation's.
  if (ClientSession* session = handlers.Adapter<ClientSession>())
    session->onCameraInfo = [&input](bool on) { input.cameraInfo = on ? 1 : 0; };
}

// Must run after RegisterGameMode, since modes.overlay_ is dereferenced while the sources are
// built. The binding made at the end is what lets the game mode's switch lookup return the real
// switches instead of null.
void RegisterChatCommands(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                          ModesRecord& modes) {
  CClientState& state = *services.state_;
  ClientMapHandlers& handlers = *map.mapPackets_;
  const RunningGame& running = run.runningGame_;
  GameModeActorPorts& ports = services.actorModePorts_;
  ClientMapAmbience& ambience = *modes.ambience_;
  modes.slash_ = std::make_unique<ClientSlashCommands>(
      state, [&sound = run.sound_] { return sound.Manager(); }, run.keyboard_, windows.windowMgr_.get(),
      &windows.webBrowsers_.Map(),
      ClientSlashCommands::Sources{
          .clanInfo = [&managers = *windows.managers_] { return managers.ClanInfo(); },
          .nameCards = [&running]() -> const CActorNameCardHolder* {
            CGameMode* game = running();
            return game ? &game->nameCards : nullptr;
          },
          .nameFontFlags = [&overlay = *modes.overlay_](int32_t value) { overlay.SetNameFontFlags(value != 0); },
          .hideStateBalloon =
              [&overlay = *modes.overlay_] {
                if (TipBalloon* balloon = overlay.StateBalloon(false)) balloon->Show(false);
              },
          .startXmasWeather = [&ambience] { ambience.LaunchSnow(); },
          .endWeather = [&ambience] { ambience.StopWeather(); },
          .setLightMapOff = [&ambience](bool off) { ambience.SetLightMapOff(off); },
          .reapplyAuras =
              [&ports, &running] {
                // The setting is bumped ahead of the early return, so the change counts even with
                // no world to refresh, and ahead of the loop, so the actors refresh under the new
                // setting.
                ports.BumpAuraSetting();
                CGameMode* game = running();
                if (!game || !game->World()) return;
                // The comma makes both calls the loop's single statement. Clearing comes first so
                // that the refresh does not put effects on top of the old ones.
                for (CGameActor* actor : game->World()->actors) actor->ClearJobEffects(), actor->RefreshJobEffect();
                // The world keeps the player in a pointer of its own, so it gets the same clear
                // and refresh apart from the actor list.
                if (CGameActor* player = game->World()->player) player->ClearJobEffects(), player->RefreshJobEffect();
              }},
      handlers.Adapter<ClientNavigation>());
  ClientSlashCommands& slash = *modes.slash_;
  // The switches are tied to their fields before the handlers and scripts below receive them, so
  // no reader meets an unbound switch that this call could have bound.
  slash.BindFields();
  // The map handlers read the chat commands' switches and whisper-block list.
  handlers.Access().toggles = slash.Toggles();
  // This is the address of the live set in the client state, not a copy, so names blocked or freed
  // later are seen without handing it over again.
  handlers.Access().whisperBlocks = &slash.BlockedWhisperNames();
  // The scripts' receivers read and set the chat commands' switches.
  modes.slashBound_ = std::make_unique<Later<SlashCommandServices>::Binding>(run.later_.slash, slash);
}
