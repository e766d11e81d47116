/*
 * Shots the meeting membership page for a member, for a user without membership and with no
 * packages on offer. The purchase stops at the payment keypad.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MeetingMember)
{
    launchSignedIn(GetParam());
    routerProvider().push("/ondrel_meeting_member");
    ASSERT_TRUE(sees("到期时间：* (限500人)"));
    click("1000人·旗舰版");
    shot("meeting-member");
    // Consent is ticked first, so that buying goes on to the keypad.
    click("我已阅读并同意");
    click("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    shot("meeting-member-keypad");
}

TEST_P(Shots, MeetingMemberWithoutMembership)
{
    launchSignedIn(GetParam(), devserver::demo::su);
    routerProvider().push("/ondrel_meeting_member");
    ASSERT_TRUE(sees("开通会员享更多权益"));
    ASSERT_TRUE(sees("300人·基础版"));
    shot("meeting-member-none");
}

TEST_P(Shots, MeetingMemberNoPackages)
{
    // Set before sign-in, so no earlier request can bring the packages in.
    server.faults().fail("/meeting/vip/list");
    launchSignedIn(GetParam(), devserver::demo::su);
    routerProvider().push("/ondrel_meeting_member");
    ASSERT_TRUE(sees("暂无可用会议会员套餐"));
    shot("meeting-member-empty");
}

} // namespace ondrel::test
