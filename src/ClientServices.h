#pragma once
// The shell's services wired to the subsystems above it: the file and resource
// layers, the network, the client state, sound, the script-side managers.
// Whatever has no subsystem yet keeps the shell's stand-in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptHost.h"
#include "shell/Services.h"

class ClientServices : public ShellServices {
 public:
  // --- archive and file layer ---
  void RunStartupArchiveUpdate() override;
  bool AddPak(const std::string& name) override;
  std::optional<std::string> ReadGameFile(const std::string& name) override;
  std::optional<std::string> ReadProgramFile(const std::string& name) override;
  bool GameFileExists(const std::string& name) override;
  void SetReadFolderFirst(bool on) override;

  // --- resources ---
  bool ResourceExists(const std::string& name) override;
  void LoadResNameTable(const std::string& name) override;
  void UnloadAllResources() override;

  // --- scripting and data tables ---
  std::vector<std::string> LoadTextTable(const std::string& name) override;

  // --- network ---
  bool InitWinsock() override;
  void DisconnectConnection() override;
  void ShutdownWinsock() override;

  // --- client state ---
  void SetInstantVar(int number, int64_t value) override;
  void InitClientState() override;
  void ResetRunState() override;
  void SaveOptions() override;
  int GetOptionValue(const std::string& name, int defaultValue) override;
  WindowSettings GetWindowSettings() override;

  // --- sound ---
  bool CreateSoundMgr() override;
  void DestroySoundMgr() override;
  void FadeInBgm() override;
  void FadeOutBgm() override;

  // --- 3D math ---
  void InitTrigTables() override;

  // --- managers ---
  bool CreateManager(Manager manager) override;
  void DestroyManager(Manager manager) override;
  bool RunManagerLoad(ManagerLoad load) override;
};

// The script layer's view of the shell's language settings.
class ShellLanguageServices : public script::LanguageServices {
 public:
  int ServiceType() override;
  bool HasLanguageObject() override;
  std::string LocalizedPath(std::string_view name) override;
  bool CharsetMarkOn() override;
  std::string CharsetTag(int selector) override;
  bool UsesUaeFolder() override;
};
