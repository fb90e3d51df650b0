// An idle game window for the processor-time measurement: a maximised frame whose idle hook, like
// the game's, always asks to be called again. Runs for the seconds given, then closes itself.
#include <cstdlib>

#include "platform/framework/framework.h"

namespace {

class IdleWindow : public TFrameWindow {
  public:
    explicit IdleWindow(DWORD seconds)
        : TFrameWindow(nullptr, "Kelvane idle"), end_(GetTickCount() + seconds * 1000) {}
    bool IdleAction(long) override {
        // The game's idle hook reads the clock and compares a few values.
        if (static_cast<int32_t>(GetTickCount() - end_) >= 0) {
            CloseWindow(0);
        }
        return true;
    }

  private:
    DWORD end_;
};

class IdleApp : public TApplication {
  public:
    explicit IdleApp(DWORD seconds) : seconds_(seconds) {}
    void InitMainWindow() override {
        nCmdShow = SW_SHOWMAXIMIZED;
        SetMainWindow(new IdleWindow(seconds_));
    }

  private:
    DWORD seconds_;
};

}  // namespace

int OwlMain(int argc, char* argv[]) {
    DWORD seconds = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 15;
    IdleApp app(seconds);
    return app.Run();
}
