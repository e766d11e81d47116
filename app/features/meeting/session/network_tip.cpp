/*
 * Turns readings of both links into at most one tip. `evaluate` weighs each condition against the
 * time its tip last showed, and `show` starts the hide timer. Those times outlive the hiding,
 * which keeps a lasting condition quiet.
 */
#include "features/meeting/session/network_tip.h"

namespace ondrel {

NetworkTip::NetworkTip(std::function<void()> changed) : m_changed(std::move(changed)) {}

void NetworkTip::evaluate(bool ownBad, bool otherBad, bool forceShow, qint64 nowMs)
{
    if (ownBad) {
        if (!otherBad)
            m_otherShownAt.reset();
        if (m_text == ownText || (!forceShow && isQuiet(m_ownShownAt, nowMs)))
            return;
        m_ownShownAt = nowMs;
        show(ownText);
        return;
    }
    m_ownShownAt.reset();
    if (otherBad) {
        if (m_text == otherText || (!forceShow && isQuiet(m_otherShownAt, nowMs)))
            return;
        m_otherShownAt = nowMs;
        show(otherText);
        return;
    }
    m_otherShownAt.reset();
    if (m_text) {
        m_hide.stop();
        m_text.reset();
        m_changed();
    }
}

void NetworkTip::reset()
{
    m_hide.stop();
    m_text.reset();
    m_ownShownAt.reset();
    m_otherShownAt.reset();
}

// Never shown means not quiet. Unscaled, a tip shown at 0 ms is held back at 14999 and may show
// again at 15000.
bool NetworkTip::isQuiet(const std::optional<qint64>& shownAt, qint64 nowMs) const
{
    return shownAt && nowMs - *shownAt < scaled(quietFor).count();
}

void NetworkTip::show(const QString& text)
{
    m_hide.once(scaled(shownFor));
    if (m_text == text)
        return;
    m_text = text;
    m_changed();
}

} // namespace ondrel
