// What the headless device keeps of a run for the tests to read: the captions, the message boxes
// with their answers, paints, idle calls and held frames, as the core reports them; sequencer
// commands join the sound records (sound_records.h), which the sound's reset forgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/recorder.h"
#include "platform/headless/headless.h"

namespace platform {

class HeadlessRecorder : public Recorder {
  public:
    explicit HeadlessRecorder(const uint32_t& clock) : clock_(clock) {}

    void Reset() override;
    void MainCaption(const std::string& caption) override;
    void MessageBoxOpened(const MessageBoxRecord& box) override;
    void MessageBoxAnswered(int answer) override;
    void MainPainted() override { ++paints_; }
    void IdleCalled() override { ++idleCalls_; }
    void FrameHeld() override { ++framesHeld_; }
    void SequencerCommand(UINT message, const std::string& element, DWORD result) override;

    const std::vector<std::string>& Captions() const { return captions_; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
    int Paints() const { return paints_; }
    int IdleCalls() const { return idleCalls_; }
    int FramesHeld() const { return framesHeld_; }

  private:
    const uint32_t& clock_;
    std::vector<std::string> captions_;
    std::vector<MessageBoxRecord> boxes_;
    std::vector<size_t> openBoxes_;  // the boxes still open, innermost last
    int paints_ = 0;
    int idleCalls_ = 0;
    int framesHeld_ = 0;
};

}  // namespace platform
