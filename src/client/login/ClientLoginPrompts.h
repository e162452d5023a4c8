#pragma once
// The login road's prompt windows in the running client: the PIN keypads
// (199, 200), the rename window (128) and the unified-server character choice
// (127) read the login mode's PIN state and the character list through these
// facts.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/login/UIChangeNameWnd.h"
#include "ui/login/LoginRoadPorts.h"
#include "ui/login/UISelCharForUServerWnd.h"
#include "ui/pin/UISecondPasswordWnd.h"

class CClientState;
class CModeRunner;
struct LoginRunState;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;

class ClientLoginPrompts : public ClientWindowFamilyFacts, public ui::PinFacts, public ui::RenameFacts,
                           public ui::CharacterChoiceFacts {
 public:
  ClientLoginPrompts(CClientState& state, LoginRunState& run, ui::LoginRoadFacts* road, CModeRunner& modes)
      : state_(state), run_(run), road_(road), modes_(modes) {}
  uint32_t Seed() override;
  uint32_t AccountId() override;
  int32_t Mode() override;
  bool NewPin() override;
  bool IsCleanName(const std::string& name) override;
  void SetPendingRename(uint32_t characterId, const std::string& name) override;
  int ServiceType() override;
  int CharacterCount() override;

 private:
  CClientState& state_;
  LoginRunState& run_;
  ui::LoginRoadFacts* road_;
  CModeRunner& modes_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterLoginPromptWindows(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, ModesRecord& modes,
                                                                    WindowRegistry& registry);
