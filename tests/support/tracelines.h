// Collects the diagnostic lines (TRACE) written while it exists, from any thread.
#pragma once

#include "framework/base/trace.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TraceLines {
public:
    TraceLines() {
        AfxSetTraceSink([this](std::string_view line) {
            const std::scoped_lock lock(m_mutex);
            m_lines.emplace_back(line);
        });
    }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;
    ~TraceLines() { AfxSetTraceSink({}); }

    // Each line as written, "file(line): " and all.
    std::vector<std::string> Lines() const {
        const std::scoped_lock lock(m_mutex);
        return m_lines;
    }

    // All lines one after the other.
    std::string Text() const {
        const std::scoped_lock lock(m_mutex);
        std::string text;
        for (const std::string& line : m_lines) {
            text += line;
        }
        return text;
    }

    // The texts after "file(line): ", each checked to come from the source file `source`; a
    // line from elsewhere stays whole, marked as such.
    std::vector<std::string> TextsFrom(std::string_view source) const {
        const std::scoped_lock lock(m_mutex);
        std::vector<std::string> texts;
        for (const std::string& line : m_lines) {
            const std::size_t file = line.find(std::string(source) + "(");
            const std::size_t text = line.find("): ");
            texts.push_back(file != std::string::npos && text != std::string::npos
                                ? line.substr(text + 3)
                                : "not from " + std::string(source) + ": " + line);
        }
        return texts;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace testsupport
