// The features' request lists, one row each, for the start-up check.
#include "mode/requests/RequestChecks.h"
#include "mode/requests/actors/ActorRequests.h"
#include "mode/requests/bank/BankRequests.h"
#include "mode/requests/config/ConfigRequests.h"
#include "mode/requests/entryqueue/EntryQueueRequests.h"
#include "mode/requests/items/ItemRequests.h"
#include "mode/requests/macro/MacroRequests.h"
#include "mode/requests/mail/MailRequests.h"
#include "mode/requests/manager/ManagerRequests.h"
#include "mode/requests/memorial/MemorialRequests.h"
#include "mode/requests/merge/MergeRequests.h"
#include "mode/requests/names/NameRequests.h"
#include "mode/requests/navigation/NavigationRequests.h"
#include "mode/requests/notice/NoticeRequests.h"
#include "mode/requests/pets/PetRequests.h"
#include "mode/requests/pin/PinRequests.h"
#include "mode/requests/quests/QuestRequests.h"
#include "mode/requests/refine/RefineRequests.h"
#include "mode/requests/reform/ReformRequests.h"
#include "mode/requests/roulette/RouletteRequests.h"
#include "mode/requests/settings/SettingsRequests.h"
#include "mode/requests/skills/SkillRequests.h"
#include "mode/requests/social/SocialRequests.h"
#include "mode/requests/status/StatusRequests.h"
#include "mode/requests/storesearch/StoreSearchRequests.h"
#include "mode/requests/styling/StylingRequests.h"
#include "mode/requests/web/WebRequests.h"

namespace requests {

std::span<const RequestFeature> AllRequestFeatures() {
  static const RequestFeature kFeatures[] = {
      {"items", ItemRequestList()},
      {"actors", ActorRequestList()},
      {"bank", BankRequestList()},
      {"config", ConfigRequestList()},
      {"entryqueue", EntryQueueRequestList()},
      {"macro", MacroRequestList()},
      {"mail", MailRequestList()},
      {"manager", ManagerRequestList()},
      {"memorial", MemorialRequestList()},
      {"merge", MergeRequestList()},
      {"names", NameRequestList()},
      {"navigation", NavigationRequestList()},
      {"notice", NoticeRequestList()},
      {"pets", PetRequestList()},
      {"pin", PinRequestList()},
      {"quests", QuestRequestList()},
      {"refine", RefineRequestList()},
      {"reform", ReformRequestList()},
      {"roulette", RouletteRequestList()},
      {"settings", SettingsRequestList()},
      {"skills", SkillRequestList()},
      {"social", SocialRequestList()},
      {"status", StatusRequestList()},
      {"storesearch", StoreSearchRequestList()},
      {"styling", StylingRequestList()},
      {"web", WebRequestList()},
  };
  return kFeatures;
}

}  // namespace requests
