#pragma once

#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"

namespace ondrel {

struct TileOptions {
    /// An asset drawn at 22 x 22, unless `leading` is given.
    QString iconPath;
    QWidget* leading = nullptr;
    /// Right after the title, such as a dot that marks news.
    QWidget* afterTitle = nullptr;
    /// In place of the arrow.
    QWidget* trailing = nullptr;
    bool showArrow = true;
};

/// A settings row that leads somewhere.
class SettingListTile : public Pressable {
public:
    SettingListTile(const QString& title, Action onTap, const TileOptions& options = {});
};

struct SwitchTileOptions {
    ThemeColor titleColor = colors::text;
    bool showDivider = false;
    ThemeColor dividerColor = colors::divider;
    /// Only the switch takes a pointer's tap, not the rest of the row; the keyboard still works on the row.
    bool switchOnlyTaps = false;
};

/// A settings row with a switch. A click asks for the opposite value; the switch moves only with `setValue`.
class AppSwitchTile : public Pressable {
public:
    AppSwitchTile(const QString& title, bool value, std::function<void(bool)> onChanged,
                  SwitchTileOptions options = {});

    void setValue(bool value);

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& place) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    Switch* m_switch;
    bool m_switchOnlyTaps;
};

/// A rounded card of settings rows. Null rows are left out; a hidden row takes its separator with it.
class SettingGroupCard : public QWidget {
public:
    explicit SettingGroupCard(const QWidgetList& children, Padding padding = {16, 0}, bool showSeparators = true,
                              int separatorIndent = 52);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    /// A separator goes between two shown rows only.
    void placeSeparators();

    struct Entry {
        QWidget* row;
        /// Above the row; null for the first row or without separators.
        QWidget* separator;
    };
    QList<Entry> m_rows;
};

} // namespace ondrel
