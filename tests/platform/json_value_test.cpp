/*
 * Checks parseJson on one nested document and on a set of malformed inputs. A result carries
 * either a value, walked with find and the as-accessors, or an error text naming the fault and its
 * line. A last test feeds a hundred thousand opening brackets and expects a "too deep" refusal.
 */
#include <gtest/gtest.h>

#include "platform/json_value.h"

namespace tintwell::platform {
namespace {

TEST(Json, ParsesNestedDocuments) {
    const auto result = parseJson(R"( {"a": [1, -2.5e2, true, null], "b": {"c": "x\u00e9\n"}} )");
    ASSERT_TRUE(result.ok()) << result.error;
    const JsonValue* a = result.value.find("a");
    ASSERT_TRUE(a && a->isArray());
    ASSERT_EQ(a->asArray().size(), 4u);
    EXPECT_EQ(a->asArray()[0].asNumber(), 1);
    // -2.5e2 parses to exactly -250, so plain equality holds for the number here.
    EXPECT_EQ(a->asArray()[1].asNumber(), -250);
    EXPECT_TRUE(a->asArray()[2].asBool());
    EXPECT_TRUE(a->asArray()[3].isNull());
    EXPECT_EQ(result.value.find("b")->find("c")->asString(), "x\xc3\xa9\n");
    EXPECT_EQ(result.value.find("missing"), nullptr);
}

struct BadJson {
    const char* text;
    const char* errorPart;
};

class JsonErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(JsonErrors, AreRefusedWithAPosition) {
    const auto result = parseJson(GetParam().text);
    ASSERT_FALSE(result.ok());
    // Each case names only a fragment of the message, so the wording around it may change, but
    // every message must also give a line.
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("line "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Json, JsonErrors,
    ::testing::Values(BadJson{"", "end of input"}, BadJson{"[1, 2,]", "expected a value"},
                      BadJson{"{\"a\": 1,}", "member name"}, BadJson{"[1] 2", "after the document"},
                      BadJson{"01", "leading zero"}, BadJson{"\"abc", "unterminated"},
                      BadJson{"{\"a\": 1, \"a\": 2}", "duplicate"}, BadJson{"1e999", "range"},
                      BadJson{"[tru]", "unexpected character"}));

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
    const std::string deep(100000, '[');
    const auto result = parseJson(deep);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("too deep"), std::string::npos);
}

}  // namespace
}  // namespace tintwell::platform
