// The headless device's records of sounds and sequencer commands (read with headless::Sounds()
// and headless::MciCommands()).
#pragma once

#include "platform/headless/headless.h"

namespace platform {

void RecordSound(const headless::SoundRecord& record);
void RecordMciCommand(const headless::MciRecord& record);
void ClearSoundRecords();

}  // namespace platform
