#include "line_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace zorv::tools {
namespace {

// Every line the reader gives for `input`, written to a pipe in pieces of
// `piece` bytes by another thread.
std::vector<std::string> lines_of(const std::string& input, std::size_t piece) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::jthread writer([&input, piece, fd = ends[1]] {
        for (std::size_t at = 0; at < input.size(); at += piece) {
            const std::size_t size = std::min(piece, input.size() - at);
            EXPECT_EQ(::write(fd, input.data() + at, size), static_cast<ssize_t>(size));
        }
        ::close(fd);
    });
    LineReader reader(ends[0]);
    std::vector<std::string> lines;
    while (const auto line = reader.next())
        lines.emplace_back(*line);
    ::close(ends[0]);
    return lines;
}

TEST(LineReader, SplitsLinesWhereverTheReadsEnd) {
    const std::string short_lines = "one\n\ntwo\r\n";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
        EXPECT_EQ(lines_of(short_lines + "last", piece),
                  (std::vector<std::string>{"one", "", "two\r", "last"}))
            << "pieces of " << piece;
    }
    // Longer than a block, so the buffer grows while a line is open.
    const std::string long_line(3'000'000, 'x');
    const std::string input = short_lines + long_line + "\nlast";
    const std::vector<std::string> expected = {"one", "", "two\r", long_line, "last"};
    for (const std::size_t piece : {std::size_t{4099}, input.size()}) {
        EXPECT_EQ(lines_of(input, piece), expected) << "pieces of " << piece;
    }
}

TEST(LineReader, EndsAfterTheLastNewLine) {
    EXPECT_EQ(lines_of("a\nb\n", 3), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(lines_of("", 1).empty());
}

}  // namespace
}  // namespace zorv::tools
