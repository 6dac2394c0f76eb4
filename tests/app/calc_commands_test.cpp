/*
 * Calls calculate and review through a full application after logging out, to show that both work
 * from the project sent in the arguments, with no session.
 */
#include <gtest/gtest.h>

#include "app/commands_fixture.hpp"

namespace zorv::app {
namespace {

class CalcCommands : public testing::CommandsTest {};

TEST_F(CalcCommands, CalculateAndReviewNeedNoLogin) {
    // The fixture leaves admin logged in, so without this line the test would prove nothing about
    // a missing login.
    ASSERT_TRUE(call("logout"));
    const std::string result = answer("calculate", R"({"project":{}})");
    EXPECT_NE(result.find(R"("footings":[],)"), std::string::npos);
    EXPECT_NE(result.find(R"("summary":{)"), std::string::npos);
    EXPECT_NE(result.find(R"("pricing":{)"), std::string::npos);
    EXPECT_EQ(answer("calculate", "{}"),
              "ERR: invalid args `project` for command `calculate`: command calculate missing "
              "required key project");
    EXPECT_EQ(answer("review", R"({"project":{"info":"x"}})"),
              "ERR: invalid args `project` for command `review`: invalid type: string \"x\", "
              "expected struct ProjectInfo");
    // Even an empty project gets reviewed, and it draws one warning and no errors.
    const std::string review = answer("review", R"({"project":{}})");
    EXPECT_NE(review.find(R"("errors":0,"warnings":1,"info":0)"), std::string::npos) << review;
}

}  // namespace
}  // namespace zorv::app
