#pragma once
// Creation and teardown of the managers of every subsystem, in their fixed
// orders. Creation stops at the first manager that fails and reports it.
#include <string>

#include "shell/ErrorBox.h"

class ManagerChain;
class WebServices;

struct ManagerCreationResult {
  bool ok = true;
  std::string text = "good";  // the failing step's text on failure
};

ManagerCreationResult CreateManagers(ManagerChain& managers,
                                     const ErrorBoxRoute& errorBoxes = ErrorBoxRoute::Or(nullptr));
// Waits for the web requests still pending (their completions run here) between
// the two halves of the teardown.
void DestroyManagers(ManagerChain& managers, WebServices& web);
