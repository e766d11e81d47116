/*
 * Takes pictures of the emoji and sticker picker and of the voice bar, both placed on a bare page
 * instead of in a chat. Eight stickers are saved first, so that the sticker tab has something to
 * show.
 */
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "features/message/emoji/emoji_picker.h"
#include "features/message/voice/voice_record_bar.h"
#include "services/api/sticker_api_service.h"
#include "shared/kit/surface.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"
#include "shots.h"
#include "support/ui.h"

namespace ondrel::test {

TEST_P(Shots, EmojiAndVoice)
{
    launchSignedIn(GetParam());
    for (int variant = 0; variant < 8; ++variant) {
        const QString url = publishPicture(server, "sticker.png", [=] { return devserver::paintEmblem(variant); });
        await(StickerApiService::save(url, url, {320, 320}));
    }
    auto* picker = new Surface(cardStyle, Column{new ChatEmojiPicker(330, {}, {})});
    auto* bar = new ChatVoiceRecordBar({});
    const Column page{Padding{10}, Spacing{10}, Stretch{}, sized(picker, 380, -1), bar};
    // Without a transition, the page is in place at once.
    ToastUtil::navigatorKey()->push(pageLayer(page.toWidget(), {Transition::None}));

    hover(find("笑哭").area.center());
    shot("emoji-picker");
    click("贴纸");
    ASSERT_TRUE(sees("自定义表情"));
    // Kept, because the bar's text may change once it is pressed, and the later moves start from
    // the same spot.
    const QPoint place = find("按住说话").area.center();
    mouseDown(place);
    shot("sticker-picker-recording");
    // Moving 70 up with the button held turns the recording into a cancelled one.
    hover(place - QPoint(0, 70));
    shot("recording-cancelled");
    mouseUp(place - QPoint(0, 70));
    rightClick("自定义表情");
    shot("sticker-preview");
}

} // namespace ondrel::test
