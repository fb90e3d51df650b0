// The headless device's sound and sequencer records.
#include "platform/headless/sound_records.h"

namespace {

// The static inside the function is built on first use, so a record can be added even while other
// files' statics are being initialised.
std::vector<headless::SoundRecord>& SoundLog() {
    static std::vector<headless::SoundRecord> log;
    return log;
}
std::vector<headless::MciRecord>& MciLog() {
    static std::vector<headless::MciRecord> log;
    return log;
}

}  // namespace

namespace headless {

// The list belongs to the program, not to a device, and lasts until ClearSoundRecords empties it.
const std::vector<SoundRecord>& Sounds() {
    return SoundLog();
}
const std::vector<MciRecord>& MciCommands() {
    return MciLog();
}

}  // namespace headless

namespace platform {

void RecordSound(const headless::SoundRecord& record) {
    SoundLog().push_back(record);
}
void RecordMciCommand(const headless::MciRecord& record) {
    MciLog().push_back(record);
}
void ClearSoundRecords() {
    // Both logs are emptied together.
    SoundLog().clear();
    MciLog().clear();
}

}  // namespace platform
