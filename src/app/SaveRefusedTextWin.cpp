#include "SaveRefusedText.h"

// The machine hive of the registry, which only administrators may change.
QString saveRefusedText(const RegistryStore &)
{
    return QStringLiteral("保存您配置的参数失败！在WinNT/2000/XP中只能Administrator用户才有权修改，请与系统管理员联系！");
}
