#include "features/contacts/add_friend_card.h"

#include "core/media/blur.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"

#include <QPaintEvent>

namespace ondrel {

namespace {

constexpr int pictureHeight = 240;
constexpr int sheetTop = 180;
constexpr int sheetRadius = 30;
constexpr int avatarSize = 68;
constexpr int avatarBorder = 3;
/// How far the avatar stands out over the sheet's edge.
constexpr int avatarLift = 32;
constexpr char topPicture[] = "assets/images/default/top_bg.png";

QWidget* avatarOf(const ApplicationTarget& target)
{
    const int framed = avatarSize + 2 * avatarBorder;
    auto* avatar = new OndrelAvatar(
        {target.avatar, target.person.avatarFrame, target.person.shownName("Ondrel用户"), false, 12}, avatarSize);
    auto* frame =
        sized(new Surface({colors::pane, 12.0 + avatarBorder}, Row{Padding{avatarBorder}, avatar}), framed, framed);
    // The sex mark sits on the frame's lower right corner.
    const ThemeColor markColor = target.isFemale ? colors::danger : colors::primary;
    auto* mark = sized(new Surface({markColor, 10, colors::pane},
                                   Row{Centered{new Icon(target.isFemale ? "female" : "male", 14, colors::white)}}),
                       20, 20);
    mark->setParent(frame);
    mark->move(framed - 20, framed - 20);
    return frame;
}

QWidget* nameOf(const ApplicationTarget& target)
{
    const Profile& person = target.person;
    return new VipNameText({.name = person.shownName("Ondrel用户"),
                            .vipLevel = person.vipLevel,
                            .isLiang = person.isLiang,
                            .isOfficial = person.isOfficial(),
                            .badgeSize = 20},
                           styles::title);
}

} // namespace

AddFriendCard::AddFriendCard(const ApplicationTarget& target, const QString& greeting, Action onBack, Action onSend)
    : m_greeting(new TextArea("请输入验证内容", 5, 5)),
      m_send(new Button("添加翎友", std::move(onSend), {.height = 48}))
{
    auto* title = new Text("添加翎友", styles::title.in(colors::white), {.align = Qt::AlignHCenter});
    auto* back = new IconButton("arrow_back_ios_new", "返回", std::move(onBack), 20, colors::white);
    m_header = Row{Padding{8, 8}, back, Expanded{title}, Gap{back->sizeHint().width()}}.toWidget();
    m_header->setParent(this);

    m_greeting->setText(greeting);
    m_greeting->setFixedHeight(120);
    m_greeting->changed.listen(this, [this](const QString& text) { greetingChanged.publish(text); });
    auto* level = new UserLevelBadge(target.level);
    const Column content{
        Padding{24, 0, 24, 24},
        Spacing{10},
        Centered{avatarOf(target)},
        Centered{nameOf(target)},
        Centered{Row{Spacing{4}, new Text("等级:" + QString::number(target.level), styles::secondary), level}},
        Centered{new Text("ID: " + target.person.shownNumber(), styles::secondary)},
        Gap{10},
        new Text("加翎友验证消息", styles::label.bold()),
        m_greeting,
        Gap{14},
        m_send,
        Stretch{},
    };
    auto* scroll = new ScrollView(content);
    scroll->setParent(this);
    m_content = scroll;
    m_header->raise();
}

QString AddFriendCard::greeting() const
{
    return m_greeting->text();
}

void AddFriendCard::setSending(bool sending)
{
    m_send->setBusy(sending);
}

void AddFriendCard::resizeEvent(QResizeEvent*)
{
    m_header->setGeometry(0, 0, width(), m_header->sizeHint().height());
    const int top = sheetTop - avatarLift - avatarBorder;
    m_content->setGeometry(0, top, width(), std::max(0, height() - top));
}

const QImage& AddFriendCard::backdrop()
{
    const std::pair key{size(), Theme::revision().get()};
    if (key == m_backdropKey)
        return m_backdrop;
    m_backdropKey = key;
    const double ratio = devicePixelRatioF();
    QImage picture(QSizeF(size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(colors::page.get());
    {
        SmoothPainter painter(&picture);
        paintAsset(painter, QRectF(0, 0, width(), pictureHeight), topPicture, Qt::KeepAspectRatioByExpanding);
    }
    m_backdrop = blurred(picture, 18);
    return m_backdrop;
}

void AddFriendCard::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    painter.fillRect(rect(), colors::page.get());
    {
        const PainterSaver saver(painter);
        painter.setClipRect(QRect(0, 0, width(), pictureHeight));
        paintAsset(painter, QRectF(0, 0, width(), pictureHeight), topPicture, Qt::KeepAspectRatioByExpanding);
    }
    // The sheet is frosted: the picture shows through it, blurred and faint.
    const QRectF sheet(0, sheetTop, width(), height() - sheetTop + sheetRadius);
    QPainterPath shape;
    shape.addRoundedRect(sheet, sheetRadius, sheetRadius);
    const PainterSaver saver(painter);
    painter.setClipPath(shape);
    painter.drawImage(QPointF(0, 0), backdrop());
    painter.fillRect(sheet, colors::page.faded(0.82).get());
}

} // namespace ondrel
