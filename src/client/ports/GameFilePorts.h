#pragma once
// The shell's file ports over the run's archives: game and program files,
// the resource manager and the script layer's text tables.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "resource/GrannyModelRes.h"
#include "script/ScriptHost.h"
#include "shell/Ports.h"

class CFileMgr;
class CResMgr;

// The archive and file layer.
class ArchiveGameFiles : public GameFiles {
 public:
  explicit ArchiveGameFiles(CFileMgr& files) : files_(files) {}
  void RunStartupArchiveUpdate() override;
  bool AddPak(const std::string& name) override;
  std::optional<std::string> ReadGameFile(const std::string& name) override;
  std::optional<std::string> ReadProgramFile(const std::string& name) override;
  bool GameFileExists(const std::string& name) override;
  void SetReadFolderFirst(bool on) override;

 private:
  CFileMgr& files_;
};

// The resource manager and the motion library of the skinned models (which
// takes the guild flag's model at start-up).
class ResourceManagerStore : public ResourceStore {
 public:
  explicit ResourceManagerStore(CResMgr& resources) : resources_(resources) {}
  bool ResourceExists(const std::string& name) override;
  void LoadResNameTable(const std::string& name) override;
  void UnloadAllResources() override;
  void LoadGuildFlagModel(const std::string& name, int kind, int slot) override;

 private:
  CResMgr& resources_;
  C3dGrannyMotionLib motions_;
};

// The script layer's table reader; weather belongs to the world.
class ScriptDataTables : public DataTables {
 public:
  // The map ambience's weather list takes the scripts' weather entries.
  ScriptDataTables(CFileMgr& files, script::LanguageServices& language,
                   std::function<void(const std::string&, const std::string&)> onWeather)
      : files_(files), language_(language), onWeather_(std::move(onWeather)) {}
  std::vector<std::string> LoadTextTable(const std::string& name) override;
  void AddWeather(const std::string& map, const std::string& keyword) override {
    if (onWeather_) onWeather_(map, keyword);
  }

 private:
  CFileMgr& files_;
  script::LanguageServices& language_;
  const std::function<void(const std::string&, const std::string&)> onWeather_;
};
