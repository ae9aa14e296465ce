// What a backend supplies to the application's binary resources (resourcedata.h): where the
// platform keeps the bytes a program carries inside itself.
#pragma once

#include <cstddef>

namespace platform {

// A resource of the program of `type` and `name`, each a text or a number below 65536 in the
// place of a pointer (MAKEINTRESOURCE); nullptr when there is none. Stays valid for the life of
// the process.
const void* FindProgramResource(const char* name, const char* type);
// The bytes of a found resource, valid for the life of the process, and how many there are;
// nullptr when they cannot be reached.
const void* ProgramResourceBytes(const void* resource, std::size_t& size);

} // namespace platform
