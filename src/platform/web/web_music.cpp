// The browser's songs. The sequencer has checked the file; its bytes go to the page, where one
// FluidSynth synthesizer in an AudioWorklet (made once, with the sound font) plays them.
#include "platform/web/web_music.h"

#include "platform/files/files.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_music_bridge.h"

namespace platform::web {

namespace {

// The sequencer refuses larger songs at open; the file may have changed since.
constexpr size_t kLargestSong = 4u * 1024 * 1024;

MCIERROR ToMciError(int result) {
    switch (result) {
        case kKvMusicOk:
            return 0;
        case kKvMusicNoSynthesizer:
            return MCIERR_SEQ_NOMIDIPRESENT;
        case kKvMusicNoSoundFont:
            return MCIERR_NO_SOUND_FONT;
        case kKvMusicFontDamaged:
            return MCIERR_SOUND_FONT_DAMAGED;
        case kKvMusicSongDamaged:
            return MCIERR_MIDI_DAMAGED;
        default:
            return MCIERR_PLAY_FAILED;
    }
}

}  // namespace

MCIERROR LoadWebSong(const std::string& path, double gain) {
    const BoundedRead read = ReadBoundedFile(path.c_str(), kLargestSong, true);
    if (read.status != BoundedRead::Read)
        return MCIERR_FILE_READ;
    return ToMciError(kv_music_load(reinterpret_cast<const uint8_t*>(read.bytes.data()),
                                    static_cast<int>(read.bytes.size()), gain));
}

MCIERROR StartWebSong() {
    return ToMciError(kv_music_start());
}

bool WebSongPlaying() {
    return kv_music_playing() != 0;
}

bool WebSongWaiting() {
    return kv_music_waiting() != 0;
}

std::optional<uint32_t> TakeWebSongHeard() {
    const double heard = kv_music_heard();
    if (heard < 0)
        return std::nullopt;
    return PageTick(heard);
}

MCIERROR TakeWebSongFailure() {
    return ToMciError(kv_music_failure());
}

MCIERROR UnloadWebSong() {
    return ToMciError(kv_music_unload());
}

}  // namespace platform::web
