/*
 * Answers the companion packet handlers from the client state's companions record and passes
 * changes on to the open windows and to the actors in the world. The setters write the record
 * alone, so a window shows new values after one of the refresh methods has run. Talk goes two
 * ways: a reaction pairs a talk entry with a reaction value for the pet, while a monster's line is
 * picked from the talk table and put under its speaker's name. Ids are signed in the record and
 * unsigned at the port, so they are cast at this border.
 */
#include "client/companions/ClientCompanions.h"

#include <algorithm>

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"

#include "platform/Clock.h"
#include "platform/Rand.h"
#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/companions/PetQueries.h"
#include "state/companions/PetTalk.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UIListPickWnds.h"
#include "world/view/World.h"
#include "world/actors/Actor.h"

int64_t ClientCompanions::SummonValues(uint32_t id) { return a_.state.GetSummonValues(static_cast<int32_t>(id)); }

// Which 0 sets the first value of the unit's pair and any other number the second; the value is
// cut to 32 bits on the way in.
void ClientCompanions::SetSummonValue(uint32_t id, int which, int64_t value) {
  auto& pair = a_.state.Companions().summonedUnitValues[static_cast<int32_t>(id)];
  (which == 0 ? pair.first : pair.second) = static_cast<int32_t>(value);
}

bool ClientCompanions::IsMyCompanion(uint32_t id) { return a_.state.IsMyCompanionId(static_cast<int32_t>(id)); }

// The companion of the gauge packets is the player's fourth own unit.
void ClientCompanions::StoreOwnUnit(uint32_t id, const std::array<int32_t, 4>& values) {
  // Slot 0 of the ids belongs to the gauge below: OwnUnit() takes a zero there to mean that no
  // gauge has come yet, so id and values are stored together.
  a_.state.Companions().ids[0] = static_cast<int32_t>(id);
  std::copy(values.begin(), values.end(), a_.state.Companions().ownUnitGauge);
}

// Stored once its id is known (an account id is never 0).
std::optional<CompanionsPort::OwnUnitGauge> ClientCompanions::OwnUnit() {
  const state::CompanionsRecord& c = a_.state.Companions();
  if (c.ids[0] == 0) return std::nullopt;
  OwnUnitGauge unit;
  unit.id = static_cast<uint32_t>(c.ids[0]);
  std::copy(std::begin(c.ownUnitGauge), std::end(c.ownUnitGauge), unit.values.begin());
  return unit;
}

// An index outside 0 to 3 answers 0 instead of reading past the four gauge values.
int64_t ClientCompanions::OwnUnitValue(int which) const {
  return which >= 0 && which < 4 ? a_.state.Companions().ownUnitGauge[which] : 0;
}

// Both 0 and -1 in petId mean that there is no pet, and a pet whose actor is not in the world
// gives no reaction either. The raw hunger and intimacy are first turned into levels, because the
// talk entry and the reaction table are looked up by level. The pair holds the talk entry first
// and the reaction second.
std::optional<std::pair<int, int>> PetReactionInSight(ClientMapAccess& access, int situation) {
  const state::CompanionsRecord& c = access.state.Companions();
  if (c.petId == 0 || c.petId == -1 || !access.Actor(static_cast<uint32_t>(c.petId))) return std::nullopt;
  const int hunger = companions::PetHungerLevel(c.pet.hunger);
  const int intimacy = companions::PetIntimacyLevel(c.pet.intimacy);
  return std::pair{companions::PetTalkEntry(c.pet.monsterId, situation, hunger, access.state.GetSex()),
                   c.petReactions.Reaction(hunger, intimacy, situation)};
}

std::optional<std::pair<int, int>> ClientCompanions::PetDeathReaction() {
  return PetReactionInSight(a_, companions::kPetDead);
}

// A lastPetTalk of 0 means the pet has not talked yet, so the first call passes. The unsigned
// subtraction also holds when the tick counter wraps: from 4294967290 to 10 it gives 16 ms. The
// time is stored on success alone, so refused calls do not push the next talk further away.
bool PetTalkIntervalPassed(state::CompanionsRecord& companions, uint32_t intervalMs) {
  const uint32_t now = platform::GetTickMs();
  if (companions.lastPetTalk != 0 && now - companions.lastPetTalk < intervalMs) return false;
  companions.lastPetTalk = now;
  return true;
}

// The checks run in this order on purpose: the interval test stores the time when it passes, so it
// has to come after the roll. Rolls 0 to 24 of 100 pass, about one in four, and a failed roll
// leaves the minute (60000 ms) unspent.
std::optional<std::pair<int, int>> ClientCompanions::PetActionReaction() {
  const auto reaction = PetReactionInSight(a_, companions::kPetHunting);
  if (!reaction || platform::Rand() % 100 >= 25 || !PetTalkIntervalPassed(a_.state.Companions(), 60000))
    return std::nullopt;
  return reaction;
}

// An empty line means the table has nothing to say here; it goes back as it is, without the
// speaker's name being put to it.
std::string ClientCompanions::MonsterTalk(int job, int situation, int skillId, uint32_t speaker) {
  const std::string line =
      a_.state.Companions().talk->MonsterTalkLine(a_.state.GetJobName(job, -1), situation, skillId, platform::Rand);
  return line.empty() ? line : companions::FormatActorTalkLine(line, SpeakerName(speaker), false);
}

// The pet comes back as a copy, so a change to it takes effect once it is handed to StorePet().
// The homunculus and the mercenary below work the same way.
PetInfo ClientCompanions::Pet() { return a_.state.Companions().pet; }
void ClientCompanions::StorePet(const PetInfo& pet) { a_.state.Companions().pet = pet; }
// A stored -1 leaves here as 4294967295, and SetPetId() turns that back into -1, so the "no pet"
// mark survives the round trip.
uint32_t ClientCompanions::PetId() { return static_cast<uint32_t>(a_.state.Companions().petId); }
void ClientCompanions::SetPetId(uint32_t id) { a_.state.Companions().petId = static_cast<int32_t>(id); }
HomunInfo ClientCompanions::Homun() { return a_.state.Companions().homun; }
void ClientCompanions::StoreHomun(const HomunInfo& homun) { a_.state.Companions().homun = homun; }
uint32_t ClientCompanions::HomunId() { return static_cast<uint32_t>(a_.state.Companions().homunId); }
void ClientCompanions::SetHomunId(uint32_t id) { a_.state.Companions().homunId = static_cast<int32_t>(id); }
void ClientCompanions::SetHomunSkillPoints(int32_t points) { a_.state.Companions().skillPoints[0] = points; }
MercInfo ClientCompanions::Merc() { return a_.state.Companions().merc; }
void ClientCompanions::StoreMerc(const MercInfo& merc) { a_.state.Companions().merc = merc; }
void ClientCompanions::SetMercId(uint32_t id) { a_.state.Companions().mercId = static_cast<int32_t>(id); }
void ClientCompanions::ClearMercSkills() { a_.state.Skills().lists.ClearCompanion(state::SkillOwner::Mercenary); }

// The cast gives null both for a closed window and for one of another class, so either case ends
// here. Use this one when the name may have changed; UpdatePetStateTexts() leaves the name alone.
void ClientCompanions::RefreshPetWindow() {
  auto* window = dynamic_cast<UIPetInfoWnd*>(a_.windows.GetWindow(WindowId::PetInfo));
  if (!window) return;
  window->UpdateIntimacy();
  window->ShowName(a_.state.Companions().pet.name);
  window->Invalidate();
}

void ClientCompanions::UpdatePetStateTexts() {
  if (auto* window = dynamic_cast<UIPetInfoWnd*>(a_.windows.GetWindow(WindowId::PetInfo))) {
    window->UpdateIntimacy();
    window->Invalidate();
  }
}

void ClientCompanions::RedrawPetWindow() {
  if (UIWindow* window = a_.windows.GetWindow(WindowId::PetInfo)) window->Invalidate();
}

void ClientCompanions::RefreshHomunWindow() { a_.state.RefreshHomunWindow(); }
void ClientCompanions::RefreshMercWindow() { a_.state.RefreshMercWindow(); }
// The experience goes straight to the window and is not kept in the record, so it is lost when the
// window is closed. The refresh after it runs in both cases.
void ClientCompanions::ShowHomunExperience(int64_t experience, int64_t needed) {
  if (auto* window = dynamic_cast<UIHomunInfoWnd*>(a_.windows.GetWindow(WindowId::HomunculusInfo)))
    window->ShowExperience(experience, needed);
  a_.state.RefreshHomunWindow();
}

// Fills the item view's own pet record from the egg: level and accessory are narrowed to 16 bits,
// and hunger and intimacy are shown as words instead of numbers.
void ClientCompanions::ShowPetInItemView(const PetEggView& pet) {
  auto* window = dynamic_cast<UIItemCollectionWnd*>(a_.windows.GetWindow(WindowId::ItemCollection));
  if (!window) return;
  UIItemCollectionWnd::PetInfo shown;
  shown.level = static_cast<int16_t>(pet.level);
  shown.name = pet.name;
  shown.accessory = static_cast<uint16_t>(pet.accessory);
  shown.renamed = pet.renamed;
  shown.hungerText = companions::PetHungerText(pet.hunger);
  shown.intimacyText = companions::PetIntimacyText(pet.intimacy);
  window->ShowPet(shown);
}

// Answers the chosen item's index field, not its row in the list. It is -1 without the window,
// without a selection, or when the selected row lies beyond the list, which keeps the access to
// Items() in range.
int32_t ClientCompanions::SelectedPetEgg() {
  auto* window = dynamic_cast<UIPetEggListWnd*>(a_.windows.GetWindow(WindowId::PetEggList));
  if (!window || window->Selected() < 0 || window->Selected() >= window->Count()) return -1;
  return window->Items()[static_cast<size_t>(window->Selected())].index;
}

void ClientCompanions::SetObjectType(uint32_t id, int type) {
  if (CGameActor* actor = a_.Actor(id)) actor->objectType = type;
}

void ClientCompanions::SetPetAccessoryId(int32_t accessory) { a_.state.Companions().pet.accessory = accessory; }

// Sets the mark for the player's own homunculus and ignores other ids; nothing here takes the mark
// away again.
void ClientCompanions::HomunculusInSight(uint32_t id) {
  if (a_.state.IsMyHomunculusId(static_cast<int32_t>(id))) a_.state.Companions().homun.present = true;
}

void ClientCompanions::MercenaryInSight(uint32_t id) {
  if (a_.state.IsMyMercenaryId(static_cast<int32_t>(id))) a_.state.Companions().merc.inSight = true;
}

void ClientCompanions::SetAccessoryLook(uint32_t id, int32_t accessory) {
  CGameActor* actor = a_.Actor(id);
  if (!actor) return;
  actor->SetActRes(companions::PetAccActName(a_.state, accessory).c_str());
}

void ClientCompanions::ReloadJobSprites(uint32_t id) {
  if (CGameActor* actor = a_.Actor(id)) actor->LoadJobSprites(actor->GetDisplayJob(-1));
}

// The value is stored before the state change, so it is already in place when ChangeState() runs.
void ClientCompanions::PlayMotion(uint32_t id, int32_t value) {
  CGameActor* actor = a_.Actor(id);
  if (!actor) return;
  actor->motionValue = value;
  actor->ChangeState(0, 1);
}

std::string ClientCompanions::PetTalkLine(int32_t petMonsterId, int hungerLevel, int situation) {
  return a_.state.Companions().talk->PetTalkLine(petMonsterId, hungerLevel, situation, platform::Rand);
}

int32_t ClientCompanions::PetReaction(int hungerLevel, int intimacyLevel, int situation) {
  return a_.state.Companions().petReactions.Reaction(hungerLevel, intimacyLevel, situation);
}

// The player and the own companions are tried before the name cards, since their names are in the
// client state. A pet without a name speaks under its monster's job name, while an unnamed
// homunculus or mercenary gives an empty string. So does another actor without a card, or a call
// outside the game mode.
std::string ClientCompanions::SpeakerName(uint32_t id) {
  const state::CompanionsRecord& c = a_.state.Companions();
  if (id == a_.state.Character().accountId) return a_.state.GetCharName();
  if (static_cast<int32_t>(id) == c.petId)
    return c.pet.name.empty() ? a_.state.GetJobName(c.pet.monsterId, a_.state.GetSex()) : c.pet.name;
  if (static_cast<int32_t>(id) == c.homunId) return c.homun.name;
  if (static_cast<int32_t>(id) == c.mercId) return c.merc.name;
  // Any other actor speaks under its name card's name.
  CGameMode* game = a_.Game();
  const CActorNameCard* card = game ? game->nameCards.Find(id) : nullptr;
  return card ? card->texts[0] : std::string();
}

int ClientCompanions::PlayerSex() { return a_.state.GetSex(); }
bool ClientCompanions::HasSpecialAccess(int kind) { return a_.state.HasSpecialAccess(kind); }

int32_t ClientCompanions::InventoryCountOf(uint32_t itemId) {
  return a_.state.Items().inventory.FindById(static_cast<int32_t>(itemId)).count;
}

void RegisterCompanions(ClientMapHandlers& map) {
  map.Add<ClientCompanions, CompanionsPort>();
}
