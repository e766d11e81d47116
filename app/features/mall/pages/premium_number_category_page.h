#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class NumberGrid;
class Spinner;

/// The numbers on sale of one of the plaza's groups: the first 40 that the server gives, each opening its detail.
class PremiumNumberCategoryPage : public AppScaffold {
public:
    /// `name` is the group's title; no `beType` asks for every kind.
    PremiumNumberCategoryPage(QString name, std::optional<int> beType);

private:
    Task<> load();
    void present(bool loading);

    QString m_name;
    std::optional<int> m_beType;
    NumberGrid* m_grid;
    QWidget* m_results;
    Spinner* m_spinner;
    QWidget* m_empty;
};

} // namespace ondrel
