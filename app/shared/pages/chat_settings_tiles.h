#pragma once

#include "shared/kit/buttons.h"
#include "shared/pages/chat_settings.h"

#include <QWidgetList>

namespace ondrel {

/// How a page draws the peer's card.
struct UserCardLook {
    int avatarSide;
    double avatarRadius;
    /// The avatar with its frame and the name's initial; else the bare picture over a person glyph.
    bool isFramed;
    /// Between "昵称:" or "ID:" and the value.
    QString labelGap;
    /// The nickname line for every friend who has a nickname; else for anybody whose nickname is not the shown name.
    bool isNicknameOfFriends;
};

/// The rows of a page about one peer, each following its `ChatSettings`: the chat's settings and the friend's.
class ChatSettingsTiles {
public:
    /// Both outlive the rows, which the page may build again.
    ChatSettingsTiles(QWidget* page, ChatSettings& settings) : m_page(page), m_settings(settings) {}

    static QWidget* card(const QWidgetList& rows);
    /// The avatar, the name, the nickname and the ID line; with `open` the card opens it.
    QWidget* userCard(const UserCardLook& look, Action open = {});
    /// `trailingText` is asked again after every change.
    QWidget* navigationTile(const QString& title, Action onTap, std::function<QString()> trailingText = {});
    QWidget* switchTile(const QString& title, FriendSwitch which);
    /// Runs `refresh` now and after every change of the settings, while `owner` (what it refreshes) lives.
    void follow(const QObject* owner, const Action& refresh);
    /// The remark editor, then the change.
    void editRemark() { editRemark(m_page, &m_settings); }

private:
    static Task<> editRemark(QWidget* page, ChatSettings* settings);
    QWidget* avatar(const UserCardLook& look);
    QWidget* idLine(const QString& label);

    QWidget* m_page;
    ChatSettings& m_settings;
};

} // namespace ondrel
