/*
 * Applies booking packets to the client state's booking list and lets the booking windows read
 * that same list. The packet side writes the list and then opens, closes or redraws windows; the
 * window side supplies scripts, texts, tick and alarm on request. Both sides share the maximum
 * level lookup and the alarm, so a new advertisement sounds the same whichever of them announces
 * it.
 */
#include "client/booking/ClientBooking.h"

#include <ctime>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "script/LuaBridge.h"
#include "platform/Clock.h"
#include "shell/Language.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "ui/booking/UISeekPartyListWnd.h"
#include "ui/booking/UISeekPartyWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr int kMsgAdvertisementAdded = 1753;
constexpr uint32_t kAlarmColour = 0xFFFF00;
constexpr int kAlarmChatKind = 14;

// Gives 0:00 when the time cannot be converted.
std::pair<int, int> LocalHourMinute(uint32_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&time, &local)) return {0, 0};
  return {local.tm_hour, local.tm_min};
}

// The limit depends on the character's present job, so it is worked out anew at each call.
int MaxLevelOf(const CClientState& state) { return state.GetMaxBaseLevel(state.Character().job); }

}  // namespace

// The result holds a pointer to the state's message table and a level limit taken now. It is
// therefore built afresh for each packet and should not be kept beyond the state or a change of
// job.
state::BookingRowTexts BookingRowTextsOf(const CClientState& state) {
  state::BookingRowTexts texts;
  const MsgStringTable* table = &state.MsgStrings();
  texts.msg = [table](int number) { return std::string(MsgStringTable::TextOf(table, number)); };
  texts.maxLevel = MaxLevelOf(state);
  texts.hourMinute = &LocalHourMinute;
  return texts;
}

// The sound manager may be null; the chat line is still written.
void PlayBookingAlarm(const CClientState& state, UIWindowMgr& windows, CSoundMgr* sound) {
  if (sound) sound->PlayWave("party_alarm.wav", 0, 0, 0, 250, 40, 1.0f);
  windows.ChatLine(MsgStringTable::TextOf(&state.MsgStrings(), kMsgAdvertisementAdded), kAlarmColour, kAlarmChatKind);
}

// --- the packets ---

state::PartyBookingList& ClientBooking::List() { return a_.state.Booking(); }

void ClientBooking::BookingAccepted() {
  state::PartyBookingList& list = List();
  list.registrationTick = platform::GetTickMs();
  a_.windows.MakeWindow(WindowId::SeekParty);
  // The form still holds the jobs the player chose, so they are copied before the form is deleted.
  // If the form is not open, or the advertisement's window could not be made, the jobs stay as
  // they were and the form is left alone.
  auto* form = dynamic_cast<UISeekPartyMBWnd*>(a_.windows.GetWindow(WindowId::SeekPartyMessageBox));
  if (form && a_.windows.GetWindow(WindowId::SeekParty)) {
    list.SetOwnJobs(form->Body().jobs);
    a_.windows.DeleteWindow(WindowId::SeekPartyMessageBox);
  }
}

void ClientBooking::BookingSearched() { List().searched = 1; }

void ClientBooking::BookingFoundNothing() { List().hasMore = 0; }

void ClientBooking::BookingResults(std::span<const state::PartyBookingRecord> records, bool more) {
  List().AddSearchResults(records, more, BookingRowTextsOf(a_.state));
}

// With the list window open, its own filter decides, and a match is both added and announced. With
// it closed, the list's stored filter and the alarm switch decide, and the advertisement is
// announced without being added.
void ClientBooking::BookingAdded(const state::PartyBookingRecord& record) {
  state::PartyBookingList& list = List();
  if (auto* board = dynamic_cast<UISeekPartyListWnd*>(a_.windows.GetWindow(WindowId::SeekPartyList))) {
    if (!board->MatchesFilter(record)) return;
    list.AddNewBooking(record, BookingRowTextsOf(a_.state));
    board->PlayAlarm();
    return;
  }
  if (list.PassesClosedFilter(record) && list.alarmOn)
    PlayBookingAlarm(a_.state, a_.windows, a_.sound ? a_.sound() : nullptr);
}

void ClientBooking::BookingJobsChanged(uint32_t index, const state::BookingJobs& jobs) {
  List().OnBookingJobsChanged(index, jobs, BookingRowTextsOf(a_.state));
}

void ClientBooking::BookingRemoved(uint32_t index) { List().OnBookingDeleted(index); }

// The packet methods above change only the data, so the open list shows the change after this
// call; with the window closed there is nothing to do.
void ClientBooking::RedrawBookingList() {
  if (UIWindow* board = a_.windows.GetWindow(WindowId::SeekPartyList)) board->Invalidate();
}

void RegisterBooking(ClientMapHandlers& map) { map.Add<ClientBooking, BookingPort>(); }

// --- the windows ---

state::PartyBookingList* ClientBookingWindows::List() { return &state_.Booking(); }

state::BookingScripts ClientBookingWindows::Scripts() { return state::BookingScriptsOf(state_.m_luaBridge.get()); }

int ClientBookingWindows::MaxBaseLevel() { return MaxLevelOf(state_); }

std::string ClientBookingWindows::CharName() { return state_.GetCharName(); }

std::string ClientBookingWindows::HelpText() {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  std::string text;
  // The script takes one number and gives back one string. No bridge, a failed call and an empty
  // answer all give an empty help text, without the charset tag, so a caller can test for empty.
  if (!bridge || !bridge->Call("GetPartyBookingHelp", "d>s", -1, &text) || text.empty()) return {};
  return (charsetTag_ ? charsetTag_() : std::string()) + text;
}

uint32_t ClientBookingWindows::Tick() { return platform::GetTickMs(); }

void ClientBookingWindows::PlayAlarm() { PlayBookingAlarm(state_, windows_, sound_ ? sound_() : nullptr); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterBookingWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowsRecord& windows, WindowRegistry& registry) {
  // The sound manager and the language are fetched through callbacks at each use. They refer to
  // run, which must outlive the returned facts.
  auto facts = std::make_unique<ClientBookingWindows>(
      *services.state_, *windows.windowMgr_, [&run] { return run.sound_.Manager(); },
      [&languages = run.languages_] {
        const CLanguage* language = languages.Current();
        return language ? language->GetCharsetTag(1) : std::string();
      });
  // The windows borrow this pointer, so the returned object must be kept while they can be opened.
  RegisterBookingWindows(registry, facts.get());
  // Closed by id, the own advertisement's window stays closed on the next map.
  windows.windowMgr_->SetCloseHooks(
      WindowId::SeekParty,
      CloseHooks{[&state = *services.state_](UIWindowMgr&) { state.Booking().ownWindowOpen = 0; }, {}});
  return facts;
}
