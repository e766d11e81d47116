/*
 * Takes the complaint pages through loading, filled, filtered, detail, empty and failed states,
 * and ends on the form for a new complaint. One server serves all of them, and its faults are
 * switched between pushes, so each fault must be set before the page that should meet it.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, Complaints)
{
    launchSignedIn(GetParam());
    server.faults().stall("/complaint/page");
    routerProvider().push("/complaint_history");
    ASSERT_TRUE(sees("我的投诉"));
    shot("complaint-history-loading");
    server.faults().clear("/complaint/page");
    // Drops the page that was opened during the stall, so the list below comes from a fresh
    // request.
    routerProvider().pop();
    routerProvider().push("/complaint_history");
    ASSERT_TRUE(sees("投诉内容: 自称客服要求我提供验证码，并发来可疑的退款链接。"));
    shot("complaint-history");
    click("已处理");
    ASSERT_TRUE(sees("处理结果: 证据不充分,不予处理"));
    shot("complaint-history-processed");
    click("周末徒步群");
    ASSERT_TRUE(sees("投诉进度") && sees("暂未发现足够证据，如有转账记录请补充后重新提交。"));
    shot("complaint-detail-processed");
    routerProvider().pop();
    click("已处理");
    click("陌生人");
    ASSERT_TRUE(sees("情况已核实,已处理") && sees("图片证据1"));
    shot("complaint-detail-upheld");

    server.faults().answer("/complaint/page", QJsonArray());
    routerProvider().push("/complaint_history");
    ASSERT_TRUE(sees("暂无投诉记录"));
    shot("complaint-history-empty");
    server.faults().fail("/complaint/info", "服务器开小差了");
    routerProvider().push("/complaint_detail?id=1");
    ASSERT_TRUE(sees("暂无投诉信息"));
    shot("complaint-detail-none");

    routerProvider().push("/complaint_initiate?name=陌生人&id=10020&type=1");
    // The last check keeps the failure message of the previous page out of this shot.
    ASSERT_TRUE(sees("投诉对象") && sees("0/9") && seesNo("获取详情失败*"));
    shot("complaint-initiate");
}

} // namespace ondrel::test
