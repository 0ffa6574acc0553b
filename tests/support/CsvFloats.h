// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Compares CSV texts as people and programs read them: field by field, numbers as the floats
// they read back to (strtof), every other field as text. Tables written with "%.9g" and with
// the shortest text that reads back to the same float are then equal, value for value.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace strativa::test {

inline std::vector<std::vector<std::string>> CsvCells(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream fields(line);
        while (std::getline(fields, cell, ',')) {
            cells.push_back(cell);
        }
        if (!line.empty() && line.back() == ',') {
            cells.emplace_back();
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Whether two fields hold the same: the same float when both are numbers, else the same text.
inline bool SameCell(const std::string& a, const std::string& b) {
    char* endA = nullptr;
    char* endB = nullptr;
    const float x = std::strtof(a.c_str(), &endA);
    const float y = std::strtof(b.c_str(), &endB);
    if (!a.empty() && !b.empty() && *endA == '\0' && *endB == '\0') {
        return x == y || (x != x && y != y);
    }
    return a == b;
}

inline ::testing::AssertionResult SameCsvFloats(const std::string& actual,
                                                const std::string& expected) {
    const auto got = CsvCells(actual);
    const auto want = CsvCells(expected);
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure()
               << got.size() << " lines, expected " << want.size() << ":\n"
               << actual << "\nexpected:\n"
               << expected;
    }
    for (std::size_t r = 0; r < got.size(); ++r) {
        bool same = got[r].size() == want[r].size();
        for (std::size_t c = 0; same && c < got[r].size(); ++c) {
            same = SameCell(got[r][c], want[r][c]);
        }
        if (!same) {
            return ::testing::AssertionFailure() << "line " << r + 1 << " differs:\n"
                                                 << actual << "\nexpected:\n"
                                                 << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace strativa::test
