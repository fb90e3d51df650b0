// The recorder slot: the core reports to whatever recorder is installed, a silent one by default.
#include "platform/core/recorder.h"

namespace platform {

namespace {
Recorder* installed = nullptr;
}  // namespace

Recorder& Records() {
    static Recorder none;
    return installed != nullptr ? *installed : none;
}

void InstallRecorder(Recorder* recorder) {
    installed = recorder;
}

void RemoveRecorder(const Recorder* recorder) {
    if (installed == recorder) {
        installed = nullptr;
    }
}

}  // namespace platform
