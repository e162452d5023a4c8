#pragma once
// Creation and teardown of the managers of every subsystem, in their fixed
// orders. Creation stops at the first manager that fails and reports it.
#include <string>

struct ManagerCreationResult {
  bool ok = true;
  std::string text = "good";  // the failing step's text on failure
};

ManagerCreationResult CreateManagers();
void DestroyManagers();
