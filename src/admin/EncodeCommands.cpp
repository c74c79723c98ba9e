/*
 * Wraps the unTools digit encoding and decoding as two one-argument commands that print their
 * result; only decoding can throw, and its OpacError is reported as a failure.
 */
#include "EncodeCommands.h"

#include "data/OpacError.h"
#include "data/unTools.h"

int EncodeCommand::run(const QStringList &args, Io io)
{
    if (args.size() != 1)
        return usage(io);
    io.out << unTools::EncodeDigits(args.first()) << Qt::endl;
    return Success;
}

int DecodeCommand::run(const QStringList &args, Io io)
{
    if (args.size() != 1)
        return usage(io);
    try {
        io.out << unTools::DecodeDigits(args.first()) << Qt::endl;
    } catch (const OpacError &e) {
        return fail(io, e.message());
    }
    return Success;
}
