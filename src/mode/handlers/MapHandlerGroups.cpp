/*
 * Gathers the register functions of the map packet handler groups into one fixed table and hands
 * out a view of it. Nothing is registered here: the table holds function addresses, and it is up
 * to the caller to walk the view and call them. The includes are there to declare the functions
 * whose addresses are taken, so a new group needs both its declaring header and a row in the
 * table.
 */
#include "mode/handlers/MapHandlerGroups.h"

#include "mode/handlers/achievements/AchievementHandlers.h"
#include "mode/handlers/actors/ActorHandlers.h"
#include "mode/handlers/barter/BarterHandlers.h"
#include "mode/handlers/battle/BattleHandlers.h"
#include "mode/handlers/chat/ChatHandlers.h"
#include "mode/handlers/chatroom/ChatRoomHandlers.h"
#include "mode/handlers/clan/ClanHandlers.h"
#include "mode/handlers/dressroom/DressRoomHandlers.h"
#include "mode/handlers/companions/CompanionsHandlers.h"
#include "mode/handlers/effects/EffectsHandlers.h"
#include "mode/handlers/entryqueue/EntryQueueHandlers.h"
#include "mode/handlers/exchange/ExchangeHandlers.h"
#include "mode/handlers/ground/GroundHandlers.h"
#include "mode/handlers/guild/GuildHandlers.h"
#include "mode/handlers/items/ItemChangeHandlers.h"
#include "mode/handlers/items/ItemsHandlers.h"
#include "mode/handlers/looks/LookHandlers.h"
#include "mode/handlers/links/LinkHandlers.h"
#include "mode/handlers/macro/MacroCheckHandlers.h"
#include "mode/handlers/mail/MailHandlers.h"
#include "mode/handlers/booking/BookingHandlers.h"
#include "mode/handlers/boxstats/BoxStatsHandlers.h"
#include "mode/handlers/memorial/MemorialHandlers.h"
#include "mode/handlers/navigation/NavigationHandlers.h"
#include "mode/handlers/notices/NoticesHandlers.h"
#include "mode/handlers/notices/ServerNoticeHandlers.h"
#include "mode/handlers/announcements/AnnouncementHandlers.h"
#include "mode/handlers/cashshop/CashShopHandlers.h"
#include "mode/handlers/media/MediaHandlers.h"
#include "mode/handlers/merge/MergeHandlers.h"
#include "mode/handlers/options/OptionHandlers.h"
#include "mode/handlers/rankings/RankingHandlers.h"
#include "mode/handlers/roulette/RouletteHandlers.h"
#include "mode/handlers/names/NameHandlers.h"
#include "mode/handlers/npc/NpcHandlers.h"
#include "mode/handlers/friends/FriendHandlers.h"
#include "mode/handlers/party/JoinRequestHandlers.h"
#include "mode/handlers/party/PartyHandlers.h"
#include "mode/handlers/quests/QuestsHandlers.h"
#include "mode/handlers/refine/RefineHandlers.h"
#include "mode/handlers/enchant/EnchantHandlers.h"
#include "mode/handlers/reform/ReformHandlers.h"
#include "mode/handlers/offers/OfferHandlers.h"
#include "mode/handlers/session/MapTypeHandlers.h"
#include "mode/handlers/services/ContentWindowHandlers.h"
#include "mode/handlers/services/ServiceResultHandlers.h"
#include "mode/handlers/session/SessionHandlers.h"
#include "mode/handlers/shops/ShopsHandlers.h"
#include "mode/handlers/skills/SkillCastHandlers.h"
#include "mode/handlers/skills/SkillDelayHandlers.h"
#include "mode/handlers/social/SocialRequestHandlers.h"
#include "mode/handlers/skills/SkillsHandlers.h"
#include "mode/handlers/skills/SkillUseHandlers.h"
#include "mode/handlers/status/StatusHandlers.h"
#include "mode/handlers/swapset/SwapSetHandlers.h"
#include "mode/handlers/vending/VendingHandlers.h"

// The view is read-only and does not own the rows. Each call returns the same table in the same
// order, session first and battle last, so a caller that goes through it from the front registers
// the groups in that order.
std::span<const MapHandlerGroup> MapHandlerGroups() {
  // Static storage is what keeps the returned view valid after the function ends; a plain local
  // array would leave it pointing at dead memory. Being constexpr, the table is ready before any
  // code runs, so it can be asked for during start-up too. The array takes its size from the rows,
  // so adding or removing one needs no count to be changed. Nothing filters the rows: a group
  // listed twice would appear twice in the view.
  static constexpr MapHandlerGroup kGroups[] = {
      {&RegisterSession},   {&RegisterActors},   {&RegisterLooks},
      {&RegisterGround},     {&RegisterChat},       {&RegisterNotices},
      {&RegisterStatus},     {&RegisterEffects}, {&RegisterParty},
      {&RegisterCompanions}, {&RegisterGuild}, {&RegisterQuests},
      {&RegisterSkills},     {&RegisterShops},     {&RegisterNpc},
      {&RegisterItems},       {&RegisterExchange},
      {&RegisterSkillDelays},
      {&RegisterItemChanges},
      {&RegisterChatRooms},
      {&RegisterVending},
      {&RegisterSocialRequests},
      {&RegisterNameAnswers},
      {&RegisterClan},
      {&RegisterSkillUse},
      {&RegisterSkillCasts},
      {&RegisterFriends},
      {&RegisterJoinRequests},
      {&RegisterRankings},
      {&RegisterMedia},
      {&RegisterLinks},
      {&RegisterMemorial},
      {&RegisterOptions},
      {&RegisterAnnouncements},
      {&RegisterServerNotices},
      {&RegisterMapTypes},
      {&RegisterMail},
      {&RegisterBooking},
      {&RegisterNavigation},
      {&RegisterCashShop},
      {&RegisterMacroChecks},
      {&RegisterServiceResults},
      {&RegisterContentWindows},
      {&RegisterRefine},
      {&RegisterEnchant},
      {&RegisterReform},
      {&RegisterOffers},
      {&RegisterBarter}, {&RegisterRoulette}, {&RegisterMerge},
      {&RegisterDressRoom},
      {&RegisterSwapSets},
      {&RegisterAchievements},
      {&RegisterAttendance},
      {&RegisterRepute},
      {&RegisterEntryQueue},
      {&RegisterBoxStats},
      {&RegisterBattle},
  };
  // The array converts to a span that carries its length, so the caller needs no end marker.
  return kGroups;
}
