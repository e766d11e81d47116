/*
 * Shots the meeting entry and what creating a meeting leads to, with and without a membership.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MeetingEntry)
{
    launchSignedIn(GetParam());
    routerProvider().push("/ondrel_meeting");
    ASSERT_TRUE(sees("立即加入"));
    shot("meeting-entry");
    click("创建会议");
    ASSERT_TRUE(sees("您当前最大会议人数为 500 人。确认创建会议吗？"));
    shot("meeting-entry-confirm");
}

TEST_P(Shots, MeetingEntryWithoutMembership)
{
    // For this demo user the same click offers a membership instead of asking for confirmation.
    launchSignedIn(GetParam(), devserver::demo::su);
    routerProvider().push("/ondrel_meeting");
    click("创建会议");
    ASSERT_TRUE(sees("去开通"));
    shot("meeting-entry-membership");
}

} // namespace ondrel::test
