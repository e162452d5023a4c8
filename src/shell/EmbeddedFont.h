#pragma once
// The client's nine decorative fonts, shipped as embedded-OpenType files
// (".eot") in "System\Font\" under the game folder. CEmbedFont loads them into
// this process only and gives each the family name of its file (for example
// "RixSquirrel_10.eot"), so that the font cache can make fonts simply by naming
// the file. Start-up loads them, in the order of kEmbeddedFontFiles, for the
// Korean service (service type 0) only; they stay loaded until the process
// ends. The program's owner keeps the loader object.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

constexpr int kEmbeddedFontCount = 9;
extern const char* const kEmbeddedFontFiles[kEmbeddedFontCount];

class ErrorBoxRoute;

class CEmbedFont {
 public:
  // The font loader is built in: it is always ready.
  CEmbedFont();
  virtual ~CEmbedFont();
  CEmbedFont(const CEmbedFont&) = delete;
  CEmbedFont& operator=(const CEmbedFont&) = delete;

  // Loads "System\Font\" + file name from the game folder. A missing file
  // shows "<path> 파일 없음!" and ends the process (with code 1: a failed start).
  int LoadFontFile(uint32_t* slot, const char* fileName);
  // Loads one file under its name. Results: 1 loaded; 2 a font of that name is
  // already loaded; -2 no name or the file cannot be read; -4 not a usable
  // embedded-OpenType file; -1 any other failure (compressed font data that
  // does not decompress among them). The slot gets the font's reference (0 when nothing loaded).
  int LoadEmbeddedFont(uint32_t* slot, const char* fileName, const char* path);
  // Unloads a font by its reference.
  void DeleteFont(uint32_t fontRef);

  // What ends the process after a missing font file (its owner or a test may
  // replace it).
  std::function<void(int)> exitProcess = [](int code) { std::exit(code); };
  // The route of its error boxes (none: plain boxes).
  const ErrorBoxRoute* errorBoxes = nullptr;
};

// The mapping of the font loader's status codes onto the load results.
int MapEmbeddedFontStatus(int32_t status);
