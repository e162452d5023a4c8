#pragma once
// Creation and teardown of the managers of every subsystem, in their fixed
// orders. Creation stops at the first manager that fails and reports it.
#include <string>
#include <string_view>

#include "shell/ErrorBox.h"

class ManagerChain;
class WebServices;

struct ManagerCreationResult {
  bool ok = true;
  std::string text = "good";  // the failing step's text on failure
};

// The box text of a manager whose maker failed, as the program has always
// shown it: the maker's name with the making step after it.
std::string MakerFailureText(std::string_view maker);

ManagerCreationResult CreateManagers(ManagerChain& managers,
                                     const ErrorBoxRoute& errorBoxes = ErrorBoxRoute::Or(nullptr));
// Waits for the web requests still pending (their completions run here) between
// the two halves of the teardown.
void DestroyManagers(ManagerChain& managers, WebServices& web);
