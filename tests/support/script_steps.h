// Whole runs of the game on the headless device, driven by a script of steps.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/headless/headless.h"
#include "window/main_window.h"

namespace support {

// The steps of a script. While a run is on, each step runs when the input queued so far has been
// handled (the script ran dry); it may look at pixels and state and queue more input. When the
// last step has run and queued nothing, the main window is asked to close, which ends the run.
class ScriptSteps {
  public:
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    size_t Count() const { return steps_.size(); }
    size_t StepsRun() const { return next_; }

    // Runs `app` with the steps as its script; its exit code.
    int RunWith(TApplication& app) {
        headless::SetScriptDryHandler([this] { RunDry(); });
        const int result = app.Run();
        headless::SetScriptDryHandler(nullptr);
        return result;
    }

  private:
    void RunDry() {
        while (next_ < steps_.size()) {
            steps_[next_++]();
            if (headless::PendingInput() > 0) {
                return;
            }
        }
        if (!closing_) {
            closing_ = true;
            headless::CloseRequest();
        }
    }

    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    bool closing_ = false;
};

// The application as the program runs it, with a hook that runs once the main window is built,
// before it is shown.
class HookedApp : public TMyApp {
  public:
    explicit HookedApp(std::function<void()> afterInit) : afterInit_(std::move(afterInit)) {}
    void InitMainWindow() override {
        TMyApp::InitMainWindow();
        if (afterInit_) {
            afterInit_();
        }
    }

  private:
    std::function<void()> afterInit_;
};

}  // namespace support
