// The IBus input context, through libibus loaded when the program starts its
// video (a desktop without IBus has no library to load, and loses nothing).
#include <ibus.h>

#include "platform/LoadedLibrary.h"
#include "platform/ime/InputMethod.h"
#include "platform/ime/MethodLoop.h"

namespace platform {
namespace {

// Each IBus and GObject function this file calls is named once in this list, so a new call needs
// its name added here. The list also covers the functions that manage signals and references, not
// only those that talk to the daemon.
#define TV_IBUS_FUNCTIONS(X)                                                                                   \
  X(ibus_init) X(ibus_get_address) X(ibus_bus_new) X(ibus_bus_is_connected) X(ibus_bus_create_input_context)    \
  X(ibus_input_context_set_capabilities) X(ibus_input_context_focus_in) X(ibus_input_context_focus_out)         \
  X(ibus_input_context_reset) X(ibus_input_context_set_cursor_location)                                       \
  X(ibus_input_context_process_key_event_async) X(ibus_input_context_process_key_event_async_finish)           \
  X(ibus_text_get_text) X(ibus_lookup_table_get_number_of_candidates) X(ibus_lookup_table_get_candidate)       \
  X(ibus_lookup_table_get_cursor_pos) X(ibus_lookup_table_get_page_size) X(g_signal_connect_data)             \
  X(g_signal_handlers_disconnect_matched) X(g_object_unref) X(g_error_free)
TV_LIBRARY_FUNCTIONS(TV_IBUS_FUNCTIONS, LoadIbus, TV_IBUS_FILE)

template <typename F>
void ConnectSignal(gpointer instance, const char* signal, F* handler, gpointer data) {
  // The cast drops the handler's type, so the compiler can't check it against the signal. A
  // handler must take exactly what the signal passes: the instance, the signal's own arguments,
  // then data.
  g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(handler), data, nullptr, GConnectFlags(0));
}

// Caches what the context's signals last told and passes it on as events. The handlers hold this
// object's address as their data, so it must stay where it was made until they are disconnected.
class IbusInputMethod final : public InputMethod {
 public:
  // Takes over one reference each to bus and input, which the destructor drops.
  IbusInputMethod(InputMethodEvents events, std::unique_ptr<MethodLoop> loop, IBusBus* bus, IBusInputContext* input,
                  std::string address)
      : events_(std::move(events)), loop_(std::move(loop)), bus_(bus), input_(input), address_(std::move(address)) {
    ConnectSignal(input_, "commit-text", &OnCommit, this);
    ConnectSignal(input_, "update-preedit-text", &OnUpdatePreedit, this);
    ConnectSignal(input_, "show-preedit-text", &OnShowPreedit, this);
    ConnectSignal(input_, "hide-preedit-text", &OnHidePreedit, this);
    ConnectSignal(input_, "update-lookup-table", &OnUpdateLookupTable, this);
    ConnectSignal(input_, "show-lookup-table", &OnShowLookupTable, this);
    ConnectSignal(input_, "hide-lookup-table", &OnHideLookupTable, this);
    ConnectSignal(bus_, "disconnected", &OnDisconnected, this);
  }

  ~IbusInputMethod() override {
    // Disconnects every handler whose data is this object. It comes before the unrefs because the
    // bus or context may outlive them if something else holds a reference, and a later signal
    // would then reach a destroyed object.
    g_signal_handlers_disconnect_matched(input_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_signal_handlers_disconnect_matched(bus_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    // The references are dropped under the same scope the objects were created in. loop_ is still
    // alive here, as members go after the destructor's body.
    MethodLoop::Scope scope(*loop_);
    g_object_unref(input_);
    g_object_unref(bus_);
  }

  // Signals can be dispatched while this waits for the answer, so preedit, commit and lookup
  // events may reach the program before the function returns.
  bool ProcessKey(const InputMethodKey& key) override {
    if (!connected_) return false;
    // The callback writes into this local through its data pointer, so the function must not
    // return while the call is pending.
    MethodKeyAnswer answer;
    MethodLoop::Scope scope(*loop_);
    ibus_input_context_process_key_event_async(
        input_, key.keyval, key.keycode, key.state, kMethodKeyTimeoutMs, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* a = static_cast<MethodKeyAnswer*>(data);
          GError* error = nullptr;
          a->taken = ibus_input_context_process_key_event_async_finish(reinterpret_cast<IBusInputContext*>(source), result,
                                                                       &error);
          if (error) {
            a->taken = false;
            g_error_free(error);
          }
          // Set last and on the error path too, so a failed call also counts as answered, with the
          // key not taken.
          a->done = true;
        },
        &answer);
    // The call's own timeout ends the wait: its reply, an error or the
    // timeout comes back through the loop.
    loop_->Wait(answer);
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
    // The cached composition is cleared before Pump, so signals dispatched there apply on top of
    // the empty state and are not wiped afterwards.
    preeditVisible_ = false;
    Pump();
  }
  void SetCursorLocation(int x, int y, int width, int height) override {
    if (connected_) ibus_input_context_set_cursor_location(input_, x, y, width, height);
  }
  void Pump() override { loop_->Pump(); }
  bool Connected() const override { return connected_; }
  std::string Address() const override { return address_; }

 private:
  static IbusInputMethod* Self(gpointer data) { return static_cast<IbusInputMethod*>(data); }
  // Copies the string, so the result doesn't depend on the IBusText's lifetime. A null text or a
  // null string gives an empty one.
  static std::string Text(IBusText* text) {
    const gchar* s = text ? ibus_text_get_text(text) : nullptr;
    return s ? std::string(s) : std::string();
  }

  // A hidden pre-edit is told as empty text with cursor 0, while the cached text stays. With "ni"
  // and cursor 2, a hide signal tells ("", 0) and a following show signal tells ("ni", 2) again.
  void TellPreedit() {
    if (events_.preedit) events_.preedit(preeditVisible_ ? preedit_ : std::string(), preeditVisible_ ? cursor_ : 0);
  }
  // A visible table with no candidates is told as closed.
  void TellLookup() {
    if (events_.lookup) events_.lookup(candidates_, selection_, pageSize_, lookupVisible_ && !candidates_.empty());
  }

  static void OnCommit(IBusInputContext*, IBusText* text, gpointer data) {
    IbusInputMethod* self = Self(data);
    // A commit ends the composition it finishes.
    self->preedit_.clear();
    // Forgotten before the commit event goes out, so a later show signal can't bring the committed
    // text back.
    self->preeditVisible_ = false;
    if (self->events_.commit) self->events_.commit(Text(text));
  }
  // The update carries its own visibility, which replaces whatever an earlier show or hide signal
  // set.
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
  // Each update replaces the whole cached list. A null table leaves no candidates, selection 0 and
  // page size 0, and so is told as closed.
  static void OnUpdateLookupTable(IBusInputContext*, IBusLookupTable* table, gboolean visible, gpointer data) {
    IbusInputMethod* self = Self(data);
    self->candidates_.clear();
    const guint count = table ? ibus_lookup_table_get_number_of_candidates(table) : 0;
    for (guint i = 0; i < count; ++i) self->candidates_.push_back(Text(ibus_lookup_table_get_candidate(table, i)));
    // The position counts from the start of the whole table, not of the page, which is what the
    // lookup event's selection means.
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
    // Cleared before the events are told, so a receiver that calls back finds Connected() false
    // and no request goes to the bus. Nothing sets it again: a new connection takes a new object.
    self->connected_ = false;
    self->preedit_.clear();
    self->preeditVisible_ = false;
    self->lookupVisible_ = false;
    TellMethodGone(self->events_);
  }

  InputMethodEvents events_;
  std::unique_ptr<MethodLoop> loop_;
  IBusBus* bus_;
  IBusInputContext* input_;
  std::string address_;
  bool connected_ = true;
  // The show and hide signals carry no content, so the last update is kept here, and likewise the
  // candidates below, to be told again when shown.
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
  // Returns a null pointer that converts to the function's result, so each failing step can give
  // its reason and leave in one statement. A null why is allowed.
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return nullptr;
  };
  if (!LoadIbus()) return fail("the IBus library (" TV_IBUS_FILE ") cannot be loaded");
  // A function-local static runs its initialiser once, so repeated connection attempts don't call
  // ibus_init again. It stands after LoadIbus because the function comes from that library.
  static const bool initialised = [] {
    ibus_init();
    return true;
  }();
  (void)initialised;
  const gchar* address = ibus_get_address();
  if (!address || !*address) return fail("no IBus bus address (no daemon of this session)");
  // Copied at once, since the string belongs to IBus and the object keeps the address for its
  // whole life.
  const std::string found(address);
  std::unique_ptr<MethodLoop> loop = MethodLoop::Make();
  if (!loop) return fail("GLib (" TV_GLIB_FILE ") cannot be loaded");
  IBusBus* bus = nullptr;
  IBusInputContext* input = nullptr;
  bool reached = false;
  {
    // The bus and the context are created within the scope so that their replies and signals
    // arrive through this loop and not through the default main context.
    MethodLoop::Scope scope(*loop);
    bus = ibus_bus_new();
    reached = bus && ibus_bus_is_connected(bus);
    input = reached ? ibus_bus_create_input_context(bus, "tirnavel") : nullptr;
    if (input)
      ibus_input_context_set_capabilities(input, IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_LOOKUP_TABLE | IBUS_CAP_FOCUS);
    // Without a context no object takes over the bus, so its reference is dropped here. On success
    // both references pass to the IbusInputMethod.
    if (!input && bus) g_object_unref(bus);
  }
  if (!input) return fail(reached ? "the IBus daemon gave no input context" : "the IBus daemon cannot be reached");
  return std::make_unique<IbusInputMethod>(std::move(events), std::move(loop), bus, input, found);
}

}  // namespace platform
