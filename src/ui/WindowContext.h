#pragma once
// What a window (and the window system's helpers such as the mark-up codec)
// receives from the manager that makes it: 2D drawing, the UI resources, the
// text services, read access to the client state, a sink for commands that
// become packets, the chat output, sound and the clock. Windows reach nothing
// else; the composition root fills one context for the window system and
// tests fill their own. The ports grow with the windows that need them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CClientState;

namespace platform {
class Clock;
}

namespace ui {

// The base of the window system's ports: which subsystems an implementation
// stands in for (empty when it is the real one).
class WindowPort {
 public:
  virtual ~WindowPort() = default;
  virtual std::vector<std::string> StandIns() const { return {}; }
};

// 2D drawing on the screen (the window manager's drawing of bitmaps and boxes).
class Drawing2D : public WindowPort {
 public:
  virtual void DrawBitmap(int x, int y, const std::string& name) = 0;
  virtual void FillRect(int left, int top, int right, int bottom, uint32_t argb) = 0;
};

// The UI resources: the art path of a name and the size of a bitmap.
class UiResources : public WindowPort {
 public:
  virtual std::string GetUIPath(const std::string& name) = 0;
  virtual bool GetBitmapSize(const std::string& name, int* width, int* height) = 0;
};

// Text measuring in the fonts of the windows.
class TextServices : public WindowPort {
 public:
  virtual int TextWidth(std::string_view text, int fontHeight) = 0;
};

// Commands of the windows that become packets to the server.
class CommandSink : public WindowPort {
 public:
  virtual void Send(const uint8_t* data, size_t length) = 0;
};

// The chat output of the window manager (a line in a COLORREF colour).
class ChatOutput : public WindowPort {
 public:
  virtual void PrintChatLine(const char* text, uint32_t colour) = 0;
};

// The sounds of the windows (button clicks and others).
class SoundPlayer : public WindowPort {
 public:
  virtual void PlayWave(std::string_view name) = 0;
};

struct WindowContext {
  Drawing2D& drawing;
  UiResources& resources;
  TextServices& text;
  const CClientState& state;
  CommandSink& commands;
  ChatOutput& chat;
  SoundPlayer& sound;
  platform::Clock& clock;

  // The subsystems some port still stands in for, each named once, sorted.
  std::vector<std::string> StandIns() const;
};

// Stand-ins: draw nothing, know no resource, measure nothing, send nothing.
class StandInDrawing2D : public Drawing2D {
 public:
  std::vector<std::string> StandIns() const override { return {"window manager"}; }
  void DrawBitmap(int, int, const std::string&) override {}
  void FillRect(int, int, int, int, uint32_t) override {}
};

class StandInUiResources : public UiResources {
 public:
  std::vector<std::string> StandIns() const override { return {"window manager"}; }
  std::string GetUIPath(const std::string& name) override { return name; }
  bool GetBitmapSize(const std::string&, int*, int*) override { return false; }
};

class StandInTextServices : public TextServices {
 public:
  std::vector<std::string> StandIns() const override { return {"window manager"}; }
  int TextWidth(std::string_view, int) override { return 0; }
};

class StandInCommandSink : public CommandSink {
 public:
  std::vector<std::string> StandIns() const override { return {"network"}; }
  void Send(const uint8_t*, size_t) override {}
};

class StandInChatOutput : public ChatOutput {
 public:
  std::vector<std::string> StandIns() const override { return {"window manager"}; }
  void PrintChatLine(const char*, uint32_t) override {}
};

class StandInSoundPlayer : public SoundPlayer {
 public:
  std::vector<std::string> StandIns() const override { return {"sound"}; }
  void PlayWave(std::string_view) override {}
};

}  // namespace ui
