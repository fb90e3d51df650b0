// The MIDI sequencer, seen from inside the platform.
#pragma once

#include "platform/multimedia/multimedia.h"

namespace platform {

// Closes every open sequencer device without recording it (part of ResetSound).
void CloseAllSequencers();
// True while an open sequencer device is playing.
bool SequencerPlaying();
// The code of an open song's background load that failed (a sound font FluidSynth rejects, for
// one), given once; 0 otherwise.
MCIERROR TakeSequencerLoadFailure();

}  // namespace platform
