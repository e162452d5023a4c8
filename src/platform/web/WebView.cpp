#include "platform/web/WebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/LoadedLibrary.h"
#include "platform/web/PageWindowErrors.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"

// Declared here rather than through <gdk/gdkx.h>, which brings Xlib's macros.
extern "C" GdkWindow* gdk_x11_window_foreign_new_for_display(GdkDisplay* display, unsigned long window);
extern "C" void* gdk_x11_display_get_xdisplay(GdkDisplay* display);

namespace platform {
namespace {

// WebKitGTK is loaded when the first page window is asked for; GTK, GDK,
// GLib and libsoup come with it and are reached through its handle. The
// functions used are these pointers, set once by LoadWebKitFunctions.
#define TV_WEBKIT_FUNCTIONS(X)                                                                                      \
  X(gtk_disable_setlocale) X(gtk_init_check) X(gdk_set_allowed_backends) X(g_main_context_iteration)               \
  X(g_signal_connect_data) X(g_signal_handlers_disconnect_matched) X(g_object_unref) X(gtk_window_new)            \
  X(gtk_window_set_title) X(gtk_window_set_default_size) X(gtk_window_resize) X(gtk_window_move)                   \
  X(gtk_window_set_gravity)                                                                                         \
  X(gtk_window_get_size) X(gtk_box_new) X(gtk_box_pack_start) X(gtk_container_add) X(gtk_entry_new)              \
  X(gtk_entry_get_text) X(gtk_entry_set_text) X(gtk_entry_set_max_length) X(gtk_widget_show) X(gtk_widget_hide)   \
  X(gtk_widget_destroy) X(gtk_widget_get_allocated_width) X(gtk_widget_get_allocated_height)                       \
  X(gtk_widget_get_preferred_height) X(gtk_widget_get_visible) X(gtk_widget_realize) X(gtk_widget_get_window)      \
  X(gtk_widget_get_mapped) X(gdk_display_get_default) X(gdk_x11_window_foreign_new_for_display)                     \
  X(gdk_x11_display_get_xdisplay) X(g_type_name)                                                                    \
  X(gdk_window_set_transient_for) X(gdk_window_get_origin) X(gdk_window_get_width) X(gdk_window_get_height)        \
  X(webkit_web_context_new_ephemeral) X(webkit_web_context_set_sandbox_enabled)                                     \
  X(webkit_web_context_get_sandbox_enabled) X(webkit_web_view_new_with_context) X(webkit_web_view_load_uri)              \
  X(webkit_web_view_get_uri) X(webkit_web_view_get_settings) X(webkit_web_view_stop_loading)                       \
  X(webkit_web_view_is_loading) X(webkit_settings_set_allow_file_access_from_file_urls)                            \
  X(webkit_settings_set_allow_universal_access_from_file_urls)                                                     \
  X(webkit_settings_set_javascript_can_open_windows_automatically)                                                 \
  X(webkit_settings_set_hardware_acceleration_policy) X(webkit_settings_set_enable_developer_extras)               \
  X(webkit_policy_decision_ignore) X(webkit_policy_decision_use) X(webkit_navigation_policy_decision_get_navigation_action) \
  X(webkit_navigation_action_get_request) X(webkit_uri_request_get_uri) X(webkit_response_policy_decision_get_request) \
  X(webkit_response_policy_decision_get_response) X(webkit_response_policy_decision_is_mime_type_supported)      \
  X(webkit_uri_response_get_http_headers) X(soup_message_headers_get_one) X(webkit_download_cancel)               \
  X(webkit_download_get_request) X(webkit_download_get_web_view) X(webkit_file_chooser_request_cancel)            \
  X(webkit_permission_request_deny)

TV_LIBRARY_FUNCTIONS(TV_WEBKIT_FUNCTIONS, LoadWebKitFunctions, TV_WEBKIT_FILE)

// The longest address the address bar takes (the game's own limit).
constexpr int kAddressBarLimit = 512;
// Events handled by one Pump at most, so that a busy page cannot hold the frame.
constexpr int kPumpLimit = 200;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool HasControlCharacters(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Frames may be empty without being web pages.
bool IsFrameAddress(std::string_view address) {
  return IsWebPageAddress(address) || address == "about:blank" || address == "about:srcdoc";
}

template <typename T>
T* As(void* object) {
  return static_cast<T*>(object);
}

void Connect(void* instance, const char* signal, GCallback callback, void* data) {
  g_signal_connect_data(instance, signal, callback, data, nullptr, GConnectFlags(0));
}

}  // namespace

bool IsWebPageAddress(std::string_view address) {
  if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://")) return false;
  return !HasControlCharacters(address);
}

struct WebViewHost::Impl {
  WebKitWebContext* context = nullptr;
  std::vector<WebView::Impl*> views;
  std::vector<std::string> refusedDownloads;
  const WebViewParent* parent = nullptr;
};

struct WebView::Impl {
  WebViewHost::Impl* host = nullptr;
  GtkWidget* window = nullptr;
  GtkWidget* box = nullptr;
  GtkWidget* entry = nullptr;
  WebKitWebView* view = nullptr;
  GdkWindow* foreignParent = nullptr;
  bool addressBar = false;
  int askedWidth = 0, askedHeight = 0;
  // The window size last asked for (a configure event of another size is the user's).
  int windowWidth = 0, windowHeight = 0;
  std::optional<std::pair<int, int>> userResize;
  std::string committed;
  std::string answered;
  std::function<bool(const std::string&)> isAnswer;
  std::vector<std::string> newWindows;
  std::vector<std::string> refused;
  bool closeRequested = false;

  // The window went without the owner (another client destroyed its X
  // window, and GTK the widgets with it): nothing of it is touched again.
  bool Gone() const { return window == nullptr; }
  void Refuse(const std::string& address) {
    std::fprintf(stderr, "web page: refused %s\n", LogText(address.substr(0, 200), kCodePageUtf8).c_str());
    refused.push_back(address);
  }
  int BarHeight() const {
    if (!addressBar || Gone()) return 0;
    int height = gtk_widget_get_allocated_height(entry);
    if (height <= 1) {
      int minimum = 0, natural = 0;
      gtk_widget_get_preferred_height(entry, &minimum, &natural);
      height = natural;
    }
    return height + 4;
  }
  void ApplySize() {
    if (Gone()) return;
    windowWidth = std::max(askedWidth, 1);
    windowHeight = std::max(askedHeight + BarHeight(), 1);
    gtk_window_resize(As<GtkWindow>(window), windowWidth, windowHeight);
  }
  void StackAboveParent() {
    if (Gone() || !host || !host->parent || host->parent->x11Window == 0 || foreignParent) return;
    gtk_widget_realize(window);
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* own = gtk_widget_get_window(window);
    if (!display || !own) return;
    foreignParent = gdk_x11_window_foreign_new_for_display(display, static_cast<unsigned long>(host->parent->x11Window));
    if (foreignParent) gdk_window_set_transient_for(own, foreignParent);
  }
};

namespace {

// --- signal handlers (GTK's main context, on the thread that pumps it)

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  As<WebView::Impl>(data)->closeRequested = true;
  return TRUE;  // the owner destroys the window
}

void Disconnect(WebView::Impl& v) {
  for (void* instance : {static_cast<void*>(v.window), static_cast<void*>(v.view), static_cast<void*>(v.entry)})
    g_signal_handlers_disconnect_matched(instance, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, &v);
}

// The window is being destroyed, and the owner did not ask for it (its own
// destruction disconnects this first): the X window was destroyed from
// outside, and GTK destroys the widgets with it. The view forgets them and
// tells the owner, as when the user closes the window.
void OnDestroyedFromOutside(GtkWidget*, gpointer data) {
  WebView::Impl& v = *As<WebView::Impl>(data);
  Disconnect(v);
  v.window = v.box = v.entry = nullptr;
  v.view = nullptr;
  v.closeRequested = true;
}

gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
  WebView::Impl& v = *As<WebView::Impl>(data);
  if (event->width != v.windowWidth || event->height != v.windowHeight) {
    v.windowWidth = event->width;
    v.windowHeight = event->height;
    v.userResize = std::make_pair(event->width, std::max(event->height - v.BarHeight(), 0));
  }
  return FALSE;
}

void OnClose(WebKitWebView*, gpointer data) { As<WebView::Impl>(data)->closeRequested = true; }

// The page's web process ended (killed, crashed, out of memory): nothing of
// the page is left to show, and the window closes as when the page closes it.
void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  As<WebView::Impl>(data)->closeRequested = true;
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(view);
  As<WebView::Impl>(data)->committed = uri ? uri : "";
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  WebView::Impl& v = *As<WebView::Impl>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION || type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(As<WebKitNavigationPolicyDecision>(decision));
    WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    const std::string address = uri ? uri : "";
    if (v.isAnswer && v.isAnswer(address)) {
      // The game's own address: the page's answer, which is not loaded.
      v.answered = address;
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // No window of WebKit's own: the owner opens one of its page windows.
      if (IsWebPageAddress(address)) v.newWindows.push_back(address);
      else v.Refuse(address);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (!IsFrameAddress(address)) {
      v.Refuse(address);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = As<WebKitResponsePolicyDecision>(decision);
    WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
    SoupMessageHeaders* headers = answer ? webkit_uri_response_get_http_headers(answer) : nullptr;
    const char* disposition = headers ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
    const bool attachment = disposition && StartsWithNoCase(disposition, "attachment");
    // What WebKit cannot show would be a download: none is made.
    if (attachment || !webkit_response_policy_decision_is_mime_type_supported(response)) {
      v.Refuse(uri ? uri : "");
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  return FALSE;
}

gboolean OnContextMenu(WebKitWebView*, gpointer, GdkEvent*, gpointer, gpointer) { return TRUE; }
gboolean OnScriptDialog(WebKitWebView*, gpointer, gpointer) { return TRUE; }

gboolean OnFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
  As<WebView::Impl>(data)->Refuse("file chooser");
  webkit_file_chooser_request_cancel(request);
  return TRUE;
}

gboolean OnPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

void OnAddressEntered(GtkEntry* entry, gpointer data) {
  WebView::Impl& v = *As<WebView::Impl>(data);
  std::string address = gtk_entry_get_text(entry);
  if (address.size() > size_t(kAddressBarLimit)) address.resize(kAddressBarLimit);
  if (IsWebPageAddress(address)) webkit_web_view_load_uri(v.view, address.c_str());
  else v.Refuse(address);
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  WebViewHost::Impl& host = *As<WebViewHost::Impl>(data);
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  const std::string address = uri ? uri : "";
  host.refusedDownloads.push_back(address);
  WebKitWebView* from = webkit_download_get_web_view(download);
  for (WebView::Impl* v : host.views)
    if (from && v->view == from) v->Refuse(address);
  webkit_download_cancel(download);
}

// GTK takes over the process's locale when it starts unless told not to; the
// program keeps the C locale for its own number formatting.
bool StartGtk(const WebViewParent& parent, std::string* why) {
  static bool tried = false, started = false;
  if (tried) {
    if (!started && why) *why = "GTK could not open a display";
    return started;
  }
  tried = true;
  // No accessibility bus is looked for (there is none in tests and servers).
  setenv("NO_AT_BRIDGE", "1", 0);
  gtk_disable_setlocale();
  // The page windows stand on the game window's display.
  if (parent.x11Window != 0) gdk_set_allowed_backends("x11");
  int argc = 0;
  char** argv = nullptr;
  started = gtk_init_check(&argc, &argv) != FALSE;
  if (!started && why) *why = "GTK could not open a display";
  // On X, a page window destroyed from outside must not end the program
  // through GTK's answer to the requests that still name it.
  GdkDisplay* display = started ? gdk_display_get_default() : nullptr;
  if (display && std::strcmp(G_OBJECT_TYPE_NAME(display), "GdkX11Display") == 0)
    LetPassRefusalsOfGoneWindows(gdk_x11_display_get_xdisplay(display),
                                 LibraryFunction(LoadLibraryFile(TV_WEBKIT_FILE), "XSetErrorHandler"));
  return started;
}

// WebKit runs its sandbox with bubblewrap from its own fixed place; a
// sandbox that cannot start would take every page down with it (or leave
// pages unconfined), so bubblewrap is tried once first: a namespace of its
// own must be made here.
bool SandboxCanStart(std::string* why) {
  static const std::string failure = [] {
    constexpr const char* kBwrap = "/usr/bin/bwrap";
    if (::access(kBwrap, X_OK) != 0) return std::string("WebKit's sandbox needs bubblewrap (") + kBwrap + "), which is not installed";
    if (std::getenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"))
      return std::string("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS is set: pages are not hosted outside WebKit's sandbox");
    const char* args[] = {kBwrap, "--ro-bind", "/", "/", "--unshare-all", "--die-with-parent", "--", "/bin/true", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, kBwrap, &actions, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return std::string("WebKit's sandbox cannot start here (bubblewrap cannot make namespaces)");
    return std::string();
  }();
  if (!failure.empty() && why) *why = failure;
  return failure.empty();
}

}  // namespace

std::unique_ptr<WebViewHost> WebViewHost::Start(const WebViewParent& parent, std::string* why) {
  if (!LoadWebKitFunctions()) {
    if (why) *why = std::string(TV_WEBKIT_FILE) + " cannot be loaded";
    return nullptr;
  }
  if (!StartGtk(parent, why)) return nullptr;
  std::unique_ptr<WebViewHost> host(new WebViewHost());
  host->impl_ = std::make_unique<Impl>();
  host->parent_ = parent;
  host->impl_->parent = &host->parent_;
  // The pages run in WebKit's sandbox (bubblewrap: namespaces of their own,
  // no folder of the player's): it is set before the first view starts a web
  // process, and pages are not hosted where it cannot start.
  if (!SandboxCanStart(why)) return nullptr;
  host->impl_->context = webkit_web_context_new_ephemeral();
  if (!host->impl_->context) {
    if (why) *why = "WebKit made no web context";
    return nullptr;
  }
  webkit_web_context_set_sandbox_enabled(host->impl_->context, TRUE);
  if (!webkit_web_context_get_sandbox_enabled(host->impl_->context)) {
    if (why) *why = "WebKit's sandbox could not be turned on";
    g_object_unref(host->impl_->context);
    host->impl_->context = nullptr;
    return nullptr;
  }
  Connect(host->impl_->context, "download-started", G_CALLBACK(OnDownloadStarted), host->impl_.get());
  return host;
}

WebViewHost::~WebViewHost() {
  if (!impl_ || !impl_->context) return;
  g_signal_handlers_disconnect_matched(impl_->context, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, impl_.get());
  for (WebView::Impl* v : impl_->views) v->host = nullptr;
  g_object_unref(impl_->context);
  Pump();
}

void WebViewHost::SetParent(const WebViewParent& parent) { parent_ = parent; }

const std::vector<std::string>& WebViewHost::RefusedDownloads() const { return impl_->refusedDownloads; }

bool WebViewHost::Sandboxed() const {
  return impl_ && impl_->context && webkit_web_context_get_sandbox_enabled(impl_->context);
}

void WebViewHost::Pump() {
  for (int i = 0; i < kPumpLimit && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

std::unique_ptr<WebView> WebViewHost::MakeView(const std::string& title, int width, int height) {
  auto v = std::make_unique<WebView::Impl>();
  v->host = impl_.get();
  v->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!v->window) return nullptr;
  gtk_window_set_title(As<GtkWindow>(v->window), title.c_str());
  v->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  v->entry = gtk_entry_new();
  gtk_entry_set_max_length(As<GtkEntry>(v->entry), kAddressBarLimit);
  v->view = As<WebKitWebView>(webkit_web_view_new_with_context(impl_->context));
  if (!v->box || !v->entry || !v->view) {
    gtk_widget_destroy(v->window);
    return nullptr;
  }
  WebKitSettings* settings = webkit_web_view_get_settings(v->view);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // The game draws with the GPU itself; pages are drawn in software.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  gtk_box_pack_start(As<GtkBox>(v->box), v->entry, FALSE, FALSE, 2);
  gtk_box_pack_start(As<GtkBox>(v->box), As<GtkWidget>(v->view), TRUE, TRUE, 0);
  gtk_container_add(As<GtkContainer>(v->window), v->box);
  gtk_widget_show(v->box);
  gtk_widget_show(As<GtkWidget>(v->view));
  gtk_widget_hide(v->entry);

  WebView::Impl* data = v.get();
  Connect(v->window, "delete-event", G_CALLBACK(OnDeleteEvent), data);
  Connect(v->window, "configure-event", G_CALLBACK(OnConfigure), data);
  Connect(v->window, "destroy", G_CALLBACK(OnDestroyedFromOutside), data);
  Connect(v->view, "close", G_CALLBACK(OnClose), data);
  Connect(v->view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), data);
  Connect(v->view, "load-changed", G_CALLBACK(OnLoadChanged), data);
  Connect(v->view, "decide-policy", G_CALLBACK(OnDecidePolicy), data);
  Connect(v->view, "context-menu", G_CALLBACK(OnContextMenu), data);
  Connect(v->view, "script-dialog", G_CALLBACK(OnScriptDialog), data);
  Connect(v->view, "run-file-chooser", G_CALLBACK(OnFileChooser), data);
  Connect(v->view, "permission-request", G_CALLBACK(OnPermission), data);
  Connect(v->entry, "activate", G_CALLBACK(OnAddressEntered), data);

  v->askedWidth = std::max(width, 1);
  v->askedHeight = std::max(height, 1);
  v->windowWidth = v->askedWidth;
  v->windowHeight = v->askedHeight;
  gtk_window_set_default_size(As<GtkWindow>(v->window), v->windowWidth, v->windowHeight);
  v->StackAboveParent();
  impl_->views.push_back(v.get());
  return std::unique_ptr<WebView>(new WebView(std::move(v)));
}

WebView::WebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebView::~WebView() {
  Impl& v = *impl_;
  if (v.host) v.host->views.erase(std::remove(v.host->views.begin(), v.host->views.end(), &v), v.host->views.end());
  if (!v.Gone()) {
    Disconnect(v);
    webkit_web_view_stop_loading(v.view);
    gtk_widget_destroy(v.window);
  }
  if (v.foreignParent) g_object_unref(v.foreignParent);
}

bool WebView::Load(const std::string& address) {
  if (!IsWebPageAddress(address)) {
    impl_->Refuse(address);
    return false;
  }
  if (impl_->Gone()) return false;
  // The page of before is no longer the current one, nor its answer.
  impl_->answered.clear();
  impl_->committed.clear();
  webkit_web_view_load_uri(impl_->view, address.c_str());
  return true;
}

void WebView::Show(bool show) {
  if (impl_->Gone()) return;
  if (show) {
    impl_->StackAboveParent();
    gtk_widget_show(impl_->window);
  } else {
    gtk_widget_hide(impl_->window);
  }
}

bool WebView::IsShown() const { return !impl_->Gone() && gtk_widget_get_visible(impl_->window) != FALSE; }

void WebView::Place(int x, int y) {
  if (impl_->Gone()) return;
  // The point is where the page's window itself stands (its client area),
  // as the game's own client area is given: a window manager's frame goes
  // around it, not in front of it, or the page would stand a title bar lower.
  gtk_window_set_gravity(As<GtkWindow>(impl_->window), GDK_GRAVITY_STATIC);
  gtk_window_move(As<GtkWindow>(impl_->window), x, y);
}

void WebView::SetPageSize(int width, int height) {
  impl_->askedWidth = std::max(width, 1);
  impl_->askedHeight = std::max(height, 1);
  impl_->userResize.reset();
  impl_->ApplySize();
}

int WebView::PageWidth() const {
  if (impl_->Gone()) return impl_->askedWidth;
  const int width = gtk_widget_get_mapped(As<GtkWidget>(impl_->view)) ? gtk_widget_get_allocated_width(As<GtkWidget>(impl_->view)) : 0;
  return width > 1 ? width : impl_->askedWidth;
}

int WebView::PageHeight() const {
  if (impl_->Gone()) return impl_->askedHeight;
  const int height =
      gtk_widget_get_mapped(As<GtkWidget>(impl_->view)) ? gtk_widget_get_allocated_height(As<GtkWidget>(impl_->view)) : 0;
  return height > 1 ? height : impl_->askedHeight;
}

Rect WebView::WindowRect() const {
  if (impl_->Gone()) return {};
  GdkWindow* own = gtk_widget_get_mapped(impl_->window) ? gtk_widget_get_window(impl_->window) : nullptr;
  if (!own) return {};
  int x = 0, y = 0;
  gdk_window_get_origin(own, &x, &y);
  return {x, y, x + gdk_window_get_width(own), y + gdk_window_get_height(own)};
}

void WebView::ShowAddressBar(bool show) {
  if (impl_->addressBar == show) return;
  impl_->addressBar = show;
  if (impl_->Gone()) return;
  if (show) gtk_widget_show(impl_->entry);
  else gtk_widget_hide(impl_->entry);
  impl_->ApplySize();
}

int WebView::AddressBarHeight() const { return impl_->BarHeight(); }

void WebView::SetAddressText(const std::string& text) {
  if (!impl_->Gone()) gtk_entry_set_text(As<GtkEntry>(impl_->entry), text.c_str());
}

std::string WebView::AddressText() const {
  if (impl_->Gone()) return "";
  const char* text = gtk_entry_get_text(As<GtkEntry>(impl_->entry));
  return text ? text : "";
}

std::string WebView::CurrentAddress() const {
  return impl_->answered.empty() ? impl_->committed : impl_->answered;
}

bool WebView::IsLoading() const { return !impl_->Gone() && webkit_web_view_is_loading(impl_->view) != FALSE; }

void WebView::SetAnswerFilter(std::function<bool(const std::string&)> isAnswer) { impl_->isAnswer = std::move(isAnswer); }

std::vector<std::string> WebView::TakeNewWindowRequests() {
  std::vector<std::string> taken;
  taken.swap(impl_->newWindows);
  return taken;
}

bool WebView::TakeCloseRequest() {
  const bool requested = impl_->closeRequested;
  impl_->closeRequested = false;
  return requested;
}

std::optional<std::pair<int, int>> WebView::TakeUserResize() {
  std::optional<std::pair<int, int>> taken;
  taken.swap(impl_->userResize);
  return taken;
}

const std::vector<std::string>& WebView::Refused() const { return impl_->refused; }

}  // namespace platform
