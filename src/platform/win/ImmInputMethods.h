#pragma once

#include "platform/KeyboardLayoutInputMethods.h"

// The thread's keyboard layouts and the input method manager's open status.
class ImmInputMethods : public KeyboardLayoutInputMethods
{
protected:
    QList<Handle> installedLayouts() override;
    bool isInputMethod(Handle layout) override;
    Handle activeLayout() override;
    void activateLayout(Handle layout) override;
    void setOpen(bool open) override;
};
