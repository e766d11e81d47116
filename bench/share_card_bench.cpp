#include "report.h"
#include "shared/widgets/images/qr_card.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class ShareCard : public WorldTest {};

TEST_F(ShareCard, Save)
{
    launchSynced();
    click("我的");
    click("我的二维码");
    ASSERT_TRUE(sees("*扫码添加翎友"));
    settle();

    const QString chosen = homeDir() + "/card.png";
    const StallMeter meter;
    click("保存");
    chooseFiles({chosen});
    ASSERT_TRUE(sees("二维码已成功保存"));
    const double stall = meter.longestMs();
    // Encoding the picture takes many times longer than rendering it, the only step of the save left to the window.
    const QImage picture(chosen);
    const double encodingFrom = workedMs();
    EXPECT_FALSE(encodePng(picture).isEmpty());
    reportRatio("qr_card_save", 0.5, stall, workedMs() - encodingFrom, "ms");
}

} // namespace
} // namespace ondrel::test
