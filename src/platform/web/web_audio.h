// The browser's sound output: effects and voices through Web Audio on one channel. Music waits
// for a synthesizer of the page's own.
#pragma once

#include "platform/multimedia/audio_output.h"

namespace platform::web {

AudioOutput& WebAudio();

}  // namespace platform::web
