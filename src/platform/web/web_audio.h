// The browser's sound output: effects and voices through Web Audio on one channel, songs through
// the page's synthesizer (web_music.h).
#pragma once

#include "platform/multimedia/audio_output.h"

namespace platform::web {

AudioOutput& WebAudio();

}  // namespace platform::web
