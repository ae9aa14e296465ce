// Collects the diagnostic lines written while it exists.
#pragma once

#include "framework/trace.h"

#include <mutex>
#include <string>
#include <vector>

// While an object exists, every trace line goes into its list instead of the default output.
class TraceLines {
public:
    TraceLines() {
        // The sink can be called from whatever thread writes a trace, so each append takes the
        // lock.
        AfxSetTraceSink([this](std::string_view line) {
            const std::scoped_lock lock(m_mutex);
            m_lines.emplace_back(line);
        });
    }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;
    // Setting an empty sink stops any later trace from calling the lambda, whose captured this
    // would no longer be valid.
    ~TraceLines() { AfxSetTraceSink({}); }

    // The texts after "file(line): ", each checked to come from the control's own source.
    std::vector<std::string> Texts() const {
        const std::scoped_lock lock(m_mutex);
        std::vector<std::string> texts;
        for (const std::string& line : m_lines) {
            // A line counts as the control's only if it names pictureex.cpp and has the "): "
            // separator; other lines stay, prefixed, so a comparison shows them.
            const std::size_t source = line.find("pictureex.cpp(");
            const std::size_t text = line.find("): ");
            // text + 3 skips the three characters of "): ".
            texts.push_back(source != std::string::npos && text != std::string::npos
                                ? line.substr(text + 3)
                                : "not from the control: " + line);
        }
        return texts;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
