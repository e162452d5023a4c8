/*
 * Lets the login mode run without stored accounts, music, windows or replay files. Service calls
 * are swallowed, window calls too, apart from the captioned box, which is passed on to
 * ShowMessageBox. The replay class reports an empty folder and refuses to open anything, so the
 * replay path ends early.
 */
#pragma once
// The neutral answers of the ports of mode/login/LoginPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/login/LoginPorts.h"

class FakeLoginConfig : public LoginConfig {
 public:
  std::string AgreementText() override { return {}; }
};

class FakeLoginServices : public LoginServices {
 public:
  void ResetAccountData() override {}
  void ResetCharacterData() override {}
  void LoadUserData(const std::string& server, uint32_t accountId, uint32_t characterId) override {
    (void)server, (void)accountId, (void)characterId;
  }
  void OpenWebPage(const std::string& address) override { (void)address; }
  void SchedulePartialShutdown(int32_t value, int32_t end) override { (void)value, (void)end; }
  void SetLocale(bool rightToLeft, int code, const std::string& folder) override {
    (void)rightToLeft, (void)code, (void)folder;
  }
  bool PingLogOn() override { return false; }
  void AppendPingLog(const std::string& text) override { (void)text; }
  void StopMusic() override {}
  void PlayMusic(const std::string& name) override { (void)name; }
  // A fixed 127 and not 0, so code that reads the volume doesn't find the music silent.
  int32_t MusicVolume() override { return 127; }
  void ResetGuildRecord() override {}
  void EndScreenDistortion() override {}
  void ReleaseOnExit() override {}
  void SetShellDisplayFlags(int32_t first, int32_t second) override { (void)first, (void)second; }
};

class FakeLoginWindows : public LoginWindows {
 public:
  void PlaceWindow(int id, int width, int height, int x, int y) override {
    (void)id, (void)width, (void)height, (void)x, (void)y;
  }
  // Drops the caption and the start value and forwards the rest, so a test that overrides
  // ShowMessageBox catches plain and captioned boxes in one place and decides the answer for both.
  int ShowCaptionedBox(const std::string& text, int style, const std::string& caption, uint8_t start) override {
    (void)caption, (void)start;
    return ShowMessageBox(text, style);
  }
  void AddListToolTip(int id, const std::string& text) override {
    (void)id;
    (void)text;
  }
  void ReadShortCutList(const std::string& serverName, int32_t charSlot) override {
    (void)serverName;
    (void)charSlot;
  }
};

// No replay files: nothing opens.
class NoLoginReplay : public LoginReplay {
 public:
  void SetReplayState(int) override {}
  std::vector<std::string> ScanFiles() override { return {}; }
  bool OpenSelected() override { return false; }
  // A value-initialised header that describes no recording. Since OpenSelected is false, callers
  // that check it first have no reason to read this.
  ReplayStartHeader RecordedHeader() override { return {}; }
  void RestoreRecordedState() override {}
};
