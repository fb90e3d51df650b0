// Resetting and shutting down the sound channel, the memory blocks and the sequencer.
#include "platform/core/core.h"
#include "platform/multimedia/global_memory.h"
#include "platform/headless/sound_records.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/multimedia/sequencer.h"
#include "platform/multimedia/sound_channel.h"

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
