// Why a file could not be read or stored, in words for the player's terminal.
#include <cstring>

#include "platform/files/files.h"

namespace platform {

namespace {
// Turns the status of a store or a bounded read into words, leaving system failures to strerror
// with the saved error number.
constexpr const char* kOthersLink = "a symbolic link of another user, not followed";
}  // namespace

std::string FailureReason(const FileResult& result) {
    switch (result.status) {
        case FileResult::Done:
            return "stored";
        case FileResult::LinkRefused:
            return kOthersLink;
        case FileResult::Failed:
            break;
    }
    return std::strerror(result.error);
}

std::string FailureReason(const BoundedRead& read) {
    switch (read.status) {
        case BoundedRead::Read:
            // A read can succeed and still be cut: without refuseBigger, ReadBoundedFile keeps the
            // first limit bytes and sets cut. That is worded like TooBig, so the player sees one
            // reason for both.
            return read.cut ? "longer than a file of its kind" : "read";
        case BoundedRead::NotRegular:
            return "not a regular file";
        case BoundedRead::TooBig:
            return "longer than a file of its kind";
        case BoundedRead::LinkRefused:
            return kOthersLink;
        case BoundedRead::OpenFailed:
        case BoundedRead::ReadFailed:
            break;
    }
    return std::strerror(read.error);
}

}  // namespace platform
