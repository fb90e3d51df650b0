/*
 * Turns the playfield's calls to its hooks into lines of text in events, so that a test can
 * compare what happened and in which order. Time is a plain number, moved on here by reading it
 * and by sleeping, so nothing really waits. LoadBoard and DrawnBoard translate between rows of
 * text and the global playField.
 */
#include "board_fixture.h"

#include <algorithm>

void RecordingHooks::DrawCell(int16_t column, int16_t row) {
    events.push_back("DrawCell " + std::to_string(column) + " " + std::to_string(row));
}

void RecordingHooks::DrawBoard() {
    events.push_back("DrawBoard");
}

void RecordingHooks::DrawScore() {
    events.push_back("DrawScore " + std::to_string(score));
}

void RecordingHooks::DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                               int16_t penWidth) {
    events.push_back("DrawFrame " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                     std::to_string(x2) + " " + std::to_string(y2) + " colour " +
                     std::to_string(colour) + " pen " + std::to_string(penWidth));
}

void RecordingHooks::FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                     int16_t colour) {
    events.push_back("FillOutlinedBox " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                     std::to_string(x2) + " " + std::to_string(y2) + " colour " +
                     std::to_string(colour));
}

void RecordingHooks::PlaySquish() {
    events.push_back("PlaySquish");
}

void RecordingHooks::SleepUntil(uint32_t tick) {
    if (!sleeping) {
        return;
    }
    events.push_back("Sleep until " + std::to_string(tick));
    // One sleep covers at most longestSleep: from 100 towards 150 with a limit of 20 the clock
    // reaches 120, and the caller has to sleep again to arrive.
    clock += std::min(tick - clock, longestSleep);
}

uint32_t RecordingHooks::TickCount() {
    const uint32_t now = clock;
    // The value from before the step is returned: with the clock at 100 and a step of 5, two reads
    // give 100 and 105. A step above zero lets a loop that only polls the clock come to an end.
    clock += clockStep;
    if (recordTicks) {
        events.push_back("Tick " + std::to_string(now));
    }
    return now;
}

void RecordingHooks::SetScore(int16_t value) {
    // Kept so that a later DrawScore line shows the new value.
    score = value;
    events.push_back("SetScore " + std::to_string(value));
}

std::vector<std::string> RecordingHooks::EventsStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    std::copy_if(events.begin(), events.end(), std::back_inserter(matching),
                 [&](const std::string& event) { return event.starts_with(prefix); });
    return matching;
}

void PlayFieldTest::SetUp() {
    SetPlayFieldHooks(&hooks);
}

void PlayFieldTest::TearDown() {
    // The hooks are a member of the fixture, so the global pointer must be dropped before the
    // fixture is destroyed.
    SetPlayFieldHooks(nullptr);
}

void LoadBoard(const std::vector<std::string>& rows) {
    playField.rows = static_cast<int16_t>(rows.size());
    // The first row sets the width, so there must be at least one row, and no other may be
    // shorter.
    playField.columns = static_cast<int16_t>(rows.front().size());
    playField.colourCount = 6;
    playField.cellWidth = 4;
    playField.cellHeight = 4;
    playField.left = 0;
    playField.top = 0;
    playField.right = static_cast<int16_t>(playField.columns * 4);
    playField.bottom = static_cast<int16_t>(playField.rows * 4);
    playField.cursorColumn = -1;
    playField.cursorRow = -1;
    for (int16_t r = 0; r < playField.rows; ++r) {
        for (int16_t c = 0; c < playField.columns; ++c) {
            const char cell = rows[r][c];
            // Cells are indexed column first, the text row first. A dot is an empty cell, and '3'
            // is stored as 3.
            playField.cells[c][r] = cell == '.' ? 0 : static_cast<int16_t>(cell - '0');
        }
    }
}

std::vector<std::string> DrawnBoard() {
    std::vector<std::string> rows;
    for (int16_t r = 0; r < playField.rows; ++r) {
        std::string row;
        for (int16_t c = 0; c < playField.columns; ++c) {
            const int16_t cell = playField.cells[c][r];
            // The reverse of LoadBoard, one character a cell, so it reads back properly only for
            // values 0 to 9.
            row += cell == 0 ? '.' : static_cast<char>('0' + cell);
        }
        rows.push_back(row);
    }
    return rows;
}
