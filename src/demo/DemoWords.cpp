/*
 * Loads the demo word lists from compiled-in resources once, on the first call of instance().
 * Problems are collected as text in `problems` rather than thrown: these include a missing file, a
 * line with the wrong field count, and initials that do not fit their text. readList splits one
 * tab-separated file into numbered lines, and instance() turns those lines into Phrases and the
 * structs of DemoWords. initialsOf searches the loaded lists in a fixed order.
 */
#include "DemoWords.h"

#include <QFile>

// Outside any namespace: the resource initialiser must be declared at global scope,
// and a static library drops the resource unless something calls it.
static void initDemoWordResources()
{
    Q_INIT_RESOURCE(DemoWords);
}

namespace {

// Keeps the file name and the 1-based line number so a problem found later can still name where it
// came from.
struct Line
{
    QString file;
    int number;
    QStringList fields;
};

std::vector<Line> readList(const QString &name, int fields, QStringList &problems)
{
    std::vector<Line> lines;
    QFile file(QStringLiteral(":/demo/") + name);
    // A missing list is reported and stays empty; loading goes on with the other files.
    if (!file.open(QIODevice::ReadOnly)) {
        problems << name + QStringLiteral(": missing");
        return lines;
    }
    const QStringList texts = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts.at(i);
        // Skipped lines still count toward line numbers, since the number comes from the index in
        // the whole file.
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QStringList parts = text.split(u'\t');
        if (parts.size() != fields) {
            problems << QStringLiteral("%1:%2: %3 fields, expected %4").arg(name).arg(i + 1).arg(parts.size()).arg(fields);
            continue;
        }
        lines.push_back({name, i + 1, parts});
    }
    return lines;
}

} // namespace

// The CJK Unified Ideographs block, Extension A, the compatibility ideographs, and the
// supplementary planes that hold the later extensions.
bool DemoWords::isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
           || (c >= 0x20000 && c <= 0x2FA1F);
}

int DemoWords::hanCount(QStringView text)
{
    int count = 0;
    // toUcs4 joins surrogate pairs, so a character beyond the Basic Multilingual Plane counts
    // once.
    for (const char32_t c : text.toUcs4()) {
        if (isHan(c))
            ++count;
    }
    return count;
}

QString DemoWords::checkInitials(const QString &text, const QString &initials)
{
    // Any character outside a–z fails first, whether a digit, a capital or a blank.
    for (const QChar c : initials) {
        if (c < u'a' || c > u'z')
            return QStringLiteral("\"%1\": initials \"%2\" hold more than lower-case letters").arg(text, initials);
    }
    const int han = hanCount(text);
    // Non-Han characters in the text need no initial. For example, 银行 with "yh" passes, but 重庆
    // with "c" reports 2 Chinese characters against initials "c".
    if (han != initials.size())
        return QStringLiteral("\"%1\": %2 Chinese characters but initials \"%3\"").arg(text).arg(han).arg(initials);
    return {};
}

const DemoWords &DemoWords::instance()
{
    // A function-local static, so the lists are built once even with several callers; callers must
    // check `problems` themselves.
    static const DemoWords words = [] {
        initDemoWordResources();
        DemoWords w;
        // The text and initials come from fields 0 and 1 unless stated; each problem is prefixed
        // with file:line.
        auto phrase = [&](const Line &line, int textField = 0, int initialsField = 1) {
            const Phrase p{line.fields.at(textField), line.fields.at(initialsField)};
            const QString problem = checkInitials(p.text, p.initials);
            if (!problem.isEmpty())
                w.problems << QStringLiteral("%1:%2: %3").arg(line.file).arg(line.number).arg(problem);
            return p;
        };
        // A field of "-" stands for no value and is stored as a null string.
        auto dashIsNone = [](const QString &field) { return field == QLatin1String("-") ? QString() : field; };
        auto phrases = [&](const QString &name, std::vector<Phrase> &into) {
            for (const Line &line : readList(name, 2, w.problems))
                into.push_back(phrase(line));
        };
        phrases(QStringLiteral("surnames.txt"), w.surnames);
        phrases(QStringLiteral("given_names.txt"), w.givenNames);
        phrases(QStringLiteral("novel_heads.txt"), w.novelHeads);
        phrases(QStringLiteral("novel_tails.txt"), w.novelTails);
        phrases(QStringLiteral("prefixes.txt"), w.prefixes);
        phrases(QStringLiteral("subtitles.txt"), w.subtitles);
        phrases(QStringLiteral("roles.txt"), w.roles);
        for (const Line &line : readList(QStringLiteral("novel_subtitles.txt"), 4, w.problems))
            w.novelSubtitles.push_back({phrase(line), line.fields.at(2), line.fields.at(3)});
        for (const Line &line : readList(QStringLiteral("topics.txt"), 5, w.problems))
            w.topics.push_back({phrase(line), line.fields.at(2), line.fields.at(3), line.fields.at(4)});
        for (const Line &line : readList(QStringLiteral("forms.txt"), 3, w.problems))
            w.forms.push_back({phrase(line), dashIsNone(line.fields.at(2))});
        for (const Line &line : readList(QStringLiteral("series.txt"), 4, w.problems))
            w.series.push_back({phrase(line), line.fields.at(2).at(0), dashIsNone(line.fields.at(3))});
        // Publishers carry no initials, so their lines are not checked.
        for (const Line &line : readList(QStringLiteral("publishers.txt"), 3, w.problems))
            w.publishers.push_back({line.fields.at(0), line.fields.at(1), line.fields.at(2)});
        // A foreign work holds two phrases, the title in fields 0–1 and the author in fields 2–3,
        // each checked separately.
        for (const Line &line : readList(QStringLiteral("foreign_works.txt"), 5, w.problems))
            w.foreignWorks.push_back({phrase(line), phrase(line, 2, 3), line.fields.at(4)});
        for (const Line &line : readList(QStringLiteral("texts.txt"), 2, w.problems)) {
            const QString &kind = line.fields.at(0);
            // "n" lines go to non-fiction, "l" lines to literary sentences, and every other kind
            // to notes.
            QStringList &into = kind == QLatin1String("n")   ? w.nonFictionSentences
                                : kind == QLatin1String("l") ? w.literarySentences
                                                             : w.notes;
            into << line.fields.at(1);
        }
        for (const Line &line : readList(QStringLiteral("cataloguers.txt"), 1, w.problems))
            w.cataloguers << line.fields.at(0);
        return w;
    }();
    return words;
}

// Matches the whole text exactly, and the first match wins. A word present in two lists gets the
// initials from the earlier one in this search order. The result is a null string when no list
// holds the word.
QString DemoWords::initialsOf(QStringView word) const
{
    // The returned pointer points into the static lists, so it stays valid for the program's life.
    auto find = [&](const auto &list, auto phraseOf) -> const Phrase * {
        for (const auto &item : list) {
            const Phrase &p = phraseOf(item);
            if (p.text == word)
                return &p;
        }
        return nullptr;
    };
    auto self = [](const Phrase &p) -> const Phrase & { return p; };
    for (const auto *list : {&surnames, &givenNames, &novelHeads, &novelTails, &prefixes, &subtitles, &roles}) {
        if (const Phrase *p = find(*list, self))
            return p->initials;
    }
    if (const Phrase *p = find(novelSubtitles, [](const LiteraryForm &f) -> const Phrase & { return f.words; }))
        return p->initials;
    if (const Phrase *p = find(topics, [](const Topic &t) -> const Phrase & { return t.words; }))
        return p->initials;
    if (const Phrase *p = find(forms, [](const Form &f) -> const Phrase & { return f.words; }))
        return p->initials;
    if (const Phrase *p = find(series, [](const Series &s) -> const Phrase & { return s.title; }))
        return p->initials;
    // Within each foreign work, the title is compared before the author.
    for (const ForeignWork &work : foreignWorks) {
        if (work.title.text == word)
            return work.title.initials;
        if (work.author.text == word)
            return work.author.initials;
    }
    return {};
}
