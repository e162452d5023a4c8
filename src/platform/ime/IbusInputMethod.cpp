// The IBus input context, through libibus loaded when the program starts its
// video (a desktop without IBus has no library to load, and loses nothing).
#include <ibus.h>

#include <cstdio>

#include "platform/LoadedLibrary.h"
#include "platform/ime/InputMethod.h"

namespace platform {
namespace {

#define TV_IBUS_FUNCTIONS(X)                                                                                   \
  X(ibus_init) X(ibus_get_address) X(ibus_bus_new) X(ibus_bus_is_connected) X(ibus_bus_create_input_context)    \
  X(ibus_input_context_set_capabilities) X(ibus_input_context_focus_in) X(ibus_input_context_focus_out)         \
  X(ibus_input_context_reset) X(ibus_input_context_set_cursor_location)                                       \
  X(ibus_input_context_process_key_event_async) X(ibus_input_context_process_key_event_async_finish)           \
  X(ibus_text_get_text) X(ibus_lookup_table_get_number_of_candidates) X(ibus_lookup_table_get_candidate)       \
  X(ibus_lookup_table_get_cursor_pos) X(ibus_lookup_table_get_page_size) X(g_main_context_new)                 \
  X(g_main_context_unref) X(g_main_context_iteration) X(g_main_context_push_thread_default)                     \
  X(g_main_context_pop_thread_default) X(g_signal_connect_data) X(g_signal_handlers_disconnect_matched)         \
  X(g_object_unref) X(g_error_free)
TV_LIBRARY_FUNCTIONS(TV_IBUS_FUNCTIONS, LoadIbus, TV_IBUS_FILE)

// How long a key waits for the method's answer: a local daemon answers in
// well under a millisecond; one that hangs must not stop the frame.
constexpr int kKeyTimeoutMs = 150;

template <typename F>
void Connect(gpointer instance, const char* signal, F* handler, gpointer data) {
  g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(handler), data, nullptr, GConnectFlags(0));
}

class IbusInputMethod final : public InputMethod {
 public:
  IbusInputMethod(InputMethodEvents events, GMainContext* context, IBusBus* bus, IBusInputContext* input,
                  std::string address)
      : events_(std::move(events)), context_(context), bus_(bus), input_(input), address_(std::move(address)) {
    Connect(input_, "commit-text", &OnCommit, this);
    Connect(input_, "update-preedit-text", &OnUpdatePreedit, this);
    Connect(input_, "show-preedit-text", &OnShowPreedit, this);
    Connect(input_, "hide-preedit-text", &OnHidePreedit, this);
    Connect(input_, "update-lookup-table", &OnUpdateLookupTable, this);
    Connect(input_, "show-lookup-table", &OnShowLookupTable, this);
    Connect(input_, "hide-lookup-table", &OnHideLookupTable, this);
    Connect(bus_, "disconnected", &OnDisconnected, this);
  }

  ~IbusInputMethod() override {
    g_signal_handlers_disconnect_matched(input_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_signal_handlers_disconnect_matched(bus_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_main_context_push_thread_default(context_);
    g_object_unref(input_);
    g_object_unref(bus_);
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  bool ProcessKey(const InputMethodKey& key) override {
    if (!connected_) return false;
    struct Answer {
      bool done = false;
      bool taken = false;
    } answer;
    g_main_context_push_thread_default(context_);
    ibus_input_context_process_key_event_async(
        input_, key.keyval, key.keycode, key.state, kKeyTimeoutMs, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* a = static_cast<Answer*>(data);
          GError* error = nullptr;
          a->taken = ibus_input_context_process_key_event_async_finish(reinterpret_cast<IBusInputContext*>(source), result,
                                                                       &error);
          if (error) {
            a->taken = false;
            g_error_free(error);
          }
          a->done = true;
        },
        &answer);
    // The call's own timeout ends the wait: its reply, an error or the
    // timeout comes back through this context.
    while (!answer.done) g_main_context_iteration(context_, TRUE);
    g_main_context_pop_thread_default(context_);
    return answer.taken;
  }

  void FocusIn() override {
    if (connected_) ibus_input_context_focus_in(input_);
    Pump();
  }
  void FocusOut() override {
    if (connected_) ibus_input_context_focus_out(input_);
    Pump();
  }
  void Reset() override {
    if (connected_) ibus_input_context_reset(input_);
    preedit_.clear();
    preeditVisible_ = false;
    Pump();
  }
  void SetCursorLocation(int x, int y, int width, int height) override {
    if (connected_) ibus_input_context_set_cursor_location(input_, x, y, width, height);
  }
  void Pump() override {
    g_main_context_push_thread_default(context_);
    for (int i = 0; i < 256 && g_main_context_iteration(context_, FALSE); ++i) {
    }
    g_main_context_pop_thread_default(context_);
  }
  bool Connected() const override { return connected_; }
  std::string Address() const override { return address_; }

 private:
  static IbusInputMethod* Self(gpointer data) { return static_cast<IbusInputMethod*>(data); }
  static std::string Text(IBusText* text) {
    const gchar* s = text ? ibus_text_get_text(text) : nullptr;
    return s ? std::string(s) : std::string();
  }

  void TellPreedit() {
    if (events_.preedit) events_.preedit(preeditVisible_ ? preedit_ : std::string(), preeditVisible_ ? cursor_ : 0);
  }
  void TellLookup() {
    if (events_.lookup) events_.lookup(candidates_, selection_, pageSize_, lookupVisible_ && !candidates_.empty());
  }

  static void OnCommit(IBusInputContext*, IBusText* text, gpointer data) {
    IbusInputMethod* self = Self(data);
    // A commit ends the composition it finishes.
    self->preedit_.clear();
    self->preeditVisible_ = false;
    if (self->events_.commit) self->events_.commit(Text(text));
  }
  static void OnUpdatePreedit(IBusInputContext*, IBusText* text, guint cursor, gboolean visible, gpointer data) {
    IbusInputMethod* self = Self(data);
    self->preedit_ = Text(text);
    self->cursor_ = static_cast<int>(cursor);
    self->preeditVisible_ = visible;
    self->TellPreedit();
  }
  static void OnShowPreedit(IBusInputContext*, gpointer data) {
    Self(data)->preeditVisible_ = true;
    Self(data)->TellPreedit();
  }
  static void OnHidePreedit(IBusInputContext*, gpointer data) {
    Self(data)->preeditVisible_ = false;
    Self(data)->TellPreedit();
  }
  static void OnUpdateLookupTable(IBusInputContext*, IBusLookupTable* table, gboolean visible, gpointer data) {
    IbusInputMethod* self = Self(data);
    self->candidates_.clear();
    const guint count = table ? ibus_lookup_table_get_number_of_candidates(table) : 0;
    for (guint i = 0; i < count; ++i) self->candidates_.push_back(Text(ibus_lookup_table_get_candidate(table, i)));
    self->selection_ = table ? static_cast<int>(ibus_lookup_table_get_cursor_pos(table)) : 0;
    self->pageSize_ = table ? static_cast<int>(ibus_lookup_table_get_page_size(table)) : 0;
    self->lookupVisible_ = visible;
    self->TellLookup();
  }
  static void OnShowLookupTable(IBusInputContext*, gpointer data) {
    Self(data)->lookupVisible_ = true;
    Self(data)->TellLookup();
  }
  static void OnHideLookupTable(IBusInputContext*, gpointer data) {
    Self(data)->lookupVisible_ = false;
    Self(data)->TellLookup();
  }
  static void OnDisconnected(IBusBus*, gpointer data) {
    IbusInputMethod* self = Self(data);
    self->connected_ = false;
    std::fprintf(stderr, "tirnavel: the input method's bus went away; typing goes on without it\n");
    // Whatever was being composed is gone with the method.
    self->preedit_.clear();
    self->preeditVisible_ = false;
    self->TellPreedit();
    self->lookupVisible_ = false;
    self->TellLookup();
  }

  InputMethodEvents events_;
  GMainContext* context_;
  IBusBus* bus_;
  IBusInputContext* input_;
  std::string address_;
  bool connected_ = true;
  std::string preedit_;
  int cursor_ = 0;
  bool preeditVisible_ = false;
  std::vector<std::string> candidates_;
  int selection_ = 0;
  int pageSize_ = 0;
  bool lookupVisible_ = false;
};

}  // namespace

std::unique_ptr<InputMethod> InputMethod::ConnectIbus(InputMethodEvents events, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return nullptr;
  };
  if (!LoadIbus()) return fail("the IBus library (" TV_IBUS_FILE ") cannot be loaded");
  static const bool initialised = [] {
    ibus_init();
    return true;
  }();
  (void)initialised;
  const gchar* address = ibus_get_address();
  if (!address || !*address) return fail("no IBus bus address (no daemon of this session)");
  const std::string found(address);
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  IBusBus* bus = ibus_bus_new();
  const bool reached = bus && ibus_bus_is_connected(bus);
  IBusInputContext* input = reached ? ibus_bus_create_input_context(bus, "tirnavel") : nullptr;
  if (input)
    ibus_input_context_set_capabilities(input, IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_LOOKUP_TABLE | IBUS_CAP_FOCUS);
  g_main_context_pop_thread_default(context);
  if (!input) {
    if (bus) g_object_unref(bus);
    g_main_context_unref(context);
    return fail(reached ? "the IBus daemon gave no input context" : "the IBus daemon cannot be reached");
  }
  return std::make_unique<IbusInputMethod>(std::move(events), context, bus, input, found);
}

}  // namespace platform
