/*
 * Answers questions about looks by passing them to the client state, and file checks to the
 * resource manager. The path methods for drawn parts turn the requested extension into either the
 * state's act or spr lookup and pass the other arguments on. Nothing is stored between calls, so
 * an answer follows the client state as it is at that moment. The item and player-rule classes at
 * the end are the same kind of thin adapter over the state.
 */
#include "world/ClientCharacterLooks.h"

#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "state/ClientState.h"
#include "state/SpriteNames.h"

namespace {

// Arguments are evaluated before the call, so callers build both the act and the spr path and one
// of them is dropped.
std::string Pick(CharacterLooks::Ext ext, std::string act, std::string spr) {
  return ext == CharacterLooks::kAct ? act : spr;
}

}  // namespace

std::string ClientStateCharacterLooks::BodyPath(Ext ext, int32_t job, int32_t sex, int32_t style, int32_t variant) const {
  return ext == kAct ? state_.GetBodyActPath(job, sex, style, variant) : state_.GetBodySprPath(job, sex, style, variant);
}

std::string ClientStateCharacterLooks::HeadPath(Ext ext, int32_t job, int32_t sex, int32_t head) const {
  int32_t style = head;
  return ext == kAct ? state_.GetHeadActPath(job, sex, style) : state_.GetHeadSprPath(job, sex, style);
}

// The unnamed fourth argument plays no part: job, sex and number alone decide the path.
std::string ClientStateCharacterLooks::AccessoryPath(Ext ext, int32_t job, int32_t sex, int32_t, int32_t number) const {
  // Number 0 gives an empty path without asking the state, so callers must be ready for an empty
  // name.
  if (number == 0) return {};
  return Pick(ext, state_.GetAccessoryActPath(job, sex, number), state_.GetAccessorySprPath(job, sex, number));
}

std::string ClientStateCharacterLooks::ShieldPath(Ext ext, int32_t job, int32_t sex, int32_t shield) const {
  if (shield == 0) return {};
  return Pick(ext, state_.GetShieldActPath(job, sex, shield), state_.GetShieldSprPath(job, sex, shield));
}

std::string ClientStateCharacterLooks::WeaponPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item) const {
  // The returned string is built before out is destroyed, so the result stays valid even if the
  // call answers with a reference or pointer into out.
  std::string out;
  return state_.GetWeaponResName(out, ext == kAct ? CUIResourceMgr::kAct : CUIResourceMgr::kSpr, job, sex, view, item);
}

std::string ClientStateCharacterLooks::WeaponLightPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item,
                                                       int32_t kind) const {
  std::string out;
  return state_.GetWeaponLayerResName(out, ext == kAct ? CUIResourceMgr::kAct : CUIResourceMgr::kSpr, job, sex, view,
                                      item, kind);
}

std::string ClientStateCharacterLooks::RobePath(Ext ext, int32_t job, int32_t sex, int32_t robe) const {
  std::string out;
  return state_.GetRobeResName(out, ext == kAct ? CUIResourceMgr::kAct : CUIResourceMgr::kSpr, job, sex, robe);
}

std::string ClientStateCharacterLooks::ImfPath(int32_t job, int32_t sex, int32_t) const {
  return state_.GetImfPath(job, sex);
}

// Here the head comes before the job, unlike in HeadPath; all four values are integers, so the
// compiler would not notice a swap.
std::string ClientStateCharacterLooks::HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const {
  return state_.GetHeadPalettePath(head, job, sex, palette);
}

std::string ClientStateCharacterLooks::BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style,
                                                       int32_t variant) const {
  return state_.GetBodyPalettePath(job, sex, colour, style, variant);
}

bool ClientStateCharacterLooks::FileExists(const std::string& name) const { return resources_.IsExistStr(name); }

int32_t ClientStateCharacterLooks::ItemViewId(int32_t item) const { return GetItemViewId(item); }

int32_t ClientStateCharacterLooks::BaseJob(int32_t job) const { return state_.GetBaseJob(job); }

float ClientStateCharacterLooks::ShadowFactor(int32_t job, bool alternate) const {
  return state_.GetShadowFactor(job, alternate ? 1 : 0);
}

std::string ClientStateItemLooks::SpriteName(const char* itemIdText, bool identified) const {
  // A null text is looked up as an empty one, because a std::string must not be built from a null
  // pointer.
  return state_.GetItemSpriteName(itemIdText ? itemIdText : "", identified);
}

uint32_t ClientStatePlayerRules::AveragePing() const {
  // A negative average becomes 0; cast directly to unsigned, a small negative whole number would
  // turn into a huge ping.
  return state_.m_pingAverage > 0 ? static_cast<uint32_t>(state_.m_pingAverage) : 0u;
}

// Writes these ten fields and leaves the rest of the record as the caller had it. The job is the
// display job, and the answer is true in every case.
bool ClientStatePlayerRules::OwnLook(PcLookRecord& out) const {
  out.job = state_.GetDisplayJob();
  out.sex = state_.GetSex();
  out.head = state_.m_head;
  out.accessory1 = state_.m_headgearViews[0];
  out.accessory2 = state_.m_headgearViews[1];
  out.accessory3 = state_.m_headgearViews[2];
  out.headPalette = state_.m_headPalette;
  out.bodyPalette = state_.m_bodyPalette;
  out.robe = state_.m_garment;
  out.dir = state_.m_startDir;
  return true;
}

bool ClientStatePlayerRules::EffectsShown() const { return state_.m_options.isEffectOn != 0; }
int32_t ClientStatePlayerRules::SkillLevel(int32_t skill) const { return state_.GetSkillLevel(skill); }
