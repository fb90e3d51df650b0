// A fresh folder of one test's own: scores, sounds and songs written by one test never reach
// another.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "source_tree.h"

namespace support {

// Makes /tmp/kelvane-<tag>-XXXXXX (under the system's temporary folder); empty when it cannot.
inline std::filesystem::path MakeTempFolder(const std::string& tag) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / ("kelvane-" + tag + "-XXXXXX")).string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// A fresh folder that is the current folder while the object lives; the previous current folder
// comes back and the folder with all in it is removed when it goes.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& tag) {
        std::error_code error;
        previous_ = std::filesystem::current_path(error);
        path_ = MakeTempFolder(tag);
        if (!path_.empty()) {
            std::filesystem::current_path(path_, error);
            if (error) {
                std::filesystem::remove_all(path_, error);
                path_.clear();
            }
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, error);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Whether the folder was made and entered.
    bool Made() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }

    // Copies in the sound and music files that lie beside the real program.
    void CopyAssets() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(SourcePath("assets"), error)) {
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename(), error);
        }
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace support
