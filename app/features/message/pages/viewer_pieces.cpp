/*
 * Paints the black stage and the round buttons laid over a photo or video. ViewerButton keeps an
 * icon and a busy flag and draws a spinner or the icon from them. The close button swaps its icon
 * with the layout, and MediaSaveButton raises the flag while its task saves.
 */
#include "features/message/pages/viewer_pieces.h"

#include "shared/kit/paint.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"

namespace ondrel {

QPainterPath paintViewerStage(QPainter& painter, QWidget* viewer)
{
    const Layer* layer = ancestorOf<Layer>(viewer);
    // Without a layer above it, or in an opaque one, the viewer is a page and keeps square
    // corners.
    const double radius = layer && !layer->isOpaque() ? ModalOptions().radius : 0;
    fillRounded(painter, viewer->rect(), radius, colors::black);
    QPainterPath outline;
    outline.addRoundedRect(viewer->rect(), radius, radius);
    return outline;
}

ViewerButton::ViewerButton(const QString& icon, const QString& name, Action onTap, int size, bool rimmed)
    : Pressable(name, std::move(onTap), size / 2.0), m_rimmed(rimmed)
{
    setFixedSize(size, size);
    setIcon(icon, name);
}

void ViewerButton::setIcon(const QString& icon, const QString& name)
{
    // Stores the new icon and compares the old one in one step. Label and tooltip go with the
    // icon, so a call that keeps the icon changes neither.
    if (std::exchange(m_icon, icon) == icon)
        return;
    setLabel(name);
    setToolTip(name);
    update();
}

void ViewerButton::setBusy(bool busy)
{
    m_busy = busy;
    update();
}

void ViewerButton::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    fillRounded(painter, rect(), radius(), colors::black.faded(0.5));
    fillRounded(painter, rect(), radius(), colors::white.faded(0.1 + 0.1 * hoverShare() + 0.1 * pressShare()));
    if (m_rimmed)
        strokeRounded(painter, rect(), radius(), colors::white.faded(0.3), 1.5);
    // Five ninths of the side: the default 36 gives a glyph of 20.
    const QRectF glyph = centeredIn(rect(), size() * 5 / 9);
    if (m_busy)
        paintSpinner(painter, glyph, loopPhase(this, 1s), colors::white);
    else
        paintIcon(painter, glyph, m_icon, colors::white);
    paintFocusRing(painter, rect());
}

ViewerButton* viewerCloseButton()
{
    auto* button = new ViewerButton({}, {}, {});
    // Set after construction, because the action needs the button's own pointer.
    button->setOnTap([button] { ResponsiveUtil::pop(button); });
    desktopLayoutProvider().watch(button, [button](bool desktop) {
        button->setIcon(desktop ? "close" : "arrow_back_ios_new", desktop ? "关闭" : "返回");
    });
    return button;
}

MediaSaveButton::MediaSaveButton(MediaKind kind, const QString& name, std::function<QString()> address)
    : ViewerButton("download", name, [this, kind, address = std::move(address)] {
          // A click during a running save is dropped, so the task in `m_saving` is not replaced
          // while it works.
          if (!m_saving.isRunning())
              m_saving = save(kind, address());
      })
{}

Task<> MediaSaveButton::save(MediaKind kind, QString address)
{
    const auto target = co_await MediaSaver::chooseTarget(kind, address);
    if (!target)
        co_return;
    setBusy(true);
    // Clears the spinner also when the save throws.
    const Finally idle(this, [this] { setBusy(false); });
    co_await MediaSaver::save(kind, address, *target);
}

} // namespace ondrel
