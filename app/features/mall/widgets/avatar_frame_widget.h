#pragma once

#include <QWidget>

class QPainter;

namespace ondrel {

/// The sample portrait that the mall dresses up: a picture on the storage host.
QString mallSamplePortrait();

/// What a pendant's `fileUrl` draws: an http address as it is, else only a bundled asset, never a file, and anything
/// else nothing; only an empty one gives the sample pendant.
QString pendantSource(const QString& fileUrl);

/// A sample avatar wearing a pendant, for an avatar of `size`: it takes a square of 1.15 x `size` centred in `area`.
/// A Lottie pendant plays while it is painted; a GIF draws nothing.
void paintPendantPreview(QPainter& painter, const QRectF& area, const QString& fileUrl, double size, QWidget* host);

/// The same as a widget of 1.15 x `size`.
class AvatarFrameWidget : public QWidget {
public:
    AvatarFrameWidget(QString fileUrl, double size);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_fileUrl;
    double m_size;
};

} // namespace ondrel
