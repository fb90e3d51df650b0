// A game killed (SIGKILL) at any moment of writing a score file leaves a whole table: the old one
// or the new one, through the temporary file and rename as well as through the rewrite in place.
// Each path is killed KELVANE_KILL_RUNS times (200 unless set; set it higher for a longer run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/posix_calls.h"
#include "robustness/top_ten_model.h"
#include "support/scratch_folder.h"

namespace {

const char* const kScoreFile = "p41score.esy";

int Runs() {
    const char* runs = std::getenv("KELVANE_KILL_RUNS");
    // Text that is not a number, zero and negative values all fall back to 200.
    return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : 200;
}

// Two tables of different lengths, so that the rewrite in place must also cut the file.
std::vector<std::string> TableLines(bool longNames) {
    std::vector<std::string> lines;
    for (int place = 0; place < 10; ++place) {
        // Long lines such as "LONGNAM0 90000" take 16 bytes with their line end and short ones 9,
        // so the tables are 160 and 90 bytes. The scores are the same in both; only the names tell
        // the tables apart.
        const std::string name = longNames ? "LONGNAM" + std::to_string(place) : "S";
        lines.push_back(name + " " + std::to_string(90000 - place * 100) + "\r\n");
    }
    return lines;
}

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
    }
    return text;
}

std::string ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::pair<std::string, int32_t>> Places(const std::string& text) {
    std::vector<std::pair<std::string, int32_t>> places;
    // Text that does not parse gives an empty list, which matches neither full table and so counts
    // as a broken file.
    if (auto parsed = model::ParseScoreFile(text)) {
        for (const auto& place : *parsed) {
            places.emplace_back(place.name, place.score);
        }
    }
    return places;
}

int Leftovers() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        // rfind from position 0 tests for a prefix: it matches temporary names, which start with a
        // dot, and not the score file itself.
        count += entry.path().filename().string().rfind(".p41score.esy.", 0) == 0 ? 1 : 0;
    }
    return count;
}

int NoTemporary(char*) {
    // Fails the way mkstemp does, with -1 and errno set, which pushes ReplaceFile onto its rewrite
    // in place.
    errno = EACCES;
    return -1;
}

[[noreturn]] void WriteForever(bool inPlace, int ready) {
    if (inPlace) {
        // Set in the forked child only. The parent keeps the real call, so its own writes before
        // and after the kills still go through a temporary file.
        platform::posixFileCalls.makeTemporary = NoTemporary;
    }
    const auto longTable = TableLines(true);
    const auto shortTable = TableLines(false);
    for (long n = 0;; ++n) {
        if (!platform::ReplaceFile(kScoreFile, Text(n % 2 == 0 ? shortTable : longTable)).Ok()) {
            // _Exit skips destructors and exit handlers, so the child does not clean up the
            // scratch folder or report test results that belong to the parent.
            std::_Exit(2);
        }
        // The byte goes out after the first complete write, so a kill lands during or between
        // later writes, never before the writer has started.
        if (n == 0) {
            char byte = 1;
            (void)!::write(ready, &byte, 1);
        }
    }
}

void KillDuringWrites(bool inPlace) {
    support::ScratchFolder folder("kill");
    ASSERT_TRUE(folder.Made());
    const auto longTable = TableLines(true);
    const auto shortTable = TableLines(false);
    const auto oldPlaces = Places(Text(longTable));
    const auto newPlaces = Places(Text(shortTable));
    // If the long table did not parse, its list would be empty and any unreadable file would pass
    // as the old table.
    ASSERT_EQ(oldPlaces.size(), 10u);
    ASSERT_TRUE(platform::ReplaceFile(kScoreFile, Text(longTable)).Ok());

    // The fixed seed repeats the same series of delays, though where each kill lands still depends
    // on scheduling.
    std::mt19937 random(20240601);
    const int runs = Runs();
    int whole = 0;
    int leftovers = 0;
    int tails = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(ready[0]);
            WriteForever(inPlace, ready[1]);
        }
        // The parent has to drop its copy of the write end before reading. Otherwise a child that
        // died early would leave the read blocked for good instead of returning 0 and failing the
        // check.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer failed before its first kill";
        close(ready[0]);
        // Up to 3 milliseconds, in microseconds, to spread the kills over different points of a
        // write.
        usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        kill(writer, SIGKILL);
        int status = 0;
        // Collects the dead child and makes sure it has stopped writing before the file is read. A
        // writer that gave up by itself shows here as an exit, not a signal.
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        const std::string text = ReadAll(kScoreFile);
        const auto places = Places(text);
        const bool isOld = places == oldPlaces;
        const bool isNew = places == newPlaces;
        EXPECT_TRUE(isOld || isNew) << "run " << run << " left: " << text;
        if (!inPlace) {
            // Through the rename the file is one of the two texts exactly.
            EXPECT_TRUE(text == Text(longTable) || text == Text(shortTable)) << text;
        }
        // Counts files that match neither text byte for byte. In place this is allowed as long as
        // the places still read as one table, for example when the short text has not yet been cut
        // free of the long one's last 70 bytes.
        tails += text != Text(longTable) && text != Text(shortTable) ? 1 : 0;
        whole += isOld || isNew ? 1 : 0;
        // Counts runs that end with a temporary file present, not the files. It is reported and
        // not treated as a failure, since a killed writer cannot tidy up.
        leftovers += Leftovers() > 0 ? 1 : 0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "kill %s: %d runs, %d whole, %d left a temporary file, %d a longer old tail, "
        "%.1f s\n",
        inPlace ? "in place" : "through rename", runs, whole, leftovers, tails, seconds);
    EXPECT_EQ(whole, runs);
    // The next write tidies whatever a killed one left.
    ASSERT_TRUE(platform::ReplaceFile(kScoreFile, Text(longTable)).Ok());
    EXPECT_EQ(Leftovers(), 0);
    EXPECT_EQ(ReadAll(kScoreFile), Text(longTable));
}

TEST(ScoreFileKill, ThroughTheTemporaryFileEveryKillLeavesAWholeTable) {
    KillDuringWrites(false);
}

TEST(ScoreFileKill, InPlaceEveryKillLeavesAWholeTable) {
    KillDuringWrites(true);
}

}  // namespace
