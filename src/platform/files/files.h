// The files the platform and the game read and write by name: reads that no file in their place
// can block or overfill, the lookup of the sounds and music, and the score files' storage, which
// neither a failure, nor a kill, nor a link laid by someone else can make cost a stored table.
// The desktop and test devices use the POSIX implementation (posix_*.cpp); a device on another
// file system gives the same functions the same meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Which symbolic links a name may lead through.
enum class LinkRule {
    Any,         // every link (sounds, music and sound fonts come from shared folders)
    PlayersOwn,  // only links that belong to the player (the effective user): the score files
};

// ---- bounded reads ----------------------------------------------------------------------------

// Reading a file that may turn out to be anything: a FIFO, a device, a link to /dev/zero, a sparse
// file of gigabytes. Every file the game reads by name (score files, WAV and MIDI files, sound
// fonts) is read through here, so that none of them can block the game or fill its memory.
struct BoundedRead {
    enum Status {
        Read,         // `bytes` holds the file's start, all of it unless `cut`
        OpenFailed,   // the name could not be opened (`error` tells why; ENOENT: no such file)
        NotRegular,   // a folder, FIFO, device or socket: nothing is read from it
        TooBig,       // larger than the limit, with `refuseBigger`: nothing is read
        ReadFailed,   // a read failed (`error`); `bytes` holds what arrived before
        LinkRefused,  // the name is a link the rule does not let the read follow: nothing is read
    };
    Status status = OpenFailed;
    int error = 0;
    std::string bytes;
    bool cut = false;  // the file holds more than the limit; only the limit was read
};

// Opens `path` for reading without ever waiting (so a FIFO without a writer does not hold the
// open), accepts only a regular file, and reads at most `limit` bytes from its start. With
// `refuseBigger` a file larger than `limit` is refused unread.
BoundedRead ReadBoundedFile(const char* path, size_t limit, bool refuseBigger = false,
                            LinkRule links = LinkRule::Any);

// Opens `path` as above and gives the descriptor of a regular file, or -1 with errno set (EINVAL
// for a file that is not regular). The descriptor is back in blocking mode.
int OpenRegularFile(const char* path, int flags);

// ---- the data folder --------------------------------------------------------------------------

// Where the sounds and music that the game names by bare file name are read from: the current
// directory first (where the score files live too), then the folder of the installed game.
//
// The installed game's folder of sounds and music: $KELVANE_DATA_DIR when it is set (set but
// empty: no such folder), else the folder the program was built to be installed with.
std::string InstalledDataFolder();

// The path to open for `name`. A bare name is used as it stands when the current directory has
// it, else taken from `dataFolder` when that folder has it; a name with a folder in it, or one
// found in neither place, is used as it stands, so that opening it fails as it would have.
std::string FindDataFile(const char* name, const std::string& dataFolder);
// The same in InstalledDataFolder().
std::string FindDataFile(const char* name);

// ---- storing ----------------------------------------------------------------------------------

// How a store went. `error` is the system's error number of a failure.
struct FileResult {
    enum Status {
        Done,
        LinkRefused,  // the name is a link of another user: nothing was read or written
        Failed,
    };
    Status status = Done;
    int error = 0;
    bool Ok() const { return status == Done; }
};

// The reason of a failure in words, for the player's terminal ("No space left on device").
std::string FailureReason(const FileResult& result);
std::string FailureReason(const BoundedRead& read);

// A file that stores a score file is never larger than this; only this much of any file in its
// place is read or put back.
constexpr size_t kStoredFileLimit = 64 * 1024;

// Replaces the content of `name` with `bytes`, byte for byte, following only the player's own
// links. On failure the file holds what it held before (and a file that did not exist is not left
// behind).
//
// The new content goes to a temporary file beside the file (beside a link's target), which is
// renamed over it once complete; it gets the file's owner and mode first. A file with further hard
// links, one whose owner cannot be given to the new file, or one in a folder that takes no new
// file is rewritten in place instead: all of `bytes` in one write over the old bytes, a flush,
// then the file is cut to its new length, so that a kill at any moment leaves whole content.
// Temporary files left by an earlier write that was killed are removed.
FileResult ReplaceFile(const std::string& name, std::string_view bytes);

// Keeps `bytes` (another file's content) as the new file `name`, which only the player can read
// (mode 0600). Whatever stands under that name, a link included, is removed first, never opened.
FileResult KeepCopy(const std::string& name, std::string_view bytes);

// ---- the folder lock --------------------------------------------------------------------------

// Copies of the game in one folder take turns through a lock on the folder that holds `name`,
// held from the reading of a file there to the end of its writing. A copy waits at most
// kFolderLockWaitMs in all for another one to give the lock back, then goes on without it (the
// other may hang); the wait keeps the window responsive, and a request to end the program ends
// it at once. Either way what follows still runs: a won game is still recorded.
constexpr uint32_t kFolderLockWaitMs = 1000;

class FolderLock {
  public:
    explicit FolderLock(const std::string& name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int folder_ = -1;
};

}  // namespace platform
