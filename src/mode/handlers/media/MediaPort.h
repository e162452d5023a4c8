#pragma once
// The sounds, music and books that NPC scripts on the server start: waves
// played once or repeated by the game mode, the music stream, and the book
// files and window.
#include <cstdint>
#include <string>
#include <string_view>

class MediaPort {
 public:
  virtual ~MediaPort() = default;
  // Plays a wave once at the offset from its source actor to the player (at
  // the player when the source is not in sight).
  virtual void PlayNpcSound(std::string_view wave, uint32_t sourceId) = 0;
  // Plays a wave once at the player.
  virtual void PlayWave(std::string_view wave) = 0;
  // Adds a sound the game mode plays again every interval (it plays once now).
  virtual void RepeatNpcSound(std::string_view wave, uint32_t sourceId, uint32_t intervalMs) = 0;
  // Removes the first repeating sound of that wave.
  virtual void StopNpcSound(std::string_view wave) = 0;
  // The sound manager's music switch.
  virtual bool MusicOn() = 0;
  // Plays the music stream and marks the music as chosen by a script.
  virtual void PlayNpcMusic(std::string_view path) = 0;
  // The file exists in the archives or the game folder.
  virtual bool FileExists(std::string_view path) = 0;
  // The client information's language type and the current language's
  // folder text ("english\"): books of language type 10 are read from it.
  virtual int LanguageType() = 0;
  virtual std::string LanguageFolder() = 0;
  // The current language's localized path of a file name (the name itself
  // when the language keeps no copy of the file).
  virtual std::string LocalizedPath(std::string_view name) = 0;
  // Opens the book window on a book (its decimal id) at a page.
  virtual void OpenBook(std::string_view bookId, uint32_t page) = 0;
};
