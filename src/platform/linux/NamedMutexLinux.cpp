#include "platform/NamedMutex.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

// An abstract-namespace Unix socket: bound by name, released by the kernel
// when the process ends, whatever way it ends.
namespace {

int boundSocket(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(bytes.size()) + 1 > sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool NamedMutex::create(const QString &name)
{
    // The descriptor is kept open on purpose for the life of the process.
    return boundSocket(name) >= 0;
}

bool NamedMutex::exists(const QString &name)
{
    const int fd = boundSocket(name);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

HeldName::HeldName(const QString &name)
    : m_handle(boundSocket(name))
{
}

HeldName::~HeldName()
{
    if (isHeld())
        ::close(int(m_handle));
}
