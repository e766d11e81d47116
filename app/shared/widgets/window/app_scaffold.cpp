#include "shared/widgets/window/app_scaffold.h"

#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"

#include <QLayout>
#include <QMouseEvent>

namespace ondrel {

namespace {

/// The raster engine goes through the whole of a rectangle or a picture to find the part within a clip of several
/// rectangles, and a badge's frame repaints a few pixels of the page many times a second.
QRect withinClip(const QPainter& painter, const QRect& area)
{
    return painter.hasClipping() ? area & painter.clipBoundingRect().toAlignedRect() : area;
}

} // namespace

CustomAppBar::CustomAppBar(const QString& title, ThemeColor background, ThemeColor foreground)
    : m_background(background),
      m_foreground(foreground),
      m_back(new IconButton(
          "arrow_back_ios_new", "返回", [this] { ResponsiveUtil::pop(this); }, 20, foreground)),
      m_title(new Text(title, styles::title.in(foreground), {.align = Qt::AlignHCenter}))
{
    setFixedHeight(barHeight);
    Row{Padding{10, 0}, m_back, Stretch{}, m_actions}.attachTo(this);
    // The title lies outside the layout, so that it is centred whatever stands beside it.
    m_title->setParent(this);
    m_title->lower();
}

void CustomAppBar::setTitle(const QString& title)
{
    m_title->setText(title);
    placeTitle();
}

void CustomAppBar::addAction(QWidget* action)
{
    m_actions->layout()->addWidget(action);
}

void CustomAppBar::setOnBack(Action onBack, const QString& icon)
{
    m_back->setIcon(icon, m_foreground);
    m_alwaysBack = true;
    m_back->setOnTap(std::move(onBack));
    m_back->show();
}

bool CustomAppBar::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        m_back->setVisible(m_alwaysBack || Navigator::canClose(this));
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        placeTitle();
    return QWidget::event(event);
}

void CustomAppBar::placeTitle()
{
    const int back = m_back->width() + 16;
    const int inset = std::max(back, m_actions->sizeHint().width() + 16);
    // Beside wide actions the title leaves the middle before it is cut short.
    const int left = std::clamp(width() - inset - textWidth(m_title->text(), styles::title), back, inset);
    m_title->setGeometry(rect().adjusted(left, 0, -inset, 0));
}

void CustomAppBar::paintEvent(QPaintEvent*)
{
    if (m_background == colors::none)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.fillRect(0, height() - 1, width(), 1, colors::divider);
}

AppScaffold::AppScaffold(ScaffoldOptions options) : m_options(options)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // What lies under a page with a plain background is not painted with it.
    const ThemeColor fill = m_options.backgroundColor;
    setAttribute(Qt::WA_OpaquePaintEvent, qAlpha(fill.dark) == 255 && qAlpha(fill.light) == 255);
    desktopLayoutProvider().listen(this, [this] { place(); });
}

void AppScaffold::setAppBar(QWidget* appBar)
{
    adopt(m_appBar, appBar);
}

void AppScaffold::setBody(QWidget* body)
{
    adopt(m_body, body);
    m_body->lower();
}

void AppScaffold::adopt(QWidget*& slot, QWidget* child)
{
    discard(std::exchange(slot, child));
    child->setParent(this);
    place();
    child->show();
}

Task<Payload> AppScaffold::openEndDrawer(QWidget* drawer, int width, ThemeColor drawerScrimColor)
{
    if (!m_drawers) {
        m_drawers = new Navigator;
        m_drawers->setParent(this);
        place();
    }
    m_drawers->show();
    m_drawers->raise();
    return m_drawers->replace(modalLayer(drawer, {.placement = Placement::EndDrawer,
                                                  .size = {width, 0},
                                                  .radius = 0,
                                                  .background = colors::pane,
                                                  .barrier = drawerScrimColor,
                                                  .duration = 240ms}));
}

void AppScaffold::closeEndDrawer()
{
    while (m_drawers && m_drawers->canPop())
        m_drawers->pop();
}

bool AppScaffold::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

void AppScaffold::place()
{
    QRect body = rect();
    using ResponsiveUtil::desktopBodyWidth;
    if (m_options.constrainOnDesktop && ResponsiveUtil::isDesktop() && width() > desktopBodyWidth)
        body = {(width() - desktopBodyWidth) / 2, 0, desktopBodyWidth, height()};
    if (m_appBar) {
        // A bar over the body's own picture stays on it, or its light arrow would stand on the plain page.
        const QRect bar = m_options.extendBodyBehindAppBar ? body : rect();
        m_appBar->setGeometry(bar.x(), 0, bar.width(), m_appBar->sizeHint().height());
        body.setTop(m_options.extendBodyBehindAppBar ? 0 : m_appBar->height());
    }
    if (m_body)
        m_body->setGeometry(body);
    if (m_drawers)
        m_drawers->setGeometry(rect());
}

void AppScaffold::paintEvent(QPaintEvent*)
{
    if (!m_options.showTopBackground)
        return QPainter(this).fillRect(rect(), m_options.backgroundColor);
    QPainter painter(this);
    paintBackdrop(painter, {});
}

void AppScaffold::paintBackdrop(QPainter& painter, QPoint origin)
{
    const QPixmap& wash = backdrop();
    const QRectF washArea(origin, wash.deviceIndependentSize());
    const QRect below(origin + QPoint(0, qCeil(washArea.height())),
                      QSize(width(), height() - qCeil(washArea.height())));
    // Whole pixels need no antialiasing, which would send the fill through the rasteriser.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(withinClip(painter, below), m_options.backgroundColor);
    const QRectF shown = washArea & QRectF(withinClip(painter, washArea.toAlignedRect()));
    const double ratio = wash.devicePixelRatio();
    if (!shown.isEmpty())
        painter.drawPixmap(shown, wash, QRectF((shown.topLeft() - origin) * ratio, shown.size() * ratio));
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

void AppScaffold::paintBackdropUnder(QPainter& painter, QWidget* descendant)
{
    // The nearest widget under it that covers itself is what shows through, and only a page can be painted here.
    QWidget* under = descendant->parentWidget();
    while (under && !under->testAttribute(Qt::WA_OpaquePaintEvent))
        under = under->parentWidget();
    auto* const page = dynamic_cast<AppScaffold*>(under);
    if (descendant->testAttribute(Qt::WA_OpaquePaintEvent) != bool(page))
        descendant->setAttribute(Qt::WA_OpaquePaintEvent, page);
    if (!page)
        return;
    if (page->m_options.showTopBackground) {
        page->paintBackdrop(painter, -descendant->mapTo(page, QPoint()));
    } else {
        const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(withinClip(painter, descendant->rect()), page->m_options.backgroundColor);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
    }
}

const QPixmap& AppScaffold::backdrop()
{
    const double ratio = devicePixelRatio();
    const QRectF top(0, 0, width(), window()->height() * m_options.topBackgroundHeightFactor);
    // Only the wash is kept: below it the page is its plain colour, and a picture of the whole page costs megabytes.
    const QSize pixels = (QSizeF(width(), std::min<double>(height(), std::ceil(top.height()))) * ratio).toSize();
    const int revision = Theme::revision().get();
    // The wash's height follows the window's, not the page's.
    if (m_backdrop.size() == pixels && m_backdrop.devicePixelRatio() == ratio && m_backdropRevision == revision &&
        m_backdropTop == top)
        return m_backdrop;
    m_backdrop = QPixmap(pixels);
    m_backdrop.setDevicePixelRatio(ratio);
    // An opaque colour leaves it without an alpha channel, and so cheaper to draw.
    m_backdrop.fill(m_options.backgroundColor);
    m_backdropRevision = revision;
    m_backdropTop = top;
    SmoothPainter painter(&m_backdrop);
    // Kept here already, and a second copy of the page's width in the picture cache would cost as much again.
    paintAsset(painter, top, "assets/images/default/top_bg_color.png", Qt::IgnoreAspectRatio, Qt::transparent,
               AssetKept::notKept);
    return m_backdrop;
}

void AppScaffold::mousePressEvent(QMouseEvent* event)
{
    // A click on empty space takes the caret away; the page keeps the keyboard, for Esc.
    setFocus();
    event->ignore();
}

} // namespace ondrel
