#pragma once

#include "platform/InputMethods.h"

// No input methods: where none can run (offscreen) or no daemon answers.
class NullInputMethods : public InputMethods
{
protected:
    QList<Entry> readInstalled() override { return {}; }
    QString currentId() override { return {}; }
    void activateId(const QString &) override {}
    void setOpen(bool) override {}
};
