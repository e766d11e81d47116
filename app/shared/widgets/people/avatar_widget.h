#pragma once

#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/people/avatar_painter.h"

#include <QPointer>

namespace ondrel {

class Overhang;

/// An avatar of `size` x `size`; its frame and its presence dot hang over its edges without taking room.
///     new AvatarWidget({.avatarUrl = user.avatar, .name = user.name}, 44)
class AvatarWidget : public QWidget {
public:
    AvatarWidget(AvatarSpec spec, int size);

    const AvatarSpec& spec() const { return m_spec; }
    void setSpec(AvatarSpec spec);
    /// Nothing hides the dot.
    void setOnlineStatus(std::optional<OnlineStatus> status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateOverhang();

    AvatarSpec m_spec;
    std::optional<OnlineStatus> m_status;
    QPointer<Overhang> m_overhang;
};

/// The same with the plainer look of list rows.
class OndrelAvatar : public AvatarWidget {
public:
    using AvatarWidget::AvatarWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// An avatar frame alone, from an address or an asset path, as `paintAvatarFrame` draws it, or with a GIF as well
/// (see `avatarFrameSpec`). It takes no input.
class AvatarFrameLottieWidget : public LottieView {
public:
    explicit AvatarFrameLottieWidget(const QString& source = {}, ImageOptions options = {}, bool withGif = false);

protected:
    ImageSpec spec() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_withGif;
};

} // namespace ondrel
