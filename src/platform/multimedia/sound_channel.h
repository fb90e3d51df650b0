// The one sound channel, seen from inside the platform.
#pragma once

#include <string>

namespace platform {

// True while a sound started by sndPlaySound is still playing (on the headless device: until its
// length has passed on the virtual clock).
bool SoundPlaying();
// The name of the sound playing ("<memory>" for an image, "<default>" for the default sound),
// empty when the channel is silent.
std::string PlayingSoundName();
// Cuts off the sound playing and forgets it.
void StopSoundChannel();

}  // namespace platform
