#include "ImmInputMethods.h"

#include <QCoreApplication>
#include <QTimer>

#include <windows.h>
#include <imm.h>

namespace {

HKL toHkl(KeyboardLayoutInputMethods::Handle layout)
{
    return reinterpret_cast<HKL>(quintptr(layout));
}

KeyboardLayoutInputMethods::Handle fromHkl(HKL layout)
{
    return KeyboardLayoutInputMethods::Handle(reinterpret_cast<quintptr>(layout));
}

} // namespace

QList<KeyboardLayoutInputMethods::Handle> ImmInputMethods::installedLayouts()
{
    HKL layouts[64];
    const int count = GetKeyboardLayoutList(64, layouts);
    QList<Handle> handles;
    for (int i = 0; i < count; ++i)
        handles << fromHkl(layouts[i]);
    return handles;
}

bool ImmInputMethods::isInputMethod(Handle layout)
{
    return ImmIsIME(toHkl(layout)) != FALSE;
}

KeyboardLayoutInputMethods::Handle ImmInputMethods::activeLayout()
{
    return fromHkl(GetKeyboardLayout(0));
}

void ImmInputMethods::activateLayout(Handle layout)
{
    ActivateKeyboardLayout(toHkl(layout), KLF_ACTIVATE);
}

void ImmInputMethods::setOpen(bool open)
{
    // The framework gives the window the field's input context (or takes it
    // away from a field closed to input methods) when the focus has moved,
    // which is after the field's focus handler has run: the open status is
    // set once that is done, on the context the focused window then has.
    QTimer::singleShot(0, QCoreApplication::instance(), [open] {
        HWND window = GetFocus();
        if (!window)
            return;
        HIMC context = ImmGetContext(window);
        if (!context)
            return; // no input method reaches this field
        ImmSetOpenStatus(context, open ? TRUE : FALSE);
        ImmReleaseContext(window, context);
    });
}
