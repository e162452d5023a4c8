/*
 * Finds the windows' art by name and remembers the UI paths and bitmaps found. GetUIBitmap turns a
 * name into a path with GetUIPath, loads the bitmap through the resource manager and keeps a bare
 * pointer that this class never releases. Its caches are therefore checked before each use, by
 * KeepLookupsCurrent and ForgetBitmapsIfLookupsChanged. The plain getters pass the name on as it
 * is and keep nothing here.
 */
#include "client/ports/ResourceUiResources.h"

#include "platform/Clock.h"
#include "platform/FileCalls.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "script/MsgStringTable.h"

void ResourceUiResources::KeepLookupsCurrent() {
  std::string skin = game_.SelectedSkinFolder();
  const uint64_t fileChanges = resources_.Files().Changes();
  const uint64_t forgotten = platform::MissingFilesForgotten();
  // The unsigned subtraction below survives a wrap of the tick counter: from 0xFFFFFF00 to
  // 0x00000100 is 512 ms.
  const uint32_t now = platform::GetTickMs();
  // Counted as a signed span: a clock set back keeps what is known.
  if (skin != pathsSkin_ || fileChanges != pathsFileChanges_ || forgotten != pathsForgotten_ ||
      static_cast<int32_t>(now - pathsSince_) >= static_cast<int32_t>(kUiPathRecheckMs)) {
    uiPaths_.clear();
    // Bitmaps go with the paths, since each was loaded from a path that may no longer be the right
    // one.
    uiBitmaps_.clear();
    pathsSkin_ = std::move(skin);
    pathsFileChanges_ = fileChanges;
    pathsForgotten_ = forgotten;
    // The time runs from the last clearing, not from each entry: a path found 14 seconds after it
    // is looked up again about a second later.
    pathsSince_ = now;
  }
}

std::string ResourceUiResources::GetUIPath(const std::string& name) {
  KeepLookupsCurrent();
  if (auto it = uiPaths_.find(name); it != uiPaths_.end()) return it->second;
  std::string path = ::GetUIPath(name, game_, language_);
  // Names come from the data scripts too: the list is bounded.
  constexpr size_t kMaxPaths = 4096;
  // The 4097th name empties the list and becomes its only entry; no order of use is kept.
  if (uiPaths_.size() >= kMaxPaths) uiPaths_.clear();
  uiPaths_.emplace(name, path);
  return path;
}

void ResourceUiResources::ForgetBitmapsIfLookupsChanged() {
  if (resources_.LookupChanges() == bitmapsLookupChanges_) return;
  uiBitmaps_.clear();
  bitmapsLookupChanges_ = resources_.LookupChanges();
}

const CBitmapRes* ResourceUiResources::GetUIBitmap(const std::string& name) {
  KeepLookupsCurrent();
  // Has to come before the find: after a removal a kept pointer may lead to a bitmap that is gone,
  // and Touch would use it.
  ForgetBitmapsIfLookupsChanged();
  if (auto it = uiBitmaps_.find(name); it != uiBitmaps_.end()) {
    // Used now, as a lookup through the manager would stamp it.
    it->second->Touch();
    return it->second;
  }
  CBitmapRes* bitmap = resources_.GetAs<CBitmapRes>(GetUIPath(name).c_str());
  // A load may have removed others: what is kept is what holds now.
  ForgetBitmapsIfLookupsChanged();
  // A failed load is not remembered, so the next call asks the manager again.
  if (!bitmap) return nullptr;
  constexpr size_t kMaxBitmaps = 4096;
  if (uiBitmaps_.size() >= kMaxBitmaps) uiBitmaps_.clear();
  uiBitmaps_.emplace(name, bitmap);
  return bitmap;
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
