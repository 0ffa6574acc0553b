// SPDX-License-Identifier: GPL-3.0-or-later
// The folder walk of a registry: the sounding files directly in a folder, by the format
// table's file patterns, in byte order of the names.
#include "engine/reading/SoundingFolder.h"

#include <filesystem>

#include "ReadingTestFolder.h"

namespace strativa::test {
namespace {

using SoundingFolderTest = ReadingTestFolder;

TEST_F(SoundingFolderTest, TakesTheRegularSoundingFilesDirectlyInTheFolderInByteOrder) {
    for (const char* name : {"b.gef", "a.GEF", "Z.ags", "c.txt", "d.csv", "notes.md", "e.gef.bak",
                             ".hidden.gef", "\xc3\xa9.dat", "f.prn"}) {
        write("0.1 1 0.01\n", name);
    }
    std::filesystem::create_directories(folder_ / "sub.gef");  // a folder, not a file
    std::filesystem::create_directories(folder_ / "deeper");
    write("0.1 1 0.01\n", "deeper/g.gef");                           // not entered
    std::filesystem::create_symlink("c.txt", folder_ / "link.txt");  // the file it leads to
    std::filesystem::create_symlink("gone.txt", folder_ / "dangling.txt");
    std::filesystem::create_symlink("deeper", folder_ / "linked.gef");

    const SoundingFolder listed = ListSoundingFolder(folder_.string());
    EXPECT_EQ(listed.failure, "");
    std::vector<std::string> expected;
    for (const char* name :
         {"Z.ags", "a.GEF", "b.gef", "c.txt", "d.csv", "f.prn", "link.txt", "\xc3\xa9.dat"}) {
        expected.push_back((folder_ / name).string());
    }
    EXPECT_EQ(listed.files, expected);

    // A folder given with its slash gives the same names.
    EXPECT_EQ(ListSoundingFolder(folder_.string() + "/").files, expected);
}

TEST_F(SoundingFolderTest, SaysWhyAFolderCannotBeRead) {
    const std::string file = write("0.1 1 0.01\n", "x.txt");
    for (const std::string& path : {(folder_ / "missing").string(), file}) {
        const SoundingFolder listed = ListSoundingFolder(path);
        EXPECT_TRUE(listed.files.empty());
        EXPECT_EQ(listed.failure.rfind(path + ": ", 0), 0u) << listed.failure;
    }
}

}  // namespace
}  // namespace strativa::test
