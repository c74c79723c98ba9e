// The query builder on all three dialects with any text in any field, fuzzy or
// exact, with or without pinyin. Properties:
// - the condition is the one the same field and modes give for a harmless
//   value, with only the literals different: no typed text changes the
//   statement;
// - every literal reads back as the typed value (trimmed, each unpaired
//   surrogate as U+FFFD; a pattern as "%" + the value + "%" with the escape
//   character before each pattern character that is to mean itself);
// - no literal and no statement holds an unpaired surrogate.
#include "FuzzInput.h"
#include "data/Dialect.h"
#include "data/OpacError.h"
#include "data/unTools.h"
#include "search/IsbnNormaliser.h"
#include "search/QueryBuilder.h"

#include <QStringList>

#include <cstdlib>
#include <optional>

namespace {

enum Field { CallNo, Title, Author, Publisher, IsbnField, Subject, Series, kFields };

SearchCriteria criteria(Field field, const QString &value, bool exact, bool pinyin)
{
    SearchCriteria c;
    c.exact = exact;
    c.pinyin = pinyin;
    switch (field) {
    case CallNo:
        c.callNumber = value;
        break;
    case Title:
        c.title = value;
        break;
    case Author:
        c.author = value;
        break;
    case Publisher:
        c.publisher = value;
        break;
    case IsbnField:
        c.isbn = value;
        break;
    case Subject:
        c.subject = value;
        break;
    case Series:
        c.series = value;
        break;
    case kFields:
        break;
    }
    return c;
}

// The condition taken apart: its text with every literal (a quoted string,
// or on SQLite a bracketed run of quoted strings and char() terms joined by
// "||") replaced by "?", and the literals' values.
struct Parsed
{
    QString skeleton;
    QStringList literals;
};

std::optional<QString> quoted(const QString &w, qsizetype &i)
{
    // w[i] is the opening quote.
    QString value;
    for (++i; i < w.size(); ++i) {
        if (w.at(i) == u'\'') {
            if (i + 1 < w.size() && w.at(i + 1) == u'\'') {
                value += u'\'';
                ++i;
            } else {
                ++i;
                return value;
            }
        } else {
            value += w.at(i);
        }
    }
    return std::nullopt; // a literal that never ends
}

std::optional<QString> charTerm(const QString &w, qsizetype &i)
{
    static const QString head = QStringLiteral("char(");
    if (!QStringView(w).mid(i).startsWith(head))
        return std::nullopt;
    qsizetype j = i + head.size();
    uint code = 0;
    qsizetype digits = 0;
    while (j < w.size() && w.at(j) >= u'0' && w.at(j) <= u'9' && digits < 8) {
        code = code * 10 + uint(w.at(j).unicode() - u'0');
        ++j;
        ++digits;
    }
    if (digits == 0 || j >= w.size() || w.at(j) != u')' || code < 0x10000 || code > 0x10FFFF)
        return std::nullopt;
    i = j + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
}

std::optional<Parsed> parse(const QString &w)
{
    Parsed p;
    for (qsizetype i = 0; i < w.size();) {
        // A bracketed concatenation, SQLite's form of a text with characters
        // outside the BMP.
        if (w.at(i) == u'(' && i + 1 < w.size()
            && (w.at(i + 1) == u'\'' || QStringView(w).mid(i + 1).startsWith(u"char("))) {
            qsizetype j = i + 1;
            QString value;
            int parts = 0;
            bool charTerms = false;
            for (;;) {
                if (j >= w.size())
                    return std::nullopt;
                const bool isChar = w.at(j) != u'\'';
                std::optional<QString> part = isChar ? charTerm(w, j) : quoted(w, j);
                if (!part)
                    return std::nullopt;
                value += *part;
                ++parts;
                charTerms = charTerms || isChar;
                if (QStringView(w).mid(j).startsWith(u"||"))
                    j += 2;
                else
                    break;
            }
            if (parts > 1 || charTerms) {
                if (j >= w.size() || w.at(j) != u')')
                    return std::nullopt;
                p.skeleton += u'?';
                p.literals << value;
                i = j + 1;
                continue;
            }
        }
        if (w.at(i) == u'\'') {
            std::optional<QString> value = quoted(w, i);
            if (!value)
                return std::nullopt;
            p.skeleton += u'?';
            p.literals << *value;
            continue;
        }
        p.skeleton += w.at(i++);
    }
    return p;
}

QString repaired(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += text.at(i);
            out += text.at(++i);
        } else {
            out += text.at(i).isSurrogate() ? QChar(QChar::ReplacementCharacter) : text.at(i);
        }
    }
    return out;
}

// What a pattern literal means: the text between the two "%", with the
// escape characters taken out. Empty optional for a malformed pattern.
std::optional<QString> unpattern(const QString &pattern, bool escaped)
{
    if (pattern.size() < 2 || !pattern.startsWith(u'%') || !pattern.endsWith(u'%'))
        return std::nullopt;
    const QString inner = pattern.mid(1, pattern.size() - 2);
    if (!escaped)
        return inner;
    QString out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner.at(i) == QChar(Dialect::kLikeEscape)) {
            if (++i >= inner.size())
                return std::nullopt;
        }
        out += inner.at(i);
    }
    return out;
}

void check(Dialect dialect, Field field, const QString &value, bool exact, bool pinyin)
{
    const QueryBuilder builder(criteria(field, value, exact, pinyin), dialect);
    QString typed = unTools::trimBlanks(value);
    if (field == IsbnField && !typed.isEmpty())
        typed = Isbn::normalise(typed);
    if (!builder.hasCriterion()) {
        if (!typed.isEmpty())
            std::abort();
        return;
    }
    const QString w = builder.condition();
    if (!FuzzInput::surrogatesPaired(w))
        std::abort();
    const std::optional<Parsed> parsed = parse(w);
    if (!parsed)
        std::abort();
    const QString expected = repaired(typed);

    // A harmless value that needs the same escape clause, or none.
    bool escapes = false;
    for (const QChar c : typed)
        escapes = escapes || (c != u'%' && dialect.isLikeSyntax(c));
    const QString harmless = escapes && !exact ? QStringLiteral("_") : QStringLiteral("a");
    const std::optional<Parsed> reference = parse(
        QueryBuilder(criteria(field, harmless, exact, pinyin), dialect).condition());
    if (!reference || parsed->skeleton != reference->skeleton)
        std::abort();

    for (const QString &literal : parsed->literals) {
        if (!FuzzInput::surrogatesPaired(literal))
            std::abort();
        if (exact) {
            if (literal != expected)
                std::abort();
        } else if (escapes && literal == QString(QChar(Dialect::kLikeEscape))) {
            continue; // the escape clause
        } else if (unpattern(literal, escapes) != expected) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzInput::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const Field field = Field(data[0] % kFields);
    const bool exact = data[0] & 0x10;
    const bool pinyin = data[0] & 0x20;
    const QString value = FuzzInput::utf16(data + 1, size - 1);
    for (const Dialect::Kind kind : {Dialect::Kind::SqlServer, Dialect::Kind::PostgreSql, Dialect::Kind::Sqlite}) {
        try {
            check(Dialect(kind), field, value, exact, pinyin);
        } catch (const OpacError &) {
            std::abort(); // a text field never makes the builder refuse
        }
    }
    return 0;
}
