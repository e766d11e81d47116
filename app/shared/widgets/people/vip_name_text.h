#pragma once

#include "shared/kit/painted_parts.h"
#include "shared/widgets/people/name_layout.h"

#include <QWidget>

namespace ondrel {

/// A `NameLayout` as a widget, no wider than it needs. A long press copies the name.
///     new VipNameText({.name = name, .vipLevel = level}, styles::title)
class VipNameText : public QWidget, public PaintedParts {
public:
    VipNameText(NameSpec spec, TextStyle style);

    const NameSpec& spec() const { return m_spec; }
    void setSpec(NameSpec spec);
    /// For a name that stands on its page with nothing painted between: it paints the page under itself, so that a
    /// badge's frame repaints this widget alone and not each widget under it.
    void paintPageUnder() { m_pageUnder = true; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QList<PaintedPart> paintedParts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Made again when the name, its badges or the theme change, and not for each of a badge's frames.
    const NameLayout& layout() const;

    NameSpec m_spec;
    TextStyle m_style;
    bool m_pageUnder = false;
    mutable std::optional<NameLayout> m_layout;
    mutable int m_revision = 0;
};

/// What a long press on a name does, for rows that paint theirs.
void copyName(const QString& name);

/// One badge by its type, as `userBadgeSize` lists them.
class UserBadge : public QWidget {
public:
    explicit UserBadge(const QString& type, int size = 14, bool animate = true);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_type;
    bool m_animate;
};

/// A user level as a row of crowns, suns, moons and stars.
class UserLevelBadge : public QWidget {
public:
    explicit UserLevelBadge(int level);
    void setLevel(int level);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_level = 1;
};

} // namespace ondrel
