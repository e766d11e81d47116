// The reference for the idle rows with animations: Lottie files played in plain widgets, each widget with its own
// timer and each frame rendered when it is due, as a Qt program does without any care for its repaints.
//
// Arguments: the frame rate, then a file and a side in pixels for each animation on screen.

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <rlottie.h>

#include <cmath>
#include <iostream>

namespace {

class Player : public QWidget {
public:
    Player(const QString& file, int side, int framesPerSecond, std::function<void()> painted)
        : m_painted(std::move(painted))
    {
        QFile json(file);
        if (!json.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file));
        m_animation = rlottie::Animation::loadFromData(json.readAll().toStdString(), file.toStdString(), {}, false);
        if (!m_animation)
            qFatal("not an animation: %s", qPrintable(file));
        setFixedSize(side, side);
        m_frames = std::max(1, int(std::lround(m_animation->duration() * framesPerSecond)));
        m_timer.callOnTimeout(this, [this] {
            m_index = (m_index + 1) % m_frames;
            update();
        });
        m_timer.start(1000 / framesPerSecond);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QSize pixels = size() * devicePixelRatio();
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        m_animation->renderSync(m_index * m_animation->totalFrame() / m_frames,
                                rlottie::Surface(reinterpret_cast<uint32_t*>(frame.bits()), size_t(frame.width()),
                                                 size_t(frame.height()), size_t(frame.bytesPerLine())));
        frame.setDevicePixelRatio(devicePixelRatio());
        QPainter(this).drawImage(0, 0, frame);
        if (m_painted)
            std::exchange(m_painted, {})();
    }

private:
    std::unique_ptr<rlottie::Animation> m_animation;
    std::function<void()> m_painted;
    QTimer m_timer;
    size_t m_frames = 1;
    size_t m_index = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() < 3 || arguments.size() % 2 == 0)
        qFatal("usage: bench-bare-animations FRAMES-PER-SECOND (FILE SIDE)...");
    const int framesPerSecond = arguments[0].toInt();
    const int count = int(arguments.size() / 2);

    QWidget window;
    window.resize(1000, 700);
    auto* grid = new QGridLayout(&window);
    const int columns = int(std::ceil(std::sqrt(count)));
    int unpainted = count;
    const auto painted = [&unpainted] {
        if (--unpainted == 0)
            QTimer::singleShot(0, [] { std::cout << "painted\n" << std::flush; });
    };
    for (int index = 0; index < count; ++index)
        grid->addWidget(
            new Player(arguments[1 + 2 * index], arguments[2 + 2 * index].toInt(), framesPerSecond, painted),
            index / columns, index % columns);
    window.show();
    return QApplication::exec();
}
