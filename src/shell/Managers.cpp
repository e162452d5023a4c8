/*
 * Makes the managers one after another through a ManagerChain and takes them down again.
 * CreateManagers mixes making steps with load steps, and a failing step has one of three results:
 * the creation ends, a box is shown and the creation goes on, or nothing happens. DestroyManagers
 * follows its own lists, which are not the creation order reversed, so a manager's place in one
 * function says nothing about its place in the other. The teardown has two halves with a wait for
 * web requests between them.
 */
#include "shell/Managers.h"

#include "platform/Clock.h"
#include "shell/ErrorBox.h"
#include "shell/Ports.h"

std::string MakerFailureText(std::string_view maker) { return std::string(maker) + "::CreateInstance()"; }

namespace {

std::string CreateText(Manager m) { return MakerFailureText(ManagerName(m)); }

}  // namespace

ManagerCreationResult CreateManagers(ManagerChain& s, const ErrorBoxRoute& errorBoxes) {
  ManagerCreationResult result;
  // Nothing is rolled back: managers made before the failing step stay, and the steps after it
  // never run. If TimeScheduler cannot be made, for example, the text is its ManagerName followed
  // by "::CreateInstance()", and UIResourceMgr is not tried.
  auto fail = [&](std::string text) {
    result.ok = false;
    result.text = std::move(text);
    return result;
  };
  // A step with a failure text ends the creation when it fails.
  auto create = [&](Manager m) { return s.CreateManager(m); };

  if (!create(Manager::ConfigMgr)) return fail(CreateText(Manager::ConfigMgr));
  if (!create(Manager::ReassemblyPacketMgr)) return fail(CreateText(Manager::ReassemblyPacketMgr));
  // The result is dropped, so the creation goes on and the load below is called even when this
  // manager could not be made.
  create(Manager::EZ2STREffectMgr);
  s.RunManagerLoad(ManagerLoad::EZ2STREffectLoad);
  for (Manager m : {Manager::EffectMgr, Manager::EffectMemoryMgr, Manager::EntryQueueMgr, Manager::TimeScheduler,
                    Manager::UIResourceMgr})
    if (!create(m)) return fail(CreateText(m));
  create(Manager::TownInfoMgr);
  // A failed load only shows a box here; the result stays ok and the next managers are still made.
  if (!s.RunManagerLoad(ManagerLoad::TownInfoInit)) errorBoxes.Show("TownInfo file Init");
  for (Manager m : {Manager::CooltimerMgr, Manager::RenewQuestMgr})
    if (!create(m)) return fail(CreateText(m));
  s.RunManagerLoad(ManagerLoad::RenewQuestLoad);
  if (!create(Manager::ClanInfoMgr)) return fail(CreateText(Manager::ClanInfoMgr));
  create(Manager::ChampionMonsterMgr);
  if (!s.RunManagerLoad(ManagerLoad::ChampionMonsterInit)) errorBoxes.Show("ChampionMonster file Init");
  create(Manager::SpriteDataInfoMgr);
  if (!s.RunManagerLoad(ManagerLoad::SpriteDataInfoInit)) errorBoxes.Show("CSpriteDataInfoMgr file Init");
  if (!create(Manager::MapPropertyMgr)) return fail(CreateText(Manager::MapPropertyMgr));
  s.RunManagerLoad(ManagerLoad::MapInfoTableLoad);
  for (Manager m : {Manager::QydexSystemMgr, Manager::RoulletteMgr, Manager::CURLMgr,
                    Manager::AccountLinkedUserDataMgr, Manager::CharacterLinkedUserDataMgr, Manager::TwitterDataMgr,
                    Manager::NMessageMgr, Manager::AsyncWorkMgr})
    if (!create(m)) return fail(CreateText(m));
  // The one load step whose failure ends the creation. It comes after the loop that makes
  // AsyncWorkMgr.
  if (!s.RunManagerLoad(ManagerLoad::AsyncWorkStart)) return fail("InstanceCAsyncWorkMgr()->Start()");
  for (Manager m : {Manager::WhisperBlockMgr, Manager::PlayerNameDictionary, Manager::GuildMgr,
                    Manager::EmblemDataMgr, Manager::TagMgr, Manager::ConnectSnsMgr, Manager::SignBoardMgr})
    if (!create(m)) return fail(CreateText(m));
  s.RunManagerLoad(ManagerLoad::SignBoardLoad);
  for (Manager m : {Manager::AdventurerAgencyMgr, Manager::UIRequestJoinPartyMgr})
    if (!create(m)) return fail(CreateText(m));

  // Loads without a failure test.
  create(Manager::ReputeMgr);
  s.RunManagerLoad(ManagerLoad::ReputeInit);
  create(Manager::ItemDBToIDMgr);
  s.RunManagerLoad(ManagerLoad::ItemDBToIDLoad);
  create(Manager::ItemReformMgr);
  s.RunManagerLoad(ManagerLoad::ItemReformLoad);
  create(Manager::EnchantMgr);
  s.RunManagerLoad(ManagerLoad::EnchantLoad);
  create(Manager::SaveLogMgr);
  s.RunManagerLoad(ManagerLoad::SaveLogPostLog);
  create(Manager::MapSkyMgr);
  s.RunManagerLoad(ManagerLoad::MapSkyLoad);
  create(Manager::SelectPackageItemMgr);
  s.RunManagerLoad(ManagerLoad::SelectPackageItemLoad);
  return result;
}

void DestroyManagers(ManagerChain& s, WebServices& web) {
  for (Manager m : {Manager::SkillActionMgr, Manager::EZ2STREffectMgr, Manager::MapSkyMgr, Manager::EnchantMgr,
                    Manager::ItemReformMgr, Manager::ItemDBToIDMgr, Manager::ReputeMgr, Manager::SignBoardMgr,
                    Manager::ConnectSnsMgr, Manager::TagMgr, Manager::EmblemDataMgr, Manager::GuildMgr,
                    Manager::PlayerNameDictionary})
    s.DestroyManager(m);
  // Wait (at most 30 rounds of 100 ms) for pending web requests, running the
  // completions of finished ones on this thread.
  for (int round = 0; round < 30; ++round) {
    // With nothing pending the loop ends without sleeping. Otherwise the sleeps add up to 3
    // seconds at most, plus the time the completions take. A completion run here finds the
    // managers of the list above already destroyed, while those of the list below, CURLMgr and
    // AsyncWorkMgr among them, still exist.
    if (web.PendingWebRequests() == 0) break;
    platform::SleepMs(100);
    web.ProcessAsyncResponses(1000);
  }
  // Runs even when requests are still pending after the last round, and before the loop below
  // destroys AsyncWorkMgr.
  web.StopAsyncWork();
  for (Manager m : {Manager::WhisperBlockMgr, Manager::AsyncWorkMgr, Manager::NMessageMgr,
                    Manager::AccountLinkedUserDataMgr, Manager::CharacterLinkedUserDataMgr, Manager::TwitterDataMgr,
                    Manager::SaveLogMgr, Manager::CURLMgr, Manager::RoulletteMgr, Manager::QydexSystemMgr,
                    Manager::MapPropertyMgr, Manager::SpriteDataInfoMgr, Manager::ChampionMonsterMgr,
                    Manager::ClanInfoMgr, Manager::RenewQuestMgr, Manager::CooltimerMgr, Manager::TownInfoMgr,
                    Manager::UIResourceMgr, Manager::TimeScheduler, Manager::EntryQueueMgr, Manager::EffectMemoryMgr,
                    Manager::EffectMgr, Manager::ReassemblyPacketMgr, Manager::SelectPackageItemMgr,
                    Manager::ConfigMgr, Manager::AdventurerAgencyMgr, Manager::UIRequestJoinPartyMgr})
    s.DestroyManager(m);
}
