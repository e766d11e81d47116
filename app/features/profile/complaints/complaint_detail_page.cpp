/*
 * Loads one complaint by its id and shows its progress as two steps above a list of facts. The
 * constructor puts the status view in place and starts loadDetail(), which goes on after the
 * constructor has returned. Its end is either the empty notice in that view or a new body from
 * detailView(). The record is not kept: each part of the page takes what it needs while it is
 * built, and the tap handler holds its own copy of the pictures.
 */
#include "features/profile/complaints/complaint_detail_page.h"

#include "core/common/error.h"
#include "core/common/time_util.h"
#include "features/profile/complaints/complaint_codes.h"
#include "features/profile/complaints/evidence_grid.h"
#include "services/api/complaint_api_service.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int railWidth = 22;
constexpr int dotSize = 12;

/// The dot of a step and the line down to the next one.
class StepRail : public QWidget {
public:
    StepRail(bool active, bool line) : m_active(active), m_line(line)
    {
        setFixedWidth(railWidth);
        // The rail grows with the text beside it, so the line reaches down to the next step
        // however long the text is.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // In a rail of 22 the dot of 12 starts at 5 and covers 4 to 16 from the top.
        const QRectF dot((railWidth - dotSize) / 2.0, 4, dotSize, dotSize);
        const QColor color = m_active ? colors::primary : colors::hint;
        // The line is 2 wide around the middle and starts 4 below the dot: in a rail 80 high it
        // runs from 20 to 80.
        if (m_line)
            painter.fillRect(QRectF(railWidth / 2.0 - 1, dot.bottom() + 4, 2, height() - dot.bottom() - 4),
                             colors::primary.faded(0.35));
        // The halo adds 3 on each side, 18 across in all, and ends at 19, just above the line. It
        // is painted before the dot, which would otherwise be covered by the tint.
        if (m_active)
            fillRounded(painter, dot.adjusted(-3, -3, 3, 3), dotSize, colors::primary.faded(0.2));
        fillRounded(painter, dot, dotSize, color);
    }

private:
    bool m_active;
    bool m_line;
};

QWidget* card(const QString& title, const Flex& content)
{
    return new Surface(cardStyle, Column{Padding{16}, Spacing{14}, new Text(title, styles::subtitle), content});
}

QWidget* factRow(const QString& label, const QString& value)
{
    return Row{Padding{0, 12}, Spacing{16}, new Text(label, styles::body.in(colors::secondaryText)),
               Expanded{new Text(value, styles::body, {.maxLines = 2, .align = Qt::AlignRight})}}
        .toWidget();
}

} // namespace

ComplaintDetailPage::ComplaintDetailPage(qint64 id) : m_id(id), m_status(new StatusView)
{
    setAppBar(new CustomAppBar("投诉详情"));
    setBody(m_status);
    // The status view must be the body by now, since the loading state is shown in it at once.
    loadDetail();
}

Task<> ComplaintDetailPage::loadDetail()
{
    m_status->showLoading();
    Json record;
    // A failure leaves the record as declared and goes on to the check below, so the user gets the
    // toast and the empty notice instead of an endless loading state.
    try {
        record = co_await ComplaintApiService::getComplaintInfo(m_id);
    } catch (const std::exception& error) {
        ToastUtil::show("获取详情失败: " + errorText(error));
    }
    if (!record.isPresent())
        co_return m_status->showEmpty("暂无投诉信息", "assets/images/default/data_empity.png");
    // Loading happens once for a page, so m_status is not used again after the body has changed.
    setBody(detailView(record));
}

QWidget* ComplaintDetailPage::detailView(const Json& record)
{
    using TimeUtil::formatFriendlyTime;
    const QString filed = formatFriendlyTime(record["createTime"]);
    // Only the number 1 as status counts as under review. For the rest, a missing resolvedTime is
    // replaced by the time of filing, and a missing summary by a general sentence.
    QWidget* present =
        complaints::isInReview(record)
            ? timelineStep("审核中", filed, "我们正在核实您的投诉，请耐心等待反馈结果，感谢您的监督和反馈", true)
            : timelineStep(complaints::resultText(record["resolvedType"], "审核完毕"),
                           formatFriendlyTime(record["resolvedTime"].orElse(record["createTime"])),
                           record["resolvedSummary"].text("您的投诉已处理完成"), true);
    QWidget* filing = timelineStep("发起投诉", filed, record["content"].text(), false, evidence(record));
    // The newest step comes first, so `present` stands above `filing`.
    return new ScrollView(Column{
        Padding{16},
        Spacing{12},
        card("投诉进度", Column{present, filing}),
        card("投诉详情", Column{factRow("投诉对象", record["targetName"].text("未指定")), divider(),
                                factRow("投诉原因", complaints::reasonText(record["type"])), divider(),
                                factRow("投诉时间", filed)}),
        Stretch{},
    });
}

QWidget* ComplaintDetailPage::timelineStep(const QString& title, const QString& time, const QString& text, bool active,
                                           QWidget* below)
{
    const TextStyle titleStyle = active ? styles::label.bold().in(colors::primary) : styles::label;
    // Without a text there is no box at all, rather than an empty tinted strip.
    QWidget* box = text.isEmpty() ? nullptr
                                  : new Surface({active ? colors::primary.faded(0.08) : colors::field, 8},
                                                Column{Padding{12, 10}, new Text(text, styles::secondary,
                                                                                 {.maxLines = 0, .lineHeight = 1.4})});
    // `active` also decides about the line, which works because the active step is the upper of
    // two; a third step would need a flag of its own. The 18 below belongs to the same row as the
    // rail, so the line bridges it.
    return Row{
        Spacing{10}, new StepRail(active, active),
        Expanded{Column{Padding{0, 0, 0, active ? 18 : 0}, Spacing{8},
                        Row{new Text(title, titleStyle), Stretch{}, new Text(time, styles::caption)}, box, below}}}
        .toWidget();
}

QWidget* ComplaintDetailPage::evidence(const Json& record)
{
    const QList<complaints::Evidence> pictures = complaints::evidenceOf(record);
    // timelineStep() takes null as nothing below the text.
    if (pictures.isEmpty())
        return nullptr;
    auto* grid = new EvidenceGrid({.tileSize = 72});
    grid->setPictures(pictures);
    // The list is captured by value, since taps come after this function has returned. It is the
    // list the grid was given, so the index fits.
    grid->pictureTapped.listen(this, [this, pictures](int index) {
        if (!pictures[index].picture.isEmpty())
            ResponsiveUtil::push(this, Path("/photo_viewer").with("url", pictures[index].picture));
    });
    return grid;
}

} // namespace ondrel
