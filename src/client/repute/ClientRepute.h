#pragma once
// The reputations in the running client: the points of the map server's
// lists go into the reputation table beside the client state; a notice
// opens the reputation window when it exists.
#include <memory>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/achievements/ReputePort.h"
#include "ui/reputation/UIReputeWnd.h"

class ClientMapHandlers;
class WindowRegistry;
struct ReputeInfo;
struct ServicesRecord;

class ClientRepute : public ReputePort {
 public:
  explicit ClientRepute(ClientMapAccess& access) : a_(access) {}
  void SetReputePoint(uint64_t id, int64_t point) override;
  void ReputeListPart(uint8_t lastPart) override;
  void ShowReputeNotice(uint64_t group, uint64_t id) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterRepute(ClientMapHandlers& map);

// The reputation window's view of the reputation table: the list shown is
// kept here, as references into the table.
class ClientReputeWindow : public ClientWindowFamilyFacts, public ui::ReputeFacts {
 public:
  explicit ClientReputeWindow(CClientState& state) : state_(state) {}
  bool Loading() override;
  std::vector<std::string> GroupNames() override;
  size_t ShowAll() override;
  size_t ShowGroup(const std::string& group) override;
  size_t ShowSearch(const std::string& text) override;
  ui::ReputeRow Row(size_t index) override;
  void ClearNew(size_t index) override;

 private:
  CClientState& state_;
  std::vector<ReputeInfo*> shown_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterReputeWindowFamily(ServicesRecord& services, WindowRegistry& registry);
