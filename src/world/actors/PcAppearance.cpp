// A character's nine layers from its appearance numbers: the body of the
// displayed job (forms, mounts, styles, variants), the head, the headgears,
// the weapon and its light or the mount, the shield and the robe, the
// palettes and the layer-order file; and the fixed sprites of highlighted
// accounts.
#include <algorithm>
#include <cstdio>
#include <string>

#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "world/sprites/CharacterLooks.h"
#include "world/actors/Pc.h"

namespace {

bool Bit(uint32_t word, int n) { return (word >> n) & 1u; }

template <size_t N>
bool OneOf(int32_t v, const int32_t (&list)[N]) {
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// Jobs whose left-hand item SetAppearance hands on to SetWeaponItems. A pair that the view table
// gives as 0 is drawn as view 2 for them.
constexpr int32_t kDualWieldJobs[] = {12, 4013, 4035, 4059, 4065, 4101, 4254};
constexpr int32_t kGlowJobs[] = {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4241, 4243, 4244, 4302, 4316};

// It takes 64 bits because SetWeaponView passes the packed pair: any nonzero left half puts the
// value outside the three ranges, so no light is drawn. View 18 passes, 19 does not.
bool IsLightView(int64_t v) { return (v >= 1 && v <= 7) || (v >= 16 && v <= 18) || (v >= 25 && v <= 30); }

// The enumerators index the rows and columns of kTable in GetDualWieldView, so their order and the
// table's must change together.
enum ItemClass { kOther, kDagger, kSword, kAxe };

ItemClass ClassOf(int32_t id) {
  auto in = [id](int32_t lo, int32_t hi) { return id >= lo && id <= hi; };
  if (in(1100, 1149) || in(13400, 13499) || in(32350, 32400) || in(500000, 509999)) return kDagger;
  if (in(1200, 1249) || in(13000, 13099) || in(28700, 28899) || in(510000, 519999)) return kSword;
  if (in(1300, 1349) || in(520000, 529999)) return kAxe;
  return kOther;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty: an empty one would match at every
  // position and the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

int32_t GetDualWieldView(int32_t right, int32_t left) {
  // A lone left-hand item is treated as the right-hand one: (0, 1201) becomes (1201, 0), row sword
  // and column other, view 1.
  if (right == 0) std::swap(right, left);
  if (right == 0 && left == 0) return 0;
  static constexpr int32_t kTable[4][4] = {
      // left: other, dagger, sword, axe
      {0, 0, 0, 0},     // right other
      {2, 26, 28, 30},  // right dagger
      {1, 28, 25, 29},  // right sword
      {6, 6, 6, 27},    // right axe
  };
  // The order of the hands can matter: right 1101 with left 1301 is dagger and axe, view 30, while
  // the swapped pair is axe and dagger, view 6.
  return kTable[ClassOf(right)][ClassOf(left)];
}

int32_t GetWeaponViewForJob(int32_t d, int32_t v) {
  static constexpr int32_t kKatar[] = {2, 9, 16, 4003, 4010, 4017, 4025, 4032, 4039};
  static constexpr int32_t kFist[] = {6, 4007, 4029};
  static constexpr int32_t kTwin[] = {12, 17, 4013, 4018, 4035, 4040, 4059, 4065, 4072, 4079, 4101, 4108, 4254};
  if (OneOf(d, kKatar)) return v == 5 ? 10 : v;
  if (OneOf(d, kFist)) return (v == 6 || v == 7 || v == 8) ? 2 : v;
  if (OneOf(d, kTwin)) {
    // Three of the kTwin jobs turn view 6 into 1 and the others keep it, so job 4018 gives 1 and
    // job 12 gives 6.
    if (v == 6 && (d == 17 || d == 4018 || d == 4040)) return 1;
    if (v == 7 || v == 8) return 2;
  }
  return v;
}

CharacterLooks* CPc::Looks() const { return context_.actors ? context_.actors->looks : nullptr; }

int32_t CPc::RightHandView() const {
  // The cast drops the left hand from the packed value. A low half up to 105 is already a view and
  // is returned as it is; a larger one is an item id and needs the lookup, which gives 0 without
  // looks.
  const int32_t low = static_cast<int32_t>(weapon);
  if (low <= 105) return low;
  CharacterLooks* looks = Looks();
  return looks ? looks->ItemViewId(low) : 0;
}

bool CPc::IsFormJob() const {
  // Option bit 15 has no part in this test, while in LoadJobSprites and FormJob it suppresses all
  // of these but bit 12.
  const uint32_t o = GetOptionWord();
  return Bit(o, 12) || Bit(o, 16) || Bit(o, 18) || Bit(o, 27) || Bit(o, 28) || specialForm == 1;
}

// --- layers

bool CPc::HighlightedName(int layer, bool act, std::string& name) const {
  CharacterLooks* looks = Looks();
  // On false the name stays as the caller passed it, which is why SetLayerAct and SetLayerSpr can
  // ignore the result and use the name either way.
  if (!looks || !looks->IsHighlightedAccount(static_cast<uint32_t>(gid))) return false;
  if (layer == kLayerLight) {
    name.clear();
    return true;
  }
  if (layer != kLayerBody && layer != kLayerWeapon) return false;
  const bool set2 = Client() && Client()->IsSpecialCharacterId(static_cast<uint32_t>(gid));
  const char* ext = act ? "Act" : "Spr";
  const char* tag = set2 ? "운영자2" : "운영자";
  char buffer[128];
  if (layer == kLayerBody) {
    std::snprintf(buffer, sizeof buffer, sex == 1 ? "인간족\\몸통\\남\\%s_남.%s" : "인간족\\몸통\\여\\%s_여.%s", tag, ext);
  } else {
    std::snprintf(buffer, sizeof buffer, sex == 1 ? "인간족\\운영자\\%s_남_검.%s" : "인간족\\운영자\\%s_여_검.%s", tag, ext);
  }
  name = buffer;
  return true;
}

// Each non-null entry of layerActs_ holds one lock, taken here and given back when the layer is
// set again. An empty name, missing resources or a failed load leaves the layer null.
void CPc::SetLayerAct(int layer, const std::string& requested) {
  if (layer < 0 || layer >= kLayerCount) return;
  std::string name = requested;
  // This is asked for empty requests too, so clearing the body or weapon layer of a highlighted
  // account loads its fixed sprite again.
  HighlightedName(layer, true, name);
  if (layerActs_[layer]) layerActs_[layer]->Unlock();
  layerActs_[layer] = nullptr;
  if (!name.empty() && context_.resources) {
    if (CActRes* act = context_.resources->GetAs<CActRes>(name.c_str())) {
      act->Lock();
      layerActs_[layer] = act;
    }
  }
  UpdateHeadAnchor();
}

void CPc::SetLayerSpr(int layer, const std::string& requested) {
  if (layer < 0 || layer >= kLayerCount) return;
  std::string name = requested;
  HighlightedName(layer, false, name);
  if (layerSprs_[layer]) layerSprs_[layer]->Unlock();
  layerSprs_[layer] = nullptr;
  if (!name.empty() && context_.resources) {
    if (CSprRes* spr = context_.resources->GetAs<CSprRes>(name.c_str())) {
      spr->Lock();
      layerSprs_[layer] = spr;
    }
  }
}

CActRes* CPc::GetLayerAct(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layerActs_[static_cast<size_t>(layer)] : nullptr;
}
CSprRes* CPc::GetLayerSpr(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layerSprs_[static_cast<size_t>(layer)] : nullptr;
}
std::string CPc::LayerActName(int layer) const {
  const CActRes* act = GetLayerAct(layer);
  return act ? std::string(act->GetName()) : std::string();
}
std::string CPc::LayerSprName(int layer) const {
  const CSprRes* spr = GetLayerSpr(layer);
  return spr ? std::string(spr->GetName()) : std::string();
}

void CPc::UpdateHeadAnchor() {
  const CActRes* headAct = layerActs_[kLayerHead];
  CharacterLooks* looks = Looks();
  if (!headAct || !looks || !context_.resources) return;
  const ActMotion& headMotion = headAct->GetMotion(0, 0);
  if (headMotion.clips.size() < 2 || headMotion.anchors.empty()) return;
  // The plain body is measured here rather than the body layer: variant 0 of the base job, so
  // bodyVariant and a highlighted account's sprite do not move the anchor.
  const std::string bodyName = looks->BodyPath(CharacterLooks::kAct, looks->BaseJob(GetDisplayJob()), sex, bodyStyle, 0);
  const CActRes* body = bodyName.empty() ? nullptr : context_.resources->GetAs<CActRes>(bodyName.c_str());
  if (!body) return;
  const ActMotion& bodyMotion = body->GetMotion(0, 0);
  if (bodyMotion.anchors.empty()) return;
  // The first clip is skipped, hence the test for at least two above. With clip x -2, body anchor
  // 3 and head anchor 1 the result is -2 + 3 - 1 = 0.
  const ActClip& clip = headMotion.clips[1];
  headAnchor[0] = static_cast<float>(clip.x + bodyMotion.anchors[0].x - headMotion.anchors[0].x);
  headAnchor[1] = static_cast<float>(clip.y + bodyMotion.anchors[0].y - headMotion.anchors[0].y);
}

// --- appearance slots

void CPc::SetHead(int32_t value) {
  head = value;
  CharacterLooks* looks = Looks();
  if (!looks) return;
  // The head is looked up by baseJob, not by the display job, so a form or mount keeps the
  // character's own head.
  SetLayerAct(kLayerHead, looks->HeadPath(CharacterLooks::kAct, baseJob, sex, head));
  SetLayerSpr(kLayerHead, looks->HeadPath(CharacterLooks::kSpr, baseJob, sex, head));
}

void CPc::SetAccessory(int which, int32_t number) {
  int32_t* field = which == 1 ? &accessory1 : which == 2 ? &accessory2 : &accessory3;
  *field = number;
  // The three accessory layers must be consecutive, and which must be 1 to 3: the field choice
  // takes any other number as the third slot, but the layer is computed from it.
  const int layer = kLayerAccessory1 + (which - 1);
  CharacterLooks* looks = Looks();
  if (!looks) return;
  const int d = GetDisplayJob();
  SetLayerAct(layer, looks->AccessoryPath(CharacterLooks::kAct, d, sex, head, number));
  SetLayerSpr(layer, looks->AccessoryPath(CharacterLooks::kSpr, d, sex, head, number));
  if (which == 2 && HasEffect(678)) {
    for (int32_t id : {678, 679, 680}) SendMsg(this, ActorMsg::EndEffect, id, 0, 0, 0);
  }
}

void CPc::SetShield(int32_t number) {
  // The number is stored even while the alternate body hides the shield, so
  // SetAlternateBody(false) can bring the shield back from the field.
  shield = number;
  CharacterLooks* looks = Looks();
  if (alternateBody || !looks) {
    SetLayerAct(kLayerShield, {});
    SetLayerSpr(kLayerShield, {});
    return;
  }
  const int d = GetDisplayJob();
  SetLayerAct(kLayerShield, looks->ShieldPath(CharacterLooks::kAct, d, sex, shield));
  SetLayerSpr(kLayerShield, looks->ShieldPath(CharacterLooks::kSpr, d, sex, shield));
}

void CPc::SetRobe(int32_t robeItem, bool skip) {
  // A repeat of the current item returns before any path is built, so another call with it does
  // not reload the layer.
  if (robeItem == robe || skip) return;
  robe = robeItem;
  CharacterLooks* looks = Looks();
  isHelmRobe = looks && looks->IsHelmRobe(robe) ? 1 : 0;
  if (!looks) return;
  const int d = GetDisplayJob();
  const int32_t number = isHelmRobe ? robe : 0;
  SetLayerAct(kLayerRobe, looks->AccessoryPath(CharacterLooks::kAct, d, sex, head, number));
  SetLayerSpr(kLayerRobe, looks->AccessoryPath(CharacterLooks::kSpr, d, sex, head, number));
}

void CPc::SetBodyStyle(int32_t style, bool reload) {
  bodyStyle = style;
  if (!reload) return;
  LoadJobSprites(GetDisplayJob());
  UpdateBodyPalette();
}

void CPc::SetAlternateBody(bool on) {
  alternateBody = on ? 1 : 0;
  // SetShield tests alternateBody, so calling it with the stored number hides or restores the
  // shield. The body layer is not reloaded here.
  SetShield(shield);
}

void CPc::SetBodyPalette(int32_t number) {
  bodyColour = number;
  const int d = GetDisplayJob();
  // With style 0 the numbers 0 and 1 are not taken from the caller: job 4003 gets 1 and job 12
  // gets 0, which UpdateBodyPalette skips. Numbers from 2 up stay.
  if (bodyColour < 2 && bodyStyle == 0) bodyColour = (d >= 4001 && d <= 4007) ? 1 : 0;
  UpdateBodyPalette();
}

void CPc::SetHeadPalette(int32_t number) {
  headPalette = number;
  UpdateHeadPalette();
}

void CPc::UpdateImfPath() {
  CharacterLooks* looks = Looks();
  int d = GetDisplayJob();
  if (looks && alternateBody && d >= 4302 && d <= 4329) d = looks->AlternateJobId(d);
  imfName = looks ? looks->ImfPath(d, sex, head) : std::string();
}

void CPc::UpdateHeadPalette() {
  CharacterLooks* looks = Looks();
  if (headPalette != 0 && looks) headPalettePath = looks->HeadPalettePath(head, baseJob, sex, headPalette);
}

void CPc::UpdateBodyPalette() {
  CharacterLooks* looks = Looks();
  if (bodyColour == 0 || !looks) return;
  int d = GetDisplayJob();
  if (alternateBody) d = looks->AlternateJobId(d);
  bodyPalettePath = looks->BodyPalettePath(d, sex, bodyColour, bodyStyle, bodyVariant);
  paletteName = bodyPalettePath;
}

void CPc::SetAttackSpeed(int motionTime) {
  // View 11 escapes the cap; other weapons are held to attackMotionCap. A resulting time of 216
  // gives 216 / 432 = 0.5.
  const int32_t v = RightHandView() == 11 ? motionTime : std::min(motionTime, attackMotionCap);
  nextDelayFactor = static_cast<float>(v) / 432.0f;
}

void CPc::LoadJobSprites(int32_t j) {
  int32_t s = sex;
  static constexpr int32_t kMaleOnly[] = {19, 4020, 4042, 4068, 4075, 4263};
  static constexpr int32_t kFemaleOnly[] = {20, 4021, 4043, 4069, 4076, 4264};
  // s is a local copy: jobs that have a body for one sex only are loaded with that sex while the
  // field sex keeps its value. Job 4020 with sex 0 loads as 1.
  if (OneOf(j, kMaleOnly) && s == 0) s = 1;
  if (OneOf(j, kFemaleOnly) && s == 1) s = 0;
  CharacterLooks* looks = Looks();
  if (!looks) return;
  shadowScale = looks->ShadowFactor(j, alternateBody == 1);
  const uint32_t o = GetOptionWord();
  const bool b15 = Bit(o, 15);
  std::string act, spr;
  auto body = [&](int32_t job, int32_t style, int32_t variant) {
    act = looks->BodyPath(CharacterLooks::kAct, job, s, style, variant);
    spr = looks->BodyPath(CharacterLooks::kSpr, job, s, style, variant);
  };
  // The first match wins. The override beats all forms, bit 12 beats bit 15, and bit 15 switches
  // off the remaining forms so that the alternate or normal body is drawn. The order of the forms
  // matches FormJob.
  const int over = GetSpriteOverrideJob();
  if (over > 0) {
    act = looks->MonsterPath(CharacterLooks::kAct, over);
    spr = looks->MonsterPath(CharacterLooks::kSpr, over);
  } else if (Bit(o, 12) || j == 22) {
    act = looks->FormBodyPath(CharacterLooks::kAct, 22, baseJob, s);
    spr = looks->FormBodyPath(CharacterLooks::kSpr, 22, baseJob, s);
  } else if (Bit(o, 16) && !b15) {
    body(26, 0, 0);
  } else if (Bit(o, 18) && !b15) {
    body(27, 0, 0);
  } else if (Bit(o, 27) && !b15) {
    body(28, 0, 0);
  } else if (Bit(o, 28) && !b15) {
    body(29, 0, 0);
  } else if (specialForm == 1 && !b15) {
    body(30, 0, 0);
  } else if (alternateBody) {
    body(looks->AlternateJobId(j), bodyStyle, 0);
  } else {
    const int32_t k = looks->BaseJob(j);
    if ((k == 4086 || k == 4087 || k == 4279) && bodyVariant == 2) shadowScale = 1.5f;
    if (k == 4112 && bodyVariant == 2) shadowScale = 1.12f;
    body(k, bodyStyle, bodyVariant);
  }
  SetLayerAct(kLayerBody, act);
  SetLayerSpr(kLayerBody, spr);
  shadowZoom = shadowScale;
  // The names are read back from the layer, not taken from act and spr, because SetLayerAct and
  // SetLayerSpr may have put in a highlighted account's sprite or failed to load.
  SetActRes(LayerActName(kLayerBody).c_str());
  SetSprRes(LayerSprName(kLayerBody).c_str());
  UpdateImfPath();
}

void CPc::SetWeaponView(int32_t low, int32_t high) {
  // The low half goes through uint32_t to stop sign extension: a low value of -1 would otherwise
  // set all the high bits and wipe out the left hand.
  weapon = (static_cast<int64_t>(high) << 32) | static_cast<uint32_t>(low);
  CharacterLooks* looks = Looks();
  const int d = GetDisplayJob();
  auto clear = [&](int layer) {
    SetLayerAct(layer, {});
    SetLayerSpr(layer, {});
  };
  if (!looks || !looks->IsWeaponViewDrawn(d, low, high)) {
    clear(kLayerWeapon);
    clear(kLayerLight);
    return;
  }
  SetLayerAct(kLayerWeapon, looks->WeaponPath(CharacterLooks::kAct, d, sex, low, -1));
  SetLayerSpr(kLayerWeapon, looks->WeaponPath(CharacterLooks::kSpr, d, sex, low, -1));
  if (IsLightView(weapon)) {
    SetLayerAct(kLayerLight, looks->WeaponLightPath(CharacterLooks::kAct, d, sex, low, -1, 0));
    SetLayerSpr(kLayerLight, looks->WeaponLightPath(CharacterLooks::kSpr, d, sex, low, -1, 0));
  } else {
    clear(kLayerLight);
  }
}

void CPc::SetWeaponItems(int32_t w, int32_t l) {
  weapon = (static_cast<int64_t>(l) << 32) | static_cast<uint32_t>(w);
  const int display = GetDisplayJob();
  const int J = IsFormJob() ? baseJob : display;
  // Only the path calls use the reduced number: 4059 becomes 109 and 12 stays 12. The job tables
  // below are compared with display, which is not reduced.
  const int d = J > 3950 ? J - 3950 : J;
  if (alternateBody) return;
  auto set = [&](int layer, const std::string& act, const std::string& spr) {
    SetLayerAct(layer, act);
    SetLayerSpr(layer, spr);
  };
  set(kLayerWeapon, {}, {});
  set(kLayerLight, {}, {});
  CharacterLooks* looks = Looks();
  if (!looks) return;
  using E = CharacterLooks;
  auto light = [&](int32_t view, int32_t item, int kind, const char* from = nullptr, const char* to = nullptr) {
    std::string act = looks->WeaponLightPath(E::kAct, d, sex, view, item, kind);
    std::string spr = looks->WeaponLightPath(E::kSpr, d, sex, view, item, kind);
    if (from) {
      ReplaceAll(act, from, to);
      ReplaceAll(spr, from, to);
    }
    set(kLayerLight, act, spr);
  };
  // These job branches come before the test for empty hands, so the light layer is set even when w
  // and l are 0.
  if (OneOf(display, kGlowJobs)) {
    light(0, -1, 1);
    return;
  }
  if (display == 4084 || display == 4085 || display == 4111 || display == 4278) {
    light(0, -1, 0);
    return;
  }
  if (display == 4086 || display == 4087 || display == 4112) {
    if (bodyVariant == 2) light(0, -1, 0, "마도기어_", "마도아머_");
    else light(0, -1, 0);
    return;
  }
  if (display == 4279) {
    if (bodyVariant == 2) light(0, -1, 0, "MEISTER_MADOGEAR1", "MEISTER_MADOGEAR2");
    else light(0, -1, 0);
    return;
  }
  if (w == 0 && l == 0) return;
  // A left item whose view is below 1 adds no weapon, so only the right one is drawn: first from
  // the files named for the item, then from those for its view.
  if (looks->ItemViewId(l) < 1) {
    int32_t v = looks->ItemViewId(w);
    const std::string act = looks->WeaponPath(E::kAct, d, sex, v, w);
    if (!act.empty() && looks->FileExists(act)) {
      set(kLayerWeapon, act, looks->WeaponPath(E::kSpr, d, sex, v, w));
      // The view is converted for the job only after the item's own path has been built from the
      // plain one; the light lookup below uses the converted view.
      v = GetWeaponViewForJob(display, v);
    } else {
      v = looks->ItemViewId(w);
      if (v == -1 || v == 0 || w == 1599) return;
      static constexpr int32_t kNoTwelve[] = {8, 4009, 4031, 4057, 4063, 4099, 4256};
      if (v == 12 && OneOf(display, kNoTwelve)) return;
      v = GetWeaponViewForJob(display, v);
      const std::string viewAct = looks->WeaponPath(E::kAct, d, sex, v, -1);
      if (!viewAct.empty() && looks->FileExists(viewAct)) set(kLayerWeapon, viewAct, looks->WeaponPath(E::kSpr, d, sex, v, -1));
    }
    std::string lightAct = looks->WeaponLightPath(E::kAct, d, sex, v, w, 0);
    if (!lightAct.empty() && looks->FileExists(lightAct)) {
      set(kLayerLight, lightAct, looks->WeaponLightPath(E::kSpr, d, sex, v, w, 0));
      return;
    }
    lightAct = looks->WeaponLightPath(E::kAct, d, sex, v, -1, 0);
    if (!lightAct.empty() && looks->FileExists(lightAct))
      set(kLayerLight, lightAct, looks->WeaponLightPath(E::kSpr, d, sex, v, -1, 0));
    return;
  }
  int32_t g = GetDualWieldView(w, l);
  if (OneOf(display, kDualWieldJobs) && (g == 0 || g == 7 || g == 8)) g = 2;
  set(kLayerWeapon, looks->WeaponPath(E::kAct, d, sex, g, -1), looks->WeaponPath(E::kSpr, d, sex, g, -1));
  if (IsLightView(g))
    set(kLayerLight, looks->WeaponLightPath(E::kAct, d, sex, g, -1, 0), looks->WeaponLightPath(E::kSpr, d, sex, g, -1, 0));
}

namespace {

// The form job of an option word, or 0 when none applies.
int FormJob(uint32_t o, int32_t baseForm) {
  if (Bit(o, 12)) return 22;
  // This stands after bit 12 and before the rest, so bit 15 cancels every form except 22.
  if (Bit(o, 15)) return 0;
  if (Bit(o, 16)) return 26;
  if (Bit(o, 18)) return 27;
  if (Bit(o, 27)) return 28;
  if (Bit(o, 28)) return 29;
  if (baseForm == 1) return 30;
  return 0;
}

}  // namespace

void CPc::InitAppearance(int32_t jobId, int32_t sexValue, int32_t headValue, int32_t weaponLow, int32_t weaponHigh,
                         int32_t acc1, int32_t acc2, int32_t acc3, int32_t shieldValue, int32_t hairColour,
                         int32_t bodyColourValue) {
  // The fields are filled before the setters run because these read them: SetHead takes baseJob
  // and sex, SetAccessory takes head.
  baseJob = jobId;
  SetSex(sexValue);
  head = headValue;
  weapon = (static_cast<int64_t>(weaponHigh) << 32) | static_cast<uint32_t>(weaponLow);
  accessory1 = acc1, accessory2 = acc2, accessory3 = acc3;
  shield = shieldValue;
  headPalette = hairColour;
  bodyColour = bodyColourValue;
  SetJob(jobId);
  int form = FormJob(GetOptionWord(), specialForm);
  CharacterLooks* looks = Looks();
  if (form == 0) form = alternateBody && looks ? looks->AlternateJobId(jobId) : jobId;
  SetJob(form);
  SetHead(head);
  SetWeaponView(weaponLow, weaponHigh);
  SetAccessory(1, acc1);
  SetAccessory(2, acc2);
  SetAccessory(3, acc3);
  SetShield(shield);
  UpdateImfPath();
  UpdateHeadPalette();
  SetBodyPalette(bodyColour);
  UpdateBodyPalette();
}

void CPc::SetAppearance(int32_t jobId, int32_t sexValue, int32_t headValue, int32_t weaponItem, int32_t leftItem,
                        int32_t acc1, int32_t acc2, int32_t acc3, int32_t hairColour, int32_t bodyColourValue,
                        uint32_t o) {
  CharacterLooks* looks = Looks();
  baseJob = jobId;
  SetSex(sexValue);
  head = headValue;
  weapon = (static_cast<int64_t>(leftItem) << 32) | static_cast<uint32_t>(weaponItem);
  accessory1 = acc1, accessory2 = acc2, accessory3 = acc3;
  headPalette = hairColour;
  bodyColour = bodyColourValue;
  // A left item with a negative view is kept as the shield; with any other view, or without looks,
  // the shield is 0.
  shield = looks && looks->ItemViewId(leftItem) < 0 ? leftItem : 0;
  if (bodyColour < 2 && bodyStyle == 0) bodyColour = (jobId >= 4001 && jobId <= 4007) ? 1 : 0;
  int form = FormJob(o, specialForm);
  if (form == 0) form = alternateBody && looks ? looks->AlternateJobId(jobId) : jobId;
  SetJob(form);
  SetHead(head);
  // Bit 15 does not enter here: a set form bit alone keeps the weapon and shield from being
  // loaded.
  const bool plain = !(Bit(o, 12) || Bit(o, 16) || Bit(o, 18) || Bit(o, 27) || Bit(o, 28)) && specialForm != 1 &&
                     !alternateBody;
  if (plain) {
    // Other jobs do not pass the left item on; its place takes the sign of the right one, -1 for a
    // negative item and 0 otherwise.
    if (OneOf(GetDisplayJob(), kDualWieldJobs)) SetWeaponItems(weaponItem, leftItem);
    else SetWeaponItems(weaponItem, weaponItem < 0 ? -1 : 0);
  }
  SetAccessory(1, acc1);
  SetAccessory(2, acc2);
  SetAccessory(3, acc3);
  if (plain) SetShield(shield);
  UpdateImfPath();
  UpdateHeadPalette();
  UpdateBodyPalette();
}

void CPc::ReloadAppearance() {
  LoadJobSprites(GetDisplayJob());
  UpdateImfPath();
  // The whole packed value is tested, so 1 to 104 means an empty left hand and a view in the
  // right; everything else is handled as items.
  if (weapon >= 1 && weapon <= 104) SetWeaponView(static_cast<int32_t>(weapon), static_cast<int32_t>(weapon >> 32));
  else SetWeaponItems(static_cast<int32_t>(weapon), static_cast<int32_t>(weapon >> 32));
  SetShield(shield);
  UpdateHeadPalette();
  UpdateBodyPalette();
}

void CPc::SetWeapon(int64_t value) {
  SetWeaponView(static_cast<int32_t>(value), static_cast<int32_t>(value >> 32));
}

// The wide sprite change names the weapons by their items: the right-hand
// item low, the left-hand item (or the sign of the right) high.
void CPc::SetWeaponPair(int64_t value) {
  SetWeaponItems(static_cast<int32_t>(value), static_cast<int32_t>(value >> 32));
}

void CPc::SetMannerValue(int32_t value) {
  // A value of 0 or more removes the kept emotion again, so the display follows the sign alone.
  mannerValue = value;
  if (value < 0)
    Send(ActorMsg::Emotion, 34);
  else
    Send(ActorMsg::RemoveKeptEmotion);
}
