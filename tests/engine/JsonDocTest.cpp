// The flat document the scene loader reads: for every text it must give what
// ParseJson gives (valid or not, the same reason, the same values of the
// same kinds, members in key order with the last of a repeated key).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/JsonDoc.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Equal values of equal kinds (the tree's == takes 1, 1u and 1.0 as one).
::testing::AssertionResult Same(const json& want, const json& got, const std::string& at = "$") {
    if (want.type() != got.type())
        return ::testing::AssertionFailure() << at << ": " << want.type_name() << " " << want.dump() << " became "
                                             << got.type_name() << " " << got.dump();
    if (want.is_object()) {
        if (want.size() != got.size()) return ::testing::AssertionFailure() << at << ": member count";
        for (auto a = want.begin(), b = got.begin(); a != want.end(); ++a, ++b) {
            if (a.key() != b.key()) return ::testing::AssertionFailure() << at << ": key " << a.key() << " vs " << b.key();
            if (auto r = Same(a.value(), b.value(), at + "." + a.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (want.is_array()) {
        if (want.size() != got.size()) return ::testing::AssertionFailure() << at << ": element count";
        for (size_t i = 0; i < want.size(); ++i)
            if (auto r = Same(want[i], got[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (want.is_number_float() ? std::memcmp(&want.get_ref<const double&>(), &got.get_ref<const double&>(), sizeof(double)) != 0
                               : want != got)
        return ::testing::AssertionFailure() << at << ": " << want.dump() << " became " << got.dump();
    return ::testing::AssertionSuccess();
}

// Both readers over one text: the same verdict, reason and values.
::testing::AssertionResult ReadAlike(std::string_view text) {
    std::string whyTree, whyDoc;
    json tree = eng::ParseJson(text, &whyTree);
    eng::JsonDoc doc = eng::ParseJsonDoc(text, &whyDoc);
    if (tree.is_discarded() != doc.IsDiscarded())
        return ::testing::AssertionFailure() << "verdicts differ (tree " << (tree.is_discarded() ? "refuses" : "accepts") << ")";
    if (whyTree != whyDoc) return ::testing::AssertionFailure() << "reasons differ: " << whyTree << " / " << whyDoc;
    if (tree.is_discarded()) return ::testing::AssertionSuccess();
    if (auto r = Same(tree, eng::ToJson(doc.Root())); !r) return r;
    // A tree handed to the loader as it is (tests, copies) becomes the same document.
    return Same(tree, eng::ToJson(eng::JsonDocOf(tree).Root()));
}

std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonDoc, ReadsEveryTextAsTheTreeDoes) {
    struct Case { std::string text; bool valid; } cases[] = {
        // numbers: whole ones keep their sign kind, the rest are doubles
        {"0", true}, {"-0", true}, {"7", true}, {"-7", true}, {"1.5", true}, {"-0.0", true}, {"1e2", true},
        {"-1E-2", true}, {"2.5e+3", true}, {"0.1", true}, {"123456789.123456789e-5", true},
        {"18446744073709551615", true}, {"18446744073709551616", true}, {"99999999999999999999999", true},
        {"-9223372036854775808", true}, {"-9223372036854775809", true}, {"1e-400", true}, {"4.9e-324", true},
        {"2.2250738585072011e-308", true}, {"1.7976931348623157e308", true},
        {"1e400", false}, {"-1e400", false}, {"01", false}, {"1.", false}, {".5", false}, {"+1", false},
        {"-", false}, {"1e", false}, {"1e+", false}, {"0x10", false}, {"Infinity", false}, {"NaN", false},
        // strings
        {R"("")", true}, {R"("a\"b\\c\/d\b\f\n\r\t")", true}, {R"("\u00e9\u20AC\ud834\udd1e")", true},
        {R"("\u0000x")", true}, {"\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E\"", true},
        {R"("\ud834")", false}, {R"("\udd1e")", false}, {R"("\ud834\u0041")", false}, {R"("\x41")", false},
        {R"("\u12")", false}, {"\"a\tb\"", false}, {"\"a\nb\"", false}, {"\"\xC0\x80\"", false},
        {"\"\xED\xA0\x80\"", false}, {"\"\xF5\x80\x80\x80\"", false}, {"\"\xE2\x82\"", false}, {"\"\x80\"", false},
        {"\"open", false}, {"\"ends in a backslash\\", false},
        // objects: key order, the last of a repeated key
        {R"({"b":1,"a":2,"b":3})", true}, {R"({"z":{"y":1,"x":[{"k":1,"k":2}]},"a":null})", true},
        {R"({})", true}, {R"([])", true}, {R"({"":1})", true}, {R"({"a":1,})", false}, {R"({"a" 1})", false},
        {R"({a:1})", false}, {R"({"a":1 "b":2})", false}, {R"({1:2})", false}, {"{", false}, {"}", false},
        // arrays, literals, layout
        {"[1,[2,[3]],true,false,null]", true}, {"[1,]", false}, {"[,1]", false}, {"[1 2]", false},
        {"tru", false}, {"nul", false}, {"nullx", false}, {"true false", false}, {"[tr ue]", false},
        {" \r\n\t{ \"a\" :\t[ null , false ] }\n ", true}, {"", false}, {"   ", false}, {"[1]\f", false},
        {std::string("[\"a\0b\"]", 7), false},
        {std::string("[1]\0 x", 6), true},  // the tree's reader stops at a NUL
        // what only the tree's reader takes: comments and a byte order mark
        {"// note\n[1]", true}, {"[1 // one\n, 2]", true}, {"[1, /* two */ 2]", true}, {"[1] // end", true},
        {"[1] /* open", false}, {"/ [1]", false}, {"[1 /* x */ 2]", false},
        {"\xEF\xBB\xBF[1]", true}, {"\xEF\xBB[1]", false},
        // depth
        {Nested(256), true}, {Nested(257), false}, {std::string(100000, '['), false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(!eng::ParseJsonDoc(c.text).IsDiscarded(), c.valid) << c.text;
        EXPECT_TRUE(ReadAlike(c.text)) << c.text;
    }
}

TEST(JsonDoc, ReadsManyMembersInKeyOrder) {
    // Past the small-object sort and the look-along search, with repeats.
    std::string text = "{";
    for (int i = 99; i >= 0; --i) text += "\"k" + std::to_string(i % 70) + "\":" + std::to_string(i) + ",";
    text += "\"last\":true}";
    ASSERT_TRUE(ReadAlike(text));
    eng::JsonDoc doc = eng::ParseJsonDoc(text);
    const eng::JsonValue& root = doc.Root();
    ASSERT_EQ(root.Size(), 71u);
    for (size_t i = 1; i < root.Size(); ++i) EXPECT_LT(root.KeyAt(i - 1), root.KeyAt(i));
    for (int k = 0; k < 70; ++k) {
        const eng::JsonValue* v = root.Find("k" + std::to_string(k));
        ASSERT_TRUE(v) << k;
        EXPECT_EQ(v->Unsigned(), std::uint64_t(k)) << k;  // of k and k + 70, the later one
    }
    EXPECT_EQ(root.Find("k70"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_TRUE(root.Find("last")->Bool());
    // Lookups on what is not an object find nothing; scalars have no size.
    eng::JsonDoc arr = eng::ParseJsonDoc("[1,\"x\"]");
    EXPECT_EQ(arr.Root().Find("x"), nullptr);
    EXPECT_EQ(arr.Root()[0].Size(), 0u);
    EXPECT_EQ(arr.Root()[1].Size(), 0u);
}

TEST(JsonDoc, ValuesOutliveAMoveOfTheDocument) {
    eng::JsonDoc moved;
    {
        eng::JsonDoc doc = eng::ParseJsonDoc(R"({"s":"a string longer than a short one","t":"x\u00e9"})");
        moved = std::move(doc);
    }
    EXPECT_EQ(moved.Root().Find("s")->Str(), "a string longer than a short one");
    EXPECT_EQ(moved.Root().Find("t")->Str(), "x\xC3\xA9");
    eng::JsonDoc fromTree = eng::JsonDocOf(json::parse(R"({"k":["v",{"w":"short"}]})"));
    eng::JsonDoc kept = std::move(fromTree);
    EXPECT_EQ((*kept.Root().Find("k"))[1].Find("w")->Str(), "short");
}

// Every JSON file of the pack (scenes, dialogue in four languages, tables).
TEST(JsonDoc, ReadsEveryFileOfThePackAsTheTreeDoes) {
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(QMH_SOURCE_DIR) / "assets")) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        auto text = eng::files::ReadText(e.path());
        ASSERT_TRUE(text) << e.path();
        EXPECT_TRUE(ReadAlike(*text)) << e.path();
        ++files;
    }
    EXPECT_GT(files, 80);
}

// Texts one small change away from valid ones: cut, a byte dropped, doubled or
// replaced by one that matters to a reader. Both readers must still agree.
TEST(JsonDoc, AgreesWithTheTreeOnDamagedTexts) {
    const std::string seeds[] = {
        R"({"objects":[{"id":1,"name":"A \u00e9","position":[1.5,-2,3e1],"components":[{"type":"Image","color":"#ff0000"}]}]})",
        R"([true,false,null,-0,18446744073709551615,"x\\y\"z",{"b":[],"a":{}}])",
        "{\"t\":\"\xE2\x82\xAC\xF0\x9D\x84\x9E\",\"n\":[0.25, 1E+2 ,\n\t-7]}",
    };
    const char interesting[] = "{}[]:,\"\\/ \n0123456789.-+eEtrufalsn\x80\xC3\xED\xF0u";
    std::mt19937 rng(22);
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 1500; ++round) {
            std::string t = seed;
            const int edits = 1 + int(rng() % 3);
            for (int k = 0; k < edits && !t.empty(); ++k) {
                size_t at = rng() % t.size();
                char c = interesting[rng() % (sizeof interesting - 1)];
                switch (rng() % 4) {
                    case 0: t.resize(at); break;
                    case 1: t.erase(at, 1); break;
                    case 2: t.insert(at, 1, c); break;
                    default: t[at] = c; break;
                }
            }
            ASSERT_TRUE(ReadAlike(t)) << t;
        }
    }
}

TEST(JsonDoc, CheckedNumbersAsForTheTree) {
    for (const char* n : {"2147483647", "-2147483648", "2147483648", "-2147483649", "1e300", "2.9", "-2.9",
                          "18446744073709551615", "-9223372036854775808", "3.4e38", "3.5e38", "\"5\"", "true", "null"}) {
        json tree = eng::ParseJson(n);
        eng::JsonDoc doc = eng::ParseJsonDoc(n);
        EXPECT_EQ(eng::CheckedInt(doc.Root()), eng::CheckedInt(tree)) << n;
        EXPECT_EQ(eng::CheckedFloat(doc.Root()), eng::CheckedFloat(tree)) << n;
    }
}

}  // namespace
