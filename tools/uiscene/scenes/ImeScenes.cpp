// The input method's windows: a page of candidates in a row with its page
// arrows (the second of three pages) and the composition window with the
// text being composed.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "state/ClientState.h"
#include "ui/ime/UIImeWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

void ImeWindows(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  UIWindowMgr& m = h.Mgr();
  RegisterImeWindowClasses(m.Registry());
  ui::CandidateMsg shown;
  shown.page = ui::CandidatePageOf(12, 21);
  const char* words[] = {"\xC7\xD1", "\xC7\xD1\xB1\xB9", "\xB1\xB9", "\xC7\xD1\xB1\xDB", "han",
                         "\xC7\xD1\xB0\xA1", "\xC7\xD1\xB8\xB6\xC0\xBD", "\xC7\xD1\xB3\xB2", "\xC7\xD1\xB0\xE8"};
  for (int i = 0; i < shown.page.count; ++i) shown.texts[size_t(i)] = words[i];
  if (UIWindow* candidates = m.MakeWindow(WindowId::Candidate)) {
    candidates->SendMsg(nullptr, WindowMsg::CandidateText, reinterpret_cast<intptr_t>(&shown));
    // The window grows from the corner it was made at; the scene keeps it on the screen.
    candidates->Move(640 - candidates->GetWidth(), 480 - candidates->GetHeight());
  }
  // The platform's input method composes a word for the focused edit.
  h.Keyboard().language.compositionText = "\xC7\xD1\xB1\xB9\xBE\xEE";
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
