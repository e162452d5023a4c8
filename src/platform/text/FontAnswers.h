#pragma once
// What the system's font configuration answered in one run, kept in a file so
// that a later start under the same configuration answers from it and does not
// read the configuration at all (fontconfig parses some sixty XML files for it,
// about 3 ms of every start). The answers hold while every file and folder the
// configuration was read from, every font and cache folder it names, the
// folders they lie in, the places a user's own configuration would be read
// from, and the environment that steers it are as they were when it was read;
// a font installed or removed, a configuration file edited, added or taken
// away, or another fontconfig, and the file is read again from the system.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One installed face of a family as the configuration listed it.
struct KeptFace {
  std::string path;
  int index = 0;
  int weight = 400;
  bool italic = false;
  std::string family;  // the family it is known by (UTF-8)
  uint32_t covers = 0;  // bit i: the face has ScriptSamples()[i]
};

// A file or folder's state when the configuration was read.
struct WatchedPath {
  std::string path;
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const WatchedPath&) const = default;
};

struct FontAnswers {
  // What the answers were made under: fontconfig's version, the environment
  // it reads, the script samples the faces' coverage is told by.
  std::string setting;
  std::vector<WatchedPath> watched;
  // Families by their lower-case name (none: not installed).
  std::map<std::string, std::vector<KeptFace>> families;
  // The family fontconfig ranks first for a character and language (none: no
  // installed face has it).
  std::map<std::pair<char32_t, std::string>, std::optional<std::string>> byCharacter;
};

// Limits of a file of answers: one beyond them is not read.
constexpr size_t kMaxFontAnswerBytes = size_t(8) << 20;
constexpr size_t kMaxFontAnswerText = 4096;
constexpr size_t kMaxWatchedPaths = 65536;
constexpr size_t kMaxKeptFamilies = 4096;
constexpr size_t kMaxKeptFacesPerFamily = 4096;
constexpr size_t kMaxKeptCharacters = 4096;

// The state of a path now (not following a last symbolic link is not asked:
// the state is of what the path leads to, as the configuration reads it).
WatchedPath WatchPath(const std::string& path);

// The setting the answers of this process would be made under.
std::string CurrentFontSetting(const std::string& fontconfigVersion);

// Whether answers made earlier hold now: the same setting, and every watched
// path as it was.
bool FontAnswersHold(const FontAnswers& answers, const std::string& setting);

// The file's bytes, and back; nullopt for bytes that are not whole answers
// within the limits above.
std::vector<uint8_t> EncodeFontAnswers(const FontAnswers& answers);
std::optional<FontAnswers> DecodeFontAnswers(const uint8_t* data, size_t size);

}  // namespace platform
