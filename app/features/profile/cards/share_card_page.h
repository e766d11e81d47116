#pragma once

#include "features/profile/cards/card_rules.h"
#include "shared/utils/card_picture_saver.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// What the share cards have in common: the top picture, a bar whose back arrow closes the page where it stands, the
/// card with its badge, its rows and its action row, and the copy of the card that "保存" turns into a picture.
class ShareCardPage : public AppScaffold {
protected:
    ShareCardPage(const QString& title, CardSaver::Options save);

    /// The badge's picture, inside its frame.
    virtual QWidget* badge() const = 0;
    /// The card's rows down to its hint; the `picture` that is saved has no copy icons.
    virtual QWidget* rows(bool picture) const = 0;
    /// Builds the card anew; `actions` follow "保存".
    void showCard(const QList<QWidget*>& actions);
    /// Calls `refresh` now and whenever the signed-in user or the own profile changes.
    void followOwner(const std::function<void()>& refresh);

private:
    QWidget* pictureOfCard() const;

    CardSaver* m_saver;
};

/// The code on its white box, or `missing` when there is no text to encode.
QWidget* shareCardCode(const QString& text, const QString& missing);

/// A row that copies `copied` with a tap and tells it with `toast`; in the saved picture, the row without its icon.
QWidget* copyRow(const QString& name, QWidget* content, bool picture, const QString& copied, const QString& toast);

/// Puts `text` on the clipboard and tells it, or tells `missing` when there is nothing to copy.
void copyWithToast(const QString& text, const QString& toast, const QString& missing = {});

/// The name with the premium and membership marks.
QWidget* ownerNameRow(const CardOwner& owner, QWidget* afterName = nullptr);

/// The avatar that fills a badge; a person on the primary tint without one.
QWidget* ownerAvatar(const QString& url, int side);

} // namespace ondrel
