/*
 * Lists what can be shared, the screens first and then the titled X11 windows, each with the
 * GStreamer elements that capture it. Screens come from Qt; windows are read over a short-lived
 * xcb connection, through functions looked up at run time. Without the library, a display or a
 * working connection, the window part is empty and the screens are still listed.
 */
#include "core/platform/desktop_sources.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>

#include <xcb/xcb.h>

namespace ondrel {

namespace {

/// libxcb, opened when a picker first asks, so that nothing links it.
struct Xcb {
    // Each pointer takes its type from the xcb header, so a call is checked like a linked one.
    // They stay null until `load` fills them.
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_get_setup) setup = nullptr;
    decltype(&xcb_setup_roots_iterator) roots = nullptr;
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) value = nullptr;
    decltype(&xcb_get_property_value_length) valueLength = nullptr;

    static const Xcb* load()
    {
        // The lookup runs once per process, on the first call, and a failed load is remembered
        // too.
        static const Xcb xcb = [] {
            Xcb loaded;
            // QLibrary does not unload in its destructor, so the pointers stay valid after this
            // local object is gone.
            QLibrary library("xcb", 1);
            if (!library.load())
                return loaded;
            const auto take = [&](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            };
            take(loaded.connect, "xcb_connect");
            take(loaded.hasError, "xcb_connection_has_error");
            take(loaded.disconnect, "xcb_disconnect");
            take(loaded.setup, "xcb_get_setup");
            take(loaded.roots, "xcb_setup_roots_iterator");
            take(loaded.internAtom, "xcb_intern_atom");
            take(loaded.internAtomReply, "xcb_intern_atom_reply");
            take(loaded.getProperty, "xcb_get_property");
            take(loaded.getPropertyReply, "xcb_get_property_reply");
            take(loaded.value, "xcb_get_property_value");
            take(loaded.valueLength, "xcb_get_property_value_length");
            return loaded;
        }();
        // `valueLength` is the last pointer looked up. It is null when the library did not load,
        // and callers then get null instead of a table of empty pointers.
        return xcb.valueLength ? &xcb : nullptr;
    }
};

/// The window manager's list of top-level windows with their titles.
QList<std::pair<quint32, QString>> x11Windows()
{
    const Xcb* xcb = Xcb::load();
    if (!xcb || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    xcb_connection_t* connection = xcb->connect(nullptr, nullptr);
    // The guard stands before the error check because `xcb_connect` returns an object even on
    // failure, and that one has to be released too.
    const auto disconnect = qScopeGuard([&] { xcb->disconnect(connection); });
    if (xcb->hasError(connection))
        return {};
    // Asks the server for the number of a named atom, and waits for the answer. A failed request
    // gives XCB_ATOM_NONE. The reply belongs to the caller, hence the `free`, which accepts null.
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb->internAtomReply(connection, xcb->internAtom(connection, 0, quint16(strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return found;
    };
    // Reads a window's property as raw bytes; a failed request gives an empty array. The value
    // lies inside the reply, so it is copied out before the reply is freed. The limit of 1 << 16
    // counts units of four bytes, which makes 256 KiB.
    const auto property = [&](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        xcb_get_property_reply_t* reply =
            xcb->getPropertyReply(connection, xcb->getProperty(connection, 0, window, name, type, 0, 1 << 16), nullptr);
        QByteArray bytes;
        if (reply)
            bytes =
                QByteArray(static_cast<const char*>(xcb->value(reply)), xcb->valueLength(reply) * reply->format / 8);
        free(reply);
        return bytes;
    };
    // Only the first X screen's root window is asked for the list.
    const xcb_window_t root = xcb->roots(xcb->setup(connection)).data->root;
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const QByteArray list = property(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    QList<std::pair<quint32, QString>> windows;
    for (qsizetype at = 0; at + 4 <= list.size(); at += 4) {
        quint32 window = 0;
        // Copied rather than cast, since the bytes at this place need not be aligned for a 32-bit
        // read.
        memcpy(&window, list.constData() + at, 4);
        // The UTF-8 title is preferred; the older WM_NAME serves windows that do not set it.
        QString title = QString::fromUtf8(property(window, atom("_NET_WM_NAME"), utf8));
        if (title.isEmpty())
            title = QString::fromLocal8Bit(property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        // Windows whose title is empty or blank are left out, since the picker would have no name
        // to show.
        if (!title.trimmed().isEmpty())
            windows.append({window, title.trimmed()});
    }
    return windows;
}

} // namespace

QList<DesktopSource> desktopSources()
{
    const QString standIn = qEnvironmentVariable("ONDREL_SCREEN");
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<DesktopSource> sources;
    for (qsizetype n = 0; n < screens.size(); ++n) {
        // Qt gives the size in scaled units, while ximagesrc counts device pixels: 1280x720 at a
        // ratio of 1.5 is captured as 1920x1080. The origin is used as Qt gives it.
        const QRect area(screens[n]->geometry().topLeft(),
                         screens[n]->geometry().size() * screens[n]->devicePixelRatio());
        // Ids count from 0 and shown names from 1. The end coordinates are inclusive, hence the -
        // 1: a screen at 0 that is 1920 wide ends at 1919.
        sources.append({QString("screen:%1").arg(n), screens.size() == 1 ? "整个屏幕" : QString("屏幕 %1").arg(n + 1),
                        false,
                        standIn.isEmpty() ? QString("ximagesrc use-damage=false startx=%1 starty=%2 endx=%3 endy=%4")
                                                .arg(area.left())
                                                .arg(area.top())
                                                .arg(area.left() + area.width() - 1)
                                                .arg(area.top() + area.height() - 1)
                                          : standIn});
    }
    for (const auto& [window, title] : x11Windows())
        sources.append({QString("window:%1").arg(window), title, true,
                        standIn.isEmpty() ? QString("ximagesrc use-damage=false xid=%1").arg(window) : standIn});
    return sources;
}

} // namespace ondrel
