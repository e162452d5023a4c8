/*
 * Connects the bank, companion and chat windows to the client state, and registers them together
 * with the small input and replay windows. The view methods build a fresh snapshot on each call,
 * while changes go back through separate setters or through references into the state. The window
 * manager and the game mode can be absent, so the methods that need them test for that first. The
 * port objects are members of one ClientInfoWindows, and the registry receives their addresses, so
 * that object must stay in place for as long as the windows use it.
 */
#include "client/windows/ClientInfoWindows.h"

#include "mode/game/GameMode.h"

#include "client/ClientObjects.h"
#include "client/notices/BankBalance.h"

#include <algorithm>
#include <cstdio>

#include "script/MannerFilter.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/companions/PetQueries.h"
#include "platform/FileSystem.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/info/UIBankWnd.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/replay/UIReplayWnds.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

uint32_t ClientBankAccount::AccountId() { return state_.Character().accountId; }
int32_t ClientBankAccount::Money() { return state_.Status().money; }


int64_t ClientBankAccount::BankBalance() { return KeptBankBalance(state_); }

bool ClientBankAccount::ItemServiceWindowOpen() {
  if (!windows_) return false;
  // Stops at the first of the four windows that is open.
  for (int id : {WindowId::RezaveBox, WindowId::RezaveUpgradeBox, WindowId::Enchant, WindowId::ItemReform})
    if (windows_->GetWindow(id)) return true;
  return false;
}


ui::PetView ClientCompanionData::Pet() {
  ui::PetView pet;
  pet.name = state_.Companions().pet.name;
  // A petId of 0 means there is no pet, and classId is then -1 whatever monsterId still holds. The
  // other fields are copied either way, so classId is the one to test.
  pet.classId = state_.Companions().petId != 0 ? state_.Companions().pet.monsterId : -1;
  pet.hunger = state_.Companions().pet.hunger;
  pet.intimacy = state_.Companions().pet.intimacy;
  pet.accessory = state_.Companions().pet.accessory;
  pet.level = state_.Companions().pet.level;
  pet.displayJob = state_.GetDisplayJob();
  // Only the low byte counts: a petExtra of 0x0201 gives 1.
  pet.autoFeeding = uint8_t(state_.Companions().petExtra & 0xFF);
  return pet;
}

void ClientCompanionData::SetPetName(const std::string& name) { state_.Companions().pet.name = name; }

ui::CompanionView ClientCompanionData::Homunculus() {
  ui::CompanionView unit;
  const HomunInfo& h = state_.Companions().homun;
  unit.name = h.name;
  // Unlike the pet, whose class comes from its record's monsterId, the homunculus uses homunId
  // itself as the class, with -1 for none.
  unit.classId = state_.Companions().homunId != 0 ? state_.Companions().homunId : -1;
  // Elements 0 to 6 are the status values and element 7 is the delay, so combat needs at least
  // eight elements and status room for seven.
  std::copy(h.combat, h.combat + 7, unit.status);
  unit.delay = h.combat[7];
  unit.level = h.level;
  unit.first[0] = h.hp, unit.first[1] = h.maxHp;
  unit.second[0] = h.sp, unit.second[1] = h.maxSp;
  unit.intimacy = h.intimacy;
  unit.experience[0] = h.experience, unit.experience[1] = h.experienceNeeded;
  // Index 0 is the current value and index 1 its limit, as in the pairs above. The hunger limit is
  // fixed, so a hunger of 35 reads as 35 of 100.
  unit.hunger[0] = h.hunger, unit.hunger[1] = 100;
  unit.autoFeeding = state_.Companions().homunAutoFeeding;
  return unit;
}

// Fills the same view as the homunculus, but leaves intimacy, experience, hunger and autoFeeding
// as the view's construction set them, and sets counters and contractEnd instead.
ui::CompanionView ClientCompanionData::Mercenary() {
  ui::CompanionView unit;
  const MercInfo& m = state_.Companions().merc;
  unit.name = m.name;
  unit.classId = state_.Companions().mercId != 0 ? state_.Companions().mercId : -1;
  std::copy(m.shorts, m.shorts + 7, unit.status);
  unit.delay = m.shorts[7];
  unit.level = m.value46;
  // Counters 0 and 1 go where the homunculus has hp and maximum hp, counters 2 and 3 where it has
  // sp and maximum sp.
  unit.first[0] = static_cast<int32_t>(m.counters[0]), unit.first[1] = static_cast<int32_t>(m.counters[1]);
  unit.second[0] = static_cast<int32_t>(m.counters[2]), unit.second[1] = static_cast<int32_t>(m.counters[3]);
  unit.counters[0] = static_cast<int32_t>(m.value70), unit.counters[1] = static_cast<int32_t>(m.value74);
  unit.counters[2] = m.value68;
  unit.contractEnd = m.expiry;
  return unit;
}

void ClientCompanionData::SetHomunName(const std::string& name) { state_.Companions().homun.name = name; }

// The accessory is ignored; the picture depends on the class alone.
std::string ClientCompanionData::PetPicture(int32_t classId, int32_t) {
  return companions::PetIllustName(state_, classId);
}

int32_t ClientCompanionData::ReportTarget() { return static_cast<int32_t>(state_.Skills().reportTarget); }

std::string ClientCompanionData::ActorName(int32_t actorId) {
  CGameMode* game = game_ ? game_() : nullptr;
  return game ? game->nameCards.Name(uint32_t(actorId)) : std::string();
}

bool ClientCompanionData::HasForbiddenWord(const std::string& text) { return state_.m_mannerFilter.ContainsBadWord(text); }

bool ClientCompanionData::MailWindowOpen() { return windows_ && windows_->GetWindow(WindowId::QydexCompose) != nullptr; }
void ClientCompanionData::SendPetAutoFeeding(bool on) { state_.SendPetAutoFeeding(on); }
void ClientCompanionData::SendHomunAutoFeeding(bool on) { state_.SendHomunAutoFeeding(on); }
// A unit given up is gone from sight too: the notices that update a unit in
// sight leave it alone until the server names it again.
void ClientCompanionData::ClearHomunculus() {
  // The record is cleared first and the flag set afterwards, so it ends up false whatever the
  // clearing does to it.
  state_.ClearHomunInfo();
  state_.Companions().homun.present = false;
}
void ClientCompanionData::ClearMercenary() {
  state_.ClearMercInfo();
  state_.Companions().merc.inSight = false;
}
// The sex passed on is the one the client state gives, not one belonging to the companion.
std::string ClientCompanionData::JobName(int32_t classId) { return state_.GetJobName(classId, state_.GetSex()); }

template <class Services>
std::string ClientChatLines<Services>::CharName() { return state_.GetCharName(); }
template <class Services>
int ClientChatLines<Services>::LanguageType() { return state_.ClientInfo().languageType; }
template <class Services>
int ClientChatLines<Services>::ServerType() { return state_.ClientInfo().serverType; }
template <class Services>
bool ClientChatLines<Services>::IsEmotionCommand(const std::string& line) { return state_.IsEmotionCommand(line.c_str()); }

// An array parameter is really a pointer, so the caller must supply room for three strings; the
// compiler does not check it.
template <class Services>
int ClientChatLines<Services>::ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) {
  return state_.ParseChatCommand(line.c_str(), code, words);
}

// Returns true when a bad word was found and the text was rewritten in place; on false the text is
// untouched.
template <class Services>
bool ClientChatLines<Services>::FilterText(std::string& text) {
  if (!state_.m_mannerFilter.ContainsBadWord(text)) return false;
  state_.m_mannerFilter.FilterText(text);
  return true;
}

// The two kinds of chat lines the windows use; the members are defined here only.
template class ClientChatLines<ui::ChatLineServices>;
// Another Services type needs its own instantiation line here, or its members will be missing at
// link time.
template class ClientChatLines<ui::ChatRoomServices>;

ui::ChatRoomInfo& ClientChatRoom::CurrentRoom() {
  // Two tests, because the game function itself may be unset and may also return null. In both
  // cases room_ keeps the values of the last successful call. The caller gets a reference to this
  // object's own copy, not to the game mode's data.
  if (CGameMode* mode = game ? game() : nullptr) {
    room_.title = mode->chatRoomTitle;
    room_.password = mode->chatRoomPassword;
    // The settings are read by index: {1, 3, 20, 77} means public flag 1, 3 members of at most 20,
    // room id 77.
    room_.publicFlag = mode->chatRoomSettings[0];
    room_.memberCount = mode->chatRoomSettings[1];
    room_.memberLimit = mode->chatRoomSettings[2];
    room_.roomId = mode->chatRoomSettings[3];
  }
  return room_;
}

std::string ClientChatWindow::CharName() { return state_.GetCharName(); }
int ClientChatWindow::ServiceType() { return state_.ClientInfo().languageType; }
bool ClientChatWindow::IsEmotionCommand(const std::string& line) { return state_.IsEmotionCommand(line.c_str()); }

int ClientChatWindow::ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) {
  return state_.ParseChatCommand(line.c_str(), code, words);
}

// The tab lists and the drag lock are handed out by reference, so a window's edits change the
// client state directly.
script::SubChatTabList& ClientChatWindow::DockedTabs() { return state_.Chat().tabLists; }
script::SubChatTabList& ClientChatWindow::SplitTabs() { return state_.Chat().tabOptions; }
int32_t& ClientChatWindow::DragLock() { return state_.Chat().windowState; }
bool ClientChatWindow::RenewalLook() { return state_.Options().saved.newUiDakk != 0; }
bool ClientChatWindow::ChangeChatMode() { return state_.Options().saved.bCanSetChatMode != 0; }

bool ClientChatWindow::SaveTabLayout(const std::string& text) {
  // The folder must exist before the file can be written into it. The result of making it is not
  // looked at; a failure shows in the write's result below. Both paths are relative to the current
  // directory.
  if (!platform::FileExists("SaveData")) platform::MakeDirectory("SaveData");
  return platform::WriteFileAtomic("SaveData\\ChatWndInfo_U.lua", text.data(), text.size());
}

void ClientInfoWindows::Register(WindowRegistry& registry) {
  RegisterChatRoomWindow(registry, &chatRoom);
  RegisterChatWindow(registry, &chat);
  RegisterBankWindow(registry, &bank);
  RegisterCompanionWindows(registry, &companions, &evolution);
  RegisterSmallInputWindows(registry);
  RegisterReplayWindows(registry, &replay);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterInfoWindows(RunRecord& run, ServicesRecord& services,
                                                             WindowRegistry& registry) {
  // The window manager goes in as a Later because it may not be made yet. std::cref keeps a
  // reference to runningGame_ instead of a copy, so a function assigned later is seen, and the run
  // record must outlive these windows.
  auto windows = std::make_unique<ClientInfoWindows>(*services.state_, run.replayFeature_, run.later_.windowMgr,
                                                     std::cref(run.runningGame_));
  // The chat room's constructor takes only the state, so its game function is set here, before
  // registration; without it CurrentRoom would return only its own stored record.
  windows->chatRoom.game = std::cref(run.runningGame_);
  windows->Register(registry);
  return windows;
}
