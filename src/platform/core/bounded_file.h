// Reading a file that may turn out to be anything: a FIFO, a device, a link to /dev/zero, a sparse
// file of gigabytes. Every file the game reads by name (score files, WAV and MIDI files, sound
// fonts) is read through here, so that none of them can block the game or fill its memory.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct BoundedRead {
    enum Status {
        Read,        // `bytes` holds the file's start, all of it unless `cut`
        OpenFailed,  // the name could not be opened (`error` tells why; ENOENT: no such file)
        NotRegular,  // a folder, FIFO, device or socket: nothing is read from it
        TooBig,      // larger than the limit, with `refuseBigger`: nothing is read
        ReadFailed,  // a read failed (`error`); `bytes` holds what arrived before
    };
    Status status = OpenFailed;
    int error = 0;
    std::string bytes;
    bool cut = false;  // the file holds more than the limit; only the limit was read
};

// Opens `path` for reading without ever waiting (O_NONBLOCK, so a FIFO without a writer does not
// hold the open), accepts only a regular file, and reads at most `limit` bytes from its start.
// With `refuseBigger` a file larger than `limit` is refused unread. `extraFlags` are added to the
// open (O_NOFOLLOW, for instance).
BoundedRead ReadBoundedFile(const char* path, size_t limit, bool refuseBigger = false,
                            int extraFlags = 0);

// Opens `path` as above and gives the descriptor of a regular file, or -1 with errno set (EINVAL
// for a file that is not regular). The descriptor is back in blocking mode.
int OpenRegularFile(const char* path, int flags);

}  // namespace platform
