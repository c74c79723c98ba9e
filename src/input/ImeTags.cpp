/*
 * Maps a component's tag property onto an ImeLineEdit's input-method mode; other component types
 * and other tag values are left exactly as they were.
 */
#include "ImeTags.h"

#include "ImeLineEdit.h"

#include <QVariant>

void ApplyImeByTag(QObject *component, const QString &defaultIme)
{
    auto *field = qobject_cast<ImeLineEdit *>(component);
    if (!field)
        return;
    switch (field->property(ImeTags::kProperty).toInt()) {
    case ImeTags::kOpen:
        field->setIme(ImeLineEdit::Mode::Open, defaultIme);
        break;
    case ImeTags::kClosed:
        field->setIme(ImeLineEdit::Mode::Closed, QString());
        break;
    default:
        break;
    }
}
