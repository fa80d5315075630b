/*
 * ReadCards finds the two operator cards, joins the texts around them into three operands, has
 * ParseOperand convert each and multiplies before adding. Failures come back as a result code,
 * with the parts read so far left in the reading. DisplayDigits works separately, on any sum.
 */
#include "minigames/placement/cards/CardExpression.h"

#include <charconv>

std::optional<std::int32_t> ParseOperand(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // Stopping short of the end rejects "12a"; 2147483648 is rejected as out of range.
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

namespace {
// Wraps like the 32-bit registers the rule was written for, without undefined overflow.
std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
// The unsigned product keeps the low 32 bits: 65536 * 65536 gives 0.
std::int32_t Mul(std::int32_t a, std::int32_t b) { return Wrap(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
std::int32_t Add(std::int32_t a, std::int32_t b) { return Wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
}  // namespace

CardReading ReadCards(const std::vector<std::optional<std::string>>& texts, int& plusCount, int& multiCount) {
    CardReading r;
    bool plusSeen = false, multiSeen = false;
    const int last = static_cast<int>(texts.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (!texts[i]) return r;
        // The positions are written even if a later place is empty. With two "Plus" cards the last
        // one counts, and the earlier one's text joins an operand and makes it a BadOperand.
        if (*texts[i] == "Plus") plusCount = i, plusSeen = true;
        else if (*texts[i] == "Multi") multiCount = i, multiSeen = true;
    }
    // An operator lying off the row leaves the expression incomplete.
    if (!plusSeen || !multiSeen) return r;
    if (multiCount == 0 || plusCount == 0 || multiCount == last || plusCount == last) return r;
    const int p = std::min(plusCount, multiCount), q = std::max(plusCount, multiCount);
    for (int i = 0; i <= last; ++i) {
        // Neighbouring cards join as text: "1", "2", "Plus", "3", "Multi", "4" has operands 12, 3
        // and 4 and the value 12 + 3 * 4 = 24. Two operators side by side leave the middle operand
        // empty.
        if (i == p || i == q) continue;
        (i < p ? r.sumSet1 : i < q ? r.sumSet2 : r.sumSet3) += *texts[i];
    }
    auto a = ParseOperand(r.sumSet1), b = ParseOperand(r.sumSet2), c = ParseOperand(r.sumSet3);
    if (!a || !b || !c) {
        r.result = ECardRead::BadOperand;
        return r;
    }
    r.num1 = *a, r.num2 = *b, r.num3 = *c;
    r.value = plusCount < multiCount ? Add(r.num1, Mul(r.num2, r.num3)) : Add(Mul(r.num1, r.num2), r.num3);
    r.result = ECardRead::Value;
    return r;
}

std::vector<int> DisplayDigits(std::int32_t sum) {
    if (sum < 0) return {0, 0, 0, 0};
    // 12345 gives 2, 3, 4, 5: the ten-thousands are dropped.
    return {sum / 1000 % 10, sum / 100 % 10, sum / 10 % 10, sum % 10};
}
