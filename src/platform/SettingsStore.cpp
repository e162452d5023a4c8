/*
 * Keeps a registry-like tree of typed values in memory as a flat list of keys, each holding its
 * full path, and mirrors it to one JSON file. The constructor reads the file once; after that
 * lookups use memory alone, and a change goes through Save, which writes the whole tree anew or,
 * while a Batch is open, just marks it unsaved. Public methods that touch the keys take the mutex,
 * then call FindKey and Save, which take no lock themselves. Damage in the file is handled by
 * size: a bad record is skipped with a warning, while a file that does not parse is moved aside.
 */
#include "platform/SettingsStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/ByteReader.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {

using nlohmann::json;

// Folds A to Z and nothing else, whatever the locale, so bytes of a non-ASCII name have to match
// exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// "\A\\B\" -> "A\B"
std::string NormalizeKey(std::string_view key) {
  std::string out;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find('\\', start);
    if (end == std::string_view::npos) end = key.size();
    // An empty piece has end equal to start and is skipped, which removes leading, doubled and
    // trailing separators. Stored paths and looked-up keys both pass through here, so they can be
    // compared piece for piece without further cleaning.
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(key.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

// Two lowercase digits per byte, high half first: 0x4F gives "4f". FromHex reads it back.
std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Accepts both letter cases. An odd length or a foreign character refuses the whole text, while an
// empty text is a valid empty byte list, not a failure.
std::optional<std::vector<uint8_t>> FromHex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  std::vector<uint8_t> out;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

// Names are written as text when ASCII, else as hex of their bytes.
void PutName(json& j, const char* field, const std::string& name) {
  if (IsAscii(name))
    j[field] = name;
  else
    j[std::string(field) + "_hex"] = ToHex(std::vector<uint8_t>(name.begin(), name.end()));
}

// Reads what PutName wrote: the plain field first, then the one with "_hex" added. Hex that cannot
// be decoded counts as a missing name, so the caller leaves that record out.
std::optional<std::string> GetName(const json& j, const char* field) {
  if (auto it = j.find(field); it != j.end() && it->is_string()) return it->get<std::string>();
  if (auto it = j.find(std::string(field) + "_hex"); it != j.end() && it->is_string()) {
    auto bytes = FromHex(it->get<std::string>());
    if (bytes) return std::string(bytes->begin(), bytes->end());
  }
  return std::nullopt;
}

bool IsStringType(SettingType t) {
  return t == SettingType::String || t == SettingType::ExpandString || t == SettingType::MultiString;
}

// Creates each folder above the last slash, outermost first: "/a/b/c.json" makes "/a" and then
// "/a/b". Starting at index 1 skips the root slash. A folder that already exists is fine, and new
// ones are open to their owner alone (0700).
bool MakeParentFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

SettingValue SettingValue::FromDword(uint32_t value) {
  SettingValue v;
  v.type = SettingType::Dword;
  // Lowest byte first, independent of the machine's byte order: 0x12345678 is stored as 78 56 34
  // 12.
  for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return v;
}

SettingValue SettingValue::FromString(std::string_view text) {
  SettingValue v;
  v.type = SettingType::String;
  v.data.assign(text.begin(), text.end());
  v.data.push_back(0);
  return v;
}

SettingValue SettingValue::FromBinary(const void* data, size_t length) {
  SettingValue v;
  v.type = SettingType::Binary;
  auto* p = static_cast<const uint8_t*>(data);
  v.data.assign(p, p + length);
  return v;
}

std::optional<uint32_t> SettingValue::AsDword() const {
  // Four bytes of binary pass as well; a Dword record with any other length does not.
  if ((type != SettingType::Dword && type != SettingType::Binary) || data.size() != 4) return std::nullopt;
  return ByteReader(std::span<const uint8_t>(data)).U32();
}

std::optional<std::string> SettingValue::AsString() const {
  if (!IsStringType(type)) return std::nullopt;
  std::string text(data.begin(), data.end());
  // Cuts at the first NUL, so a MultiString yields its first string. Data without a NUL, as a
  // hand-written "text" may have, is returned whole.
  if (size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

// The first variable that is set and not empty wins. TIRNAVEL_SETTINGS names the file itself, the
// other two just the folder above "tirnavel/settings.json"; with none of them the path is relative
// to the working directory.
std::string SettingsStore::DefaultPath() {
  if (const char* explicitPath = std::getenv("TIRNAVEL_SETTINGS"); explicitPath && *explicitPath)
    return explicitPath;
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.config";
  else
    base = ".";
  return base + "/tirnavel/settings.json";
}

// Linear search that ignores ASCII case. The caller must hold the mutex, and the pointer is good
// only until keys_ next grows or shrinks.
SettingsStore::Key* SettingsStore::FindKey(std::string_view key) {
  std::string normal = NormalizeKey(key);
  for (auto& k : keys_)
    if (SameName(k.path, normal)) return &k;
  return nullptr;
}

const SettingsStore::Key* SettingsStore::FindKey(std::string_view key) const {
  // Casting const away is sound here because the search changes nothing and the result becomes
  // const again on return.
  return const_cast<SettingsStore*>(this)->FindKey(key);
}

bool SettingsStore::KeyExists(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return FindKey(key) != nullptr;
}

bool SettingsStore::CreateKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  std::string normal = NormalizeKey(key);
  if (normal.empty()) return false;
  bool changed = false;
  size_t pos = 0;
  while (true) {
    size_t end = normal.find('\\', pos);
    // Walks the path from the top, adding each missing level: "A\B\C" checks "A", "A\B" and
    // "A\B\C". At the last level end is npos and substr takes the whole path. SubKeys relies on
    // parents having entries of their own.
    std::string prefix = normal.substr(0, end);
    if (!FindKey(prefix)) {
      keys_.push_back(Key{prefix, {}});
      changed = true;
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  // One write covers all levels added; when nothing was missing the file is left alone.
  return !changed || Save();
}

bool SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  std::string normal = NormalizeKey(key);
  if (!FindKey(normal)) return false;
  // Takes the key and whatever lies below it. Testing for a separator right after the prefix keeps
  // siblings that merely begin alike: deleting "A\B" removes "A\B\C" but leaves "A\BC".
  std::erase_if(keys_, [&](const Key& k) {
    return SameName(k.path, normal) ||
           (k.path.size() > normal.size() && k.path[normal.size()] == '\\' &&
            SameName(std::string_view(k.path).substr(0, normal.size()), normal));
  });
  return Save();
}

std::optional<SettingValue> SettingsStore::GetValue(std::string_view key, std::string_view name) const {
  std::lock_guard lock(mutex_);
  const Key* k = FindKey(key);
  if (!k) return std::nullopt;
  for (const auto& v : k->values)
    if (SameName(v.name, name)) return v.value;
  return std::nullopt;
}

bool SettingsStore::SetValue(std::string_view key, std::string_view name, const SettingValue& value) {
  std::lock_guard lock(mutex_);
  Key* k = FindKey(key);
  if (!k) return false;
  for (auto& v : k->values) {
    if (SameName(v.name, name)) {
      // Setting an equal value costs no file write. The type is compared too, since the same four
      // bytes may be Binary or Dword.
      if (v.value.type == value.type && v.value.data == value.data) return true;  // nothing to store
      v.value = value;
      return Save();
    }
  }
  k->values.push_back(Value{std::string(name), value});
  return Save();
}

bool SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
  std::lock_guard lock(mutex_);
  Key* k = FindKey(key);
  if (!k) return false;
  size_t before = k->values.size();
  std::erase_if(k->values, [&](const Value& v) { return SameName(v.name, name); });
  // False when no value had that name, and also when the removal could not be saved.
  return k->values.size() != before && Save();
}

std::vector<std::string> SettingsStore::ValueNames(std::string_view key) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (const Key* k = FindKey(key))
    for (const auto& v : k->values) out.push_back(v.name);
  return out;
}

std::vector<std::string> SettingsStore::SubKeys(std::string_view key) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  std::string normal = NormalizeKey(key);
  for (const auto& k : keys_) {
    // The length test comes first so that the index after it stays inside the path, and so that at
    // least one character is left for the child's name.
    if (k.path.size() <= normal.size() + 1 || k.path[normal.size()] != '\\') continue;
    if (!SameName(std::string_view(k.path).substr(0, normal.size()), normal)) continue;
    std::string_view rest = std::string_view(k.path).substr(normal.size() + 1);
    // A further separator means a grandchild: for "A", the path "A\B" gives "B" while "A\B\C" is
    // passed over.
    if (rest.find('\\') == std::string_view::npos) out.emplace_back(rest);
  }
  return out;
}

namespace {

// The text with every comma that only a closing bracket or brace follows taken
// out (a hand edit often leaves one); counts what it took.
std::string DropTrailingCommas(const std::string& text, int& dropped) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      out += c;
      // Copies an escaped character together with its backslash, so \" does not end the string and
      // commas inside texts stay untouched.
      if (c == '\\' && i + 1 < text.size()) {
        out += text[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c == ',') {
      // Looks past blanks and line ends to what follows the comma: "[1, ]" becomes "[1 ]", while
      // "[1, 2]" is unchanged.
      size_t next = text.find_first_not_of(" \t\r\n", i + 1);
      if (next != std::string::npos && (text[next] == ']' || text[next] == '}')) {
        ++dropped;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// One value record of the file, or nullopt (with the reason) when a field has
// the wrong type.
std::optional<SettingValue> ReadValue(const json& jv, std::string& reason) {
  SettingValue value;
  if (auto t = jv.find("type"); t != jv.end()) {
    // Negative numbers and fractions are not unsigned in the JSON library's terms, so -4 and 4.0
    // are refused here, as is anything above 32 bits.
    if (!t->is_number_unsigned() || t->get<uint64_t>() > 0xFFFFFFFFu) {
      reason = "\"type\" is not a registry type number";
      return std::nullopt;
    }
    // Numbers without a named enumerator are kept, so a value of an unfamiliar type survives
    // loading and saving with its number intact.
    value.type = static_cast<SettingType>(t->get<uint32_t>());
  }
  if (auto d = jv.find("dword"); d != jv.end()) {
    if (!d->is_number_unsigned() || d->get<uint64_t>() > 0xFFFFFFFFu) {
      reason = "\"dword\" is not a number from 0 to 4294967295";
      return std::nullopt;
    }
    // A "dword" field decides the type by itself; "type" has been checked by now but its number is
    // not used.
    return SettingValue::FromDword(d->get<uint32_t>());
  }
  if (auto t = jv.find("text"); t != jv.end()) {
    if (!t->is_string()) {
      reason = "\"text\" is not a string";
      return std::nullopt;
    }
    std::string text = t->get<std::string>();
    // No NUL is added: Save writes the string's own NUL as part of "text", so adding one here
    // would make the value grow on each load.
    value.data.assign(text.begin(), text.end());
    return value;
  }
  if (auto h = jv.find("hex"); h != jv.end()) {
    auto data = h->is_string() ? FromHex(h->get<std::string>()) : std::nullopt;
    if (!data) {
      reason = "\"hex\" is not a string of hexadecimal digit pairs";
      return std::nullopt;
    }
    value.data = std::move(*data);
  }
  return value;
}

}  // namespace

void SettingsStore::Load() {
  keys_.clear();
  saveRefused_ = false;
  auto bytes = ReadWholeFile(path_);
  if (!bytes) return;
  const std::string original(bytes->begin(), bytes->end());
  int dropped = 0;
  const std::string text = DropTrailingCommas(original, dropped);
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test treats like a wrong overall shape.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("keys") || !root["keys"].is_array()) {
    KeepBrokenFile();
    return;
  }
  if (dropped)
    std::fprintf(stderr, "tirnavel: settings file %s: %d trailing comma%s ignored\n", path_.c_str(), dropped,
                 dropped == 1 ? "" : "s");
  for (const auto& jk : root["keys"]) {
    auto path = jk.is_object() ? GetName(jk, "path") : std::nullopt;
    if (!path) {
      std::fprintf(stderr, "tirnavel: settings file %s: a key without a \"path\" text is left out\n",
                   path_.c_str());
      continue;
    }
    Key key{NormalizeKey(*path), {}};
    if (auto values = jk.find("values"); values != jk.end() && values->is_array()) {
      for (const auto& jv : *values) {
        auto name = jv.is_object() ? GetName(jv, "name") : std::nullopt;
        if (!name) {
          std::fprintf(stderr, "tirnavel: settings file %s: a value of key \"%s\" without a \"name\" is left out\n",
                       path_.c_str(), LogText(key.path, kCodePageUtf8).c_str());
          continue;
        }
        std::string reason;
        auto value = ReadValue(jv, reason);
        if (!value) {
          // That value alone falls back: the program sees it missing and uses its default.
          std::fprintf(stderr, "tirnavel: settings file %s: value \"%s\" of key \"%s\": %s; its default is used\n",
                       path_.c_str(), LogText(*name, kCodePageUtf8).c_str(), LogText(key.path, kCodePageUtf8).c_str(),
                       reason.c_str());
          continue;
        }
        key.values.push_back(Value{*name, std::move(*value)});
      }
    } else if (values != jk.end()) {
      std::fprintf(stderr, "tirnavel: settings file %s: the values of key \"%s\" are not a list; left out\n",
                   path_.c_str(), LogText(key.path, kCodePageUtf8).c_str());
    }
    // A key whose values were missing or unusable is still added, so KeyExists finds it.
    keys_.push_back(std::move(key));
  }
}

void SettingsStore::KeepBrokenFile() {
  // A file that does not parse is never written over: it moves aside as a
  // backup (".broken", ".broken.2", ...) and the store starts empty.
  std::string backup = path_ + ".broken";
  // Tries ".broken", then ".broken.2" up to ".broken.999". The loop can also end with the last
  // name taken, hence the second existence test before the rename.
  for (int n = 2; FileExists(backup) && n < 1000; ++n) backup = path_ + ".broken." + std::to_string(n);
  if (!FileExists(backup) && RenameFile(path_, backup)) {
    std::fprintf(stderr,
                 "tirnavel: the settings file %s does not parse; it is kept as %s and the settings start "
                 "from their defaults\n",
                 path_.c_str(), backup.c_str());
    return;
  }
  // From here on Save answers false without touching the file, though changes still take effect in
  // memory.
  saveRefused_ = true;
  std::fprintf(stderr,
               "tirnavel: the settings file %s does not parse and cannot be moved aside; it is left as it is "
               "and changed settings are not stored\n",
               path_.c_str());
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
  // The lock covers the counter, not the batch's lifetime, so other threads can go on using the
  // store and their changes wait for the same write. The store must outlive the batch.
  std::lock_guard lock(store_.mutex_);
  ++store_.batches_;
}

SettingsStore::Batch::~Batch() {
  std::lock_guard lock(store_.mutex_);
  // With nested batches the inner one merely lowers the count; the write happens when it reaches
  // zero, and not at all if nothing changed.
  if (--store_.batches_ == 0 && store_.unsaved_) store_.Save();
}

// Expects the mutex to be held. Within a batch, true means that the change is noted, not that it
// is on disk.
bool SettingsStore::Save() const {
  if (batches_ > 0) {
    unsaved_ = true;
    return true;
  }
  unsaved_ = false;
  json root;
  root["keys"] = json::array();
  for (const auto& k : keys_) {
    json jk;
    PutName(jk, "path", k.path);
    jk["values"] = json::array();
    for (const auto& v : k.values) {
      json jv;
      PutName(jv, "name", v.name);
      jv["type"] = static_cast<uint32_t>(v.value.type);
      std::string asText(v.value.data.begin(), v.value.data.end());
      // Picks the most readable form that loses no bytes: a number for a 4-byte Dword, text for
      // ASCII strings, hex for the rest, including a Dword of odd size.
      if (v.value.type == SettingType::Dword && v.value.data.size() == 4)
        jv["dword"] = *v.value.AsDword();
      else if (IsStringType(v.value.type) && IsAscii(asText))
        jv["text"] = asText;
      else
        jv["hex"] = ToHex(v.value.data);
      jk["values"].push_back(std::move(jv));
    }
    root["keys"].push_back(std::move(jk));
  }
  std::string text = root.dump(1);
  text += '\n';
  if (saveRefused_) return false;
  if (!MakeParentFolders(path_)) return false;
  return WriteFileAtomic(path_, text.data(), text.size());
}

}  // namespace platform
