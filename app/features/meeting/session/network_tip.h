#pragma once

#include "core/common/clock.h"

#include <QString>

#include <optional>

namespace ondrel {

/// The network tip of a meeting: "您当前的网络不佳" for the own link, "对方网络不佳" for the participant on show. A tip
/// shows for 5 s and not again while the same condition lasts less than 15 s after it showed; a condition that ends
/// lets the next bad spell show at once, and the own network wins over the other side.
class NetworkTip {
public:
    static constexpr auto ownText = "您当前的网络不佳";
    static constexpr auto otherText = "对方网络不佳";
    static constexpr auto shownFor = 5s;
    static constexpr auto quietFor = 15s;

    /// `changed` is told when the text changes, unless by `reset`.
    explicit NetworkTip(std::function<void()> changed);

    const std::optional<QString>& text() const { return m_text; }

    /// `forceShow` shows the tip at once even within the quiet time, as reconnecting does. `nowMs` is monotonic.
    void evaluate(bool ownBad, bool otherBad, bool forceShow, qint64 nowMs);
    /// No tip and no memory of one; tells nobody.
    void reset();

private:
    bool isQuiet(const std::optional<qint64>& shownAt, qint64 nowMs) const;
    void show(const QString& text);

    std::function<void()> m_changed;
    std::optional<QString> m_text;
    std::optional<qint64> m_ownShownAt;
    std::optional<qint64> m_otherShownAt;
    Timer m_hide{[this] {
        if (m_text) {
            m_text.reset();
            m_changed();
        }
    }};
};

} // namespace ondrel
