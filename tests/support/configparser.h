// Python's configparser as an independent reader and writer of initialization files.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace testsupport {

// (section, key) -> value.
using IniEntries = std::map<std::pair<std::string, std::string>, std::string>;

// Every entry of the file as configparser reads it.
IniEntries ReadWithConfigparser(const std::filesystem::path& file);
// Has configparser write `entries` into `file`, its lines ended by `lineEnd`.
void WriteWithConfigparser(const IniEntries& entries, const std::filesystem::path& file,
                           const char* lineEnd);

} // namespace testsupport
