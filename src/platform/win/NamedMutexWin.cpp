#include "platform/NamedMutex.h"

#include <windows.h>

bool NamedMutex::create(const QString &name)
{
    // Never closed: the mutex lives as long as the process.
    return CreateMutexA(nullptr, FALSE, name.toLocal8Bit().constData()) != nullptr;
}

bool NamedMutex::exists(const QString &name)
{
    HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, name.toLocal8Bit().constData());
    // A station started elevated keeps a mutex an ordinary process may not
    // open; it is there all the same.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(h);
    return true;
}

HeldName::HeldName(const QString &name)
{
    HANDLE h = CreateMutexA(nullptr, FALSE, name.toLocal8Bit().constData());
    // An existing mutex is opened, not made: another process holds the name.
    if (h && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        h = nullptr;
    }
    if (h)
        m_handle = reinterpret_cast<long long>(h);
}

HeldName::~HeldName()
{
    if (isHeld())
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}
