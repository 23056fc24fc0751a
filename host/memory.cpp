// The plug-in's own operator new and delete. The plug-in is linked without
// libstdc++: the library's versions throw, or call one that throws, and so
// bring in the exception runtime, the unwinder, the demangler and, through
// them, a threading runtime that imports what Windows XP lacks. Only the
// nothrow form exists here, so a plain `new` fails at link time instead of
// bringing all that back.
#include <cstdlib>
#include <new>

// libstdc++ would define this object; the declaration in <new> is what
// every `new (std::nothrow)` refers to.
const std::nothrow_t std::nothrow{};

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
