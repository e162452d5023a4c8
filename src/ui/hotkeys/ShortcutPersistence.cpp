// The shortcut bar's slots and the skill use levels in the settings store.
#include "ui/hotkeys/ShortcutPersistence.h"

#include <array>
#include <optional>

#include "platform/ByteReader.h"
#include "platform/SettingsStore.h"
#include "state/ClientState.h"

namespace {

constexpr size_t kTextBytes = 32;
constexpr const char* kFree = "nothing";

struct StoredSlot {
  bool hasText = false;
  std::string text;
  int32_t level = 0;
};

}  // namespace

std::string ShortcutKeyPath(const std::string& programKey, const std::string& serverName) {
  const std::string shared = "비크모르";
  const std::string part = serverName.find(shared) != std::string::npos ? shared : serverName;
  return programKey + "\\ShortcutItem\\" + part;
}

std::string ShortcutTextName(int slot, const ShortcutOwner& owner) {
  return "SITEM" + std::to_string(slot) + std::to_string(owner.languageType) + std::to_string(owner.charSlot);
}

std::string ShortcutLevelName(int slot, const ShortcutOwner& owner) {
  return "S_SKILL_USE_LEVEL" + std::to_string(slot) + std::to_string(owner.languageType) +
         std::to_string(owner.charSlot);
}

std::string ReadShortCutList(platform::SettingsStore& store, const std::string& programKey,
                             const ShortcutOwner& owner, CClientState& state) {
  const std::string key = ShortcutKeyPath(programKey, owner.serverName);
  if (!store.KeyExists(key)) return {};
  // Every value is checked before any slot changes.
  std::array<StoredSlot, kShortcutSlotCount> stored;
  for (size_t i = 0; i < kShortcutSlotCount; ++i) {
    const int slot = static_cast<int>(i);
    if (std::optional<platform::SettingValue> text = store.GetValue(key, ShortcutTextName(slot, owner))) {
      platform::ByteReader reader(std::span<const uint8_t>(text->data));
      bool terminated = false;
      const std::string_view field = reader.FixedText(std::min(text->data.size(), kTextBytes), &terminated);
      if (text->data.size() > kTextBytes || !terminated)
        return "shortcut value \"" + ShortcutTextName(slot, owner) + "\" is not a text of at most " +
               std::to_string(kTextBytes - 1) + " bytes with its end: the shortcut slots are left as they are";
      stored[i].hasText = true;
      stored[i].text = std::string(field);
    }
    if (std::optional<platform::SettingValue> level = store.GetValue(key, ShortcutLevelName(slot, owner))) {
      platform::ByteReader reader(std::span<const uint8_t>(level->data));
      if (level->data.size() != 4 || !reader.I32(stored[i].level))
        return "shortcut value \"" + ShortcutLevelName(slot, owner) + "\" holds " +
               std::to_string(level->data.size()) + " bytes, not 4: the shortcut slots are left as they are";
    }
  }
  auto& names = state.Skills().shortcutSlotNames;
  auto& levels = state.Skills().shortcutSlotKeys;
  levels.fill(0);
  for (size_t i = 0; i < kShortcutSlotCount; ++i) {
    const size_t first = i / 9 * 9;
    state.Skills().shortcutPage = static_cast<uint8_t>(i / 9);
    const StoredSlot& s = stored[i];
    if (!s.hasText) {
      names[i] = kFree;
      levels[i] = s.level;
      continue;
    }
    if (s.text.empty() || s.text[0] != '#') {
      // A name is kept once per page: the later slot wins.
      for (size_t j = first; j < first + 9; ++j)
        if (names[j] == s.text) names[j] = kFree;
      names[i] = s.text.empty() ? kFree : s.text;
      levels[i] = s.level;
    } else {
      for (size_t j = first; j < first + 9; ++j)
        if (names[j] == s.text && levels[j] == s.level) names[j] = kFree, levels[j] = 0;
      names[i] = s.text;
      levels[i] = s.level;
    }
  }
  state.Skills().shortcutPage = 0;
  return {};
}

bool WriteShortCutList(platform::SettingsStore& store, const std::string& programKey, const ShortcutOwner& owner,
                       const CClientState& state) {
  platform::SettingsStore::Batch batch(store);  // the slots are written in one go
  const std::string key = ShortcutKeyPath(programKey, owner.serverName);
  if (!store.CreateKey(key)) return false;
  for (size_t i = 0; i < kShortcutSlotCount; ++i) {
    const int slot = static_cast<int>(i);
    // The text goes into 32 bytes with its end: a longer text is cut to 31.
    std::array<uint8_t, kTextBytes> buffer{};
    const std::string& text = state.Skills().shortcutSlotNames[i];
    const size_t length = std::min(text.size(), kTextBytes - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    platform::SettingValue value = platform::SettingValue::FromBinary(buffer.data(), buffer.size());
    value.type = platform::SettingType::String;
    store.SetValue(key, ShortcutTextName(slot, owner), value);
    store.SetValue(key, ShortcutLevelName(slot, owner),
                   platform::SettingValue::FromDword(static_cast<uint32_t>(state.Skills().shortcutSlotKeys[i])));
  }
  return true;
}

void ReadSkillUseLevels(platform::SettingsStore& store, const std::string& programKey, int32_t charSlot,
                        const SkillUseLevelSink& sink) {
  const std::string key = programKey + "\\SkillUseLevelInfo";
  if (!store.KeyExists(key) || !sink.setLevel) return;
  auto readOne = [&](int id) {
    const std::string name = sink.idName ? sink.idName(id) : std::string();
    int32_t level = 0;
    if (!name.empty()) {
      if (std::optional<platform::SettingValue> value = store.GetValue(key, name + std::to_string(charSlot))) {
        platform::ByteReader reader(std::span<const uint8_t>(value->data));
        int32_t read = 0;
        if (value->data.size() == 4 && reader.I32(read) && sink.isLevelSelectable && sink.isLevelSelectable(id))
          level = read;
      }
    }
    sink.setLevel(id, level);
  };
  for (int id = 1; id <= 6500; ++id) readOne(id);
  for (int id = 8000; id <= 8060; ++id) readOne(id);
  for (int id = 8200; id <= 8457; ++id) readOne(id);
}
