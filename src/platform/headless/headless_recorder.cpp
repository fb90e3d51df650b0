// The headless device's records of a run.
#include "platform/headless/headless_recorder.h"

#include "platform/headless/sound_records.h"

namespace platform {

void HeadlessRecorder::Reset() {
    captions_.clear();
    boxes_.clear();
    openBoxes_.clear();
    paints_ = idleCalls_ = framesHeld_ = 0;
}

void HeadlessRecorder::MainCaption(const std::string& caption) {
    // Setting the caption the window has already adds none.
    if (captions_.empty() || captions_.back() != caption) {
        captions_.push_back(caption);
    }
}

void HeadlessRecorder::MessageBoxOpened(const MessageBoxRecord& box) {
    // Recorded as it opens (a test's dry handler can see which box waits), answered as it closes.
    openBoxes_.push_back(boxes_.size());
    boxes_.push_back(box);
}

void HeadlessRecorder::MessageBoxAnswered(int answer) {
    if (!openBoxes_.empty()) {
        boxes_[openBoxes_.back()].answer = answer;
        openBoxes_.pop_back();
    }
}

void HeadlessRecorder::SequencerCommand(UINT message, const std::string& element, DWORD result) {
    RecordMciCommand(headless::MciRecord{message, element, result, clock_});
}

}  // namespace platform
