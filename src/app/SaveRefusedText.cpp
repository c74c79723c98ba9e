#include "SaveRefusedText.h"

#include "data/RegistryStore.h"

// The machine hive is a file only root may change.
QString saveRefusedText(const RegistryStore &machine)
{
    return QStringLiteral("保存您配置的参数失败！参数保存在%1/CorvaneSoft/Lib.conf，只有root用户才有权修改。"
                          "请系统管理员以root身份运行 opac-admin connection set 设置。")
        .arg(machine.location());
}
