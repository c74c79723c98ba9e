/*
 * Runs the KeyLockProbe and turns its report into output lines. Three outcomes end the check at
 * once: not applicable and no DISPLAY succeed, while an unreachable display fails. After a probe,
 * or after reading what the running station holds, refused combinations and each open escape are
 * collected as gaps. Any gap makes the result Failure.
 */
#include "KeyLockCheck.h"

int checkKeyLock(Command::Io io, const QStringList &xorgConfigFiles)
{
    using Outcome = KeyLockProbe::Report::Outcome;
    const KeyLockProbe::Report report = KeyLockProbe::run(xorgConfigFiles);
    switch (report.outcome) {
    case Outcome::NotApplicable:
        io.out << "keys: the keyboard hook cannot be refused by another program" << Qt::endl;
        return Command::Success;
    case Outcome::NoDisplay:
        io.out << "keys: not checked, DISPLAY is not set (run on the kiosk's display, DISPLAY=:0)" << Qt::endl;
        return Command::Success;
    case Outcome::Unreachable:
        io.err << "opac-admin check: cannot open the X display " << report.display << Qt::endl;
        return Command::Failure;
    case Outcome::Probed:
        io.out << "keys: display " << report.display << ", no station running: grabbed and given back" << Qt::endl;
        break;
    case Outcome::FromStation:
        io.out << "keys: display " << report.display << ", as the running station holds them" << Qt::endl;
        break;
    }

    // Each entry is one way a reader could leave; all of them are joined with semicolons into the
    // single error line.
    QStringList gaps;
    if (report.refused.isEmpty()) {
        io.out << "keys: every combination is locked" << Qt::endl;
    } else {
        const QString names = report.refused.join(QLatin1String(", "));
        io.out << "keys: NOT locked, held by another program: " << names << Qt::endl;
        gaps << QStringLiteral("held by another program: %1").arg(names);
    }
    // Prints one line per escape whether it is open or off; only an open escape adds its gap text.
    const auto escape = [&](const char *what, const KeyLockProbe::Escape &e, const QString &gap) {
        io.out << "keys: " << what << ": " << (e.open ? "OPEN, " : "off, ") << e.reason << Qt::endl;
        if (e.open)
            gaps << gap;
    };
    escape("console switching (Ctrl+Alt+F1...F12)", report.consoleSwitch, QStringLiteral("console switching is on"));
    escape("ending the X server (Ctrl+Alt+Backspace)", report.serverKill,
           QStringLiteral("Ctrl+Alt+Backspace ends the X server"));
    // Example: nothing refused and both escapes off leaves gaps empty, which gives Success;
    // console switching on adds one gap, which gives Failure.
    if (gaps.isEmpty())
        return Command::Success;
    io.err << "opac-admin check: a reader can leave the station on display " << report.display << ": "
           << gaps.join(QLatin1String("; ")) << Qt::endl;
    return Command::Failure;
}
