// The scenario runner's script lines and its errors.
#include <gtest/gtest.h>

#include "app/scenario.h"

namespace kl {
namespace {

// Parses scripts from memory and checks the steps and error texts that come back; no calendar is
// started. One script packs the accepted forms together, and its steps are compared by index, so
// blank and comment lines must add none. The other test places each malformed line after a valid
// one and expects no steps at all.
TEST(ScenarioParse, ReadsEveryKindOfLine) {
    std::string error;
    auto steps = parse_scenario(
        "# a comment\n\nframe\nframe 3\npress 10 20.5\nmove -5 7\nrelease 1 2  # trailing\nback\nkey PageUp\n"
        "key Escape\ntoday 2016-02-29\ndump out.json\nscreenshot s.png\r\n",
        error);
    ASSERT_TRUE(steps) << error;
    using Op = ScenarioStep::Op;
    std::vector<Op> ops;
    for (auto& s : *steps) ops.push_back(s.op);
    // Eleven steps from thirteen lines: "key Escape" yields Back instead of Key, so Back appears
    // twice.
    EXPECT_EQ(ops, (std::vector<Op>{Op::Frame, Op::Frame, Op::Press, Op::Move, Op::Release, Op::Back, Op::Key, Op::Back,
                                    Op::Today, Op::Dump, Op::Screenshot}));
    EXPECT_EQ((*steps)[1].count, 3);
    EXPECT_EQ((*steps)[2].y, 20.5);
    EXPECT_EQ((*steps)[6].key, Key::PageUp);
    EXPECT_EQ((*steps)[8].date, (Date{2016, 2, 29}));
    EXPECT_EQ((*steps)[10].path, "s.png");
    EXPECT_EQ((*steps)[10].line, 13);
}

TEST(ScenarioParse, BadLinesNameTheirLineNumber) {
    const char* bad[] = {"jump 1 2",       "press 1",          "press a b",    "frame -1",  "frame 1 2",
                         "key Tab",        "today 2015-02-29", "today 2016-4-1", "dump",      "back now",
                         "move 1 2 3",     "release 1e400 0",  "frame x",       "press 1,5 2", "press +1 2",
                         "press inf 0",    "press 0x10 0",     "press 2e6 0"};
    for (const char* line : bad) {
        std::string error;
        auto steps = parse_scenario(std::string("frame\n") + line + "\n", error);
        EXPECT_FALSE(steps) << line;
        EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace kl
