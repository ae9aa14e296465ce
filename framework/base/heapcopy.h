// The application object's names live on the C heap, as the framework's own do: a caller may
// free one with std::free and put its own copy in its place.
#pragma once

// A copy of `text` (an empty one for null) to release with std::free.
char* HeapCopy(const char* text);
