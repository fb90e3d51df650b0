// The MIDI sequencer, seen from inside the platform.
#pragma once

#include "platform/multimedia/multimedia.h"

namespace platform {

// Closes every open sequencer device without recording it (part of ResetSound).
void CloseAllSequencers();
// True while an open sequencer device is playing.
bool SequencerPlaying();

}  // namespace platform
