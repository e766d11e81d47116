#pragma once

#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"

namespace ondrel {

class Text;

struct MultiSelectActions {
    Action onCancel;
    Action onForward;
    Action onFavorite;
    Action onDelete;
};

/// Takes the input bar's place while messages are being selected.
class ChatMultiSelectBar : public Surface {
public:
    explicit ChatMultiSelectBar(const MultiSelectActions& actions);

    void setSelectedCount(int count);

private:
    Text* m_count;
    QWidget* m_actions;
};

} // namespace ondrel
