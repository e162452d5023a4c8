// The pet's, homunculus's and mercenary's own packets: their information and
// updates, feeding results, the pet's talk and emotions, and the mercenary's
// record and values.
#include "mode/handlers/companions/CompanionRecordHandlers.h"

#include <algorithm>
#include <string>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "network/PacketReader.h"
#include "state/companions/PetTalk.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = CompanionRecordsContext;

// Packet ids of the group.
constexpr uint16_t kPetInfo = 0x01A2, kPetFeedResult = 0x01A3, kPetUpdate = 0x01A4, kPetTalk = 0x01AA;
constexpr uint16_t kHomunInfo1 = 0x022E, kHomunFeedResult = 0x022F, kHomunUpdate = 0x0230;
constexpr uint16_t kHomunInfo2 = 0x0B2F, kHomunInfo3 = 0x0B76, kHomunInfo4 = 0x0BA4;
constexpr uint16_t kHomunValue = 0x0BA5, kHomunValueOld = 0x07DB;
constexpr uint16_t kMercInfo = 0x029B, kMercValue = 0x02A2;

// Message numbers and colours of the lines.
constexpr int kMsgPetFed = 2578, kMsgHomunFed = 3281, kMsgNoFood = 591, kMsgPetHungry = 1188, kMsgHomunStarving = 1018;
constexpr uint32_t kFedColour = 0xFFFF64, kNoFoodColour = 0x1E1EF5, kTalkColour = 0xFAFAFA;
constexpr uint32_t kHungryColour = 0x3232FF, kStarvingColour = 0x0000FF;
constexpr int kEggLevel = 10000;  // added to the level of a pet shown from an egg
constexpr int kPetObjectType = 7;
constexpr int kHomunFedEvent = 29, kHomunNoFoodEmotion = 4;

// An actor can be named by a packet while it is not on the scene, so handlers ask this before they
// read its display job or send it a message.
bool Present(Ctx& c, uint32_t id) { return c.actors.FactsOf(id).exists; }
int DisplayJobOf(Ctx& c, uint32_t id) { return c.actors.FactsOf(id).displayJob; }

// The pet talks and shows its reaction to a situation (two game-mode messages).
void PetReacts(Ctx& c, const PetInfo& pet, int situation) {
  // The record keeps raw hunger and intimacy numbers; the talk table and the reaction lookup work
  // on levels, so both are converted first.
  const int hunger = companions::PetHungerLevel(pet.hunger);
  const int intimacy = companions::PetIntimacyLevel(pet.intimacy);
  c.game.ModeMsg(GameModeMsg::PetEmotion,
                 companions::PetTalkEntry(pet.monsterId, situation, hunger, c.companions.PlayerSex()));
  c.game.ModeMsg(GameModeMsg::PetEmotion, c.companions.PetReaction(hunger, intimacy, situation));
}

// ---- the pet ----

void OnPetInfo(PacketReader& in, Ctx& c) {
  const std::string name = in.FixedString(24);
  const uint8_t renamed = in.U8();
  int32_t level = in.I16();
  const int16_t hunger = in.I16(), intimacy = in.I16();
  const uint16_t accessory = in.U16();
  const int16_t kind = in.I16();
  if (!in.Ok()) return;
  // Pet() hands back a copy, so a changed field counts only once StorePet has written the record
  // back.
  PetInfo pet = c.companions.Pet();
  pet.kind = kind;
  // A level field of 10099 means a pet of level 99 shown from an egg, while 99 means the player's
  // own pet at that level.
  if (level >= kEggLevel) {
    // A pet shown from an egg goes to the item view window only.
    level -= kEggLevel;
    // Only the kind has changed in the copy here, so the name, level and hunger of the player's
    // own pet stay in the record as they were.
    c.companions.StorePet(pet);
    // The window has to be there before it can list the pet; if it can't be made, the handler ends
    // with the kind already stored.
    if (!c.windows.MakeWindow(WindowId::ItemCollection)) return;
    c.companions.ShowPetInItemView(PetEggView{name, level, hunger, intimacy, accessory, renamed});
    return;
  }
  pet.name = name;
  // The old hunger has to be saved before the next line overwrites it.
  pet.previousHunger = pet.hunger;
  pet.hunger = hunger;
  pet.intimacy = intimacy;
  pet.accessory = accessory;
  pet.nameChanged = renamed;
  pet.level = level;
  c.companions.StorePet(pet);
  c.companions.RefreshPetWindow();
}

// The kind says what the value means: 0 names the player's pet, 1 is intimacy, 2 hunger, 3 the
// accessory, 4 a motion and 6 the egg's state. Other kinds change nothing. Presence is looked up
// once, since most kinds still update the record when the actor is out of sight.
void OnPetUpdate(PacketReader& in, Ctx& c) {
  const int8_t kind = in.I8();
  const uint32_t id = in.U32();
  const uint32_t value = in.U32();
  if (!in.Ok()) return;
  const bool present = Present(c, id);
  PetInfo pet = c.companions.Pet();
  switch (kind) {
    case 0:
      // The id is kept even if the actor is not there yet, so that later packets can be matched
      // with the player's pet. The monster id needs the actor and is left alone until then.
      c.companions.SetPetId(id);
      if (!present) return;
      pet.monsterId = DisplayJobOf(c, id);
      c.companions.StorePet(pet);
      c.actors.ActorValueMsg(id, ActorMsg::HpGauge, 0);
      c.companions.SetObjectType(id, kPetObjectType);
      return;
    case 1: {
      pet.intimacy = static_cast<int32_t>(value);
      if (present) pet.monsterId = DisplayJobOf(c, id);
      c.companions.StorePet(pet);
      // Only the state texts are renewed here, because a full refresh would also reset the name
      // field while the player may be typing in it.
      c.companions.UpdatePetStateTexts();
      const int job = c.session.DisplayJob();
      // The hunger comes from the record, as this packet carries only the intimacy. For these
      // three jobs, intimacy 99 with hunger 29 prints the line; intimacy 100 or hunger 30 does
      // not.
      if (job >= 4050 && job <= 4052 && static_cast<int32_t>(value) < 100 && pet.hunger < 30)
        ChatLine(c.windows, c.texts.Msg(kMsgPetHungry), kHungryColour);
      return;
    }
    case 2:
      pet.previousHunger = pet.hunger;
      pet.hunger = static_cast<int32_t>(value);
      if (present) pet.monsterId = DisplayJobOf(c, id);
      c.companions.StorePet(pet);
      if (present) c.actors.ActorValueMsg(id, ActorMsg::HpGauge, 0);
      c.companions.RedrawPetWindow();
      return;
    case 3:
      if (!present) return;
      // A value of 0 means no accessory, so the actor goes back to the plain sprites of its job.
      if (value != 0) {
        c.companions.SetAccessoryLook(id, static_cast<int32_t>(value));
      } else {
        c.companions.ReloadJobSprites(id);
      }
      pet.accessory = static_cast<int32_t>(value);
      c.companions.StorePet(pet);
      if (id == c.companions.PetId()) c.companions.RedrawPetWindow();
      return;
    case 4:
      if (present) c.companions.PlayMotion(id, static_cast<int32_t>(value));
      return;
    case 6:
      // Value 0 puts the pet away. The egg is looked up through ActivePetEgg, so this must happen
      // before ClearActivePet forgets which one it was.
      if (value == 0) {
        ITEM_INSTANCE egg = c.items.GetInventoryItem(c.items.ActivePetEgg());
        // Index 0 is taken as no item found; the windows are still updated and the active pet is
        // still cleared.
        if (egg.index != 0) {
          egg.damaged = 0;
          c.items.SetItem(egg, true);
        }
        c.items.ClearActivePet();
        c.windows.SendWindowMsg(WindowId::Item, WindowMsg::Rebuild);
        c.windows.DeleteWindow(WindowId::PetInfo);
        return;
      }
      // The pet hatched from the egg chosen in the egg list, which closes.
      if (value == 1) {
        // The selection lives in the egg list window, so it is read before that window is deleted
        // below. Without the window, -1 stands for no selection.
        const int32_t selected = c.windows.HasWindow(WindowId::PetEggList) ? c.companions.SelectedPetEgg() : -1;
        ITEM_INSTANCE egg = selected >= 0 ? c.items.GetInventoryItem(selected) : ITEM_INSTANCE{};
        // The item must carry the selected index itself. If the entry has gone, no egg is marked
        // or made active, but the list still closes.
        if (selected >= 0 && egg.index == selected) {
          egg.damaged = 1;
          c.items.SetItem(egg, true);
          c.items.SetActivePetEgg(egg.index);
          c.windows.SendWindowMsg(WindowId::Item, WindowMsg::Rebuild);
        }
        c.windows.DeleteWindow(WindowId::PetEggList);
      }
      return;
    default:
      return;
  }
}

// The value of a talk packet: the last digit 2 asks for an emotion (the rest
// is its number); otherwise the digits name a line of the pet talk table: the
// talking monster (v / 1000), the situation (hundreds) and the hunger level
// (tens); the last digit is the player's sex (0 swaps the address words).
void OnPetTalk(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t value = in.I32();
  // Negative values are dropped here, so the remainders and divisions below give plain digits.
  if (!in.Ok() || value < 0 || !Present(c, id)) return;
  const int digit = value % 10;
  // A value of 32 ends in 2 and shows emotion 3.
  if (digit == 2) return c.actors.ActorValueMsg(id, ActorMsg::Emotion, value / 10);
  // A value of 1002341 gives monster 1002, situation 3, hunger level 4 and last digit 1. The
  // hunger level is passed before the situation, the reverse of their order in the number.
  const std::string line = c.companions.PetTalkLine(value / 1000, (value / 10) % 10, (value / 100) % 10);
  if (line.empty()) return;
  const std::string text = companions::FormatActorTalkLine(line, c.companions.SpeakerName(id), digit == 0);
  if (text.empty()) return;
  c.actors.Speak(id, text, 0);
  // Suppressed chat drops only the chat line; the words over the actor have already been shown.
  if (!c.windows.ChatSuppressed()) ChatLine(c.windows, text, kTalkColour);
}

// ---- feeding ----

void NoFood(Ctx& c, uint32_t food) {
  ChatBothLists(c.windows, FormatMessage(c.texts.Msg(kMsgNoFood), {std::string_view(c.texts.ItemName(food, true))}),
                kNoFoodColour);
}

// The count is looked up in the inventory when the line is printed, since the feeding packets
// carry only the food's item id. The name stays in a local string so that the view given to
// FormatMessage remains valid.
void FedLine(Ctx& c, int message, uint32_t food) {
  const std::string name = c.texts.ItemName(food, true);
  ChatLine(c.windows,
           FormatMessage(c.texts.Msg(message), {std::string_view(name), int64_t{c.companions.InventoryCountOf(food)}}),
           kFedColour);
}

void OnPetFeedResult(PacketReader& in, Ctx& c) {
  const uint8_t fed = in.U8();
  const uint32_t food = in.U32();
  if (!in.Ok()) return;
  if (!fed) return NoFood(c, food);
  // The packet brings no hunger or intimacy, so the reaction is chosen from the values the record
  // holds at this moment.
  PetReacts(c, c.companions.Pet(), companions::kPetFeeding);
  FedLine(c, kMsgPetFed, food);
}

void OnHomunFeedResult(PacketReader& in, Ctx& c) {
  const uint8_t fed = in.U8();
  const uint32_t food = in.U32();
  if (!in.Ok()) return;
  if (fed) {
    HomunInfo homun = c.companions.Homun();
    // The event is only left in the stored record; nothing is sent to the actor from here.
    homun.aiEvent = kHomunFedEvent;
    c.companions.StoreHomun(homun);
    return FedLine(c, kMsgHomunFed, food);
  }
  NoFood(c, food);
  const uint32_t homunId = c.companions.HomunId();
  // The chat line comes out in either case, but the emotion needs the homunculus to be on the
  // scene.
  if (Present(c, homunId)) c.actors.ActorValueMsg(homunId, ActorMsg::Emotion, kHomunNoFoodEmotion);
}

// ---- the homunculus ----

void OnHomunUpdate(PacketReader& in, Ctx& c) {
  // The first byte is not used, but it has to be stepped over or the fields after it would be read
  // one byte off.
  in.Skip(1);
  const int8_t kind = in.I8();
  const uint32_t id = in.U32();
  const uint32_t value = in.U32();
  if (!in.Ok()) return;
  const bool present = Present(c, id);
  HomunInfo homun = c.companions.Homun();
  // These extra lines appear only for players with special access 3. The value is turned into a
  // signed number first, so 0xFFFFFFFF prints as -1.
  const auto special = [&](std::string_view format, uint32_t colour) {
    if (c.companions.HasSpecialAccess(3))
      ChatLine(c.windows, FormatMessage(format, {int64_t{static_cast<int32_t>(value)}}), colour);
  };
  switch (kind) {
    case 0:
      // As with the pet, the id is kept before the presence test, so the homunculus can be
      // recognised once its actor appears.
      c.companions.SetHomunId(id);
      if (!present) return;
      homun.present = true;
      homun.displayJob = DisplayJobOf(c, id);
      c.companions.StoreHomun(homun);
      return;
    case 1:
    case 2:
      // Kinds 1 and 2 fill slots 0 and 1, and kind 3 below fills slot 2. The hunger field that
      // WarnStarving reads is not touched here.
      homun.updateValues[kind - 1] = static_cast<int32_t>(value);
      if (present) homun.displayJob = DisplayJobOf(c, id);
      // The refresh calls below are given no value, so the record has to be stored before they
      // run.
      c.companions.StoreHomun(homun);
      // The fullness also shows among the status displays.
      if (kind == 2) c.status.RefreshStatus();
      c.companions.RefreshHomunWindow();
      if (kind == 1) special("%d", 0xF5F5F5);
      if (kind == 2) special("Full : %d", 0x1EF5F5);
      return;
    case 3:
      if (!present) return;
      homun.updateValues[2] = static_cast<int32_t>(value);
      if (value == 0) c.companions.ReloadJobSprites(id);
      c.companions.StoreHomun(homun);
      // The window shows the player's own homunculus, so an update for another id does not refresh
      // it.
      if (id == c.companions.HomunId()) c.companions.RefreshHomunWindow();
      return;
    default:
      return;
  }
}

// Where a version of the homunculus information keeps its fields.
struct HomunLayout {
  bool equipment;     // the 32-bit equipment value after the intimacy
  bool wideHp;        // HP and maximum HP as u32
  bool wideSp;        // SP and maximum SP as u32
  bool wideExp;       // experience values as i64
  bool experienceBar; // the window's experience and hunger bars are set
};

// The choice is made by packet id. The default serves kHomunInfo4, the one remaining id registered
// for OnHomunInfo; a further id would silently get that widest layout unless it has its own case.
HomunLayout LayoutOf(uint16_t id) {
  switch (id) {
    case kHomunInfo1: return {true, false, false, false, false};
    case kHomunInfo2: return {false, true, false, false, false};
    case kHomunInfo3: return {false, true, true, false, false};
    default: return {false, true, true, true, true};
  }
}

// Warns at hunger 10, 5 and 1, once for each arrival. Falling from 11 to 10 warns, a second packet
// with 10 does not, 5 warns again, and a return to 10 after that warns once more. It writes
// lastWarnedHunger into the record passed in, so the caller must store that record afterwards.
void WarnStarving(Ctx& c, HomunInfo& homun) {
  if ((homun.hunger != 1 && homun.hunger != 5 && homun.hunger != 10) || homun.hunger == homun.lastWarnedHunger)
    return;
  ChatLine(c.windows, c.texts.Msg(kMsgHomunStarving), kStarvingColour);
  homun.lastWarnedHunger = homun.hunger;
}

void OnHomunInfo(PacketReader& in, Ctx& c) {
  const HomunLayout l = LayoutOf(in.Id());
  HomunInfo h = c.companions.Homun();
  // The packet is read into a copy of the stored record, so fields it does not carry keep their
  // old values.
  HomunInfo read = h;
  read.name = std::string(in.FixedText(24)).substr(0, 31);
  read.stateFlag = in.U8();
  read.level = in.I16();
  read.hunger = in.I16();
  read.intimacy = in.I16();
  // The reads must follow the packet's order exactly, as each one moves the reader on. A layout
  // without this field must not read it.
  if (l.equipment) read.equipment = in.U32();
  for (int32_t& v : read.combat) v = in.I16();
  // The narrow form is signed 16 bits and the wide form 32 bits; both end up in the same int32_t
  // fields.
  const auto wide = [&](bool u32) { return u32 ? static_cast<int32_t>(in.U32()) : int32_t{in.I16()}; };
  read.hp = wide(l.wideHp);
  read.maxHp = wide(l.wideHp);
  read.sp = wide(l.wideSp);
  read.maxSp = wide(l.wideSp);
  read.experience = l.wideExp ? in.I64() : in.I32();
  read.experienceNeeded = l.wideExp ? in.I64() : in.I32();
  // The skill points are not part of the record; they are held back until the packet has proved
  // complete.
  const int16_t skillPoints = in.I16();
  read.range = in.I16();
  // One test covers all the reads above, and nothing has been stored or shown before it, so a
  // short packet leaves no trace.
  if (!in.Ok()) return;
  h = read;
  // The warning comes before the store because it notes the hunger it warned about in h.
  WarnStarving(c, h);
  c.companions.StoreHomun(h);
  c.companions.RefreshHomunWindow();
  c.companions.SetHomunSkillPoints(skillPoints);
  c.windows.RefreshWindows();
  c.windows.SendWindowMsg(WindowId::HomunculusSkillList, WindowMsg::Rebuild);
  if (l.experienceBar && c.windows.HasWindow(WindowId::HomunculusInfo))
    c.companions.ShowHomunExperience(h.experience, h.experienceNeeded);
}

void OnHomunValue(PacketReader& in, Ctx& c) {
  const uint16_t kind = in.U16();
  HomunInfo h = c.companions.Homun();
  int64_t value = 0;
  // The newer form sends a 64-bit value with the low half first: low 1 and high 1 make 4294967297.
  // The older form is a signed 32-bit number.
  if (in.Id() == kHomunValue) {
    const uint32_t low = in.U32(), high = in.U32();
    value = static_cast<int64_t>((uint64_t{high} << 32) | low);
  } else {
    value = in.I32();
  }
  if (!in.Ok()) return;
  // Kind 1 is the experience, and kinds 5 and 7 fill the two kindValues. Other kinds store nothing
  // and only refresh the window.
  if (kind == 1) h.experience = value;
  if (kind == 5) h.kindValues[0] = static_cast<int32_t>(value);
  if (kind == 7) h.kindValues[1] = static_cast<int32_t>(value);
  if (kind == 1 || kind == 5 || kind == 7) c.companions.StoreHomun(h);
  // The bar is set only for the 64-bit form, in line with LayoutOf, where only the layout with
  // 64-bit experience has it.
  if (kind == 1 && in.Id() == kHomunValue && c.windows.HasWindow(WindowId::HomunculusInfo))
    c.companions.ShowHomunExperience(h.experience, h.experienceNeeded);
  c.companions.RefreshHomunWindow();
}

// ---- the mercenary ----

void OnMercInfo(PacketReader& in, Ctx& c) {
  MercInfo m = c.companions.Merc();
  const uint32_t id = in.U32();
  // These loops read as many fields as the record's arrays hold, so the array sizes are part of
  // the packet layout and resizing one would shift what follows.
  for (int16_t& v : m.shorts) v = in.I16();
  m.name = in.FixedString(24);
  m.value46 = in.I16();
  for (uint32_t& v : m.counters) v = in.U32();
  m.expiry = in.U32();
  m.value68 = in.I16();
  m.value70 = in.U32();
  m.value74 = in.U32();
  m.value78 = in.I16();
  if (!in.Ok()) return;
  // Skills of the mercenary held before are dropped only after the packet has proved complete.
  c.companions.ClearMercSkills();
  c.companions.SetMercId(id);
  m.inSight = true;
  // Without an actor on the scene, the display job stays as the record had it.
  if (Present(c, id)) m.displayJob = DisplayJobOf(c, id);
  c.companions.StoreMerc(m);
  c.companions.RefreshMercWindow();
}

void OnMercValue(PacketReader& in, Ctx& c) {
  const uint16_t parameter = in.U16();
  const int32_t value = in.I32();
  if (!in.Ok()) return;
  MercInfo m = c.companions.Merc();
  // Single values are ignored until the record is marked as in sight, as OnMercInfo does.
  if (!m.inSight) return;
  // Several fields are 16 bits wide and take only the low half of the value: 70000 becomes 4464.
  const auto low = static_cast<int16_t>(value);
  switch (parameter) {
    // Parameters 5 to 8 map to counters 0 to 3, so 7 writes counters[2].
    case 5: case 6: case 7: case 8: m.counters[parameter - 5] = static_cast<uint32_t>(value); break;
    case 41: m.shorts[0] = low; break;
    case 49: m.shorts[2] = low; break;
    case 53: m.shorts[7] = low; break;
    case 165: m.shorts[6] = low; break;
    case 189: m.value74 = static_cast<uint32_t>(value); break;
    case 190: m.value68 = low; break;
    // An unknown parameter leaves before the store and the window refresh.
    default: return;
  }
  c.companions.StoreMerc(m);
  c.companions.RefreshMercWindow();
}

}  // namespace

// Joins the handlers to the companions group. The four homunculus information ids share one
// handler, and so do the two value ids; those handlers look at in.Id() to know the form they were
// given.
void AddCompanionRecordHandlers(MapGroupKit& kit, CompanionRecordsContext& c) {
  kit.router.Group("companions", c)
      .On<&OnPetInfo>(kPetInfo)
      .On<&OnPetFeedResult>(kPetFeedResult)
      .On<&OnPetUpdate>(kPetUpdate)
      .On<&OnPetTalk>(kPetTalk)
      .On<&OnHomunFeedResult>(kHomunFeedResult)
      .On<&OnHomunUpdate>(kHomunUpdate)
      .On<&OnHomunInfo>(kHomunInfo1, kHomunInfo2, kHomunInfo3, kHomunInfo4)
      .On<&OnHomunValue>(kHomunValue, kHomunValueOld)
      .On<&OnMercInfo>(kMercInfo)
      .On<&OnMercValue>(kMercValue);
}
