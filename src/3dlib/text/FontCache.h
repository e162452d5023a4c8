#pragma once
// The process-wide font cache. A font is asked for by five values (face index,
// height, character set, bold, italic); the cache makes it on first use and
// hands out the same font afterwards, for the whole run.
//
// Face indices: 0-11 the system face of a language, found by name among the
// fonts installed for the character set; 20-28 the nine decorative embedded
// faces that start-up loads under their file names; 29 the client's own
// OpenType family in two weights ("system\font\SCDream4.otf" and
// "SCDream6.otf"). Any other index, and face 29 when its file cannot be added,
// gets the default face of the character set. Without the font folder
// ("System\Font", which holds the files of faces 20-29) the first of those
// faces asked for says once which folder is missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/text/DCCanvas.h"
#include "3dlib/text/TextLanguage.h"
#include "shell/ClientInfo.h"
#include "platform/text/Font.h"

// The font services the cache uses; tests put fakes in between.
class FontBackend {
 public:
  virtual ~FontBackend() = default;
  // Whether a face of that name (UTF-8) is installed for the character set.
  virtual bool IsFamilyInstalled(const std::string& family, int charset) = 0;
  virtual std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest& request) = 0;
  // Adds a font file (a game name) for this process; the number of fonts
  // added, 0 when none.
  virtual int AddPrivateFontFile(const std::string& name) = 0;
  virtual void RemovePrivateFontFile(const std::string& name) = 0;
  // The family name of a font file (a game name), in the active code page.
  virtual std::optional<std::string> GetFontFileFamilyName(const std::string& name) = 0;
  // Whether the folder (a game name) is there.
  virtual bool FolderExists(const std::string& name) = 0;
};

// The backend over the platform's fonts.
class PlatformFontBackend : public FontBackend {
 public:
  bool IsFamilyInstalled(const std::string& family, int charset) override;
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest& request) override;
  int AddPrivateFontFile(const std::string& name) override;
  void RemovePrivateFontFile(const std::string& name) override;
  std::optional<std::string> GetFontFileFamilyName(const std::string& name) override;
  bool FolderExists(const std::string& name) override;
};

struct FontEntry {
  int face = 0;
  int height = 0;
  int charset = 0;
  uint8_t bold = 0;
  uint8_t italic = 0;
  std::unique_ptr<platform::Font> font;
  int privateCount = 0;  // fonts the face's file added; 0 for faces that add none
};

class FontCache {
 public:
  static constexpr int kPrivateFace = 29;

  // Null: the platform's fonts.
  explicit FontCache(FontBackend* backend = nullptr);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font of these five values (null when none could be made, which is
  // cached like any other).
  FontHandle GetFont(int face, int height, int charset, bool bold, bool italic);

  // Every font made so far, ordered by face, height and character set.
  const std::vector<FontEntry>& GetEntries() const { return entries_; }

  // The language answers the fonts and the text drawn with them follow (null:
  // those of the default edition settings).
  void UseLanguage(const TextLanguage* language) { language_ = language ? language : &defaultLanguage_; }
  const TextLanguage& Language() const { return *language_; }

 private:
  std::unique_ptr<platform::Font> MakeFont(int face, int height, int charset, bool bold, bool italic,
                                           int& privateCount);
  std::unique_ptr<platform::Font> MakeSystemFont(int face, int height, int charset, bool bold, bool italic);
  // Whether the font folder is there: looked for once; its absence is said
  // once, with its whole path.
  bool FontFolderThere();

  PlatformFontBackend platform_;
  FontBackend* backend_;
  std::vector<FontEntry> entries_;
  // Whether a private face's file (regular, bold) was said to be missing.
  bool privateFileMissingSaid_[2] = {false, false};
  std::optional<bool> fontFolderThere_;
  ClientInfoSettings defaultInfo_;
  ClientInfoTextLanguage defaultLanguage_{defaultInfo_};
  const TextLanguage* language_ = &defaultLanguage_;
};

// The character set the text layer pairs with a face index (faces 0-23; 0
// for any other index).
int FontCharsetOfFace(int face);

// The game name of the private face's file for a weight.
const char* PrivateFaceFile(bool bold);

// The family name of the first face in a font file (a game name), in the active
// code page; empty when the file cannot be read.
std::string GetFontFileFamilyName(FontBackend& backend, const char* path);
