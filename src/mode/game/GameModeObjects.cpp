/*
 * Turns mark kinds, item ids and effect ids into sprites, sounds and effects on actors, and
 * appends lines to the chat file. The two lookup functions touch no actor: their answers depend on
 * their arguments alone. PlayItemUseEffect finds the user, asks ItemUseVisualOf what to show and
 * then plays it. For an effect type that is registered, it and LaunchEffectToTarget use the effect
 * manager in their launch step; otherwise the actor launches the effect itself.
 */
#include "mode/game/GameModeObjects.h"

#include <algorithm>
#include <initializer_list>

#include "platform/FileSystem.h"
#include "state/jobs/JobPredicates.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/ActorRecords.h"
#include "world/view/World.h"

namespace {

// Both ends belong to the range.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The closing backslash is needed, because the paths are joined without adding a separator.
const std::string kFolder = "이팩트\\";

// For looks whose sprite and act share one base name: "mvp" gives mvp.spr and mvp.act, both in the
// folder.
MsgEffectLook Same(const std::string& name, int type, int action, const std::string& folder = kFolder) {
  return {folder + name + ".spr", folder + name + ".act", type, action};
}

}  // namespace

// Kinds without a case of their own, such as 15, 65, 66 or a negative number, get the "msg" look
// of type 0.
MsgEffectLook MsgEffectLookOf(int kind, const DamageSkin& skin) {
  const MsgEffectLook skin2{skin.name2 + ".spr", skin.name2 + ".act", 0, 0};
  // The skinned kinds share one pair of files and differ only in type and action. The name is used
  // without kFolder, so the skin must bring its own path.
  auto skinned = [&](int type, int action) { return MsgEffectLook{skin2.spr, skin2.act, type, action}; };
  static const char* const kCarts[] = {"손수레1", "손수레2", "손수레3", "손수레4"};
  static const char* const kCarts5[] = {"손수레5", "손수레5베이비", "손수레6", "손수레6베이비",
                                        "손수레7", "손수레7베이비", "손수레8", "손수레8베이비"};
  switch (kind) {
    case 0: return Same("mvp", 2, 0);
    case 1: return Same("손수레", 3, 0);
    case 2: return Same("emotion", 4, 8);
    case 3: return Same("얼음땡", 5, 0);
    case 4: return Same("얼음땡", 6, 1);
    case 5: return Same("smoke", 6, 0);
    case 6: return Same("Status-curse", 7, 0);
    case 7: return Same("Status-sleep", 8, 0);
    case 8: return Same("Status-stun", 9, 0);
    case 9: return Same("emotion", 10, 10);
    case 10: return skinned(11, 1);
    case 11: return skinned(12, 2);
    case 12: return skinned(15, 2);
    case 13: return skinned(17, 3);
    case 14: return Same("매", 18, 0);
    // The first kind of the run is subtracted to index the table: kind 18 gives entry 2, the third
    // cart. A kind added to this run needs an entry in kCarts too.
    case 16: case 17: case 18: case 19: return Same(kCarts[kind - 16], 3, 0);
    case 20: return skinned(24, 1);
    case 21: return Same("슈노손수레", 3, 0);
    case 22:
      // The sprite comes from the skin in either case, but with skin id 0 the act is the common
      // msg.act.
      return {skin.name3 + ".spr", skin.id != 0 ? skin.name3 + ".act" : kFolder + "msg.act", 25, 2};
    case 23: return Same("매2", 18, 0);
    case 24: return {kFolder + "매.spr", kFolder + "베이비매.act", 18, 0};
    case 25: return {kFolder + "손수레.spr", kFolder + "베이비손수레.act", 3, 0};
    case 26: case 27: case 28: case 29:
      // The sprite is the one kinds 16 to 19 use; only the act differs, by a prefix on its name.
      // Kind 26 pairs the first cart's sprite with the prefixed act.
      return {kFolder + kCarts[kind - 26] + ".spr", kFolder + "베이비" + kCarts[kind - 26] + ".act", 3, 0};
    case 30: return {kFolder + "슈노손수레.spr", kFolder + "베이비슈노손수레.act", 3, 0};
    case 31: return {"cursors.spr", "cursors.act", 26, 10};
    case 32: return Same("demon_pungus", 18, 0, "몬스터\\");
    case 33: return Same("explosion", 18, 0, "몬스터\\");
    case 34: return Same("lude", 18, 0, "몬스터\\");
    case 35: return Same("워그", 27, 0, "몬스터\\");
    case 36: case 37: case 38: case 39: case 40: case 41: {
      static const int kTypes[] = {28, 28, 29, 29, 30, 30};
      // The types go in pairs while the action rises with each kind: kind 38 takes entry 2, type
      // 29, and action 38 + 44 = 82.
      return Same("emotion", kTypes[kind - 36], kind + 44);
    }
    case 42: return {"몬스터\\워그.spr", "몬스터\\베이비워그.act", 31, 0};
    case 43: return Same("shield", 32, 0);
    case 44: return Same("costumebody", 33, 0);
    case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 52: return Same(kCarts5[kind - 45], 3, 0);
    case 53: return Same("OWL", 18, 0);
    case 54: return Same("선물상자카트", 3, 0);
    case 55: return Same("선물상자카트_미니", 3, 0);
    case 56: return Same("포링싣은카트", 3, 0);
    case 57: return Same("포링싣은카트_미니", 3, 0);
    case 58: return Same("포링카트", 3, 0);
    case 59: return Same("포링카트_미니", 3, 0);
    case 60: return Same("emotion", 34, 93);
    case 61: return Same("emotion", 35, 94);
    case 62: return Same("emotion", 30, 95);
    case 63: return Same("emotion", 29, 96);
    case 64: return Same("emotion", 36, 97);
    case 67: return Same("emotion", 37, 5);
    case 68: return Same("emotion", 38, 28);
    case 69: return Same("WINDHAWK_HAWK", 18, 0);
    case 70: return Same("WINDHAWK_WOLF", 27, 0);
    default: return Same("msg", 0, 0);
  }
}

// An item that no branch names returns the default record: no sounds, no immediate effects and
// both ids -1, so nothing is shown for it.
ItemUseVisual ItemUseVisualOf(int32_t item) {
  ItemUseVisual v;
  auto effect = [&](int32_t id) { v.first = id; };
  auto sound = [&](const char* name) { v.sounds.emplace_back(name); };
  const int i = item;
  // The first matching branch wins, so an id added to a later branch has no effect if an earlier
  // one already covers it. Where a branch has a sound and an effect, the comma makes them one
  // statement; a semicolon there would break the else chain.
  if (OneOf(i, {501, 507, 545, 569, 578, 598, 11567, 11568, 11570, 14601})) effect(204);
  else if (OneOf(i, {502, 579, 599, 11569, 12574})) effect(205);
  else if (OneOf(i, {503, 508, 546, 11500, 11566, 11574})) effect(206);
  else if (OneOf(i, {504, 509, 547, 11501, 11503, 11548, 11557, 11558, 11565, 11573}) || In(i, 555, 557)) effect(207);
  else if (OneOf(i, {505, 510, 11502, 11504, 11549, 11572})) effect(208);
  else if (OneOf(i, {506, 511, 11571})) effect(209);
  else if (OneOf(i, {512, 513, 515, 516, 531, 532, 534, 535, 574, 582, 682, 12342, 12344}) || In(i, 548, 550))
    effect(210);
  else if (OneOf(i, {514, 533, 568, 607, 680, 683, 12333, 12343, 12345, 12353})) effect(211);
  else if (In(i, 517, 521) || OneOf(i, {526, 580, 581, 663, 11547}) || In(i, 528, 530) || In(i, 536, 544) ||
           In(i, 551, 553) || In(i, 562, 567) || In(i, 570, 572) || In(i, 575, 577) || In(i, 583, 586) ||
           In(i, 11575, 11582))
    effect(7);
  else if (i == 522) sound("_heal_effect.wav");
  else if (i == 523) sound("effect\\EF_Blessing.wav");
  else if (OneOf(i, {554, 12238, 12239}) || In(i, 12122, 12124) || In(i, 12195, 12198) || In(i, 22551, 22553))
    sound("_heal_effect.wav"), effect(491);
  else if (OneOf(i, {558, 561, 11584, 11587, 12237})) effect(364);
  else if (OneOf(i, {559, 560, 11585, 11586, 11701})) effect(363);
  else if (OneOf(i, {573, 596, 597, 11583, 12234})) effect(509);
  else if (OneOf(i, {645, 14509, 22542})) effect(218);
  else if (OneOf(i, {656, 14510, 22544})) effect(219);
  else if (OneOf(i, {657, 14511, 22543})) effect(220);
  else if (OneOf(i, {662, 12262})) sound("effect\\mapae.wav"), effect(507);
  else if (i == 684) v.immediate = {261}, effect(220);
  else if (i == 685) effect(492);
  else if (OneOf(i, {12016, 22545})) sound("effect\\fast.wav"), effect(519);
  else if (OneOf(i, {12017, 22546})) effect(38);
  else if (i == 12018) sound("effect\\itempokjuk.wav"), effect(508);
  else if (i == 12023) sound("effect\\qy2effect.wav"), effect(545);
  else if (OneOf(i, {12027, 22669})) sound("wraith_die.wav");
  else if (In(i, 12028, 12033)) effect(576 + (i - 12028));
  else if (i == 12034) sound("ork_warrior_breath.wav");
  else if (In(i, 12118, 12121)) {
    static const int kIds[] = {603, 51, 147, 52};
    sound("evil_cloud_hermit_attack.wav");
    // The ids follow no sequence, so they are looked up by offset: item 12120 gives entry 2,
    // effect 147.
    effect(kIds[i - 12118]);
  } else if (i == 12131) effect(612);
  else if (i == 12218) v.immediate = {375, 440};
  else if (In(i, 12250, 12255)) {
    static const int kIds[] = {593, 596, 594, 597, 598, 595};
    // Item 12253 gives entry 3, effect 597, the same effect that items 12061 to 12065 show.
    effect(kIds[i - 12250]);
  } else if (OneOf(i, {12310, 12311})) effect(699);
  else if (i == 12315) effect(338);
  else if (i == 12316) effect(705);
  else if (i == 12317) sound("effect\\storm.wav"), effect(706);
  else if (i == 12318) effect(707);
  else if (i == 12326) sound("effect\\pokjuk_jap.wav"), effect(709);
  else if (OneOf(i, {12696, 12697})) sound("effect\\itempokjuk.wav"), effect(i == 12696 ? 987 : 988);
  else if (i == 12788) sound("effect\\itempokjuk.wav"), effect(1006);
  else if (i == 12928) effect(86);
  else if (In(i, 14546, 14550)) effect(682 + (i - 14546));
  else if (In(i, 100147, 100149)) v.first = 1597, v.second = 1598;
  else if (i == 100150) v.first = 1595, v.second = 1596;
  else if (In(i, 12041, 12045) || In(i, 12071, 12075) || i == 12202) effect(593);
  else if (In(i, 12046, 12050) || In(i, 12076, 12080) || i == 12204) effect(594);
  else if (In(i, 12051, 12055) || In(i, 12081, 12085) || i == 12207) effect(595);
  else if (In(i, 12056, 12060) || In(i, 12086, 12090) || i == 12203) effect(596);
  else if (In(i, 12061, 12065) || In(i, 12091, 12095) || i == 12205) effect(597);
  else if (In(i, 12066, 12070) || In(i, 12096, 12100) || i == 12206) effect(598);
  return v;
}

// The user is looked up before anything is played, so an item used by an actor that is not in the
// world makes no sound either.
void PlayItemUseEffect(const ItemUseServices& s, int32_t item, uint32_t actorId) {
  if (!s.world) return;
  CGameActor* user = nullptr;
  if (actorId == s.playerId) {
    user = s.world->player;
    if (!user) return;
    // Only the player's own use is announced. ItemUseVisualOf has no branch for this item, so the
    // chat line is all that it produces.
    if (item == 12563 && s.announce) {
      const int d = user->GetDisplayJob();
      // Both ends count: display jobs 4054 and 4112 get message 1796, while 4053 and 4113 get
      // 1795.
      s.announce(d >= 4054 && d <= 4112 ? 1796 : 1795);
    }
  } else {
    user = s.world->GetActor(actorId);
    if (!user) return;
  }
  const ItemUseVisual v = ItemUseVisualOf(item);
  for (const std::string& name : v.sounds)
    if (s.sounds) s.sounds->PlayWave(name.c_str(), C3dVector{}, 250.0f, 40.0f, 1.0f);
  // These go straight to the actor; unlike the launch step below, this loop neither ends earlier
  // copies nor asks the effect manager.
  for (int32_t id : v.immediate) user->LaunchEffect(id, 0, 0, 0, 0);
  for (int32_t id : {v.first, v.second}) {
    // Skips the -1 of an unused slot. Item 501 has first 204 and second -1, so one effect is
    // launched; item 100150 launches 1595 and then 1596.
    if (id < 1) continue;
    // Every copy already on the user ends first: the effect restarts.
    user->EndEffectCopies(id, nullptr);
    // Without an effect manager, or for a type it does not know, the actor launches the effect.
    if (s.effects && s.effects->IsEffectTypeRegistered(id))
      s.effects->LaunchEffect(static_cast<uint32_t>(user->gid), id, C3dVector{}, 0, -1);
    else
      user->LaunchEffect(id, 0, 0, 0, 0);
  }
}

bool LaunchEffectToTarget(ActorEffects* effects, int32_t effectId, CGameActor* source, CGameActor* target,
                          int32_t value) {
  if (!source || !target) return false;
  // The two paths are told the target differently: the manager gets its actor id, the source's own
  // effect only a position.
  if (effects && effects->IsEffectTypeRegistered(effectId)) {
    ManagedEffect* effect = effects->LaunchEffect(static_cast<uint32_t>(source->gid), effectId, source->pos,
                                                  static_cast<uint32_t>(target->gid), -1);
    if (!effect) return false;
    // A value of -1 means that the caller has none to give, so the effect keeps its own setting.
    if (value != -1) effects->SetParam(effect, value);
    // Effect 539 brings 980 along between the same two actors. The value is not passed on to 980,
    // and the result does not depend on it.
    if (effectId == 539)
      effects->LaunchEffect(static_cast<uint32_t>(source->gid), 980, source->pos, static_cast<uint32_t>(target->gid),
                            -1);
    return true;
  }
  AttachedEffect* effect = source->LaunchEffect(effectId, 0, 0, 0, 0);
  if (!effect) return false;
  // A local copy whose address goes into the message, so the pointer is valid only until this
  // function returns. The position is the target's at launch.
  C3dVector at = target->pos;
  effect->SendEffectMsg(source, EffectMsg::TargetVectors, RecordParam(&at), 0);
  if (value != -1) effect->SendEffectMsg(source, EffectMsg::Level, value, 0);
  return true;
}

bool AppendChatSaveLine(const std::string& fileName, const std::string& text) {
  // When there is no file to read, the empty default lets the first line create it.
  std::vector<uint8_t> bytes = platform::ReadWholeFile(fileName).value_or(std::vector<uint8_t>{});
  // The text is added byte for byte, without conversion: "hi" lengthens the file by four bytes,
  // the two letters, CR and LF. The whole file is read and written for each line, so the cost of a
  // call grows with its size.
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  return platform::WriteFileAtomic(fileName, bytes.data(), bytes.size());
}
