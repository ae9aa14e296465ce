#include "app/loginstart.h"

#include "app/desktopentrytemplate.h"

#include <cstring>
#include <string_view>

namespace {

// Characters that make an Exec argument need quotes; every argument here is quoted anyway, so
// only those to escape inside quotes matter.
constexpr std::string_view escapedInQuotes = "\"`$\\";

void ReplaceField(std::string& text, std::string_view field, const std::string& value) {
    // Appended rather than added up: GCC 12 warns falsely (-Wrestrict) on "@" + string at -O3.
    const std::string marker = std::string("@").append(field).append("@");
    if (const std::size_t at = text.find(marker); at != std::string::npos) {
        text.replace(at, marker.size(), value);
    }
}

// Whether `line` sets `key` to `value` in the entry's main group, as a reader compares them:
// spaces around "=" do not count.
bool Sets(std::string_view line, std::string_view key, std::string_view value) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    auto trimmed = [](std::string_view part) {
        const std::size_t first = part.find_first_not_of(" \t");
        const std::size_t last = part.find_last_not_of(" \t\r");
        return first == std::string_view::npos ? std::string_view{}
                                               : part.substr(first, last - first + 1);
    };
    return trimmed(line.substr(0, equals)) == key && trimmed(line.substr(equals + 1)) == value;
}

} // namespace

std::string DesktopEntryExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        if (escapedInQuotes.find(c) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    // The Exec value is a string value as well.
    return DesktopEntryString(quoted);
}

std::string DesktopEntryString(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case ' ':
            escaped += escaped.empty() ? "\\s" : " ";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string AutostartDesktopEntry(const LoginStartTarget& target) {
    std::string entry = desktopEntryTemplate;
    ReplaceField(entry, "QUORVEL_INSTALLED_EXECUTABLE", DesktopEntryExecArgument(target.program));
    ReplaceField(entry, "QUORVEL_INSTALLED_PICTURES", DesktopEntryString(target.folder));
    return entry;
}

bool DesktopEntryStartsAtLogin(const std::string& entry) {
    bool inMainGroup = false;
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t end = entry.find('\n', start);
        if (end == std::string::npos) {
            end = entry.size();
        }
        const std::string_view line(entry.data() + start, end - start);
        if (line.starts_with('[')) {
            inMainGroup = line.starts_with("[Desktop Entry]");
        } else if (inMainGroup && (Sets(line, "Hidden", "true") ||
                                   Sets(line, "X-GNOME-Autostart-enabled", "false"))) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string RunCommandLine(const LoginStartTarget& target) {
    // Windows paths hold no '"'; inside quotes the command processor takes "&", "^", "(" and
    // ")" as they are. The empty title comes first: "start" takes its first quoted argument
    // for one.
    return "cmd.exe /c start \"\" /d \"" + target.folder + "\" \"" + target.program + "\"";
}
