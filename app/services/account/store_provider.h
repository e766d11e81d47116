#pragma once

#include "core/common/state.h"
#include "core/database/watcher.h"
#include "services/account/account_providers.h"

namespace ondrel {

/// The state of something that is loaded. While it loads again, and after an error, the value before stays.
template <class T>
struct AsyncValue {
    /// The value, or an empty one.
    T get() const { return value.value_or(T()); }

    std::optional<T> value;
    bool isLoading = true;
    QString error;
};

/// A watch query of the store that follows the signed-in account. Signed out, its value is empty.
template <class T>
class StoreProvider : public QObject, public State<AsyncValue<T>> {
public:
    using Query =
        std::function<void(const QObject* context, const QString& owner, store::Watcher<T>, store::OnWatchError)>;

    explicit StoreProvider(Query query, QObject* parent = nullptr) : QObject(parent), m_query(std::move(query))
    {
        const auto follow = [this] {
            if (currentUserId() != m_owner || m_owner.isEmpty())
                invalidate();
        };
        authTokenProvider().listen(this, follow);
        currentUserProvider().watch(this, follow);
    }

    /// Starts the query anew, as after a change of what it depends on.
    void invalidate()
    {
        if (QObject* old = std::exchange(m_context, nullptr))
            dispose(old);
        const bool sameAccount = std::exchange(m_owner, currentUserId()) == currentUserId();
        if (m_owner.isEmpty())
            return this->set(authTokenProvider().get() == checkingToken ? AsyncValue<T>() : AsyncValue<T>{T(), false});

        m_context = new QObject(this);
        m_query(
            m_context, m_owner, [this](const T& value) { this->set({value, false}); },
            [this](const QString& error) { this->set({this->get().value, false, error}); });
        this->set({sameAccount ? this->get().value : std::nullopt});
    }

private:
    Query m_query;
    QString m_owner;
    QObject* m_context = nullptr;
};

} // namespace ondrel
