/*
 * Shows the owner's picture, name, level and id above the owned numbers of the selected kind, and
 * starts the use of one. A tap in the selector reaches `select`, which stores the kind and calls
 * `load`; the answer is kept together with its own kind, and `showList` turns both into cards. A
 * tap on a card's button goes to `use`, which branches on the kind of the cards shown. The header
 * runs separately: `showHeader` rebuilds it whenever the profile, the user or the cached frames
 * report a change.
 */
#include "features/mall/pages/my_premium_number_page.h"

#include "core/network/api_exception.h"
#include "features/mall/pages/my_goods_cards.h"
#include "features/mall/pages/my_premium_number_sheets.h"
#include "services/account/account_providers.h"
#include "services/api/premium_number_api_service.h"
#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/animation.h"
#include "shared/kit/paint.h"
#include "shared/kit/painted_parts.h"
#include "shared/kit/status_view.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/toast_util.h"

#include <QKeyEvent>
#include <QPainterPath>

namespace ondrel {

namespace {

using namespace palette::ownedGoods;

constexpr int backdropHeight = 270;
// The panel starts 70 above the lower edge of the picture, so its rounded corners have the picture
// behind them.
constexpr int panelTop = 200;
constexpr int panelWashHeight = 160;
// The avatar reaches from 144 to 232 and so straddles the upper edge of the panel at 200.
constexpr int avatarTop = 144;
constexpr int avatarSide = 88;
// The frame stands out 12 beyond the avatar on every side.
constexpr int frameSide = 112;
constexpr int panelRadius = 20;
constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

} // namespace

/// The three kinds in one bar, under which a gold highlight slides to the selected one.
class KindSelector : public QWidget, public PaintedParts {
public:
    explicit KindSelector(const QStringList& labels) : m_labels(labels)
    {
        // The first label starts fully emphasised, in line with `m_current` being 0, so nothing
        // has to animate when the page opens.
        for (qsizetype index = 0; index < labels.size(); ++index)
            m_bold.push_back(std::make_unique<Tween>(this, index == 0 ? 1 : 0));
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName("靓号类型");
    }

    /// Every tap, also on the kind already selected.
    Stream<int> tapped;

    // Publishes nothing, so the page can call it while answering `tapped` without setting off a
    // loop.
    void select(int index)
    {
        m_current = index;
        // OutBack runs a little past its goal and returns, so the highlight's value may briefly
        // lie beyond the index.
        m_highlight.animateTo(index, 350ms, QEasingCurve::OutBack);
        for (int each = 0; each < int(m_bold.size()); ++each)
            m_bold[each]->animateTo(each == index ? 1 : 0, 250ms);
    }

    QList<PaintedPart> paintedParts() const override
    {
        QList<PaintedPart> parts;
        for (int index = 0; index < int(m_labels.size()); ++index)
            parts.append({m_labels[index], cell(index).toRect()});
        return parts;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), height() / 2.0, colors::field.get());
        // The value is fractional during the slide: in a bar 300 wide with three labels, 0.5 gives
        // a cell from 50 to 150, halfway between the first two.
        const QRectF highlight = cell(m_highlight.value()).adjusted(3, 3, -3, -3);
        fillRounded(painter, highlight, highlight.height() / 2, goldGradient(highlight));
        for (int index = 0; index < int(m_labels.size()); ++index) {
            // The selected label turns brown and bold on the gold.
            const double share = m_bold[index]->value();
            const QColor ink = mix(colors::secondaryText.get(), onGold.get(), share);
            // The colour blends gradually, but the weight has no steps between, so it switches at
            // the halfway point.
            const TextStyle style{14, ThemeColor{ink.rgba()}, share > 0.5 ? QFont::Bold : QFont::Normal};
            paintText(painter, cell(index), m_labels[index], style, Qt::AlignHCenter);
        }
        if (hasFocus())
            strokeRounded(painter, rect(), height() / 2.0, colors::primary.get(), 2);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the bar chooses nothing. Inside, the share of the width gives the
        // index: x = 250 of 300 with three labels is 2.5, cut to 2.
        if (rect().contains(event->position().toPoint()))
            tap(std::clamp(int(event->position().x() * m_labels.size() / std::max(1, width())), 0,
                           int(m_labels.size()) - 1));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        // At either end the step is held back, yet the same index is still published, and the page
        // then loads that kind again.
        if (step != 0)
            tap(std::clamp(m_current + step, 0, int(m_labels.size()) - 1));
        else
            QWidget::keyPressEvent(event);
    }

private:
    QRectF cell(double index) const
    {
        // The lower bound of 1 avoids dividing by zero when there are no labels.
        const double share = double(width()) / double(std::max<qsizetype>(1, m_labels.size()));
        return {share * index, 0, share, double(height())};
    }

    void tap(int index)
    {
        // Selecting comes first, so listeners find the bar already on the new kind.
        select(index);
        tapped.publish(index);
    }

    QStringList m_labels;
    int m_current = 0;
    Tween m_highlight{this};
    // One per label, in the same order: 1 is the selected look, 0 the plain one.
    std::vector<std::unique_ptr<Tween>> m_bold;
};

/// The avatar with its white border, and the frame over it.
class OwnerAvatar : public QWidget {
public:
    OwnerAvatar() : m_frame(new AvatarFrameLottieWidget({}, {.width = frameSide, .height = frameSide}))
    {
        m_frame->setParent(this);
        m_frame->setGeometry(0, 0, frameSide, frameSide);
        setFixedSize(frameSide, frameSide);
        // Clicks on the avatar and its frame go to whatever lies beneath them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Hides `QWidget::show()` and takes the header's data instead. The header is refreshed from
    // several sources, so the picture is repainted and the frame reloaded only if its address
    // differs.
    void show(const QString& avatar, const QString& frame)
    {
        if (avatar != m_avatar) {
            m_avatar = avatar;
            update();
        }
        // A GIF frame is not drawn over this avatar.
        const QString drawn = isGifUrl(frame) ? QString() : frame;
        if (drawn != m_frame->source())
            m_frame->setSource(drawn);
    }

    QString frame() const { return m_frame->source(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF box = centeredIn(rect(), QSizeF(avatarSide, avatarSide));
        fillRounded(painter, box, 18, avatarBorder.get());
        // The border of 2 leaves a picture of 84, and the radius drops from 18 to 16 so that the
        // two curves run parallel.
        const QRectF picture = box.adjusted(2, 2, -2, -2);
        // Without an http address, while loading and after a failure alike, the grey box with the
        // person icon is drawn.
        const bool shown =
            m_avatar.startsWith(u"http") &&
            paintCachedImage(painter, picture, {m_avatar, ImageFit::Cover, 16}, this) == ImageState::Shown;
        if (!shown) {
            fillRounded(painter, picture, 16, pictureBox.get());
            paintIcon(painter, centeredIn(picture, {44, 44}), "person", colors::hint);
        }
    }

private:
    AvatarFrameLottieWidget* m_frame;
    QString m_avatar;
};

namespace {

/// The picture across the top and the panel that rises over it.
class NumberBackdrop : public QWidget {
public:
    // The avatar becomes a child here, so the positions set on resize are in the backdrop's
    // coordinates.
    explicit NumberBackdrop(OwnerAvatar* avatar) : m_avatar(avatar) { avatar->setParent(this); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The widget is as large as the frame, so it starts at 144 - 12 = 132 to put the avatar
        // itself at 144.
        m_avatar->move((width() - frameSide) / 2, avatarTop - (frameSide - avatarSide) / 2);
        // The header and list are attached to the body after the avatar and would otherwise be
        // stacked above it.
        m_avatar->raise();
    }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF top(0, 0, width(), backdropHeight);
        if (!paintAsset(painter, top, "assets/images/default/top_bg.png", Qt::KeepAspectRatioByExpanding)) {
            painter.fillRect(top, backdropFallback.get());
            // Centres the star in the upper 200, the part the panel leaves visible, and not in the
            // full 270.
            paintIcon(painter, centeredIn(top.adjusted(0, 0, 0, panelTop - backdropHeight), {40, 40}), "star",
                      backdropStar.get());
        }
        const QRectF panel(0, panelTop, width(), height() - panelTop);
        QPainterPath shape;
        // The shape runs 20 past the bottom of the widget, which leaves just the upper corners
        // visibly rounded.
        shape.addRoundedRect(panel.adjusted(0, 0, 0, panelRadius), panelRadius, panelRadius);
        const PainterSaver saver(painter);
        painter.setClipPath(shape);
        painter.fillRect(panel, colors::page.get());
        const QRectF wash(0, panelTop, width(), panelWashHeight);
        painter.setOpacity(Theme::isDark() ? 0.82 : 0.92);
        paintAsset(painter, wash, "assets/images/default/top_bg_color.png", Qt::IgnoreAspectRatio);
        // The fade below needs full opacity again, or the picture would still shimmer through at
        // its lower end.
        painter.setOpacity(1);
        QLinearGradient fade(wash.topLeft(), wash.bottomLeft());
        QColor clear = colors::page.get();
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        // The fade ends at 360 in the very colour the panel is filled with, so no edge shows where
        // the tinted picture stops.
        fade.setColorAt(1, colors::page.get());
        painter.fillRect(wash, fade);
    }

private:
    OwnerAvatar* m_avatar;
};

} // namespace

MyPremiumNumberPage::MyPremiumNumberPage() : AppScaffold({.extendBodyBehindAppBar = true})
{
    setAppBar(new CustomAppBar("我的靓号", colors::none, colors::white));
    // Has to come before the listeners and the first `showHeader` and `showList`, since it creates
    // the widgets they use.
    setBody(buildBody());
    rawUserProfileProvider().listen(this, [this] { showHeader(); });
    currentUserProvider().listen(this, [this] { showHeader(); });
    UserAvatarFrameHelper::addListener(this, [this] { showHeader(); });
    m_kinds->tapped.listen(this, [this](int kind) { select(kind); });
    m_list->buttonTapped.listen(this, [this](const OwnedCard& card) { use(card); });
    showHeader();
    showList();
    load();
}

QWidget* MyPremiumNumberPage::buildBody()
{
    m_avatar = new OwnerAvatar;
    m_name = new VipNameText({}, TextStyle{18, ownerName, QFont::Bold});
    m_level = new Text({}, styles::secondary);
    m_levelBadge = new UserLevelBadge(1);
    m_id = new Text({}, styles::secondary);
    // A label's position is the kind that `load` sends and `use` compares, so the order of these
    // labels carries meaning.
    m_kinds = new KindSelector(ownedNumberKinds);
    m_list = new OwnedCardList("我的靓号列表");
    m_status = new StatusView(m_list);
    auto* body = new NumberBackdrop(m_avatar);
    // The text starts at 144 + 88 + 10 = 242, just under the avatar, which is positioned by the
    // backdrop and takes no room in the column.
    const int below = avatarTop + avatarSide + 10;
    Column{Gap{below}, Centered{m_name},  Gap{6},  Centered{Row{Spacing{6}, m_level, m_levelBadge}},
           Gap{4},     Centered{m_id},    Gap{14}, Row{Padding{16, 0}, m_kinds},
           Gap{6},     Expanded{m_status}}
        .attachTo(body);
    return body;
}

QList<OwnedCard> MyPremiumNumberPage::cardsOf(const QJsonArray& owned, int beType)
{
    QList<OwnedCard> cards;
    const bool group = beType == groupNumberKind;
    for (const Json& record : Json(owned).items()) {
        const OwnedNumber number = OwnedNumber::of(record, beType);
        // The position in front keeps keys apart even if ids repeat or are missing: two records
        // with id 7 become "0:7" and "1:7".
        OwnedCard card{.key = QString::number(cards.size()) + ':' + number.id.text(),
                       .title = number.number,
                       .line = "使用期限：" + number.expiry,
                       .numberBadge = true,
                       .record = record};
        // A group number in use says so and offers nothing; the others offer their action in either state.
        if (group && number.inUse)
            card.note = "已使用";
        else {
            // Grey is a look and not a lock: a card with a button still publishes its taps when
            // the number is in use.
            card.button = number.inUse ? "已使用" : "使用";
            card.look = number.inUse ? OwnedCard::Look::Grey : OwnedCard::Look::Gold;
        }
        cards.append(card);
    }
    return cards;
}

void MyPremiumNumberPage::select(int kind)
{
    // Stored before `load`, which reads the kind from here. A tap on the kind already selected
    // loads it again.
    m_kind = kind;
    m_kinds->select(kind);
    load();
}

Task<> MyPremiumNumberPage::load()
{
    co_await m_load.restart();
    if (currentUserId().isEmpty()) {
        m_loading = false;
        co_return showList();
    }
    // Copied because `m_kind` can change while the answer is on its way; the numbers must be
    // stored with the kind they were asked for.
    const int kind = m_kind;
    m_loading = true;
    showList();
    QJsonArray numbers;
    try {
        numbers = co_await PremiumNumberApiService::fetchOwnedBeautifuls(kind);
    } catch (const std::exception&) {
        // The HTTP layer has told the user; the empty state stands.
    }
    // After a failure the local array is still empty, so the numbers of the former kind do not
    // stay under the new one.
    m_numbers = numbers;
    // Changes together with `m_numbers`, so cards, empty text and button action always refer to
    // the same kind.
    m_shownKind = kind;
    m_loading = false;
    showList();
}

void MyPremiumNumberPage::showHeader()
{
    const std::optional<UserEntity>& user = currentUserProvider().get();
    const QString userId = user ? user->userId : QString();
    const NumberOwnerHeader header =
        numberOwnerHeaderOf(rawUserProfileProvider().get(), user, UserAvatarFrameHelper::getAccessory(userId));
    // The exchange stands last so that the single request of this page is used up only when a user
    // is known and has no frame.
    if (header.frame.isEmpty() && !userId.isEmpty() && !std::exchange(m_frameAsked, true))
        fetchFrame(userId);
    m_avatar->show(header.avatar, header.frame);
    m_name->setSpec(
        {.name = header.name, .vipLevel = header.vipLevel, .isLiang = header.isLiang, .isOfficial = header.isOfficial});
    m_level->setText("等级:" + QString::number(header.userLevel));
    m_levelBadge->setLevel(header.userLevel);
    m_id->setText("ID：" + header.idText);
}

Task<> MyPremiumNumberPage::fetchFrame(QString userId)
{
    // Cannot repeat without end, since `m_frameAsked` is already set. Without a frame the header
    // stays as it is.
    if (!(co_await UserAvatarFrameHelper::fetchAndCacheAccessory(userId)).isEmpty())
        showHeader();
}

void MyPremiumNumberPage::showList()
{
    if (m_loading)
        return m_status->showLoading();
    m_list->setItems(cardsOf(m_numbers, m_shownKind));
    if (m_numbers.isEmpty())
        m_status->showEmpty(m_shownKind == groupNumberKind ? "暂无群靓号" : "暂无靓号", emptyPicture);
    else
        m_status->showContent();
}

void MyPremiumNumberPage::use(const OwnedCard& card)
{
    // Goes by the kind of the cards on screen, not by `m_kind`, which may already be ahead while a
    // load is running.
    switch (m_shownKind) {
    case 0: usePersonal(); break;
    case groupNumberKind: useGroupNumber(card.record); break;
    default: useMeeting(); break;
    }
}

Task<> MyPremiumNumberPage::usePersonal()
{
    if (co_await confirmUse(this))
        ToastUtil::show("更换成功");
}

Task<> MyPremiumNumberPage::useGroupNumber(Json record)
{
    if (m_applying)
        co_return;
    const OwnedNumber number = OwnedNumber::of(record, groupNumberKind);
    const std::optional<QString> group = co_await pickGroupFor(this, number.number);
    // The flag is taken only after a group has been picked, so closing the sheet leaves it free,
    // and a second choice made during a request is dropped.
    if (!group || std::exchange(m_applying, true))
        co_return;
    // Set up right after the flag is taken, so that each return below, with or without a request,
    // frees it again.
    const Finally idle(this, [this] { m_applying = false; });
    // A record without an id or an empty group ends here with a toast and sends nothing.
    if (!number.id.isPresent() || group->isEmpty())
        co_return ToastUtil::show("靓号或群组ID无效");
    try {
        co_await PremiumNumberApiService::useGroupBeautiful(number.id.text(), *group);
    } catch (const ApiException& error) {
        co_return ToastUtil::show("更换群靓号失败: " + error.message().remove("Exception:").trimmed());
    }
    ToastUtil::show("群靓号更换成功");
    // Fetches the list again, so that the card's state comes from the server and is not guessed
    // here.
    load();
}

Task<> MyPremiumNumberPage::useMeeting()
{
    if (co_await pickMeeting(this))
        ToastUtil::show("已更换会议靓号");
}

} // namespace ondrel
