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
