/*
 * Lists skins in four parallel vectors (name, path, zip flag, unpacked flag), so one index names
 * the same skin in each of them and every entry must be pushed to all four. The art lookup asks
 * SkinFolderForLookup, which unpacks a zipped choice before it hands out the path. The destructor
 * removes the temporary folder again.
 */
#include "ui/manager/SkinMgr.h"

#include <algorithm>
#include <cctype>

#include "platform/FileSystem.h"
#include "platform/ZipArchive.h"
#include "shell/Helpers.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"

const std::string CSkinMgr::kBasicSkin = "<Basic Skin>";

namespace {

const std::string kSkinPrefix = "..\\..\\skin\\";
const std::string kTempPrefix = "..\\..\\_tmpskin_\\";

}  // namespace

CSkinMgr::~CSkinMgr() { RemoveTempSkinFolder(); }

void CSkinMgr::ScanSkins() {
  names_.clear();
  paths_.clear();
  unpacked_.clear();
  zip_.clear();
  curIndex_ = -1;
  if (!platform::IsDirectory("skin")) return;
  for (const platform::DirEntry& entry : platform::ListDirectory("skin", "*.*")) {
    const std::string& name = entry.name;
    if (entry.isDirectory) {
      paths_.push_back(kSkinPrefix + name + "\\");
      names_.push_back(name);
      unpacked_.push_back(0);
      zip_.push_back(0);
    } else {
      const size_t dot = name.rfind('.');
      if (dot == std::string::npos) continue;
      std::string extension = name.substr(dot);
      for (char& c : extension) c = char(std::tolower(uint8_t(c)));
      if (extension != ".zip") continue;
      // The extension is known to be four characters here, whatever its case: "Blue.ZIP" is listed
      // as "Blue".
      const std::string base = name.substr(0, name.size() - 4);
      paths_.push_back(kTempPrefix + base + "\\");
      names_.push_back(base);
      zip_.push_back(1);
      unpacked_.push_back(0);
    }
    // Entries that are not skins have already been skipped, so back() is the one just added. When
    // a folder and an archive share the chosen name, the later one listed wins.
    if (names_.back() == curSkinName) curIndex_ = int32_t(names_.size() - 1);
  }
}

void CSkinMgr::SetCurSkin(int index) {
  const int previous = curIndex_;
  curIndex_ = index;
  // Choosing the same index again keeps the loaded bitmaps.
  if (index != previous && unloadBitmaps) unloadBitmaps();
}

const std::string& CSkinMgr::GetSkinName(int index) const {
  if (index < 0 || size_t(index) >= names_.size()) return kBasicSkin;
  return names_[size_t(index)];
}

const std::string& CSkinMgr::GetSkinPath(int index) const {
  if (index < 0 || size_t(index) >= paths_.size()) return kBasicSkin;
  return paths_[size_t(index)];
}

void CSkinMgr::UnpackCurrentSkin() {
  if (curIndex_ < 0 || size_t(curIndex_) >= names_.size()) return;
  const size_t i = size_t(curIndex_);
  if (!zip_[i] || unpacked_[i]) return;
  const std::string& name = names_[i];
  const std::string target = TempFolder() + "\\" + name;
  // A target folder that already exists is used as it is and not unpacked again.
  if (platform::FileExists(target)) return;
  if (!platform::FileExists(TempFolder()) && !platform::MakeDirectory(TempFolder())) return;
  if (!platform::MakeDirectory(target)) return;
  const std::optional<std::string> archive = platform::ResolveExisting("skin\\" + name + ".zip");
  // The target is created above so that it can be resolved here as an existing folder.
  const std::optional<std::string> folder = platform::ResolveExisting(target);
  if (archive && folder) platform::UnpackZip(*archive, *folder);
  // Marked whatever came out: files that are missing fall back to the default art.
  unpacked_[i] = 1;
}

void CSkinMgr::GetColorChip(int column, int row, int* red, int* green, int* blue) const {
  const CBitmapRes* chip = nullptr;
  if (resources_) chip = resources_->GetBitmap(resources_->GetUIPath(std::string(ui_art::kUiFolder) + "colorchip.bmp"));
  // Red sits in the lowest byte: 0x51417E gives red 0x7E, green 0x41 and blue 0x51.
  const uint32_t colour = ui_art::ColorChipOf(chip, column, row);
  *red = int(colour & 0xFF);
  *green = int((colour >> 8) & 0xFF);
  *blue = int((colour >> 16) & 0xFF);
}

void CSkinMgr::RemoveTempSkinFolder() {
  if (platform::FileExists(TempFolder())) RemoveFolderTree(TempFolder());
}

std::string CSkinMgr::SkinFolderForLookup(bool gameModeRunning) {
  if (names_.empty() || curIndex_ < 0 || !gameModeRunning) return {};
  UnpackCurrentSkin();
  return GetCurSkinPath();
}
