/*
 * Starts the development server: it seeds the demonstration data, optionally carries on from a
 * state file, prints settings and accounts, and runs the event loop. Seeding has to come before
 * `keepIn`, which compares a print of the routes registered so far with the one in the file to
 * decide whether the saved data still fits.
 */
#include "devserver/demo/demo.h"
#include "devserver/media_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

using namespace ondrel::devserver;

namespace {

/// tools/run-with-devserver reads this.
void describe(Server& server, bool carriesOn)
{
    // Flushed when it goes out of scope, so a reader on a pipe has the whole text before the event
    // loop starts.
    QTextStream out(stdout);
    for (const auto& [name, value] : server.settings())
        out << name << '=' << value << '\n';
    if (carriesOn)
        out << "Carries on with the data in " << server.stateFile() << '\n';
    else if (!server.stateFile().isEmpty())
        out << "Starts with new demonstration data, kept in " << server.stateFile() << '\n';
    out << "Demonstration accounts (password " << demo::password << ", pay password " << demo::payPassword << "):\n";
    for (const auto& [id, account] : server.accounts().all())
        if (!account.phone.isEmpty())
            out << "  " << account.phone << "  " << account.nickName() << '\n';
    out << "To sign in, click the card's blue corner and use one of these, or scan the QR code as a phone would:\n  "
        << server.apiUrl() << "/dev/scan/13800000001\n";
    out << "Meetings run on the media server at " << server.state<MediaServer>().url() << '\n';
    out << "Listening on " << server.apiUrl() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    // It paints pictures, but needs no display for that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("A stand-in for the Ondrel service, on loopback.");
    parser.addHelpOption();
    parser.addOption({"port", "The HTTP port; the socket takes the next. 0 takes free ones.", "number", "0"});
    parser.addOption({"state",
                      "Keeps the data in this file, and carries on with what it holds. Without it, the data "
                      "lives in memory only.",
                      "file"});
    parser.process(application);
    bool isPort = false;
    // Fails for text that is no number and for values above 65535. `showHelp` then ends the
    // process, so the code below has a valid port.
    const quint16 port = parser.value("port").toUShort(&isPort);
    if (!isPort)
        parser.showHelp(2);

    try {
        Server server(port);
        demo::seedEverything(server);
        // Without the option, `keepIn` is not called and nothing is written to disk.
        const bool carriesOn = parser.isSet("state") && server.keepIn(parser.value("state"));
        describe(server, carriesOn);
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        qCritical("ondrel-devserver: %s", error.what());
        return 1;
    }
}
