// The media group: NPC sounds, NPC music and books.
#include "mode/handlers/media/MediaHandlers.h"

#include <algorithm>
#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/media/MediaPort.h"
#include "network/PacketReader.h"
#include "platform/FileSystem.h"
#include "ui/book/BookText.h"

namespace {

using Ctx = MediaContext;

constexpr uint16_t kNpcSound = 0x01D3, kNpcMusic = 0x07FE, kReadBook = 0x0294;
constexpr size_t kNameSize = 24;

// The name as it stands when it is a plain file name; otherwise one log line
// (per packet id) and nothing.
bool Plain(Ctx& c, uint16_t id, const std::string& name) {
  if (IsSafeServerName(name)) return true;
  c.log.Once("unsafe name", id, "map server: a sound, music or book name that is no plain file name was refused");
  return false;
}

// A wave may lie in a folder below the wave folder ("effect\bell.wav"): the
// name is kept when it stays below it (no drive, no leading separator, no
// ".." step) and holds no control byte; otherwise one log line and nothing.
bool BelowWaveFolder(Ctx& c, const std::string& name) {
  const bool control = std::any_of(name.begin(), name.end(), [](char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b < 0x20 || b == 0x7F;
  });
  if (!control && platform::IsSafeRelativeName(name)) return true;
  c.log.Once("unsafe name", kNpcSound, "map server: a sound name that leaves the wave folder was refused");
  return false;
}

// 0x01D3: 24-byte wave name, u8 action (0 once, 1 repeat, 2 stop), u32
// interval, u32 source account id.
void OnNpcSound(PacketReader& in, Ctx& c) {
  const std::string wave(in.FixedText(kNameSize));
  const uint8_t action = in.U8();
  const uint32_t interval = in.U32();
  const uint32_t source = in.U32();
  if (!in.Ok() || action > 2 || !BelowWaveFolder(c, wave)) return;
  if (action == 0) c.media.PlayNpcSound(wave, source);
  if (action == 1) c.media.RepeatNpcSound(wave, source, interval);
  if (action == 2) c.media.StopNpcSound(wave);
}

// 0x07FE: the music's 24-byte name, without folder and extension.
void OnNpcMusic(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameSize));
  if (!in.Ok() || !c.media.MusicOn() || !Plain(c, kNpcMusic, name)) return;
  c.media.PlayNpcMusic("bgm\\" + name + ".mp3");
}

// 0x0294: u32 book id, u32 page. A book without its file is a red line.
void OnReadBook(PacketReader& in, Ctx& c) {
  const uint32_t book = in.U32();
  const uint32_t page = in.U32();
  if (!in.Ok()) return;
  const std::string id = std::to_string(book);
  if (c.media.FileExists(c.media.LocalizedPath(book::BookFileName(id, c.media.LanguageType(), c.media.LanguageFolder())))) {
    c.media.OpenBook(id, page);
    return;
  }
  c.windows.RaiseChat();
  ChatLine(c.windows, "책이 없습니다", 0x0000FF);
}

}  // namespace

void RegisterMedia(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(MediaContext{p.Get<MediaPort>(), p.Get<WindowsPort>(), kit.log});
  kit.router.Group("media", c).On<&OnNpcSound>(kNpcSound).On<&OnNpcMusic>(kNpcMusic).On<&OnReadBook>(kReadBook);
}
