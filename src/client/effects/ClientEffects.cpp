/*
 * Connects the effect system to the running client: one ports object answers the effects'
 * questions about owners, scene, sound, options, scripts and textures, and another class holds the
 * effect manager, the keyed table and the memory pools. Effects reach the ports through pointers
 * in a shared context, and the world and its sky launch, step and draw effects through the
 * manager. The world, view, renderer, session or scripts may be absent, so the ports answer with a
 * default then. The keyed table is to be loaded before the manager is made, and the pools go
 * before the manager does.
 */
#include "client/effects/ClientEffects.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/Renderer.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/core/Effect.h"
#include "effect/core/MapEffectTool.h"
#include "mode/game/GameModePorts.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "platform/text/CodePage.h"
#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "resource/StrEffectRes.h"
#include "script/LuaBridge.h"
#include "shell/ErrorBox.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/Pc.h"
#include "world/ground/CellSpace.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundObjects.h"
#include "world/view/SmallObjects.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

// Takes a snapshot of an object for the effects. The record is reset first, so nothing of a
// previous owner remains and the fields for actors keep their defaults when the object is a skill
// unit.
void Fill(const CRenderObject& object, EffectOwner& out) {
  out = EffectOwner();
  out.position = object.pos;
  out.isPlayerCharacter = object.isPlayerCharacter != 0;
  out.visible = object.isVisible != 0;
  out.visible2 = object.isShown != 0;
  out.option = object.GetOptionWord();
  out.state = object.state;
  out.facing = object.angle;
  out.direction = object.GetDirection(object.angle);
  out.actionIndex = object.curAction;
  out.sizeChanged = (object.renderFlags & 0x10) != 0;
  // Scaling 1.0 yields the bare size factor, which the effects can multiply their own sizes with.
  out.sizeFactor = object.ApplySizeScale(1.0f);
  out.verticalOffset = object.bobOffset;
  // Body, job, mount, head and sphere values exist on actors alone, and the cell range further
  // down on skill units alone, so the object's real class decides what is filled in.
  if (const auto* actor = dynamic_cast<const CGameActor*>(&object)) {
    out.bodyState = actor->bodyState;
    out.displayJob = actor->GetDisplayJob(-1);
    out.mountKind = actor->GetMountKind();
    out.spriteOverrideJob = actor->GetSpriteOverrideJob();
    out.riding = actor->GetMountFlag() != 0;
    actor->GetHeadOffset(out.headOffsetX, out.headOffsetY);
    out.mountOffset = actor->GetEffectLift();
    out.sphereKind = actor->auraKind;
    out.sphereCount = actor->auraValue;
  }
  if (const auto* unit = dynamic_cast<const CSkill*>(&object)) out.cellRange = unit->range;
}

}  // namespace

bool ClientEffectPorts::IsSpecialDisplayMode() const {
  const CClientState* state = State();
  return state && state->IsSpecialDisplayMode();
}

script::CLuaBridge* ClientEffectPorts::Scripts() const {
  CClientState* state = State();
  return state ? state->m_luaBridge.get() : nullptr;
}

// ---------------------------------------------------------------------------
// The owners

bool ClientEffectPorts::FindOwner(int32_t id, EffectOwner& out) const {
  // The player is looked up by account id before the actors, because the world keeps it in a field
  // of its own. If the id is the player's but there is no player object, the search ends there
  // with false. Actors come before skill units.
  if (!world_) return false;
  if (static_cast<uint32_t>(id) == PlayerId()) {
    if (!world_->player) return false;
    Fill(*world_->player, out);
    return true;
  }
  if (const CGameActor* actor = world_->GetActor(static_cast<uint32_t>(id))) {
    Fill(*actor, out);
    return true;
  }
  if (const CSkill* skill = world_->GetSkill(static_cast<uint32_t>(id))) {
    Fill(*skill, out);
    return true;
  }
  return false;
}

// Uses the same order as FindOwner() but hands out the live object, which the setters below change
// directly. The pointer belongs to the world.
CRenderObject* ClientEffectPorts::FindObject(int32_t id) const {
  if (!world_) return nullptr;
  if (static_cast<uint32_t>(id) == PlayerId()) return world_->player;
  if (CGameActor* actor = world_->GetActor(static_cast<uint32_t>(id))) return actor;
  return world_->GetSkill(static_cast<uint32_t>(id));
}

void ClientEffectPorts::SetOwnerFacing(int32_t id, float degrees) {
  if (CRenderObject* object = FindObject(id)) object->angle = degrees;
}

// After-images are made for player character objects alone; the cast gives null for other classes
// and for an id that is not found. The world takes ownership of the new actor.
bool ClientEffectPorts::AddAfterImage(int32_t id) {
  auto* pc = dynamic_cast<CPc*>(FindObject(id));
  if (!pc || !world_) return false;
  world_->AddActor(std::make_unique<CHalluPC2>(pc->Context(), *pc));
  return true;
}

void ClientEffectPorts::SetOwnerHeight(int32_t id, float y) {
  if (CRenderObject* object = FindObject(id)) object->pos.y = y;
}

// Running copies are ended before the new launch, so renewing leaves one effect instead of
// stacking them. With attach false the call merely removes.
void ClientEffectPorts::RenewCarriedEffect(int32_t id, int32_t effectId, bool attach) {
  auto* carrier = dynamic_cast<CAbleToMakeEffect*>(FindObject(id));
  if (!carrier) return;
  carrier->EndEffectCopies(effectId, nullptr);
  if (attach) carrier->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// True means that an effect was really launched, so a carrier that made none counts as a failure.
bool ClientEffectPorts::CarryKeyedEffect(int32_t id, int32_t effectId, int32_t key) {
  auto* carrier = dynamic_cast<CAbleToMakeEffect*>(FindObject(id));
  return carrier && carrier->LaunchEffectValue(effectId, key) != nullptr;
}

// True says that the object could take the message, not that an effect with this key was running.
bool ClientEffectPorts::StopKeyedEffect(int32_t id, int32_t key, int32_t effectId) {
  auto* carrier = dynamic_cast<CAbleToMakeEffect*>(FindObject(id));
  if (!carrier) return false;
  carrier->SendMsg(carrier, ActorMsg::EndEffectWithValue, key, effectId, 0, 0);
  return true;
}

bool ClientEffectPorts::GroundItemExists(int32_t id) const {
  return world_ && world_->GetItem(static_cast<uint32_t>(id)) != nullptr;
}

GameSession* ClientEffectPorts::Session() const { return sources_.session ? sources_.session->get() : nullptr; }

// Without a session the answer is 0, and the lookups above then treat id 0 as the player's.
uint32_t ClientEffectPorts::PlayerId() const {
  GameSession* session = Session();
  return session ? session->AccountId() : 0;
}

// Before the player object exists, the session's start cell stands in for it: the cell is turned
// into world x and z, and the height is read from the ground at that point. Without ground
// attributes the height keeps its default, and without a world or session the whole vector does.
C3dVector ClientEffectPorts::PlayerPosition() const {
  if (!world_) return C3dVector();
  if (world_->player) return world_->player->pos;
  GameSession* session = Session();
  if (!session) return C3dVector();
  int x = 0, y = 0;
  session->StartCell(x, y);
  C3dVector p;
  world_->CellToWorld(x, y, p.x, p.z);
  if (world_->attr) p.y = world_->attr->GetHeight(p.x, p.z);
  return p;
}

bool ClientEffectPorts::IsPlayerInState3() const {
  CClientState* state = State();
  return state && ::IsPlayerInState3(state->Services().Queries());
}

// ---------------------------------------------------------------------------
// The scene

CRenderer* ClientEffectPorts::Renderer() { return sources_.renderer ? sources_.renderer->Renderer() : nullptr; }

// Points into the current view instead of copying it, so the matrix must not be kept beyond the
// view's life.
const C3dMatrix* ClientEffectPorts::ViewMatrix() const { return view_ ? &view_->view : nullptr; }

float ClientEffectPorts::CameraHeading() const { return view_ ? view_->rotation : 0.0f; }

float ClientEffectPorts::CameraPitch() const { return view_ ? view_->latitude : 0.0f; }

// The ground is tested apart from the world, since a world can exist without one; the answer is
// then false.
bool ClientEffectPorts::CellCorners(int32_t cellX, int32_t cellY, C3dVector out[4]) {
  return world_ && world_->ground && world_->ground->GetAttrCellCorners(cellX, cellY, out);
}

void ClientEffectPorts::DrawCellQuad(const C3dMatrix& view, int32_t cellX, int32_t cellY, uint32_t argb,
                                     CTexture* texture, const float uv[4][2]) {
  if (world_ && world_->ground) world_->ground->RenderCellQuad(view, cellX, cellY, argb, texture, uv);
}

// When the window is not there, x and y are left as the caller set them, so the result has to be
// checked before they are used.
bool ClientEffectPorts::WindowPosition(int32_t windowId, int32_t& x, int32_t& y) {
  UIWindowMgr* windows = sources_.windows ? sources_.windows->get() : nullptr;
  UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr;
  if (!window) return false;
  x = window->GetX();
  y = window->GetY();
  return true;
}

// A colour whose top byte, the alpha, is 0 would draw nothing and is dropped early. The corners
// run left to right on the upper edge and then on the lower one, not around the rectangle: x 10, y
// 20, width 100 and height 50 give (10,20), (110,20), (10,70), (110,70).
void ClientEffectPorts::DrawScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) {
  CRenderer* renderer = Renderer();
  if (!renderer || (argb >> 24) == 0) return;
  RenderPrimQuad* q = renderer->NewQuad();
  const float xs[4] = {float(x), float(x + width), float(x), float(x + width)};
  const float ys[4] = {float(y), float(y), float(y + height), float(y + height)};
  for (int k = 0; k < 4; ++k) {
    q->quad[k].x = xs[k];
    q->quad[k].y = ys[k];
    // The corners are already screen positions, so depth is 0 and the reciprocal w is 1, which
    // leaves them without perspective.
    q->quad[k].z = 0.0f;
    q->quad[k].rhw = 1.0f;
    q->quad[k].diffuse = argb;
  }
  q->srcBlend = 5;
  q->destBlend = 6;
  renderer->AddPrim(q, 517);
}

// Lets an effect face another way than the camera: the view works out a matrix for the given
// rotation, and out is written when there is a view.
bool ClientEffectPorts::ViewMatrixForRotation(float rotation, C3dMatrix& out) const {
  if (!view_) return false;
  out = view_->GetViewForRotation(rotation);
  return true;
}

// Ground that is not loaded counts as height 0, so a caller cannot tell it from flat ground at 0.
// WorldToCell() below does report the difference.
float ClientEffectPorts::GroundHeight(float x, float z) const {
  return world_ && world_->attr ? world_->attr->GetHeight(x, z) : 0.0f;
}

bool ClientEffectPorts::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
  if (!world_ || !world_->attr) return false;
  const CellPos cell = CellSpace(world_->attr).WorldToCell(x, z);
  cellX = cell.x;
  cellY = cell.y;
  return true;
}

std::string ClientEffectPorts::MapName() const { return world_ ? world_->MapName() : std::string(); }

// ---------------------------------------------------------------------------
// Sound

void ClientEffectPorts::PlayWave(const std::string& wave, float x, float y, float z) {
  if (CSoundMgr* sound = sources_.sound ? sources_.sound->Manager() : nullptr) sound->PlayWave(wave, x, y, z, 250, 40, 1.0f);
}

void ClientEffectPorts::ShakeCamera() {
  // The game mode's message 122 with the shake strengths of a 650 ms shake,
  // while the camera-shake option is on.
  const CClientState* state = State();
  // Before the client state exists, the default of a fresh options record decides, so the default
  // value is kept in one place.
  const int32_t shake = state ? state->Options().effects.cameraShake : EffectOptions{}.cameraShake;
  if (view_ && shake != 0) view_->StartShake(1, 0, 1.0f, 0.24f, 0.2f);
}

// ---------------------------------------------------------------------------
// Settings and scripts

bool ClientEffectPorts::EffectsShown() const {
  // Without a renderer the effects count as shown; the option can hide them once there is one to
  // ask.
  CRenderer* renderer = sources_.renderer ? sources_.renderer->Renderer() : nullptr;
  return !renderer || renderer->AskEffectsOption();
}

int ClientEffectPorts::MinEffectOption() const {
  const CClientState* state = State();
  // 0 or 1, whatever a saved options file held.
  const int32_t option = state ? state->Options().effects.minEffectOption : EffectOptions{}.minEffectOption;
  // The value is used as a two-way choice, so a stored 2 or -1 becomes 1.
  return option != 0 ? 1 : 0;
}

// Shown is the default while there is no client state; afterwards any value but 0 shows it.
bool ClientEffectPorts::MableShown() const {
  const CClientState* state = State();
  return !state || state->Options().effects.mableShown != 0;
}

// In the format string the letters before ">" are the arguments and those after it the results:
// here a number goes in and a boolean comes out. A failed call answers false, whatever the result
// variable holds.
bool ClientEffectPorts::IsForceRenderEffect(int32_t type) {
  bool forced = false;
  script::CLuaBridge* scripts = Scripts();
  if (!scripts || !scripts->Call("IsForceRenderEffect", "d>b", type, &forced)) return false;
  return forced;
}

// The count starts at 0, so without scripts there are no hat effects to mark in CreateManager().
int ClientEffectPorts::HatEffectTableSize() {
  int count = 0;
  if (script::CLuaBridge* scripts = Scripts()) scripts->Call("GetTableSizeForC", "s>d", "hatEffectTable", &count);
  return count;
}

// An empty name from the script counts as no entry. The text is read into a local first, so the
// caller's name changes on success alone.
bool ClientEffectPorts::GetHatEfResName(int32_t index, std::string& name) {
  script::CLuaBridge* scripts = Scripts();
  std::string text;
  if (!scripts || !scripts->Call("GetHatEfResName", "d>s", index, &text) || text.empty()) return false;
  name = text;
  return true;
}

// The preset is the answer while there are no scripts, so each caller chooses which way its flag
// falls. The result of the call itself is not looked at.
bool ClientEffectPorts::HatFlag(const char* function, int32_t index, bool preset) {
  bool value = preset;
  if (script::CLuaBridge* scripts = Scripts()) scripts->Call(function, "d>b", index, &value);
  return value;
}

double ClientEffectPorts::GetHatEfPosX(int32_t index) {
  double value = 0.0;
  if (script::CLuaBridge* scripts = Scripts()) scripts->Call("GetHatEfPosX", "d>l", index, &value);
  return value;
}

int32_t ClientEffectPorts::GetHatEfPos(int32_t index) {
  int value = 0;
  if (script::CLuaBridge* scripts = Scripts()) scripts->Call("GetHatEfPos", "d>d", index, &value);
  return value;
}

// ---------------------------------------------------------------------------
// Resources

CEZeffectRes* ClientEffectPorts::GetStr(const std::string& name) {
  // An empty name is turned away here, before the resource manager is asked to load anything.
  return sources_.resources && !name.empty() ? sources_.resources->GetAs<CEZeffectRes>(name.c_str()) : nullptr;
}

bool ClientEffectPorts::Exists(const std::string& name) {
  return sources_.resources && sources_.resources->IsExistStr(name);
}

CTexture* ClientEffectPorts::TextureOf(ModelTexture* texture) {
  return sources_.renderer ? sources_.renderer->ModelTextureOf(texture) : nullptr;
}

CTexture* ClientEffectPorts::GetTexture(const char* name) {
  return sources_.renderer ? sources_.renderer->GetTexture(name) : nullptr;
}

CSprRes* ClientEffectPorts::GetSpr(const char* name) {
  return sources_.resources ? sources_.resources->GetAs<CSprRes>(name) : nullptr;
}

CActRes* ClientEffectPorts::GetAct(const char* name) {
  return sources_.resources ? sources_.resources->GetAs<CActRes>(name) : nullptr;
}

// Finds the texture that holds a sprite image and the part of it to draw, as left, top, right and
// bottom in texture coordinates. An image with a texture of its own is used directly; the rest
// share the renderer's atlas.
CTexture* ClientEffectPorts::SpriteImage(const SprImage* image, const uint32_t* palette, float rect[4]) {
  if (!image) return nullptr;
  if (image->texture) {
    CTexture* own = TextureOfResTexture(image->texture.get());
    // A texture of size 0 is passed over, which keeps the divisions below from dividing by zero,
    // and the image goes to the atlas instead.
    if (own && own->textureWidth && own->textureHeight) {
      rect[0] = 0.0f, rect[1] = 0.0f;
      // The image may fill just part of its texture: 96 pixels of image in a 128 pixel wide
      // texture end at 0.75.
      rect[2] = static_cast<float>(own->imageWidth) / static_cast<float>(own->textureWidth);
      rect[3] = static_cast<float>(own->imageHeight) / static_cast<float>(own->textureHeight);
      return own;
    }
  }
  CRenderer* renderer = Renderer();
  if (!renderer) return nullptr;
  AtlasCell cell;
  // The image is put into the atlas once and found there on later calls. The palette goes into
  // both calls with it, and whichever call succeeds fills the cell.
  CTexture* texture = renderer->Atlas().Find(image, palette, &cell);
  if (!texture) texture = renderer->Atlas().Insert(image, palette, &cell);
  rect[0] = cell.uMin, rect[1] = cell.vMin, rect[2] = cell.uMax, rect[3] = cell.vMax;
  return texture;
}

int ClientEffectPorts::Next() { return platform::Rand(); }

uint32_t ClientEffectPorts::NowMs() const { return platform::GetTickMs(); }

// ---------------------------------------------------------------------------
// The manager and the pools

ClientEffects::ClientEffects(ClientEffectSources sources) : frameEnd_(sources.frameEnd), ports_(std::move(sources)) {
  // The one ports object serves all these roles, and the context keeps plain pointers to it and to
  // the keyed table. Both are members, so this object must stay at its address while effects use
  // the context.
  context_.owners = &ports_;
  context_.scene = &ports_;
  context_.audio = &ports_;
  context_.settings = &ports_;
  context_.assets = &ports_;
  context_.random = &ports_;
  context_.clock = &ports_;
  context_.keyedStr = &keyed_;
}

// The pools go first because DestroyPools() still needs the manager to clear the running effects.
ClientEffects::~ClientEffects() {
  DestroyPools();
  DestroyManager();
}

// A second call answers false and leaves the first manager running.
bool ClientEffects::CreateManager() {
  if (manager_) return false;
  // The start-up tables have loaded: the hat effects last 999 frames.
  ports_.Durations().MarkHatEffects(ports_.HatEffectTableSize());
  // The ids of the keyed rows are handed over at this point, so the keyed table has to be loaded
  // before; rows loaded later are not in this list.
  manager_ = CEffectMgr::Create(context_, keyed_.GetAllEffectIds());
  if (!manager_) return false;
  if (frameEnd_) {
    // Effects marked as deleted are flushed at the end of the frame. The previous hook is kept
    // aside and not called from the new one; it takes over again in DestroyManager().
    previousFrameEndHook_ = frameEnd_->Set([this] {
      if (manager_) manager_->FlushDeleted();
    });
    hookInstalled_ = true;
  }
  return true;
}

void ClientEffects::DestroyManager() {
  // The old hook is put back before the manager goes, so the frame end no longer calls into this
  // object. The flag keeps a second call from installing the emptied hook, and it is false
  // whenever there was no frame end to hook into.
  if (hookInstalled_) {
    frameEnd_->Set(std::move(previousFrameEndHook_));
    hookInstalled_ = false;
  }
  manager_.reset();
}

namespace {

// The rows are played by their ids; the skill actions look them up by key.
bool SayKeyedRows(bool loaded, const CEZ2STREffectMgr& table) {
  // The line goes out for a loaded table with rows; an empty or failed table is passed on silently
  // through the unchanged result.
  if (loaded && table.Size() != 0) std::fprintf(stderr, "effects: %zu keyed .str rows are ready\n", table.Size());
  return loaded;
}

}  // namespace

// The active code page is passed along with the data, so it must be set before the table is
// loaded. The variant below does the same for bytes already in memory.
bool ClientEffects::LoadKeyedTable(CFileMgr& files) {
  return SayKeyedRows(keyed_.Load(files, platform::GetActiveCodePage()), keyed_);
}

bool ClientEffects::LoadKeyedTableFromBytes(const std::vector<uint8_t>& bytes) {
  return SayKeyedRows(keyed_.LoadFromBytes(bytes.data(), bytes.size(), platform::GetActiveCodePage()), keyed_);
}

// Existing pools are kept and the call answers false, as in CreateManager().
bool ClientEffects::CreatePools() {
  if (pools_) return false;
  pools_ = CEffectMemoryMgr::Create(context_);
  return pools_ != nullptr;
}

void ClientEffects::DestroyPools() {
  // Effects still running give their particles back before the pools go.
  if (manager_) manager_->ClearAll();
  pools_.reset();
}

// ---------------------------------------------------------------------------
// The world services

void ClientWorldServices::ShowError(const char* text) {
  // The text is handed over as Korean code page text, whatever language the client runs in.
  ErrorBoxRoute::Or(errorBoxes).Show(text, platform::kMbOk, platform::kCodePageKorean);
}

bool ClientWorldServices::IsEffectTypeRegistered(int type) {
  return effects_.Manager() && effects_.Manager()->IsEffectTypeRegistered(type);
}

// Launches at a fixed place in the world; true means the manager exists and really made an effect.
bool ClientWorldServices::LaunchEffect(int type, const C3dVector& p) {
  return effects_.Manager() && effects_.Manager()->LaunchEffect(0, type, p.x, p.y, p.z, 0, -1, false, 0) != nullptr;
}

// This and the two calls below do nothing while there is no manager, so the world can run its
// frames before effects are ready.
void ClientWorldServices::RemoveAllEffects() {
  if (effects_.Manager()) effects_.Manager()->ClearAll();
}

void ClientWorldServices::ProcessEffects() {
  if (effects_.Manager()) effects_.Manager()->Process();
}

void ClientWorldServices::RenderEffects() {
  if (effects_.Manager()) effects_.Manager()->Render();
}

std::unique_ptr<CGameObject> ClientWorldServices::MakeEffectMaker(const RSW_EFFECT& record,
                                                                  const ObjectContext& context) {
  // The maker is built empty and takes its values from the map record through the SetUp message,
  // so it must not be handed out before that message is sent. The caller owns the result.
  auto maker = std::make_unique<CEffectMaker>(context);
  maker->SendMsg(nullptr, ActorMsg::SetUp, RecordParam(&record), 0, 0, 0);
  return maker;
}

std::unique_ptr<CGameObject> ClientWorldServices::MakeSoundMaker(const RSW_SOUND& record,
                                                                 const ObjectContext& context) {
  // Set up the same way as the effect maker, but from the map's sound record.
  auto maker = std::make_unique<CSoundMaker>(context);
  maker->SendMsg(nullptr, ActorMsg::SetUp, RecordParam(&record), 0, 0, 0);
  return maker;
}

namespace {

// The effect tool's calls on the client state's script bridge.
class BridgeEffectToolScript : public EffectToolScript {
 public:
  // Holds a reference to the bridge and owns nothing, so it must not outlive the client state's
  // scripts.
  explicit BridgeEffectToolScript(script::CLuaBridge& bridge) : bridge_(bridge) {}
  bool IsExistValue(const std::string& name) override {
    bool exists = false;
    // A failed call and a script that answers false both mean that the value does not exist.
    return bridge_.Call("IsExistValue", "s>b", name, &exists) && exists;
  }
  bool GetValue(const std::string& name, int32_t& value) override {
    return bridge_.Call("GetValue", "s>d", name, &value);
  }
  bool CallReader(const char* function, const std::string& name) override {
    // The format has no ">" and so no results; the answer tells whether the call went through, not
    // what the reader found.
    return bridge_.Call(function, "s", name);
  }
  bool LoadFile(const std::string& name) override { return bridge_.LoadFile(name, true, false); }

 private:
  script::CLuaBridge& bridge_;
};

}  // namespace

// Without a sound manager the mode is 0.
int ClientWorldServices::SoundMode() {
  CSoundMgr* sound = sound_.Manager();
  return sound ? sound->SoundModeSetting() : 0;
}

void ClientWorldServices::LoadMapEffectScript(const std::string& mapName) {
  script::CLuaBridge* bridge = effects_.Scripts();
  // Both the manager and the scripts are needed; if either is absent, the map is left without its
  // scripted effects and nothing is reported.
  if (!effects_.Manager() || !bridge) return;
  // The adapter lives on the stack for this one call, which is long enough because the tool is
  // applied before the function returns.
  BridgeEffectToolScript calls(*bridge);
  ApplyMapEffectTool(*effects_.Manager(), calls, mapName);
}

// --- the map's sky ---

void ClientSkyServices::SetClearColor(uint32_t argb) {
  if (CRenderer* renderer = renderer_.Renderer()) renderer->SetClearColor(argb);
}

void ClientSkyServices::StartWeather(int kind) {
  // The weather is started by a callback set from outside; while none is set the request is
  // dropped.
  if (startWeather) startWeather(kind);
}

// Launches a cloud through the manager and then replaces its values with the map's. The answer is
// false when no effect was made.
bool ClientSkyServices::LaunchCloud(const C3dVector& position, const CloudParams& params) {
  CEffectMgr* manager = effects_.Manager();
  CEffect* effect =
      manager ? manager->LaunchEffect(0, effect_ids::kCloud, position.x, position.y, position.z, 0, -1, false, 0)
              : nullptr;
  auto* cloud = dynamic_cast<CCloud*>(effect);
  // An effect of another class still counts as launched, but it has no cloud fields to fill, so
  // the parameters are left out.
  if (!cloud) return effect != nullptr;
  // The values of the map's cloud table, in the order the sky script answers them.
  cloud->cullDistance = params.first;
  for (int k = 0; k < 3; ++k) cloud->cloudColor[k] = params.bytes[k];
  cloud->sizeBase = params.floats[0];
  cloud->sizeRange = params.floats[1];
  cloud->pulseAmount = params.floats[2];
  cloud->fadeInFrames = params.ints[0];
  cloud->fadeInRange = params.ints[1];
  cloud->fadeInStep = params.float11;
  cloud->fadeOutFrames = params.ints[2];
  cloud->fadeOutRange = params.ints[3];
  cloud->fadeOutStep = params.float14;
  cloud->rangeY = params.float16;
  cloud->rangeX = params.spacingX;
  cloud->rangeZ = params.spacingZ;
  // The restart comes after all the fields are set, so the cloud begins again with the map's
  // values; a field set below this line would miss it.
  cloud->Restart();
  return true;
}
