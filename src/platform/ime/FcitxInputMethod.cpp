// The Fcitx 5 input context, over the session bus through GDBus (libgio,
// loaded when the program starts its video: a desktop without Fcitx loses
// nothing). The context asks to draw the input panel itself, so the pre-edit
// and the candidates come here instead of to Fcitx's own windows.
#include <gio/gio.h>

#include <cstring>

#include "platform/LoadedLibrary.h"
#include "platform/ime/FcitxPanel.h"
#include "platform/ime/InputMethod.h"
#include "platform/ime/MethodLoop.h"

namespace platform {
namespace {

#define TV_GIO_FUNCTIONS(X)                                                                                      \
  X(g_dbus_address_get_for_bus_sync) X(g_dbus_connection_new_for_address_sync) X(g_dbus_connection_call)          \
  X(g_dbus_connection_call_finish) X(g_dbus_connection_call_sync) X(g_dbus_connection_signal_subscribe)           \
  X(g_dbus_connection_signal_unsubscribe) X(g_dbus_connection_close_sync) X(g_variant_new) X(g_variant_get)       \
  X(g_variant_is_of_type) X(g_variant_unref) X(g_variant_type_checked_) X(g_variant_n_children)                    \
  X(g_variant_get_child_value) X(g_variant_get_child) X(g_variant_builder_init) X(g_variant_builder_add)          \
  X(g_variant_ref_sink) X(g_signal_connect_data) X(g_signal_handlers_disconnect_matched) X(g_object_unref)    \
  X(g_error_free) X(g_free)
TV_LIBRARY_FUNCTIONS(TV_GIO_FUNCTIONS, LoadGio, TV_GIO_FILE)

// The names the daemon owns on the session bus (the second one is the one a
// sandboxed program reaches), its input-method object and its interfaces.
constexpr const char* kNames[] = {"org.fcitx.Fcitx5", "org.freedesktop.portal.Fcitx"};
constexpr const char* kMethodPath = "/org/freedesktop/portal/inputmethod";
constexpr const char* kMethodInterface = "org.fcitx.Fcitx.InputMethod1";
constexpr const char* kContextInterface = "org.fcitx.Fcitx.InputContext1";
// How long setting up the context may wait for each answer.
constexpr int kSetUpTimeoutMs = 2000;
// The context's capabilities: the pre-edit in the program (as segments with
// their formats) and the input panel drawn by the program.
constexpr guint64 kCapabilityPreedit = 1ull << 1;
constexpr guint64 kCapabilityFormattedPreedit = 1ull << 4;
constexpr guint64 kCapabilityClientSideInputPanel = 1ull << 39;
// Fcitx reads X key codes: the kernel's plus 8.
constexpr uint32_t kXKeycodeOffset = 8;

// The texts of an a(si) (pre-edit segments with their formats) or the second
// strings of an a(ss) (candidates after their labels).
std::vector<std::string> Texts(GVariant* array, int stringIndex) {
  std::vector<std::string> texts;
  const gsize count = g_variant_n_children(array);
  for (gsize i = 0; i < count; ++i) {
    GVariant* item = g_variant_get_child_value(array, i);
    const gchar* text = nullptr;
    if (stringIndex == 0) {
      gint32 format = 0;
      g_variant_get(item, "(&si)", &text, &format);
    } else {
      const gchar* label = nullptr;
      g_variant_get(item, "(&s&s)", &label, &text);
    }
    texts.emplace_back(text ? text : "");
    g_variant_unref(item);
  }
  return texts;
}

class FcitxInputMethod final : public InputMethod {
 public:
  FcitxInputMethod(InputMethodEvents events, std::unique_ptr<MethodLoop> loop, GDBusConnection* bus,
                   std::string owner, std::string path, std::string address)
      : events_(std::move(events)),
        panel_(events_),
        loop_(std::move(loop)),
        bus_(bus),
        owner_(std::move(owner)),
        path_(std::move(path)),
        address_(std::move(address)) {
    MethodLoop::Scope scope(*loop_);
    contextSignals_ = g_dbus_connection_signal_subscribe(bus_, owner_.c_str(), kContextInterface, nullptr,
                                                          path_.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                          &OnContextSignal, this, nullptr);
    ownerSignals_ = g_dbus_connection_signal_subscribe(
        bus_, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
        owner_.c_str(), G_DBUS_SIGNAL_FLAGS_NONE, &OnOwnerChanged, this, nullptr);
    g_signal_connect_data(bus_, "closed", reinterpret_cast<GCallback>(&OnClosed), this, nullptr, GConnectFlags(0));
  }

  ~FcitxInputMethod() override {
    g_signal_handlers_disconnect_matched(bus_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    MethodLoop::Scope scope(*loop_);
    g_dbus_connection_signal_unsubscribe(bus_, contextSignals_);
    g_dbus_connection_signal_unsubscribe(bus_, ownerSignals_);
    // The daemon drops the context with the connection.
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }

  bool ProcessKey(const InputMethodKey& key) override {
    if (!connected_) return false;
    MethodKeyAnswer answer;
    MethodLoop::Scope scope(*loop_);
    const bool release = (key.state & kImeReleaseMask) != 0;
    const uint32_t keycode = key.keycode ? key.keycode + kXKeycodeOffset : 0;
    g_dbus_connection_call(
        bus_, owner_.c_str(), path_.c_str(), kContextInterface, "ProcessKeyEvent",
        g_variant_new("(uuubu)", key.keyval, keycode, key.state & ~kImeReleaseMask, gboolean(release), 0u),
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kMethodKeyTimeoutMs, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* a = static_cast<MethodKeyAnswer*>(data);
          GError* error = nullptr;
          if (GVariant* reply = g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(source), result,
                                                              &error)) {
            gboolean taken = FALSE;
            g_variant_get(reply, "(b)", &taken);
            a->taken = taken;
            g_variant_unref(reply);
          }
          if (error) g_error_free(error);
          a->done = true;
        },
        &answer);
    // The call's own timeout ends the wait: its reply, an error or the
    // timeout comes back through the loop, after the signals the key made.
    loop_->Wait(answer);
    return answer.taken;
  }

  void FocusIn() override {
    Tell("FocusIn", nullptr);
    Pump();
  }
  void FocusOut() override {
    Tell("FocusOut", nullptr);
    Pump();
  }
  void Reset() override {
    Tell("Reset", nullptr);
    Pump();
  }
  void SetCursorLocation(int x, int y, int width, int height) override {
    Tell("SetCursorRect", g_variant_new("(iiii)", x, y, width, height));
  }
  void Pump() override { loop_->Pump(); }
  bool Connected() const override { return connected_; }
  std::string Address() const override { return address_; }

 private:
  static FcitxInputMethod* Self(gpointer data) { return static_cast<FcitxInputMethod*>(data); }

  // A call whose answer nobody waits for.
  void Tell(const char* method, GVariant* parameters) {
    if (!connected_) {
      if (parameters) g_variant_unref(g_variant_ref_sink(parameters));
      return;
    }
    MethodLoop::Scope scope(*loop_);
    g_dbus_connection_call(bus_, owner_.c_str(), path_.c_str(), kContextInterface, method, parameters, nullptr,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, kMethodKeyTimeoutMs, nullptr, nullptr, nullptr);
  }

  // A signal whose parameters are not of the interface's types is not read.
  static bool Typed(GVariant* parameters, const char* type) {
    return parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE(type));
  }

  static void OnContextSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                              GVariant* parameters, gpointer data) {
    FcitxInputMethod* self = Self(data);
    if (std::strcmp(signal, "CommitString") == 0 && Typed(parameters, "(s)")) {
      const gchar* text = nullptr;
      g_variant_get(parameters, "(&s)", &text);
      self->panel_.Commit(text ? text : "");
    } else if (std::strcmp(signal, "UpdateFormattedPreedit") == 0 && Typed(parameters, "(a(si)i)")) {
      GVariant* segments = g_variant_get_child_value(parameters, 0);
      gint32 cursor = 0;
      g_variant_get_child(parameters, 1, "i", &cursor);
      self->panel_.Preedit(Texts(segments, 0), cursor);
      g_variant_unref(segments);
    } else if (std::strcmp(signal, "UpdateClientSideUI") == 0 && Typed(parameters, "(a(si)ia(si)a(si)a(ss)iibb)")) {
      // Of the panel: its own pre-edit and its hint lines are left out (the
      // pre-edit comes through UpdateFormattedPreedit), and so are the
      // layout and whether a page follows (the list ends with the last page
      // seen); its candidates, their selection and whether pages come
      // before them are read.
      GVariant* candidates = g_variant_get_child_value(parameters, 4);
      gint32 index = 0;
      gboolean hasPrevious = FALSE;
      g_variant_get_child(parameters, 5, "i", &index);
      g_variant_get_child(parameters, 7, "b", &hasPrevious);
      self->panel_.Page(Texts(candidates, 1), index, hasPrevious);
      g_variant_unref(candidates);
    } else if (std::strcmp(signal, "ForwardKey") == 0 && Typed(parameters, "(uub)")) {
      guint32 keyval = 0, state = 0;
      gboolean release = FALSE;
      g_variant_get(parameters, "(uub)", &keyval, &state, &release);
      self->panel_.Forward(keyval, state, release);
    }
  }

  static void OnOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                             GVariant* parameters, gpointer data) {
    if (!Typed(parameters, "(sss)")) return;
    const gchar *name = nullptr, *before = nullptr, *after = nullptr;
    g_variant_get(parameters, "(&s&s&s)", &name, &before, &after);
    if (after && *after) return;
    Self(data)->Gone();
  }
  static void OnClosed(GDBusConnection*, gboolean, GError*, gpointer data) { Self(data)->Gone(); }

  void Gone() {
    if (!connected_) return;
    connected_ = false;
    TellMethodGone(events_);
  }

  InputMethodEvents events_;
  FcitxPanel panel_;
  std::unique_ptr<MethodLoop> loop_;
  GDBusConnection* bus_;
  // The daemon's unique name on the bus (the calls go to it, the signals
  // come from it) and the context's object.
  std::string owner_, path_;
  std::string address_;
  guint contextSignals_ = 0, ownerSignals_ = 0;
  bool connected_ = true;
};

}  // namespace

std::unique_ptr<InputMethod> InputMethod::ConnectFcitx(InputMethodEvents events, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return nullptr;
  };
  if (!LoadGio()) return fail("GIO (" TV_GIO_FILE ") cannot be loaded");
  GError* error = nullptr;
  gchar* found = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (error) g_error_free(error);
  if (!found) return fail("no session bus for Fcitx 5");
  const std::string address(found);
  g_free(found);
  std::unique_ptr<MethodLoop> loop = MethodLoop::Make();
  if (!loop) return fail("GLib (" TV_GLIB_FILE ") cannot be loaded");
  MethodLoop::Scope scope(*loop);
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  if (!bus) return fail("the session bus cannot be reached for Fcitx 5");
  struct Release {
    GDBusConnection* bus;
    ~Release() {
      if (bus) g_object_unref(bus);
    }
  } release{bus};
  auto call = [&](const char* destination, const char* path, const char* interface, const char* method,
                  GVariant* parameters, const char* replyType) {
    return g_dbus_connection_call_sync(bus, destination, path, interface, method, parameters,
                                       replyType ? G_VARIANT_TYPE(replyType) : nullptr,
                                       G_DBUS_CALL_FLAGS_NO_AUTO_START, kSetUpTimeoutMs, nullptr, nullptr);
  };
  // The daemon that owns the name now: asking for the owner starts nothing
  // (the name's service file would start a daemon the desktop does not run).
  std::string owner;
  for (const char* candidate : kNames) {
    if (GVariant* reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "GetNameOwner", g_variant_new("(s)", candidate), "(s)")) {
      const gchar* unique = nullptr;
      g_variant_get(reply, "(&s)", &unique);
      owner = unique ? unique : "";
      g_variant_unref(reply);
      break;
    }
  }
  if (owner.empty()) return fail("no Fcitx 5 daemon on the session bus");
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a(ss)"));
  g_variant_builder_add(&hints, "(ss)", "program", "tirnavel");
  GVariant* made = call(owner.c_str(), kMethodPath, kMethodInterface, "CreateInputContext",
                        g_variant_new("(a(ss))", &hints), "(oay)");
  if (!made) return fail("the Fcitx 5 daemon gave no input context");
  const gchar* path = nullptr;
  g_variant_get_child(made, 0, "&o", &path);
  const std::string context(path ? path : "");
  g_variant_unref(made);
  if (GVariant* set = call(owner.c_str(), context.c_str(), kContextInterface, "SetCapability",
                           g_variant_new("(t)", kCapabilityPreedit | kCapabilityFormattedPreedit |
                                                    kCapabilityClientSideInputPanel),
                           nullptr))
    g_variant_unref(set);
  else
    return fail("the Fcitx 5 daemon did not take the input context's capabilities");
  release.bus = nullptr;
  return std::make_unique<FcitxInputMethod>(std::move(events), std::move(loop), bus, owner, context, address);
}

}  // namespace platform
