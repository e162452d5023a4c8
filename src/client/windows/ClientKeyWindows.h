#pragma once
// The hot-key settings and guide windows (156, 303) over the client state's
// hot-key scripts and options, and the game option, rebirth and job list
// windows (155, 129, 170) over the running game mode and the client state.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/gameoptions/GameOptionPorts.h"
#include "ui/hotkeys/HotKeyWindowPorts.h"

class CClientState;
class CGameMode;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientHotKeyWindows : public ui::HotKeyWindowServices {
 public:
  explicit ClientHotKeyWindows(CClientState& state) : state_(state) {}
  int GroupSize(int group) override;
  int SlotIndex(int group, int index) override;
  ui::HotKeyBinding Binding(int group, int slot) override;
  bool KeyText(int32_t key, int32_t modifier, std::string* text) override;
  bool TableBinding(Table table, int group, int slot, ui::HotKeyBinding* out) override;
  void ChangeUserHotKey(int group, int slot, const std::string& action, int32_t key, int32_t modifier) override;
  bool SaveUserHotKeys(const std::string& fileName) override;
  void CountChange() override;
  bool ChangeChatMode() override;
  void SetChangeChatMode(bool on) override;
  void SendPendingRequest() override;

 private:
  CClientState& state_;
};

class ClientGameOptions : public ui::GameOptionServices {
 public:
  ClientGameOptions(RunRecord& run, ServicesRecord& services) : run_(run), services_(services) {}
  bool PlayerDead() override;
  bool HasRestartItem() override;
  bool HasActiveStatus(int32_t status) override;
  void SaveCharacterLinkedData() override;
  std::string CCodeText() override;
  std::string JobName(int16_t job) override;
  void StopRecruiting() override;
  std::vector<int16_t> BookingJobs() override;
  std::vector<bool> BookingJobTicks() override;
  void SetTickedJobs(const std::vector<bool>& ticked) override;

 private:
  RunRecord& run_;
  ServicesRecord& services_;
};

struct ClientKeyWindows : ClientWindowFamilyFacts {
  ClientKeyWindows(RunRecord& run, ServicesRecord& services);
  ClientHotKeyWindows hotKeys;
  ClientGameOptions options;
};

// The key and option windows' row in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterKeyWindows(RunRecord& run, ServicesRecord& services,
                                                            WindowRegistry& registry);
