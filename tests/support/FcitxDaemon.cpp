/*
 * Runs a private Fcitx 5 inside a SessionDaemon and reports it ready only once Pinyin has taken
 * real key events. The constructor writes the input-method profile, starts the session, polls the
 * daemon, then types a syllable through WarmUp. Two ways lead to the daemon, both using
 * sessionBus_: Controller runs gdbus as a child process for single controller calls, while WarmUp
 * holds one direct GDBus connection for its whole exchange.
 */
#include "FcitxDaemon.h"

#include <gio/gio.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

std::string FcitxDaemon::Missing() {
  if (!CommandInstalled("fcitx5")) return "fcitx5 is not installed";
  if (!CommandInstalled("dbus-run-session")) return "dbus-run-session is not installed";
  if (!CommandInstalled("gdbus")) return "gdbus is not installed";
  if (!std::filesystem::exists("/usr/share/fcitx5/inputmethod/pinyin.conf"))
    return "the Fcitx 5 Pinyin engine is not installed";
  return std::string();
}

// The group starts on keyboard-us, its first item, and DefaultIM names pinyin as the method that
// activation switches to; WarmUp relies on this when it calls Activate.
bool FcitxDaemon::WriteProfile(TempDir& dir) {
  dir.WriteFile("fcitx-home/config/fcitx5/profile",
                "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
                "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
                "[GroupOrder]\n0=Default\n");
  return true;
}

// profile_ is declared before session_, so the profile is on disk before the daemon is launched.
// Swapping the two members in the class would reverse that order.
FcitxDaemon::FcitxDaemon(TempDir& dir)
    : profile_(WriteProfile(dir)),
      session_(dir, "fcitx",
               {"fcitx5", "--keep", "--disable",
                "xim,wayland,waylandim,ibusfrontend,fcitx4frontend,kimpanel,classicui,notificationitem"},
               {"DISPLAY", "WAYLAND_DISPLAY", "XMODIFIERS", "GTK_IM_MODULE", "SDL_IM_MODULE", "IBUS_ADDRESS"}) {
  if (!profile_ || !session_.Started()) return;
  sessionBus_ = session_.SessionBus();
  if (sessionBus_.empty()) return;
  // The engine loads its language model after the daemon answers: keys
  // sent before would wait longer than a key may.
  bool answers = false;
  // Up to 200 rounds with 100 ms pauses, about 20 seconds plus the time of the calls. The log is
  // searched only after the controller has given some output.
  for (int i = 0; i < 200 && !answers; ++i) {
    answers = !Controller("CurrentUI").empty() && Log().find("Loaded addon pinyin") != std::string::npos;
    if (!answers) std::this_thread::sleep_for(100ms);
  }
  ready_ = answers && WarmUp();
}

bool FcitxDaemon::WarmUp() const {
  // A connection of its own rather than GLib's shared one, so it can be closed at the end. The
  // message-bus flag makes GDBus register with the bus, which calls to a named service need.
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      sessionBus_.c_str(),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  if (!bus) return false;
  // Each call waits at most 10 seconds and gives null on failure; the caller must unref a reply.
  auto call = [&](const char* path, const char* interface, const char* method, GVariant* parameters) {
    return g_dbus_connection_call_sync(bus, "org.fcitx.Fcitx5", path, interface, method, parameters, nullptr,
                                       G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
  };
  bool taken = false;
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a(ss)"));
  g_variant_builder_add(&hints, "(ss)", "program", "warm-up");
  if (GVariant* made = call("/org/freedesktop/portal/inputmethod", "org.fcitx.Fcitx.InputMethod1",
                            "CreateInputContext", g_variant_new("(a(ss))", &hints))) {
    const gchar* path = nullptr;
    // "&o" only borrows the string from the reply, so the path is copied before the reply is
    // released.
    g_variant_get_child(made, 0, "&o", &path);
    const std::string context = path ? path : "";
    g_variant_unref(made);
    const char* ic = "org.fcitx.Fcitx.InputContext1";
    auto done = [](GVariant* reply) {
      if (reply) g_variant_unref(reply);
      return reply != nullptr;
    };
    // Focus comes first: Activate acts on the focused context, which would otherwise still be on
    // the plain keyboard.
    done(call(context.c_str(), ic, "FocusIn", nullptr));
    done(call("/controller", "org.fcitx.Fcitx.Controller1", "Activate", nullptr));
    // A consonant alone (which Pinyin also reads as a stroke, from tables
    // it loads when first asked) and a syllable.
    taken = true;
    // Key symbols of Latin letters equal their ASCII codes, so 'n' goes out as 110. A failed call
    // leaves b FALSE, and one key not taken makes the whole result false.
    for (const char key : {'n', 'i'}) {
      gboolean b = FALSE;
      if (GVariant* answer = call(context.c_str(), ic, "ProcessKeyEvent", g_variant_new("(uuubu)", key, 0u, 0u, FALSE, 0u))) {
        g_variant_get(answer, "(b)", &b);
        g_variant_unref(answer);
      }
      taken = taken && b;
    }
    // Drops the half-typed "ni" before the context is destroyed.
    done(call(context.c_str(), ic, "Reset", nullptr));
    done(call(context.c_str(), ic, "DestroyIC", nullptr));
  }
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  return taken;
}

// Quotes keep the shell from splitting the bus address. A call that fails or runs out of time
// prints nothing to standard output, so callers read an empty string as no answer.
std::string FcitxDaemon::Controller(const std::string& method) const {
  const std::string command = "env -u DISPLAY DBUS_SESSION_BUS_ADDRESS='" + sessionBus_ +
                              "' timeout 10 gdbus call --session --dest org.fcitx.Fcitx5 --object-path /controller "
                              "--method org.fcitx.Fcitx.Controller1." +
                              method + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return std::string();
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  pclose(out);
  return text;
}

void FcitxDaemon::Exit() const { Controller("Exit"); }

std::string FcitxDaemon::CurrentInputMethod() const {
  // gdbus prints "('pinyin',)".
  const std::string answer = Controller("CurrentInputMethod");
  // For ('pinyin',) the quotes are at 1 and 8, so substr(2, 6) gives pinyin. A missing quote gives
  // an empty name.
  const size_t open = answer.find('\'');
  const size_t close = open == std::string::npos ? open : answer.find('\'', open + 1);
  return close == std::string::npos ? std::string() : answer.substr(open + 1, close - open - 1);
}

}  // namespace testsupport
