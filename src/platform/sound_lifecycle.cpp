// Resetting and shutting down the sound channel, the memory blocks and the sequencer.
#include "platform/core/core.h"
#include "platform/global_memory.h"
#include "platform/headless/sound_records.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sequencer.h"
#include "platform/sound_channel.h"

namespace platform {

void ResetSound() {
    StopSoundChannel();
    CloseAllSequencers();
    FreeAllGlobalBlocks();
    ClearSoundRecords();
}

void ShutdownSound() {
    ResetSound();
    sdl::CloseAudio();
}

}  // namespace platform
