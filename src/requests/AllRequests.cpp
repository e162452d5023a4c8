// The features' request lists, one row each, for the start-up check.
#include "requests/RequestChecks.h"
#include "requests/achievements/AchievementRequests.h"
#include "requests/actions/ActionRequests.h"
#include "requests/actors/ActorRequests.h"
#include "requests/admin/AdminRequests.h"
#include "requests/attendance/AttendanceRequests.h"
#include "requests/bank/BankRequests.h"
#include "requests/barter/BarterRequests.h"
#include "requests/booking/BookingRequests.h"
#include "requests/cart/CartRequests.h"
#include "requests/cashshop/CashShopRequests.h"
#include "requests/characters/CharacterRequests.h"
#include "requests/chat/ChatRequests.h"
#include "requests/chatroom/ChatRoomRequests.h"
#include "requests/collection/CollectionRequests.h"
#include "requests/companions/CompanionChoiceRequests.h"
#include "requests/companions/CompanionRequests.h"
#include "requests/config/ConfigRequests.h"
#include "requests/crafting/CraftingRequests.h"
#include "requests/enchant/EnchantRequests.h"
#include "requests/entryqueue/EntryQueueRequests.h"
#include "requests/equipment/EquipmentRequests.h"
#include "requests/exchange/ExchangeRequests.h"
#include "requests/family/FamilyRequests.h"
#include "requests/friends/FriendListRequests.h"
#include "requests/friends/FriendRequests.h"
#include "requests/guild/GuildRelationRequests.h"
#include "requests/guild/GuildRequests.h"
#include "requests/hotkeys/HotKeyRequests.h"
#include "requests/info/InfoRequests.h"
#include "requests/items/InventoryExpansionRequests.h"
#include "requests/items/ItemRequests.h"
#include "requests/login/LoginRequests.h"
#include "requests/macro/MacroRequests.h"
#include "requests/mail/MailListRequests.h"
#include "requests/mail/MailRequests.h"
#include "requests/manners/MannerRequests.h"
#include "requests/memorial/MemorialRequests.h"
#include "requests/menu/MenuRequests.h"
#include "requests/merge/MergeRequests.h"
#include "requests/misc/NumberedRequests.h"
#include "requests/names/NameRequests.h"
#include "requests/navigation/NavigationRequests.h"
#include "requests/notice/NoticeRequests.h"
#include "requests/npc/NpcRequests.h"
#include "requests/options/OptionRequests.h"
#include "requests/party/PartyJoinRequests.h"
#include "requests/party/PartyRequests.h"
#include "requests/pets/PetRequests.h"
#include "requests/pin/PinRequests.h"
#include "requests/quests/QuestRequests.h"
#include "requests/ranking/RankingRequests.h"
#include "requests/refine/RefineRequests.h"
#include "requests/reform/ReformRequests.h"
#include "requests/roulette/RouletteRequests.h"
#include "requests/services/ServiceRequests.h"
#include "requests/session/SessionRequests.h"
#include "requests/settings/SettingsRequests.h"
#include "requests/shops/ShopRequests.h"
#include "requests/shops/ShopSessionRequests.h"
#include "requests/shortcuts/ShortcutRequests.h"
#include "requests/skills/SkillRequests.h"
#include "requests/social/SocialRequests.h"
#include "requests/starplace/StarPlaceRequests.h"
#include "requests/status/StatusRequests.h"
#include "requests/storage/StorageRequests.h"
#include "requests/storesearch/StoreSearchRequests.h"
#include "requests/styling/StylingRequests.h"
#include "requests/swapset/SwapSetRequests.h"
#include "requests/vending/VendingRequests.h"
#include "requests/web/WebRequests.h"
#include "requests/whispers/WhisperRequests.h"

namespace requests {

// Returns a view of a table that lives in static storage, so the caller owns nothing, may keep the
// span while the program runs and can't change the rows through it. The first call builds the
// table by running every list function once; later calls hand back the same rows without running
// them again. Initialization of a local static is thread-safe in C++, so concurrent first calls
// wait for one build. A list function must not call AllRequestFeatures itself, because entering
// the initialization again from within it is undefined behaviour.
std::span<const RequestFeature> AllRequestFeatures() {
  // Each row pairs a name with the result of one list function. A new feature needs its header
  // included above and a row here; without the row its list isn't reachable through this function,
  // and nothing in this table makes the compiler point that out. Some areas have two rows because
  // their requests come from two lists, such as "mail" and "mail lists", "guild" and "guild
  // relations", or "shops" and "shop sessions". Names are distinct, and a new one should be too,
  // so that a row can be told by its name. "bare answers" has no header named after it; its
  // function is declared through one of the others.
  static const RequestFeature kFeatures[] = {
      {"achievements", AchievementRequestList()},
      {"attendance", AttendanceRequestList()},
      {"booking", BookingRequestList()},
      {"cashshop", CashShopRequestList()},
      {"enchant", EnchantRequestList()},
      {"hotkeys", HotKeyRequestList()},
      {"info", InfoRequestList()},
      {"items", ItemRequestList()},
      {"equipment", EquipmentRequestList()},
      {"swapset", SwapSetRequestList()},
      {"exchange", ExchangeRequestList()},
      {"storage", StorageRequestList()},
      {"cart", CartRequestList()},
      {"mail", MailRequestList()},
      {"shortcuts", ShortcutRequestList()},
      {"shops", ShopRequestList()},
      {"vending", VendingRequestList()},
      {"barter", BarterRequestList()},
      {"party join", PartyJoinRequestList()},
      {"chat", ChatRequestList()},
      {"manners", MannerRequestList()},
      {"chatroom", ChatRoomRequestList()},
      {"party", PartyRequestList()},
      {"guild", GuildRequestList()},
      {"companions", CompanionRequestList()},
      {"family", FamilyRequestList()},
      {"friends", FriendRequestList()},
      {"ranking", RankingRequestList()},
      {"starplace", StarPlaceRequestList()},
      {"menu", MenuRequestList()},
      {"actions", ActionRequestList()},
      {"admin", AdminRequestList()},
      {"collection", CollectionRequestList()},
      {"companion choices", CompanionChoiceRequestList()},
      {"crafting", CraftingRequestList()},
      {"friend list", FriendListRequestList()},
      {"guild relations", GuildRelationRequestList()},
      {"inventory expansion", InventoryExpansionRequestList()},
      {"mail lists", MailListRequestList()},
      {"memorial", MemorialRequestList()},
      {"numbered", NumberedRequestList()},
      {"npc", NpcRequestList()},
      {"options", OptionRequestList()},
      {"session", SessionRequestList()},
      {"shop sessions", ShopSessionRequestList()},
      {"skills", SkillRequestList()},
      {"status", StatusRequestList()},
      {"login", LoginRequestList()},
      {"characters", CharacterRequestList()},
      {"bare answers", BareAnswerRequestList()},
      {"names", NameRequestList()},
      {"whispers", WhisperRequestList()},
      {"macro", MacroRequestList()},
      {"services", ServiceRequestList()},
      {"actors", ActorRequestList()},
      {"bank", BankRequestList()},
      {"config", ConfigRequestList()},
      {"entryqueue", EntryQueueRequestList()},
      {"merge", MergeRequestList()},
      {"navigation", NavigationRequestList()},
      {"notice", NoticeRequestList()},
      {"pets", PetRequestList()},
      {"pin", PinRequestList()},
      {"quests", QuestRequestList()},
      {"refine", RefineRequestList()},
      {"reform", ReformRequestList()},
      {"roulette", RouletteRequestList()},
      {"settings", SettingsRequestList()},
      {"social", SocialRequestList()},
      {"storesearch", StoreSearchRequestList()},
      {"styling", StylingRequestList()},
      {"web", WebRequestList()},
  };
  // The array converts to a span that takes its length from the array type, so adding or removing
  // a row needs no count to be kept in step; the table now gives 72 rows. They come out in the
  // order written above, from "achievements" to "web", which is not alphabetical, so a caller that
  // wants a row by name has to search for it. Returning a span of the array is valid only because
  // the array is static: without that keyword the rows would be gone when the function returns and
  // the span would point at dead storage.
  return kFeatures;
}

}  // namespace requests
