#pragma once
// What the window manager reaches inside a few windows of other subsystems,
// and how it makes the windows it opens itself. The window classes implement
// these next to UIWindow (the manager finds the interface on the open window)
// and register their constructors with the manager's WindowRegistry; until a
// class exists its parts are simply absent and the manager's operations that
// need it do nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class UIWindow;
class UIWindowMgr;

// The chat window (id 1): its two input lines, its tab control, its
// whisper-name list and the layout of its input line.
class ChatWindowParts {
 public:
  virtual ~ChatWindowParts() = default;
  // Whether the window is one of the two input lines.
  virtual bool IsInputLine(const UIWindow* window) const = 0;
  virtual UIWindow* TabControl() = 0;
  // The whisper-name list: its names, its position value and the list control.
  virtual std::vector<std::string>& WhisperNames() = 0;
  virtual int32_t& WhisperNamePos() = 0;
  virtual UIWindow* WhisperNameList() = 0;
  // Lays the input line out anew (after chat input was switched on or off).
  virtual void LayoutInputLine() = 0;
  // Writes the chat log files.
  virtual void SaveChatLogs() {}
  // Switches the chat input line on or off (UINewChatWnd::ToggleChatInput).
  virtual void ToggleChatInput() {}
  // The edit control of the input line (null when the window has none).
  virtual UIWindow* InputEdit() { return nullptr; }
  // The group a plain line goes to: 0 all, 1 party, 2 guild, 3 clan.
  virtual int SendGroup() const { return 0; }
};

// The chat-room window (id 28): its log and its report copy (false when
// nothing was saved).
class ChatRoomParts {
 public:
  virtual ~ChatRoomParts() = default;
  virtual bool SaveChatLog() = 0;
  virtual bool SaveReport() = 0;
};

// A whisper window (id 67).
class WhisperWindowParts {
 public:
  virtual ~WhisperWindowParts() = default;
  virtual void SetPartnerName(const std::string& name) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetSecondText(const std::string& text) = 0;
};

// An edit control (window kind 2): its text as the replay restores it.
class EditTextParts {
 public:
  virtual ~EditTextParts() = default;
  virtual void SetText(const std::string& text) = 0;
  // The text as the replay records it.
  virtual std::string EditText() { return {}; }
};

// The key binding window (id 156): it takes the key combinations while open.
class KeyCaptureParts {
 public:
  virtual ~KeyCaptureParts() = default;
  virtual void CaptureKey(int kind, uint32_t key, uint32_t modifier) = 0;
};

// The navigation window (id 203): whether a walk by mouse switches it to its
// compact view (its compact-view check box is checked and it shows its full
// view).
class NavigationWindowParts {
 public:
  virtual ~NavigationWindowParts() = default;
  virtual bool CompactsOnMouseWalk() const = 0;
};

// Windows with drawing of their own in the manager's render pass: the world
// map's overlay (before the window goes on the screen), the basic-info button
// window's composite drawing (instead of its quad) and the roulette's frame
// drawing (after the window's quads).
class WindowDrawParts {
 public:
  virtual ~WindowDrawParts() = default;
  virtual void DrawBeforeScreen() {}
  // True when the window drew itself and needs no screen quad.
  virtual bool DrawComposite() { return false; }
  virtual void DrawAfterQuads() {}
};

// The arguments of a message box.
struct MessageBoxSpec {
  std::string text;
  int buttons = 0;          // the button kind (2: yes and no)
  bool defaultButton = false;
  int countdownMs = 0;
  std::string caption;
  int width = 0;
  int height = 0;
  bool modal = true;  // a box pushed on the stack closes itself
};

// The constructors the manager uses. Each makes the window (constructed and
// adopted by the manager, created, initialised; not yet added to the window
// list) or answers null when its class is not built.
struct WindowConstructors {
  // UIMessageBox, initialised with the box settings (it sizes and places itself; a
  // modal box sets the manager's modal result to the pressed button's id).
  std::function<UIWindow*(UIWindowMgr&, const MessageBoxSpec&)> messageBox;
  // UIMessageBoxAutoreturn, initialised with the text and the value.
  std::function<UIWindow*(UIWindowMgr&, const std::string& text, intptr_t value)> autoReturnBox;
  // UIEmailAddressWnd, constructed only (the manager creates and places it).
  std::function<UIWindow*(UIWindowMgr&)> emailAddressBox;
  // UIWhisperWnd, constructed only (the manager creates it at 280 x 120).
  std::function<UIWindow*(UIWindowMgr&)> whisperWindow;
  // UISubChatHisWnd for a split-off index, constructed only.
  std::function<UIWindow*(UIWindowMgr&, int index)> subChatWindow;
};

// How one window id is made: a row of the window factory. The row finds the
// open window or constructs, creates, places and adds a new one; null when it
// refuses or its class is not built.
struct WindowRow {
  std::function<UIWindow*(UIWindowMgr&, int id)> make;
  // The window keeps a named pointer of its own (GetWindow answers it).
  bool kept = false;
};

// Constructs a window class (operator new and its constructor, with the
// integer argument a few classes take; -1 for the others).
using WindowClassConstructor = std::function<UIWindow*(int argument)>;

// The factory's rows by window id, the window classes by name and the
// constructors of the windows the manager opens itself. Later subsystems
// register here: a class registered by name is made by the factory's table
// row of its id; a row registered by id replaces the table's row.
class WindowRegistry {
 public:
  void Register(int id, WindowRow row) { rows_[id] = std::move(row); }
  const WindowRow* Find(int id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
  }
  void RegisterClass(const std::string& name, WindowClassConstructor construct) {
    classes_[name] = std::move(construct);
  }
  void UnregisterClass(const std::string& name) { classes_.erase(name); }
  const WindowClassConstructor* FindClass(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
  }
  WindowConstructors constructors;

 private:
  std::map<int, WindowRow> rows_;
  std::map<std::string, WindowClassConstructor> classes_;
};
