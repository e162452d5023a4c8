#pragma once
// Answers the modal message boxes the composed client raises while a test
// runs, the way a player would: work posted on the main thread, which the
// frames of a box's loop run, records the box up (its text, caption and size,
// and what the test's look finds while it waits) and answers it. Until it
// goes, the work posts itself again each time it runs, so every later box is
// answered too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "shell/Shell.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"

namespace roottest {

class ModalBoxAnswers {
 public:
  struct Box {
    std::string text, caption;
    int width = 0, height = 0;
  };

  explicit ModalBoxAnswers(Client& client, int answer = kAnswerOk)
      : state_(std::make_shared<State>()) {
    state_->answer = answer;
    Arm(client, state_);
  }
  ~ModalBoxAnswers() { state_->armed = false; }
  ModalBoxAnswers(const ModalBoxAnswers&) = delete;
  ModalBoxAnswers& operator=(const ModalBoxAnswers&) = delete;

  // The boxes answered, in order.
  const std::vector<Box>& Boxes() const { return state_->boxes; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Box& box : state_->boxes) texts.push_back(box.text);
    return texts;
  }
  void Clear() { state_->boxes.clear(); }
  // Run while each box waits, before it is answered.
  void WhileUp(std::function<void(const Box&)> look) { state_->look = std::move(look); }

 private:
  struct State {
    bool armed = true;
    int answer = kAnswerOk;
    std::vector<Box> boxes;
    std::function<void(const Box&)> look;
  };

  static void Arm(Client& client, std::shared_ptr<State> state) {
    client.GetShell().mainThread.Post([&client, state] {
      if (!state->armed) return;
      UIWindowMgr& windows = client.WindowManager();
      if (auto* box = dynamic_cast<UIMessageBox*>(windows.GetModalWindow())) {
        Box seen{box->DisplayText(), box->Caption(), box->GetWidth(), box->GetHeight()};
        state->boxes.push_back(seen);
        if (state->look) state->look(seen);
        windows.SetModalResult(state->answer);
      }
      Arm(client, state);
    });
  }

  std::shared_ptr<State> state_;
};

}  // namespace roottest
