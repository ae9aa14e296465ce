#include "framework/probe/backend.h"

#include "framework/win32/widetext.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// After winsock2.h, which must come before it.
#include <ras.h>
#include <raserror.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Winsock must be started once per process before any lookup; it stays started until the
// process ends, as the probe may run until then.
bool StartWinsock() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        WSADATA data{};
        started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    });
    return started;
}

using EnumConnections = DWORD(WINAPI*)(LPRASCONNA, LPDWORD, LPDWORD);

// RASAPI32.DLL is not on every Windows (Server Core lacks it): loaded at run time, so that the
// program starts without it and simply sees no dial-up connection.
EnumConnections LoadEnumConnections() {
    static std::once_flag once;
    static EnumConnections function = nullptr;
    std::call_once(once, [] {
        if (HMODULE library = LoadLibraryW(L"rasapi32.dll"); library != nullptr) {
            function = reinterpret_cast<EnumConnections>(
                reinterpret_cast<void*>(GetProcAddress(library, "RasEnumConnectionsA")));
        }
    });
    return function;
}

} // namespace

namespace platform {

bool ResolvesToName(std::span<const unsigned char> address) {
    if (!StartWinsock()) {
        return false;
    }
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.size() == 4) {
        auto& ipv4 = reinterpret_cast<sockaddr_in&>(storage);
        ipv4.sin_family = AF_INET;
        std::memcpy(&ipv4.sin_addr, address.data(), 4);
        length = sizeof ipv4;
    } else if (address.size() == 16) {
        auto& ipv6 = reinterpret_cast<sockaddr_in6&>(storage);
        ipv6.sin6_family = AF_INET6;
        std::memcpy(&ipv6.sin6_addr, address.data(), 16);
        length = sizeof ipv6;
    } else {
        return false;
    }
    char name[NI_MAXHOST];
    // NI_NAMEREQD: an address without a name is a failure, not its own text.
    return getnameinfo(reinterpret_cast<const sockaddr*>(&storage), length, name, sizeof name,
                       nullptr, 0, NI_NAMEREQD) == 0;
}

bool ResolvesToAddress(const std::string& name) {
    if (!StartWinsock()) {
        return false;
    }
    // The wide form: a name of the layer is UTF-8, which the narrow one reads in the code page.
    const std::wstring wideName = WideFromUtf8(name);
    if (wideName.empty()) {
        return false;
    }
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    // One entry an address, not one a socket type.
    hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW* found = nullptr;
    if (GetAddrInfoW(wideName.c_str(), nullptr, &hints, &found) != 0) {
        return false;
    }
    const bool any = found != nullptr;
    FreeAddrInfoW(found);
    return any;
}

std::optional<std::size_t> CountPointToPointLinksUp() {
    const EnumConnections enumConnections = LoadEnumConnections();
    if (enumConnections == nullptr) {
        return 0;
    }
    // Room for one: a second connection makes the call ask for more, which is already the
    // answer.
    RASCONNA connection{};
    connection.dwSize = sizeof connection;
    DWORD size = sizeof connection;
    DWORD count = 0;
    switch (enumConnections(&connection, &size, &count)) {
    case ERROR_SUCCESS:
        return count;
    case ERROR_BUFFER_TOO_SMALL:
        return std::max<std::size_t>(2, size / sizeof connection);
    default:
        return std::nullopt;
    }
}

} // namespace platform
