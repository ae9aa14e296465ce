#include "framework/files/ownedfile.h"

#include "framework/files/pathname.h"

#include <atomic>

OwnedFile CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    static std::atomic<unsigned> serial{0};
    const std::size_t separator = LastPathSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    // A name someone else took meanwhile is passed over; other failures are final.
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = path.substr(0, nameStart) + "." + path.substr(nameStart) + "." +
                        std::to_string(platform::CurrentProcessNumber()) + "-" +
                        std::to_string(serial++) + ".tmp";
        bool nameTaken = false;
        OwnedFile file(platform::CreateNewFile(temporaryPath, nameTaken));
        if (file || !nameTaken) {
            return file;
        }
    }
    return OwnedFile();
}
