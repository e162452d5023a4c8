#pragma once
// The registry of the program: keys with named, typed values, kept in the
// per-user settings store. Both roots (the machine's and the user's) lead to
// the same store.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

// Roots of key paths.
enum class RegistryRoot { LocalMachine, CurrentUser };

// Value types, numbered as the registry's.
enum : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

// Owner of one open key of a settings store (the program's registry lives in
// the per-user settings file, which the client owns and hands down).
class CRegistryKey {
 public:
  explicit CRegistryKey(platform::SettingsStore& store) : store_(&store) {}
  ~CRegistryKey() { Close(); }
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Opens the key, creating it (and its parents) when missing.
  bool Create(RegistryRoot root, std::string_view subKey);
  // Opens an existing key.
  bool Open(RegistryRoot root, std::string_view subKey);
  // Reads a value into the buffer: true only when it exists, fits, and has the
  // expected type. On a type mismatch the buffer may have been filled.
  bool QueryValue(std::string_view name, uint32_t expectedType, void* buffer, uint32_t bufferSize) const;
  // The size in bytes of a value's data.
  bool QuerySize(std::string_view name, uint32_t* size) const;
  bool SetValue(std::string_view name, uint32_t type, const void* data, uint32_t size);
  void Close();
  bool IsOpen() const { return open_; }
  const std::string& Path() const { return path_; }

 private:
  platform::SettingsStore* store_;
  bool open_ = false;
  std::string path_;
};
