// An environment variable set for the test process, and the programs it starts, while this
// object lives; then put back as it was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
        }
        Set(name, value.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (m_previous) {
            Set(m_name, m_previous->c_str());
        } else {
            Unset(m_name);
        }
    }

private:
#ifdef _WIN32
    static void Set(const char* name, const char* value) {
        _putenv_s(name, value);
    }
    // An empty value removes the variable there.
    static void Unset(const char* name) {
        _putenv_s(name, "");
    }
#else
    static void Set(const char* name, const char* value) {
        setenv(name, value, 1);
    }
    static void Unset(const char* name) {
        unsetenv(name);
    }
#endif

    const char* m_name;
    std::optional<std::string> m_previous;
};

} // namespace testsupport
