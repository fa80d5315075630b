// The JSON entry and the checked numbers: deep documents are refused before
// they are built, and no number outside its type's range gets through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "harness/TestWorld.h"

namespace {

// Depth 3 gives "[[[]]]". With '{' and '}' the text has no keys, so past depth 1 it is not JSON at
// all and suits refusal checks alone.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(size_t(depth), open) + std::string(size_t(depth), close);
}

TEST(Json, DepthIsLimitedBeforeTheDocumentIsBuilt) {
    // The limit is inclusive: 256 open brackets parse, 257 do not. The bare run of '[' has to be
    // refused as well, though it never closes.
    struct Case { std::string text; bool valid; } cases[] = {
        {Nested(256), true},
        {Nested(257), false},
        {Nested(100000), false},
        {std::string(100000, '[') , false},  // deep and cut short
        {"{\"a\":" + Nested(300) + "}", false},
        {"[1, 2", false},
        {"{\"a\": 1}", true},
    };
    // Each level has a real key and a value, so apart from its depth this text is proper JSON and
    // depth is what gets it refused.
    std::string deepObject;
    for (int i = 0; i < 100000; ++i) deepObject += "{\"k\":";
    deepObject += "1" + std::string(100000, '}');
    // Overwrites by position: if rows are added or moved, index 4 must still be a row that expects
    // refusal.
    cases[4].text = deepObject;
    for (auto& c : cases) {
        std::string why;
        auto j = eng::ParseJson(c.text, &why);
        EXPECT_EQ(!j.is_discarded(), c.valid) << c.text.substr(0, 40);
        EXPECT_EQ(why.empty(), c.valid) << why;
    }
    std::string why;
    eng::ParseJson(Nested(100000), &why);
    EXPECT_NE(why.find("256"), std::string::npos) << why;
}

// Layout whitespace is dropped before parsing; what is valid and what each
// string holds must not change with it.
TEST(Json, LayoutDoesNotChangeWhatIsValidOrWhatStringsHold) {
    // Dropping whitespace blindly would join "[1 2]" into 12 and "tr ue" into true, so a gap
    // between or inside tokens has to survive as an error.
    struct Case { const char* text; bool valid; } cases[] = {
        {"[1 2]", false},
        {"[1,\n   2]", true},
        {"[tr ue]", false},
        {"[- 1]", false},
        {"[1.5 e3]", false},
        {"{\"a\" \"b\"}", false},
        {" \r\n\t{ \"a\" :\t[ null , false ] }\n ", true},
        {"\"open string   ", false},
        {"", false},
        {"   ", false},
        {"[1]\f", false},
        // a line comment ends at its line's end, not at the document's
        {"// note\n[1]", true},
        {"[1, // one\n 2]", true},
    };
    for (auto& c : cases) EXPECT_EQ(!eng::ParseJson(c.text).is_discarded(), c.valid) << c.text;

    // The first value tries two escapes: a scanner that ended the string at \" would lose the two
    // spaces after it, and one that read the final \\" as an escaped quote would run past the end.
    auto j = eng::ParseJson("{ \"a  b\" : \"x \\\"  y\\\\\",\n  \"k\":\" \\n \" }");
    ASSERT_TRUE(j.is_object()) << j.dump();
    EXPECT_EQ(j.value("a  b", ""), "x \"  y\\");
    EXPECT_EQ(j.value("k", ""), " \n ");
}

TEST(Json, CheckedIntRefusesWhatDoesNotFit) {
    // Fractions drop toward zero: 2.9 gives 2 and -2.9 gives -2. 18446744073709551615 would turn
    // into -1 if its low 32 bits were taken. The lowest int is written as a subtraction because
    // 2147483648 alone does not fit an int.
    struct Case { const char* text; std::optional<int> want; } cases[] = {
        {"2147483647", 2147483647},  {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"1e300", std::nullopt},         {"-1e300", std::nullopt},
        {"18446744073709551615", std::nullopt}, {"2.9", 2}, {"-2.9", -2}, {"1e400", std::nullopt},
        {"\"5\"", std::nullopt},      {"true", std::nullopt},           {"null", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(eng::CheckedInt(eng::ParseJson(c.text)), c.want) << c.text;
    EXPECT_FALSE(eng::CheckedFloat(eng::ParseJson("1e300")));
    EXPECT_FALSE(eng::CheckedInt(std::nan("")));
}

struct Numbers {
    int i = 7;
    float f = 0.5f;
    std::uint8_t b = 3;
    void Fields(eng::FieldVisitor& v) {
        v("i", i);
        v("f", f);
        v("b", b);
    }
};

TEST(Json, RecordFieldsKeepTheirDefaultsForNumbersOutOfRange) {
    for (const char* n : {"1e300", "-1e300", "2147483648", "-2147483649"}) {
        Numbers r;
        eng::JsonReadReport report;
        std::string text = std::string("{\"i\":") + n + ",\"f\":" + n + ",\"b\":" + n + "}";
        // A refused number does not fail the read: the call still returns true and the field keeps
        // what it had.
        ASSERT_TRUE(eng::FillFromJsonText(text, [&](eng::FieldVisitor& v) { r.Fields(v); }, "test", &report));
        EXPECT_EQ(r.i, 7) << n;
        EXPECT_EQ(r.b, 3) << n;
        if (std::string_view(n).find("e300") != std::string_view::npos) EXPECT_EQ(r.f, 0.5f) << n;
        // 2147483648 fits a float, so there i and b are the two refusals; 1e300 is too large for f
        // as well.
        EXPECT_GE(report.refused, 2) << n;
        EXPECT_EQ(report.wrongTypes, 0) << n;
    }
    Numbers r;
    eng::JsonReadReport report;
    eng::FillFromJsonText(R"({"i":"seven","f":[1],"b":{}})", [&](eng::FieldVisitor& v) { r.Fields(v); }, "test", &report);
    // A string, an array and an object in number fields count once each, apart from the count of
    // refused numbers.
    EXPECT_EQ(report.wrongTypes, 3);
    EXPECT_FALSE(eng::FillFromJsonText(Nested(100000, '{', '}'), [&](eng::FieldVisitor& v) { r.Fields(v); }, "test"));
}

TEST(Json, SettingsRefuseDeepFilesAndNumbersOutOfRange) {
    qmhtest::TestWorld tw;
    auto file = tw.dataDir() / "settings.json";
    eng::Settings s;
    std::ofstream(file) << "{\"a\":" << Nested(100000) << "}";
    EXPECT_FALSE(s.MergeFile(file));
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(s.MergeFile(file));
    // The last entry is a string that spells a number; it too has to end in the caller's default.
    for (const char* n : {"1e300", "-1e300", "2147483648", "-2147483649", "\"1e300\""}) {
        s.Set("randomSeed", eng::ParseJson(n));
        EXPECT_EQ(s.GetInt("randomSeed", 20190101), 20190101) << n;
    }
    for (const char* n : {"1e300", "-1e300", "\"-1e300\""}) {
        s.Set("volume", eng::ParseJson(n));
        EXPECT_EQ(s.GetFloat("volume", 1.5f), 1.5f) << n;
    }
    s.Set("randomSeed", 42);
    EXPECT_EQ(s.GetInt("randomSeed", 1), 42);
}

}  // namespace
