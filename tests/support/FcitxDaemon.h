#pragma once
// A Fcitx 5 daemon of the test's own, for tests that type through the
// desktop's input method: a D-Bus session of its own and a fresh home
// (SessionDaemon), no display (its clients reach it on the session bus), and
// an input-method group of the US keyboard and Pinyin (Ctrl+Space switches
// between them). Its IBus and XIM front ends are off: on its session only
// its own interface answers.
#include <string>

#include "SessionDaemon.h"
#include "TempDir.h"

namespace testsupport {

class FcitxDaemon {
 public:
  explicit FcitxDaemon(TempDir& dir);
  FcitxDaemon(const FcitxDaemon&) = delete;
  FcitxDaemon& operator=(const FcitxDaemon&) = delete;

  // Why a test that needs it cannot run here (empty: fcitx5, its Pinyin
  // engine, dbus-run-session and gdbus are installed).
  static std::string Missing();
  // Answers on its session bus, with its Pinyin engine loaded and warmed up.
  bool Ready() const { return ready_; }
  const std::string& SessionBus() const { return sessionBus_; }
  std::string Log() const { return session_.Log(); }
  // The method of the focused input context ("pinyin", "keyboard-us"; empty:
  // no answer).
  std::string CurrentInputMethod() const;
  // Asks the daemon to end (as a desktop's Fcitx quits); its session ends
  // with it.
  void Exit() const;

 private:
  static bool WriteProfile(TempDir& dir);
  // The engine's first keys after the daemon starts take longer than a
  // client's key may wait (the engine loads tables then): keys of an input
  // context of the helper's own come first. True when Pinyin took them.
  bool WarmUp() const;
  // A call of the daemon's controller through gdbus (bounded); its output.
  std::string Controller(const std::string& method) const;

  bool profile_;
  SessionDaemon session_;
  std::string sessionBus_;
  bool ready_ = false;
};

}  // namespace testsupport
