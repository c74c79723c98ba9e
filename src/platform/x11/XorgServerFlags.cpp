/*
 * Decides whether a boolean option in the ServerFlags section of X server configuration is on or
 * off. The text overload tracks which section each line falls in, matches Option lines by
 * normalised name and keeps the last value it can read. The list overload expands folders into
 * their *.conf files in name order, runs the text overload on each readable file, and returns at
 * the first file that sets the option off.
 */
#include "XorgServerFlags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace XorgServerFlags {

namespace {

// The server compares option names ignoring case, spaces and underscores.
QString normalised(QString name)
{
    // "Dont_Zap", "dont zap" and "DontZap" all become "dontzap", so they name the same option.
    return name.remove(QLatin1Char('_')).remove(QLatin1Char(' ')).toLower();
}

std::optional<bool> boolean(const QString &value)
{
    static const QStringList on{QStringLiteral("1"), QStringLiteral("on"), QStringLiteral("true"), QStringLiteral("yes")};
    static const QStringList off{QStringLiteral("0"), QStringLiteral("off"), QStringLiteral("false"), QStringLiteral("no")};
    // "Yes " and "TRUE" are read, but any other word such as "maybe" gives no value, and the
    // caller then ignores that line.
    const QString v = value.trimmed().toLower();
    if (on.contains(v))
        return true;
    if (off.contains(v))
        return false;
    return std::nullopt;
}

} // namespace

std::optional<bool> option(const QString &text, const QString &name)
{
    static const QRegularExpression section(QStringLiteral(R"re(^\s*Section\s+"([^"]*)")re"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endSection(QStringLiteral(R"re(^\s*EndSection\b)re"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression optionLine(QStringLiteral(R"re(^\s*Option\s+"([^"]*)"(?:\s+"([^"]*)")?)re"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString wanted = normalised(name);
    bool inFlags = false;
    std::optional<bool> result;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Everything from the first '#' on is cut off before matching, so a commented-out Option
        // line counts for nothing.
        line = line.section(QLatin1Char('#'), 0, 0);
        if (const auto m = section.match(line); m.hasMatch()) {
            // A new Section line ends the one before it even without an EndSection, and
            // "Server_Flags" counts as ServerFlags.
            inFlags = normalised(m.captured(1)) == QLatin1String("serverflags");
        } else if (endSection.match(line).hasMatch()) {
            inFlags = false;
        } else if (const auto o = optionLine.match(line); inFlags && o.hasMatch()) {
            if (normalised(o.captured(1)) != wanted)
                continue;
            // An option without a value is switched on.
            const auto value = o.capturedLength(2) || o.captured(0).count(QLatin1Char('"')) > 2 ? boolean(o.captured(2))
                                                                                                : std::optional<bool>(true);
            // Only a readable value replaces the result, so a later line with "maybe" or with an
            // empty quoted value "" leaves an earlier "on" standing.
            if (value)
                result = value;
        }
    }
    return result;
}

Setting option(const QStringList &filesAndFolders, const QString &name)
{
    QStringList files;
    // Paths that are neither a folder nor a regular file, such as missing ones, add nothing.
    for (const QString &path : filesAndFolders) {
        const QFileInfo info(path);
        if (info.isDir()) {
            for (const QFileInfo &conf : QDir(path).entryInfoList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name))
                files.append(conf.filePath());
        } else if (info.isFile()) {
            files.append(path);
        }
    }
    Setting setting;
    for (const QString &path : files) {
        QFile file(path);
        // A file that cannot be opened is skipped as if it did not set the option.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto value = option(QString::fromUtf8(file.readAll()), name);
        if (!value)
            continue;
        // Off wins at once: with a.conf on and b.conf off the result is {false, b.conf}; with both
        // on it is {true, a.conf}, because only the first on file is kept.
        if (!*value)
            return {false, path};
        if (setting.file.isEmpty())
            setting = {true, path};
    }
    return setting;
}

} // namespace XorgServerFlags
