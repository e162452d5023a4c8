/*
 * Turns the server's second-password packets into login-mode steps. Both forms of the question run
 * through one function, which maps the server's state number to secondPasswordState, requests
 * state 7 where the login goes on, and quits when no tries are left. The results of the five
 * requests share a second function driven by a table keyed on the packet id. What must last
 * between packets sits in the run state and in the context's failure count.
 */
#include "mode/login/handlers/SecondPasswordHandlers.h"

#include "mode/login/handlers/LoginHandlerKit.h"
#include "mode/router/PacketRouter.h"
#include "network/PacketReader.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"

using namespace loginhandlers;

namespace {

// The fields are read in packet order, and the byte of tries exists only in the newer form. For
// the older form tries is a mere 0 that must not be read as "none left", so case 8 tests newer
// first.
void Ask(PacketReader& in, SecondPasswordContext& c, bool newer) {
  c.state.Login().area.secondPasswordAccount = in.U32();
  const uint32_t value = in.U32();
  const uint16_t state = in.U16();
  const uint8_t tries = newer ? in.U8() : 0;
  LoginRunState& run = c.run;
  // Stores the value and the next step before requesting state 7. The cases that do not call it
  // leave the earlier value in place.
  auto keep = [&](int next) {
    run.secondPasswordValue = value;
    run.secondPasswordState = next;
    c.steps.RequestState(7);
  };
  switch (state) {
    case 0:
      c.windows.DeleteWindow(WindowId::SecondPasswordInput);
      run.secondPasswordState = 0;
      c.steps.RequestState(7);
      break;
    case 1:
      keep(2);
      // State 1 starts the older form's count again, so wrong entries from before it no longer
      // count.
      c.failures = 0;
      break;
    case 2: keep(4); break;
    case 3: keep(3); break;
    case 4: keep(5); break;
    case 5:
    case 6:
      c.windows.DeleteWindow(WindowId::SecondPasswordInput);
      c.steps.RequestState(7);
      Box(c.windows, Msg(c.windows, state == 5 ? 1896 : 1897), 0);
      break;
    case 7:
      run.secondPasswordState = 1;
      c.steps.RequestState(7);
      break;
    case 8:
      c.windows.DeleteWindow(WindowId::SecondPasswordInput);
      if (!newer) {
        c.steps.RequestState(7);
        ++c.failures;
        // The count was raised just above: the first wrong entry shows 3 - 1 = 2 tries left, the
        // second shows 1, and the third gives 0 and quits.
        if (3 - c.failures > 0) {
          Box(c.windows, FillNumbers(Msg(c.windows, 1892), {3 - c.failures}), 0);
        } else {
          Box(c.windows, Msg(c.windows, 1907), 0);
          c.steps.ModeMessage(LoginModeMsg::Quit);
        }
      } else if (tries != 0) {
        c.steps.RequestState(7);
        Box(c.windows, FillNumbers(Msg(c.windows, 1892), {tries}), 0);
      } else {
        Box(c.windows, Msg(c.windows, 3454), 0);
        c.steps.ModeMessage(LoginModeMsg::Quit);
      }
      break;
    case 9:
    case 10:
    case 11:
      Box(c.windows, Msg(c.windows, 3201) + "(" + std::to_string(state) + ")", 0);
      break;
    default:
      break;
  }
}

void OnAsk(PacketReader& in, SecondPasswordContext& c) { Ask(in, c, false); }
void OnAskNewer(PacketReader& in, SecondPasswordContext& c) { Ask(in, c, true); }

// The results of the five requests: each closes its window and shows its message.
void OnResult(PacketReader& in, SecondPasswordContext& c) {
  const uint16_t result = in.U16();
  // The account value follows where the packet has room for it.
  if (in.Has(4)) c.state.Login().area.secondPasswordAccount = in.U32();
  struct Row {
    uint16_t id;
    int window;
    int messages[5];  // results 0-4; 0: nothing
  };
  static const Row kRows[] = {{0x08BB, WindowId::SecondPasswordEdit, {1889, 1898, 1896, 1897, 1893}},
                              {0x08BD, WindowId::SecondPasswordEdit, {1890, 1894, 0, 0, 0}},
                              {0x08BF, WindowId::SecondPasswordInput, {1891, 1895, 1896, 1897, 0}},
                              {0x08C4, WindowId::SecondPasswordInput, {1901, 1902, 0, 0, 0}},
                              {0x08C6, WindowId::SecondPasswordInput, {1903, 1904, 0, 0, 0}}};
  const uint16_t id = in.Id();
  for (const Row& row : kRows) {
    // result > 4 is tested before messages[result] is read, which keeps the index inside the five
    // entries. A 0 entry skips the whole row, so the window stays open as well: 0x08BD with result
    // 2 does nothing.
    if (row.id != id || result > 4 || row.messages[result] == 0) continue;
    c.windows.DeleteWindow(row.window);
    Box(c.windows, Msg(c.windows, row.messages[result]), 0);
    // A result other than 0 requests state 7 again. Result 0 requests nothing, and for 0x08C4 it
    // sets secondPasswordState to 1.
    if (result != 0) c.steps.RequestState(7);
    else if (id == 0x08C4) c.run.secondPasswordState = 1;
  }
}

}  // namespace

void SecondPasswordHandlers::Register(PacketRouter& router) {
  router.Group("second password", context_)
      .On<&OnAsk>(0x08B9)
      .On<&OnAskNewer>(0x0AE9)
      .On<&OnResult>(0x08BB, 0x08BD, 0x08BF, 0x08C4, 0x08C6);
}
