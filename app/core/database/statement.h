#pragma once

#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>

namespace SQLite {
class Statement;
}

namespace ondrel {

/// A prepared statement on loan from the cache of `Db`, to which it returns reset.
class Statement {
public:
    using Slot = std::unique_ptr<SQLite::Statement>;

    explicit Statement(Slot& slot);
    ~Statement();
    Q_DISABLE_COPY_MOVE(Statement)

    /// Parameters count from 1.
    void bind(int index, std::nullopt_t);
    void bind(int index, qint64 value);
    void bind(int index, const QString& value);
    /// As one JSON array, for `sql::inList`.
    void bind(int index, const QStringList& values);
    void bind(int index, const QList<qint64>& values);

    template <class T>
    void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, std::nullopt);
    }

    template <class... Values>
    void bindAll(const Values&... values)
    {
        [[maybe_unused]] int index = 0;
        (bind(++index, values), ...);
    }

    /// Whether there is another row.
    bool step();

    /// Columns count from 0. A null gives the empty value of the type.
    bool isNull(int column) const;
    void read(int column, QString& value) const;

    template <std::integral T>
    void read(int column, T& value) const
    {
        value = static_cast<T>(integer(column));
    }

    template <class T>
    void read(int column, std::optional<T>& value) const
    {
        if (isNull(column))
            value.reset();
        else
            read(column, value.emplace());
    }

    template <class T>
    T get(int column) const
    {
        T value{};
        read(column, value);
        return value;
    }

private:
    qint64 integer(int column) const;

    Slot& m_home;
    Slot m_statement;
};

} // namespace ondrel
