#pragma once
// The captcha folder of the running client: the bitmaps under the game
// folder's "captcha" folder (read from disk only, by a plain name within that
// folder) and the upload of a registered picture through the time scheduler.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/macro/CaptchaWindowPorts.h"
#include "ui/macro/MacroReporterPorts.h"

class CFileMgr;
struct MapRecord;
struct RunRecord;
struct ServicesRecord;
class CTimeScheduler;
class ScheduledJobServices;

class ClientCaptchaFiles : public CaptchaFiles {
 public:
  ClientCaptchaFiles(CFileMgr& files, ScheduledJobServices& jobs, std::function<CTimeScheduler*()> scheduler)
      : files_(files), jobs_(jobs), scheduler_(std::move(scheduler)) {}
  std::string Folder() override;
  std::vector<std::string> Pictures() override;
  std::optional<std::vector<uint8_t>> Read(const std::string& name) override;
  void StartUpload(const state::macro::CaptchaKey& key, std::span<const uint8_t> picture) override;

 private:
  CFileMgr& files_;
  ScheduledJobServices& jobs_;
  std::function<CTimeScheduler*()> scheduler_;
};

// The reporter's view of the world: an actor's display job and the name the
// game mode knows for it; job names from the client state.
class ClientMacroReporterData : public MacroReporterData {
 public:
  ClientMacroReporterData(RunRecord& run, ServicesRecord& services, MapRecord& map)
      : run_(run), services_(services), map_(map) {}
  std::optional<Actor> FindActor(uint32_t id) override;
  std::string JobName(int32_t job) override;

 private:
  RunRecord& run_;
  ServicesRecord& services_;
  MapRecord& map_;
 public:
  MacroReporterLayout& Saved() override { return saved_; }
  MacroReporterLayout saved_;
};

// The macro windows' facts: the captcha folder and the reporter's data.
struct ClientMacroWindows : ClientWindowFamilyFacts {
  ClientMacroWindows(RunRecord& run, ServicesRecord& services, MapRecord& map, ClientCaptchaFiles captchaFiles)
      : files(std::move(captchaFiles)), reporter(run, services, map) {}
  ClientCaptchaFiles files;
  ClientMacroReporterData reporter;
};
