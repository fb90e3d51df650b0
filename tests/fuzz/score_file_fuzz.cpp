// Score files are the one thing the game reads that a player (or a damaged disk) can put anything
// into. Whatever a level's file holds, a finished game leaves behind a valid file that holds
// exactly the top ten the rules give, and a file that was not a score file is reported once.
//
// The input's first two bytes are the game's points (16 bits, as the window keeps them); the rest
// is the file as the game finds it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "robustness/top_ten_model.h"

namespace {

const char* const kFileName = "p41score.med";

std::string ReadFile(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }
}

int CountBoxes(const char* text) {
    int count = 0;
    for (const auto& box : headless::MessageBoxes()) {
        count += box.text == text ? 1 : 0;
    }
    return count;
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "score file fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of its own in memory: the game writes its files into the current directory.
    char pattern[] = "/dev/shm/kelvane-fuzz-XXXXXX";
    char pattern2[] = "/tmp/kelvane-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) {
        folder = mkdtemp(pattern2);
    }
    if (folder == nullptr || chdir(folder) != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int16_t points = static_cast<int16_t>(data[0] | data[1] << 8);
    const std::string before(reinterpret_cast<const char*>(data + 2), size - 2);
    WriteFile(kFileName, data + 2, size - 2);

    headless::Install();
    headless::SetScriptDryHandler([] { headless::Key(VK_RETURN); });

    bool valid = false;
    const model::TopTen expected = model::AfterGame(before, "FUZZ1", points, &valid);
    RecordGame(1, "FUZZ1", points);
    Require(CountBoxes("CREATING NEW TOP-10 FILE") == (valid ? 0 : 1), "wrong report");
    Require(headless::MessageBoxes().size() == (valid ? 0u : 1u), "unexpected box");

    const std::string after = ReadFile(kFileName);
    Require(after == expected.FileText(false), "file differs from the rules' top ten");
    Require(model::ParseScoreFile(after).has_value(), "written file is not valid");
    for (size_t i = 0; i < 10; ++i) {
        const auto& places = expected.Places();
        const std::string name = i < places.size() ? places[i].name : "xxxx";
        const int32_t score = i < places.size() ? places[i].score : 0;
        Require(name == scoreTable[i].name && score == scoreTable[i].score, "table differs");
    }

    // Clearing the bottom five keeps the file valid and matches the rules too.
    model::TopTen cleared = expected;
    cleared.ClearBottomFive("FUZZ1", points);
    ClearBottomFive(1, "FUZZ1", points);
    Require(ReadFile(kFileName) == cleared.FileText(true), "cleared file differs");
    std::remove(kFileName);
    return 0;
}
