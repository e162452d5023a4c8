/*
 * Merges the names that the thirteen ports return from StandIns into one sorted list; the sort
 * must come before unique, which drops only equal neighbours.
 */
#include "shell/Environment.h"

#include <algorithm>

std::vector<std::string> ShellEnvironment::StandIns() const {
  std::vector<std::string> names;
  const Port* ports[] = {&files,   &resources, &tables,     &crashReport, &clientState, &replay, &sound,
                         &network, &windows,   &web,        &navigation,  &managers,    &render};
  for (const Port* port : ports)
    for (std::string& name : port->StandIns()) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}
