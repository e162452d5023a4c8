#pragma once
// Named scenes of the UI harness: each builds windows on a fresh harness and
// runs frames; the last frame's picture is the scene's picture. Window issues
// add their scenes to the list in scenes/Scenes.cpp. A scene names the
// screen size that holds its windows.
#include <functional>
#include <string>
#include <vector>

namespace uiharness {

class UiHarness;

struct Scenario {
  std::string name;
  std::string description;
  std::function<void(UiHarness&)> run;
  int width = 640;
  int height = 480;
};

// Every scene, in listing order.
const std::vector<Scenario>& Scenarios();
// The scene of that name, or null.
const Scenario* FindScenario(const std::string& name);

}  // namespace uiharness
