#include "client/ClientObjects.h"

#include "client/game/ClientGameRequests.h"
#include "client/render/ClientRender.h"

#include "3dlib/RenderSystemSeam.h"
#include "3dlib/RendererSetup.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/SystemInfo.h"
#include "state/ClientState.h"

namespace {

std::unique_ptr<RenderSeam> MakeRenderSeam(const ClientOptions& options, RenderObjects& objects,
                                           const SetupValues& setup) {
  if (!options.realRenderSystem) return std::make_unique<StandInRenderSeam>();
  auto seam = std::make_unique<RenderSystemSeam>(objects, &setup);
  // TIRNAVEL_RENDER=none: the null back end, which draws nothing and makes no GL
  // context (headless runs and checks of the program's logic).
  if (options.nullRenderBackEnd || platform::EnvironmentVariable("TIRNAVEL_RENDER") == "none") seam->ChooseNullBackEnd();
  return seam;
}

}  // namespace

ClientObjects::ClientObjects(ClientOptions options) : render_(MakeRenderSeam(options, renderObjects_, setup_)) {
  actorEffects_.SetSkillIdNames([this](int32_t skillId) {
    std::string name;
    script::CLuaBridge* bridge = state_ ? state_->m_luaBridge.get() : nullptr;
    if (!effectSkillNames_.Call(bridge, "GetSkillIdName", "d>s", skillId, &name)) return std::string();
    return name;
  });
  actorEffects_.SetStatusIcons(&statusIcons_);
}

ClientObjects::~ClientObjects() = default;

void ClientObjects::SetErrorBoxes(const ErrorBoxRoute* route) {
  resourceMgr_.SetErrorBoxes(route);
  renderObjects_.system.SetErrorBoxes(route);
  if (state_) state_->SetErrorBoxes(route);
  stateManagers_.SetErrorBoxes(route);
  worldServices_.errorBoxes = route;
  mapVideo_.errorBoxes = route;
  movies_.errorBoxes = route;
}

CGameMode* ClientObjects::RunningGameMode() const {
  return shell_ ? dynamic_cast<CGameMode*>(shell_->modes.GetGameMode()) : nullptr;
}

GameModeContext ClientObjects::GameContext() {
  GameModeContext context{
      WorldContext{&resourceMgr_, &worldRenderer_, &worldServices_, models_.get(),
                   ObjectContext{&serials_, &resourceMgr_, state_.get(), nullptr, nullptr,
                                 &actorServices_}},
      *replayLink_, *session_, gameWindows_, *mapPackets_, managers_->Scheduler(), &mapPackets_->Port<WindowsPort>(),
      &mapPackets_->Port<TextsPort>()};
  context.inputFacts = gameInput_.get();
  context.overlays = overlay_.get();
  slash_->BindFields();
  context.slash = slash_.get();
  context.play = gamePlay_.get();
  context.requests = gameRequests_.get();
  context.frame = gameFrame_.get();
  return context;
}
