#pragma once

#include <QPointer>
#include <QWidget>

namespace ondrel {

/// The one busy layer over the whole window; nothing below it takes input. Prefer a scope, which also hides it when the
/// coroutine fails or is cancelled: `const LoadingOverlay busy("登录中…");`
class [[nodiscard]] LoadingOverlay {
public:
    explicit LoadingOverlay(const QString& text);
    /// Leaves a layer alone that has replaced this one.
    ~LoadingOverlay();
    Q_DISABLE_COPY_MOVE(LoadingOverlay)

    static void show(const QString& text);
    static void hide();

private:
    QPointer<QWidget> m_layer;
};

} // namespace ondrel
