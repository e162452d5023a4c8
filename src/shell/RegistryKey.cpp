/*
 * Reads and writes typed values under one settings-store key, remembered as a path and an open
 * flag. Create and Open set both once the store has agreed; the query and set methods fail without
 * an open key and hand the path to the store on each call. A failed Create or Open leaves the key
 * held before it in place.
 */
#include "shell/RegistryKey.h"

#include <cstring>

bool CRegistryKey::Create(RegistryRoot, std::string_view subKey) {
  // The earlier key is not closed first: a key object holds one key at a time
  // and the new one simply replaces it.
  if (subKey.empty() || !store_->CreateKey(subKey)) return false;
  path_ = std::string(subKey);
  open_ = true;
  return true;
}

bool CRegistryKey::Open(RegistryRoot, std::string_view subKey) {
  if (subKey.empty() || !store_->KeyExists(subKey)) return false;
  path_ = std::string(subKey);
  open_ = true;
  return true;
}

bool CRegistryKey::QueryValue(std::string_view name, uint32_t expectedType, void* buffer,
                              uint32_t bufferSize) const {
  if (!open_) return false;
  auto value = store_->GetValue(path_, name);
  if (!value) return false;
  if (value->data.size() > bufferSize) return false;  // the read fails: the buffer is too small
  if (buffer && !value->data.empty()) std::memcpy(buffer, value->data.data(), value->data.size());
  return static_cast<uint32_t>(value->type) == expectedType;
}

bool CRegistryKey::QuerySize(std::string_view name, uint32_t* size) const {
  if (!open_) return false;
  auto value = store_->GetValue(path_, name);
  if (!value) return false;
  // A null size turns the call into a test that the value exists.
  if (size) *size = static_cast<uint32_t>(value->data.size());
  return true;
}

bool CRegistryKey::SetValue(std::string_view name, uint32_t type, const void* data, uint32_t size) {
  if (!open_) return false;
  platform::SettingValue value;
  value.type = static_cast<platform::SettingType>(type);
  // Null data or a size of 0 stores an empty value of the given type.
  if (data && size) value.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  return store_->SetValue(path_, name, value);
}

// Makes no store call, so closing twice, or in the destructor after a Close, changes nothing.
void CRegistryKey::Close() {
  open_ = false;
  path_.clear();
}
