// The card row read as an expression: operands, 32-bit wrap, the display digits.
#include <gtest/gtest.h>

#include <sstream>

#include "minigames/placement/cards/CardExpression.h"

namespace {
// Splits at white space and turns "_" into an empty place, so "1 _ Plus" gives three entries with
// the middle one unset. An empty string gives a row of no places.
std::vector<std::optional<std::string>> Row(const std::string& spaced) {
    std::vector<std::optional<std::string>> out;
    std::istringstream in(spaced);
    for (std::string w; in >> w;) out.push_back(w == "_" ? std::nullopt : std::optional<std::string>(w));
    return out;
}
}  // namespace

TEST(CardExpression, RowsReadAsPlusTimesOrTimesPlusWithExplicitWrap) {
    struct Case {
        const char* row;
        ECardRead result;
        std::int32_t value;
    };
    // Multiplication binds first wherever it stands: 12 + 34 * 56 = 1916. Results wrap at 32 bits:
    // 65536 * 65536 is 2^32, which leaves 0, plus 7. A misplaced or missing operator or an empty
    // place reads as ShowZero, while an operand that is empty, not a number or too large is
    // BadOperand.
    const Case cases[] = {
        {"1 2 Plus 3 4 Multi 5 6", ECardRead::Value, 1916},
        {"5 6 Multi 4 3 Plus 1", ECardRead::Value, 2409},
        {"6 5 4 Multi 3 2 Plus 1", ECardRead::Value, 20929},
        {"2147483647 Plus 1 Multi 1", ECardRead::Value, INT32_MIN},
        {"65536 Multi 65536 Plus 7", ECardRead::Value, 7},
        {"46341 Multi 46341 Plus 0", ECardRead::Value, -2147479015},
        {"Plus 1 Multi 2 3", ECardRead::ShowZero, 0},
        {"1 Plus 2 Multi", ECardRead::ShowZero, 0},
        {"1 Plus 2 _ Multi 3", ECardRead::ShowZero, 0},
        {"1 Plus 2 3 4", ECardRead::ShowZero, 0},
        {"", ECardRead::ShowZero, 0},
        {"1 Plus Multi 2", ECardRead::BadOperand, 0},
        {"1 Plus x Multi 2", ECardRead::BadOperand, 0},
        {"99999999999 Plus 1 Multi 2", ECardRead::BadOperand, 0},
    };
    for (const Case& c : cases) {
        int plus = 0, multi = 0;
        CardReading r = ReadCards(Row(c.row), plus, multi);
        EXPECT_EQ(r.result, c.result) << c.row;
        // The value is compared for readable rows alone, as the table's 0 is just a filler in the
        // others.
        if (c.result == ECardRead::Value) EXPECT_EQ(r.value, c.value) << c.row;
    }
}

TEST(CardExpression, OperandTextsJoinTheDigitsBetweenTheOperators) {
    int plus = 0, multi = 0;
    CardReading r = ReadCards(Row("6 5 4 Multi 3 2 Plus 1"), plus, multi);
    EXPECT_EQ(r.sumSet1, "654");
    EXPECT_EQ(r.sumSet2, "32");
    EXPECT_EQ(r.sumSet3, "1");
    // Positions count from 0 over the places of the row, not over the operands.
    EXPECT_EQ(multi, 3);
    EXPECT_EQ(plus, 6);
}

TEST(CardExpression, OperatorPositionsSeenBeforeAnEmptyPlaceAreKept) {
    // 9 lies outside this row, so a position that was not written can be told from one that was.
    int plus = 9, multi = 9;
    ReadCards(Row("1 Plus _ Multi 2"), plus, multi);
    EXPECT_EQ(plus, 1);
    EXPECT_EQ(multi, 9) << "never reached";
}

// Leading zeros are accepted and do not mean octal. A space, a trailing letter or a value one past
// INT32_MAX makes the whole text unreadable.
TEST(CardExpression, OperandsParseOnlyWholeDecimal32BitTexts) {
    EXPECT_EQ(ParseOperand("0042"), 42);
    EXPECT_EQ(ParseOperand("2147483647"), INT32_MAX);
    EXPECT_EQ(ParseOperand("2147483648"), std::nullopt);
    EXPECT_EQ(ParseOperand(""), std::nullopt);
    EXPECT_EQ(ParseOperand("12a"), std::nullopt);
    EXPECT_EQ(ParseOperand(" 1"), std::nullopt);
}

// Four digits, thousands first. Higher digits are dropped, so 20929 shows as 0929 and 10000 as
// 0000.
TEST(CardExpression, TheDisplayShowsEachDigitModuloTenAndZerosBelowZero) {
    struct Case {
        std::int32_t sum;
        std::vector<int> digits;
    };
    for (const Case& c : {Case{42, {0, 0, 4, 2}}, Case{2409, {2, 4, 0, 9}}, Case{20929, {0, 9, 2, 9}}, Case{10000, {0, 0, 0, 0}},
                          Case{-1, {0, 0, 0, 0}}, Case{INT32_MIN, {0, 0, 0, 0}}, Case{INT32_MAX, {3, 6, 4, 7}}})
        EXPECT_EQ(DisplayDigits(c.sum), c.digits) << c.sum;
}
