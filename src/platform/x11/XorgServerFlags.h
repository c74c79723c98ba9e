#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Whether the X server's configuration turns a boolean option of its
// ServerFlags section on ("DontVTSwitch", "DontZap"). Only the files: a
// server started with another -config is not seen.
namespace XorgServerFlags {

// `text` is one configuration file. Empty when the option is not set there.
std::optional<bool> option(const QString &text, const QString &name);

// Across files and folders (their *.conf): on when some file sets it on and
// none sets it off, which holds however the server ranks its files.
struct Setting
{
    bool on = false;
    QString file; // the file that decided it; empty when none sets it
};
Setting option(const QStringList &filesAndFolders, const QString &name);

} // namespace XorgServerFlags
