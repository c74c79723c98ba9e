/*
 * Builds the key lock report for the display named by DISPLAY. If a station has announced its
 * refused combinations, the report takes them from it. Otherwise it grabs every combination as a
 * station would, notes what is refused and gives the grabs back. It then judges two escapes,
 * console switching and killing the server, from the keymap, the root window and the ServerFlags
 * options in the given Xorg configuration files. `defaultXorgConfigFiles` picks those files,
 * preferring the one a running Xorg was started with.
 */
#include "platform/KeyLockProbe.h"

#include "platform/x11/KeyGrabs.h"
#include "platform/x11/KeyLockAnnouncement.h"
#include "platform/x11/XorgServerFlags.h"

// The X headers stay in this file: their macros (None, Bool, Status, ...)
// clash with Qt's names.
#include <QDir>
#include <QFile>

#include <X11/XF86keysym.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace KeyLockProbe {

namespace {

// The X server sets this on its root window when it runs on a virtual
// terminal; nested and virtual servers have none to switch away from.
bool onVirtualTerminal(xcb_connection_t *connection)
{
    // Uses only_if_exists 1, so a server that never made this atom answers NONE and none is
    // created.
    const char name[] = "XFree86_VT";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t vt = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(atom);
    if (vt == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // A length of 1 is enough: the reply's type is NONE only when the property is absent.
    xcb_get_property_reply_t *property =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, vt, XCB_ATOM_ANY, 0, 1), nullptr);
    const bool set = property && property->type != XCB_ATOM_NONE;
    free(property);
    return set;
}

bool inKeymap(Display *display, KeySym first, KeySym last)
{
    // Walks from `first` to `last` inclusive. One keysym bound to any keycode is enough.
    for (KeySym keysym = first; keysym <= last; ++keysym) {
        if (XKeysymToKeycode(display, keysym))
            return true;
    }
    return false;
}

QString setIn(const XorgServerFlags::Setting &setting)
{
    return QStringLiteral("set in %1").arg(setting.file);
}

// The first member says whether the escape is open. The text gives the reason it is closed or,
// when open, how to close it. The checks run in order and the first closed reason wins.
Escape consoleSwitch(Display *display, xcb_connection_t *connection, const QStringList &config)
{
    if (!onVirtualTerminal(connection))
        return {false, QStringLiteral("the X server runs on no virtual terminal")};
    if (!inKeymap(display, XF86XK_Switch_VT_1, XF86XK_Switch_VT_12))
        return {false, QStringLiteral("no console switching key in the keymap")};
    const auto dontSwitch = XorgServerFlags::option(config, QStringLiteral("DontVTSwitch"));
    if (dontSwitch.on)
        return {false, QStringLiteral("DontVTSwitch %1").arg(setIn(dontSwitch))};
    return {true, QStringLiteral("set Option \"DontVTSwitch\" \"true\" in Section \"ServerFlags\" of the X server's "
                                 "configuration")};
}

// Open only when a Terminate_Server key exists and DontZap is not on.
Escape serverKill(Display *display, const QStringList &config)
{
    if (!XKeysymToKeycode(display, XK_Terminate_Server))
        return {false, QStringLiteral("no Terminate_Server key in the keymap")};
    const auto dontZap = XorgServerFlags::option(config, QStringLiteral("DontZap"));
    if (dontZap.on)
        return {false, QStringLiteral("DontZap %1").arg(setIn(dontZap))};
    return {true, QStringLiteral("set Option \"DontZap\" \"true\" in Section \"ServerFlags\", or drop the keyboard "
                                 "option terminate:ctrl_alt_bksp")};
}

} // namespace

namespace {

// The file a running Xorg reads in place of xorg.conf (the kiosk session
// starts it with -config opac-kiosk.conf, a name Xorg looks up in /etc/X11),
// empty when no Xorg was given one.
QString configGivenToXorg()
{
    // Entries in /proc that are not processes either lack a cmdline or fail the Xorg test below.
    // The first matching process wins.
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // Arguments are NUL-separated, and the trailing NUL leaves an empty last element.
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        // Only a program path ending in "/Xorg" counts; a bare "Xorg" does not match.
        if (args.isEmpty() || !args.first().endsWith("/Xorg"))
            continue;
        const qsizetype at = args.indexOf(QByteArrayLiteral("-config"));
        // A "-config" given as the last argument has no file and is skipped.
        if (at < 0 || at + 1 >= args.size())
            continue;
        const QString file = QFile::decodeName(args.at(at + 1));
        // A relative name resolves under /etc/X11: "opac-kiosk.conf" becomes
        // "/etc/X11/opac-kiosk.conf".
        return file.startsWith(QLatin1Char('/')) ? file : QStringLiteral("/etc/X11/") + file;
    }
    return {};
}

} // namespace

QStringList defaultXorgConfigFiles()
{
    QStringList files{QStringLiteral("/etc/X11/xorg.conf"), QStringLiteral("/etc/xorg.conf")};
    // A given file replaces both xorg.conf paths. The two xorg.conf.d directories are always
    // appended, so the result is, for example, "/etc/X11/opac-kiosk.conf" followed by the two
    // directories.
    if (const QString given = configGivenToXorg(); !given.isEmpty())
        files = QStringList{given};
    return files + QStringList{QStringLiteral("/etc/X11/xorg.conf.d"), QStringLiteral("/usr/share/X11/xorg.conf.d")};
}

Report run(const QStringList &xorgConfigFiles)
{
    Report report;
    report.display = qEnvironmentVariable("DISPLAY");
    // Without DISPLAY nothing is probed, and the report keeps its default fields.
    if (report.display.isEmpty())
        return report;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        report.outcome = Report::Outcome::Unreachable;
        return report;
    }
    xcb_connection_t *connection = XGetXCBConnection(display);

    // Even an empty announced list counts as the station's word, and no grab is tried.
    if (const auto announced = KeyLockAnnouncement::read(connection)) {
        report.outcome = Report::Outcome::FromStation;
        report.refused = *announced;
    } else {
        // What the station would get if it started now: grabbed, and given
        // back before this returns.
        report.outcome = Report::Outcome::Probed;
        // The grabs are given back here, and the object is gone at the end of this block, before
        // XCloseDisplay.
        KeyGrabs grabs(display, connection);
        grabs.grab();
        report.refused = grabs.refused();
        grabs.release();
    }
    // Both escapes are judged whichever way the refused list was obtained.
    report.consoleSwitch = consoleSwitch(display, connection, xorgConfigFiles);
    report.serverKill = serverKill(display, xorgConfigFiles);
    XCloseDisplay(display);
    return report;
}

} // namespace KeyLockProbe
