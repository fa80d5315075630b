// The card row read as A+B*C or A*B+C: which texts form the operands, and
// their value in 32-bit two's-complement arithmetic. Never throws.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ECardRead {
    Value,       // the expression has a value
    ShowZero,    // an empty place, an operator missing, first or last: the display shows 0
    BadOperand,  // an operand is empty or not a 32-bit number: the display keeps its value
};

struct CardReading {
    ECardRead result = ECardRead::ShowZero;
    std::int32_t value = 0;
    std::string sumSet1, sumSet2, sumSet3;
    std::int32_t num1 = 0, num2 = 0, num3 = 0;
};

// `texts`: the places in reading order, nullopt for a place with no card.
// `plusCount` and `multiCount` keep the operator positions seen last.
CardReading ReadCards(const std::vector<std::optional<std::string>>& texts, int& plusCount, int& multiCount);
// A decimal 32-bit signed integer filling the whole text, or nullopt.
std::optional<std::int32_t> ParseOperand(const std::string& text);
// The four display digits, thousands first: each digit modulo 10, all zero below 0.
std::vector<int> DisplayDigits(std::int32_t sum);
