// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reading/detail/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ReadingTestFolder.h"

namespace strativa {
namespace {

class LineReaderTest : public test::ReadingTestFolder {};

// The lines of a text as the reader must give them: ended by CR LF, LF or a lone CR, the last
// one also without an end; a UTF-8 byte order mark at the start is no part of line 1.
std::vector<std::string> linesOf(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Reads the file twice with one reader: viewing the lines, then, after going back to the
// start, copying them; both passes give every line with its number, the head is the file's
// first bytes, and the reader knows that it read the file whole.
void expectLines(const std::string& path, std::string_view text) {
    const std::vector<std::string> expected = linesOf(text);
    const std::string_view start = text.substr(3, LineReader::kStreamBytes - 3);
    LineReader reader(path);
    ASSERT_TRUE(reader.isOpen()) << reader.openFault();
    for (const bool viewed : {true, false}) {
        SCOPED_TRACE(viewed ? "viewed" : "copied, after going back to the start");
        std::size_t count = 0;
        int wrong = 0;
        while (true) {
            std::string copy;
            std::string_view view;
            const LineReader::Result result = viewed ? reader.next(view) : reader.next(&copy);
            if (result != LineReader::Result::Line) {
                EXPECT_EQ(result, LineReader::Result::End);
                break;
            }
            const std::string line = viewed ? std::string(view) : copy;
            if ((count >= expected.size() || line != expected[count] ||
                 reader.lineNumber() != static_cast<std::int64_t>(count + 1)) &&
                ++wrong <= 3) {
                ADD_FAILURE() << "line " << count + 1 << " (" << reader.lineNumber() << "): '"
                              << line.substr(0, 40) << "'";
            }
            ++count;
        }
        EXPECT_EQ(count, expected.size());
        EXPECT_TRUE(reader.readWhole());
        EXPECT_EQ(reader.head(), start);
        reader.rewind();
    }
}

// Every kind of line end, empty lines and a last line without an end, in a file read whole
// and in one too large for that, which is read through a buffer and again from the disk for
// the second pass: there lines run across the refills, and a CR LF is split by one.
TEST_F(LineReaderTest, GivesTheSameLinesWholeOrStreamedViewedOrCopied) {
    const std::string ends =
        "\xEF\xBB\xBF"
        "0.02,1.5,0.01\r\n0.04 1.6 0.02\n\n0.06\t1.7\t0.03\r"
        "old mac line\r\r\n   \r\nlast line without an end";
    expectLines(write(ends, "whole.txt"), ends);

    std::string large = "\xEF\xBB\xBF";
    for (int i = 0; large.size() < LineReader::kStreamBytes - 1 - 20; ++i) {
        large += std::to_string(i) + ",1.25,0.5\r\n";
    }
    large.resize(LineReader::kStreamBytes - 1, 'x');
    large += "\r\n";  // the CR ends the first buffer, its LF starts the second
    const char* const kinds[] = {"\r\n", "\n", "\r"};
    for (int i = 0; large.size() <= static_cast<std::size_t>(LineReader::kWholeFileBytes); ++i) {
        large +=
            std::string(static_cast<std::size_t>(i % 97), 'a') + std::to_string(i) + kinds[i % 3];
    }
    large += ends.substr(3);
    expectLines(write(large, "streamed.txt"), large);
}

}  // namespace
}  // namespace strativa
