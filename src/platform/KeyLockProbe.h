#pragma once

#include <QString>
#include <QStringList>

// What opac-admin check learns about the key lock on the display it runs on:
// the combinations the station cannot lock there, and whether the X server
// itself still lets a reader out (to a text console, or by ending it).
namespace KeyLockProbe {

struct Escape
{
    bool open = false; // a reader can use it
    QString reason; // why it is open or shut, for the administrator
};

struct Report
{
    enum class Outcome {
        NoDisplay, // nothing to check here (no X display named)
        Unreachable, // the named display cannot be opened
        Probed, // grabbed and given back at once
        FromStation, // the station running there said what it holds
        NotApplicable // the platform's lock cannot be refused
    };
    Outcome outcome = Outcome::NoDisplay;
    QString display;
    QStringList refused;
    Escape consoleSwitch; // Ctrl+Alt+F1...F12
    Escape serverKill; // Ctrl+Alt+Backspace
};

// The X server's configuration files, in the order it reads them.
QStringList defaultXorgConfigFiles();

// `xorgConfigFiles` may name folders; their *.conf files are read.
Report run(const QStringList &xorgConfigFiles = defaultXorgConfigFiles());

} // namespace KeyLockProbe
