#include "shots/shots.h"

#include "shared/theme/theme.h"

#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>

namespace ondrel::test {

namespace {

/// The window once it has stopped changing, or as it is after a while when something on it never stops.
QImage stillPicture()
{
    QImage picture = mainWindow()->grab().toImage();
    for (int tries = 0; tries < 5; ++tries) {
        await(delay(250ms));
        if (std::exchange(picture, mainWindow()->grab().toImage()) == picture)
            break;
    }
    return picture;
}

} // namespace

Shots::Shots() : AppTest(Seed::Everything)
{
    // A blinking caret would make each picture of a focused field differ from the last, and the two themes disagree.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void Shots::shot(const QString& name)
{
    const QDir folder(qEnvironmentVariable("SHOTS_DIR", "."));
    ASSERT_TRUE(folder.mkpath("."));
    settle();
    for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
        themeModeProvider().set(mode);
        const QString file =
            QString("%1-%2-%3.png")
                .arg(name, ResponsiveUtil::isDesktop() ? "wide" : "narrow", mode == ThemeMode::Dark ? "dark" : "light");
        EXPECT_TRUE(stillPicture().save(folder.filePath(file)));
    }
}

INSTANTIATE_TEST_SUITE_P(, Shots, testing::Values(wideWindow, narrowWindow),
                         [](const auto& size) { return size.param == wideWindow ? "wide" : "narrow"; });

} // namespace ondrel::test
