// Construction, start-up, teardown, the connection hooks and the bounded fields
// of the client state.
#include <cstring>

#include "network/Connection.h"
#include "script/ScriptHost.h"
#include "StateFakes.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/FakeClientState.h"

using namespace statetest;
using state::StateManager;

namespace {

class ClientStateLifecycle : public StateTest {};

TEST_F(ClientStateLifecycle, StartsEmptyWithItsFewNonZeroDefaults) {
  EXPECT_EQ(cs->Items().inventory.Count(), 0);
  EXPECT_TRUE(cs->Items().cart.Empty() && cs->Items().storage.Empty() && cs->Shops().npcShopItems.Empty());
  EXPECT_TRUE(cs->Shops().CashShopTabsEmpty());
  EXPECT_TRUE(cs->Party().members.empty() && cs->Party().friends.empty());
  // The loop covers the five slot arrays, including the view slots and the swap set, so a slot
  // left uninitialised in one of them shows up here.
  for (const EquipArray* slots : {&cs->Items().equipSlots, &cs->Items().equipViewSlots, &cs->Items().specialEquipSlots,
                                  &cs->Items().specialEquipViewSlots, &cs->Items().swapSet})
    for (const ITEM_INSTANCE& slot : *slots) {
      EXPECT_EQ(slot.index, 0);
      EXPECT_EQ(slot.count, 0);
      EXPECT_TRUE(slot.itemIdText.empty());
    }
  EXPECT_EQ(cs->Login().newCharRace, 1);
  EXPECT_EQ(cs->Options().saved.showVideo, 1);
  EXPECT_EQ(cs->Options().spriteEffectToggle, 1);
  EXPECT_EQ(cs->Options().saved.effectOptions[0], 0);
  EXPECT_EQ(cs->Options().saved.effectOptions[1], 0);
  EXPECT_EQ(cs->Options().saved.effectOptions[2], 1);  // "bExtendDamage"
  EXPECT_EQ(cs->Options().saved.effectOptions[3], 1);  // "bShowMapName"
  EXPECT_EQ(cs->Character().job, 0);
  EXPECT_EQ(cs->Character().accountId, 0u);
  EXPECT_EQ(cs->Items().ammoIndex, 0);
  EXPECT_TRUE(cs->Map().name.empty());
  EXPECT_EQ(cs->m_luaBridge, nullptr);
  // A state that never had a password reports it as wiped, the same answer as after
  // WipeLoginSecrets.
  EXPECT_TRUE(cs->Login().password.IsWiped());
}

TEST_F(ClientStateLifecycle, CreatesItsManagersInOrderAndReportsEachFailure) {
  // The fixture has already built `cs`, so its construction is what the log holds at this point;
  // Init has not run.
  EXPECT_EQ(managers.calls,
            (std::vector<std::string>{"create ItemInfo", "create UserHotkey", "create BarterMarket",
                                      "create ExpandedBarterMarket", "create PetEvolution", "create Achievement",
                                      "create PrivateAirplane", "create CheckAttendance", "create MapInfo"}));
  EXPECT_EQ(boxes.Count(), 0u);

  // The old state goes first and the log is cleared after it, because destruction logs its own
  // "destroy" calls. The failures must be set before the new state is built, as its constructor is
  // what creates the managers.
  cs.reset();
  managers.calls.clear();
  managers.failCreate = {StateManager::ItemInfo, StateManager::BarterMarket, StateManager::Achievement};
  cs = std::make_unique<FakeClientState>(Fakes());
  // The item-information result is not looked at; the others are reported and
  // construction goes on with the next manager.
  auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "InstanceCBarterMarketItemMgr::CreateInstance()");
  EXPECT_EQ(shown[1].text, "CAchievementMgr file init");
  for (const auto& box : shown) EXPECT_EQ(box.caption, "Error");
  // Three of the nine creations fail, yet all nine are attempted.
  EXPECT_EQ(managers.calls.size(), 9u);
  EXPECT_EQ(managers.calls.back(), "create MapInfo");
}

TEST_F(ClientStateLifecycle, InitRunsItsStepsAndGoesOnAfterFailures) {
  managers.calls.clear();
  managers.failLoad = {StateManager::ItemInfo, StateManager::TipBox};
  cs->Init();
  auto shown = boxes.Boxes();
  // The two failures come first; the table loading that follows reports what
  // an empty game folder lacks.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "ItemInfo file Init");
  EXPECT_EQ(shown[1].text, "TipBox file Init");
  ASSERT_GE(managers.calls.size(), 5u);
  EXPECT_EQ(managers.calls[0], "load ItemInfo");
  EXPECT_EQ(managers.calls[1], "create TipBox");
  // TipBox is created in Init rather than in the constructor, which is why its create and load
  // stand side by side here.
  EXPECT_EQ(managers.calls[2], "load TipBox");
  EXPECT_EQ(managers.calls[3], "load MapInfo");
  // Home service: the embedded-font loader gets the nine fonts in order.
  EXPECT_EQ(managers.calls[4], "create EmbedFont");
  // Six manager calls come before the nine font registrations, so the fonts fill indexes 6 to 14.
  EXPECT_EQ(managers.calls.size(), 6u + 9u);
  EXPECT_EQ(managers.calls[6], "font RixSquirrel_10.eot");
  EXPECT_EQ(managers.calls.back(), "font RixJJangu_10.eot");
  // The job tables (and the skill-level arrays with them) wait for the first
  // frame; then they come once.
  EXPECT_TRUE(cs->m_jobNames.empty());
  EXPECT_TRUE(cs->Companions().homunSkillLevels.empty());
  cs->InitAfterFirstFrame();
  EXPECT_EQ(cs->m_jobNames.size(), 32003u);
  // The table is emptied by hand so that a second build would be visible: if InitAfterFirstFrame
  // ran its work again, the names would be back.
  cs->m_jobNames.clear();
  cs->InitAfterFirstFrame();
  EXPECT_TRUE(cs->m_jobNames.empty()) << "built once";
  // The skill-level arrays are sized for their id ranges.
  EXPECT_EQ(cs->Guild().skillLevels.size(), 20u);
  EXPECT_EQ(cs->Companions().homunSkillLevels.size(), 61u);
  EXPECT_EQ(cs->Companions().mercSkillLevels.size(), 258u);
}

// A language service that reports a type other than 0, the home service, for the test that
// follows.
class OtherService : public script::FakeLanguageServices {
 public:
  int ServiceType() override { return 1; }
};

TEST_F(ClientStateLifecycle, OtherServicesRegisterNoFontsAndLeaveTheFontLoaderAlone) {
  OtherService service;
  UseLanguage(&service);
  managers.calls.clear();
  cs->Init();
  // Teardown is part of the check, since the home service's teardown logs "destroy EmbedFont". The
  // log outlives the state, so it can be read afterwards.
  cs.reset();
  for (const std::string& call : managers.calls) EXPECT_EQ(call.find("Font"), std::string::npos) << call;
}

// Init has not run here, yet EmbedFont and TipBox are still destroyed: teardown does not depend on
// their having been created. MapInfo is created by the constructor but has no destroy call.
TEST_F(ClientStateLifecycle, DestructionTearsDownTheManagers) {
  managers.calls.clear();
  cs.reset();
  EXPECT_EQ(managers.calls,
            (std::vector<std::string>{"destroy UserHotkey", "destroy BarterMarket", "destroy ExpandedBarterMarket",
                                      "destroy EmbedFont", "destroy ItemInfo", "destroy PetEvolution",
                                      "destroy Achievement", "destroy PrivateAirplane", "destroy CheckAttendance",
                                      "destroy TipBox"}));
}

TEST_F(ClientStateLifecycle, ConnectionHooksRecordSendsAndClearVariableFive) {
  // Declared before the connection because the hook below writes to it by reference.
  std::string shown;
  CTovConnection connection;
  ConnectionHooks before;
  // Stands for a hook set by someone else, which installing and removing the state's own hooks
  // must leave in place.
  before.showErrorBox = [&shown](std::string_view text) { shown = text; };
  connection.SetHooks(before);

  cs->SetInstantVar(5, 77);
  // Variable 6 is the control: closing the connection may clear variable 5 only.
  cs->SetInstantVar(6, 88);
  cs->InstallConnectionHooks(connection);
  const ConnectionHooks& hooks = connection.Hooks();
  ASSERT_TRUE(hooks.onClosed && hooks.onPacketSent);
  ASSERT_TRUE(hooks.showErrorBox);  // the shell's hook is kept
  hooks.onPacketSent(0x01020304);
  EXPECT_EQ(cs->Connection().pingState.lastSendTime, 0x01020304u);
  // The test never opened the connection, but Disconnect still runs onClosed.
  connection.Disconnect();
  EXPECT_EQ(cs->GetInstantVar(5), 0);
  EXPECT_EQ(cs->GetInstantVar(6), 88);

  // Installed on another connection, the hooks leave the first one.
  CTovConnection other;
  // A state serves one connection at a time, so installing on a second one also takes its hooks
  // off the first.
  cs->InstallConnectionHooks(other);
  EXPECT_FALSE(connection.Hooks().onClosed);
  EXPECT_TRUE(other.Hooks().onClosed);

  // The state takes its hooks off `other` as it goes, so it is destroyed here, while `other` still
  // exists.
  cs.reset();  // the hooks leave with the object
  EXPECT_FALSE(other.Hooks().onClosed);
  EXPECT_FALSE(other.Hooks().onPacketSent);
  // With the state gone, a hook left behind would reach into a destroyed object at this call.
  other.Disconnect();
  ASSERT_TRUE(connection.Hooks().showErrorBox);
  connection.Hooks().showErrorBox("still here");
  EXPECT_EQ(shown, "still here");
}

TEST_F(ClientStateLifecycle, LoginSecretsAreBoundedAndWiped) {
  ASSERT_TRUE(cs->SetLoginSecrets("account", "hunter2"));
  EXPECT_EQ(cs->Login().name.Reveal(), "account");
  EXPECT_EQ(cs->Login().password.Reveal(), "hunter2");

  // A password of 24 bytes does not fit the 24-byte buffer with its
  // terminator: refused, and nothing of the old secrets stays.
  EXPECT_FALSE(cs->SetLoginSecrets("account", std::string(24, 'p')));
  EXPECT_TRUE(cs->Login().password.IsWiped());
  EXPECT_TRUE(cs->Login().name.IsWiped());
  // The longest pair that fits: 499 bytes of name and 23 of password. One more byte of name is
  // refused on the next line, although the password is short.
  EXPECT_TRUE(cs->SetLoginSecrets(std::string(499, 't'), std::string(23, 'p')));
  EXPECT_FALSE(cs->SetLoginSecrets(std::string(500, 't'), "p"));

  ASSERT_TRUE(cs->SetLoginSecrets("token-from-launcher", "pw"));
  cs->WipeLoginSecrets();
  EXPECT_TRUE(cs->Login().name.IsWiped());
  EXPECT_TRUE(cs->Login().password.IsWiped());
  EXPECT_EQ(cs->Login().password.Reveal(), "");
}

// The first text has 15 characters and the second 5, so a plain copy would leave nine old
// characters behind the new terminator.
TEST(SecretText, ReplacingWipesTheLongerOldText) {
  state::SecretText<24> secret;
  ASSERT_TRUE(secret.Set("a-long-password"));
  ASSERT_TRUE(secret.Set("short"));
  EXPECT_EQ(secret.Reveal(), "short");
  secret.Wipe();
  EXPECT_TRUE(secret.IsWiped());
}

TEST_F(ClientStateLifecycle, FixedTablesRefuseWhatDoesNotFit) {
  std::vector<CharSlotRecord> records(70);
  // Each record is marked with its position plus one, so the last one kept, at index 67, must
  // carry 68.
  for (size_t i = 0; i < records.size(); ++i) records[i].bytes[0] = static_cast<uint8_t>(i + 1);
  // The table holds 68 records: the first 68 of the 70 are taken, the rest are left out, and the
  // return value tells how many were stored.
  EXPECT_EQ(cs->SetCharSlotRecords(records), 68u);
  EXPECT_EQ(cs->Login().charSlotRecordCount, 68);
  EXPECT_EQ(cs->Login().charSlotRecords[67].bytes[0], 68);
  // A shorter list replaces the count as well, so records beyond the third no longer count.
  EXPECT_EQ(cs->SetCharSlotRecords(std::span(records).first(3)), 3u);
  EXPECT_EQ(cs->Login().charSlotRecordCount, 3);

  EXPECT_TRUE(cs->SetMapName("prontera"));
  EXPECT_TRUE(cs->SetMapName("abcdefghijklmno"));   // 15 bytes and the terminator
  EXPECT_FALSE(cs->SetMapName("abcdefghijklmnop"));  // 16 bytes: refused, old name kept
  EXPECT_EQ(cs->Map().name.View(), "abcdefghijklmno");
  // Measuring the C string shows that the terminator is in place when the name fills the field.
  EXPECT_EQ(std::strlen(cs->Map().name.c_str()), 15u);
}

TEST_F(ClientStateLifecycle, ClearStatBonusTouchesOnlyTheBonus) {
  for (int i = 0; i < 6; ++i) {
    // The bonuses run from 1 to 6, none of them 0, so each one must really be cleared; the base
    // values 10 to 15 must come through unchanged.
    cs->Status().statBonus[i] = i + 1;
    cs->Status().stat[i] = 10 + i;
  }
  cs->ClearStatBonus();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cs->Status().statBonus[i], 0);
    EXPECT_EQ(cs->Status().stat[i], 10 + i);
  }
}

// The state's connection hooks go onto the connection it is given and leave
// it with the state.
TEST(ClientStateHooks, TheConnectionHooksLiveAsLongAsTheState) {
  CTovConnection connection;
  EXPECT_FALSE(connection.Hooks().onClosed);  // nothing is installed by itself
  {
    // Declared inside the block and after the connection, so the state is destroyed first and the
    // check below sees the connection without it.
    FakeClientState state;
    state.InstallConnectionHooks(connection);
    state.SetInstantVar(5, 3);
    connection.Disconnect();
    EXPECT_EQ(state.GetInstantVar(5), 0);
  }
  EXPECT_FALSE(connection.Hooks().onClosed);
}

}  // namespace
