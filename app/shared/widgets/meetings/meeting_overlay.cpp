#include "shared/widgets/meetings/meeting_overlay.h"

#include "core/common/lifetime.h"
#include "core/common/log.h"
#include "services/meeting/meeting_helper_peer_service.h"
#include "shared/kit/buttons.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/theme.h"
#include "shared/widgets/meetings/floating_page_style.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"

#include <QEvent>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ondrel {

namespace {

constexpr int cornerRadius = 16;
constexpr int closeSize = 20;
constexpr int closeInset = 6;
constexpr int progressHeight = 3;
/// Below this share of the load the page has nothing to show yet.
constexpr double coveredUntil = 0.3;
/// A press that moves less than this is a click.
constexpr double clickSlop = 4;
constexpr auto noWebView = "此设备无法打开网页会议";

/// The card's close button, over the page; the card itself takes its clicks.
class CloseDot : public QWidget {
public:
    explicit CloseDot(QWidget* card) : QWidget(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName("关闭会议");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRounded(painter, rect(), closeSize / 2.0, colors::hint);
        paintIcon(painter, rect().adjusted(3, 3, -3, -3), "close", colors::white);
    }
};

/// A plain surface of the page colour under a cover's content.
class Cover : public QWidget {
public:
    explicit Cover(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors::page); }
};

} // namespace

MeetingOverlayWidget::MeetingOverlayWidget(QWidget* pages, const QString& joinUrl, bool standalone)
    : QWidget(pages->window()), m_window(pages->window()), m_pages(pages), m_joinUrl(joinUrl), m_standalone(standalone)
{
    setAccessibleName("网页会议");

    auto* bar = new ProgressBar;
    bar->setFixedHeight(progressHeight);
    m_progressLine = bar;
    m_progressLine->setParent(this);

    m_loadingCover = new Cover(this);
    Column{Spacing{16}, Stretch{}, Centered{new Spinner(32)},
           new Text("正在接入会议室网络...", styles::secondary, centered), Stretch{}}
        .attachTo(m_loadingCover);

    m_errorCover = new Cover(this);
    m_errorText = new Text({}, styles::secondary, centered);
    Column{Padding{24},
           Spacing{12},
           Stretch{},
           Centered{new Icon("error_outline", 56, colors::danger)},
           new Text("无法建立连接", styles::subtitle, centered),
           m_errorText,
           Centered{new Button("重试", [this] { load(); }, {ButtonKind::Accent, 40})},
           Centered{linkButton(
               "退出", [this] { quit(); }, 14, colors::secondaryText)},
           Stretch{}}
        .attachTo(m_errorCover);

    m_close = new CloseDot(this);
    pages->installEventFilter(this);
    load();
    show();
    raise();
}

MeetingOverlayWidget::~MeetingOverlayWidget()
{
    // Its last events must not reach a half-destroyed overlay.
    deleteNow(std::exchange(m_webController, nullptr));
    MeetingHelperPeerService::instance().stopScreenShare();
}

void MeetingOverlayWidget::load()
{
    m_hasError = false;
    m_errorMessage.clear();
    m_loadProgress = 0;
    if (!MeetingWebView::isMeetingAddress(QUrl(m_joinUrl)))
        return showError(unopenableText);
    if (m_webController)
        m_webController->reload();
    else
        makePage();
    if (!m_webController)
        return showError(noWebView);
    refresh();
}

void MeetingOverlayWidget::makePage()
{
    m_webController = MeetingWebView::create();
    if (!m_webController)
        return;
    m_webController->setParent(this);
    m_webController->lower();
    listenToPage();
    m_webController->open(QUrl(m_joinUrl));
}

void MeetingOverlayWidget::listenToPage()
{
    m_webController->progressChanged.listen(this, [this](double progress) {
        m_loadProgress = progress;
        refresh();
    });
    m_webController->loadStopped.listen(this, [this] {
        if (isFloating())
            applyFloatingStyle(true);
    });
    m_webController->loadFailed.listen(this, [this](const QString& description) { showError(description); });
    m_webController->schemeRequested.listen(
        this, [this](const QUrl& address) { perform(actionOfAddress(address.toString())); });
    m_webController->called.listen(this, [this](const MeetingWebView::Call& call) { answer(call); });
}

bool MeetingOverlayWidget::isFloating() const
{
    return !m_standalone && MeetingPipManager::instance().isMinimized();
}

QRect MeetingOverlayWidget::area() const
{
    return {m_pages->mapTo(m_window, QPoint()), m_pages->size()};
}

QPointF MeetingOverlayWidget::cardPlace(QPointF wanted) const
{
    const QSize room = area().size() - MeetingPipManager::cardSize;
    const double right = std::max(0, room.width());
    const double bottom = std::max(MeetingPipManager::topPadding, room.height());
    return {std::clamp(wanted.x(), 0.0, right), std::clamp(wanted.y(), double(MeetingPipManager::topPadding), bottom)};
}

QRect MeetingOverlayWidget::closeButton() const
{
    return {width() - closeInset - closeSize, closeInset, closeSize, closeSize};
}

void MeetingOverlayWidget::refresh()
{
    if (!m_window || !m_pages || m_isClosed)
        return;
    const bool floating = isFloating();
    if (floating != m_appliedFloating) {
        m_appliedFloating = floating;
        applyFloatingStyle(floating);
    }
    MeetingPipManager& manager = MeetingPipManager::instance();
    if (floating) {
        const QPointF wanted(manager.x(), manager.y());
        const QPointF place = cardPlace(wanted);
        // A window that shrinks takes the card in with it, where the next drag starts.
        if (place != wanted)
            manager.updatePosition(place.x(), place.y());
        setGeometry(QRect(area().topLeft() + place.toPoint(), MeetingPipManager::cardSize));
    } else {
        setGeometry(area());
    }
    if (m_webController) {
        m_webController->setGeometry(rect());
        m_webController->setVisible(!m_hasError);
        // The card takes the clicks and drags; the page only shows.
        m_webController->setAttribute(Qt::WA_TransparentForMouseEvents, floating);
    }
    m_progressLine->setGeometry(0, 0, width(), progressHeight);
    dynamic_cast<ProgressBar*>(m_progressLine)->setProgress(m_loadProgress);
    m_progressLine->setVisible(!floating && !m_hasError && m_loadProgress < 1);
    m_loadingCover->setGeometry(rect());
    m_loadingCover->setVisible(!floating && !m_hasError && m_loadProgress < coveredUntil);
    m_errorCover->setGeometry(rect());
    m_errorCover->setVisible(!floating && m_hasError);
    for (QWidget* cover : {m_progressLine, m_loadingCover, m_errorCover})
        cover->raise();
    m_close->setGeometry(closeButton());
    m_close->setVisible(floating);
    m_close->raise();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (floating)
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    else
        clearMask();
    if (!m_standalone)
        raise();
    update();
}

void MeetingOverlayWidget::showError(const QString& message)
{
    m_hasError = true;
    m_errorMessage = message;
    m_errorText->setText(message);
    refresh();
}

void MeetingOverlayWidget::quit()
{
    if (m_standalone)
        closeStandalone();
    else
        MeetingPipManager::instance().close();
}

void MeetingOverlayWidget::minimize()
{
    if (m_standalone) {
        if (m_window)
            m_window->showMinimized();
    } else {
        MeetingPipManager::instance().minimize();
    }
}

void MeetingOverlayWidget::end()
{
    if (m_standalone)
        closeStandalone();
    else
        // The manager takes the placeholder route away with the overlay.
        MeetingPipManager::instance().close();
}

MeetingOverlayWidget::Action MeetingOverlayWidget::actionOfAddress(const QString& address)
{
    const auto holds = [&address](const char* word) { return address.contains(word, Qt::CaseInsensitive); };
    if (holds("MINIMIZE_MEETING"))
        return Action::Minimize;
    if (holds("MEETING_ENDED") || holds("LEFT") || holds("KICKED"))
        return Action::End;
    return Action::None;
}

MeetingOverlayWidget::Action MeetingOverlayWidget::actionOfType(const QString& type)
{
    if (type == u"MINIMIZE_MEETING")
        return Action::Minimize;
    if (type == u"MEETING_ENDED" || type == u"LEFT" || type == u"KICKED")
        return Action::End;
    return Action::None;
}

void MeetingOverlayWidget::perform(Action action)
{
    if (action == Action::Minimize)
        minimize();
    else if (action == Action::End)
        end();
}

void MeetingOverlayWidget::closeStandalone()
{
    if (m_isClosed)
        return;
    m_isClosed = true;
    discard(std::exchange(m_webController, nullptr));
    MeetingHelperPeerService::instance().stopScreenShare();
    for (QWidget* part : {m_progressLine, m_loadingCover, m_errorCover, m_close})
        part->hide();
    update();
    if (m_window)
        m_window->close();
}

void MeetingOverlayWidget::applyFloatingStyle(bool floating)
{
    if (m_webController)
        m_webController->runScript(floating ? floatingPageStyle() : fullPageStyle());
}

Task<> MeetingOverlayWidget::answer(MeetingWebView::Call call)
{
    const QJsonObject argument = call.arguments.isEmpty() ? QJsonObject() : call.arguments.first().toObject();
    if (call.handler == u"meetingAction") {
        if (!call.arguments.isEmpty())
            perform(actionOfType(argument.value("type").toString()));
        call.answer(QJsonValue::Null);
    } else if (call.handler == u"stopLocalScreenShare") {
        MeetingHelperPeerService::instance().stopScreenShare();
        call.answer(true);
    } else if (call.handler == u"localSdpExchange") {
        if (call.arguments.isEmpty()) {
            call.answer(QJsonValue::Null);
            co_return;
        }
        try {
            const Json answered = co_await MeetingHelperPeerService::instance().handleLocalSdpExchange(
                argument.value("sdp").toString(), argument.value("type").toString("offer"));
            call.answer(answered.value());
        } catch (const std::exception& error) {
            debugLog("Error in localSdpExchange: %1", errorText(error));
            call.answer(QJsonValue::Null);
        }
    }
}

bool MeetingOverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        refresh();
    // Whoever closes the meeting's own window ends its page first.
    if (watched == m_window && event->type() == QEvent::Close && m_standalone)
        closeStandalone();
    return QWidget::eventFilter(watched, event);
}

void MeetingOverlayWidget::resizeEvent(QResizeEvent*)
{
    if (m_webController)
        m_webController->setGeometry(rect());
}

void MeetingOverlayWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isFloating() || event->button() != Qt::LeftButton)
        return;
    m_pressedAt = event->globalPosition();
    m_dragFrom = event->globalPosition();
}

void MeetingOverlayWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom || !m_pages)
        return;
    const QPointF step = event->globalPosition() - *m_dragFrom;
    m_dragFrom = event->globalPosition();
    MeetingPipManager& manager = MeetingPipManager::instance();
    const QPointF place = cardPlace(QPointF(manager.x(), manager.y()) + step);
    manager.updatePosition(place.x(), place.y());
}

void MeetingOverlayWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!std::exchange(m_dragFrom, std::nullopt))
        return;
    if ((event->globalPosition() - m_pressedAt).manhattanLength() > clickSlop)
        return;
    if (closeButton().contains(event->position().toPoint()))
        MeetingPipManager::instance().close();
    else
        MeetingPipManager::instance().maximize();
}

void MeetingOverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isClosed)
        return;
    const bool floating = isFloating();
    if (floating)
        fillRounded(painter, rect(), cornerRadius, colors::black);
    else
        painter.fillRect(rect(), colors::page);
    if (floating && m_hasError)
        paintText(painter, rect(), "无法建立连接", styles::caption.in(colors::white), Qt::AlignCenter);
}

} // namespace ondrel
