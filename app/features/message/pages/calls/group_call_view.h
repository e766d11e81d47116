#pragma once

#include "features/message/pages/calls/group_call.h"

#include <QWidget>

namespace ondrel {

class CallButton;
class GroupCallCard;
class Text;

/// The group call's screen in the call overlay: the grid of cards, the title with the minimise button and the clock,
/// and the microphone, hang-up and camera controls. Its rules are `GroupCall`'s; it ends by closing the overlay.
class ChatGroupVideoWidget : public QWidget {
public:
    explicit ChatGroupVideoWidget(GroupCallOptions options);

    /// Once the overlay shows the view.
    void start();
    GroupCall& call() const { return *m_call; }
    const QList<GroupCallCard*>& cards() const { return m_cards; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void place();
    void close();

    GroupCall* m_call;
    QWidget* m_topBar;
    Text* m_duration;
    QWidget* m_durationPill;
    CallButton* m_microphone;
    CallButton* m_camera;
    CallButton* m_hangUp;
    QList<GroupCallCard*> m_cards;
};

} // namespace ondrel
