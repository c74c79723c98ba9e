#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

// One subcommand of opac-admin. Output goes to the streams it is given, so
// tests run commands in-process and read what they printed.
class Command
{
public:
    enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

    struct Io
    {
        QTextStream &out;
        QTextStream &err;
        // Standard input, for the commands that read a secret from it; none
        // when the caller has no input to give.
        QTextStream *in = nullptr;
    };

    virtual ~Command() = default;
    virtual QString name() const = 0;
    virtual QString synopsis() const = 0; // the usage line after "opac-admin "
    // `args` excludes the command name itself.
    virtual int run(const QStringList &args, Io io) = 0;

protected:
    int usage(Io io) const;
    int fail(Io io, const QString &message) const;
};

// Every command of the tool, in the order the usage text lists them.
std::vector<std::unique_ptr<Command>> allCommands();

// Runs opac-admin with its arguments (without the program name).
int runAdmin(const QStringList &args, QTextStream &out, QTextStream &err, QTextStream *in = nullptr);
