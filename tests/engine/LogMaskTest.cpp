// No e-mail address reaches the log, whatever line or setting carries it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

TEST(LogMask, AnythingShapedLikeAnEmailAddressIsMasked) {
    // The part after the @ needs a dot to count as an address, so begin@0 and user@host stay. A
    // dot ending the sentence is kept after the mask.
    struct Case { const char* in; const char* out; } cases[] = {
        {"sign-in of player.one+tag@mail.example.org done", "sign-in of ***@*** done"},
        {"a@b.co,c_d@e-f.example.", "***@***,***@***."},
        {"\"x@y.io\"", "\"***@***\""},
        {"begin@0", "begin@0"},
        {"@example.com and user@ and user@host", "@example.com and user@ and user@host"},
        {"no at sign", "no at sign"},
    };
    for (auto& c : cases) EXPECT_EQ(eng::log::MaskEmails(c.in), c.out) << c.in;
    // Emptied first so that earlier lines cannot satisfy the checks below.
    eng::log::Clear();
    // The address comes in as an argument, so masking has to cover the formatted line, not just
    // the format text.
    eng::log::Warn("reset mail sent to {}", "someone@example.com");
    EXPECT_FALSE(eng::log::Contains("someone"));
    EXPECT_TRUE(eng::log::Contains("reset mail sent to ***@***"));
    eng::Settings s;
    s.Set("supportAddress", "help@studio.example");
    EXPECT_EQ(s.DescribeForLog().find("help@"), std::string::npos);
}
