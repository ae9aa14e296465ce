#include "framework/files/ownedfile.h"

#include "framework/files/pathname.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view temporarySuffix = ".tmp";

// The number of the process that wrote the file aside `name`, for a file named `fileName`: what
// lies between ".NAME." and "-SERIAL.tmp"; nothing for any other name.
std::optional<std::uint64_t> WriterOf(std::string_view name, std::string_view fileName) {
    // Appended rather than added up: GCC 12 warns falsely (-Wrestrict) on "." + string at -O3.
    const std::string prefix = std::string(".").append(fileName).append(".");
    if (!name.starts_with(prefix) || !name.ends_with(temporarySuffix)) {
        return std::nullopt;
    }
    name = name.substr(prefix.size(), name.size() - prefix.size() - temporarySuffix.size());
    const std::size_t dash = name.find('-');
    const auto allDigits = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 19 &&
               digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !allDigits(name.substr(0, dash)) ||
        !allDigits(name.substr(dash + 1))) {
        return std::nullopt;
    }
    return std::stoull(std::string(name.substr(0, dash)));
}

// A save or probe of ours lasts a moment, changing its file as it goes. Left this long unchanged
// by a process whose number runs nothing here, a file aside is no live writer's even where the
// number alone could not tell: a folder shared with another machine, or seen from another
// process namespace, whose writers' numbers mean nothing here.
constexpr std::int64_t abandonedAfterSeconds = 10 * 60;

} // namespace

OwnedFile CreateTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                bool privateToOwner) {
    static std::atomic<unsigned> serial{0};
    const std::size_t separator = LastPathSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    // A name someone else took meanwhile is passed over; other failures are final.
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = path.substr(0, nameStart) + "." + path.substr(nameStart) + "." +
                        std::to_string(platform::CurrentProcessNumber()) + "-" +
                        std::to_string(serial++) + std::string(temporarySuffix);
        bool nameTaken = false;
        OwnedFile file(platform::CreateNewFile(temporaryPath, privateToOwner, nameTaken));
        if (file || !nameTaken) {
            return file;
        }
    }
    return OwnedFile();
}

void RemoveLeftoversBeside(const std::string& path) {
    const std::size_t separator = LastPathSeparator(path);
    const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
    const std::string_view fileName = FileNameOfPath(path);
    for (const std::string& name : platform::NamesInFolder(folder)) {
        const std::optional<std::uint64_t> writer = WriterOf(name, fileName);
        if (writer && !platform::IsProcessRunning(*writer)) {
            platform::RemoveAbandonedFile(JoinPath(folder, name), abandonedAfterSeconds);
        }
    }
}
