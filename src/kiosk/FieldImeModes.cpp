/*
 * Keeps the default input method name and pushes it to the window's fields: to every field by its
 * tag through ApplyImeByTag, and to the Chinese-text fields by mode.
 */
#include "FieldImeModes.h"

#include "input/ImeLineEdit.h"
#include "input/ImeTags.h"
#include "input/TChinese.h"

FieldImeModes::FieldImeModes(QObject *window, QList<ImeLineEdit *> chineseFields, QString defaultName)
    : m_window(window)
    , m_chineseFields(std::move(chineseFields))
    , m_defaultName(std::move(defaultName))
{
}

void FieldImeModes::setDefaultName(const QString &name)
{
    m_defaultName = name;
    applyTags();
}

void FieldImeModes::applyTags() const
{
    // findChildren searches recursively, so fields inside nested groups are reached too.
    for (QObject *component : m_window->findChildren<QObject *>())
        ApplyImeByTag(component, m_defaultName);
}

void FieldImeModes::setChineseType(ChineseFieldsIme mode) const
{
    for (ImeLineEdit *field : m_chineseFields) {
        if (mode == ChineseFieldsIme::Open)
            field->setIme(ImeLineEdit::Mode::Open, m_defaultName);
        else
            field->setIme(ImeLineEdit::Mode::Closed, QString());
    }
}

QString FieldImeModes::tip() const
{
    // An empty name shows the English entry's text, giving "默认输入法：英文字符输入".
    return QStringLiteral("默认输入法：") + (m_defaultName.isEmpty() ? TChinese::kEnglishEntry : m_defaultName);
}
