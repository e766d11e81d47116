#pragma once

#include "core/common/task.h"
#include "shared/kit/buttons.h"
#include "shared/navigation/payload.h"

namespace ondrel {

class Navigator;
class Text;

/// The bar of a page: a back arrow when there is somewhere to go back to, a centred title, and actions.
class CustomAppBar : public QWidget {
public:
    static constexpr int barHeight = 56;

    explicit CustomAppBar(const QString& title, ThemeColor background = colors::none,
                          ThemeColor foreground = colors::text);

    void setTitle(const QString& title);
    void addAction(QWidget* action);
    /// Shows the arrow in any case, and lets it do this instead of closing the page.
    void setOnBack(Action onBack, const QString& icon = "arrow_back_ios_new");

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void placeTitle();

    ThemeColor m_background;
    ThemeColor m_foreground;
    IconButton* m_back;
    Text* m_title;
    QWidget* m_actions = Row{Spacing{4}}.toWidget();
    bool m_alwaysBack = false;
};

struct ScaffoldOptions {
    ThemeColor backgroundColor = colors::page;
    /// The decorative wash across the top, this share of the window's height.
    bool showTopBackground = false;
    double topBackgroundHeightFactor = 0.2;
    /// On the desktop the body is centred and at most `ResponsiveUtil::desktopBodyWidth` wide.
    bool constrainOnDesktop = true;
    /// The body starts at the top edge, under the bar.
    bool extendBodyBehindAppBar = false;
};

/// The frame of a page. Derive from it and call `setAppBar` and `setBody` in the constructor.
class AppScaffold : public QWidget {
public:
    explicit AppScaffold(ScaffoldOptions options = {});

    void setAppBar(QWidget* appBar);
    /// May be called again; the body before is disposed of.
    void setBody(QWidget* body);
    void setBody(const Flex& body) { setBody(body.toWidget()); }

    /// Paints the page's background as it shows under `descendant`, and makes `descendant` opaque when it stands on a
    /// page, so that a small repaint of it (an animation's frame) paints nothing that lies under it. Call it first when
    /// painting `descendant`, which must cover itself and hold no page of its own between it and the page.
    static void paintBackdropUnder(QPainter& painter, QWidget* descendant);

    /// Slides `drawer` in from the right edge of this page, and finishes when it has closed.
    Task<Payload> openEndDrawer(QWidget* drawer, int width, ThemeColor drawerScrimColor = colors::black.faded(0.3));
    void closeEndDrawer();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void adopt(QWidget*& slot, QWidget* child);
    void place();

    /// The top of the background, down to the end of its wash, drawn again only when its size or the theme changes:
    /// an animation on the page repaints a little of it many times a second.
    const QPixmap& backdrop();
    /// The page's background with its top at `origin`: the kept wash, and the plain colour below it.
    void paintBackdrop(QPainter& painter, QPoint origin);

    ScaffoldOptions m_options;
    QPixmap m_backdrop;
    int m_backdropRevision = 0;
    QRectF m_backdropTop;
    QWidget* m_appBar = nullptr;
    QWidget* m_body = nullptr;
    Navigator* m_drawers = nullptr;
};

} // namespace ondrel
