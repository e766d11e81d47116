#pragma once

#include "core/common/task.h"

#include <QByteArray>
#include <QPointer>

namespace ondrel {

class QrCardAction;

/// Saves the PNG picture of a QR card, named `prefix` and the time: on the desktop where the user picks, else into the
/// Pictures folder, and tells the outcome by a toast; `savedToAlbum` is the card's own. Nothing when the user cancels.
Task<> saveCardPicture(QByteArray png, QString prefix, bool desktop, QString savedToAlbum);

/// The "保存" of a QR card, which its page owns: one save at a time, a moment of the busy ring, then the picture that
/// `picture` makes is rendered at three pixels a point, encoded in the background and stored by `saveCardPicture`. A
/// save that has begun ends with its toast though the page closes.
class CardSaver : public QObject {
public:
    struct Options {
        QString prefix;
        QString savedToAlbum;
        /// A narrow window asks for the photo library first.
        bool asksPermission = false;
    };

    CardSaver(QObject* owner, Options options, std::function<QWidget*()> picture);

    /// A button for the card as it is shown now; it shows the busy state of this saver.
    QrCardAction* newButton();
    Task<> save();

private:
    void setBusy(bool busy);

    Options m_options;
    std::function<QWidget*()> m_picture;
    QPointer<QrCardAction> m_button;
    bool m_saving = false;
};

} // namespace ondrel
