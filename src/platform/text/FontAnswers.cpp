/*
 * Keeps what the font configuration answered in one run in a form a later run can check and reuse.
 * CurrentFontSetting describes the surroundings as one string and WatchPath takes a snapshot of a
 * path; FontAnswersHold compares both with what was stored alongside the answers.
 * EncodeFontAnswers and DecodeFontAnswers turn the whole set into bytes and back, field by field
 * in the same order, so a change to one needs the same change in the other. Decoding gives a
 * complete set or nothing, and it does not judge whether the answers still hold: that takes a
 * separate call to FontAnswersHold.
 */
#include "platform/text/FontAnswers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/text/FontNames.h"

namespace platform {

namespace {

// "TVFA", then the layout's version.
constexpr uint32_t kMagic = 0x41465654u;
// Raise this whenever the order, width or meaning of a field changes: bytes with another version
// are refused whole, not converted.
constexpr uint32_t kVersion = 1;

// What fontconfig reads of the environment: its own variables, the folders
// its "xdg" and "~" names stand for, and the languages its rules match on.
constexpr const char* kSteering[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG",
                                     "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                     "XDG_DATA_DIRS", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES"};

// Byte count first, then the bytes without a terminator. The limit kMaxFontAnswerText is applied
// only on reading, where a longer text makes the whole set undecodable.
void Text(ByteWriter& w, std::string_view text) {
  w.U32(static_cast<uint32_t>(text.size()));
  w.Bytes(text.data(), text.size());
}

// The size is held to the limit before the bytes are asked for, and 'out' is assigned only once
// they have been read.
bool Text(ByteReader& r, std::string& out) {
  uint32_t size = 0;
  if (!r.U32(size)) return false;
  if (size > kMaxFontAnswerText) {
    r.Fail();
    return false;
  }
  const std::span<const uint8_t> bytes = r.Bytes(size);
  if (!r.Ok()) return false;
  out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

// A count read and held to its limit.
bool Count(ByteReader& r, size_t limit, uint32_t& count) {
  if (!r.U32(count)) return false;
  if (count > limit) {
    r.Fail();
    return false;
  }
  return true;
}

}  // namespace

// stat follows symbolic links, so the snapshot is of the target. When it fails, 'exists' stays
// unset, which is an answer too: a path that was absent and appears later no longer compares
// equal.
WatchedPath WatchPath(const std::string& path) {
  WatchedPath watched;
  watched.path = path;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return watched;
  watched.exists = true;
  watched.device = static_cast<uint64_t>(st.st_dev);
  watched.inode = static_cast<uint64_t>(st.st_ino);
  watched.size = static_cast<uint64_t>(st.st_size);
  watched.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  // The change time also moves when a file is replaced or edited and its modification time is then
  // set back.
  watched.changedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return watched;
}

// The result is only compared for equality, so names, order and separators are all part of it. An
// empty variable ("LANG=") differs from a missing one ("LANG unset").
std::string CurrentFontSetting(const std::string& fontconfigVersion) {
  std::string setting = "fontconfig " + fontconfigVersion + "\n";
  for (const char* name : kSteering) {
    setting += name;
    if (const char* value = std::getenv(name)) {
      setting += '=';
      setting += value;
    } else {
      setting += " unset";
    }
    setting += '\n';
  }
  // Rules may match on the program's name.
  char exe[PATH_MAX];
  // readlink adds no terminator, so the length bounds the view; on failure the program name is
  // empty.
  const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  const std::string_view program(exe, length > 0 ? static_cast<size_t>(length) : 0);
  setting += "program ";
  // "/usr/bin/game" has its last slash at 8, so the name starts at 9: "game".
  setting += program.substr(program.find_last_of('/') == std::string_view::npos ? 0 : program.find_last_of('/') + 1);
  setting += "\nsamples";
  // A different set of samples makes a different setting, so answers kept under the old set are
  // dropped.
  for (char32_t sample : ScriptSamples()) setting += ' ' + std::to_string(static_cast<uint32_t>(sample));
  setting += '\n';
  return setting;
}

// With no watched paths there is nothing to show that the configuration is unchanged, so such
// answers never hold. The setting is compared first, before the file system is touched.
bool FontAnswersHold(const FontAnswers& answers, const std::string& setting) {
  if (answers.setting != setting || answers.watched.empty()) return false;
  for (const WatchedPath& watched : answers.watched)
    if (!(WatchPath(watched.path) == watched)) return false;
  return true;
}

std::vector<uint8_t> EncodeFontAnswers(const FontAnswers& answers) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U32(kMagic);
  w.U32(kVersion);
  Text(w, answers.setting);
  w.U32(static_cast<uint32_t>(answers.watched.size()));
  for (const WatchedPath& watched : answers.watched) {
    Text(w, watched.path);
    w.U8(watched.exists ? 1 : 0);
    w.U64(watched.device);
    w.U64(watched.inode);
    w.U64(watched.size);
    w.I64(watched.modifiedNs);
    w.I64(watched.changedNs);
  }
  w.U32(static_cast<uint32_t>(answers.families.size()));
  for (const auto& [key, faces] : answers.families) {
    Text(w, key);
    w.U32(static_cast<uint32_t>(faces.size()));
    for (const KeptFace& face : faces) {
      Text(w, face.path);
      w.I32(face.index);
      w.I32(face.weight);
      w.U8(face.italic ? 1 : 0);
      Text(w, face.family);
      w.U32(face.covers);
    }
  }
  w.U32(static_cast<uint32_t>(answers.byCharacter.size()));
  for (const auto& [question, family] : answers.byCharacter) {
    w.U32(static_cast<uint32_t>(question.first));
    Text(w, question.second);
    // The flag tells "no family was found" from a found one; the text follows in both cases, so
    // each entry has the same fields.
    w.U8(family ? 1 : 0);
    Text(w, family ? *family : std::string_view());
  }
  return out;
}

std::optional<FontAnswers> DecodeFontAnswers(const uint8_t* data, size_t size) {
  if (size > kMaxFontAnswerBytes) return std::nullopt;
  ByteReader r(data, size);
  FontAnswers answers;
  if (r.U32() != kMagic || r.U32() != kVersion || !Text(r, answers.setting)) return std::nullopt;
  uint32_t count = 0;
  if (!Count(r, kMaxWatchedPaths, count)) return std::nullopt;
  // The count is already within its limit here, so a damaged one cannot reserve without bound.
  answers.watched.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    WatchedPath watched;
    uint8_t exists = 0;
    // The signed times are read as 64 plain bits and cast back, which keeps times before 1970.
    uint64_t modified = 0, changed = 0;
    if (!Text(r, watched.path) || !r.U8(exists) || exists > 1 || !r.U64(watched.device) || !r.U64(watched.inode) ||
        !r.U64(watched.size) || !r.U64(modified) || !r.U64(changed) || watched.path.empty())
      return std::nullopt;
    watched.exists = exists != 0;
    watched.modifiedNs = static_cast<int64_t>(modified);
    watched.changedNs = static_cast<int64_t>(changed);
    answers.watched.push_back(std::move(watched));
  }
  if (!Count(r, kMaxKeptFamilies, count)) return std::nullopt;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    uint32_t faceCount = 0;
    if (!Text(r, key) || !Count(r, kMaxKeptFacesPerFamily, faceCount)) return std::nullopt;
    std::vector<KeptFace> faces;
    for (uint32_t k = 0; k < faceCount; ++k) {
      KeptFace face;
      uint8_t italic = 0;
      if (!Text(r, face.path) || !r.I32(face.index) || !r.I32(face.weight) || !r.U8(italic) || italic > 1 ||
          !Text(r, face.family) || !r.U32(face.covers) || face.path.empty() || face.index < 0)
        return std::nullopt;
      face.italic = italic != 0;
      faces.push_back(std::move(face));
    }
    // A repeated key refuses the whole set; a family with no faces is accepted.
    if (!answers.families.emplace(std::move(key), std::move(faces)).second) return std::nullopt;
  }
  if (!Count(r, kMaxKeptCharacters, count)) return std::nullopt;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t ch = 0;
    std::string lang, family;
    uint8_t found = 0;
    // 0x10FFFF is the last Unicode code point.
    if (!r.U32(ch) || ch > 0x10FFFF || !Text(r, lang) || !r.U8(found) || found > 1 || !Text(r, family))
      return std::nullopt;
    std::optional<std::string> answer;
    if (found) answer = std::move(family);
    if (!answers.byCharacter.emplace(std::make_pair(static_cast<char32_t>(ch), std::move(lang)), std::move(answer))
             .second)
      return std::nullopt;
  }
  // Bytes left over after the last entry also refuse the set.
  if (!r.Ok() || r.Remaining() != 0) return std::nullopt;
  return answers;
}

}  // namespace platform
