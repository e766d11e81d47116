#pragma once

#include "core/common/path.h"
#include "core/common/state.h"
#include "core/common/task.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ondrel {

class CallOverlayWrapper;
class VideoRenderer;

/// The one call of the process, shown in one overlay above every page and dialog of the main window: the full call
/// view, or a floating card that can be dragged while the window stays usable. A call runs exactly while the manager
/// holds it (`isActive`), and `callInProgressProvider()` says so to the rest of the application.
class CallPipManager : public QObject {
public:
    static CallPipManager& instance();

    /// The card keeps this far below the top of the window's pages; the window has no safe area of its own.
    static constexpr int topInset = 0;
    /// "MM:SS" with as many minutes as there are: 3725 seconds read "62:05".
    static QString durationText(int seconds);

    /// What the floating card shows. Renderers are the call view's; the manager only points at them.
    struct Card {
        bool isMinimized = false;
        QString mode = "voice";
        bool isGroup = false;
        /// The peer's user id, or the group id of a group call.
        QString targetId;
        QString targetName;
        QString targetAvatar;
        int callSeconds = 0;
        bool isConnected = false;
        bool isCameraOff = false;
        QPointer<VideoRenderer> remoteRenderer;
        QPointer<VideoRenderer> localRenderer;
        /// The stored left and top edge of the card, unclamped, in logical pixels.
        double x = 20;
        double y = 100;
    };

    /// Starts showing a one-to-one call; does nothing while one runs. The view becomes the overlay's (a view that is
    /// not shown, for a call running or no window, is disposed of), and a new call forgets the name, avatar and camera
    /// state of the one before. `routePage`, when given, is the call's own route
    /// page: it is removed when the call is minimised or ends, and nothing else is.
    void showPrivateCall(QWidget* callView, const QString& mode, const QString& targetId, QWidget* routePage = nullptr);
    /// The same for a group call ("群通话").
    void showGroupCall(QWidget* callView, const QString& groupId, QWidget* routePage = nullptr);

    /// Each given value is copied; an empty name or avatar keeps the one before.
    struct Update {
        std::optional<int> callSeconds;
        std::optional<bool> isCameraOff;
        std::optional<bool> isConnected;
        std::optional<VideoRenderer*> localRenderer;
        std::optional<VideoRenderer*> remoteRenderer;
        std::optional<QString> targetAvatar;
        std::optional<QString> targetName;
    };
    void updateState(const Update& update);

    /// Shows the floating card and removes the call's route page.
    void minimize();
    /// Shows the full view again; a group call, and a one-to-one call outside the desktop layout, push their route,
    /// which then is the call's route page.
    void maximize();
    void updatePosition(double x, double y);

    /// Ends the running call on the server (group quit, or one-to-one hang-up when the peer is known; a failure is
    /// ignored) and closes it.
    Task<> hangup();
    /// `hangup` for whoever leaves (sign-out, the account switch, closing or restarting the application): the call is
    /// closed after `deadline` at the latest, told to the server or not.
    Task<> hangupWithin(std::chrono::milliseconds deadline = std::chrono::milliseconds(1500));
    /// Removes the overlay, the call view with it, and the call's route page; drops the renderers.
    void close();

    bool isActive() const { return m_view != nullptr; }
    bool isMinimized() const { return m_card.isMinimized; }
    const Card& card() const { return m_card; }
    /// Whether `page` is the call's own route page, or lies in it.
    bool isRoutePage(const QWidget* page) const
    {
        return m_routePage && (m_routePage == page || m_routePage->isAncestorOf(page));
    }
    /// The call view being shown; null when no call runs.
    QWidget* callView() const { return m_view; }
    /// The layer over the window that shows the call; null when no call runs.
    CallOverlayWrapper* overlay() const;

    /// After each change of the card or of the call.
    Stream<> changed;

private:
    void show(QWidget* callView, QWidget* routePage);
    /// Starts a new card of this kind at its first place, 16 pixels from the right edge.
    void startCard(const QString& mode, bool isGroup, const QString& targetId);
    void pushRoutePage(const Path& route);
    void removeRoutePage();
    void refresh();

    Card m_card;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_overlayEntry;
    QPointer<QWidget> m_routePage;
};

} // namespace ondrel
