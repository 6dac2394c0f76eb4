#include "json/structure_scan.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "json/text_reader.hpp"

namespace zorv::json {
namespace {

// The scan from `open`, with closing brackets lying just past the end of
// `text` that a scan reading too far would take. The scan this processor
// gets and the baseline one must agree.
std::optional<std::size_t> end_of(std::string_view text, std::size_t open = 0) {
    const std::string buffer = std::string(text) + "\"]]]]}}}}";
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    const auto end = structure_end(bytes, text.size(), open);
    EXPECT_EQ(end, structure_end_on_baseline(bytes, text.size(), open)) << text;
    return end;
}

// The end as the reader finds it byte by byte: strings skipped escape by
// escape, brackets counted outside them.
std::optional<std::size_t> reference_end(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (text[i] == '[' || text[i] == '{') {
            ++depth;
        } else if ((text[i] == ']' || text[i] == '}') && --depth == 0) {
            return i + 1;
        }
    }
    return std::nullopt;
}

TEST(StructureScan, FindsTheClosingBracketWhereverTheBlocksFall) {
    const struct {
        std::string text;
        std::optional<std::size_t> end;
    } cases[] = {
        {"[]", 2},
        {"{} ]", 2},
        {R"([1,[2,{"a":[3]}],4]])", 19},
        {R"([}])", 2},  // the kinds are not matched, only counted
        {R"({"a":"}{]["}])", 12},
        {R"(["\\"]"])", 6},
        {R"(["\\\""]])", 8},
        {R"(["\"]"]])", 7},
        {R"([\"]"]])", 6},  // a backslash outside a string escapes nothing
        {"[\"شركة ]\",\"😀\",\"\\\"é\"]}", 28},
        {"[\"" + std::string(150, ']') + "\"]]", 154},
        {std::string(100, '[') + std::string(101, ']'), 200},
        {"{\"a\":[" + std::string(90, ' ') + "{}]}}", 100},
        {"[", std::nullopt},
        {"[[]", std::nullopt},
        {R"(["]")", std::nullopt},
        {R"(["\)", std::nullopt},
        {R"(["\"])", std::nullopt},
        {"{\"" + std::string(150, '}') + "\"", std::nullopt},
        {std::string(100, '{') + std::string(99, '}'), std::nullopt},
    };
    // Spaces after the opening bracket move every later byte across the
    // block boundaries at 64 and 128 without changing where the text ends;
    // spaces after the case keep those bytes out of the short last block.
    for (const auto& c : cases) {
        for (std::size_t shift = 0; shift <= 140; ++shift) {
            for (const std::size_t trailing : {std::size_t{0}, std::size_t{64}}) {
                const std::string text = c.text.substr(0, 1) + std::string(shift, ' ') +
                                         c.text.substr(1) + std::string(trailing, ' ');
                const auto expected = c.end ? std::optional(*c.end + shift) : std::nullopt;
                EXPECT_EQ(end_of(text), expected)
                    << c.text << " shifted by " << shift << " followed by " << trailing;
            }
        }
    }
}

// JSON-like text: nested values whose strings hold brackets, escapes and
// multi-byte characters.
class TextMaker {
  public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    std::string container(std::size_t at_least) {
        std::string text = "[";
        while (text.size() < at_least) {
            value(text, 0);
            text += ',';
        }
        text += "{}]";
        return text;
    }

    std::size_t below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }

  private:
    void value(std::string& out, int depth) {
        const std::size_t kind = below(depth < 6 ? 4 : 2);
        if (kind == 0) {
            out += below(2) == 0 ? "12.5e-3" : " null ";
        } else if (kind == 1) {
            string(out);
        } else {
            const bool object = kind == 2;
            out += object ? '{' : '[';
            for (std::size_t n = below(6); n > 0; --n) {
                if (object) {
                    string(out);
                    out += ':';
                }
                value(out, depth + 1);
                if (n > 1) out += ',';
            }
            out += object ? '}' : ']';
        }
    }

    void string(std::string& out) {
        static constexpr std::string_view pieces[] = {
            "abcdefgh", " ",     "[",       "]", "{", "}", R"(\")",
            R"(\\)",    R"(\n)", "\\u00e9", "é", "ش", "😀",
        };
        out += '"';
        for (std::size_t n = below(24); n > 0; --n)
            out += pieces[below(std::size(pieces))];
        out += '"';
    }

    std::mt19937 random_;
};

TEST(StructureScan, AgreesWithTheByteByByteReadingOnGeneratedText) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TextMaker maker(seed);
        const std::string text = maker.container(1000 + maker.below(4000));
        ASSERT_EQ(end_of(text), text.size()) << "seed " << seed;
        // Cut short, or started from some inner bracket, which may lie inside
        // a string and so read the rest inside out.
        for (int trial = 0; trial < 20; ++trial) {
            const std::string_view cut =
                std::string_view(text).substr(0, 1 + maker.below(text.size() - 1));
            EXPECT_EQ(end_of(cut), reference_end(cut, 0))
                << "seed " << seed << " cut " << cut.size();
            const std::size_t open = text.find_first_of("[{", maker.below(text.size()));
            if (open == std::string::npos) continue;
            EXPECT_EQ(end_of(text, open), reference_end(text, open))
                << "seed " << seed << " open " << open;
        }
    }
}

TEST(StructureScan, ReaderSkipsLongContainersAndPlacesWhereTheyRunOut) {
    const std::string items(100, ',');
    const struct {
        std::string text;
        const char* outcome;
    } cases[] = {
        {"[" + items + "] x", "ends at 102"},
        {"[" + items, "EOF while parsing a value at line 1 column 101"},
        {"[" + items + "\n\"ab]", "EOF while parsing a string at line 2 column 4"},
        {"{\"a\":[" + items + "}", "EOF while parsing a value at line 1 column 107"},
        // A text that ends in an escape is placed at its last byte, as the
        // reader places it, and nothing past the text is read.
        {"\"\\", "EOF while parsing a string at line 1 column 2"},
        {"[" + items + "\"\\", "EOF while parsing a string at line 1 column 103"},
    };
    for (const auto& c : cases) {
        TextReader reader(c.text);
        const std::string outcome = reader.skip_structure()
                                        ? "ends at " + std::to_string(reader.offset())
                                        : reader.take_error().text();
        EXPECT_EQ(outcome, c.outcome) << c.text;
    }
}

}  // namespace
}  // namespace zorv::json
