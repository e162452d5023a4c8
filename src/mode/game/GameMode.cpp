/*
 * Runs the game while the player is on a map: it builds the world and view, drives each frame, and
 * tears everything down on the way out. OnInit loads the map and starts the keep-alive, OnRun
 * repeats OnUpdate until the loop flag falls or the window closes, and OnExit releases the scene
 * and saves the camera. A frame goes from window messages and network packets through input and
 * logic steps to drawing, and its measured times set the logic budget of the next one. Packet
 * handlers may open modal boxes that run nested frames, so shared state can change in the middle
 * of a call.
 */
#include "mode/game/GameMode.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "3dlib/Renderer.h"
#include "mode/game/ActorMenu.h"
#include "mode/game/GameModeMessages.h"
#include "mode/game/messages/GameMsgKit.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "network/Connection.h"
#include "platform/Clock.h"
#include "platform/Wiring.h"
#include "resource/ResMgr.h"
#include "3dlib/TextureAtlas.h"
#include "requests/cashshop/CashShopRequests.h"
#include "requests/session/SessionRequests.h"
#include "requests/status/StatusRequests.h"
#include "world/actors/Actor.h"
#include "platform/CrashHandler.h"
#include "platform/WallClock.h"
#include "shell/Environment.h"
#include "shell/FrameTimer.h"
#include "shell/FramePacer.h"
#include "shell/MainWindow.h"
#include "shell/Mouse.h"
#include "world/view/GameObject.h"
#include "world/view/View.h"
#include "world/view/WorldPorts.h"
#include "ui/manager/WindowId.h"
#include "platform/input/EventPump.h"

namespace {

// Counter index to status id of the status-raise packet.
constexpr uint16_t kRaiseStatusIds[6] = {13, 14, 18, 16, 15, 17};

}  // namespace

// ---------------------------------------------------------------------------
// Keep-alive

CPingLiveSchedule::CPingLiveSchedule(int32_t lastRun, int32_t id, MapServerLink& link, GameWindows& windows)
    : CSchedule(lastRun, 5, 1, id, 0), link_(link), windows_(windows) {}

// Each run first looks for a closed link, then for too long a silence from the server, and only
// then for the need to send. The tick differences are unsigned and survive a wrap of the clock.
void CPingLiveSchedule::Tick(int32_t now) {
  lastRun = now;
  if (!link_.IsOpen()) {
    alive = 0;
    return;
  }
  const uint32_t t = platform::GetTickMs();
  if (t - link_.LastReceiveTime() > CGameMode::kSilenceLimitMs) {
    alive = 0;
    link_.Disconnect();
    windows_.MakeWindow(WindowId::DisconnectedServerMsg);
    return;
  }
  // Any recent send counts as a sign of life, so the keep-alive packet goes out only after a quiet
  // spell on this side.
  if (t - link_.LastSendTime() > CGameMode::kKeepAliveAfterMs) {
    const requests::Packet packet = requests::RequestKeepAlive();
    link_.Send(packet.data(), packet.size());
  }
}

// ---------------------------------------------------------------------------
// Life cycle

CGameMode::CGameMode(ModeContext& context, const GameModeContext& game, CameraMemory& camera)
    : CMode(context), game_(game), camera_(camera) {
  GameMsgKit kit{messages_, *this, game_, messageContexts_};
  // Every group puts its handlers into the one table that SendMsg dispatches from. Faults found by
  // the check are printed, and the mode is still built.
  for (const GameMsgGroupRow& group : GameMsgGroups()) group.registerGroup(kit);
  for (const std::string& fault : messages_.Check()) std::fprintf(stderr, "game mode messages: %s\n", fault.c_str());
}

CGameMode::~CGameMode() {
  // The services were handed plain pointers to the world and view in OnInit. They are detached
  // here before the members that own those objects are destroyed.
  if (game_.world.services) game_.world.services->AttachScene(nullptr, nullptr);
}

GameFrameServices& CGameMode::Frame() const { return platform::Wired(game_.frame, "the game mode's frame services"); }

void CGameMode::OnInit(const char* name) {
  nameCards.Clear();
  Frame().EnterMap(nameCards);
  mapName.assign(name ? name : "");
  if (mapName.size() > 39) mapName.resize(39);
  // Drops the last four characters, the extension with its dot: "field.rsw" gives "field". A name
  // shorter than four characters gives an empty stem instead of an underflowing length.
  const std::string stem = mapName.size() >= 4 ? mapName.substr(0, mapName.size() - 4) : std::string();
  minimapBitmapName = "유저인터페이스\\map\\" + stem + ".bmp";

  world_ = std::make_unique<CWorld>(game_.world);
  view_ = std::make_unique<CView>();
  // World and view point at each other, so both must exist before either is used and both links
  // are set before the map loads.
  view_->SetWorld(world_.get());
  world_->SetView(view_.get());
  if (game_.slash && game_.slash->Toggles()) view_->fixedCamera = game_.slash->Toggles()->On(CmdSwitch::kFixedCamera);
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  view_->SetRenderer(renderer);
  if (game_.world.services) {
    view_->SetHooks(game_.world.services);
    game_.world.services->AttachScene(world_.get(), view_.get());
  }
  if (renderer) renderer->Clear(1);

  // The loading screen for one frame.
  game_.windows.PrepareLoadingScreen();
  // The loading window is rendered once before LoadMap, which does its work within this call and
  // leaves no frame loop running to draw it.
  game_.windows.MakeWindow(WindowId::Loading);
  game_.windows.SetLoadingPercent(0);
  game_.windows.RenderWindows();
  RenderSeam& seam = Context().env.render;
  if (seam.BeginScene()) {
    seam.EndScene();
    seam.CountFrame(1);
  }

  view_->ResetCamera();
  int startX = 0, startY = 0;
  game_.session.StartCell(startX, startY);
  world_->LoadMap(mapName.c_str(), startX, startY);
  groundCoverFlag = 0;
  SetupCamera();
  // The world takes ownership of the pointer object. The plain pointer kept here is valid only as
  // long as the world, and OnExit clears it.
  if (world_->player) {
    auto pointer = std::make_unique<CMousePointer>(world_->ObjectsContext());
    mousePointer = pointer.get();
    world_->AddObject(std::move(pointer));
  }
  Frame().PlayMapMusic(mapName);
  SetupFog(InputFacts().Option(InputOption::kFog));
  Requests().ReturnMailAttachments();
  Requests().ClearMailAttachments();
  InitMapState();
  Frame().ShowMapNameBanner();
  floodStrikeCount = 0;
  input.continuousAttack = 0;
  slash.savedLineCount = 0;
  if (InputFacts().Option(InputOption::kChatAutoSave) && Play().HasSpecialAccess(7))
    ChatLine("Now Auto chat Save System is ENABLED.", 0xFFFF);

  Context().frames.Reset();
  // With 0 here, OnUpdate holds back the time sync and the atlas purge until a frame has had logic
  // steps due.
  previousLogicFrames_ = 0;
  lastTimeSyncTime = platform::GetTickMs();
  if (!game_.session.IsReplayPlaying() && game_.scheduler) {
    // The id is kept because the object is handed over to the scheduler; OnExit finds the schedule
    // again by this id. A replay has no server to keep alive.
    keepAliveId_ = game_.scheduler->NextScheduleId();
    game_.scheduler->AddSchedule(new CPingLiveSchedule(platform::GetTime32(), keepAliveId_, game_.link, game_.windows));
  }
  // The cash shop's tabs are asked for once.
  if (Frame().CashShopTabsEmpty()) SendPacket(requests::RequestCashShopTabs());
  // An upside-down picture of the last map goes on here; one that a server
  // change let run out (past 10000 frames) ends, and the view turns upright.
  if (renderer && renderer->Overlays().screenDistortionMode == 2 && world_->player) {
    // Frame counts from 1 to 10000 keep the effect on. Both 0 and the 10001 that ConnectMapServer
    // writes switch it off.
    const int32_t frames = renderer->Overlays().screenDistortionFrames;
    world_->player->SendMsg(nullptr, ActorMsg::StatusChange, 34, frames >= 1 && frames <= 10000 ? 1 : 0, 0, 0);
  }
  EnterMapNotices();
}

// The session variables 6 and 11 act as marks left for the next map entry. Each is put back to 0
// once handled, so that its work is not repeated on the following map.
void CGameMode::EnterMapNotices() {
  GamePlay& play = Play();
  // The vending-view state after a "/노점보기" that changed it.
  if (play.InstantVar(6) > 0) {
    play.SetInstantVar(6, 0);
    std::string text = MsgText(3578);
    if (text.empty()) text = "시스템 메세지 : 현재 노점보기 기능이 %s 상태입니다. (/노점보기)";
    text = FillMenuText(text, InputFacts().Option(InputOption::kVendingView) ? "ON" : "OFF");
    if (text.size() > 255) text.resize(255);
    ChatLine(text, 255);
  }
  // A new map server learns the whisper-block list again.
  if (play.InstantVar(11) == 1) {
    if (game_.slash) {
      for (const std::string& name : game_.slash->WhisperBlocks()) {
        const std::string args[3] = {name, {}, {}};
        RunSlashCommand(18, args);
      }
    }
    play.SetInstantVar(11, 0);
  }
  play.SetInstantVar(20, 0);
}

int CGameMode::OnRun() {
  FramePacer pacer(Context().frames.Period());
  while (loopFlag && !Context().mainWindow.closeRequested) {
    // A modal box may be running on windows or a sub-mode that these two steps would take away, so
    // they wait until no box is open.
    if (!game_.windows.HasModalBox()) {
      game_.windows.PostReleasedWindow();
      ApplyPendingSubMode();
    }
    OnUpdate();
    EndModeFrame(pacer, Context().mainWindow, Context().env.render, true);
  }
  FadeOut(false);
  return 1;
}

// The order matters: settings are stored while their sources still exist, the world goes before
// the view, and the resources are released once neither can use them.
void CGameMode::OnExit() {
  NoteCrashPlace(false);
  game_.windows.WriteShortCutList();
  InputFacts().StoreNameBalloonLayout(overlays.balloons.layout);
  if (game_.scheduler && keepAliveId_) {
    // Marks the schedule as finished instead of deleting it. The lookup can come back empty, hence
    // the test.
    if (CSchedule* s = game_.scheduler->FindSchedule(keepAliveId_)) s->alive = 0;
  }
  keepAliveId_ = 0;
  StopReplayRecording();
  Frame().StopAllSamples();
  if (world_) {
    world_->UnloadMap();
    world_.reset();
  }
  if (view_) {
    view_->OnExit();
    view_.reset();
  }
  if (game_.world.services) game_.world.services->AttachScene(nullptr, nullptr);
  mousePointer = nullptr;
  ReleaseMapResources();
  // Indoor and outdoor maps remember their camera apart. The flag still describes the map being
  // left, and SetupCamera reads the matching pair on the next one.
  if (outdoorCamera) {
    camera_.outdoorLatitude = camera_.latitude;
    camera_.outdoorDistance = camera_.distance;
  } else {
    camera_.indoorLatitude = camera_.latitude;
    camera_.indoorDistance = camera_.distance;
  }
  Frame().LeaveMap();
  if (game_.world.services) game_.world.services->RemoveAllEffects();
}

// Called after the world and view are gone, since it purges the map files and textures they draw
// from. Without a renderer only the file resources are released.
void CGameMode::ReleaseMapResources() {
  if (CResMgr* resources = game_.world.resources) {
    for (const char* type : {"rsm", "rsw", "gat"}) resources->UnloadType(type);
    resources->Purge();
  }
  WorldRenderer* textures = game_.world.renderer;
  if (!textures) return;
  textures->PurgeTextures();
  if (CRenderer* renderer = textures->Renderer()) {
    renderer->ClearLists();
    renderer->Atlas().Clear();
  }
}

// Picks the starting camera from the remembered values, holds them within the limits of the map
// type, lets a camera row of the map override them, and writes the result to the view and the
// memory. Current and target values are set alike, so the camera starts at rest.
void CGameMode::SetupCamera() {
  if (!view_) return;
  if (world_ && world_->player) view_->at = view_->targetAt = world_->player->pos;
  float range, maxDistance, lat, dist;
  hasCameraRow = 0;
  const std::vector<std::string> row = game_.session.MapCameraRow(mapName);
  // A row with fewer than nine columns is ignored as a whole, and hasCameraRow stays 0.
  if (row.size() >= 9) {
    hasCameraRow = 1;
    // Each text as a number with the fraction dropped (out-of-range values
    // are held at the ends of the 16-bit field).
    for (size_t i = 0; i < 9; ++i)
      cameraRow[i] = static_cast<int16_t>(std::clamp(std::atof(row[i].c_str()), -32768.0, 32767.0));
  }
  outdoorCamera = game_.session.IsIndoorMap(mapName) ? 0 : 1;
  if (!outdoorCamera) {
    indoorRotation = 45.0f;
    view_->rotation = view_->targetRotation = 45.0f;
    range = 10.0f;
    maxDistance = camera_.indoorMaxDistance;
    lat = camera_.indoorLatitude, dist = camera_.indoorDistance;
  } else {
    range = 20.0f;
    maxDistance = camera_.outdoorMaxDistance;
    lat = camera_.outdoorLatitude, dist = camera_.outdoorDistance;
  }
  // Indoors the range of 10 allows latitudes from -55 to -35; outdoors the range of 20 allows -65
  // to -25.
  lat = std::clamp(lat, -45.0f - range, range - 45.0f);
  dist = std::clamp(dist, camera_.minDistance, maxDistance);
  // The row is applied after the clamps, so its distance, rotation and latitude are taken as
  // given, even outside the limits above.
  if (hasCameraRow) {
    dist = cameraRow[2];
    view_->rotation = view_->targetRotation = cameraRow[5];
    lat = cameraRow[8];
  }
  view_->latitude = view_->targetLatitude = lat;
  view_->distance = view_->targetDistance = dist;
  camera_.latitude = lat;
  camera_.distance = dist;
}

// ---------------------------------------------------------------------------
// The frame

void CGameMode::PollNetwork() {
  // A modal box opened by a handler runs frames of this mode: those keep the
  // connection pumped but take no packets, so that no handler runs inside
  // another and the packets wait in order.
  if (dispatching_) {
    // Nested frames reach this branch because the outer call still has the flag set. Without it
    // they would start a second dispatch on the same packet_ buffer.
    game_.link.Poll();
    return;
  }
  game_.packets.BeforePackets();
  if (!game_.session.IsReplayPlaying()) {
    if (!game_.link.Poll()) {
      // The message goes to the runner's current mode, which need not be this one.
      if (CMode* current = Context().runner.currentMode) current->SendMsg(GameModeMsg::ConnectionLost, 0, 0, 0, 0);
    }
    // The account id the character server sends first is dropped; no packet
    // is taken in that frame.
    if (game_.session.AccountIdPending()) {
      // Until all four bytes can be taken the id stays pending, and the next frame tries again.
      // Reading packets earlier would take these bytes for a packet header.
      if (game_.link.TakeBytes(4)) game_.session.AccountIdTaken();
      return;
    }
  } else {
    // No server during a playback: the link's poll steps the playback's
    // clock, and the file's packets due now are taken below.
    game_.link.Poll();
  }
  dispatching_ = true;
  DispatchQueuedPackets(game_.link, game_.packets, packet_);
  dispatching_ = false;
}

uint32_t CGameMode::RunLogicSteps(uint32_t due) {
  // Caps the steps of one frame. Steps above the cap, or left over when the credit runs out, are
  // not stored here for later.
  const uint32_t n = std::min(due, kMaxLogicStepsPerFrame);
  // The budget is what the frame goal leaves after the time the last frame spent outside logic,
  // held between a minimum and a maximum so that slow drawing cannot stop the logic for good.
  const int32_t budget = std::clamp(kFrameGoalMs - frameRestMs_, kLogicStepBudgetMinMs, kLogicStepBudgetMs);
  // Credit can go negative, and a debt is paid off over later frames. With a budget of 10 and a
  // step of 25 ms the credit falls from 10 to -15, then stands at -5 in the next frame, which runs
  // no step, and at 5 in the one after, which runs again.
  logicStepCredit_ = std::min(logicStepCredit_ + budget, budget);
  const int32_t creditBefore = logicStepCredit_;
  uint32_t ran = 0;
  while (ran < n && logicStepCredit_ > 0 && !platform::TerminationRequested()) {
    const uint32_t start = platform::GetTickMs();
    if (game_.world.services) game_.world.services->ProcessEffects();
    if (world_) world_->Process();
    if (world_ && world_->ground) world_->ground->AnimateWater();
    if (view_) view_->Process();
    logicStepCredit_ -= static_cast<int32_t>(platform::GetTickMs() - start);
    ++ran;
  }
  // When no step is due the world and view are still processed once, without effects or water, and
  // this pass does not count as a step in the result.
  if (n == 0 && logicStepCredit_ > 0) {
    const uint32_t start = platform::GetTickMs();
    if (world_) world_->Process();
    if (view_) view_->Process();
    logicStepCredit_ -= static_cast<int32_t>(platform::GetTickMs() - start);
  }
  // The time spent on steps in this frame. OnUpdate subtracts it from the whole frame to find the
  // rest.
  frameStepMs_ = creditBefore - logicStepCredit_;
  return ran;
}

// The tick in the packet is the same one stored as the last sync time. A forced sync also restarts
// the interval.
void CGameMode::SendTimeSync(bool force) {
  const uint32_t now = platform::GetTickMs();
  if (!force && now - lastTimeSyncTime <= kTimeSyncInterval) return;
  timeSyncPending = 0;
  lastTimeSyncTime = now;
  const requests::Packet packet = requests::RequestTimeSync(now);
  game_.link.Send(packet.data(), packet.size());
}

void CGameMode::AddAmbientSound(const std::string& wave, uint32_t actorId, uint32_t periodMs) {
  // The wave plays at once and repeats a full period later: added at 10000 with a period of 3000,
  // it is next due at 13000.
  ambientSounds.push_back({wave, actorId, periodMs, platform::GetTickMs() + periodMs});
  Frame().PlayWave(wave, 0.0f, 0.0f);
}

void CGameMode::PlayAmbientSounds() {
  const uint32_t now = platform::GetTickMs();
  for (AmbientSound& sound : ambientSounds) {
    // The signed difference keeps the comparison right across a wrap of the tick count.
    if (static_cast<int32_t>(now - sound.nextPlayMs) < 0) continue;
    // Counted from now and not from the missed time, so a long stall causes one play and no burst.
    // It is set before the actor is looked up, so a missing actor is tried again only after a full
    // period.
    sound.nextPlayMs = now + sound.periodMs;
    if (!sound.actorId) {
      Frame().PlayWave(sound.wave, 0.0f, 0.0f);
      continue;
    }
    // An actor that has gone leaves its sound silent until it comes back.
    const CGameActor* actor = world_ ? world_->GetActor(sound.actorId) : nullptr;
    const CGameActor* player = world_ ? world_->player : nullptr;
    if (!actor || !player) continue;
    Frame().PlayWave(sound.wave, player->pos.x - actor->pos.x, player->pos.z - actor->pos.z);
  }
}

void CGameMode::QueueStatusRaise(int index) {
  // The count stops at 255 and further raises are dropped, as are indexes outside the six
  // counters.
  if (index >= 0 && index < 6 && statusRaiseQueue[index] < 255) ++statusRaiseQueue[index];
}

void CGameMode::SendStatusRaises() {
  for (int i = 0; i < 6; ++i) {
    // Each counter sends at most one raise per call, so three queued raises of one status take
    // three frames. While requests are blocked the counts wait unchanged.
    if (statusRaiseQueue[i] == 0 || requestsBlocked) continue;
    // The table is not in ascending order: index 2 sends id 18 and index 3 sends id 16.
    const requests::Packet packet = requests::RequestRaiseStatus(kRaiseStatusIds[i], 1);
    game_.link.Send(packet.data(), packet.size());
    --statusRaiseQueue[i];
  }
}

// Leaving play blanks the map and cell in the crash notes but does not touch the job.
void CGameMode::NoteCrashPlace(bool inPlay) {
  platform::CrashNotes* notes = Context().env.crashReport.Notes();
  if (!notes) return;
  if (!inPlay) {
    notes->SetPlace({}, 0, 0);
    return;
  }
  int x = 0, y = 0;
  game_.session.StartCell(x, y);
  notes->SetPlace(mapName, x, y);
  notes->SetJob(game_.session.PlayerJobName());
}

// Packets come before input and logic, so the steps work on the newest server state, and drawing
// follows both. Logic time is measured apart from the rest of the frame to steer the next budget.
void CGameMode::OnUpdate() {
  ModeContext& context = Context();
  NoteCrashPlace(true);
  frameStartMs_ = platform::GetTickMs();
  frameStepMs_ = 0;
  context.mainWindow.ProcessMessages();
  PollNetwork();
  // Asked again here because a packet handler may just have ended the mode.
  if (loopFlag) {
    if (game_.scheduler) game_.scheduler->Run();
    Frame().ProcessNameRequests();
    // One name request at most per frame (none while a replay plays).
    if (!ReplayPlaying())
      nameCards.Process(platform::GetTickMs(), [this](const std::vector<uint8_t>& packet) {
        game_.link.Send(packet.data(), packet.size());
      });
    Frame().ProcessBackgroundWork(1000);
    ProcessInput();
    PlayAmbientSounds();
    if (Frame().TakeMusicRestart()) Frame().PlayMapMusic(mapName);
    // This still holds the steps due in the previous frame; it is renewed below, after the clock
    // has been asked.
    if (previousLogicFrames_ > 0) {
      SendTimeSync(false);
      const uint32_t now = platform::GetTickMs();
      if (static_cast<int32_t>(now - nextAtlasPurgeMs_) > 0) {
        // Atlas aging runs at most once in 15 seconds, and the signed test above stays valid when
        // the tick count wraps.
        nextAtlasPurgeMs_ = now + 15000;
        CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
        if (renderer) renderer->Atlas().AgeOut();
      }
    }
    const uint32_t due = context.frames.DueFrames();
    previousLogicFrames_ = due;
    // Input is read a second time right before the steps, so that what arrived during the work
    // above still counts in this frame.
    ProcessInput();
    if (game_.world.resources) game_.world.resources->UpdateAnimated();
    RunLogicSteps(due);
  } else if (game_.windows.HasModalBox()) {
    // The mode was told to end, yet a box a handler opened runs this frame
    // until it is answered: its windows keep their input and their step, or
    // nothing could answer it.
    context.mouse.Update();
    context.env.windows.ProcessInput(context.mouse);
    context.env.windows.OnProcess();
  }
  // Handled before anything is drawn, because the windows must be drawn afresh after the device
  // was reset.
  if (context.mainWindow.deviceReset) {
    context.mainWindow.deviceReset = 0;
    context.env.render.ResetDevice();
    game_.windows.InvalidateAllWindows();
  }
  Frame().UpdateMapAmbience();
  // In full screen an inactive game skips the drawing and all that follows, including the queued
  // status raises. The rest time keeps its last value.
  if ((!active_ || !context.mainWindow.IsAppActive()) && context.env.render.IsFullScreen()) return;

  RenderSeam& seam = context.env.render;
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  if (renderer) renderer->ClearBackground();
  input.picks.Clear();
  if (view_) {
    view_->SetLogicFramesRan(previousLogicFrames_ > 0);
    view_->Render(renderer);
  }
  DrawMinimapMarkers();
  game_.windows.RenderWindows();
  Frame().DrawMapNameBanner();
  DrawPlayOverlays();
  DrawHeldObject();
  DrawCursor();
  DrawNumberOverlay();
  DrawFadeIn();
  if (seam.BeginScene()) {
    // The age-rating mark, the side scores and the screen distortion, after
    // the frame was drawn and before it is shown.
    if (renderer) renderer->DrawGameOverlays();
    seam.EndScene();
  }
  seam.CountFrame(1);
  seam.PresentFrame();
  SaveScreenShot();
  SendStatusRaises();
  // A frame of 20 ms with 12 ms of logic leaves a rest of 8, which the next budget subtracts from
  // the frame goal. The floor at 0 covers steps that nested frames or clock readings make look
  // longer than the frame.
  frameRestMs_ = std::max<int32_t>(static_cast<int32_t>(platform::GetTickMs() - frameStartMs_) - frameStepMs_, 0);
}

// ---------------------------------------------------------------------------
// Map-server change

void CGameMode::ConnectMapServer(const MapServerChange& change) {
  GameSession& session = game_.session;
  // Set for the length of the move; EnterMapNotices puts it back to 0 once the new map is entered.
  session.SetInstantVar(20, 1);
  nameCards.Clear();
  session.ResetPerServerState();
  const std::string stem =
      change.mapName.size() >= 4 ? change.mapName.substr(0, change.mapName.size() - 4) : std::string();
  session.SetCurrentMap(stem, change.value1, change.value2);
  ServerAddress address;
  const uint32_t a = change.address;  // network order: the first byte is the first number
  char dotted[16];
  // Shifting by whole bytes takes the lowest byte first, so 0x04030201 yields the numbers 1, 2, 3
  // and 4. Four numbers of three digits, three dots and the end mark fill the 16 characters
  // exactly.
  std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, a >> 24 & 0xFF);
  address.SetAddress(dotted);
  address.port = change.port;
  address.SetHost(change.host);
  session.SetServerAddress(address);
  // The old link is closed before the new address is tried, and during a playback it is not opened
  // again.
  game_.link.Disconnect();
  leavingMap = 1;
  leavingMapTime = platform::GetTickMs();
  if (world_ && world_->player) world_->player->SendMsg(nullptr, ActorMsg::Stand, 0, 0, 0, 0);
  // An upside-down picture (screen effect 2) runs out soon after the move.
  WorldRenderer* scene = game_.world.renderer;
  if (CRenderer* renderer = scene ? scene->Renderer() : nullptr) {
    FrameOverlayValues& overlays = renderer->Overlays();
    // One past the 10000 that OnInit accepts, so the next map entry turns the picture upright.
    if (overlays.screenDistortionFrames > 0 && overlays.screenDistortionMode == 2) overlays.screenDistortionFrames = 10001;
  }
  if (!session.IsReplayPlaying()) {
    connectResult = game_.link.Connect(address) ? 1 : 0;
    if (!connectResult) {
      game_.link.Disconnect();
      std::string failed = MsgText(1);
      if (failed.empty()) failed = "서버 연결 실패";
      // Any answer but 264 leads back to the login. In both cases the method ends here, without a
      // login packet or a wait window.
      if (game_.windows.ShowMessageBox(failed) != 264) SendMsg(GameModeMsg::BackToLogin, 0, 0, 0, 0);
      return;
    }
    // The keys belong to one connection, so they are reset before the first packet of the new one
    // is sent.
    game_.link.ResetPacketKeys();
    game_.link.SetSendNotBefore(platform::GetTickMs() + 1000);
    const requests::Packet login = requests::RequestMapLogin(session.AccountId(), session.CharId(), session.LoginKey(),
                                                             platform::GetTickMs(), session.Sex());
    game_.link.Send(login.data(), login.size());
    session.SetInstantVar(17, 1);
    // Set after the login packet has been handed over, so that the hold applies to what follows
    // it.
    game_.link.SetHoldSend(true);
  }
  std::string wait = MsgText(122);
  if (wait.empty()) wait = "잠시만 기다려 주세요.";
  game_.windows.ShowWaitWindow(wait, 180);
}

// ---------------------------------------------------------------------------
// Messages

intptr_t CGameMode::SendMsg(int number, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // Numbers outside the game mode's range (and those of the base mode's
  // group) go to the base mode.
  const GameMsgGroup group = GameMsgGroupOf(number);
  // A known number is offered to the registered handlers first. If none answers, it ends as 0
  // unless it belongs to the base group; a number without a name goes straight to the base mode.
  const std::optional<GameModeMsg> named = ToGameModeMsg(number);
  if (named)
    if (const std::optional<intptr_t> answer = messages_.Dispatch(GameMsg{*named, a1, a2, a3, a4})) return *answer;
  // A game-mode message that no group takes answers 0.
  if (group != GameMsgGroup::kBase && named) return 0;
  return CMode::SendMsg(number, a1, a2, a3, 0);
}

// ---------------------------------------------------------------------------
// What the message cases share

bool CGameMode::SendPacket(const std::vector<uint8_t>& packet) {
  // An empty packet counts as not sent, so a request builder can return nothing to say there is
  // nothing to ask.
  return !packet.empty() && game_.link.Send(packet.data(), packet.size());
}

void CGameMode::ChatLine(const std::string& text, uint32_t colour, int kind) {
  if (game_.ui) game_.ui->ChatLine(text, colour, kind);
}

int CGameMode::MessageBox(const std::string& text) {
  // Without the UI port the window manager shows the box itself, and the caller still gets an
  // answer.
  return game_.ui ? game_.ui->MessageBox(text) : game_.windows.ShowMessageBox(text);
}

// Empty when no text source is set. Callers such as ConnectMapServer then use a built-in text.
std::string CGameMode::MsgText(int number) const { return game_.texts ? game_.texts->Msg(number) : std::string(); }

bool CGameMode::HasWindow(int id) const { return game_.ui && game_.ui->HasWindow(id); }

bool CGameMode::IsItemWorkWndOpen() const {
  return HasWindow(WindowId::RezaveBox) || HasWindow(WindowId::RezaveUpgradeBox) || HasWindow(WindowId::ItemReform) || HasWindow(WindowId::Enchant);
}

void CGameMode::ClearHeldObject() {
  GameHeldObject& held = heldObject;
  held.kind = held.id = held.count = held.dragValue1 = held.extra = held.identified = held.skillLevel = 0;
  // These two rest at -1, so a value of 0 can be told from nothing held.
  held.dragValue2 = held.listValue = -1;
  held.spriteName.clear();
  held.itemIdText.clear();
  held.cards.fill(0);
  // The second count, the type, the skill name and flag, the options, the
  // present flag and the two further item values stay: a reader looks at the
  // kind and the skill flag first.
  held.itemShort = 0;
}
