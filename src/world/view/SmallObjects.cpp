/*
 * Runs the corpses, sound sources and actor copies of the world's object list through one cycle: a
 * constructor or set-up message fills the object, OnProcess advances it and returns false once it
 * is finished, and Render draws it. The copies take look and pose in their constructors, after
 * which messages change tint, alpha and fade step. Fading works on the packed colour word, so the
 * alpha and the step that a message sets decide how many OnProcess calls a copy lasts. Only the
 * player copies look their source up again, for its shrink flag. The sound source draws nothing
 * and stays in the list, measuring the player's distance on each pass.
 */
#include "world/view/SmallObjects.h"

#include <cmath>
#include <cstring>

#include "platform/Clock.h"
#include "resource/WorldRes.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

// Alpha in the top byte makes an unsigned comparison of two words a comparison of alpha first,
// which the fade tests rely on. Alpha 180 with colour 255, 55, 55 packs to 0xB4FF3737.
uint32_t ColourWord(const CRenderObject& o) {
  return (static_cast<uint32_t>(o.colorA) << 24) | (static_cast<uint32_t>(o.colorR) << 16) |
         (static_cast<uint32_t>(o.colorG) << 8) | o.colorB;
}

void SetColourWord(CRenderObject& o, uint32_t colour) {
  o.colorA = static_cast<uint8_t>(colour >> 24);
  o.colorR = static_cast<uint8_t>(colour >> 16);
  o.colorG = static_cast<uint8_t>(colour >> 8);
  o.colorB = static_cast<uint8_t>(colour);
}

namespace {

// What a copy takes of its source's render record with the pose: the action
// and motion whose frame sounds were last played and the named-palette switch
// beside the frame; the lying byte and the flat byte that choose how its
// quads are sorted; the flash byte (the flash colour stays the copy's own).
void CopyPoseState(CRenderObject& copy, const CRenderObject& s) {
  copy.soundAction = s.soundAction;
  copy.soundMotion = s.soundMotion;
  copy.usePaletteName = s.usePaletteName;
  copy.perspectiveDepth = s.perspectiveDepth;
  copy.isFlat = s.isFlat;
  copy.useForcedColor = s.useForcedColor;
}

}  // namespace

// ---------------------------------------------------------------------------
// Corpses

CCorpse::CCorpse(const ObjectContext& context) : CRenderObject(context) {
  isVisible = 1;
  perspectiveDepth = 1;  // lies on the ground like the dead actor it replaces
  motionStartTime = platform::GetTickMs();
}

void CCorpse::SetUp(const CorpseRequest& r) {
  pos = r.position;
  SetActRes(r.actName.c_str());
  SetSprRes(r.sprName.c_str());
  // The request's action is the base to which OnProcess adds the direction, so curAction and
  // curMotion hold the request's values only until the first OnProcess.
  baseAction = curAction = r.action;
  curMotion = r.motion;
  angle = r.angle;
  // A class id of zero or less leaves the one the object already has.
  if (r.classId > 0) classId = r.classId;
  extraScale = r.size;
}

// Holds the last frame of the action while alpha falls by one per elapsed tick: 155 is left at t =
// 100, and at 255 the corpse ends.
bool CCorpse::OnProcess() {
  const float t = GetElapsedTicks();
  curAction = GetDirection(angle) + baseAction;
  curMotion = MotionCount(curAction) - 1;
  // An action without motions gives a count of 0 and so frame -1, which is raised to 0.
  if (curMotion < 0) curMotion = 0;
  if (t >= 255.0f) return false;
  SetArgb(static_cast<int>(255.0f - t), -1, -1, -1);
  return true;
}

void CCorpse::Render(const C3dMatrix& view) {
  if (!isVisible) return;
  DrawGroundShadow(view, zoom);
  RenderSprite(view, 0, extraScale);
}

// ---------------------------------------------------------------------------
// Sound sources

CSoundMaker::CSoundMaker(const ObjectContext& context) : CRenderObject(context) {
  // Diagonal of the default 3 by 3 area (9 + 9); the set-up message replaces it.
  diagonal = std::sqrt(18.0f);
  lastPlayTime = platform::GetTickMs() - 4000;
  isVisible = 0;
}

void CSoundMaker::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                          int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message != ActorMsg::SetUp) {
    CRenderObject::SendMsg(sender, msg, par1, par2, par3, par4);
    return;
  }
  const RSW_SOUND* r = RecordOf<const RSW_SOUND>(par1);
  // Without a record the source keeps its defaults.
  if (!r) return;
  waveName = r->waveName;
  pos = r->position;
  volume = r->volume;
  areaWidth = r->width;
  areaHeight = r->height;
  range = r->range;
  diagonal = std::sqrt(static_cast<float>(areaWidth * areaWidth + areaHeight * areaHeight));
  // The record's cycle is in seconds and the clock in milliseconds: 2.5 becomes 2500.
  cycle = static_cast<int32_t>(std::lround(r->cycle * 1000.0f));
  // Backdating by a full cycle makes the first play due as soon as the clock moves on, instead of
  // one cycle after loading.
  lastPlayTime = platform::GetTickMs() - static_cast<uint32_t>(cycle);
}

// Follows the ray from the centre to (px, pz) until it meets a side of the area. With the centre
// at 0, 0, width 20 and height 10, a point at (40, 10) has slope 0.25 and gives (10, 2.5); one at
// (10, 40) has slope 4 and gives (1.25, 5). The width must not be zero, which OnProcess checks
// before calling.
void CSoundMaker::EdgePoint(float px, float pz, float& ex, float& ez) const {
  float dx = px - pos.x;
  const float dz = pz - pos.z;
  const float sx = dx < 0.0f ? -1.0f : 1.0f;
  const float sz = dz < 0.0f ? -1.0f : 1.0f;
  // A point straight above or below the centre would divide by zero; the small replacement keeps
  // the sign, so the ray stays on its side.
  if (std::fabs(dx) < 0.001f) dx = sx * 0.001f;
  float slope = dz / dx;
  const float width = static_cast<float>(areaWidth), height = static_cast<float>(areaHeight);
  // A slope no steeper than the area's own diagonal leaves through the left or right side, a
  // steeper one through the top or bottom.
  if (height / width >= std::fabs(slope)) {
    ex = pos.x + sx * width / 2.0f;
    ez = pos.z + slope * sx * width / 2.0f;
  } else {
    // Reached with so small a slope only when the area is extremely flat; the limit keeps the
    // division below finite.
    if (std::fabs(slope) < 0.001f) slope = slope < 0.0f ? -0.001f : 0.001f;
    ex = pos.x + (sz * height / 2.0f) / slope;
    ez = pos.z + sz * height / 2.0f;
  }
}

bool CSoundMaker::OnProcess() {
  const CWorld* world = context_.world;
  if (areaWidth == 0 || !world || !world->player) return true;
  const C3dVector player = world->player->pos;
  // A coarse test on the distance to the centre, which spares distant sources the edge
  // calculation.
  if (GetDistance2D(player.x, player.z) - (diagonal + range) > 130.0f) return true;
  float ex = 0.0f, ez = 0.0f;
  EdgePoint(player.x, player.z, ex, ez);
  const float toEdge = std::sqrt((player.x - ex) * (player.x - ex) + (player.z - ez) * (player.z - ez));
  if (toEdge - range > 75.0f || waveName.empty()) return true;
  const uint32_t now = platform::GetTickMs();
  if (!(now > lastPlayTime + static_cast<uint32_t>(cycle))) return true;
  // The cycle restarts even when there is no sound player, so the wait runs the same either way.
  lastPlayTime = now;
  ActorSounds* sounds = context_.actors ? context_.actors->sounds : nullptr;
  // The wave is placed relative to the player, at the point of the edge facing them and not at the
  // centre. Both distances lose their fraction: a range of 100 passes 100 and 16.
  if (sounds)
    sounds->PlayWave(waveName.c_str(), C3dVector(ex - player.x, 0.0f, ez - player.z),
                     static_cast<float>(static_cast<int>(range)), static_cast<float>(static_cast<int>(range / 6.0f)),
                     volume);
  return true;
}

// ---------------------------------------------------------------------------
// Copies of a player character

CPcCopy::CPcCopy(const ObjectContext& context, const CPc& s) : CPc(context) {
  SetSex(s.sex);
  SetJob(s.GetDisplayJob());
  SetAlternateBody(s.alternateBody != 0);
  // A negative override job means there is none, so the displayed job set above stands.
  if (s.GetSpriteOverrideJob() >= 0) SetForcedOverrideJob(s.GetSpriteOverrideJob());
  pos = s.pos;
  screenScale = s.screenScale;
  zoom = s.zoom;
  baseAction = s.baseAction;
  curAction = s.curAction;
  curMotion = s.curMotion;
  if (const char* act = s.GetActName()) SetActRes(act);
  CopyPoseState(*this, s);
  SetBodyPalette(0);
  SetBodyPalette(s.bodyColour);
  headPalette = s.headPalette;
  option = s.GetOptionWord();
  headPalettePath = s.headPalettePath;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    SetLayerAct(layer, s.LayerActName(layer));
    SetLayerSpr(layer, s.LayerSprName(layer));
  }
  imfName = s.imfName;
  guildId = s.GetGuildId();
  gid = s.gid;
  // Key for FindSource. It equals the copy's own gid, which is why the lookup there has to rule
  // out the copy itself.
  sourceId = static_cast<uint32_t>(s.gid);
  bodyPalettePath = s.bodyPalettePath;
  extraValue = 0;
  // One alpha step of 16 in the top byte; a tint or fade message replaces it.
  fadeStep = 16u << 24;
  robe = 0;
  // The robe and the three accessories are left off the copy, whatever the source wears.
  accessory1 = accessory2 = accessory3 = 0;
  isVisible = 1;
  drawShadow = 0;
  motionStartTime = platform::GetTickMs();
}

CGameActor* CPcCopy::FindSource() const {
  const CWorld* world = context_.world;
  if (!world) return nullptr;
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  CGameActor* source = world->GetActorOrPlayer(sourceId, client ? client->PlayerAccountId() : 0);
  // The copy itself carries the source's id; it is never its own source.
  return source == this ? nullptr : source;
}

void CPcCopy::CopyRenderFlag() {
  // A shrunk source's copy takes the shrink at its end (half size) at once.
  if (const CGameActor* source = FindSource(); source && (source->renderFlags & 0x10)) {
    // Replaces the copy's other render flags. Nothing here takes the shrink back when the source
    // grows again or disappears.
    renderFlags = 0x10;
    shrinkPhase = 45;
  }
}

// The low three bytes of the step are zero, so subtracting it changes alpha alone, and the
// comparison first prevents a wrap below zero. From alpha 180 with step 8, 22 calls succeed and
// leave 4; the 23rd returns false. A step of 0 never ends the copy.
bool CPcCopy::FadeStep() {
  const uint32_t colour = ColourWord(*this);
  if (colour < fadeStep) return false;
  SetColourWord(*this, colour - fadeStep);
  return true;
}

bool CPcCopy::Hidden() const { return (option & (0x2 | 0x4 | 0x40)) != 0; }

void CPcCopy::TintCopy(int r, int g, int b) {
  SetArgb(180, r, g, b);
  fadeStep = 8u << 24;
}

void CPcCopy::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  switch (message) {
    case ActorMsg::CopyTint:
      TintCopy(static_cast<int>(par1 & 0xFF), static_cast<int>(par2 & 0xFF), static_cast<int>(par3 & 0xFF));
      return;
    case ActorMsg::CopyFade:
      // par1 is a mask on the present alpha, not a new value: 180 with 0xF0 becomes 176, and 0
      // clears it.
      colorA = static_cast<uint8_t>(colorA & static_cast<uint8_t>(par1));
      // Only the low byte of par2 survives the shift, which keeps the step clear of the colour
      // bytes.
      fadeStep = static_cast<uint32_t>(par2) << 24;
      return;
    case ActorMsg::CopyValue: extraValue = static_cast<int32_t>(par1); return;
    case ActorMsg::FreezeMotion: holdMotion = 1; return;
    default: CPc::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

// A hidden copy skips even the projection, while one that is merely not visible or not shown still
// has its screen position updated.
void CPcCopy::RenderCopy(const C3dMatrix& view, int subMode) {
  if (Hidden()) return;
  if (isVisible && isShown) {
    const ActorClient* client = Client();
    if (client && client->IsSpecialCharacterId(static_cast<uint32_t>(gid))) RenderSpecialCharacter(view);
    else if (drawPlain) RenderSprite(view, 0, 0.0f);
    else RenderBodyLayers(view, 1, subMode);
  } else {
    ProjectAndSetScreenPos(view);
  }
}

bool CBlurPC::OnProcess() {
  CopyRenderFlag();
  return FadeStep();
}

bool CPcCopy::OtherAdminOnServiceType4() const {
  const ActorClient* client = Client();
  if (!isVisible || Hidden() || !client || client->ServiceType() != 4) return false;
  const uint32_t id = static_cast<uint32_t>(gid);
  return client->IsAdminAccount(id) && id != client->PlayerAccountId();
}

void CBlurPC::Render(const C3dMatrix& view) {
  if (OtherAdminOnServiceType4()) return;
  RenderCopy(view, 2);
}

CHalluPC::CHalluPC(const ObjectContext& context, const CPc& s) : CPcCopy(context, s) {
  // Keeps the copy from being picked in place of an actor.
  noPick = 1;
  isPickable = 0;
  SetBodyStyle(s.bodyStyle, true);
}

bool CHalluPC::OnProcess() {
  const int32_t n = ++frameCount;
  // Tested on every frame, so a copy whose alpha is already below the step ends before the fade at
  // frame 105 is reached.
  if (ColourWord(*this) < fadeStep) return false;
  if (n == 110) LaunchEffect(793, 0.0f, 0.0f, 0.0f, 0.0f);
  // Fades on every fourth frame from 108 on. A copy tinted to alpha 180 with step 8 takes its 22nd
  // step at frame 192, is left with 4 and ends at frame 193.
  if (n > 105 && n % 4 == 0) SetColourWord(*this, ColourWord(*this) - fadeStep);
  return true;
}

void CHalluPC::Render(const C3dMatrix& view) {
  // The shrink flag is taken here because this class's OnProcess does not do it; it has to precede
  // the drawing to count in the same frame.
  CopyRenderFlag();
  if (OtherAdminOnServiceType4()) return;
  RenderCopy(view, 0);
}

// Fades from the first frame on; frameCount does not delay it as it does in CHalluPC.
bool CHalluPC2::OnProcess() {
  CopyRenderFlag();
  ++frameCount;
  return FadeStep();
}

// Ignores the colours of the message and always tints red.
void CHalluPC2::TintCopy(int, int, int) {
  SetArgb(180, 255, 55, 55);
  fadeStep = 8u << 24;
}

void CHalluPC2::Render(const C3dMatrix& view) {
  if (Hidden()) return;
  if (isVisible && isShown) RenderBodyLayers(view, 1, 1);
  else ProjectAndSetScreenPos(view);
}

// ---------------------------------------------------------------------------
// Copies of other actors, and the plant

CHalluNPC::CHalluNPC(const ObjectContext& context, const CGameActor& s) : CNpc(context) {
  SetSex(s.sex);
  SetJob(s.GetDisplayJob());
  // (The alternate-body flag is a character's: an actor of this kind has none.)
  if (s.GetSpriteOverrideJob() >= 0) SetForcedOverrideJob(s.GetSpriteOverrideJob());
  pos = s.pos;
  screenScale = s.screenScale;
  zoom = s.zoom;
  baseAction = s.baseAction;
  curAction = s.curAction;
  curMotion = s.curMotion;
  if (const char* act = s.GetActName()) SetActRes(act);
  CopyPoseState(*this, s);
  option = s.GetOptionWord();
  // Its own displayed job (the source's sprite-override job when it has one)
  // with the source's sex.
  InitJob(GetDisplayJob(), s.sex, 0);
  guildId = s.GetGuildId();
  // Unlike a player copy this one keeps no id of its source, so later changes to the source do not
  // reach it.
  gid = 0;
  noPick = 1;
  isPickable = 0;
  isVisible = 1;
  drawShadow = 0;
  motionStartTime = platform::GetTickMs();
}

// Same timetable as CHalluPC::OnProcess: full strength at first, then one step on every fourth
// frame from 108.
bool CHalluNPC::OnProcess() {
  const int32_t n = ++frameCount;
  if (ColourWord(*this) < fadeStep) return false;
  if (n == 110) LaunchEffect(793, 0.0f, 0.0f, 0.0f, 0.0f);
  if (n > 105 && n % 4 == 0) SetColourWord(*this, ColourWord(*this) - fadeStep);
  return true;
}

void CHalluNPC::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                        int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  switch (message) {
    case ActorMsg::CopyTint:
      SetArgb(180, static_cast<int>(par1 & 0xFF), static_cast<int>(par2 & 0xFF), static_cast<int>(par3 & 0xFF));
      fadeStep = 8u << 24;
      return;
    case ActorMsg::CopyFade:
      colorA = static_cast<uint8_t>(colorA & static_cast<uint8_t>(par1));
      fadeStep = static_cast<uint32_t>(par2) << 24;
      return;
    case ActorMsg::CopyValue: {
      const uint32_t bits = static_cast<uint32_t>(par1);
      // The message carries the bit pattern of a float in an integer, so the bits are copied and
      // not converted: 0x3F800000 becomes 1.0. CPcCopy keeps the same message's value as an
      // integer.
      std::memcpy(&extraValue, &bits, sizeof(float));
      return;
    }
    case ActorMsg::FreezeMotion: holdMotion = 1; return;
    default: CNpc::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

void CHalluNPC::Render(const C3dMatrix& view) {
  if (option & (0x2 | 0x4 | 0x40)) return;
  if (!isVisible || !isShown) {
    ProjectAndSetScreenPos(view);
    return;
  }
  const int j = GetDisplayJob();
  // Jobs 6017 to 6046, both included, have their own drawing routine.
  if (j >= 6017 && j <= 6046) RenderMercenary(view, j);
  else RenderSprite(view, IsMonsterJobId(j) ? 1 : 0, 0.0f);
}

CHalluPlant::CHalluPlant(const ObjectContext& context) : CNpc(context) {
  // There is no source to copy, so job, pose and scale are fixed values.
  SetSex(0);
  SetJob(1079);
  pos = C3dVector();
  screenScale = 1.0f;
  zoom = 1.0f;
  baseAction = 0;
  curAction = 4;
  curMotion = 0;
  SetActRes("sprite\\몬스터\\blue_plant.act");
  gid = 0;
  noPick = 1;
  isPickable = 0;
  isVisible = 1;
  drawShadow = 0;
}

// Lives by count and not by alpha: true for 60 calls, false on the 61st.
bool CHalluPlant::OnProcess() { return ++frameCount < 61; }

void CHalluPlant::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                          int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  switch (message) {
    case ActorMsg::CopyTint:
      SetArgb(180, static_cast<int>(par1 & 0xFF), static_cast<int>(par2 & 0xFF), static_cast<int>(par3 & 0xFF));
      return;
    // par2 is unused because this object has no fade step.
    case ActorMsg::CopyFade: colorA = static_cast<uint8_t>(colorA & static_cast<uint8_t>(par1)); return;
    case ActorMsg::FreezeMotion: holdMotion = 1; return;
    default: CNpc::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

void CHalluPlant::Render(const C3dMatrix& view) { RenderSprite(view, 1, 0.0f); }
