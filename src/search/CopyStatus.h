#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the stored status code of a copy (tm_mark) means to a reader: the
// words of the legend under the copies grid, and a colour to tell them apart
// at a glance.
namespace CopyStatus {

struct Meaning
{
    QString words;
    unsigned rgb; // 0xRRGGBB
};

// The meaning of a code as stored (blanks around it are ignored); none for a
// code the legend does not list.
std::optional<Meaning> meaning(const QString &code);

// The code followed by its words ("1 借出"); an unknown code alone, trimmed.
QString shown(const QString &code);

// The legend under the copies grid, in the same words:
// "标志:0-正常1-借出3-不外借" and "4-丢失9-注销".
QStringList legendLines();

} // namespace CopyStatus
