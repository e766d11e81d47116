/*
 * Builds the meeting entry page and runs its two flows, creating and joining, as coroutines. Both
 * first make sure that nothing else is going on and that the microphone is granted, then ask the
 * services under the busy layer, let `meetingEntry` judge the answer, and end in a meeting window
 * or a toast. Creating has two more steps in between: the member's limit must be at least 1, and a
 * dialog must be confirmed. Each wait for a service sits in a block of its own, so the busy layer
 * is gone before a dialog, toast or window follows.
 */
#include "features/meeting/pages/meeting_entry_page.h"

#include "core/common/log.h"
#include "core/network/api_exception.h"
#include "core/platform/permission_util.h"
#include "features/meeting/models/meeting_entry.h"
#include "services/api/meeting_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/meeting/system_pip_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

#include <QPainterPath>

namespace ondrel {

namespace {

constexpr char memberRoute[] = "/ondrel_meeting_member";

/// A picture of the assets at its own proportions across the width, or, when it is missing, an icon, over a text
/// where there is one.
class EntryPicture : public Pressable {
public:
    EntryPicture(const QString& name, QString picture, QSize proportions, QString fallbackIcon, QString fallbackText,
                 Action onTap)
        : Pressable(name, std::move(onTap), 18),
          m_picture(std::move(picture)),
          m_proportions(proportions),
          m_fallbackIcon(std::move(fallbackIcon)),
          m_fallbackText(std::move(fallbackText))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    bool hasHeightForWidth() const override { return true; }
    // Whole-number arithmetic, multiplied before it is divided: at 343 by 120, a width of 686
    // gives 240 and one of 400 gives 139. The proportions must not have a width of 0.
    int heightForWidth(int width) const override { return width * m_proportions.height() / m_proportions.width(); }
    QSize sizeHint() const override { return {m_proportions.width(), heightForWidth(m_proportions.width())}; }

protected:
    // Fixes the height to the width just given. The resize that this causes keeps the width, so it
    // asks for the same height again and settles.
    void resizeEvent(QResizeEvent*) override { setFixedHeight(heightForWidth(width())); }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = rect();
        // The pictures' glows reach past their rounded corners.
        QPainterPath card;
        card.addRoundedRect(area, radius(), radius());
        painter.setClipPath(card);
        const bool painted = paintAsset(painter, area, m_picture, Qt::KeepAspectRatio);
        // The clip is meant for the picture alone; the fallback, the shade and the focus ring are
        // drawn without it.
        painter.setClipping(false);
        if (!painted) {
            fillRounded(painter, area, radius(), colors::card);
            // Lifting the 32 high icon by 16 centers it. With a text, 28 moves it 12 further up to
            // make room below.
            const double lift = m_fallbackText.isEmpty() ? 16 : 28;
            paintIcon(painter, QRectF(area.center() - QPointF(16, lift), QSizeF(32, 32)), m_fallbackIcon,
                      colors::primary);
            if (!m_fallbackText.isEmpty())
                paintText(painter, area.adjusted(0, 40, 0, 0), m_fallbackText, styles::subtitle, Qt::AlignHCenter);
        }
        paintShade(painter, area);
        paintFocusRing(painter, area);
    }

private:
    QString m_picture;
    QSize m_proportions;
    QString m_fallbackIcon;
    QString m_fallbackText;
};

/// The join card's title: the picture that draws "加入会议", else the text.
class JoinTitle : public QWidget {
public:
    JoinTitle()
    {
        setFixedHeight(30);
        // The words are painted, often as a picture, so assistive tools can read them only from
        // this name.
        setAccessibleName("加入会议");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area(0, 0, 120, height());
        if (paintAsset(painter, area, "assets/images/orbiel/jiaru_text.png"))
            return;
        painter.setPen(colors::text);
        painter.setFont(styles::title.font());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, "加入会议");
    }
};

/// 35 % black with a spinner, over the whole page; it takes all input while shown.
class BusyLayer : public QWidget {
public:
    // A child of the page but in none of its layouts, so the page has to set its geometry. It
    // starts hidden and is shown through `setLoading`.
    explicit BusyLayer(QWidget* page) : QWidget(page)
    {
        Column{Stretch{}, Centered{new Spinner(36, colors::white)}, Stretch{}}.attachTo(this);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors::black.faded(0.35)); }
};

/// Asks for the microphone twice, as the platform wants, then lets the system ask for screen recording once.
Task<bool> grantsMedia()
{
    // The second request is made only if the first was granted; either refusal ends the flow. The
    // outcome of the screen recording prompt below is not looked at, so declining it does not keep
    // anyone out of a meeting.
    if (!co_await PermissionUtil::requestMicrophone() || !co_await PermissionUtil::requestMicrophone())
        co_return false;
    co_await PermissionUtil::checkAndPromptMacScreenSharePermission();
    co_return true;
}

} // namespace

MeetingEntryPage::MeetingEntryPage()
    : AppScaffold({.showTopBackground = true, .topBackgroundHeightFactor = 0.22}),
      m_roomNumberController(new TextField("请输入会议号")),
      m_busyLayer(new BusyLayer(this))
{
    auto* bar = new CustomAppBar("Ondrel会议");
    bar->setOnBack([this] { ResponsiveUtil::pop(this); }, "arrow_back_ios_new");
    setAppBar(bar);

    auto* banner = new EntryPicture("会议会员", "assets/images/orbiel/huiyi_huiyuan.png", {343, 96}, "card_membership",
                                    {}, [this] { ResponsiveUtil::push(this, Path(memberRoute)); });
    isLaunchProvider().watch(banner, [banner](int isLaunch) { banner->setVisible(isLaunch == 0); });
    setBody(new ScrollView(Column{Padding{16, 12, 16, 24}, Spacing{16}, banner, createCard(), joinCard(), Stretch{}}));
    // Widgets added later lie on top of earlier ones, and the layer was made before the bar and
    // the body.
    m_busyLayer->raise();
}

QWidget* MeetingEntryPage::createCard()
{
    return new EntryPicture("创建会议", "assets/images/orbiel/chuangjian_huiyi.png", {343, 120}, "videocam", "创建会议",
                            [this] { create(); });
}

QWidget* MeetingEntryPage::joinCard()
{
    // A tap on this picture does not join, it only puts the cursor into the number field. Joining
    // starts from the button or from submitting the field, both through `join`.
    auto* picture = new EntryPicture("会议号", "assets/images/orbiel/jiaru_huiyi.png", {343, 120}, "login", {},
                                     [this] { m_roomNumberController->setFocus(); });
    m_roomNumberController->submitted.listen(m_roomNumberController, [this] { join(); });
    auto* button = new Button("立即加入", [this] { join(); }, {ButtonKind::Accent, 46});
    return new Surface(
        {colors::card, 18},
        Column{Padding{16, 16, 16, 18}, Spacing{14}, picture, new JoinTitle,
               Row{Spacing{12}, new Text("会议号", styles::label.bold()), Expanded{m_roomNumberController}}, button});
}

void MeetingEntryPage::resizeEvent(QResizeEvent* event)
{
    AppScaffold::resizeEvent(event);
    // Keeps the layer over the whole page when the window changes size during a wait.
    m_busyLayer->setGeometry(rect());
}

// The flag and the layer change together: the flag turns away a second create or join, the layer
// shows the wait and takes the input. Every call with true is paired with a `Finally` that calls
// it with false.
void MeetingEntryPage::setLoading(bool loading)
{
    m_isLoading = loading;
    m_busyLayer->setGeometry(rect());
    m_busyLayer->setVisible(loading);
    m_busyLayer->raise();
}

// More than a question: when it answers true it has already told the user why, or has brought a
// minimized meeting back to full size. Callers just stop. A running call is looked at before a
// meeting.
bool MeetingEntryPage::isBusy()
{
    if (CallPipManager::instance().isActive()) {
        ToastUtil::show("正在通话中，请结束通话后再操作");
        return true;
    }
    MeetingPipManager& web = MeetingPipManager::instance();
    if (!web.hasEntry())
        return false;
    if (web.isMinimized())
        web.maximize();
    else
        ToastUtil::show("您已在会议中");
    return true;
}

Task<> MeetingEntryPage::create()
{
    // The order matters: the permission prompts come last, so they do not appear when the flow
    // would stop anyway.
    if (m_isLoading || isBusy() || !co_await grantsMedia())
        co_return;
    Json profile;
    {
        setLoading(true);
        // Ends the loading state on every way out of this block, including the `co_return` in the
        // handler.
        const Finally idle(this, [this] { setLoading(false); });
        try {
            // The HTTP layer tells of a failure.
            profile = co_await AuthApiService::getSelfAnswer();
        } catch (const std::exception& error) {
            debugLog("[OndrelMeetingPage] 获取用户信息失败: %1", errorText(error));
            co_return;
        }
    }
    if (!profile.isObject())
        co_return ToastUtil::show("获取用户信息失败，请重试");
    const std::optional<int> limit = meetingEntry::limitOf(profile);
    // A profile without a readable limit is treated like a limit of 0, and both are offered the
    // membership page.
    if (!limit || *limit < 1) {
        if (co_await ModalUtil::showConfirmDialog(
                this, "开通会议", "您当前最大会议人数为 0 人。请开通会议会员以获得参会权限。", "去开通") == true)
            ResponsiveUtil::push(this, Path(memberRoute));
        co_return;
    }
    co_await confirmCreation(*limit);
}

Task<> MeetingEntryPage::confirmCreation(int limit)
{
    auto* dialog = new QWidget;
    auto* confirm = new Button("确认创建", [dialog] { Navigator::close(dialog, true); });
    dialogLayout("创建会议",
                 new Text(QString("您当前最大会议人数为 %1 人。确认创建会议吗？").arg(limit),
                          styles::body.in(colors::text.faded(0.75)), centered),
                 {cancelButton([dialog] { Navigator::close(dialog, false); }), confirm})
        .attachTo(dialog);
    // Puts the keyboard on the confirming button from the start.
    confirm->setFocus();
    ModalOptions options = ModalUtil::dialogOptions();
    // The dialog has to be answered with one of its buttons. Both close it with a boolean, and
    // only true goes on to create the meeting.
    options.dismissible = false;
    if ((co_await showModal(this, dialog, options)).json().isTrue())
        co_await createMeeting(limit);
}

Task<> MeetingEntryPage::createMeeting(int limit)
{
    LiveKitMeetingPipManager::instance(*window());
    // Stays empty when the request throws. The handlers have shown their toast by then, so the
    // empty case below returns silently; a refusal by `ofCreated` is a filled outcome and gets its
    // toast further down.
    std::optional<meetingEntry::Outcome> outcome;
    {
        setLoading(true);
        const Finally idle(this, [this] { setLoading(false); });
        try {
            outcome = meetingEntry::ofCreated(co_await MeetingApiService::createMeeting(limit));
        } catch (const ApiException& error) {
            ToastUtil::show(errorText(error));
        } catch (const std::exception& error) {
            ToastUtil::show("创建会议失败: " + errorText(error));
        }
    }
    if (!outcome)
        co_return;
    if (!outcome->launch)
        co_return ToastUtil::show(outcome->refusal);
    openMeetingWindow(this, *outcome->launch);
}

Task<> MeetingEntryPage::join()
{
    // Surrounding spaces from typing or pasting are dropped, and an empty number is turned down
    // before any check or prompt.
    const QString roomId = m_roomNumberController->text().trimmed();
    if (roomId.isEmpty())
        co_return ToastUtil::show("请输入会议号");
    if (m_isLoading || isBusy())
        co_return;
    LiveKitMeetingPipManager::instance(*window());
    if (!co_await grantsMedia())
        co_return;
    std::optional<meetingEntry::Outcome> outcome;
    {
        setLoading(true);
        const Finally idle(this, [this] { setLoading(false); });
        try {
            // Told once, by this page.
            // An answer that is no profile leaves the default name.
            const Json profile = co_await AuthApiService::getSelfAnswer(false);
            // Comes after the profile on purpose: if fetching the profile throws, no join request
            // is sent.
            const Json answer = co_await MeetingApiService::joinMeeting(roomId);
            outcome = meetingEntry::ofJoined(answer, roomId, meetingEntry::nicknameOf(profile));
        } catch (const ApiException& error) {
            ToastUtil::show(errorText(error));
        } catch (const std::exception& error) {
            debugLog("[OndrelMeetingPage] 加入会议失败: %1", errorText(error));
        }
    }
    // Empty only after an exception, which the handlers above have dealt with.
    if (!outcome)
        co_return;
    if (!outcome->launch)
        co_return ToastUtil::show(outcome->refusal);
    openMeetingWindow(this, *outcome->launch);
}

} // namespace ondrel
