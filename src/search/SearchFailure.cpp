#include "SearchFailure.h"

namespace SearchFailure {

QString forReader(OpacError::Cause cause)
{
    const QString whatToDo = QStringLiteral("请稍后再试一次；如果仍然不行，请联系图书馆工作人员。");
    switch (cause) {
    case OpacError::Cause::NoConnection:
        return QStringLiteral("现在连接不上图书馆的书目数据库，没有查到结果。") + whatToDo;
    case OpacError::Cause::TimedOut:
        return QStringLiteral("书目数据库现在太忙，等了很久也没有回答，没有查到结果。") + whatToDo;
    case OpacError::Cause::NoSuchTable: // a damaged catalogue, to the reader like any other error
    case OpacError::Cause::Other:
        break;
    }
    return QStringLiteral("读取书目数据库时出了错误，没有查到结果。") + whatToDo;
}

} // namespace SearchFailure
