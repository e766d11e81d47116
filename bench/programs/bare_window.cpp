// The reference for start and memory: the least that a Qt program with Chinese text can be.

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <iostream>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawText(rect(), Qt::AlignCenter, "你好，世界");
        QTimer::singleShot(0, this, [] {
            // With the moment on the monotonic clock, as the client says it.
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::cout << "painted " << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << '\n'
                      << std::flush;
        });
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    BareWindow window;
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
