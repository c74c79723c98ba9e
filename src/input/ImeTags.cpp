#include "ImeTags.h"

#include "ImeLineEdit.h"
#include "data/unTools.h"

#include <QVariant>

void ApplyImeByTag(QObject *component)
{
    auto *field = qobject_cast<ImeLineEdit *>(component);
    if (!field)
        return;
    switch (field->property(ImeTags::kProperty).toInt()) {
    case ImeTags::kOpen:
        field->setIme(ImeLineEdit::Mode::Open, DefaultImeName);
        break;
    case ImeTags::kClosed:
        field->setIme(ImeLineEdit::Mode::Closed, QString());
        break;
    default:
        break;
    }
}
