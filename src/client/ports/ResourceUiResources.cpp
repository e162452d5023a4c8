#include "client/ports/ResourceUiResources.h"

#include "platform/Clock.h"
#include "platform/FileCalls.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "script/MsgStringTable.h"

std::string ResourceUiResources::GetUIPath(const std::string& name) {
  std::string skin = game_.SelectedSkinFolder();
  const uint64_t fileChanges = resources_.Files().Changes();
  const uint64_t forgotten = platform::MissingFilesForgotten();
  const uint32_t now = platform::GetTickMs();
  // Counted as a signed span: a clock set back keeps what is known.
  if (skin != pathsSkin_ || fileChanges != pathsFileChanges_ || forgotten != pathsForgotten_ ||
      static_cast<int32_t>(now - pathsSince_) >= static_cast<int32_t>(kUiPathRecheckMs)) {
    uiPaths_.clear();
    pathsSkin_ = std::move(skin);
    pathsFileChanges_ = fileChanges;
    pathsForgotten_ = forgotten;
    pathsSince_ = now;
  }
  if (auto it = uiPaths_.find(name); it != uiPaths_.end()) return it->second;
  std::string path = ::GetUIPath(name, game_, language_);
  // Names come from the data scripts too: the list is bounded.
  constexpr size_t kMaxPaths = 4096;
  if (uiPaths_.size() >= kMaxPaths) uiPaths_.clear();
  uiPaths_.emplace(name, path);
  return path;
}

bool ResourceUiResources::GetBitmapSize(const std::string& name, int* width, int* height) {
  const CBitmapRes* bitmap = resources_.GetAs<CBitmapRes>(name.c_str());
  if (!bitmap) return false;
  *width = bitmap->GetWidth();
  *height = bitmap->GetHeight();
  return true;
}

bool ResourceUiResources::Exists(const std::string& name) { return resources_.IsExistStr(name); }

const CBitmapRes* ResourceUiResources::GetBitmap(const std::string& name) {
  return resources_.GetAs<CBitmapRes>(name.c_str());
}

const CActRes* ResourceUiResources::GetAction(const std::string& name) {
  return resources_.GetAs<CActRes>(name.c_str());
}

const CSprRes* ResourceUiResources::GetSprite(const std::string& name) {
  return resources_.GetAs<CSprRes>(name.c_str());
}

const CPaletteRes* ResourceUiResources::GetPalette(const std::string& name) {
  return resources_.GetAs<CPaletteRes>(name.c_str());
}
