/*
 * Checks, table by table, how raw session ids are brought to one form and compared.
 */
#include "core/common/session_id_util.h"
#include "support/test.h"

namespace ondrel {
namespace {

TEST(SessionIdUtil, ResolvesEveryFormToTheCanonicalOne)
{
    // Users are ordered as numbers, so p2p_10_9 becomes p2p_9_10, which a text sort would leave
    // alone; ids that are not numbers keep their order. A bare number is paired with the user if
    // one is given.
    const struct {
        QString raw, user, resolved;
    } cases[] = {
        {"p2p_2002_1001", "", "p2p_1001_2002"},
        {"p2p_10_9", "", "p2p_9_10"},
        {"p2p_b_a", "1001", "p2p_b_a"},
        {"p2p_5", "1001", "p2p_5"},
        {"999", "1001", "p2p_999_1001"},
        {"1001", "1001", "p2p_1001_1001"},
        {"2002", "", "p2p_2002"},
        {"abc", "1001", "p2p_abc"},
        {"group_7", "1001", "group_7"},
        {"dynamic_notice", "1001", "dynamic_notice"},
        {"", "1001", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionIdUtil::resolve(c.raw, c.user), c.resolved);
}

TEST(SessionIdUtil, MatchesFormsOfOneConversationInEitherOrder)
{
    // A bare 77 can stand for the group, but a direct chat with 77 cannot. Two empty ids never
    // match.
    const struct {
        QString a, b, user;
        bool same;
    } cases[] = {
        {"group_77", "77", "1001", true},
        {"group_77", "p2p_77_1001", "1001", false},
        {"p2p_1001_2002", "p2p_2002_1001", "", true},
        {"p2p_1001_2002", "p2p_1001_3003", "", false},
        {"p2p_1001_2002", "2002", "", true},
        {"p2p_1001_2002", "3003", "", false},
        {"p2p_1001_2002", "1001", "1001", false},
        {"", "", "1001", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SessionIdUtil::matches(c.a, c.b, c.user), c.same) << qPrintable(c.a + " " + c.b);
        // Swapped arguments must give the same answer.
        EXPECT_EQ(SessionIdUtil::matches(c.b, c.a, c.user), c.same) << qPrintable(c.b + " " + c.a);
    }
}

} // namespace
} // namespace ondrel
