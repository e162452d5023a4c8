// Start values and resets of groups of client-state fields: at program start,
// during the start-up table loading, and whenever a new character, map or
// window state begins.
#include <chrono>
#include <cmath>

#include "platform/Clock.h"
#include "platform/WallClock.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"
#include "state/StateNotify.h"

namespace {

constexpr int kPartyMarkerMessageValue = 0;
// The limit for the low-memory flag in InitStartValues; a machine with exactly this amount does
// not count as low.
constexpr uint64_t kLowMemoryBytes = 163000000;

// The clock base the replay recorder saves: a value made from the UTC calendar
// time (with the home service's nine hours added) minus the millisecond clock,
// every step modulo 2^32.
uint32_t MakeClockBase() {
  using namespace std::chrono;
  const int64_t ns = platform::GetWallTimeNs();
  // floor rounds down even for times before 1970, where a plain cast would round towards zero; the
  // time within the day is therefore never negative.
  const sys_days day = floor<days>(sys_time<nanoseconds>(nanoseconds(ns)));
  const year_month_day date(day);
  const int64_t inDay = ns - duration_cast<nanoseconds>(day.time_since_epoch()).count();
  const uint32_t hour = static_cast<uint32_t>(inDay / 3600000000000LL);
  const uint32_t minute = static_cast<uint32_t>(inDay / 60000000000LL % 60);
  const uint32_t second = static_cast<uint32_t>(inDay / 1000000000LL % 60);
  const uint32_t millis = static_cast<uint32_t>(inDay / 1000000LL % 1000);
  const uint32_t dayOfMonth = static_cast<unsigned>(date.day());
  const uint32_t month = static_cast<unsigned>(date.month());
  // Only the low byte of the year is used: 2024 is 0x7E8, which gives 0xE8, or 232.
  const uint32_t yearLow = static_cast<uint32_t>(static_cast<int>(date.year())) & 0xFF;
  // The hour is not brought back below 24 after the nine are added; hour 20 counts as 29 and
  // simply runs into the next day. Day 1 at 00:00:00 gives (24 + 9) * 3600 = 118800 seconds.
  uint32_t base = ((dayOfMonth * 24 + hour + 9) * 60 + minute) * 60 + second;
  base *= 1000;
  // This product and the subtraction below may pass the 32-bit range. Unsigned arithmetic makes
  // that well defined, so the types must stay unsigned.
  base += yearLow * 2076028928u;
  base -= month * 1616567296u;
  base += millis;
  // Adding the current tick count to the base later gives back the calendar value moved on by the
  // time that has passed, modulo 2^32.
  base -= platform::GetTickMs();
  return base;
}

}  // namespace

void CClientState::ResetPlayState() {
  PlayStartValues& v = m_playStart;
  v.clockBase = MakeClockBase();

  Character().accountId = 0;
  Skills().shortcutPage = 0;
  v.modeFlags[0] = v.modeFlags[1] = 1;
  v.modeOptionBytes[0] = v.modeOptionBytes[1] = 1;
  ports_.Startup().ClearMapProperties();

  const int32_t block[7] = {-1, 1, 100, 100, 100, -1, 100};
  // Copies seven values with no size check, so modeBlock must have room for them.
  std::copy(std::begin(block), std::end(block), v.modeBlock);
  v.afterAccount = -1;
  for (std::string& text : v.modeTexts) text.clear();

  Companions().homunId = -1;
  // The whole record is zeroed first and the values other than zero are set after it; the other
  // order would wipe them. The mercenary record below is handled the same way.
  Companions().homunStart = {};
  Companions().homunStart.minusOne = -1;
  Companions().homunStart.one = 1;
  for (int32_t& x : Companions().homunStart.big) x = 999999;
  for (int32_t& x : Companions().homunStart.hundreds) x = 100;
  ClearHomunInfo();

  Companions().mercId = -1;
  Companions().merc.name = "용병";
  Companions().mercStart = {};
  Companions().mercStart.minusOne = -1;
  Companions().mercStart.one = 1;
  Companions().mercStart.big[0] = Companions().mercStart.big[1] = 999999;
  ClearMercInfo();

  // The clock is read twice, so the two start times can differ by a little.
  v.startTickCount = platform::GetTickMs();
  v.startTime = platform::GetTickMs();
  for (int32_t& flag : v.startFlags) flag = 1;

  Chat().tabLists.clear();
  Chat().tabOptions.clear();
  ports_.Managers().ReadChatBanLog();
  ResetStoreSearch();
  ResetIdSlots(true, true, true);
  // These lines and the simple-skill and description settings below overwrite fields of the saved
  // options, so options loaded earlier lose these values when this runs.
  Options().saved.itemWindowOptions.lockItemDrop = 0;
  Options().saved.itemWindowOptions.noPriceWarning = 1;
  Options().saved.itemWindowOptions.noSellSound = 1;
  Options().saved.itemWindowOptions.value = 1;
  Options().saved.itemWindowOptions.values[0] = Options().saved.itemWindowOptions.values[1] = Options().saved.itemWindowOptions.values[2] = 0;
  Options().saved.itemWindowOptions.values[3] = Options().saved.itemWindowOptions.values[4] = 1;
  for (state::ItemListRecord& tab : shops_.cashShopTabs) tab.Clear();
  for (ITEM_INSTANCE& record : Mail().attachments) record.Clear();

  Options().saved.isSimpleSkillWnd = 0;
  Options().saved.bShowSkillDescript = 1;
  v.skillWindowValues[0] = -1;
  v.skillWindowValues[1] = 50;
  v.skillWindowValues[2] = -1;
  for (uint8_t& b : v.skillWindowBytes) b = 0;
}

void CClientState::InitStartValues() {
  PlayStartValues& v = m_playStart;
  v.statusHead = std::sqrt(50.0f);
  for (int32_t& x : v.statusWindowTwos) x = 2;
  v.statusMaxima[0] = v.statusMaxima[1] = 999999;
  v.statusMaximaBeside[0] = v.statusMaximaBeside[1] = 0;
  const int32_t mapValues[5] = {13, 5, -1, -1, 20};
  std::copy(std::begin(mapValues), std::end(mapValues), v.mapServerValues);
  for (int32_t& flag : v.optionFlags) flag = 1;
  // Decided once, here; the flag does not follow later changes of the memory size.
  v.lowMemory = ports_.Startup().TotalPhysicalMemory() < kLowMemoryBytes ? 1 : 0;
  Login().charSlotRecords.fill(CharSlotRecord{});
  // Together with the loop below this clears entries 219 to 231 and leaves all others as they are.
  Status().statusTimes[231] = 0;
  for (int32_t id = 219; id <= 230; ++id) Status().statusTimes[id] = 0;
}

void CClientState::ClearCharacterLists() {
  shops_.npcPurchaseItems.Clear();
  shops_.npcSellItems.Clear();
  shops_.npcShopItems.Clear();
  Shops().myExchangeMoney = 0;
  Shops().partnerExchangeMoney = 0;
  // Only the count is set to 0; the other fields of each exchange record keep their old contents,
  // unlike the equipment slots, which are cleared whole.
  for (ITEM_INSTANCE& record : Shops().myExchangeOffer) record.count = 0;
  for (ITEM_INSTANCE& record : Shops().partnerExchangeOffer) record.count = 0;
  items_.storage.Clear();
  // Sets every level to 0 but keeps the length of the list, so indexes that were valid before stay
  // valid.
  Skills().playerSkillLevels.assign(Skills().playerSkillLevels.size(), 0);
  Skills().lists.Clear();
  Party().friends.clear();
  // Actors are looked up only while the game mode runs. The loop needs the account ids, so it has
  // to come before members.clear(); otherwise the party markers would stay on the actors.
  if (ports_.Game().IsGameModeRunning()) {
    for (const MemberInfo& member : Party().members) {
      state::StateActor* actor = ports_.Game().GetActorOrPlayer(member.accountId);
      // A member may have no actor at the moment, and one without the marker gets no message.
      if (actor && actor->HasEffect(kPartyMarkerEffect))
        actor->SendMsg(ActorMsg::EndEffect, kPartyMarkerMessageValue, kPartyMarkerEffect);
    }
  }
  Party().members.clear();
  Party().flag = 0;
  Party().name.clear();
  ClearMailAttachments();
}

void CClientState::ClearInventoryAndEquipment() {
  items_.inventory.Clear();
  // The ping samples go too, although the method's name speaks only of items.
  Connection().pingSamples.clear();
  for (ITEM_INSTANCE& record : Items().equipSlots) record.Clear();
}

// Resets the window values only; the id and the start record are set by ResetPlayState itself.
void CClientState::ClearHomunInfo() {
  for (int32_t& value : Companions().homun.windowValues) value = 0;
}

void CClientState::ClearMercInfo() {
  for (int32_t& value : Companions().merc.windowValues) value = 0;
}

void CClientState::ResetStoreSearch() {
  Shops().storeSearchResults.clear();
  const int32_t values[5] = {0, 0, -1, -1, -1};
  // Copies five values with no size check, so storeSearchValues must hold at least five.
  std::copy(std::begin(values), std::end(values), Shops().storeSearchValues);
  Shops().storeSearch.Reset();
  Shops().searchedShop[0] = Shops().searchedShop[1] = -1;
}
