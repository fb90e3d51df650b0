// Resetting and shutting down the sound channel, the memory blocks and the sequencer.
#include "platform/core/core.h"
#include "platform/core/device.h"
#include "platform/multimedia/audio_output.h"
#include "platform/multimedia/global_memory.h"
#include "platform/multimedia/sequencer.h"
#include "platform/multimedia/sound_channel.h"

namespace platform {

void ResetSound() {
    StopSoundChannel();
    CloseAllSequencers();
    FreeAllGlobalBlocks();
    CurrentDevice().Audio().Reset();
}

void ShutdownSound() {
    ResetSound();
    CurrentDevice().Audio().Close();
}

}  // namespace platform
