#pragma once
// The neutral answers of the ports of world/view/WorldPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include <system_error>

#include "world/view/WorldPorts.h"

class FakeWorldServices : public WorldServices {
 public:
  void ProcessEffects() override {}
  void AttachScene(CWorld* world, CView* view) override { (void)world, (void)view; }
  void AttachMapVideo(CWorld* world, CVideoClipCache* clips) override { (void)world, (void)clips; }
  bool StartThread(std::thread& thread, std::function<void()> body) override {
  try {
    thread = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}
};

// The stand-in services with the answers above for what they leave to the
// composed client: no effect steps, no scene or clips attached, and the
// loader thread a std::thread.
class FakeStandInWorldServices : public StandInWorldServices {
 public:
  void ProcessEffects() override {}
  void AttachScene(CWorld* world, CView* view) override { (void)world, (void)view; }
  void AttachMapVideo(CWorld* world, CVideoClipCache* clips) override { (void)world, (void)clips; }
  bool StartThread(std::thread& thread, std::function<void()> body) override {
    try {
      thread = std::thread(std::move(body));
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }
};
