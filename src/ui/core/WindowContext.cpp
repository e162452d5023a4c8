#include "ui/core/WindowContext.h"

#include <algorithm>

namespace ui {

std::vector<std::string> WindowContext::StandIns() const {
  std::vector<std::string> names;
  const WindowPort* ports[] = {&resources, &text, &commands, &chat, &sound, &screen, &mode, &replay, &keyboard};
  for (const WindowPort* port : ports)
    for (std::string& name : port->StandIns()) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  // std::unique drops only neighbouring repeats, so the sort must come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace ui
