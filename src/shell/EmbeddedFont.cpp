/*
 * Loads embedded font files from the game's font folder and reduces the loader's status to a small
 * result code. LoadFontFile checks that the file is there and reports a missing one, then
 * LoadEmbeddedFont reads it whole and registers it with the platform layer. The reference stored
 * in the caller's slot is what DeleteFont takes later.
 */
#include "shell/EmbeddedFont.h"

#include <cstdlib>
#include <string>

#include "platform/text/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/text/FontEmbedded.h"
#include "shell/ErrorBox.h"

const char* const kEmbeddedFontFiles[kEmbeddedFontCount] = {
    "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot", "RixDiary_10.eot",   "RixMiniHeart_10.eot",
    "RixFreshman_10.eot", "RixKid_10.eot",       "RixMagic_10.eot",   "RixJJangu_10.eot",
};

namespace {

// Font files are small; anything larger is not one of them.
constexpr uint64_t kMaxFontFileSize = 64u << 20;

}  // namespace

CEmbedFont::CEmbedFont() = default;

CEmbedFont::~CEmbedFont() = default;

// Negative statuses all become -2, the code LoadEmbeddedFont also returns when a file cannot be
// opened or read. Status 270 gives 2, and an unlisted one such as 300 gives -1.
int MapEmbeddedFontStatus(int32_t status) {
  if (status < 0) return -2;
  switch (status) {
    case 0: return 1;
    case 256: return -5;
    case 258: return -4;
    case 270:
    case 271: return 2;
    case 282:
    case 284: return -3;
    default: return -1;
  }
}

int CEmbedFont::LoadFontFile(uint32_t* slot, const char* fileName) {
  std::string name = fileName ? fileName : "";
  std::string gamePath = "System\\Font\\" + name;
  platform::FileHandle file;
  // Opened only to see whether it exists; LoadEmbeddedFont opens it again by path.
  if (!file.Open(gamePath, platform::FileHandle::Mode::Read)) {
    std::string shown = platform::Utf8ToCodePage(platform::CurrentDirectory(),
                                                 platform::GetActiveCodePage()) +
                        "\\" + gamePath;
    ErrorBoxRoute::Or(errorBoxes).Show((shown + " 파일 없음!").c_str());
    // Without an exitProcess callback, or if it returns, the caller gets -2 and the slot is left
    // untouched.
    if (exitProcess) exitProcess(1);
    return -2;
  }
  file.Close();
  return LoadEmbeddedFont(slot, name.c_str(), gamePath.c_str());
}

int CEmbedFont::LoadEmbeddedFont(uint32_t* slot, const char* fileName, const char* path) {
  if (slot) *slot = 0;
  if (!fileName || !path) return -2;
  // The family name is the file name with its extension, converted to UTF-8.
  std::string family = platform::CodePageToUtf8(fileName, platform::GetActiveCodePage());
  platform::FileHandle file;
  if (!file.Open(path, platform::FileHandle::Mode::Read)) return -2;
  uint64_t size = file.Size();
  // Checked before the buffer is allocated; a file of exactly 64 MiB still passes.
  if (size > kMaxFontFileSize) return MapEmbeddedFontStatus(platform::kEmbedFontDataInvalid);
  std::string data(size_t(size), '\0');
  if (file.ReadAt(0, data.data(), data.size()) != data.size()) return -2;
  uint32_t fontRef = 0;
  int32_t status = platform::LoadEmbeddedOpenType(reinterpret_cast<const uint8_t*>(data.data()), data.size(), family,
                                                  &fontRef);
  // Stored whatever the status, so the return value, not the slot, tells how the load went.
  if (slot) *slot = fontRef;
  return MapEmbeddedFontStatus(status);
}

void CEmbedFont::DeleteFont(uint32_t fontRef) { platform::DeleteEmbeddedFont(fontRef); }
