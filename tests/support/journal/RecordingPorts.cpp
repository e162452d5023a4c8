/*
 * Fills a port set with a recording implementation for each port type listed here, so that
 * handlers run against a journal instead of a real client. One helper builds a recording over the
 * shared PortCalls, installs it under its interface type and hands its ownership to the caller's
 * list. From then on a handler's call on a port goes to the recording, which writes a line or asks
 * for an answer through that PortCalls. Both the PortCalls and the list must outlive any use of
 * the ports.
 */
#include "journal/RecordingPorts.h"

#include <utility>

#include "journal/handlers/achievements/RecordingAchievementPort.h"
#include "journal/handlers/achievements/RecordingAttendancePort.h"
#include "journal/handlers/achievements/RecordingReputePort.h"
#include "journal/handlers/actors/RecordingActorsPort.h"
#include "journal/handlers/announcements/RecordingAnnouncePort.h"
#include "journal/handlers/barter/RecordingBarterPort.h"
#include "journal/handlers/battle/RecordingBattlePort.h"
#include "journal/handlers/booking/RecordingBookingPort.h"
#include "journal/handlers/boxstats/RecordingBoxStatsPort.h"
#include "journal/handlers/cashshop/RecordingCashShopPort.h"
#include "journal/handlers/chat/RecordingChatPort.h"
#include "journal/handlers/chat/RecordingWhisperPort.h"
#include "journal/handlers/chatroom/RecordingChatRoomPort.h"
#include "journal/handlers/clan/RecordingClanPort.h"
#include "journal/handlers/common/RecordingNamesPort.h"
#include "journal/handlers/common/RecordingTextsPort.h"
#include "journal/handlers/common/RecordingWindowsPort.h"
#include "journal/handlers/companions/RecordingCompanionsPort.h"
#include "journal/handlers/effects/RecordingEffectsPort.h"
#include "journal/handlers/enchant/RecordingEnchantPort.h"
#include "journal/handlers/entryqueue/RecordingEntryQueuePort.h"
#include "journal/handlers/exchange/RecordingExchangePort.h"
#include "journal/handlers/friends/RecordingFriendPort.h"
#include "journal/handlers/ground/RecordingGroundPort.h"
#include "journal/handlers/guild/RecordingGuildPort.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "journal/handlers/looks/RecordingLooksPort.h"
#include "journal/handlers/macro/RecordingMacroCheckPort.h"
#include "journal/handlers/mail/RecordingMailPort.h"
#include "journal/handlers/media/RecordingMediaPort.h"
#include "journal/handlers/memorial/RecordingMemorialPort.h"
#include "journal/handlers/merge/RecordingMergePort.h"
#include "journal/handlers/navigation/RecordingNavigationPort.h"
#include "journal/handlers/notices/RecordingServerNoticePort.h"
#include "journal/handlers/npc/RecordingNpcPort.h"
#include "journal/handlers/offers/RecordingOffersPort.h"
#include "journal/handlers/options/RecordingOptionsPort.h"
#include "journal/handlers/party/RecordingJoinRequestPort.h"
#include "journal/handlers/party/RecordingPartyPort.h"
#include "journal/handlers/quests/RecordingQuestPort.h"
#include "journal/handlers/rankings/RecordingBankPort.h"
#include "journal/handlers/refine/RecordingRefinePort.h"
#include "journal/handlers/reform/RecordingReformPort.h"
#include "journal/handlers/roulette/RecordingRoulettePort.h"
#include "journal/handlers/services/RecordingServiceResultsPort.h"
#include "journal/handlers/session/RecordingGamePort.h"
#include "journal/handlers/session/RecordingSessionPort.h"
#include "journal/handlers/shops/RecordingShopPort.h"
#include "journal/handlers/skills/RecordingSkillCastPort.h"
#include "journal/handlers/skills/RecordingSkillDelaysPort.h"
#include "journal/handlers/skills/RecordingSkillListPort.h"
#include "journal/handlers/skills/RecordingSkillUsePort.h"
#include "journal/handlers/skills/RecordingSkillsPort.h"
#include "journal/handlers/social/RecordingSocialRequestPort.h"
#include "journal/handlers/status/RecordingStatusPort.h"
#include "journal/handlers/swapset/RecordingSwapSetPort.h"
#include "journal/handlers/vending/RecordingVendingPort.h"
#include "journal/skillrows/RecordingSkillRowOps.h"

namespace {

// Recording comes first and Port second. Recording has to derive from both Port and RecordedPort:
// the first lets it stand in for the interface, the second lets recordings of unrelated interfaces
// share one owning list.
template <class Recording, class Port>
void Add(PortSet& ports, PortCalls& calls, std::vector<std::unique_ptr<RecordedPort>>& owned) {
  // The recording keeps a pointer to calls, not a copy. Building it here also makes the compiler
  // check it: a port method left pure in the recording stops the build at this line.
  auto port = std::make_unique<Recording>(calls);
  // Port is named explicitly because the set is asked by interface type, as in MapJournal's
  // Port<P>(); the recording's own type is not what a handler asks for.
  ports.Install<Port>(*port);
  // The move comes last, since port is null afterwards and *port could no longer be installed. The
  // recording itself stays at its heap address, even when the list grows, so a reference to it
  // remains good. RecordedPort's virtual destructor lets the list destroy it through the base.
  owned.push_back(std::move(port));
}

}  // namespace

// Appends to owned without clearing it, so the caller's list must be kept as long as the ports are
// used. Answers and effects may be registered before or after this, because they are looked up by
// key at the moment of each call.
void InstallRecordingPorts(PortSet& ports, PortCalls& calls, std::vector<std::unique_ptr<RecordedPort>>& owned) {
  // The rows are sorted by port name and do not depend on each other's order. A new port type
  // needs its include above and a row here.
  Add<RecordingAchievementPort, AchievementPort>(ports, calls, owned);
  Add<RecordingActorsPort, ActorsPort>(ports, calls, owned);
  Add<RecordingAnnouncePort, AnnouncePort>(ports, calls, owned);
  Add<RecordingAttendancePort, AttendancePort>(ports, calls, owned);
  Add<RecordingBankPort, BankPort>(ports, calls, owned);
  Add<RecordingBarterPort, BarterPort>(ports, calls, owned);
  Add<RecordingBattlePort, BattlePort>(ports, calls, owned);
  Add<RecordingBookingPort, BookingPort>(ports, calls, owned);
  Add<RecordingBoxStatsPort, BoxStatsPort>(ports, calls, owned);
  Add<RecordingCashShopPort, CashShopPort>(ports, calls, owned);
  // An example of a call's path: a body that runs Record("chat", type, text) with 1 and the text
  // hi passes the line chat 1 "hi" to Called, then runs the effect registered under chat, if there
  // is one. The line is thus written before the facts change.
  Add<RecordingChatPort, ChatPort>(ports, calls, owned);
  Add<RecordingChatRoomPort, ChatRoomPort>(ports, calls, owned);
  Add<RecordingClanPort, ClanPort>(ports, calls, owned);
  Add<RecordingCompanionsPort, CompanionsPort>(ports, calls, owned);
  Add<RecordingEffectsPort, EffectsPort>(ports, calls, owned);
  Add<RecordingEnchantPort, EnchantPort>(ports, calls, owned);
  Add<RecordingEntryQueuePort, EntryQueuePort>(ports, calls, owned);
  Add<RecordingExchangePort, ExchangePort>(ports, calls, owned);
  // An example of a question's path: a body that runs Ask<bool>("friend", name) gets the
  // registered answer; with none registered it gets bool's default, false, and the key goes to
  // Asked instead of becoming a line.
  Add<RecordingFriendPort, FriendPort>(ports, calls, owned);
  Add<RecordingGamePort, GamePort>(ports, calls, owned);
  Add<RecordingGroundPort, GroundPort>(ports, calls, owned);
  Add<RecordingGuildPort, GuildPort>(ports, calls, owned);
  Add<RecordingItemsPort, ItemsPort>(ports, calls, owned);
  Add<RecordingJoinRequestPort, JoinRequestPort>(ports, calls, owned);
  Add<RecordingLooksPort, LooksPort>(ports, calls, owned);
  Add<RecordingMacroCheckPort, MacroCheckPort>(ports, calls, owned);
  Add<RecordingMailPort, MailPort>(ports, calls, owned);
  Add<RecordingMediaPort, MediaPort>(ports, calls, owned);
  Add<RecordingMemorialPort, MemorialPort>(ports, calls, owned);
  Add<RecordingMergePort, MergePort>(ports, calls, owned);
  Add<RecordingNamesPort, NamesPort>(ports, calls, owned);
  Add<RecordingNavigationPort, NavigationPort>(ports, calls, owned);
  Add<RecordingNpcPort, NpcPort>(ports, calls, owned);
  Add<RecordingOffersPort, OffersPort>(ports, calls, owned);
  Add<RecordingOptionsPort, OptionsPort>(ports, calls, owned);
  Add<RecordingPartyPort, PartyPort>(ports, calls, owned);
  Add<RecordingQuestPort, QuestPort>(ports, calls, owned);
  Add<RecordingRefinePort, RefinePort>(ports, calls, owned);
  Add<RecordingReformPort, ReformPort>(ports, calls, owned);
  Add<RecordingReputePort, ReputePort>(ports, calls, owned);
  Add<RecordingRoulettePort, RoulettePort>(ports, calls, owned);
  Add<RecordingServerNoticePort, ServerNoticePort>(ports, calls, owned);
  Add<RecordingServiceResultsPort, ServiceResultsPort>(ports, calls, owned);
  Add<RecordingSessionPort, SessionPort>(ports, calls, owned);
  Add<RecordingShopPort, ShopPort>(ports, calls, owned);
  Add<RecordingSkillCastPort, SkillCastPort>(ports, calls, owned);
  Add<RecordingSkillDelaysPort, SkillDelaysPort>(ports, calls, owned);
  Add<RecordingSkillListPort, SkillListPort>(ports, calls, owned);
  // This pair lives in the skillrows namespace, so both types are qualified; otherwise it is
  // installed like the others.
  Add<skillrows::RecordingSkillRowOps, skillrows::SkillRowOps>(ports, calls, owned);
  Add<RecordingSkillUsePort, SkillUsePort>(ports, calls, owned);
  Add<RecordingSkillsPort, SkillsPort>(ports, calls, owned);
  Add<RecordingSocialRequestPort, SocialRequestPort>(ports, calls, owned);
  Add<RecordingStatusPort, StatusPort>(ports, calls, owned);
  Add<RecordingSwapSetPort, SwapSetPort>(ports, calls, owned);
  // Registered answers must take exactly the value types the recording passes. An answer made for
  // std::string does not match a question asked with std::string_view: the fallback is returned
  // and Mismatch reports the key.
  Add<RecordingTextsPort, TextsPort>(ports, calls, owned);
  Add<RecordingVendingPort, VendingPort>(ports, calls, owned);
  Add<RecordingWhisperPort, WhisperPort>(ports, calls, owned);
  // A port that a test installs itself goes in after these rows and before the handlers are made;
  // the recording it stands in for still stays in owned.
  Add<RecordingWindowsPort, WindowsPort>(ports, calls, owned);
}
