/*
 * Plays an effect whose visual is a single clip particle taken from a pool. The effect id decides
 * most of the behaviour: id sets and small tables settle whether it is a hat, whether it loops,
 * how high it sits and by which rule its clip file is found. Init takes the particle, sets its
 * flags and loads the clip; Update places it anew, at the owner's head where the id asks for that,
 * and advances it; Draw renders it through the scene's view. The setters write straight into the
 * particle, so they have no effect before a successful Init.
 */
#include "effect/str/StrEffect.h"

#include <cmath>
#include <cstdio>

#include "3dlib/Renderer.h"
#include "effect/core/EffectMgr.h"
#include "effect/particles/ParticlePools.h"
#include "effect/str/StrEffectTables.h"
#include "effect/str/StrParticle.h"
#include "state/IdRangeText.h"
#include "state/jobs/JobTables.h"
#include "shell/ActorState.h"

namespace {

constexpr float kPi = 3.141592f;

// The id tables, expanded once on first use and never changed.
enum class IdList { Hat, HeadAnchored, OwnerBound, SingleLoop, Loop, Plain, LowDetail, Choice };

// The enum value is the index into the array, so the sets must stay in the order of IdList: Hat is
// 0 and Choice is 7.
const state::IdSet& Ids(IdList list) {
  static const state::IdSet sets[] = {
      state::IdSet(strfx::kHatIdsBelow2412), state::IdSet(strfx::kHeadAnchoredIds),
      state::IdSet(strfx::kOwnerBoundIds),   state::IdSet(strfx::kSingleLoopIds),
      state::IdSet(strfx::kLoopIds),         state::IdSet(strfx::kPlainIds),
      state::IdSet(strfx::kLowDetailIds),    state::IdSet(strfx::kChoiceIds)};
  return sets[static_cast<int>(list)];
}

bool IsOptionBit2(uint32_t option) { return (option & 0x4u) != 0; }

// The file names the table knows: the full file and, for the choice rule, the
// minimal variant (empty: "mineffect\" in front of the full file).
struct StrName {
  // A null minimal entry is not an error; the choice rule then builds the path itself.
  int32_t id;
  const char* file;
  const char* minimal;
};

constexpr StrName kStrNames[] = {
    {204, "빨간포션.str", nullptr},
    {205, "주홍포션.str", nullptr},
    {206, "노란포션.str", nullptr},
    {207, "하얀포션.str", nullptr},
    {208, "파란포션.str", nullptr},
    {209, "초록포션.str", nullptr},
    {210, "fruit.str", nullptr},
    {211, "fruit_.str", nullptr},
    {1012, "cloudh.str", nullptr},
    {1062, "RL_HAMER_GOD\\hogg2.str", nullptr},
    {1079, "EFST_DECORATION_OF_MUSIC\\note_1.str", nullptr},
    {1161, "Quagmire\\Quagmire.str", nullptr},
    {1194, "megingjord\\megingjord.str", nullptr},
    {1392, "new_counter_slash\\new_counter_slash\\new_counter_slash.str",
     "mineffect\\new_counter_slash\\new_counter_slash\\new_counter_slash.str"},
    {1428, "mineffect\\new_adoramus\\new_adoramus\\new_adoramus.str", nullptr},
    {1443, "new_jackfrost\\new_jackfrost\\new_jackfrost_00.str", nullptr},
    {1444, "new_jackfrost\\new_jackfrost\\new_jackfrost_01.str", nullptr},
    {1445, "new_jackfrost\\new_jackfrost\\new_jackfrost_02.str", nullptr},
    {1607, "grade_enchant\\new_intro\\new_intro.str", nullptr},
    {1608, "grade_enchant\\new_success\\new_success.str", nullptr},
    {1609, "grade_enchant\\new_failed\\new_failed.str", nullptr},
    {1611, "blue_wave\\ef_mon_electric.str", nullptr},
    {1614, "red_wave\\ef_mon_explodngwave.str", nullptr},
    {1654, "new_epiclesis\\new_epiclesis_combine\\new_epiclesis_combine.str",
     "mineffect\\new_epiclesis\\new_epiclesis_combine.str"},
    {1661, "hackandslash\\hackandslash\\hackandslash.str", nullptr},
    {1670, "stormslash\\stormslash\\stormslash_1.str", nullptr},
    {1698, "new_powerswing\\new_powerwing_01_clock\\new_powerwing_01_clock.str",
     "mineffect\\new_powerswing\\new_powerswing_01_clock\\new_powerswing_01_clock.str"},
    {1699, "new_powerswing\\new_powerwing_05_clock\\new_powerwing_05_clock.str",
     "mineffect\\new_powerswing\\new_powerswing_05_clock\\new_powerswing_05_clock.str"},
    {1700, "new_powerswing\\new_powerwing_07_clock\\new_powerwing_07_clock.str",
     "mineffect\\new_powerswing\\new_powerswing_07_clock\\new_powerswing_07_clock.str"},
    {1701, "new_powerswing\\new_powerwing_11_clock\\new_powerwing_11_clock.str",
     "mineffect\\new_powerswing\\new_powerswing_11_clock\\new_powerswing_11_clock.str"},
    {1965, "sincerefaith\\sincerefaith_bottom\\sincerefaith_bottom.str", nullptr},
    {1981, "4ig_judge\\judge_aura\\judge_aura.str", nullptr},
    {2052, "4ig_firstbrand\\firstbrand_aura\\firstbrand_aura.str", nullptr},
    {2129, "abyss_square\\abyss_square\\abyss_square.str", nullptr},
    {2261, "diluvio\\diluvio_cold_force _bottom\\diluvio_cold_force _bottom.str", nullptr},
    {2302, "NPC_KILLING_AURA\\npc_killing_aura_bottom\\killing_aura.str", nullptr},
    {2313, "ui_enchant\\ui_fail\\ui_enchant_fail.str", nullptr},
    {2371, "tetravortex\\tetra_04_water_sub_explosion\\tetra_04_water_sub_expn.str", nullptr},
};

// Null for an id that is not listed; the loader then falls back to the clip in the id's own
// folder.
const StrName* FindName(int32_t id) {
  for (const StrName& name : kStrNames)
    if (name.id == id) return &name;
  return nullptr;
}

// Both numbers are passed even when the pattern uses one, which printf allows. Text beyond 259
// characters is cut off.
std::string Format(const char* pattern, int a, int b) {
  char text[260];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The id tables

bool IsStrHatEffectId(int32_t id) { return id >= 2412 || Ids(IdList::Hat).Contains(id); }
bool IsStrHeadAnchoredId(int32_t id) { return Ids(IdList::HeadAnchored).Contains(id); }
bool IsStrOwnerBoundId(int32_t id) { return Ids(IdList::OwnerBound).Contains(id); }
bool IsStrSingleLoopId(int32_t id) { return Ids(IdList::SingleLoop).Contains(id); }
bool IsStrLoopId(int32_t id) { return Ids(IdList::Loop).Contains(id); }

// The path is tested after the id and replaces its value instead of adding to it: id 1035 gives 5,
// but 8 when the path contains "ljosalfar".
float StrHatOffsetX(int32_t id, const std::string& filePath) {
  float x = 0.0f;
  if (id == 1035 || id == 1036) x = 5.0f;
  else if (id == 1086) x = 8.0f;
  else if (id == 1219) x = 0.5f;
  else if (id == 1229 || id == 1230 || (id >= 1347 && id <= 1350) || id == 1486 || id == 1487) x = 1.0f;
  else if (id == 1266 || id == 1269) x = -0.5f;
  else if ((id >= 1351 && id <= 1354) || id == 1488 || id == 1489) x = -1.0f;
  if (filePath.find("strangelights") != std::string::npos) x = 5.0f;
  else if (filePath.find("superstar") != std::string::npos) x = 5.0f;
  else if (filePath.find("ljosalfar") != std::string::npos) x = 8.0f;
  return x;
}

// The rows are expanded once, on the first call. The first row that contains the id wins, so their
// order counts if an id stands in two of them; 0 means no adjustment.
int StrHeightAdjustment(int32_t id) {
  static const std::vector<std::pair<int, state::IdSet>> rows = [] {
    std::vector<std::pair<int, state::IdSet>> made;
    for (size_t i = 0; i < strfx::kHeightRowCount; ++i)
      made.emplace_back(strfx::kHeightRows[i].adjustment, state::IdSet(strfx::kHeightRows[i].ids));
    return made;
  }();
  for (const auto& [adjustment, ids] : rows)
    if (ids.Contains(id)) return adjustment;
  return 0;
}

// The first match wins, so the order is part of the rule: the single ids come before the sets, and
// the hat test comes last. An id above 2411 that stands in one of the three sets therefore follows
// that set and not the hat settings.
StrLoadRule StrLoadRuleOf(int32_t id) {
  if (id == 141 || id == 1163) return StrLoadRule::Random;
  if (id >= 1244 && id <= 1253) return StrLoadRule::Numbered;
  if (id == 1412) return StrLoadRule::Own;
  if (id == 1965 || id == 1981 || id == 2052) return StrLoadRule::FullOnly;
  if (Ids(IdList::Plain).Contains(id)) return StrLoadRule::Plain;
  if (Ids(IdList::LowDetail).Contains(id)) return StrLoadRule::LowDetail;
  if (Ids(IdList::Choice).Contains(id)) return StrLoadRule::Choice;
  if (id > 2411) return StrLoadRule::Hat;
  return StrLoadRule::None;
}

// An empty result means that no name is known here. The caller then looks for a clip in the id's
// own folder, or loads nothing.
std::string StrFileNameOf(int32_t id, int minEffectOption, int randomValue) {
  const StrName* name = FindName(id);
  switch (StrLoadRuleOf(id)) {
    case StrLoadRule::Random: {
      // Gives variant 1 to 3: a random value of 5 leaves 2 and makes "Pneuma3.str" for id 141. A
      // negative value can leave a negative remainder, which is raised to 0.
      int n = randomValue % 3;
      if (n < 0) n = 0;
      return Format(id == 141 ? "Pneuma%d.str" : "MeteorStorm\\meteor%d.str", n + 1, 0);
    }
    // The number is the distance from 1244, padded to two digits: 1250 gives
    // "test_effect\06\06.str".
    case StrLoadRule::Numbered: return Format("test_effect\\%02d\\%02d.str", id - 1244, id - 1244);
    case StrLoadRule::Plain:
    case StrLoadRule::LowDetail: return name ? name->file : "";
    case StrLoadRule::Choice:
      if (!name) return "";
      // With the minimal option the listed variant is used, or else the full path behind the
      // "mineffect" folder.
      if (minEffectOption == 1) return name->minimal ? name->minimal : std::string("mineffect\\") + name->file;
      return name->file;
    // These ids have no reduced form, so an option other than 0 gives no clip at all.
    case StrLoadRule::FullOnly: return minEffectOption == 0 && name ? name->file : "";
    // Hat and own-file ids end here with an empty name, because LoadStrFile takes their files from
    // the settings and from strFileName.
    default: return "";
  }
}

namespace {

struct FolderIds {
  std::string folder;
  state::IdSet ids;
  int count = 0;
};

const std::vector<FolderIds>& Folders() {
  static const std::vector<FolderIds> folders = [] {
    std::vector<FolderIds> made;
    for (size_t i = 0; i < strfx::kFolderRowCount; ++i) {
      FolderIds row{strfx::kFolderRows[i].folder, state::IdSet(strfx::kFolderRows[i].ids), 0};
      // Counted once while the table is built, so later folder counts only add up stored numbers.
      row.ids.ForEach([&row](int32_t) { ++row.count; });
      made.push_back(std::move(row));
    }
    return made;
  }();
  return folders;
}

}  // namespace

// The first row holding the id wins; folder is left as it was when the result is false.
bool StrFolderOf(int32_t id, std::string& folder) {
  for (const FolderIds& row : Folders())
    if (row.ids.Contains(id)) {
      folder = row.folder;
      return true;
    }
  return false;
}

// Sums over all rows of that name, since one folder may be spread over several rows.
int CountStrIdsInFolder(const std::string& folder) {
  int count = 0;
  for (const FolderIds& row : Folders()) count += row.folder == folder ? row.count : 0;
  return count;
}

// The guess is made only when the folder belongs to exactly one id; with two or more, nothing
// would tell which clip is whose. For a folder "abc" it tries "abc\abc\abc.str", then
// "abc\abc.str", and returns an empty text when neither exists.
std::string FindStrClipInOwnFolder(int32_t id, EffectAssets& assets) {
  std::string folder;
  if (!StrFolderOf(id, folder) || folder.empty() || CountStrIdsInFolder(folder) != 1) return {};
  for (const std::string& candidate :
       {folder + "\\" + folder + "\\" + folder + ".str", folder + "\\" + folder + ".str"})
    if (assets.Exists(candidate)) return candidate;
  return {};
}

// Counts list entries, so an id present in two of the three lists is counted twice.
int CountStrIdsWithoutFileName() {
  int missing = 0;
  for (IdList list : {IdList::Plain, IdList::LowDetail, IdList::Choice})
    Ids(list).ForEach([&](int32_t id) { missing += FindName(id) ? 0 : 1; });
  return missing;
}

// ---------------------------------------------------------------------------
// CEZ2STREffect

CEZ2STREffect::~CEZ2STREffect() = default;

// The set lookups are cached for the current typeId and made again when it changes, so callers go
// through this method instead of reading kinds_.
const CEZ2STREffect::Kinds& CEZ2STREffect::KindsOf() {
  if (kinds_.typeId != typeId) {
    kinds_.typeId = typeId;
    kinds_.hat = IsStrHatEffectId(typeId);
    kinds_.headAnchored = IsStrHeadAnchoredId(typeId);
    kinds_.ownerBound = IsStrOwnerBoundId(typeId);
    kinds_.heightAdjustment = StrHeightAdjustment(typeId);
  }
  return kinds_;
}

// Hands the particle back to the pool it came from. The pointer is cleared even when the pools are
// gone, so no later call touches it.
void CEZ2STREffect::FreeParticle() {
  if (particle && context_ && context_->pools) context_->pools->FreeParticle(particle);
  particle = nullptr;
}

// Without a particle the callback is dropped, not kept for later.
void CEZ2STREffect::SetDrawCallback(DrawCallback callback) {
  if (particle) particle->submit = std::move(callback);
}

// Builds the particle in a fixed order: owner and loop flags, sounds, quad, then the clip. Without
// a context, pools or a free particle it stops early and leaves particle null, which IsAlive
// reports as ended.
void CEZ2STREffect::Init() {
  KindsOf();
  if (!context_ || !context_->pools) return;
  CEZ2STRParticle* p = context_->pools->AllocStrParticle(position, 5);
  if (!p) return;
  p->ownerId = static_cast<uint32_t>(ownerId);
  EffectSettings* settings = context_->settings;
  if (IsHatEffect()) {
    keepSingle = true;
    p->loop = true;
    if (settings) {
      // Both shrink flags default to false, so a hat without these settings keeps its size and
      // position when its owner shrinks.
      p->adjustSizeWhenShrunk = settings->HatFlag("IsAdjustSizeWhenShrinkState", ScriptIndex(), false);
      adjustPositionWhenShrunk = settings->HatFlag("IsAdjustPositionWhenShrinkState", ScriptIndex(), false);
    }
  }
  if (typeId == 1772) AddSoundCue(0, "effect\\AG_MYSTERY_ILLUSION.wav", 0, 0.0f);
  if (typeId == 1776) AddSoundCue(0, "effect\\AG_TORNADO_STORM.wav", 0, 0.0f);
  // The single-loop set is tested first and also sets keepSingle; an id in both sets gets both
  // flags.
  if (IsStrSingleLoopId(typeId)) {
    keepSingle = true;
    p->loop = true;
  } else if (IsStrLoopId(typeId)) {
    p->loop = true;
  }
  if (typeId == 1808) AddSoundCue(0, "effect\\CD_MEDIALE_VOTUM.wav", 0, 0.0f);
  // The belt clip waits, unseen, for its owner's attack (Update starts it).
  if (typeId == 1194) p->lifetime = -1.0f;
  if (instanceKey > 0) p->loop = true;
  CParticle::SetUnitQuad(p->corners);
  particle = p;
  // Comes after the particle is configured and stored.
  LoadStrFile(particle, typeId);
  // Records the present heading, so the first Update turns the clip only by what the camera moved
  // since now.
  if (context_->scene) lastCameraAngle = context_->scene->CameraHeading();
  // The current value is passed as the default, so a missing setting leaves attachedToHead
  // unchanged.
  if (typeId >= kHatBase && settings) attachedToHead = settings->HatFlag("IsAttachedToHead", ScriptIndex(), attachedToHead);
}

void CEZ2STREffect::LoadStrFile(CEZ2STRParticle* target, int32_t id) {
  if (!target || !context_) return;
  const int option = context_->settings ? context_->settings->MinEffectOption() : 0;
  switch (StrLoadRuleOf(id)) {
    // The name given to SetStrFile; that method stores it before it calls Init, so it is ready
    // here.
    case StrLoadRule::Own: target->Load(strFileName); return;
    case StrLoadRule::LowDetail: {
      const std::string name = StrFileNameOf(id, option, 0);
      // The name table goes first and the own-folder search second, as the search has to probe for
      // files.
      if (!name.empty()) target->LoadWithLowDetail(name);
      else if (std::string own = OwnFolderClip(id); !own.empty()) target->LoadWithLowDetail(own);
      return;
    }
    case StrLoadRule::Random: {
      // With no random source the value is 0, which picks the first variant.
      const int r = context_->random ? context_->random->Next() : 0;
      target->Load(StrFileNameOf(id, option, r));
      return;
    }
    case StrLoadRule::Hat: {
      std::string name;
      // Hat settings are indexed from 0, so the base is taken off the id. A missing or empty name
      // loads nothing.
      if (context_->settings && context_->settings->GetHatEfResName(id - kHatBase, name) && !name.empty())
        target->Load(name);
      return;
    }
    case StrLoadRule::None: return;
    default: {
      const std::string name = StrFileNameOf(id, option, 0);
      if (!name.empty()) {
        target->Load(name);
      } else if (std::string own = OwnFolderClip(id); !own.empty()) {
        // The folder search finds the full clip only, so the choice rule adds the "mineffect"
        // prefix here when the minimal option is on.
        const bool minimalVariant = StrLoadRuleOf(id) == StrLoadRule::Choice && option == 1;
        target->Load(minimalVariant ? "mineffect\\" + own : own);
      }
      return;
    }
  }
}

std::string CEZ2STREffect::OwnFolderClip(int32_t id) {
  const StrLoadRule rule = StrLoadRuleOf(id);
  // Other rules return empty at once. This keeps a full-only id without a clip when its reduced
  // option left the name empty.
  if (rule != StrLoadRule::Plain && rule != StrLoadRule::LowDetail && rule != StrLoadRule::Choice) return {};
  if (!context_ || !context_->assets) return {};
  std::string own = FindStrClipInOwnFolder(id, *context_->assets);
  // The manager is told only after a real search of the assets came up empty, not when the rule
  // ruled a search out.
  if (own.empty() && context_->manager) context_->manager->NoteUnknownStrClips();
  return own;
}

// Shifts the particle from the effect's position to the owner's head and returns true when it did.
// Update uses the result to choose the clip offset, so each early false also means the default
// offset.
bool CEZ2STREffect::PlaceAtHead() {
  if (!particle || !(IsHatEffect() || IsHeadAnchored())) return false;
  EffectOwner owner;
  if (!FindOwner(ownerId, owner)) return false;
  const C3dMatrix* view = context_->scene ? context_->scene->ViewMatrix() : nullptr;
  if (!view) return false;
  float dx = GetHatEffectOffsetX(particle->filePath);
  float dy = static_cast<float>(GetHatEffectHeight(&owner));
  if (attachedToHead && IsDoramJob(owner.displayJob)) dy -= 3.0f;
  float s = GetJobBodyScale(owner.displayJob);
  // The owner's size scale comes in on top of the job's body scale, and only when the hat's
  // settings ask for the position to follow.
  if (owner.sizeChanged && adjustPositionWhenShrunk) s = s * owner.ApplySizeScale(1.0f);
  dx *= s;
  dy *= s;
  // When both shifts are negative the particle is left where it was.
  if (dx < 0.0f && dy < 0.0f) return false;
  // The shift is meant along the screen's axes, so the point goes into view space, is moved there
  // and comes back through the inverse. Subtracting dy raises it, as y grows downward.
  C3dVector p = view->TransformPoint(particle->position);
  p.x += dx;
  p.y -= dy;
  C3dMatrix inverse;
  inverse.MakeInverse(*view);
  particle->position = inverse.TransformPoint(p);
  return true;
}

float CEZ2STREffect::GetHatEffectOffsetX(const std::string& filePath) {
  float x = StrHatOffsetX(typeId, filePath);
  // The setting's x is added to the table's x, not put in its place.
  if (typeId >= kHatBase && context_ && context_->settings)
    x = static_cast<float>(static_cast<double>(x) + context_->settings->GetHatEfPosX(ScriptIndex()));
  return x;
}

// Adds a base for the owner's posture, the id's adjustment and the hat setting, then takes off 7.
// A standing owner with mountKind 0 and no adjustments gives 18 - 7 = 11; a rider who is not a
// Doram gives 23 - 7 = 16. Without an owner the base is 0, so the result can be negative.
int CEZ2STREffect::GetHatEffectHeight(const EffectOwner* owner) {
  EffectSettings* settings = context_ ? context_->settings : nullptr;
  bool ignoreRiding = typeId >= kHatBase && settings &&
                      settings->HatFlag("IsIgnoredRidingState_Include_AttachedToHead", ScriptIndex(), false);
  if (typeId == 1817) ignoreRiding = true;
  int h = 0;
  if (owner) {
    if (ignoreRiding) h = 18;
    else if (owner->riding) h = IsDoramJob(owner->displayJob) ? 18 : 23;
    else h = 18 + owner->mountKind;
  }
  h += KindsOf().heightAdjustment;
  if (typeId >= kHatBase && settings) h += settings->GetHatEfPos(ScriptIndex());
  return h - 7;
}

// Runs one step in order: camera turn, position, belt trigger, head placement, clip, age, sounds,
// owner offsets. It relies on Init having found a context, since a particle is made only then.
void CEZ2STREffect::Update() {
  if (!particle) return;
  if (followCameraTurn && context_->scene) {
    const double a = context_->scene->CameraHeading();
    if (a != lastCameraAngle) {
      // Turns the clip against the camera's change: a heading going from 10 to 350 with rotation 0
      // gives -340, wrapped to 20. One wrap is enough as long as both angles lie within 0 to 360.
      double r = lastCameraAngle - a + static_cast<double>(particle->rotation);
      if (r < 0.0) r += 360.0;
      else if (r > 360.0) r -= 360.0;
      particle->rotation = static_cast<float>(r);
      lastCameraAngle = a;
    }
  }
  // Reset on each call, because PlaceAtHead adds its shift to this value; without the reset the
  // shifts would pile up and the clip would drift away.
  particle->position = position;
  EffectOwner owner;
  const bool hasOwner = FindOwner(ownerId, owner);
  // The waiting belt has a lifetime of -1, so -60 is never above its age. The owner's attack
  // restarts the clip and sets the lifetime to 0, which means no time limit, and the test for 0
  // keeps a running belt from starting again.
  if (typeId == 1194 && hasOwner && particle->lifetime != 0.0f &&
      !(particle->lifetime * 60.0f > static_cast<float>(particle->age)) && owner.state == actor::kAttack) {
    particle->Restart();
    particle->lifetime = 0.0f;
  }
  // PlaceAtHead is called first for its side effect, so keep it on the left of the test. A clip
  // not placed at a head is drawn 80 units higher.
  if (PlaceAtHead() || typeId == 1412)
    particle->Update(0.0f, 0.0f, 0.0f);
  else
    particle->Update(0.0f, -80.0f, 0.0f);
  particle->age += 1;
  // The age was just raised, so the sound comes at ages 30, 94, 158 and so on. The test for 0 or
  // more is needed because -64 would also divide evenly.
  if (typeId == 2129 && particle->age - 30 >= 0 && (particle->age - 30) % 64 == 0 && context_->audio) {
    const C3dVector player = PlayerPosition();
    context_->audio->PlayWave("effect\\ABC_ABYSS_SQUARE.wav", player.x - position.x, 0.0f, player.z - position.z);
  }
  if (hasOwner) {
    // Head offsets are left as they were while a sprite override is active, but the lift below is
    // still copied.
    if (attachedToHead && owner.spriteOverrideJob <= 0) {
      float s = GetJobBodyScale(owner.displayJob);
      // Applies the shrink to the body scale only on request, as PlaceAtHead does, so both
      // placements agree.
      if (adjustPositionWhenShrunk) s = owner.ApplySizeScale(s);
      particle->headOffsetX = owner.headOffsetX * s;
      particle->headOffsetY = owner.headOffsetY * s;
    }
    particle->ownerLift = owner.verticalOffset;
  }
}

void CEZ2STREffect::Draw() {
  EffectOwner owner;
  // The hiding rules need an owner: a hat whose owner is not found is not hidden here.
  if (IsHatEffect() && FindOwner(ownerId, owner)) {
    if (IsOptionBit2(owner.option) || !owner.visible || !owner.visible2) return;
  }
  if (!particle) return;
  // The same waiting test as in Update; the two must change together, or the belt shows before the
  // attack.
  if (typeId == 1194 && particle->lifetime != 0.0f && !(particle->lifetime * 60.0f > static_cast<float>(particle->age)))
    return;
  CRenderer* renderer = context_->scene ? context_->scene->Renderer() : nullptr;
  if (typeId == 1607 || typeId == 2311 || typeId == 2314 || typeId == 2317) {
    uint32_t alpha = screenFadeColor >> 24;
    // The screen darkens by 2 of 255 a draw and stops at 170: 100 becomes 102, and 168 or more
    // becomes 170. It advances with draws, not updates, and from 0 takes 85 of them.
    alpha = alpha + 2 >= 170 ? 170 : alpha + 2;
    screenFadeColor = (screenFadeColor & 0x00ffffffu) | (alpha << 24);
    if (renderer && context_->scene)
      context_->scene->DrawScreenRect(0, 0, renderer->Width(), renderer->Height(), screenFadeColor);
  }
  const C3dMatrix* view = context_->scene ? context_->scene->ViewMatrix() : nullptr;
  // Rendered after the screen rectangle, so the clip is submitted on top of the fade.
  if (view) particle->Render(*view);
}

void CEZ2STREffect::Clear() { FreeParticle(); }

bool CEZ2STREffect::IsAlive() {
  const Kinds& kinds = KindsOf();
  // Hat and owner-bound effects ignore the lifetime and last as long as their owner and particle
  // do.
  if (kinds.hat || kinds.ownerBound) return particle != nullptr && IsOwnerAlive();
  // Without a particle (memory ran out) the effect ends at once.
  if (!particle) return false;
  // Lifetime is in seconds at 60 steps each and age counts steps: 2.0 keeps the effect alive
  // through age 119. A lifetime of 0 has no end.
  return particle->lifetime == 0.0f || particle->lifetime * 60.0f > static_cast<float>(particle->age);
}

void CEZ2STREffect::AdvanceClip(float fraction) {
  if (particle) particle->AdvanceClip(fraction);
}

void CEZ2STREffect::SetPlayLimit(int limit) {
  if (particle) particle->playLimit = limit;
}

void CEZ2STREffect::SetRepeatCount(int count) {
  // The running play counts as one, so a count of 3 leaves 2 to come.
  if (particle) particle->repeatsLeft = count - 1;
}

void CEZ2STREffect::SetStartDelay(int milliseconds) {
  if (particle) particle->startDelay = milliseconds;
}

void CEZ2STREffect::SetRotation(float degrees) {
  if (particle) particle->rotation = degrees;
}

// Replaces the particle altogether. Scale, alpha, rotation, callback and the other values set on
// the old one are lost, so callers set them after this call.
void CEZ2STREffect::SetStrFile(const std::string& name) {
  strFileName = name;
  FreeParticle();
  Init();
}

void CEZ2STREffect::SetDrawFlags(int flags) {
  if (particle) particle->drawFlags = flags;
}

void CEZ2STREffect::SetScale(float scale) {
  if (particle) particle->scale = scale;
}

void CEZ2STREffect::SetAlpha(float alpha) {
  if (particle) particle->alphaFactor = alpha;
}

// Passing false for toWindow moves the offsets but does not release an earlier window anchor.
void CEZ2STREffect::SetScreenAnchor(float x, float y, float spare, bool toWindow, int windowId) {
  (void)spare;
  if (!particle) return;
  particle->screenOffsetX = x;
  particle->screenOffsetY = y;
  if (toWindow) {
    particle->anchorToWindow = true;
    particle->windowId = windowId;
  }
}

// A 0 can mean the first frame or no particle.
int CEZ2STREffect::GetClipFrame() { return particle ? particle->clipFrame : 0; }

// The direction from one world point to the other as seen on the screen, in degrees from the
// positive x axis and growing downward.
double CEZ2STREffect::GetScreenAngle(const C3dVector& from, const C3dVector& to) const {
  CRenderer* renderer = context_ && context_->scene ? context_->scene->Renderer() : nullptr;
  const C3dMatrix* view = context_ && context_->scene ? context_->scene->ViewMatrix() : nullptr;
  if (!renderer || !view) return 0.0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
  // A point with no screen point gives no direction.
  if (!renderer->ProjectPoint(from, *view, &x1, &y1, &r) || !renderer->ProjectPoint(to, *view, &x2, &y2, &r))
    return 0.0;
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Both points on one screen point: no direction, 0.
  if (length == 0.0f) return 0.0;
  // The arc cosine covers only 0 to 180, so the vertical order picks the half: a target straight
  // below gives about 90, and one straight above about 360 - 90 = 270.
  const float a = std::acos(dx / length) / kPi * 180.0f;
  return y1 > y2 ? 360.0 - static_cast<double>(a) : static_cast<double>(a);
}
