/*
 * Builds the frame that the share cards fill, on screen and as a picture, together with the rows
 * and the copying they have in common. A subclass calls followOwner() with its refresh function,
 * which stores its values and then calls showCard(). That and pictureOfCard() both get their
 * content from the virtual badge() and rows(), so the picture follows the same values as the
 * screen. The free functions below hold no state and return new widgets.
 */
#include "features/profile/cards/share_card_page.h"

#include "core/people/profile.h"
#include "features/profile/cards/card_rules.h"
#include "services/account/account_providers.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/images/qr_card.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel {

namespace {

constexpr int codeSide = 198;

const Padding cardPadding{20, 14, 20, 24};

void paintNoAvatar(QPainter& painter, const QRect& area)
{
    // The corner matches the radius that ownerAvatar() gives a loaded picture.
    fillRounded(painter, area, 12, colors::primary.faded(0.16).get());
    // The icon keeps 14 clear on each side, so an area of 72 by 72 leaves it 44 by 44.
    paintIcon(painter, QRectF(area).adjusted(14, 14, -14, -14), "person", colors::primary);
}

} // namespace

// The saver gets a function and not a finished picture: the badge() and rows() behind it belong to
// the subclass, which is not constructed yet at this point.
ShareCardPage::ShareCardPage(const QString& title, CardSaver::Options save)
    : AppScaffold({.showTopBackground = true}),
      m_saver(new CardSaver(this, std::move(save), [this] { return pictureOfCard(); }))
{
    auto* bar = new CustomAppBar(title);
    // On the first page of the Me tab's pane this empties the pane.
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);
}

// The subclass's values must be in place before this call, since badge() and rows() read them
// here.
void ShareCardPage::showCard(const QList<QWidget*>& actions)
{
    auto* row = new QWidget;
    Row line{Stretch{}, m_saver->newButton()};
    // The gap goes before each action, which parts it from the button to its left; the stretches
    // at both ends keep the group centred, even when "保存" stands alone.
    for (QWidget* action : actions)
        line.add(Gap{28}).add(action);
    line.add(Stretch{}).attachTo(row);
    auto* card = new QrCardFrame(badge(), Column{cardPadding, Spacing{16}, rows(false), row, Stretch{}});
    setBody(Column{Padding{16, 8, 16, 0}, Expanded{new ScrollView(card)}});
}

// Call it from the subclass's constructor body or later: `refresh` runs before this returns and
// may reach the subclass's virtual functions.
void ShareCardPage::followOwner(const std::function<void()>& refresh)
{
    // The cards mix fields of both sources, so both are followed. One sign-in can thus call
    // `refresh` more than once, and it has to bear a call that brings nothing new.
    currentUserProvider().listen(this, refresh);
    ownProfileProvider().listen(this, refresh);
    refresh();
}

QWidget* ShareCardPage::pictureOfCard() const
{
    // A widget has one parent, so the picture cannot borrow those on screen. badge() and rows()
    // must therefore return new widgets at each call.
    auto* card = new QrCardFrame(badge(), Column{cardPadding, rows(true), Stretch{}});
    return new QrCardPicture(window()->size(), card);
}

QWidget* shareCardCode(const QString& text, const QString& missing)
{
    auto* code = new QrBox(text, codeSide);
    code->setMissingText(missing);
    return Row{Stretch{}, new Surface({colors::white, 12, colors::outline}, Row{Padding{6}, code}), Stretch{}}
        .toWidget();
}

void copyWithToast(const QString& text, const QString& toast, const QString& missing)
{
    // The clipboard keeps its former content in this case.
    if (text.isEmpty() && !missing.isEmpty())
        return ToastUtil::show(missing);
    QGuiApplication::clipboard()->setText(text);
    ToastUtil::show(toast);
}

QWidget* copyRow(const QString& name, QWidget* content, bool picture, const QString& copied, const QString& toast)
{
    if (picture)
        return Row{Stretch{}, content, Stretch{}}.toWidget();
    // The texts are captured by value because the tap comes long after this function has returned.
    auto* row = new Pressable(
        name, [copied, toast] { copyWithToast(copied, toast); },
        Row{Padding{10, 4}, Spacing{6}, content, new Icon("content_copy", 15, colors::hint)}, 8);
    row->setCursor(Qt::PointingHandCursor);
    return Row{Stretch{}, row, Stretch{}}.toWidget();
}

QWidget* ownerNameRow(const CardOwner& owner, QWidget* afterName)
{
    const TextStyle style = owner.isLiang ? styles::title.in(palette::shareCards::premiumName) : styles::title;
    const QString badge = vipBadgeOf(owner.vipLevel);
    // A null takes the place of a mark that the owner lacks, which keeps the order of name,
    // `afterName`, premium mark and membership mark the same in each case.
    return Row{Spacing{6},
               Stretch{},
               new Text(owner.name, style),
               afterName,
               owner.isLiang ? new AssetImage("assets/images/default/lianghao.png", {40, 20}) : nullptr,
               badge.isEmpty() ? nullptr : new AssetImage("assets/images/default/" + badge + ".png", {44, 20}),
               Stretch{}}
        .toWidget();
}

QWidget* ownerAvatar(const QString& url, int side)
{
    return new OndrelCachedImage(url, {.width = side,
                                       .height = side,
                                       .borderRadius = 12,
                                       .placeholder = paintNoAvatar,
                                       .errorWidget = paintNoAvatar});
}

} // namespace ondrel
