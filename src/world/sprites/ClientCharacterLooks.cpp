/*
 * Answers the questions that character, ground item and player code asks while drawing, by
 * forwarding them to the client state's path builders, tables and records, to free job functions
 * and to the data scripts. Nothing is stored here beyond the references, so an answer follows the
 * client state as it is at the call. Most script questions first pass through ScriptWith, whose
 * null result leads to a fixed default: false for yes/no questions, -1 for priorities, and true
 * for whether the robe lies on top. Weapon questions carry two 32-bit views, packed into one
 * 64-bit pair with the left hand in the high half.
 */
#include "world/sprites/ClientCharacterLooks.h"

#include <algorithm>

#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "script/ItemInfoMgr.h"
#include "script/ItemInstance.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/Helpers.h"
#include "state/ClientState.h"
#include "state/SpriteNames.h"
#include "state/skills/SkillAttackRange.h"
#include "state/jobs/JobTables.h"
#include "state/jobs/JobWeapon.h"

namespace {

// Both names arrive already built, whichever one is returned; a value other than kAct counts as
// the sprite.
std::string Pick(CharacterLooks::Ext ext, std::string act, std::string spr) {
  return ext == CharacterLooks::kAct ? act : spr;
}

constexpr const char* kLayerTable = "TB_Layer_Priority";

// The script bridge when it defines the function (or, with a table name, the
// table); null otherwise, so that a data set without it costs no error box.
script::CLuaBridge* ScriptWith(const CClientState& state, const char* function, const char* table = nullptr) {
  // The pointer is borrowed from the client state and fetched anew for each question. A bridge
  // that is not open counts as none.
  script::CLuaBridge* bridge = state.m_luaBridge.get();
  if (!bridge || !bridge->IsOpen()) return nullptr;
  // With a table name the function argument is not looked at, so table callers pass null for it.
  // Only the table is proven to exist then, not the function inside it, which is why callers still
  // test the result of the call.
  if (table ? !bridge->HasTable(table) : !bridge->HasFunction(function)) return nullptr;
  return bridge;
}

}  // namespace

std::string ClientStateCharacterLooks::BodyPath(Ext ext, int32_t job, int32_t sex, int32_t style, int32_t variant) const {
  return ext == kAct ? state_.GetBodyActPath(job, sex, style, variant) : state_.GetBodySprPath(job, sex, style, variant);
}

std::string ClientStateCharacterLooks::HeadPath(Ext ext, int32_t job, int32_t sex, int32_t head) const {
  // The path builder takes the style by reference and may correct it, so it gets a local copy; the
  // correction is dropped here and can be had from CorrectedHead.
  int32_t style = head;
  return ext == kAct ? state_.GetHeadActPath(job, sex, style) : state_.GetHeadSprPath(job, sex, style);
}

std::string ClientStateCharacterLooks::RaceBodyPath(Ext ext, int32_t raceJob, int32_t job, int32_t sex,
                                                    int32_t costume) const {
  // This builder takes plain numbers for the file kind, 0 for the action and 1 for the sprite, not
  // the CUIResourceMgr constants the weapon and robe builders use.
  return state_.GetBodyPath(ext == kAct ? 0 : 1, raceJob, job, sex, costume);
}

int32_t ClientStateCharacterLooks::CorrectedHead(int32_t job, int32_t sex, int32_t head) const {
  int32_t style = head;
  // The returned path is thrown away: the call is made for its side effect on style, which comes
  // back as the head number really used for the file.
  state_.GetHeadSprPath(job, sex, style);
  return style;
}

std::string ClientStateCharacterLooks::AccessoryPath(Ext ext, int32_t job, int32_t sex, int32_t, int32_t number) const {
  // View 0 means nothing is worn; the empty path tells the caller so without asking the name
  // tables.
  if (number == 0) return {};
  return Pick(ext, state_.GetAccessoryActPath(job, sex, number), state_.GetAccessorySprPath(job, sex, number));
}

std::string ClientStateCharacterLooks::ShieldPath(Ext ext, int32_t job, int32_t sex, int32_t shield) const {
  if (shield == 0) return {};
  return Pick(ext, state_.GetShieldActPath(job, sex, shield), state_.GetShieldSprPath(job, sex, shield));
}

std::string ClientStateCharacterLooks::WeaponPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item) const {
  std::string out;
  return state_.GetWeaponResName(out, ext == kAct ? CUIResourceMgr::kAct : CUIResourceMgr::kSpr, job, sex, view, item);
}

bool ClientStateCharacterLooks::IsWeaponViewDrawn(int32_t job, int32_t low, int32_t high) const {
  // The inner cast to 32 unsigned bits stops a negative low view from spreading its sign into the
  // left hand's half: high 2 with low -1 gives 0x00000002FFFFFFFF.
  const uint64_t pair = (uint64_t(uint32_t(high)) << 32) | uint32_t(low);
  return IsWeaponSpriteAvailable(job, static_cast<int64_t>(pair));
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

std::string ClientStateCharacterLooks::HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const {
  return state_.GetHeadPalettePath(head, job, sex, palette);
}

std::string ClientStateCharacterLooks::BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style,
                                                       int32_t variant) const {
  return state_.GetBodyPalettePath(job, sex, colour, style, variant);
}

bool ClientStateCharacterLooks::FileExists(const std::string& name) const { return resources_.IsExistStr(name); }

int32_t ClientStateCharacterLooks::ItemViewId(int32_t item) const {
  return GetItemViewId(state_.m_itemTables, item);
}

int32_t ClientStateCharacterLooks::BaseJob(int32_t job) const { return state_.GetBaseJob(job); }

float ClientStateCharacterLooks::ShadowFactor(int32_t job, bool alternate) const {
  return state_.GetShadowFactor(job, alternate ? 1 : 0);
}

int32_t ClientStateCharacterLooks::AlternateJobId(int32_t job) const { return ::GetAlternateJobId(job); }

float ClientStateCharacterLooks::JobBodyScale(int32_t job) const { return ::GetJobBodyScale(job); }

int ClientStateCharacterLooks::AttackMotionKind(int32_t job, int32_t sex, int32_t low, int32_t high) const {
  const int64_t pair = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 |
                                            static_cast<uint32_t>(low));
  // The answer is reduced to 0 or 1, so callers can't tell apart different nonzero kinds.
  return GetAttackMotionKind(state_, job, sex, pair) ? 1 : 0;
}

bool ClientStateCharacterLooks::IsItemUsingArrow(int32_t view) const {
  bool arrow = false;
  script::CLuaBridge* bridge = ScriptWith(state_, "IsItemUsingArrow");
  // In the signature the letters before the mark are arguments and those after it results: one
  // integer in, one boolean out. A missing function, a failed call and a script's own no all give
  // false.
  return bridge && bridge->Call("IsItemUsingArrow", "d>b", view, &arrow) && arrow;
}

bool ClientStateCharacterLooks::IsHelmRobe(int32_t robe) const {
  bool helm = false;
  script::CLuaBridge* bridge = ScriptWith(state_, nullptr, kLayerTable);
  return bridge && bridge->CallTableFunc(kLayerTable, "IsHelmRobe", "d>b", robe, &helm) && helm;
}

// The start-up sets the flag when the newer layer tables loaded.
bool ClientStateCharacterLooks::NewLayerTable() const { return state_.m_newLayerTable != 0; }

bool ClientStateCharacterLooks::RobeOnTop(int32_t robe, int32_t sex, int32_t job, int32_t action,
                                          int32_t frame) const {
  // The newer layer tables answer through "_New_DrawOnTop" (its number is
  // not used), the older through "DrawOnTop"; a failed call keeps the robe on top.
  const bool newer = NewLayerTable();
  const char* function = newer ? "_New_DrawOnTop" : "DrawOnTop";
  script::CLuaBridge* bridge = ScriptWith(state_, function);
  if (!bridge) return true;
  bool top = true;
  int32_t unused = 1;
  // The two signatures differ in their results, and each needs one output pointer per result
  // letter. The newer function also returns a number, so it must be given a place even though
  // nothing reads it.
  const bool ok = newer ? bridge->Call(function, "ddddd>bd", robe, sex, job, action, frame, &top, &unused)
                        : bridge->Call(function, "ddddd>b", robe, sex, job, action, frame, &top);
  return ok ? top : true;
}

bool ClientStateCharacterLooks::IsIgnoredRidingState(int32_t item) const {
  bool ignored = false;
  script::CLuaBridge* bridge = ScriptWith(state_, nullptr, kLayerTable);
  return bridge && bridge->CallTableFunc(kLayerTable, "IsIgnoredRidingState", "d>b", item, &ignored) && ignored;
}

int ClientStateCharacterLooks::LayerPriority(int32_t layer, int32_t view) const {
  // Direction 0 stands in for callers that have no facing to give.
  return LayerPriorityFacing(0, layer, view);
}

int ClientStateCharacterLooks::LayerPriorityFacing(int direction, int32_t layer, int32_t view) const {
  int32_t priority = -1;
  script::CLuaBridge* bridge = ScriptWith(state_, "GetLayerPriority");
  // A failed call returns -1 explicitly, whatever it may have left in priority.
  if (!bridge || !bridge->Call("GetLayerPriority", "ddd>d", direction, layer, view, &priority)) return -1;
  return priority;
}

int ClientStateCharacterLooks::ItemAlpha(int32_t item) const { return state_.GetItemTransparency(item); }

bool ClientStateCharacterLooks::IsTopLayer(int32_t robe) const {
  // The bridge is fetched just to learn whether the script defines the function; the question
  // itself goes through the client state, and is not asked at all without it.
  return ScriptWith(state_, "IsTopLayer") && state_.IsTopLayer(robe);
}

bool ClientStateCharacterLooks::DoramOffset(int32_t view, int direction, int32_t sex, int32_t* x, int32_t* y) const {
  // The script writes into locals, so a failed call leaves the caller's x and y untouched. Either
  // pointer may be null when just one offset is wanted.
  int32_t ox = 0, oy = 0;
  script::CLuaBridge* bridge = ScriptWith(state_, "OffsetItemPos_GetOffsetForDoram");
  if (!bridge || !bridge->Call("OffsetItemPos_GetOffsetForDoram", "ddd>dd", view, direction, sex, &ox, &oy))
    return false;
  if (x) *x = ox;
  if (y) *y = oy;
  return true;
}

bool ClientStateCharacterLooks::OtherPlayersFaded() const { return state_.Options().hideOtherPlayers != 0; }

std::string ClientStateItemLooks::SpriteName(const char* itemIdText, bool identified) const {
  return state_.GetItemSpriteName(itemIdText ? itemIdText : "", identified);
}

int32_t ClientStateItemLooks::DropEffectId(int32_t itemId) const {
  const CItemInfoMgr* info = state_.Services().Managers().ItemInfo();
  return info ? info->GetEffectId(itemId) : -1;
}

std::string ClientStateItemLooks::Label(const char* itemIdText, bool identified, int32_t count) const {
  // A temporary instance holding nothing but the id text and the identified flag is enough to get
  // the display name.
  ITEM_INSTANCE item;
  item.SetName(itemIdText ? itemIdText : "");
  item.identified = identified ? 1 : 0;
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  std::string label;
  // The arguments must keep the order of the message's placeholders, name first and then count,
  // and the count is passed as an int to match its %d.
  return FormatString(label, state_.MsgStrings().Text(183), name.c_str(), static_cast<int>(count));
}

std::string ClientStateCharacterLooks::MonsterPath(Ext ext, int32_t job) const {
  return std::string("몬스터\\") + state_.GetJobName(job, -1) + (ext == kAct ? ".act" : ".spr");
}

bool ClientStateCharacterLooks::IsHighlightedAccount(uint32_t accountId) const {
  // The cast keeps the bits, so an account id above 0x7FFFFFFF is compared as a negative number.
  return IsYellowAID(state_.ClientInfo(), static_cast<int32_t>(accountId));
}

uint32_t ClientStatePlayerRules::AveragePing() const {
  // A zero or negative average is reported as 0; cast directly, -1 would become 4294967295.
  return state_.Connection().pingAverage > 0 ? static_cast<uint32_t>(state_.Connection().pingAverage) : 0u;
}

// Copies the player's look out of several client state records and always succeeds. The body
// variant is left as the caller initialised it.
bool ClientStatePlayerRules::OwnLook(PcLookRecord& out) const {
  out.job = state_.GetDisplayJob();
  out.sex = state_.GetSex();
  out.head = state_.Character().head;
  // The weapon in the low half, the left-hand item in the high half.
  out.weapon = static_cast<int32_t>(state_.Character().weapon & 0xFFFFFFFF);
  // A stored weapon of 0x0000000200000005 gives 5 in weapon and 2 here.
  out.weaponHigh = static_cast<int32_t>(static_cast<uint64_t>(state_.Character().weapon) >> 32);
  out.accessory1 = state_.Character().headgearViews[0];
  out.accessory2 = state_.Character().headgearViews[1];
  out.accessory3 = state_.Character().headgearViews[2];
  out.headPalette = state_.Character().headPalette;
  out.bodyPalette = state_.Character().bodyPalette;
  out.robe = state_.Character().garment;
  out.bodyStyle = state_.Character().bodyStyle;
  // The three body-state words the map server last gave for the player (no
  // packet gives the player a body variant: it stays 0).
  out.bodyState = state_.Actors().lastBodyState;
  out.healthState = state_.Actors().healthState;
  out.option = state_.Character().effectState;
  out.x = state_.Map().startX;
  out.y = state_.Map().startY;
  out.dir = state_.Map().startDir;
  return true;
}

bool ClientStatePlayerRules::EffectsShown() const { return state_.Options().game.isEffectOn != 0; }
int32_t ClientStatePlayerRules::SkillLevel(int32_t skill) const {
  // The level the player's record of the skill holds (the level tables keep
  // the use level chosen for it).
  return std::max(state_.Skills().lists.Player(skill).level, 0);
}

int32_t ClientStatePlayerRules::SkillRange(int32_t skill, int32_t level) const {
  return state::SkillAttackRange(state_.Skills().lists, state_.m_luaBridge.get(), skill, level);
}
