#pragma once

#include "features/contacts/add_friend_rules.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QSet>

class QStackedLayout;

namespace ondrel {

class AddFriendCard;
class SearchBarWidget;
class SearchHitList;
class StatusView;

/// Finds users and groups by id or premium number, and sends a user a friend application with a greeting. Given a
/// user, it starts with that user's card and closes once the application has gone.
class AddFriendPage : public AppScaffold {
public:
    AddFriendPage(std::optional<QString> userId, int source = searchSource);

private:
    Task<> loadTarget(QString userId);
    Task<> search();
    Task<> lookUpMemberships();
    Task<> apply();
    void onKeywordChanged(const QString& text);
    void resetSearch();
    void showHits();
    /// The card of `user`, or the search without one.
    void showTarget(std::optional<QJsonObject> user);
    void leaveCard();

    const std::optional<QString> m_userId;
    const int m_source;
    QString m_keyword;
    QString m_searched;
    bool m_searching = false;
    QList<SearchHit> m_hits;
    QSet<QString> m_friends;
    QSet<QString> m_joined;
    /// The users to whom this page has sent an application.
    QSet<QString> m_applied;
    QString m_greeting = "你好";
    std::optional<QJsonObject> m_target;
    TaskScope m_search;

    QStackedLayout* m_modes;
    SearchBarWidget* m_field;
    SearchHitList* m_list;
    StatusView* m_status;
    AddFriendCard* m_card = nullptr;
};

} // namespace ondrel
