/*
 * Switches a screen between its content and one status widget that stands in for it. Each state
 * builds a fresh widget and passes it to `showInstead()`, which keeps at most one status; null
 * brings the content back.
 */
#include "shared/kit/status_view.h"

#include "shared/kit/surface.h"
#include "shared/kit/text.h"

#include <QBoxLayout>

namespace ondrel {

namespace {

QWidget* notice(const QString& picture, const QString& text, QWidget* action, int pictureSize = 120)
{
    QWidget* art = nullptr;
    // A slash marks an asset path; anything else is an icon name. `pictureSize` applies to assets
    // only, while an icon is 34 wide on a 72 wide field whose radius of 36 makes it a circle.
    if (picture.contains('/'))
        art = new AssetImage(picture, {pictureSize, pictureSize});
    else
        art = sized(new Surface({colors::field, 36}, Row{Centered{new Icon(picture, 34, colors::hint)}}), 72, 72);
    auto* words = new Text(text, styles::body.in(colors::secondaryText), centered);
    return Column{Padding{24}, Spacing{14}, Stretch{}, Centered{art}, words, Centered{action}, Stretch{}}.toWidget();
}

} // namespace

StatusView::StatusView(QWidget* content) : m_content(content)
{
    Column{Expanded{content}}.attachTo(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void StatusView::showLoading()
{
    showInstead(Column{Padding{24}, Centered{new Spinner}}.toWidget());
}

void StatusView::showEmpty(const QString& text, const QString& picture, int pictureSize)
{
    showInstead(notice(picture, text, nullptr, pictureSize));
}

void StatusView::showError(const QString& text, Action retry)
{
    showInstead(notice("cloud_off", text, new Button("重试", std::move(retry), {ButtonKind::Tonal, 34})));
}

void StatusView::showInstead(QWidget* status)
{
    // The new status is stored as the old one is discarded, so `m_status` does not keep pointing
    // at the old one.
    discard(std::exchange(m_status, status));
    if (m_content)
        m_content->setVisible(!status);
    if (status)
        layout()->addWidget(status);
}

} // namespace ondrel
