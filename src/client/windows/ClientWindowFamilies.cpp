// The window families of the client, one row each. A row registers its
// family's factory rows in list order (a row registered later for the same id
// replaces an earlier one) once every fact the rows read is made: the login
// road's facts come with the login mode's ports, which read the shell's mode
// runner and the dressed characters' looks, so the list is registered after
// them. A window family added later adds its row here (with its facts, if it
// has its own, made by its function and handed back).
#include "client/windows/ClientWindowFamilies.h"

#include "client/ClientObjects.h"
#include "client/cashshop/ClientCashShop.h"
#include "client/macro/ClientMacroCheck.h"
#include "client/achievements/ClientAchievementWindows.h"
#include "client/attendance/ClientAttendance.h"
#include "client/chatroom/ClientChatRoomWindows.h"
#include "client/exchange/ClientExchangeWindows.h"
#include "client/guild/ClientGuildPages.h"
#include "client/guild/ClientGuildWindows.h"
#include "client/messenger/ClientMessengerWindows.h"
#include "client/memorial/ClientMemorial.h"
#include "client/login/ClientLoginPrompts.h"
#include "client/slot/ClientSlotMachine.h"
#include "client/commands/ClientCommandList.h"
#include "client/emotions/ClientEmotions.h"
#include "client/tips/ClientTips.h"
#include "client/entryqueue/ClientEntryQueue.h"
#include "client/repute/ClientRepute.h"
#include "client/mapbanner/ClientMapBanner.h"
#include "client/chatban/ClientChatBans.h"
#include "client/notice/ClientNoticeBoxes.h"
#include "client/pets/ClientPetWindows.h"
#include "client/party/ClientPartyWindows.h"
#include "client/quests/ClientQuestWindows.h"
#include "client/barter/ClientBarterWindows.h"
#include "client/book/ClientBookWindow.h"
#include "client/roulette/ClientRouletteWindows.h"
#include "client/social/ClientSocialRequests.h"
#include "client/whisper/ClientWhisperWindows.h"
#include "client/itemdesc/ClientItemDescWindows.h"
#include "client/choicebox/ClientChoiceBox.h"
#include "client/mail/ClientMailWindows.h"
#include "client/sns/ClientSnsWindows.h"
#include "client/agency/ClientAgencyWindows.h"
#include "client/booking/ClientBooking.h"
#include "client/parashop/ClientParaShop.h"
#include "client/worldmap/ClientWorldMap.h"
#include "client/navigation/ClientNavigationWindows.h"
#include "client/refine/ClientRefine.h"
#include "client/settings/ClientGraphicSettings.h"
#include "client/enchant/ClientEnchant.h"
#include "client/reform/ClientReform.h"
#include "client/offers/ClientOffers.h"
#include "client/styling/ClientStylingWindows.h"
#include "client/figures/ClientCharacterFigures.h"
#include "client/vending/ClientVendingWindows.h"
#include "client/items/ClientItemWindows.h"
#include "client/status/ClientStatusWindows.h"
#include "client/npc/ClientNpc.h"
#include "client/shops/ClientStoreSearchWindows.h"
#include "client/skills/ClientSkillWindows.h"
#include "client/skills/ClientShortcutWindows.h"
#include "client/windows/ClientInfoWindows.h"
#include "client/windows/ClientKeyWindows.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIRoundBoxTooltipWnd.h"
#include "ui/controls/UISlotControls.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/ime/UIImeWnds.h"
#include "ui/login/UILoginWindows.h"
#include "ui/media/UIVideoWnd.h"
#include "ui/notice/UINoticeWnds.h"

namespace {

using Facts = std::unique_ptr<ClientWindowFamilyFacts>;

// The unnamed first parameter is there so that the function has the exact type of a row's
// registerFamily and can stand in kFamilies by its address. The family is given only the registry,
// so there are no facts to hand back, and the null tells RegisterWindowFamilies to keep nothing.
Facts RoundBoxTooltip(const ClientWindowFamilyRecords&, WindowRegistry& registry) {
  RegisterRoundBoxTooltip(registry);
  return nullptr;
}

// Gets by with the registry alone, like the tooltip row. Should the message boxes come to need
// client data, take it from the records parameter here; the row in kFamilies can stay as it is.
Facts MessageBoxes(const ClientWindowFamilyRecords&, WindowRegistry& registry) {
  RegisterMessageBoxes(registry);
  return nullptr;
}

// The input method's candidate, composition and key-stroke windows.
Facts ImeWindows(const ClientWindowFamilyRecords&, WindowRegistry& registry) {
  RegisterImeWindowClasses(registry);
  return nullptr;
}

// Has the row signature already, so kFamilies names it directly; the helpers below take single
// records instead and need a lambda to unpack them.
Facts ComboBoxes(const ClientWindowFamilyRecords&, WindowRegistry& registry) {
  RegisterComboBoxWindows(registry);
  return nullptr;
}

// The movie window's textures and music.
Facts VideoWindow(RunRecord& run, WindowRegistry& registry) {
  // Passes the address of the run record's own movies_ member, not a copy. Whoever keeps that
  // pointer depends on the run record staying alive and in place, and since the member already has
  // an owner there is nothing to return for keeping.
  RegisterVideoWindow(registry, &run.movies_);
  return nullptr;
}

// The login road's windows read the running login mode and draw the
// characters dressed (made with the login mode's ports).
Facts LoginRoadWindows(ModesRecord& modes, WindowRegistry& registry) {
  // loginFacts_.get() is read at this moment and hands over a plain pointer, while the modes
  // record stays the owner. If the facts were not made yet, a null would be passed on, and a later
  // assignment to loginFacts_ would not reach this registration, hence the need to run after the
  // login mode's ports.
  RegisterLoginWindows(registry, modes.loginFacts_.get());
  return nullptr;
}

// The item and skill slots that owner windows make by class name.
Facts SlotControls(ServicesRecord& services, ModesRecord& modes, WindowRegistry& registry) {
  // The facts are built around the client state, so services.state_ must be set by now. They are
  // stored in the modes record first and only then lent to the registry as a plain pointer.
  // Assigning slotFacts_ again destroys the object before it, so a second run on the same modes
  // record would pull it from under anything that kept the earlier pointer.
  modes.slotFacts_ = std::make_unique<ClientSlotControlFacts>(*services.state_);
  RegisterSlotControls(registry, modes.slotFacts_.get());
  // Null although this family does have facts: slotFacts_ already owns them, so they do not go
  // into windowFamilies_ as well.
  return nullptr;
}

}  // namespace

// The span points at a function-local static table, so it and its rows stay valid after the return
// and callers may keep it.
std::span<const ClientWindowFamily> ClientWindowFamilies() {
  // Each lambda captures nothing, which is what lets it turn into the plain function pointer of a
  // row. Client data therefore has to come through the records argument rather than a capture.
  // Place matters too: if the row at index 5 and the row at index 20 both register window id 9,
  // the one at index 20 runs later and its factory row stands.
  static constexpr ClientWindowFamily kFamilies[] = {
      {"round-box tooltip", &RoundBoxTooltip},
      {"message boxes", &MessageBoxes},
      {"combo boxes", &ComboBoxes},
      {"input method windows", &ImeWindows},
      {"video window", [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return VideoWindow(r.run, g); }},
      {"info windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterInfoWindows(r.run, r.services, g); }},
      {"login windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return LoginRoadWindows(r.modes, g); }},
      {"login prompt windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         // The lambda's return type is deduced from this call and must match registerFamily
         // exactly, so RegisterLoginPromptWindows has to return the unique_ptr to the base class
         // itself; a unique_ptr to a derived class would not convert here. The same holds for the
         // other lambda rows.
         return RegisterLoginPromptWindows(r.run, r.services, r.windows, r.modes, g);
       }},
      {"collection slot machine",
       [](const ClientWindowFamilyRecords&, WindowRegistry& g) { return RegisterSlotMachineWindow(g); }},
      {"command list window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         // To let this family read another record, add it to the function's parameters and to this
         // call; r already carries all five, so the row type and the loop stay unchanged.
         return RegisterCommandListWindowFamily(r.services, r.modes, g);
       }},
      {"emotion and chat macro windows", [](const ClientWindowFamilyRecords& r,
                                            WindowRegistry& g) { return RegisterEmotionWindowFamily(r.services, g); }},
      {"tip windows", [](const ClientWindowFamilyRecords& r,
                         WindowRegistry& g) { return RegisterTipWindowFamily(r.run, r.services, g); }},
      {"slot controls",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return SlotControls(r.services, r.modes, g); }},
      {"item windows", [](const ClientWindowFamilyRecords& r,
                          WindowRegistry& g) { return RegisterItemWindows(r.run, r.services, r.windows, r.map, r.modes, g); }},
      {"status windows", [](const ClientWindowFamilyRecords& r,
                            WindowRegistry& g) { return RegisterStatusWindows(r.run, r.services, r.windows, g); }},
      {"npc windows", [](const ClientWindowFamilyRecords& r,
                         WindowRegistry& g) { return RegisterNpcWindows(r.services, r.windows, r.map, g); }},
      {"key and option windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterKeyWindows(r.run, r.services, g); }},
      {"exchange windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         // r is const, but its members are references, so r.run and the others still name
         // modifiable records: a family function may change the client's records while it
         // registers.
         return RegisterExchangeWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"vending windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterVendingWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"skill windows", [](const ClientWindowFamilyRecords& r,
                           WindowRegistry& g) { return RegisterSkillWindowFamily(r.run, r.services, g); }},
      {"shortcut windows", [](const ClientWindowFamilyRecords& r,
                              WindowRegistry& g) { return RegisterShortcutWindows(r.run, r.services, g); }},
      {"store search window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterStoreSearchWindowFamily(r.services, r.windows, g);
       }},
      {"item description windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterItemDescWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"chat-room and waiting windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         // The map record goes along here and the windows record does not; the family's
         // registration reaches the window manager's registry through g.
         return RegisterChatRoomWindowFamily(r.run, r.services, r.map, g);
       }},
      {"notice windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterNoticeWindowFamily(r.services, g); }},
      {"achievement windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterAchievementWindowFamily(r.services, r.windows, g);
       }},
      {"attendance window", [](const ClientWindowFamilyRecords& r,
                               WindowRegistry& g) { return RegisterAttendanceWindowFamily(r.run, r.services, g); }},
      {"party windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterPartyWindowFamily(r.services, g); }},
      {"social request windows",
       [](const ClientWindowFamilyRecords&, WindowRegistry& g) { return RegisterSocialWindowFamily(g); }},
      {"notice boxes",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterNoticeBoxFamily(r.services, g); }},
      {"camera information window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterCameraInfoFamily(r.run, g); }},
      {"memorial dungeon window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterMemorialWindowFamily(r.services, r.windows, g);
       }},
      {"battleground queue windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterEntryQueueWindowFamily(r.services, r.windows, g);
       }},
      {"reputation window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterReputeWindowFamily(r.services, g); }},
      {"map name banner",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterMapBannerFamily(r.run, r.services, r.windows, r.modes, g);
       }},
      {"chat-ban list window", [](const ClientWindowFamilyRecords& r,
                                  WindowRegistry& g) { return RegisterChatBanWindowFamily(r.run, r.services, g); }},
      {"guild windows", [](const ClientWindowFamilyRecords& r,
                           WindowRegistry& g) { return RegisterGuildWindowFamily(r.run, r.services, r.windows, g); }},
      {"guild pages, guild helper and clan windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterGuildPageWindowFamily(r.run, r.services, r.windows, r.modes, g);
       }},
      {"whisper windows", [](const ClientWindowFamilyRecords& r,
                             WindowRegistry& g) { return RegisterWhisperWindowFamily(r.services, g); }},
      {"messenger windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterMessengerWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"mail windows", [](const ClientWindowFamilyRecords& r,
                          WindowRegistry& g) { return RegisterMailWindowFamily(r.services, r.windows, g); }},
      {"recruitment board windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterAgencyWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"party booking windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterBookingWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"world map windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         // Passes all five records, as the item and barter rows do, so this row needs every one of
         // them in place before the list is registered.
         return RegisterWorldMapWindowFamily(r.run, r.services, r.windows, r.map, r.modes, g);
       }},
      {"navigation windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterNavigationWindowFamily(r.run, r.services, r.windows, r.map, g);
       }},
      {"refine windows", [](const ClientWindowFamilyRecords& r,
                            WindowRegistry& g) { return RegisterRefineWindowFamily(r.run, r.services, r.windows, g); }},
      {"enchant window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterEnchantWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"item reform window", [](const ClientWindowFamilyRecords& r,
                                WindowRegistry& g) { return RegisterReformWindowFamily(r.run, r.windows, g); }},
      {"item offer windows", [](const ClientWindowFamilyRecords& r,
                                WindowRegistry& g) { return RegisterOfferWindowFamily(r.services, g); }},
      {"quest windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterQuestWindowFamily(r.services, g); }},
      {"cash shop window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterCashShopWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"macro check window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         // The call's result goes straight out of the lambda: facts, if there are any, pass to
         // RegisterWindowFamilies, and the row keeps no state of its own between calls.
         return RegisterMacroCheckWindowFamily(r.run, r.services, r.windows, r.map, g);
       }},
      {"barter and merge windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterBarterWindowFamily(r.run, r.services, r.windows, r.map, r.modes, g);
       }},
      {"roulette window", [](const ClientWindowFamilyRecords& r,
                             WindowRegistry& g) { return RegisterRouletteWindowFamily(r.run, r.windows, r.map, g); }},
      {"styling shop",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterStylingWindowFamily(r.services, r.windows, r.modes, g);
       }},
      {"para shop windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterParaShopWindowFamily(r.run, r.services, r.windows, g);
       }},
      {"choice box window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterChoiceBoxWindowFamily(r.run, r.services, r.modes, g);
       }},
      {"character windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterCharacterWindowFamily(r.run, r.services, r.modes, g);
       }},
      {"pet windows",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) { return RegisterPetWindowFamily(r.services, g); }},
      {"book window", [](const ClientWindowFamilyRecords& r,
                         WindowRegistry& g) { return RegisterBookWindowFamily(r.run, r.services, g); }},
      {"graphic settings window",
       [](const ClientWindowFamilyRecords& r, WindowRegistry& g) {
         return RegisterSettingsWindowFamily(r.run, r.services, r.modes, g);
       }},
      {"screenshot sharing windows", [](const ClientWindowFamilyRecords& r,
                                        WindowRegistry& g) { return RegisterSnsWindowFamily(r.run, r.windows, g); }},
  };
  // The span takes its length from the array, so a new row needs no count kept in step.
  return kFamilies;
}

// Runs through the table once and lets each row register itself in the window manager's registry.
// windows.windowMgr_ and services.state_ must both be set by now, as they are dereferenced on the
// way. Facts that come back live in modes.windowFamilies_, so that the windows can go on reading
// them after this function has returned.
void RegisterWindowFamilies(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                            ModesRecord& modes) {
  // Filled by position in the order the struct declares: run, services, windows, map, modes. The
  // struct itself is a local that ends with this function, while the records it refers to belong
  // to the caller. Family facts may therefore keep a reference to a record such as records.run,
  // but not to this struct.
  const ClientWindowFamilyRecords records{run, services, windows, map, modes};
  // The if declares facts and tests it in one step: a row that answers null, such as the round-box
  // tooltip, leaves nothing behind, and any other result is moved into windowFamilies_. Entries
  // there follow table order but not table positions: the first five rows return null, so facts
  // from the sixth would land at index 0 of a vector that was empty. The row's name is not read
  // here.
  for (const ClientWindowFamily& family : ClientWindowFamilies())
    if (Facts facts = family.registerFamily(records, windows.windowMgr_->Registry()))
      modes.windowFamilies_.push_back(std::move(facts));
}
