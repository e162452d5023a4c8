// NPCs, monsters and companions: sprite folders by job, the per-frame work of
// the decorative jobs and of the player's companions (their AI script), and
// the actions of each state. Character NPCs draw through a dressed character.
#include "world/actors/Npc.h"

#include <cstdio>
#include <memory>

#include "platform/Clock.h"
#include "platform/Rand.h"
#include "state/jobs/JobPredicates.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/actors/MercenaryAI.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/sprites/CharacterLooks.h"
#include "3dlib/Renderer.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "world/sprites/CharacterRender.h"
#include "world/view/View.h"
#include "world/view/WorldPorts.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

// Carries the units that are not player characters from message to screen. Messages set up an
// actor's job, sprites, marks and gauges, OnProcess advances it each frame, ChangeState turns a
// state into an action number, and Render draws what those left behind. Job numbers choose the
// branch in nearly every step, so one job range can appear in several methods that have to agree.
// Helpers reached through the object context may be null and are tested before use. The dressed
// variant takes the same messages, but fills a character renderer from the record and draws that
// instead of a single sprite.
bool IsMercenaryJob(int32_t j) { return j >= 6017 && j <= 6046; }

}  // namespace

// The NPC test comes first and wins over the number ranges. A job 6020 named X that is not an NPC
// job gives "인간족\몸통\X.spr" with render job 0, and 6050 gives "homun\X.spr", also with 0. A job
// outside the ranges keeps its own number as the render job. The range 6017 to 6046 is repeated in
// IsMercenaryJob and Render, so a change to it belongs in all three places.
NpcSpriteFiles NpcSpriteFilesForJob(int32_t j, const std::string& name) {
  const char* folder = "몬스터";
  int32_t renderJob = j;
  if (IsNpcJob(j)) {
    folder = "NPC";
  } else if (j >= 6017 && j <= 6046) {
    folder = "인간족\\몸통";
    renderJob = 0;
  } else if ((j >= 6001 && j <= 6016) || (j >= 6047 && j <= 6052)) {
    folder = "homun";
    renderJob = 0;
  }
  NpcSpriteFiles files;
  files.spr = std::string(folder) + "\\" + name + ".spr";
  files.act = std::string(folder) + "\\" + name + ".act";
  files.renderJob = renderJob;
  return files;
}

// Starting the effect clock at creation makes a job 104 NPC wait one full period before OnProcess
// launches its effect.
CNpc::CNpc(const ObjectContext& context) : CGameActor(context) { lastEffectTime = platform::GetTickMs(); }

CNpc::~CNpc() {
  // The mark belongs to the game mode's object list, so it is detached here and not deleted. Its
  // owner pointer is cleared because it may outlive this actor.
  if (questMark_) {
    questMark_->owner = nullptr;
    questMark_->SendMsg(this, ActorMsg::OwnerGone, 0, 0, 0, 0);
  }
  // The window manager owns both gauges, so the mode is asked to close them. Without a mode the
  // pointers are simply dropped.
  if (ActorMode* mode = Mode()) {
    if (companionGauge) mode->PostDeleteWindow(companionGauge);
    if (npcHpGauge) mode->PostDeleteWindow(npcHpGauge);
  }
  companionGauge = npcHpGauge = nullptr;
}

CompanionInfo* CNpc::Companions() const { return context_.actors ? context_.actors->companions : nullptr; }

void CNpc::InitJob(int32_t jobId, int32_t sexValue, int) {
  job = jobId;
  sex = sexValue;
  LoadJobSprites(GetDisplayJob(-1));
}

void CNpc::LoadJobSprites(int32_t j) {
  // The render job id is the class the sprite drawing goes by (champion
  // sizes, the class-565 rules, the pet's class); the shadow takes the job's
  // factor.
  classId = 0;
  if (const CharacterLooks* looks = context_.actors ? context_.actors->looks : nullptr)
    shadowZoom = looks->ShadowFactor(j, false);
  ActorClient* client = Client();
  const NpcSpriteFiles files = NpcSpriteFilesForJob(j, client ? client->JobName(j) : std::string());
  SetSprRes(files.spr.c_str());
  SetActRes(files.act.c_str());
  // Set last, so classId stays 0 while the sprite and act files are being set. Mercenaries and the
  // "homun" jobs end with 0, other units with their job number.
  classId = files.renderJob;
}

// Looks up the world's entry for this id and tests that entry's type, not this object's own
// objectType. With no world or no entry, the job alone decides.
bool CNpc::IsNpcActor(int32_t j) const {
  const CGameActor* seen = context_.world ? context_.world->GetActor(static_cast<uint32_t>(gid)) : nullptr;
  if (seen && (seen->objectType == 1 || seen->objectType == 6 || seen->objectType == 12)) return true;
  return IsNpcJob(j);
}

void CNpc::RegisterStandCell() { CGameActor::RegisterStandCell(); }
void CNpc::UnregisterStandCell() { CGameActor::UnregisterStandCell(); }

void CNpc::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  // A mark being deleted tells its owner, which forgets it.
  if (message == ActorMsg::AttachedObjectGone && sender && sender == questMark_) {
    questMark_ = nullptr;
    questMarkKind = 9999;
    questMarkIcon = 0;
    return;
  }
  // Handled entirely here; the base handler does not see it. The senders in this class pass zeros,
  // which do no harm for the player's own units because UpdateGauges ignores the values for those.
  if (message == ActorMsg::HpGauge) {
    UpdateGauges(par1, par2);
    return;
  }
  // The base handler has to run first: it stores the record's sizes in marks, and Appear then
  // raises them to their minimum.
  CGameActor::SendMsg(sender, msg, par1, par2, par3, par4);
  if (message == ActorMsg::Appear)
    if (const ActorAppearInfo* record = RecordOf<ActorAppearInfo>(par1)) Appear(*record);
}

void CNpc::Appear(const ActorAppearInfo& record) {
  const int32_t* f = record.fields;
  // The invisible jobs are not drawn as a body.
  const int32_t recordJob = f[stand::job];
  // This hides the body only. Render switches on the job before it tests isVisible, so jobs 45 and
  // 111 still get their pick boxes.
  isVisible = recordJob == 45 || recordJob == 104 || recordJob == 111 ? 0 : 1;
  SetGuildInfo(f[stand::guildId], f[stand::emblemVersion]);
  if (recordJob != 10284) return;
  // The area NPC: at least 10 by 10, and its area effect once it is in view,
  // told the three headgear values of the record.
  if (marks.xSize <= 10) marks.xSize = 10;
  if (marks.ySize <= 10) marks.ySize = 10;
  // The flag lets the effect start once per actor. If the actor is not in view yet, the flag stays
  // 0 and a later appear record can still start it. ChangeState uses the same flag for job 45.
  if (areaEffectStarted != 0 || isShown != 1) return;
  areaEffectStarted = 1;
  if (AttachedEffect* area = LaunchEffect(1185, 0, 0, 0, 0))
    area->SendEffectMsg(this, EffectMsg::ColourOverride, f[stand::headgear1], f[stand::headgear2], f[stand::headgear3]);
}

void CNpc::UpdateGauges(int64_t hp, int64_t maxHp) {
  ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  const uint32_t id = static_cast<uint32_t>(gid);
  const CompanionInfo* companions = Companions();
  const ActorClient* client = Client();
  // The player's own units: the pet, the homunculus, the mercenary, the
  // unit of the fourth slot and the summoned units.
  const bool mine = id != 0 && client && client->IsMyCompanionId(id);
  (void)companions;
  // The gauge sits 12 pixels below the position on a 480-line screen, in proportion on others.
  // Multiplying before dividing keeps the precision: 768 lines give 9216 / 480 = 19.
  const int lift = (visuals ? visuals->ScreenHeight() : 480) * 12 / 480;
  // Tested before the type check below, so a unit of type 13 or 14 that is the player's own still
  // gets a gauge. This gauge is given the unit's type and id instead of hit points. It is made on
  // the first message and only moved by later ones.
  if (mine) {
    if (!companionGauge && visuals) {
      companionGauge = visuals->MakeActorWindow(ActorWindowKind::CompanionGauge);
      if (companionGauge) companionGauge->SetCompanion(objectType, id);
    }
    if (companionGauge) companionGauge->Move(screenX - 31, screenY + lift);
    return;
  }
  if (objectType == 13 || objectType == 14) return;
  if (!npcHpGauge && visuals) npcHpGauge = visuals->MakeActorWindow(ActorWindowKind::HpGauge);
  if (!npcHpGauge) return;
  npcHpGauge->SetHp(static_cast<int32_t>(hp), static_cast<int32_t>(maxHp));
  npcHpGauge->Move(screenX - 31, screenY + lift);
}

// Unlike UpdateGauges, this scales the distance with the actor's size on screen, and it runs later
// in the frame, so its position is the one that stays. With screenY 200, a lift of 12 and a scale
// of 1.5, the gauge goes to y 218.
void CNpc::PlaceGauges() {
  if (!companionGauge && !npcHpGauge) return;
  ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  const int lift = (visuals ? visuals->ScreenHeight() : 480) * 12 / 480;
  const int y = ScreenPixel(static_cast<float>(screenY) + static_cast<float>(lift) * screenScale);
  for (ActorWindow* gauge : {companionGauge, npcHpGauge}) {
    if (!gauge) continue;
    gauge->Move(screenX - 31, y);
    gauge->Refresh();
  }
}

void CNpc::RemoveQuestMark() {
  if (questMark_) {
    CMsgEffect* mark = questMark_;
    // The member is cleared before any message goes out, so an answer from the old mark cannot
    // reset the state of a mark made right after it.
    questMark_ = nullptr;
    mark->owner = nullptr;  // it ends on its own next frame; nothing to tell this NPC
    mark->SendMsg(this, ActorMsg::Remove, 0, 0, 0, 0);
  }
  questMarkKind = 9999;
  questMarkIcon = 0;
}

void CNpc::UpdateQuestMark() {
  if (!IsNpcActor(GetDisplayJob())) return;
  NpcMarks* marks = context_.actors ? context_.actors->marks : nullptr;
  int16_t kind = 9999;
  uint16_t icon = 0;
  // A missing provider, no mark for this id and kind 9999 all mean the same: take down whatever is
  // shown.
  if (!marks || !marks->FindQuestMark(static_cast<uint32_t>(gid), kind, icon) || kind == 9999) {
    RemoveQuestMark();
    return;
  }
  // Runs each frame, so an unchanged mark has to be kept; otherwise it would be rebuilt every
  // time.
  if (questMark_ && kind == questMarkKind && icon == questMarkIcon) return;
  RemoveQuestMark();
  // Kinds 0 to 5 become message sprites 36 to 41, and kinds from 6 on start at 60, so 7 gives 61.
  // If no mark is made, questMarkKind is still 9999 and the next frame tries again.
  CMsgEffect* mark = marks->MakeMsgEffect(kind < 6 ? kind + 36 : kind + 54, pos, static_cast<uint32_t>(gid), true);
  if (!mark) return;
  mark->SendMsg(this, ActorMsg::Attach, 0, 0, 0, 0);
  questMark_ = mark;
  questMarkKind = kind;
  questMarkIcon = icon;
}

bool CNpc::IsAIRunning() const { return ai_[0] && ai_[0]->HasState(); }
bool CNpc::IsSecondAIRunning() const { return ai_[1] && ai_[1]->HasState(); }

// Does one step per frame: the first call creates the AI, the next loads its script, and later
// ones tick it. While HasState is false each call tries the load again, which is also how a script
// that was closed after an error comes back.
void CNpc::RunCompanionAi(int kind) {
  std::unique_ptr<CMercenaryAI>& ai = ai_[kind];
  if (!ai) {
    ai = std::make_unique<CMercenaryAI>(kind, context_);
    return;
  }
  if (ai->HasState()) {
    ai->Tick(static_cast<uint32_t>(gid));
    return;
  }
  CompanionInfo* companions = Companions();
  const char* file = kind == 0 ? "AI.lua" : "AI_M.lua";
  if (companions && companions->UserScript(kind)) {
    ai->LoadScript(CMercenaryAI::PrepareUserScript(file).c_str());
  } else {
    ai->LoadScript((std::string("AI\\") + file).c_str());
  }
  // Sent after each load attempt, whatever its result. This is what makes the companion's gauge
  // appear without waiting for a message from elsewhere.
  SendMsg(this, ActorMsg::HpGauge, 0, 0, 0, 0);
}

bool CNpc::OnProcess() {
  // Once the fade-out reports its end, the frame stops here, before scripts, gauges and marks are
  // touched.
  if (!UpdateFadeOut()) return false;
  const int j = GetDisplayJob();
  bool keep = true;
  const uint32_t now = platform::GetTickMs();
  EndHitFlash(*this, now);
  if (j == 45 || j == 139 || j == 10284) {
    // decorative: nothing
  } else if (j == 104) {
    // The effect NPC: its own effect again every x-size seconds.
    if (static_cast<int32_t>(now - (lastEffectTime + static_cast<uint32_t>(XSize()) * 1000u)) > 0) {
      lastEffectTime = now;
      LaunchEffect(EffectValue(), 0, 0, 0, 0);
    }
  } else if (j == 111) {
    ProcessDelayedActions();
    UpdateBalloons();
    keep = ProcessState();
  } else {
    // Stone and ice hold the motion again, whatever let it go since.
    CheckStoneHold();
    UpdateOptionEffects();
    ProcessDelayedActions();
    UpdateBalloons();
    // Brings a tint back by steps of 8 per frame, including the black that Render sets for a
    // silhouette.
    if (colorA != 255 || colorR != 255 || colorG != 255 || colorB != 255) AddArgb(8, 8, 8, 8);
    keep = ProcessState();
  }
  // Pets make no frame sounds, nor do monsters while the player lies dead.
  const ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  if (objectType != 7 && !(objectType == 5 && visuals && visuals->IsPlayerInState3())) PlayFrameSounds();
  // From here on the work is done even if ProcessState returned false; keep is only handed back at
  // the end.
  if (CompanionInfo* companions = Companions()) {
    if (companions->IsMyHomunculusId(static_cast<uint32_t>(gid))) RunCompanionAi(0);
    if (companions->IsMyMercenaryId(static_cast<uint32_t>(gid))) RunCompanionAi(1);
  }
  // The pet has no script step to request its gauge, so the request is sent each frame.
  // PlaceGauges follows and corrects the position.
  if (const ActorClient* client = Client(); client && gid != 0 && client->PlayerPetId() == static_cast<uint32_t>(gid))
    SendMsg(this, ActorMsg::HpGauge, 0, 0, 0, 0);
  PlaceGauges();
  UpdateHpGauge();
  UpdateCompanionTargetMark();
  UpdateQuestMark();
  return keep;
}

void CNpc::UpdateCompanionTargetMark() {
  const CompanionInfo* companions = Companions();
  bool marked = false;
  // An actor with id 0 is never marked, so a cleared target of 0 cannot match it. One companion
  // aiming here is enough, and the show or hide message goes out each frame.
  for (int kind = 0; kind < 2 && companions && gid != 0; ++kind) {
    uint32_t target = 0;
    if (companions->CompanionTarget(kind, target) && target == static_cast<uint32_t>(gid)) marked = true;
  }
  SendMsg(this, marked ? ActorMsg::ShowCursorMark : ActorMsg::HideCursorMark, 0, 0, 0, 0);
}

void CNpc::AddInvisiblePickBox(const C3dMatrix& view, float halfX, float halfY, bool tall) {
  CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  if (!renderer) return;
  float x = 0, y = 0, rhw = 0;
  if (!renderer->ProjectPoint(pos, view, &x, &y, &rhw)) return LeaveTheScreen();
  const float s = renderer->GetPerspectiveScale(rhw) / 1.34f;
  screenScale = s;
  const float fx = renderer->HorizontalFocal(), fy = renderer->VerticalFocal();
  // With the point at (400, 300), a half width of 60 and a half height of 40 after scaling, the
  // box spans x 340 to 460 and y 260 to 300, or down to 340 when tall. screenScale is stored above
  // because PlaceGauges reads it.
  const ScreenBox box(x - fx * halfX * s, y - fy * halfY * s, x + fx * halfX * s, tall ? y + fy * halfY * s : y, rhw);
  AddPickBox(box, x, y);
}

void CNpc::Render(const C3dMatrix& view) {
  const int j = GetDisplayJob();
  const ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  const bool playerDead = visuals && visuals->IsPlayerInState3();
  switch (j) {
    case 104:
    case 139: return;
    // The halving is done in integers, so a size of 5 gives a half extent of 2.
    case 111:
      // The hidden NPC: only its pick box of the record's size.
      AddInvisiblePickBox(view, static_cast<float>(XSize() / 2), static_cast<float>(YSize() / 2), false);
      return;
    case 45:
    case 10284: {
      // The portal and the area NPC: a square to point at while in view,
      // and a wide shadow where the effects that would show them are off.
      if (isShown == 0) {
        ProjectAndSetScreenPos(view);
        return;
      }
      AddInvisiblePickBox(view, 50.0f, 50.0f, true);
      const PlayerRules* rules = context_.actors ? context_.actors->playerRules : nullptr;
      if (rules && !rules->EffectsShown()) DrawGroundShadow(view, zoom * 3.0f);
      return;
    }
    default: break;
  }
  // Mercenaries leave before the monster and silhouette rules. A body that is not fully opaque
  // casts no shadow, and one that is visible but not shown keeps its shadow without a sprite.
  if (j >= 6017 && j <= 6046) {
    if (!isVisible) return;
    if (colorA == 255) DrawGroundShadow(view, zoom);
    if (isShown) RenderMercenary(view, j);
    else ProjectAndSetScreenPos(view);
    return;
  }
  const bool monster = IsMonsterJobId(j);
  // Status 184 of the player shows hidden monsters as black silhouettes.
  if (objectType == 5 && !(isVisible && isShown) && visuals && visuals->IsPlayerStatusActive(184)) {
    colorR = colorG = colorB = 0;
    RenderSprite(view, monster ? 1 : 0, 0.0f);
    return;
  }
  if (!isVisible) return;
  // Monsters are not drawn while the player lies dead.
  if (colorA == 255 && !(monster && playerDead)) DrawGroundShadow(view, zoom);
  if (!isShown) {
    ProjectAndSetScreenPos(view);
    return;
  }
  if (monster) {
    if (!playerDead) RenderSprite(view, 1, 0.0f);
    return;
  }
  RenderSprite(view, 0, 0.0f);
}

// Branches that break reach the common end, which sets curAction, state and the start time. The
// two returns in the hit case skip it, so the actor stays in its former state.
void CNpc::ChangeState(int n, int) {
  if (n == -1) return;
  const int j = GetDisplayJob();
  switch (j) {
    case 45:
      if (marks.xSize <= 10) marks.xSize = 10;
      if (marks.ySize <= 10) marks.ySize = 10;
      if (areaEffectStarted == 0 && isShown == 1) {
        areaEffectStarted = 1;
        LaunchEffect(321, 0, 0, 0, 0);
      }
      break;
    case 104: pos.y -= static_cast<float>(YSize() * 5); break;
    case 111:
      marks.xSize *= 2;
      marks.ySize *= 2;
      break;
    case 139:
    case 10284: break;
    default: {
      const CGameActor* seen = context_.world ? context_.world->GetActor(static_cast<uint32_t>(gid)) : nullptr;
      // Fixed NPCs stand with action 0 whatever state is asked for, though the new state number is
      // still stored. Job 565 and actors of type 12 are excepted and go through the full state
      // handling, even though IsNpcActor counts type 12 as an NPC.
      const bool fixed = IsNpcActor(j) && j != 565 && !(seen && seen->objectType == 12);
      if (fixed) {
        SetAction(0, 0, 0);
        RegisterStandCell();
        break;
      }
      // A new state can cut a hit slide short, so the actor is put at the slide's end point first.
      // Without this it would carry on from a place halfway.
      if (state == actor::kHit) {
        pos.x = slideTo[0];
        pos.z = slideTo[1];
      }
      const bool mercenary = IsMercenaryJob(j);
      // Body states 1 and 2 keep the motion frozen, so walking and attacking must not clear
      // holdMotion while one of them lasts.
      const bool held = bodyState == 1 || bodyState == 2;
      switch (n) {
        case actor::kStand:
          isFlat = 0;
          isPickable = 1;
          SetAction(0, 0, 0);
          if (motionValue != 0) {
            // The pet's performance: its action, played once, and for the
            // player's own pet the talk entry of the kind at its hunger level
            // as the pet's emotion (an unknown kind plays 40 and talks 0).
            static constexpr int kPetActions[5] = {40, 40, 48, 56, 64};
            static constexpr int kPetTalkSituations[5] = {0, 7, 8, 9, 5};
            // A value of 2 plays action 48 with talk entry 8, while 7 is unknown and plays 40 with
            // talk 0. Index 0 of the tables is never read, since known requires at least 1. The
            // value is cleared below so that the next stand is an ordinary one.
            const int p = motionValue;
            const bool known = p >= 1 && p <= 4;
            SetAction(known ? kPetActions[p] : 40, 0, 1);
            const ActorClient* client = Client();
            if (ActorMode* mode = Mode(); mode && client && gid != 0 && client->PlayerPetId() == static_cast<uint32_t>(gid))
              mode->SendModeMsg(GameModeMsg::PetEmotion, known ? mode->PetTalkEntry(j, kPetTalkSituations[p]) : 0, 0, 0);
            motionValue = 0;
            motionFinished = 0;
          } else {
            // The stand's start time is read by nothing; the state flag is the
            // counter-attack's (an attack it is set for plays effect 131), so
            // a return to the stand leaves it alone.
            // The companions' pending walk commands end with the stand.
            if (ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr)
              visuals->ClearCompanionWalks();
          }
          RegisterStandCell();
          break;
        case actor::kWalk:
          if (!held) holdMotion = 0;
          SetAction(8, 0, 0);
          UnregisterStandCell();
          break;
        case actor::kAttack: {
          if (!held) holdMotion = 0;
          int action = 16;
          // Type 8 picks action 48 or 16 at random, except job 6052, which always uses 16. This
          // test comes before the mercenary one, so 80 is used only for mercenaries of another
          // type.
          if (objectType == 8) action = j == 6052 ? 16 : (platform::Rand() % 2 == 0 ? 48 : 16);
          else if (mercenary) action = 80;
          SetAction(action, 0, 1);
          attackMotion = static_cast<float>(GetAttackMotion());
          RegisterStandCell();
          // attackMotion must be set before this call, because the delay is computed from it. The
          // product is cut to a whole number, so 7.5 becomes 7.
          LaunchAttackProjectile(static_cast<uint32_t>(targetGid), static_cast<int>(motionDelay * attackMotion));
          break;
        }
        case actor::kDead:
          // Death overrides everything that could hold it back: queued motions are dropped and the
          // hold is released even for a frozen body, so the dying action can play. Standing later
          // makes the actor upright and pickable again.
          pendingMotion[0] = pendingMotion[1] = pendingMotion[2] = 0;
          holdMotion = 0;
          // A frozen body loses its ice mark and breaks out of it.
          if (bodyState == 2) {
            SendMsg(this, ActorMsg::HideFreezeMark, 0, 0, 0, 0);
            SendMsg(this, ActorMsg::FreezeBreakMark, 0, 0, 0, 0);
          }
          isFlat = 1;
          isPickable = 0;
          SetAction(mercenary ? 64 : 32, 0, 1);
          UnregisterStandCell();
          break;
        case actor::kHit:
          // A queued motion takes precedence over the flinch, and the return leaves state
          // untouched.
          if (pendingMotion[0] || pendingMotion[1] || pendingMotion[2]) return;
          if (mercenary) {
            SetAction(48, 0, 1);
          } else if (curAction < 40) {
            SetAction(24, 0, 1);
            RegisterStandCell();
          } else {
            UpdateMotion();
            return;
          }
          break;
        case actor::kSkillAttack:
          if (objectType == 9) SetAction(16, 0, 1);
          else if (objectType == 8 || objectType == 10 || objectType == 13 || objectType == 14) SetAction(40, 0, 1);
          // Runs after the type tests, so a mercenary of type 10 first gets 40 and then ends with
          // 96.
          if (mercenary) SetAction(96, 0, 1);
          break;
        case actor::kAsleep:
          if (bodyState == 2) {
            SendMsg(this, ActorMsg::HideFreezeMark, 0, 0, 0, 0);
            SendMsg(this, ActorMsg::FreezeBreakMark, 0, 0, 0, 0);
          }
          isFlat = 0;
          // Marking the motion finished and held keeps the sleeper still in its standing action.
          // The pick flag is left as it was.
          motionFinished = 1;
          holdMotion = 1;
          SetAction(0, 0, 1);
          break;
        default: break;
      }
      break;
    }
  }
  // Facing is added to the base action: base 16 with direction 3 gives action 19.
  curAction = GetDirection(angle) + baseAction;
  state = n;
  motionStartTime = platform::GetTickMs();
}

// --- character NPCs

namespace {

// The renderer's files, through the resource manager's cache.
class ResourceFiles : public LayerFiles {
 public:
  // Keeps only a reference, so the manager must outlive this object. Render makes one per call on
  // the stack.
  explicit ResourceFiles(CResMgr& resources) : resources_(resources) {}
  const CActRes* Action(const std::string& name) override { return resources_.GetAs<CActRes>(name.c_str()); }
  const CSprRes* Sprite(const std::string& name) override { return resources_.GetAs<CSprRes>(name.c_str()); }
  const CPaletteRes* Palette(const std::string& name) override {
    return resources_.GetAs<CPaletteRes>(name.c_str());
  }
  const CImfRes* LayerOrder(const std::string& name) override { return resources_.GetAs<CImfRes>(name.c_str()); }

 private:
  CResMgr& resources_;
};

}  // namespace

CCharacterNpc::CCharacterNpc(const ObjectContext& context) : CNpc(context) {}

CCharacterNpc::~CCharacterNpc() = default;

// Needs characterRender_ to exist; SendMsg checks that. Job and sex come from the actor, not the
// record, so they have to be updated before this call. Without a looks table the robe number goes
// straight into garment.
void CCharacterNpc::UpdateLook(const PcLookRecord& r) {
  CCharacterRender& c = *characterRender_;
  c.job = job;
  c.race = job;
  c.sex = sex;
  c.head = r.head;
  c.bodyStyle = r.bodyStyle;
  c.headgear1 = r.accessory1;
  c.headgear2 = r.accessory2;
  c.headgear3 = r.accessory3;
  c.headPalette = r.headPalette;
  c.bodyPalette = r.bodyPalette;
  if (const CharacterLooks* looks = context_.actors ? context_.actors->looks : nullptr) c.SetRobe(*looks, r.robe);
  else c.garment = r.robe;
}

void CCharacterNpc::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  // par1 holds a record address only for the messages listed below. Others may carry a plain
  // number there, so the pointer must not be read outside those cases.
  const auto* record = reinterpret_cast<const PcLookRecord*>(static_cast<intptr_t>(par1));
  switch (message) {
    case ActorMsg::StandUpdate:
    case ActorMsg::Appear:
    case ActorMsg::MoveUpdate:
    case ActorMsg::AppearMoving:
    case ActorMsg::AppearMovingNewLook:
    case ActorMsg::MoveUpdateNewLook: {
      // Goes past CNpc::SendMsg to the base class, so CNpc's appear steps, with their hidden jobs
      // and area effect, do not run for a dressed NPC.
      CGameActor::SendMsg(sender, msg, par1, par2, par3, par4);
      if (!record) return;
      if (message == ActorMsg::Appear || message == ActorMsg::AppearMoving ||
          message == ActorMsg::AppearMovingNewLook) {
        // The appear record places and names the NPC before it is dressed.
        if (message == ActorMsg::Appear) {
          SetId(static_cast<int32_t>(record->accountId));
          if (context_.world) {
            context_.world->CellToWorld(record->x, record->y, pos.x, pos.z);
            pos.y = GroundHeight(pos.x, pos.z);
          }
          // The record's direction is turned by half a circle: 0 gives 180 degrees, and 6 gives
          // 450 % 360 = 90.
          angle = static_cast<float>((record->dir + 4) * 45 % 360);
          isVisible = 1;
          SetGuildInfo(record->guildId, record->emblemVersion);
        }
        job = record->job;
        SetSex(record->sex);
        // Created once and then reused. Until an appear record has made it, stand and plain move
        // updates change no look; afterwards they restyle it but leave job and sex alone.
        if (!characterRender_) characterRender_ = std::make_unique<CCharacterRender>(0, 0);
      }
      if (characterRender_) UpdateLook(*record);
      return;
    }
    default: CNpc::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

void CCharacterNpc::Render(const C3dMatrix& view) {
  if (!isVisible || !isShown || !characterRender_) return;
  CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  const CharacterLooks* looks = context_.actors ? context_.actors->looks : nullptr;
  if (!renderer || !looks || !context_.resources) return;
  CCharacterRender& c = *characterRender_;
  c.action = curAction;
  c.motion = curMotion;
  CharacterWorldScene scene;
  if (!renderer->ProjectPoint(pos, view, &scene.screenX, &scene.screenY, &scene.rhw)) return LeaveTheScreen();
  scene.viewZ = view.TransformPoint(pos).z;
  scene.perspectiveScale = renderer->GetPerspectiveScale(scene.rhw);
  scene.width = renderer->Width();
  scene.height = renderer->Height();
  ActorMode* mode = context_.actors->mode;
  // The camera distance comes from the mode if there is one, then from the view, and is 300 when
  // neither exists.
  scene.gameCameraDistance = mode ? mode->CameraDistance() : (context_.view ? context_.view->distance : 300.0f);
  scene.gameView = context_.view != nullptr;
  if (context_.view) scene.gameLatitude = context_.view->latitude;
  if (context_.world) {
    // The shadow lies on the ground under the feet.
    const C3dVector ground{pos.x, GroundHeight(pos.x, pos.z), pos.z};
    float rhw = 0;
    // A ground point with no screen point has no shadow.
    scene.ground = renderer->ProjectPoint(ground, view, &scene.groundX, &scene.groundY, &rhw);
    scene.groundScale = renderer->GetPerspectiveScale(rhw);
    scene.groundViewZ = view.TransformPoint(ground).z;
  }
  ResourceFiles files(*context_.resources);
  bool visible = false;
  // This call also fills in the renderer's screen position, pick box and pick depth, so the code
  // after the loop depends on it having run.
  const std::vector<CharacterRenderQuad> quads = c.RenderInWorld(*looks, files, scene, isPickable != 0, &visible);
  for (const CharacterRenderQuad& q : quads) {
    SpriteQuad quad;
    quad.top = q.top;
    quad.left = q.left;
    quad.bottom = q.bottom;
    quad.right = q.right;
    quad.bottomDepth = q.bottomDepth;
    quad.topDepth = q.topDepth;
    quad.colour = q.colour;
    quad.rotation = static_cast<int32_t>(q.angle);
    quad.image = q.image;
    RenderSprQuad(quad, q.palette, q.listFlags, 0.0f, 0.0f, 0.0f);
  }
  screenX = ScreenPixel(c.screenX);
  screenY = ScreenPixel(c.screenY);
  // A body that is not visible or not pickable, such as a dead one, still reports its screen
  // position but cannot be pointed at.
  if (visible && isPickable)
    AddPickBox(ScreenBox(c.pickBox[0], c.pickBox[1], c.pickBox[2], c.pickBox[3], c.pickDepth), c.screenX,
               c.screenY);
  else
    SetScreenPos(c.screenX, c.screenY);
}
