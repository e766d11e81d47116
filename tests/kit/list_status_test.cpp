/*
 * Checks the order in which a list's state is judged: an error wins over rows, rows win over
 * loading, and a list with none of these is empty.
 */
#include "shared/kit/list_status.h"
#include "support/test.h"

namespace ondrel {
namespace {

TEST(ListStatus, AFailureComesFirstThenTheRowsThenTheSpinner)
{
    using enum ListStatus;
    const std::pair<ListState, ListStatus> cases[] = {
        {{}, Empty},
        {{.loading = true}, Loading},
        {{.hasItems = true}, Content},
        {{.loading = true, .hasItems = true}, Content},
        {{.error = "断网了"}, Error},
        {{.loading = true, .error = "断网了"}, Error},
        {{.hasItems = true, .error = "断网了"}, Error},
    };
    for (const auto& [state, status] : cases)
        EXPECT_EQ(statusOf(state), status) << state.loading << state.hasItems << state.error.toStdString();
}

} // namespace
} // namespace ondrel
