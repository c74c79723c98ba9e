/*
 * Declares the encode and decode admin commands, each taking exactly one argument and printing one
 * line.
 */
#pragma once

#include "Command.h"

/* Prints the digit encoding of TEXT. */
class EncodeCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("encode"); }
    QString synopsis() const override { return QStringLiteral("encode TEXT"); }
    int run(const QStringList &args, Io io) override;
};

/* Reverses encode; an error from DecodeDigits is reported as a failure. */
class DecodeCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("decode"); }
    QString synopsis() const override { return QStringLiteral("decode DIGITS"); }
    int run(const QStringList &args, Io io) override;
};
