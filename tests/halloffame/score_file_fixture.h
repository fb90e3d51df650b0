// Score file tests run in a fresh, empty current folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch_folder.h"

using Places = std::vector<std::pair<std::string, int32_t>>;

// The full table most tests start from: ten games, "A 900" down to "J 100", as a file's text
// and as its places (defined here, so that case tables made from them at start-up find them
// made).
inline const std::string stored =
    "A 900\r\nB 800\r\nC 700\r\nD 600\r\nE 500\r\nF 400\r\nG 300\r\nH 200\r\nI 150\r\nJ 100\r\n";
inline const Places storedPlaces = {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500},
                                    {"F", 400}, {"G", 300}, {"H", 200}, {"I", 150}, {"J", 100}};
// The table after KID1's 550 joins it on place 5, "J 100" dropped.
inline const Places withGame = {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"KID1", 550},
                                {"E", 500}, {"F", 400}, {"G", 300}, {"H", 200}, {"I", 150}};
// The table after a game of `points` above "A 900" joins it on place 1, "J 100" dropped.
Places OnTopOfStored(const std::string& player, int32_t points);

// A test name made of the words of a case's description: "a tie ranks" -> "ATieRanks".
std::string CaseName(const std::string& description);

class ScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The text of a score file holding `places` from place 1 down, the rest placeholders, lines
    // ending in CR LF, with one more blank before the line end when `trailingBlank`.
    static std::string FileText(const Places& places, bool trailingBlank = false);
    // `places` followed by placeholders up to ten.
    static Places Padded(const Places& places);
    static void WriteFile(const std::string& name, const std::string& bytes);
    static std::optional<std::string> ReadFile(const std::string& name);
    static Places Table();
    static std::set<std::string> FolderContent();
    static void FillTable(const Places& places);

    std::unique_ptr<support::ScratchFolder> folder_;
};
