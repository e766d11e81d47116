#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

class Icon;
class Text;

/// The rows of a privacy page, in one rounded card.
QWidget* privacyCard(const QWidgetList& rows);
/// The cards of a privacy page, each with an optional caption above it, scrolling.
QWidget* privacyBody(const QList<std::pair<QString, QWidget*>>& cards);

/// A row that leads to another page; `value` stands before the arrow.
QWidget* linkTile(const QString& title, Action onTap, Text* value = nullptr);

/// One choice among several: its title, and a filled check circle while chosen. A tap counts also when chosen.
class ChoiceTile : public Pressable {
public:
    ChoiceTile(const QString& title, Action onTap);

    void setChosen(bool chosen);

protected:
    void nextCheckState() override {}

private:
    Icon* m_mark;
};

} // namespace ondrel
