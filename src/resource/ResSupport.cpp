/*
 * Reads a resource's whole file for the loaders and answers questions about names and files. A
 * name reaches the file layer only after StaysInGameFolder accepts it, which is why the opens here
 * can pass NameSource::Internal. ResFile owns the CFile behind its untyped handle, and its data
 * pointer is borrowed from that object until Close or ReleaseImage.
 */
#include "resource/ResSupport.h"

#include "platform/FileSystem.h"
#include "resource/File.h"
#include "shell/ErrorBox.h"

namespace resdetail {

void ErrorBox(const ErrorBoxRoute& route, const std::string& text) { route.Show(text.c_str(), platform::kMbOk); }

bool StaysInGameFolder(std::string_view name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string_view::npos) return false;
  // Depth below the game folder, counting the "data\" the file layer puts in front.
  int depth = 1;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      // Depth may reach 0, the game folder itself, but not below: "..\_tmpEmblem\a.ebm" goes 1, 0,
      // 1, 2 and passes, while "..\..\a" goes 1, 0, -1 and is refused at once.
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

ResFile::~ResFile() { Close(); }

bool ResFile::Open(CFileMgr* files, const char* name) {
  Close();
  if (!name || !StaysInGameFolder(name)) return false;
  auto* file = new CFile(files);
  // The name is checked above: the type folders ("..\_tmpEmblem\" for emblems)
  // may step out of "data\" but nothing leaves the game folder.
  if (!file->Open(name, 0, true, false, platform::NameSource::Internal)) {
    delete file;
    return false;
  }
  handle_ = file;
  data_ = file->Data();
  size_ = file->GetLength();
  return true;
}

// The image is detached before Close deletes the CFile, so it outlives the file. Close also zeroes
// size_, so a caller must read Size() first.
uint8_t* ResFile::ReleaseImage() {
  uint8_t* image = handle_ ? static_cast<CFile*>(handle_)->ReleaseImage() : nullptr;
  Close();
  return image;
}

void ResFile::Close() {
  delete static_cast<CFile*>(handle_);
  handle_ = nullptr;
  data_ = nullptr;
  size_ = 0;
}

bool ResFileExists(const CFileMgr* files, const char* name) {
  return name && StaysInGameFolder(name) && CFile::IsExist(files, name, false, platform::NameSource::Internal);
}

bool ResFileIsEmptyOnDisk(const char* name) {
  if (!name || !StaysInGameFolder(name)) return false;
  platform::FileHandle file;
  return file.Open(CFile::NormalizeName(name), platform::FileHandle::Mode::Read, platform::NameSource::Internal) &&
         file.Size() == 0;
}

// Folds only ASCII A to Z; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace resdetail
