#pragma once

#include <QString>

// What the reader filled in on the criteria page, as the fields hold it
// (untrimmed), in the order the conditions are built.
struct SearchCriteria
{
    QString callNumber; // edBookNo
    QString title; // edName
    QString author; // edAuthor
    QString publisher; // edPublish
    QString isbn; // edBookId, before normalisation
    QString subject; // edSubject
    QString mediaLine; // cbJieZhi: "全部", or "jz_id:jz_type"; empty counts as "全部"
    QString series; // edSerious
    bool exact = false; // ckbSeq: equality instead of a contains pattern
    bool pinyin = false; // ckbPinYin: title, author and series against their pinyin initials
};
