/*
 * Loads the signed-in user's decorations of one kind, sorts them into those in use and the rest,
 * and lets the user switch one on or go back to the default. The title given to the constructor
 * fixes the kind through `kindOf`. Both actions run through `change`, which lets one request
 * through at a time and calls `load` again after success. `show` puts the present state on screen
 * and has to follow each change of `m_loading` or `m_items`.
 */
#include "features/mall/pages/my_goods_detail_page.h"

#include "core/common/log.h"
#include "core/people/profile.h"
#include "features/mall/pages/my_goods_cards.h"
#include "features/mall/services/mall_purchase.h"
#include "services/account/account_providers.h"
#include "services/api/decoration_api_service.h"
#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/status_view.h"

namespace ondrel {

namespace {

constexpr int pendantKind = 1;

/// `index` is the record's place in the answer, which keys a record without an id.
OwnedCard cardOf(const Json& owned, bool inUse, int index)
{
    // The prefixes keep the two sorts of key apart: a record without an id at place 3 becomes
    // "row:3", while the record with id 3 is "id:3".
    const QString id = owned["id"].text();
    return {
        .key = id.isEmpty() ? "row:" + QString::number(index) : "id:" + id,
        .title = owned["title"].text(inUse ? "默认装扮" : "未知装扮"),
        .line = "长期可用",
        .picture = owned["fileUrl"].text(),
        .button = inUse ? "恢复默认" : "开始启用",
        .look = inUse ? OwnedCard::Look::Outline : OwnedCard::Look::Accent,
        .record = owned,
    };
}

OwnedCard heading(const QString& text)
{
    return {.kind = OwnedCard::Kind::Heading, .key = "heading:" + text, .title = text};
}

OwnedCard note(const QString& text)
{
    return {.kind = OwnedCard::Kind::Note, .key = "note:" + text, .title = text};
}

} // namespace

MyGoodsDetailPage::MyGoodsDetailPage(QString title)
    : m_type(kindOf(title)), m_list(new OwnedCardList("我的装扮")), m_status(new StatusView(m_list))
{
    setAppBar(new CustomAppBar(title));
    setBody(m_status);
    // The button's text decides the action, so the words here and in `cardOf` have to change
    // together.
    m_list->buttonTapped.listen(this, [this](const OwnedCard& card) {
        if (card.button == u"恢复默认")
            restoreDefault();
        else
            enable(card.record["id"]);
    });
    show();
    load();
}

int MyGoodsDetailPage::kindOf(const QString& title)
{
    // The order matters: "头像挂件" contains both "挂件" and "头像" and has to give 1, while "个性头像" gets
    // as far as 4.
    for (const auto& [word, type] : {std::pair{"挂件", 1}, {"背景", 2}, {"气泡", 3}, {"头像", 4}})
        if (title.contains(QString::fromUtf8(word)))
            return type;
    return 1;
}

QList<OwnedCard> MyGoodsDetailPage::cardsOf(const QJsonArray& owned)
{
    QList<OwnedCard> inUse, others;
    // The index counts through the whole answer, not through each group, so keys made from it stay
    // unique once the groups are joined.
    for (int index = 0; index < owned.size(); ++index) {
        const Json item = owned[index];
        // Only the boolean: a 1 or a "true" is not in use.
        const bool enabled = item["isEnable"].value().isBool() && item["isEnable"].isTrue();
        (enabled ? inUse : others).append(cardOf(item, enabled, index));
    }
    // Three records with one in use give five rows: heading, card, heading, two cards. An empty
    // answer gives both headings, each with its note.
    QList<OwnedCard> rows{heading("正在用")};
    rows += inUse.isEmpty() ? QList{note("当前未穿戴任何装扮（使用默认）")} : inUse;
    rows.append(heading("我的所有装扮"));
    if (owned.isEmpty())
        rows.append(note("暂未拥有任何装扮"));
    return rows + others;
}

Task<> MyGoodsDetailPage::load()
{
    co_await m_load.restart();
    const std::optional<UserEntity>& user = currentUserProvider().get();
    if (!user || user->userId.isEmpty()) {
        m_loading = false;
        co_return show();
    }
    m_loading = true;
    show();
    try {
        m_items = co_await DecorationApiService::listUserDecorations(user->userId, m_type);
    } catch (const std::exception& error) {
        debugLog("Error loading user decorations: %1", errorText(error));
        // After a failure the old items go too, and the page shows its headings and notes as for a
        // user who owns nothing.
        m_items = {};
    }
    m_loading = false;
    show();
}

Task<> MyGoodsDetailPage::enable(Json id)
{
    co_await change([id] { return DecorationApiService::setDecoration(id.text()); }, "设置失败: ", "使用成功");
}

Task<> MyGoodsDetailPage::restoreDefault()
{
    co_await change([type = m_type] { return DecorationApiService::setDefault(type); }, "恢复默认失败: ", "已恢复默认");
}

// `send` is a function and not a started request, so a call turned away by `m_changing` never
// reaches the service.
Task<> MyGoodsDetailPage::change(std::function<Task<Json>()> send, QString failed, QString done)
{
    if (std::exchange(m_changing, true))
        co_return;
    // Frees the flag on every way out, including an exception; otherwise no further change could
    // start.
    const Finally idle(this, [this] { m_changing = false; });
    std::function<void()> then;
    // Avatars that know the user's frame from the cache follow the profile's, also when it has none now.
    if (m_type == pendantKind)
        then = [] {
            if (const QString me = currentUserId(); !me.isEmpty())
                UserAvatarFrameHelper::setAccessory(me, Profile::fromJson(rawUserProfileProvider().get()).avatarFrame);
        };
    // The server has changed what is worn: the toast and the profile follow though the page has closed.
    if (co_await mallPurchase::settle(send(), {.failed = std::move(failed),
                                               .done = std::move(done),
                                               .profile = mallPurchase::Catch::Refresh,
                                               .then = std::move(then)}))
        co_await load();
}

// Hides `QWidget::show()`: a call inside this class refreshes the content and does not make the
// widget visible.
void MyGoodsDetailPage::show()
{
    if (m_loading) {
        m_status->showLoading();
        return;
    }
    m_list->setItems(cardsOf(m_items));
    m_status->showContent();
}

} // namespace ondrel
