/*
 * Lets the user write a moment, attach pictures or one video, and hand it all to the shared
 * `MomentPublisher`. The choice lives in `m_imagePaths` and `m_videoPath`, of which at most one is
 * filled, and a change to either ends in `showMedia`, which builds the media section anew from
 * them. Pickers and the opening of a video are awaited, so the choice is checked before the wait
 * and again after it. The publisher's progress comes back through `showBusy`, which locks the bar
 * and the content and keeps a veil over the page while the publishing runs.
 */
#include "features/discover/pages/publish_post_page.h"

#include "core/common/error.h"
#include "core/media/media_player.h"
#include "features/discover/models/publish_rules.h"
#include "features/discover/pages/page_bar.h"
#include "services/account/account_providers.h"
#include "services/moments/moment_publisher.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/toast_util.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

using namespace std::chrono_literals;

namespace ondrel {

namespace {

constexpr int columns = 3;
constexpr int cellGap = 8;
constexpr int videoSide = 180;

/// A chosen picture, drawn from its file at the size of its cell, with its "×".
class ImageCell : public QWidget {
public:
    ImageCell(QString path, Action onRemove) : m_path(std::move(path))
    {
        m_remove = roundButton("close", "移除图片", std::move(onRemove), 22, colors::black.faded(0.55));
        m_remove->setParent(this);
    }

protected:
    // The button keeps to the top right corner of the cell, whose size is known only once the grid
    // lays it out.
    void resizeEvent(QResizeEvent*) override { m_remove->move(width() - m_remove->width(), 0); }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // The "×" overlaps the picture's corner by 4 pixels.
        const QRectF picture = QRectF(rect()).adjusted(0, 4, -4, 0);
        const ImageState state = paintImage(painter, picture, {.source = m_path, .borderRadius = 8}, this);
        if (state == ImageState::Failed)
            paintImageError(painter, picture, 8);
        else if (state == ImageState::Loading)
            paintImageLoading(painter, picture, 8, this);
    }

private:
    QString m_path;
    QWidget* m_remove;
};

/// The tile that offers to add pictures or a video.
class AddTile : public Pressable {
public:
    explicit AddTile(Action onTap) : Pressable("添加图片或视频", std::move(onTap), 8) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // The same inset as in `ImageCell`, so that the tile lines up with the pictures beside it
        // although it has no "×".
        const QRectF area = QRectF(rect()).adjusted(0, 4, -4, 0);
        fillRounded(painter, area, 8, colors::field);
        paintShade(painter, area);
        paintAsset(painter, centeredIn(area, {area.width() * 0.4, area.width() * 0.4}),
                   "assets/images/discover/add_media.png", Qt::KeepAspectRatio, colors::hint);
        paintFocusRing(painter, area);
    }
};

/// Square cells in three columns, as wide as the room allows.
class ImageGrid : public QWidget {
public:
    explicit ImageGrid(QWidgetList cells) : m_cells(std::move(cells))
    {
        // The grid becomes the cells' parent and places them itself in `resizeEvent`; there is no
        // layout object.
        for (QWidget* cell : m_cells)
            cell->setParent(this);
        // The height follows from the width, so a layout has to ask `heightForWidth`; without this
        // flag in the policy it would go by the size hint.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Rounds up to whole rows: four cells give (4 + 2) / 3 = 2 rows, three give 5 / 3 = 1.
        const int rows = (int(m_cells.size()) + columns - 1) / columns;
        // Gaps lie only between rows. At a width of 360 a cell is 114 wide, so two rows take 2 *
        // 114 + 8 = 236.
        return rows * side(width) + std::max(0, rows - 1) * cellGap;
    }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int cell = side(width());
        // Cells fill row by row: index 4 lands in column 1 of row 1. The cell size comes from the
        // same `side` as the height, so the rows fit exactly what `heightForWidth` asked for.
        for (int index = 0; index < m_cells.size(); ++index)
            m_cells[index]->setGeometry((index % columns) * (cell + cellGap), (index / columns) * (cell + cellGap),
                                        cell, cell);
    }

private:
    // Takes the two gaps off the width and shares the rest among three columns: 360 gives (360 -
    // 16) / 3 = 114, the remainder being dropped. Below 40 a cell shrinks no further, so a very
    // narrow grid runs over its right edge.
    static int side(int width) { return std::max(40, (width - (columns - 1) * cellGap) / columns); }

    QWidgetList m_cells;
};

/// The chosen video, playing in a loop: a tap pauses it and plays it again.
class VideoSquare : public Pressable {
public:
    VideoSquare(MediaPlayer* player, Action onRemove)
        : Pressable("播放或暂停视频", {}, 12), m_player(player), m_play(this, 0)
    {
        setFixedSize(videoSide, videoSide);
        // The tap only drives the player. The play sign follows the playback state watched below,
        // so it also fits a change that did not come from a tap.
        setOnTap([this] {
            if (m_player->playback().get().isPlaying)
                m_player->pause();
            else
                m_player->play();
        });
        // Each new frame repaints the square, which draws the player's current frame and keeps
        // none of its own.
        m_player->frames.listen(this, [this] { update(); });
        m_player->playback().watch(this, [this](const Playback& playback) {
            // `m_play` is the opacity of the play sign: 0 while the video plays, 1 while it is
            // paused.
            m_play.animateTo(playback.isPlaying ? 0 : 1, 200ms);
            update();
        });
        auto* remove = roundButton("close", "移除视频", std::move(onRemove), 24, colors::black.faded(0.55));
        remove->setParent(this);
        // The button is 24 wide, so an x of 180 - 28 = 152 leaves 4 pixels free on its right, as
        // many as above it.
        remove->move(videoSide - 28, 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = rect();
        const Playback playback = m_player->playback().get();
        // Until the player is open and has a first frame there is nothing to draw, so a spinner on
        // a plain field stands in, without the sign and the duration.
        if (!playback.isOpen || m_player->frame().isNull()) {
            fillRounded(painter, area, 12, colors::field);
            paintSpinner(painter, centeredIn(area, {28, 28}), loopPhase(this, 1s), colors::primary);
            return;
        }
        paintPixels(painter, area, m_player->frame(), ImageFit::Cover, 12);
        if (m_play.value() > 0) {
            painter.setOpacity(m_play.value());
            const QRectF disc = centeredIn(area, {48, 48});
            fillRounded(painter, disc, 24, colors::black.faded(0.45));
            paintIcon(painter, disc.adjusted(10, 10, -10, -10), "play_arrow", colors::white);
            painter.setOpacity(1);
        }
        const QString duration = PublishRules::durationText(playback.duration);
        const TextStyle style{11, colors::white};
        // Icon 14, gap 4, the text, and 6 of padding at each end. The text's area below starts at
        // 6 + 14 + 4 = 24 and stops 6 before the end, which leaves it just its own width.
        const double tagWidth = 14 + 4 + textWidth(duration, style) + 12;
        const QRectF tag(area.right() - 6 - tagWidth, area.bottom() - 6 - 20, tagWidth, 20);
        fillRounded(painter, tag, 10, colors::black.faded(0.5));
        paintIcon(painter, QRectF(tag.left() + 6, tag.top() + 3, 14, 14), "videocam", colors::white);
        paintText(painter, tag.adjusted(24, 0, -6, 0), duration, style);
        paintFocusRing(painter, area);
    }

private:
    MediaPlayer* m_player;
    Tween m_play;
};

/// One row of the sheet that chooses the kind of media.
QWidget* sheetRow(const QString& title, const QString& line, const QString& icon, Action onTap)
{
    auto* words = Column{Spacing{2}, new Text(title, styles::label.bold()), new Text(line, styles::caption)}.toWidget();
    // The texts let the mouse through, so that a click on them reaches the `Pressable` around
    // them.
    words->setAttribute(Qt::WA_TransparentForMouseEvents);
    return new Pressable(title, std::move(onTap),
                         Row{Padding{20, 12}, Spacing{14}, new Icon(icon, 24, colors::primary), Expanded{words}}, 0);
}

} // namespace

/// Dims the page while the moment goes out, with its progress. It holds the focus meanwhile, so that no key reaches
/// what lies under it.
class PublishVeil : public QWidget {
public:
    PublishVeil()
    {
        setFocusPolicy(Qt::StrongFocus);
        hide();
    }

    // Stands beside `QWidget::show` with the state to draw, and runs again for each progress
    // report: it raises the veil and takes the focus each time, in case another widget got in
    // between.
    void show(bool video, double progress)
    {
        m_video = video;
        m_progress = progress;
        setAccessibleName(PublishRules::veilText(video, progress));
        QWidget::show();
        raise();
        setFocus();
        update();
    }

protected:
    // An accepted press ends here; an ignored one would be passed on to the parent page.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // Esc does not close the page, nor Tab leave the veil.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    // Returning true tells Qt that the move was dealt with, so Tab leaves the focus where it is.
    bool focusNextPrevChild(bool) override { return true; }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        painter.fillRect(rect(), colors::black.faded(0.45).get());
        const QRectF card = centeredIn(rect(), {180, 150});
        fillRounded(painter, card, 16, colors::dialog);
        const QRectF ring(card.center().x() - 24, card.top() + 28, 48, 48);
        // A share of 0 says nothing about how long it will take, so the ring spins until there is
        // progress to draw.
        if (m_progress > 0) {
            painter.setPen(QPen(colors::field.get(), 4));
            painter.drawEllipse(ring.adjusted(2, 2, -2, -2));
            painter.setPen(QPen(colors::primary.get(), 4, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The
            // arc thus starts at the top, and its negative span runs clockwise: a share of 0.25
            // gives -1440, a quarter turn. The cap at 1.0 keeps it within one turn.
            painter.drawArc(ring.adjusted(2, 2, -2, -2), 90 * 16, -int(360 * 16 * std::min(m_progress, 1.0)));
        } else {
            paintSpinner(painter, ring, loopPhase(this, 1s), colors::primary);
        }
        paintText(painter, QRectF(card.left(), ring.bottom() + 14, card.width(), 22),
                  PublishRules::veilText(m_video, m_progress), styles::body, Qt::AlignHCenter);
    }

private:
    bool m_video = false;
    double m_progress = 0;
};

PublishPostPage::PublishPostPage()
    : AppScaffold({.constrainOnDesktop = false}),
      m_text(new TextArea("这一刻的想法...", 3, 6, {.maxLength = PublishRules::maxLength, .fill = colors::none})),
      m_counter(new Text("0/1500", styles::caption, {.align = Qt::AlignRight})),
      m_publish(new Button("发表", [this] { publish(); }, {.height = 32, .textSize = 14, .radius = 8})),
      m_media(Column{}.toWidget()),
      m_veil(new PublishVeil)
{
    auto* bar = discoverBar(this, "发表动态");
    bar->addAction(sized(m_publish, 64, 32));
    setAppBar(bar);
    m_bar = bar;
    // Counts the text as typed, in UTF-16 units, so an emoji outside the basic plane counts as
    // two. `publish` trims the text afterwards and may send fewer.
    m_text->changed.listen(this, [this](const QString& text) {
        m_counter->setText(QString::number(text.size()) + "/" + QString::number(PublishRules::maxLength));
    });
    auto* writing = new Surface({colors::card, 14}, Column{Padding{14, 10, 14, 10}, Spacing{6}, m_text, m_counter});
    QWidget* content = Column{Padding{16, 8, 16, 24}, Spacing{14}, writing, m_media, Stretch{}}.toWidget();
    m_content = new ScrollView(content);
    setBody(limitedWidth(m_content, 640));
    // The veil is in no layout; it lies over the bar and the body, and `resizeEvent` keeps it as
    // large as the page.
    m_veil->setParent(this);
    showMedia();
    // Watched last, because `showBusy` touches the button, the bar, the content and the veil,
    // which must all exist by then. The publisher is shared, so a page opened while a moment is
    // still going out follows that one.
    MomentPublisher::instance().progress().watch(this, [this](const PublishProgress& now) { showBusy(now); });
    m_text->setFocus();
}

void PublishPostPage::resizeEvent(QResizeEvent* event)
{
    AppScaffold::resizeEvent(event);
    m_veil->setGeometry(rect());
}

void PublishPostPage::keyPressEvent(QKeyEvent* event)
{
    // While the moment goes out the page stays, whichever widget has the focus.
    if (event->key() == Qt::Key_Escape && MomentPublisher::instance().progress()->running)
        return event->accept();
    AppScaffold::keyPressEvent(event);
}

Task<> PublishPostPage::chooseMedia()
{
    // Made before its rows, since their actions capture it in order to close it with the kind that
    // was chosen.
    auto* sheet = new QWidget;
    // The sheet closes before the picker opens.
    const auto choose = [sheet](const char* kind) { return [sheet, kind] { Navigator::close(sheet, QString(kind)); }; };
    QWidget* rows = Column{sheetRow("选择图片", "最多可选9张", "image", choose("images")),
                           sheetRow("选择视频", "最多发布一个视频", "videocam", choose("video"))}
                        .toWidget();
    // On the desktop the page is a dialog, out of which a sheet along the window's foot would run: the choice opens
    // beside the tile instead.
    const auto* tile = findChild<AddTile*>();
    // Without the tile there is nothing to open beside, so the bottom sheet serves on the desktop
    // too.
    const bool beside = ResponsiveUtil::isDesktop() && tile;
    if (beside)
        Column{Padding{0, 6}, sized(rows, 280, -1)}.attachTo(sheet);
    else
        Column{Padding{0, 10, 0, 16}, Centered{sized(new Surface({colors::hint.faded(0.5), 2}), 36, 4)}, Gap{8}, rows}
            .attachTo(sheet);
    // The popup's anchor is the tile's rectangle in the coordinates of this page, which is also
    // what `showModal` is given.
    const ModalOptions options = beside ? popupOptions(QRect(tile->mapTo(this, QPoint()), tile->size()))
                                        : ModalOptions{.placement = Placement::BottomSheet};
    const QString chosen = (co_await showModal(this, sheet, options)).json().text();
    // Any other result leaves the choice as it was.
    if (chosen == u"images")
        co_await pickImages();
    else if (chosen == u"video")
        co_await pickVideo();
}

Task<> PublishPostPage::pickImages()
{
    if (m_videoPath) {
        ToastUtil::show("已选择视频，不能同时添加图片");
        co_return;
    }
    // What is still free of the limit: with seven of nine pictures chosen, the picker is asked for
    // two.
    const int room = PublishRules::maxImages - int(m_imagePaths.size());
    if (room <= 0) {
        ToastUtil::show("最多选择9张图片");
        co_return;
    }
    const QStringList picked = co_await ImagePickerUtil::pickMultiImagesFromGallery(room);
    // The video is checked again, as one may have finished opening while the picker was up.
    if (picked.isEmpty() || m_videoPath)
        co_return;
    // The room is worked out anew from the present list, so the limit holds even if the list
    // changed during the wait or the picker returned more than it was asked for.
    m_imagePaths += picked.mid(0, PublishRules::maxImages - m_imagePaths.size());
    showMedia();
}

Task<> PublishPostPage::pickVideo()
{
    if (!m_imagePaths.isEmpty()) {
        ToastUtil::show("已选择图片，不能同时添加视频");
        co_return;
    }
    if (m_videoPath) {
        ToastUtil::show("只能发布一个视频");
        co_return;
    }
    const std::optional<QString> picked = co_await ImagePickerUtil::pickVideo();
    if (!picked)
        co_return;
    // The player is a child of the page while the file opens, but becomes `m_preview` only once it
    // has opened and the choice still allows a video.
    auto* player = new MediaPlayer(MediaPlayer::Output::Picture);
    player->setParent(this);
    try {
        co_await player->open(*picked);
    } catch (const std::exception& error) {
        // A video that cannot be played is not added.
        dispose(player);
        ToastUtil::show("视频无法播放: " + errorText(error));
        co_return;
    }
    // Opening takes time, and pictures or another video may have been chosen meanwhile. Whatever
    // was there first stays, and this player goes.
    if (!m_imagePaths.isEmpty() || m_videoPath) {
        dispose(player);
        co_return;
    }
    player->setLooping(true);
    player->play();
    // Path and player are set together, with no wait between them: `showMedia` draws the video
    // only when both are there, and `publish` needs the path alone.
    m_videoPath = *picked;
    m_preview = player;
    showMedia();
}

void PublishPostPage::removeImage(int index)
{
    // The index was fixed when the cell was built. As the later pictures move up after a removal,
    // `showMedia` must then build the cells anew with fresh indexes.
    if (index >= 0 && index < m_imagePaths.size())
        m_imagePaths.removeAt(index);
    showMedia();
}

void PublishPostPage::removeVideo()
{
    // Cleared first, so that `showMedia` goes over to the picture grid while `m_preview` is still
    // set.
    m_videoPath.reset();
    // The square that shows it goes first, then the player.
    showMedia();
    // The member is emptied before the player is closed, so nothing finds a closing player in it,
    // and a second call does nothing here.
    if (MediaPlayer* player = std::exchange(m_preview, nullptr)) {
        player->close();
        dispose(player);
    }
}

void PublishPostPage::showMedia()
{
    QWidget* section = nullptr;
    if (m_videoPath && m_preview) {
        section = Row{new VideoSquare(m_preview, [this] { removeVideo(); }), Stretch{}}.toWidget();
    } else {
        QWidgetList cells;
        for (int index = 0; index < m_imagePaths.size(); ++index)
            cells.append(new ImageCell(m_imagePaths[index], [this, index] { removeImage(index); }));
        cells.append(m_imagePaths.size() < PublishRules::maxImages
                         ? static_cast<QWidget*>(new AddTile([this] { chooseMedia(); }))
                         : new QWidget);
        section = new ImageGrid(cells);
    }
    Column{section}.attachTo(m_media);
}

// Called with each report of the publisher. Everything it locks depends on `running` alone, so the
// page opens up again after a failure just as after a success.
void PublishPostPage::showBusy(const PublishProgress& progress)
{
    m_publish->setButtonStyle({.kind = progress.running ? ButtonKind::Neutral : ButtonKind::Accent,
                               .height = 32,
                               .textSize = 14,
                               .radius = 8});
    m_publish->setEnabled(!progress.running);
    // Nothing under the veil takes a click or a key: neither the way back nor the media.
    m_bar->setEnabled(!progress.running);
    m_content->setEnabled(!progress.running);
    if (progress.running)
        m_veil->show(progress.video, progress.share);
    else
        m_veil->hide();
}

Task<> PublishPostPage::publish()
{
    MomentPublisher& publisher = MomentPublisher::instance();
    // Keeps a second tap from sending the moment twice, and holds also when another page started
    // the publishing.
    if (publisher.progress()->running)
        co_return;
    // A text of nothing but spaces counts as empty, yet a moment may go without text if it has
    // pictures or a video.
    const QString text = m_text->text().trimmed();
    if (text.isEmpty() && m_imagePaths.isEmpty() && !m_videoPath) {
        ToastUtil::show("说点什么或选择图片/视频吧");
        co_return;
    }
    if (currentUserId().isEmpty()) {
        ToastUtil::show("登录失效，请重新登录");
        co_return;
    }
    // The publisher tells how it went; a failure keeps everything chosen.
    if (co_await publisher.publish({.text = text, .imagePaths = m_imagePaths, .videoPath = m_videoPath}))
        ResponsiveUtil::pop(this, true);
}

} // namespace ondrel
