/*
 * Looks up the station's pinyin candidates for one typed string through GBK bytes, and prints
 * their count and the decoded characters.
 */
#include "PinyinCommand.h"

#include "data/Gbk.h"
#include "input/PinYinTable.h"

int PinyinCommand::run(const QStringList &args, Io io)
{
    if (args.size() != 1)
        return usage(io);
    const QByteArray selection = PinYinTable::station().select(Gbk::encode(args.first()));

    QStringList characters;
    // Candidates are numbered from 1 to selectedCount inclusive.
    for (qint32 k = 1; k <= PinYin::selectedCount(selection); ++k)
        characters.append(Gbk::decode(PinYin::selectedHanZi(selection, k)));
    io.out << PinYin::selectedCount(selection) << Qt::endl;
    io.out << characters.join(u' ') << Qt::endl;
    return Success;
}
