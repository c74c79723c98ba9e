#include "PinyinCommand.h"

#include "data/Gbk.h"
#include "input/PinYinTable.h"

int PinyinCommand::run(const QStringList &args, Io io)
{
    if (args.size() != 1)
        return usage(io);
    InitPinYinTable();
    SelectPinYin(Gbk::encode(args.first()));

    QStringList characters;
    for (qint32 k = 1; k <= PinYin::selectedCount(); ++k)
        characters.append(Gbk::decode(PinYin::selectedHanZi(k)));
    io.out << PinYin::selectedCount() << Qt::endl;
    io.out << characters.join(u' ') << Qt::endl;
    return Success;
}
