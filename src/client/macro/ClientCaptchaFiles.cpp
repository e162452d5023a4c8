/*
 * Lists, reads and uploads captcha pictures, and looks up actors and job names for the macro
 * reporter. Listing and reading share one relative folder name, while the full path is built
 * separately from the current directory. An empty optional stands for a picture or actor that
 * could not be had.
 */
#include "client/macro/ClientCaptchaFiles.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "platform/FileSystem.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "resource/File.h"
#include "shell/Helpers.h"
#include "shell/ScheduledJobs.h"

namespace {

constexpr const char* kFolder = "captcha\\";

}  // namespace

std::string ClientCaptchaFiles::Folder() {
  std::string folder = platform::CurrentDirectory();
  for (char& c : folder)
    if (c == '/') c = '\\';
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + kFolder;
}

std::vector<std::string> ClientCaptchaFiles::Pictures() {
  std::vector<std::string> names;
  GetFileListVector(names, kFolder, "*.bmp");
  return names;
}

std::optional<std::vector<uint8_t>> ClientCaptchaFiles::Read(const std::string& name) {
  // Only a file of the folder itself: no separators, no climbing.
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
    return std::nullopt;
  CFile file(&files_);
  if (!file.Open(std::string(kFolder) + name, 0, false, true)) return std::nullopt;
  const uint8_t* data = file.Data();
  if (!data) return std::nullopt;
  // Copied, so that the bytes outlive the local file object.
  return std::vector<uint8_t>(data, data + file.GetLength());
}

void ClientCaptchaFiles::StartUpload(const state::macro::CaptchaKey& key, std::span<const uint8_t> picture) {
  // The scheduler is asked for at each upload, since there may be none; without one, or with an
  // empty picture, nothing starts.
  CTimeScheduler* scheduler = scheduler_ ? scheduler_() : nullptr;
  if (scheduler && !picture.empty()) StartCaptchaUpload(*scheduler, jobs_, key.data(), picture);
}

std::optional<MacroReporterData::Actor> ClientMacroReporterData::FindActor(uint32_t id) {
  if (!map_.mapPackets_) return std::nullopt;
  CGameActor* actor = map_.mapPackets_->Access().Actor(id);
  if (!actor) return std::nullopt;
  Actor found;
  found.displayJob = actor->GetDisplayJob();
  // An actor without a name card is still reported, with no name filled in.
  if (CGameMode* game = run_.runningGame_())
    if (const CActorNameCard* card = game->nameCards.Find(id)) found.name = card->texts[0];
  return found;
}

std::string ClientMacroReporterData::JobName(int32_t job) {
  return services_.state_->GetJobName(job, services_.state_->Character().sex);
}
