// The features of the client, one row each: the row's Register<Feature> makes
// the feature's root adapters, installs them as its ports and lists the port
// methods they leave standing in (the map-server handler groups come from the
// mode's one list of groups and reach these ports). A feature added later adds
// its folder under src/client/ and its row here.
#include "client/ClientFeatures.h"

#include "client/achievements/ClientAchievements.h"
#include "client/actors/ClientActors.h"
#include "client/cashshop/ClientCashShop.h"
#include "client/attendance/ClientAttendance.h"
#include "client/battle/ClientBattle.h"
#include "client/chat/ClientChat.h"
#include "client/chatroom/ClientChatRooms.h"
#include "client/clan/ClientClan.h"
#include "client/companions/ClientCompanions.h"
#include "client/effects/ClientMapEffects.h"
#include "client/entryqueue/ClientEntryQueue.h"
#include "client/exchange/ClientExchange.h"
#include "client/vending/ClientVending.h"
#include "client/ground/ClientGround.h"
#include "client/guild/ClientGuild.h"
#include "client/items/ClientItems.h"
#include "client/looks/ClientLooks.h"
#include "client/macro/ClientMacroCheck.h"
#include "client/mail/ClientMail.h"
#include "client/booking/ClientBooking.h"
#include "client/boxstats/ClientBoxStats.h"
#include "client/memorial/ClientMemorial.h"
#include "client/barter/ClientBarter.h"
#include "client/merge/ClientMerge.h"
#include "client/roulette/ClientRoulette.h"
#include "client/names/ClientNames.h"
#include "client/navigation/ClientNavigation.h"
#include "client/npc/ClientNpc.h"
#include "client/party/ClientJoinRequests.h"
#include "client/party/ClientParty.h"
#include "client/quests/ClientQuests.h"
#include "client/services/ClientServiceResults.h"
#include "client/refine/ClientRefine.h"
#include "client/enchant/ClientEnchant.h"
#include "client/reform/ClientReform.h"
#include "client/offers/ClientOffers.h"
#include "client/repute/ClientRepute.h"
#include "client/session/ClientSession.h"
#include "client/shops/ClientShops.h"
#include "client/skills/ClientSkills.h"
#include "client/skills/ClientSkillUse.h"
#include "client/friends/ClientFriends.h"
#include "client/notices/ClientNotices.h"
#include "client/social/ClientSocialRequests.h"
#include "client/status/ClientStatus.h"
#include "client/swapset/ClientSwapSet.h"
#include "client/texts/ClientTexts.h"
#include "client/windows/ClientMapWindows.h"

// Gives the map-server handlers a read-only view of the feature table, which they walk from front
// to back when they are made. The order of the rows is therefore the order of registration:
// "windows" comes first and "battle" last, and moving a row changes which adapters already exist
// when a later one registers. A feature whose row is left out still compiles, but this list does
// not register it. Lookups such as Adapter<ClientNavigation>() in ClientObjects.cpp test for null
// before they use the adapter.
std::span<const ClientFeature> ClientFeatures() {
  // Each row pairs a label with a plain function pointer, so a registration function has to return
  // void and take a ClientMapHandlers reference; whatever else it needs must be reached through
  // that object. The labels "actors" and "navigation" also occur in the table in Client.cpp, but
  // those rows call other functions and take the ClientObjects records, so a change to one table
  // does not carry over to the other.
  static constexpr ClientFeature kFeatures[] = {
      {"windows", &RegisterWindows},   {"texts", &RegisterTexts},       {"names", &RegisterNames},
      {"session", &RegisterSession},   {"actors", &RegisterActors},     {"looks", &RegisterLooks},
      {"ground", &RegisterGround},     {"chat", &RegisterChat},         {"status", &RegisterStatus},
      {"effects", &RegisterEffects},   {"party", &RegisterParty},       {"companions", &RegisterCompanions},
      {"guild", &RegisterGuild},       {"quests", &RegisterQuests},     {"shops", &RegisterShops},
      {"skills", &RegisterSkills},     {"items", &RegisterItems},
      {"npc", &RegisterNpc},           {"exchange", &RegisterExchange},
      {"chat rooms", &RegisterChatRooms},
      {"vending", &RegisterVending},
      {"social requests", &RegisterSocialRequests},
      {"clan", &RegisterClan},
      {"skill use", &RegisterSkillUse},
      {"friends", &RegisterFriends},
      {"party join requests", &RegisterJoinRequests},
      {"server notices", &RegisterServerNotices},
      {"mail", &RegisterMail},
      {"booking", &RegisterBooking},
      {"memorial", &RegisterMemorial},
      {"navigation", &RegisterNavigation},
      {"cash shop", &RegisterCashShop},
      {"macro check", &RegisterMacroCheck},
      {"service results", &RegisterServiceResults},
      {"refine", &RegisterRefine},
      {"enchant", &RegisterEnchant},
      {"item reform", &RegisterReform},
      {"item offers", &RegisterOffers},
      {"barter", &RegisterBarter}, {"roulette", &RegisterRoulette}, {"merge", &RegisterMerge},
      {"swap sets", &RegisterSwapSets},
      {"achievements", &RegisterAchievements},
      {"attendance", &RegisterAttendance},
      {"reputation", &RegisterRepute},
      {"entry queue", &RegisterEntryQueue},
      {"box stats", &RegisterBoxStats},
      {"battle", &RegisterBattle},
  };
  // The array converts to a span that holds a pointer and the length, so a new row needs no count
  // to be updated. The span does not copy the rows: it stays valid after the return only because
  // the array is static, and a plain local array would leave it dangling.
  return kFeatures;
}
