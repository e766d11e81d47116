#pragma once

#include "core/media/qr_code.h"
#include "shared/kit/buttons.h"

#include <QWidget>

// What the screens that show a QR card share: the card with its badge and its gradient edge, the code on its white
// box, and the picture of a card that is saved.

namespace ondrel {

/// The decorative line along a card's top edge and its two corners of radius 24, in a strip of `size`: strongest at
/// the corners, clear towards the middle, with a faint glint at the centre.
void paintGradientBorder(QPainter& painter, const QSizeF& size);

/// `paintGradientBorder` as a strip that lets the pointer through.
class GradientBorder : public QWidget {
public:
    static constexpr int stripHeight = 26;

    GradientBorder();

protected:
    void paintEvent(QPaintEvent*) override;
};

/// The code of `text`, dark on a white square of `size` with a quiet margin; white alone for an empty or too long text,
/// or `missing` in its middle when that is given.
class QrBox : public QWidget {
public:
    QrBox(const QString& text, int size, int margin = 10, QrCode::Correction correction = QrCode::Correction::Low);

    void setMissingText(const QString& missing);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_code;
    int m_margin;
    QString m_missing;
};

/// A card whose panel starts `badgeOverlap` below its top, with rounded top corners, the gradient line over its edge,
/// and an 80 x 80 badge centred on top that stands half over the panel. `content` follows the badge.
class QrCardFrame : public QWidget {
public:
    static constexpr int badgeSize = 80;
    static constexpr int badgeOverlap = 40;
    static constexpr int radius = 24;

    QrCardFrame(QWidget* badge, const Flex& content);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    GradientBorder* m_border;
};

/// The copy of a card that is saved: as wide as `window`, 150 less high, on the page's colour with the top picture over
/// a fifth of the window's height, and `card` from its top.
class QrCardPicture : public QWidget {
public:
    QrCardPicture(QSize window, QWidget* card);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_topHeight;
};

/// A button of a card's action row: a picture over its label, and a spinner in the picture's place while busy.
class QrCardAction : public Pressable {
public:
    /// `picture` is a tinted asset, `fallback` the icon that stands in when it is missing.
    QrCardAction(const QString& picture, const QString& fallback, const QString& label, Action onTap);

    void setBusy(bool busy);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_picture;
    QString m_fallback;
    QString m_label;
    bool m_busy = false;
};

/// A widget that need not be on screen, laid out at its present size and rendered at `ratio`. Fails with
/// "图片格式转换失败" when no picture comes out.
QImage renderPicture(QWidget* widget, double ratio);

/// The PNG bytes of a rendered picture; it touches no widget, so that it can run in the background. Fails with
/// "图片格式转换失败" when no bytes come out.
QByteArray encodePng(const QImage& picture);

} // namespace ondrel
