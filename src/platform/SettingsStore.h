#pragma once
// The per-user settings store that stands in for the system registry: keys in a
// case-insensitive hierarchy ("Software\Company\Product"), each with named,
// typed values. It lives in one JSON file ($XDG_CONFIG_HOME/tirnavel/settings.json
// by default) that is rewritten atomically after every change.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Value types, numbered as the registry's.
enum class SettingType : uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  MultiString = 7,
  Qword = 11,
};

struct SettingValue {
  SettingType type = SettingType::None;
  std::vector<uint8_t> data;  // the raw bytes (strings with their NUL, DWORDs little-endian)

  static SettingValue FromDword(uint32_t value);
  static SettingValue FromString(std::string_view text);  // stores the text and a NUL
  static SettingValue FromBinary(const void* data, size_t length);
  // The value as a DWORD when it is one (or 4 bytes of binary); nullopt otherwise.
  std::optional<uint32_t> AsDword() const;
  // The value as text up to its first NUL when it is a string type.
  std::optional<std::string> AsString() const;
};

class SettingsStore {
 public:
  // A store over one file, loaded now. A missing file gives an empty store; one
  // that does not parse is moved aside as a backup with a warning (and never
  // written over); a value of the wrong type is left out alone, with a warning,
  // so that its default is used; trailing commas are ignored. The file is
  // written only when something changes.
  explicit SettingsStore(std::string filePath);

  // The per-user settings file ($XDG_CONFIG_HOME or ~/.config, "tirnavel/settings.json").
  static std::string DefaultPath();

  bool KeyExists(std::string_view key) const;
  // Creates the key and its parents; true when it exists afterwards.
  bool CreateKey(std::string_view key);
  // Deletes a key with its values and sub-keys; false when it did not exist.
  bool DeleteKey(std::string_view key);

  std::optional<SettingValue> GetValue(std::string_view key, std::string_view name) const;
  // Sets a value; the key must exist (false otherwise, as the registry needs an open key).
  bool SetValue(std::string_view key, std::string_view name, const SettingValue& value);
  bool DeleteValue(std::string_view key, std::string_view name);

  std::vector<std::string> ValueNames(std::string_view key) const;
  std::vector<std::string> SubKeys(std::string_view key) const;

  const std::string& FilePath() const { return path_; }

  // For its lifetime the changes are kept in memory and written once, when
  // the last open batch ends (many values set in a row cost one file write,
  // not one each).
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

 private:
  struct Value {
    std::string name;
    SettingValue value;
  };
  struct Key {
    std::string path;  // as first created
    std::vector<Value> values;
  };

  Key* FindKey(std::string_view key);
  const Key* FindKey(std::string_view key) const;
  bool Save() const;
  void Load();
  void KeepBrokenFile();

  mutable std::recursive_mutex mutex_;
  std::string path_;
  std::vector<Key> keys_;
  bool saveRefused_ = false;  // a broken file could not be moved aside
  int batches_ = 0;            // open batches
  mutable bool unsaved_ = false;  // a change waits for the last batch's end
};

}  // namespace platform
