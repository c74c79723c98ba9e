#pragma once

#include "ChineseFieldsIme.h"

#include <QList>
#include <QString>

class ImeLineEdit;
class QObject;

// The input-method mode of the window's fields and the default input method
// they open with: every field by its tag, and the fields that take Chinese
// text (title, author, publisher, subject, series) by what the reader is
// doing now (SetChineseType).
class FieldImeModes
{
public:
    FieldImeModes() = default;
    // `window` owns the tagged fields; `chineseFields` are the tag-99 fields.
    FieldImeModes(QObject *window, QList<ImeLineEdit *> chineseFields, QString defaultName);

    // Empty for English input.
    QString defaultName() const { return m_defaultName; }
    // The input-method dialog's choice, given to every tagged field. The
    // Chinese-text fields get it even while pinyin codes or the pinyin strip
    // keep them closed; the next setChineseType corrects that.
    void setDefaultName(const QString &name);

    // ApplyImeByTag on every component of the window, in creation order.
    void applyTags() const;
    void setChineseType(ChineseFieldsIme mode) const;
    // The tool-tip of "设置默认中文输入法(F8)".
    QString tip() const;

private:
    QObject *m_window = nullptr;
    QList<ImeLineEdit *> m_chineseFields;
    QString m_defaultName;
};
