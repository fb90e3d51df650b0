// The effect and voice switches, and the voices, which are played from their files every time.
#include "sound/sound.h"

SoundSwitches soundSwitches;

const char* const effectFiles[2] = {"squish.wav", "pop.wav"};

void PlayVoice(const char* fileName, UINT mode) {
    if (voicesOn == 0) {
        return;
    }
    // No SND_NODEFAULT: a missing voice file gives the platform's default sound.
    sndPlaySound(fileName, mode);
}
