#pragma once
// The battleground queue in the running client: the queue manager beside the
// client state keeps the queued flag, the current battleground and the names
// the server named; the packets reach it through the handler port, and the
// queue windows read it and send the requests through the window facts.
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/entryqueue/EntryQueuePort.h"
#include "ui/entryqueue/UIEntryQueueWnds.h"

class CEntryQueueMgr;
class ClientMapHandlers;
class UIWindowMgr;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;

class ClientEntryQueue : public EntryQueuePort {
 public:
  explicit ClientEntryQueue(ClientMapAccess& access) : a_(access) {}
  void SetQueued(bool queued) override;
  std::optional<std::string> CurrentDisplayName() override;
  void FindCurrentByName(std::string_view name) override;
  void ClearCurrent() override;
  void SetNotifiedName(std::string_view name) override;
  void SetNotifiedSecondName(std::string_view name) override;
  void ShowStandByInfo(std::string_view name, int32_t position) override;
  void PlayWave(std::string_view wave) override;

 private:
  CEntryQueueMgr* Queue();
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterEntryQueue(ClientMapHandlers& map);

// The queue windows' view of the queue and of the player.
class ClientEntryQueueWindows : public ClientWindowFamilyFacts, public ui::EntryQueueFacts {
 public:
  ClientEntryQueueWindows(CClientState& state, UIWindowMgr& windows) : state_(state), windows_(windows) {}
  std::vector<const ENTRY_QUEUE_INFO*> Entries() override;
  const ENTRY_QUEUE_INFO* Find(int32_t id) override;
  const ENTRY_QUEUE_INFO* Current() override;
  void SetCurrent(int32_t id) override;
  ui::EntryQueueEligibility Player() override;
  void SendApply(uint16_t type) override;
  void SendCancel() override;
  void SendEntryAnswer(uint8_t answer) override;

 private:
  CEntryQueueMgr* Queue();
  void Send(const std::vector<uint8_t>& packet);
  CClientState& state_;
  UIWindowMgr& windows_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterEntryQueueWindowFamily(ServicesRecord& services,
                                                                        WindowsRecord& windows,
                                                                        WindowRegistry& registry);
