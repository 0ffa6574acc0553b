// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/workspace/Workspace.h"

namespace strativa::test {

// A reading test with a folder of its own for the files it writes, removed after the test.
class ReadingTestFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("strativa-" + std::string(test->test_suite_name()) + "-" +
                   std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken the read permission away to see the load refused.
        std::filesystem::permissions(folder_ / "file.txt", std::filesystem::perms::owner_all,
                                     ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string write(const std::string& bytes, const std::string& name = "file.txt") {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // What a failed load leaves alone: the sounding loaded before and what describes it.
    static void expectSameSounding(const Workspace& ws, const Workspace& before) {
        EXPECT_EQ(ws.NumPoints, before.NumPoints);
        EXPECT_EQ(ws.Depth, before.Depth);
        EXPECT_EQ(ws.QTip, before.QTip);
        EXPECT_EQ(ws.QSleeve, before.QSleeve);
        EXPECT_EQ(ws.LoadedFileName, before.LoadedFileName);
        EXPECT_EQ(ws.FileUnits, before.FileUnits);
        EXPECT_EQ(ws.HeaderProjNum, before.HeaderProjNum);
    }

    std::filesystem::path folder_;
};

}  // namespace strativa::test
