/*
 * Routes the controls' chat output through one replaceable host object, which sends lines to the
 * window manager unless another is installed.
 */
#include "ui/UICtrlHost.h"

#include "shell/Services.h"

void UICtrlHostServices::PrintChatLine(const char* text, uint32_t colour) {
  Services().SendWindowMgrMsg(1, reinterpret_cast<intptr_t>(text), static_cast<intptr_t>(colour));
}

namespace {
UICtrlHostServices g_default;
UICtrlHostServices* g_host = &g_default;
}  // namespace

UICtrlHostServices& UICtrlHost() { return *g_host; }

UICtrlHostServices* SetUICtrlHost(UICtrlHostServices* host) {
  // The caller keeps ownership of the installed host, which must outlive its use here.
  UICtrlHostServices* previous = g_host;
  g_host = host ? host : &g_default;
  return previous;
}
