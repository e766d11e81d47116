#pragma once

#include "features/contacts/add_friend_rules.h"
#include "shared/kit/buttons.h"

#include <QImage>

namespace ondrel {

class TextArea;

/// The card of the user to whom a friend application goes: who they are, the greeting to send and the button that
/// sends it. The page does the sending.
class AddFriendCard : public QWidget {
public:
    AddFriendCard(const ApplicationTarget& target, const QString& greeting, Action onBack, Action onSend);

    QString greeting() const;
    void setSending(bool sending);

    /// Every change of the greeting.
    Stream<QString> greetingChanged;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    /// What the sheet lies over, blurred: the top picture as far as the sheet covers it.
    const QImage& backdrop();

    QWidget* m_header;
    QWidget* m_content;
    TextArea* m_greeting;
    Button* m_send;
    QImage m_backdrop;
    std::pair<QSize, int> m_backdropKey;
};

} // namespace ondrel
