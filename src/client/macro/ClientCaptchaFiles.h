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

class CFileMgr;
class CTimeScheduler;
class ScheduledJobServices;

class ClientCaptchaFiles : public CaptchaFiles, public ClientWindowFamilyFacts {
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
