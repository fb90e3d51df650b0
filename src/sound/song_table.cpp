// The six songs of the background music, their play times and their titles.
#include "sound/sound.h"

const char* const songFiles[6] = {"A.MID", "2.MID", "BNEW.MID", "8.MID", "1.MID", "5.MID"};

// The end of a MIDI file is not noticed: a song is changed when its time from this table is up.
const int16_t songSeconds[6] = {365, 530, 215, 928, 180, 475};

const char* const songTitles[6] = {
    "Bach - fugue",
    "Bach - trio sonata no. 1 in f-",
    "Bach - another fugue",
    "Beethoven - Moonlight Sonata",
    "Brahms - Hungarian Dance no. 1",
    "Liszt - Hungarian Rhapsodie no. 2",
};
