// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/achievements/AchievementRequests.h"
#include "mode/requests/actions/ActionRequests.h"
#include "mode/requests/actors/ActorRequests.h"
#include "mode/requests/admin/AdminRequests.h"
#include "mode/requests/attendance/AttendanceRequests.h"
#include "mode/requests/bank/BankRequests.h"
#include "mode/requests/barter/BarterRequests.h"
#include "mode/requests/booking/BookingRequests.h"
#include "mode/requests/cart/CartRequests.h"
#include "mode/requests/cashshop/CashShopRequests.h"
#include "mode/requests/characters/CharacterRequests.h"
#include "mode/requests/chat/ChatRequests.h"
#include "mode/requests/chatroom/ChatRoomRequests.h"
#include "mode/requests/collection/CollectionRequests.h"
#include "mode/requests/companions/CompanionChoiceRequests.h"
#include "mode/requests/companions/CompanionRequests.h"
#include "mode/requests/config/ConfigRequests.h"
#include "mode/requests/crafting/CraftingRequests.h"
#include "mode/requests/enchant/EnchantRequests.h"
#include "mode/requests/entryqueue/EntryQueueRequests.h"
#include "mode/requests/equipment/EquipmentRequests.h"
#include "mode/requests/exchange/ExchangeRequests.h"
#include "mode/requests/family/FamilyRequests.h"
#include "mode/requests/friends/FriendListRequests.h"
#include "mode/requests/friends/FriendRequests.h"
#include "mode/requests/guild/GuildRelationRequests.h"
#include "mode/requests/guild/GuildRequests.h"
#include "mode/requests/hotkeys/HotKeyRequests.h"
#include "mode/requests/info/InfoRequests.h"
#include "mode/requests/items/InventoryExpansionRequests.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/login/LoginRequests.h"
#include "mode/requests/macro/MacroRequests.h"
#include "mode/requests/mail/MailListRequests.h"
#include "mode/requests/mail/MailRequests.h"
#include "mode/requests/manners/MannerRequests.h"
#include "mode/requests/memorial/MemorialRequests.h"
#include "mode/requests/menu/MenuRequests.h"
#include "mode/requests/merge/MergeRequests.h"
#include "mode/requests/misc/NumberedRequests.h"
#include "mode/requests/names/NameRequests.h"
#include "mode/requests/navigation/NavigationRequests.h"
#include "mode/requests/notice/NoticeRequests.h"
#include "mode/requests/npc/NpcRequests.h"
#include "mode/requests/options/OptionRequests.h"
#include "mode/requests/party/PartyJoinRequests.h"
#include "mode/requests/party/PartyRequests.h"
#include "mode/requests/pets/PetRequests.h"
#include "mode/requests/pin/PinRequests.h"
#include "mode/requests/quests/QuestRequests.h"
#include "mode/requests/ranking/RankingRequests.h"
#include "mode/requests/refine/RefineRequests.h"
#include "mode/requests/reform/ReformRequests.h"
#include "mode/requests/roulette/RouletteRequests.h"
#include "mode/requests/services/ServiceRequests.h"
#include "mode/requests/session/SessionRequests.h"
#include "mode/requests/settings/SettingsRequests.h"
#include "mode/requests/shops/ShopRequests.h"
#include "mode/requests/shops/ShopSessionRequests.h"
#include "mode/requests/shortcuts/ShortcutRequests.h"
#include "mode/requests/skills/SkillRequests.h"
#include "mode/requests/social/SocialRequests.h"
#include "mode/requests/starplace/StarPlaceRequests.h"
#include "mode/requests/status/StatusRequests.h"
#include "mode/requests/storage/StorageRequests.h"
#include "mode/requests/storesearch/StoreSearchRequests.h"
#include "mode/requests/styling/StylingRequests.h"
#include "mode/requests/swapset/SwapSetRequests.h"
#include "mode/requests/vending/VendingRequests.h"
#include "mode/requests/web/WebRequests.h"
#include "mode/requests/whispers/WhisperRequests.h"

namespace requests {

// Gathers the request lists of the features into one table of label and list, and hands it out as
// a span. Nothing is compared or checked here: the function only collects, so two rows with the
// same label or lists that share an id would pass through unnoticed. A feature's own list function
// decides which requests are in its row, so a new request in a list already named here needs no
// change in this table, while a new list needs its header included above and a row below.
std::span<const RequestFeature> AllRequestFeatures() {
  // The table is filled once, on the first call, with the list functions run in row order; later
  // calls return the same rows. The rows hold what those functions return, so a list must live as
  // long as the program. That is why the list functions keep their entries in a static kList: a
  // span over a plain local array would dangle as soon as its function returned. The array takes
  // its size from the rows, so no count has to be kept in step. Some features have two rows
  // because their requests are split over two lists, such as "mail" and "mail lists", or "shops"
  // and "shop sessions".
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
  // The array converts to a span that carries its length, and being static it outlives the call,
  // so the caller may keep the span. It gets the rows in the order written above and owns none of
  // them.
  return kFeatures;
}

}  // namespace requests
