// What an error line quotes of its input: one line, bounded, never a terminal escape, never a
// character cut in half.
#include <gtest/gtest.h>

#include "engine/one_line.h"

namespace kl::test {
namespace {

TEST(OneLine, QuotesBoundedAndClean) {
    const std::string long_text(100000, 'x');
    const std::string burmese = std::string(199, 'a') + "\xe1\x81\x81";  // a three-byte letter across the limit
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"plain text is kept", "2016-04", "2016-04"},
        {"line breaks and escapes become \\x", "a\nb\r\x1b[2J\x7f", "a\\x0ab\\x0d\\x1b[2J\\x7f"},
        {"a NUL is shown", std::string("a\0b", 3), "a\\x00b"},
        {"200 characters at most", long_text, std::string(kQuoteLimit, 'x') + "..."},
        {"exactly the limit is whole", std::string(kQuoteLimit, 'y'), std::string(kQuoteLimit, 'y')},
        {"a letter is not cut in half", burmese, std::string(199, 'a') + "..."},
        {"UTF-8 within the limit passes", "\xe1\x81\x81\xe1\x81\x82", "\xe1\x81\x81\xe1\x81\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(one_line(c.in), c.out);
    }
}

}  // namespace
}  // namespace kl::test
