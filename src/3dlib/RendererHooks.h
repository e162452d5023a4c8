#pragma once
// What the renderer asks of the subsystems above it: the player's state, the
// world's background flag and map property 19, and the effects option. The
// owner of the render objects fills in the answers (RenderObjects::queries);
// empty ones answer a world without a player and effects shown.
#include <functional>
#include <mutex>
#include <utility>

struct RendererQueries {
  // The world's player object exists and the first value of its state record is 3.
  std::function<bool()> isPlayerInState3;
  // The world's background flag (CWorld::BackgroundFlag) is 1.
  std::function<bool()> worldBackgroundFlag;
  // The current map has property 19 (the side-score overlay).
  std::function<bool()> isWorldProperty19Set;
  // The user option that shows effects (option 8).
  std::function<bool()> effectsOption;

  bool PlayerInState3() const { return isPlayerInState3 && isPlayerInState3(); }
  bool WorldBackgroundFlag() const { return worldBackgroundFlag && worldBackgroundFlag(); }
  bool WorldProperty19() const { return isWorldProperty19Set && isWorldProperty19Set(); }
  bool EffectsOption() const { return !effectsOption || effectsOption(); }
};

// What runs when a frame's draw lists are cleared (the effects free the effects
// deleted during the frame). The render objects hold one; their renderers run
// it. Setting returns the previous hook.
class FrameEndHook {
 public:
  std::function<void()> Set(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(hook_, std::move(hook));
  }
  void Run() {
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hook = hook_;
    }
    if (hook) hook();
  }

 private:
  std::mutex mutex_;
  std::function<void()> hook_;
};
