#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "features/mall/widgets/mall_item_card.h"

#include <QPointer>
#include <QWidget>

namespace ondrel {

class Button;

/// Buys one decoration for good with the pay password. One purchase at a time: from the click until the answer the
/// button is busy and takes nothing more, and the sheet stays open. A success closes the sheet and offers the owned
/// decorations of that kind; a failure keeps it open to try again.
class MallPurchaseBottomSheet : public QWidget {
public:
    /// Opens over `context`, the page that stays on screen beneath; returns at once. `preview` is drawn `previewSize`
    /// large in the middle of the picture at the top.
    static void show(QWidget* context, const QString& levelLabel, const Json& decoration, MallPreview preview,
                     QSizeF previewSize);

    /// The page title of the owned decorations of the kind of `decoration`: its `type`, "聊天背景" when there is none
    /// or it is unknown.
    static QString ownedTitleOf(const Json& decoration);

private:
    MallPurchaseBottomSheet(QWidget* context, const QString& levelLabel, Json decoration, MallPreview preview,
                            QSizeF previewSize);

    Task<> buy();

    QPointer<QWidget> m_context;
    Json m_decoration;
    Button* m_buy;
    bool m_purchasing = false;
};

} // namespace ondrel
