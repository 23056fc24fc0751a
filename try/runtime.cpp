// What MovaraTry needs of the C++ library, without libstdc++: linked as the
// plug-in is (by the C driver), it gets no exception runtime, unwinder,
// demangler or threading runtime, the last of which imports a call that
// Windows XP lacks. Memory comes from msvcrt; a request that cannot be met,
// and a container's own check that fails, end the program with a line
// saying so, where libstdc++ would throw into code built without
// exceptions and end it all the same.
#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

// Written straight to the handle: the C library's printf family would bring
// MinGW's own formatter, the largest thing in the program.
void Say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(lstrlenA(text)), &written, nullptr);
}

[[noreturn]] void Stop(const char* what) {
  Say("MovaraTry: ");
  Say(what);
  Say("\r\n");
  ExitProcess(3);
}

void* Take(std::size_t size) {
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) Stop("out of memory");
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace std {
void __throw_bad_alloc() { Stop("out of memory"); }
void __throw_bad_array_new_length() { Stop("out of memory"); }
void __throw_length_error(const char* what) { Stop(what); }
void __throw_logic_error(const char* what) { Stop(what); }
void __throw_out_of_range_fmt(const char* what, ...) { Stop(what); }
// A container's own check (an index beyond its end, say), which the program
// keeps on.
void __glibcxx_assert_fail(const char* file, int line, const char*, const char* condition) noexcept {
  char where[32];
  wsprintfA(where, ":%d: ", line);
  Say("MovaraTry: ");
  Say(file);
  Say(where);
  Say(condition);
  Say("\r\n");
  Stop("an internal check failed");
}
}  // namespace std
