#pragma once

#include "core/common/task.h"
#include "features/mall/widgets/number_grid.h"

namespace ondrel {

class NumberKindSwitch;
class Spinner;

/// The personal numbers' groups of the last load, for the whole process: they hold nothing of the user, so the plaza
/// shows them at once the next time, whoever is signed in.
QList<NumberSection>& cachedPlazaGroups();

/// The shop window of premium numbers: a banner, the way to the search, a switch between the three kinds and the groups
/// of numbers on sale of the chosen kind, each opening its category and its numbers' details. Only the answer for the
/// kind chosen last is shown, and numbers are shown only under the kind they were loaded for. It takes the three
/// colours of the mall page: its cards, titles and quieter texts.
class NumberPlazaTab : public QWidget {
public:
    NumberPlazaTab(ThemeColor cardColor, ThemeColor titleColor, ThemeColor subtitleColor);

    int beType() const { return m_beType; }

private:
    void choose(int beType);
    Task<> load();
    void present();

    int m_beType = 0;
    bool m_loading = false;
    NumberKindSwitch* m_kinds;
    NumberGrid* m_grid;
    Spinner* m_spinner;
    QWidget* m_empty;
    TaskScope m_load;
};

} // namespace ondrel
