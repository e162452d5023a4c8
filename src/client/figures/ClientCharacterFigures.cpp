/*
 * Draws character figures into windows and supplies what the character windows need to know about
 * the player's look, worn headgear, window effects and screen size. Figures go one of two ways:
 * DrawTargetFigure renders sprite quads itself and adds them to the window, while DrawWindowFigure
 * passes the look on to the shared window drawing. Window effects live on a stage that is created
 * by the first launch and then drained through WindowEffectQuads. The collaborators are fetched
 * through callables at each use, and a missing one leads to no drawing, an empty result or a
 * default.
 */
#include "client/figures/ClientCharacterFigures.h"

#include <cstdio>

#include "3dlib/Renderer.h"
#include "client/ClientObjects.h"
#include "client/login/ClientLoginWindows.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/WindowEffectStage.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "world/actors/Pc.h"
#include "world/sprites/CharacterRender.h"
#include "world/view/World.h"
#include "world/view/View.h"

namespace {

// The headgear locations of the costume records and their slots.
int CostumeSlotOf(int32_t location) {
  // The values are sums of 1024, 2048 and 4096. Any sum with 1024 goes to slot 8, otherwise one
  // with 2048 goes to slot 9, and 4096 alone goes to slot 0; thus 6144 (4096 + 2048) gives 9.
  // Other locations give -1, which the caller skips.
  switch (location) {
    case 4096: return 0;
    case 1024: case 5120: case 3072: case 7168: return 8;
    case 2048: case 6144: return 9;
    default: return -1;
  }
}

}  // namespace

ClientCharacterFigures::ClientCharacterFigures(CClientState& state, std::function<CGameMode*()> game,
                                               std::function<const CharacterLooks*()> looks,
                                               std::function<LayerFiles*()> files,
                                               std::function<CRenderer*()> renderer,
                                               std::function<CEffectMgr*()> effects)
    : state_(state), game_(std::move(game)), looks_(std::move(looks)), files_(std::move(files)),
      renderer_(std::move(renderer)), effects_(std::move(effects)) {}

// Defined here, where WindowEffectStage is a complete type, because destroying the owned stage
// needs its definition.
ClientCharacterFigures::~ClientCharacterFigures() = default;

void ClientCharacterFigures::DrawTargetFigure(UIWindow& window, const ui::FigureLook& look, int action, int motion) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  LayerFiles* files = files_ ? files_() : nullptr;
  if (!looks || !files) return;
  CCharacterRender render(window.GetWidth(), window.GetHeight());
  render.job = look.job;
  render.race = look.race;
  render.sex = look.sex;
  render.head = look.head;
  render.bodyPalette = look.bodyPalette;
  render.headPalette = look.headPalette;
  render.headgear1 = look.headgearLower;
  render.headgear2 = look.headgearUpper;
  render.headgear3 = look.headgearMiddle;
  render.alternateBody = look.alternateBody;
  render.bodyStyle = look.bodyStyle;
  render.action = action;
  render.motion = motion;
  render.SetRobe(*looks, look.garment);
  CharacterRenderScene scene;
  CGameMode* game = game_ ? game_() : nullptr;
  // Only the presence of a world is recorded, not the world itself.
  scene.world = game && game->World();
  // The depth steps follow the game camera's distance and latitude.
  if (const CView* view = game ? game->View() : nullptr) {
    scene.gameCameraDistance = view->distance;
    scene.gameView = true;
    scene.gameLatitude = view->latitude;
  }
  if (CRenderer* renderer = renderer_ ? renderer_() : nullptr)
    scene.perspectiveScale = renderer->GetPerspectiveScale(1.0f / render.cameraDistance);
  // The garment follows the body's last quad: a first pass finds it.
  render.RenderToTarget(*looks, *files, scene);
  // Keeps only the window's alpha in the top byte, ready to be compared with each quad's masked
  // alpha.
  const uint32_t alpha = window.UpdateAlpha() & 0xFF000000u;
  for (const CharacterRenderQuad& q : render.RenderToTarget(*looks, *files, scene)) {
    // Keeps the quad's colour and takes the lower of the two alphas, so a fading window fades its
    // figure but never makes a translucent quad more opaque: window alpha 0x80 over quad
    // 0xFF112233 gives 0x80112233.
    const uint32_t colour = (q.colour & 0x00FFFFFFu) | (alpha < (q.colour & 0xFF000000u) ? alpha : q.colour & 0xFF000000u);
    window.AddSpriteQuad(static_cast<int>(q.drawX), static_cast<int>(q.drawY), q.image, q.clip, q.zoom, q.angle,
                         colour, q.palette, 1.0f);
  }
}

void ClientCharacterFigures::DrawWindowFigure(UIWindow& window, const ui::FigureLook& look, int x, int y, int action,
                                              int motion) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  LayerFiles* files = files_ ? files_() : nullptr;
  if (!looks || !files) return;
  ui::WindowCharacterLook l;
  l.sex = look.sex;
  l.job = look.job;
  l.bodyStyle = look.bodyStyle;
  l.head = look.head;
  l.headgearLower = look.headgearLower;
  l.headgearUpper = look.headgearUpper;
  l.headgearMiddle = look.headgearMiddle;
  l.garment = look.garment;
  l.alternateBody = look.alternateBody;
  l.bodyPalette = look.bodyPalette;
  l.headPalette = look.headPalette;
  l.action = action;
  l.motion = motion;
  // The player's own sex is passed separately from the figure's sex in the look, since the two may
  // differ.
  DrawWindowCharacter(window, *looks, *files, l, state_.GetSex(), x, y, 1);
}

bool ClientCharacterFigures::LaunchWindowEffect(int effectId) {
  // Tests the accessor and then the manager it returns; without a manager no stage is made.
  if (!effects_ || !effects_()) return false;
  // The stage keeps the window's camera: the renderer's defaults.
  if (!stage_) stage_ = std::make_unique<WindowEffectStage>(effects_);
  return stage_->Launch(effectId, C3dVector(0.0f, 0.0f, 0.0f)) != nullptr;
}

void ClientCharacterFigures::RemoveWindowEffects() {
  if (stage_) stage_->RemoveAll();
}

std::vector<RenderPrimQuad> ClientCharacterFigures::WindowEffectQuads() {
  if (!stage_) return {};
  // Without a game mode the effect manager's frame does not run: the stage runs its own.
  if (!(game_ && game_()) && stage_->Running() > 0) stage_->Step();
  return stage_->TakeQuads();
}

bool ClientCharacterFigures::GameWorld() {
  CGameMode* game = game_ ? game_() : nullptr;
  return game && game->World();
}

bool ClientCharacterFigures::PlayerLook(ui::FigureLook* out) {
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  // The figure is the player's own character as it stands in the world.
  if (!world || !world->player || !out) return false;
  const state::CharacterRecord& c = state_.Character();
  // The display job fills both fields, so race and job are equal for the player's own figure.
  out->job = out->race = state_.GetDisplayJob();
  out->sex = state_.GetSex();
  out->head = c.head;
  out->bodyPalette = c.bodyPalette;
  out->headPalette = c.headPalette;
  // The views are stored in the order lower, upper, middle, not from top to bottom.
  out->headgearLower = c.headgearViews[0];
  out->headgearUpper = c.headgearViews[1];
  out->headgearMiddle = c.headgearViews[2];
  out->garment = c.garment;
  out->bodyStyle = state_.Character().bodyStyle;
  // The riding body is the actor's (its form flag), not the record's.
  const auto* pc = dynamic_cast<const CPc*>(world->player);
  // A player object of another type fails the cast and counts as not riding.
  out->alternateBody = pc && pc->alternateBody ? 1 : 0;
  return true;
}

std::vector<ui::WornHeadgear> ClientCharacterFigures::WornHeadgears() {
  std::vector<ui::WornHeadgear> out;
  const auto& items = state_.Items();
  // These are the same slot numbers CostumeSlotOf returns, so an ordinary and a costume piece can
  // both be listed for one slot; the flag in the second field tells them apart.
  for (int slot : {0, 8, 9}) {
    const ITEM_INSTANCE& item = items.equipSlots[static_cast<size_t>(slot)];
    if (item.GetItemId() != 0) out.push_back({slot, false, ItemView(item.GetItemId()), item.location});
  }
  for (const ITEM_INSTANCE& item : items.specialEquipSlots) {
    // The slot comes from the item's location and not from its position in the array, so costume
    // pieces that are not headgear drop out here.
    const int slot = CostumeSlotOf(item.location);
    if (slot >= 0 && item.GetItemId() != 0) out.push_back({slot, true, ItemView(item.GetItemId()), item.location});
  }
  return out;
}

int32_t ClientCharacterFigures::ItemView(int32_t itemId) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  return looks ? looks->ItemViewId(itemId) : 0;
}

int ClientCharacterFigures::ScreenWidth() {
  CRenderer* renderer = renderer_ ? renderer_() : nullptr;
  // Without a renderer the size falls back to 1024 by 768, so layout code still gets a usable
  // screen.
  return renderer ? renderer->Width() : 1024;
}

int ClientCharacterFigures::ScreenHeight() {
  CRenderer* renderer = renderer_ ? renderer_() : nullptr;
  return renderer ? renderer->Height() : 768;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterCharacterWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       ModesRecord& modes, WindowRegistry& registry) {
  // The state is bound now and must already exist, while looks, files, renderer and effect manager
  // are read through the records at each use, so they may be created or replaced later. Those
  // records have to outlive the returned object.
  auto facts = std::make_unique<ClientCharacterFigures>(
      *services.state_, std::cref(run.runningGame_),
      [&modes]() -> const CharacterLooks* { return modes.characterLooks_.get(); },
      [&modes]() -> LayerFiles* { return modes.layerFiles_.get(); },
      [&run]() -> CRenderer* { return run.renderObjects_.Renderer(); },
      [&services]() -> CEffectMgr* { return services.effects_.Manager(); });
  RegisterCharacterWindows(registry, facts.get());
  return facts;
}
