// The machine hive's values as any file an administrator (or a broken disk)
// may leave: the connection parameters load or refuse with an error, never
// crash, and the query time-out is never negative.
#include "FuzzInput.h"
#include "data/ConnectionParams.h"
#include "data/IdleResetSetting.h"
#include "data/OpacError.h"
#include "data/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
QTemporaryDir *s_dir = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzInput::quietMessages();
    s_dir = new QTemporaryDir;
    QDir().mkpath(s_dir->path() + QStringLiteral("/machine/CorvaneSoft"));
    qputenv("XDG_CONFIG_DIRS", (s_dir->path() + QStringLiteral("/machine")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (s_dir->path() + QStringLiteral("/user")).toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(s_dir->path() + QStringLiteral("/machine/CorvaneSoft/Lib.conf"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const RegistryStore machine(RegistryStore::Hive::LocalMachine);
    try {
        const ConnectionParams params = ConnectionParams::load(machine);
        if (params.queryTimeoutSeconds < 0)
            std::abort();
    } catch (const OpacError &) {
    }
    IdleResetSetting::clearsSearch(machine);
    return 0;
}
