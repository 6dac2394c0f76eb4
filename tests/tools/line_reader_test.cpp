#include "line_reader.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

// A line of tens of megabytes gives its pages back (they are no longer in
// memory), while the line read along with it in the same block stays whole.
// A smaller line keeps its pages for the next.
TEST(LineReader, GivesBackTheMemoryOfAVeryLongLineOnly) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto resident_pages = [page](std::string_view line) {
        std::vector<unsigned char> state(line.size() / page);
        EXPECT_EQ(::mincore(const_cast<char*>(line.data()), state.size() * page, state.data()), 0);
        return std::count_if(state.begin(), state.end(), [](unsigned char s) { return s & 1; });
    };
    for (const std::size_t length : {std::size_t{17} << 20, std::size_t{3} << 20}) {
        const std::string input = std::string(length, 'x') + "\nnext line\nlast";
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::jthread writer([&input, fd = ends[1]] {
            for (std::size_t at = 0; at < input.size();) {
                const auto written = ::write(fd, input.data() + at, input.size() - at);
                ASSERT_GT(written, 0);
                at += static_cast<std::size_t>(written);
            }
            ::close(fd);
        });
        LineReader reader(ends[0]);
        const auto line = reader.next();
        ASSERT_TRUE(line);
        ASSERT_EQ(line->size(), length);
        const std::string_view held(line->data(), line->size() / page * page);
        reader.give_back_line();
        if (length >= (std::size_t{16} << 20))
            EXPECT_EQ(resident_pages(held), 0) << length;
        else
            EXPECT_EQ(resident_pages(held), static_cast<long>(held.size() / page)) << length;
        EXPECT_EQ(reader.next(), "next line");
        EXPECT_EQ(reader.next(), "last");
        EXPECT_EQ(reader.next(), std::nullopt);
        writer.join();
        ::close(ends[0]);
    }
}

}  // namespace
}  // namespace zorv::tools
