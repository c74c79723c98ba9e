#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A piece of catalogue text with the pinyin initials of its Chinese characters,
// in the reading the word has (银行 "yh", 重庆 "cq"). Texts are composed from
// such pieces so the initials never have to be guessed from single characters.
struct Phrase
{
    QString text;
    QString initials;

    Phrase operator+(const Phrase &other) const { return {text + other.text, initials + other.initials}; }
    bool isEmpty() const { return text.isEmpty(); }
};

// The word lists the demo catalogue is composed from, compiled in as resources
// under :/demo. Every word carries its initials; a line whose initials do not
// give one lower-case letter per Chinese character is reported in `problems`.
struct DemoWords
{
    struct Topic
    {
        Phrase words;
        QString classNo;
        QString subject;
        QString english;
    };
    struct Form
    {
        Phrase words;
        QString subject; // empty: the topic's heading alone
    };
    struct LiteraryForm
    {
        Phrase words;
        QString classNo;
        QString subject;
    };
    struct Series
    {
        Phrase title;
        QChar kind; // l, f, n or c, as in series.txt
        QString responsibility;
    };
    struct Publisher
    {
        QString name;
        QString place;
        QString registrant; // the publisher's part of its ISBNs
    };
    struct ForeignWork
    {
        Phrase title;
        Phrase author;
        QString classNo;
    };

    std::vector<Phrase> surnames, givenNames, novelHeads, novelTails, prefixes, subtitles, roles;
    std::vector<LiteraryForm> novelSubtitles;
    std::vector<Topic> topics;
    std::vector<Form> forms;
    std::vector<Series> series;
    std::vector<Publisher> publishers;
    std::vector<ForeignWork> foreignWorks;
    QStringList nonFictionSentences, literarySentences, notes, cataloguers;
    QStringList problems;

    static const DemoWords &instance();

    // The initials a word of the lists carries; a null string for a word that is
    // in none of them.
    QString initialsOf(QStringView word) const;

    static bool isHan(char32_t c);
    static int hanCount(QStringView text);
    // Empty when `initials` has one lower-case letter per Chinese character of `text`.
    static QString checkInitials(const QString &text, const QString &initials);
};
