/*
 * Journals sounds, music and opened books without playing or showing anything. Settings, file
 * lookups and localized paths are questions to the journal.
 */
#pragma once
// MediaPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/media/MediaPort.h"

class RecordingMediaPort : public MediaPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void PlayNpcSound(std::string_view wave, uint32_t sourceId) override { Record("npc sound", wave, sourceId); }
  void PlayWave(std::string_view wave) override { Record("wave", wave); }
  void RepeatNpcSound(std::string_view wave, uint32_t sourceId, uint32_t intervalMs) override {
    // Three values in the order wave, source, interval in milliseconds; the two numbers have no
    // labels.
    Record("npc sound repeated", wave, sourceId, intervalMs);
  }
  void StopNpcSound(std::string_view wave) override { Record("npc sound stopped", wave); }
  bool MusicOn() override { return Ask<bool>("music on"); }
  void PlayNpcMusic(std::string_view path) override { Record("npc music", path); }
  // The disk is not consulted, so a test states which paths exist instead of supplying files.
  bool FileExists(std::string_view path) override { return Ask<bool>("file exists", path); }
  int LanguageType() override { return Ask<int>("language type"); }
  std::string LanguageFolder() override { return Ask<std::string>("language folder"); }
  std::string LocalizedPath(std::string_view name) override {
    // Falls back to the name unchanged, so only paths that really differ need a fact.
    return AskOr<std::string>(std::string(name), "localized path", name);
  }
  void OpenBook(std::string_view bookId, uint32_t page) override { Record("book opened", bookId, page); }
};
