#pragma once
// Party booking in the running client: the booking packets fill the client
// state's booking list and drive the booking windows (the list redraws, the
// own advertisement's window opens with the registration's jobs, the alarm
// sounds for new advertisements), and the windows read the list, the booking
// scripts' regions and maps, the texts and the maximum base level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/booking/BookingPort.h"
#include "ui/booking/BookingWindowPorts.h"

class CClientState;
class ClientMapHandlers;
class CSoundMgr;
class UIWindowMgr;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientBooking : public BookingPort {
 public:
  explicit ClientBooking(ClientMapAccess& access) : a_(access) {}
  void BookingAccepted() override;
  void BookingSearched() override;
  void BookingFoundNothing() override;
  void BookingResults(std::span<const state::PartyBookingRecord> records, bool more) override;
  void BookingAdded(const state::PartyBookingRecord& record) override;
  void BookingJobsChanged(uint32_t index, const state::BookingJobs& jobs) override;
  void BookingRemoved(uint32_t index) override;
  void RedrawBookingList() override;

 private:
  state::PartyBookingList& List();
  ClientMapAccess& a_;
};

// What the booking windows read of the client.
class ClientBookingWindows : public BookingWindowData, public ClientWindowFamilyFacts {
 public:
  // The language's charset tag put before the help text (empty unless
  // several charsets are shown).
  ClientBookingWindows(CClientState& state, UIWindowMgr& windows, std::function<CSoundMgr*()> sound,
                       std::function<std::string()> charsetTag)
      : state_(state), windows_(windows), sound_(std::move(sound)), charsetTag_(std::move(charsetTag)) {}
  state::PartyBookingList* List() override;
  state::BookingScripts Scripts() override;
  int MaxBaseLevel() override;
  std::string CharName() override;
  std::string HelpText() override;
  void PlayAlarm() override;
  uint32_t Tick() override;

 private:
  CClientState& state_;
  UIWindowMgr& windows_;
  std::function<CSoundMgr*()> sound_;
  const std::function<std::string()> charsetTag_;
};

// The texts booking rows are made with in the running client.
state::BookingRowTexts BookingRowTextsOf(const CClientState& state);
// The alarm of a new advertisement: its sound and chat line.
void PlayBookingAlarm(const CClientState& state, UIWindowMgr& windows, CSoundMgr* sound);

// Registers the feature in the client (its row in ClientFeatures).
void RegisterBooking(ClientMapHandlers& map);
// The booking windows' row in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterBookingWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowsRecord& windows, WindowRegistry& registry);
