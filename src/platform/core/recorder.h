// What a run shows that a test reads back: the core tells the installed recorder as each of
// these happens and keeps nothing of them itself. The headless device installs one; on a real
// device none is installed and nothing is kept.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT style;
    int answer;       // 0 while the box is open
    bool ownerShown;  // false when it came up before its owner window was shown
    HWND owner;
};

class Recorder {
  public:
    virtual ~Recorder() = default;
    // The platform starts afresh (ResetCore): forget what was recorded.
    virtual void Reset() {}
    // The main window was given a caption, the one it had or a new one.
    virtual void MainCaption(const std::string& caption) { (void)caption; }
    // A message box opened; the answer of the innermost box still open follows when it closes.
    virtual void MessageBoxOpened(const MessageBoxRecord& box) { (void)box; }
    virtual void MessageBoxAnswered(int answer) { (void)answer; }
    // The main window's Paint ran; the main loop called IdleAction; a presented frame was held.
    virtual void MainPainted() {}
    virtual void IdleCalled() {}
    virtual void FrameHeld() {}
    // A sequencer command (MCI_OPEN, MCI_PLAY, MCI_CLOSE, ...) was answered: 0 or an MCI error.
    virtual void SequencerCommand(UINT message, const std::string& element, DWORD result) {
        (void)message;
        (void)element;
        (void)result;
    }
};

// The installed recorder, or one that keeps nothing.
Recorder& Records();
// Installs `recorder` (not owned; null for none).
void InstallRecorder(Recorder* recorder);
// Removes `recorder` if it is the one installed (a device that goes takes its recorder along).
void RemoveRecorder(const Recorder* recorder);

}  // namespace platform
