# Windows (cross-compiled with MinGW-w64): the plug-in, the stand-in host
# and the end-to-end suite that runs under Wine.
enable_language(RC)

# Nothing beyond the DLLs every Windows has: no libgcc or libstdc++ DLL.
add_compile_options(-Wall -Wextra)
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(MOVARA_SUFFIX ".fmx64")
  # The first 64-bit Windows on x86-64 (XP x64) is version 5.2.
  set(MOVARA_OLDEST_WINDOWS 5 2)
else()
  set(MOVARA_SUFFIX ".fmx")
  set(MOVARA_OLDEST_WINDOWS 5 1)
endif()
list(GET MOVARA_OLDEST_WINDOWS 0 MOVARA_WINDOWS_MAJOR)
list(GET MOVARA_OLDEST_WINDOWS 1 MOVARA_WINDOWS_MINOR)

# The plug-in as the host loads it, on Windows XP SP3 and later: the
# headers hide every call XP lacks, the PE header asks for no later Windows,
# and it is linked by the C driver, without libstdc++ (its objects are built
# on blocks of host/memory.h, with no operator new), so nothing brings in
# the exception runtime or a threading runtime. Its link map, beside it,
# shows what each part weighs.
# CMake would hand the C driver the C++ driver's own libraries (libstdc++
# and the shared libgcc) for a target of C++ sources; the only targets
# linked by another driver than their sources' are the plug-ins.
set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "")
# What ships (the plug-in and the preview program MovaraTry.exe) is built
# this way; the plug-in adds its system DLLs, file name and strip.
function(movara_for_xp target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${MOVARA_GENERATED_DIR})
  target_compile_definitions(${target} PRIVATE _WIN32_WINNT=0x0501 WINVER=0x0501)
  # -g changes no code: its sections go to the debug file when stripped.
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -g)
  set(version ${MOVARA_WINDOWS_MAJOR},--minor-os-version,${MOVARA_WINDOWS_MINOR})
  target_link_options(${target} PRIVATE
    -Wl,--major-os-version,${version}
    -Wl,--major-subsystem-version,${MOVARA_WINDOWS_MAJOR},--minor-subsystem-version,${MOVARA_WINDOWS_MINOR}
    -Wl,-Map,$<TARGET_FILE:${target}>.map)
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
endfunction()

# Shipped stripped, with its debug information in FILE.debug beside it
# (found through the debug link), so that a crash address can still be
# read: addr2line -e FILE.debug ADDRESS. Every build strips, so the tests
# run the files that ship.
function(movara_strip target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE_NAME:${target}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

function(movara_plugin target)
  movara_for_xp(${target})
  # Nothing in the plug-in throws or unwinds, yet GCC writes DWARF unwind
  # tables (.eh_frame) for every 32-bit function: a sixth of the DLL. The
  # 64-bit build keeps its tables: there they are Windows' own (.pdata),
  # which the system needs to walk any stack through the plug-in.
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables -fno-unwind-tables)
    # The run-time's start-up objects bring tables of their own, and
    # crtbegin.o code that hands them to a libgcc DLL, should the host have
    # one loaded: the DLL's start-up object alone is linked, and the
    # tables are left out.
    execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=dllcrt2.o
                    OUTPUT_VARIABLE startup OUTPUT_STRIP_TRAILING_WHITESPACE)
    target_link_options(${target} PRIVATE -nostartfiles ${startup}
                        -Wl,-T,${PROJECT_SOURCE_DIR}/cmake/no-unwind-tables.ld)
  endif()
  # Small rather than fast: its code waits on Windows and on the person at
  # the dialog, and the DLL must stay within 72 KB. The portable core, which
  # reads and converts every byte of a parameter, is compiled for speed
  # (below). What nothing calls is left out at link; and a function called
  # once stays a function of its own, since -Os would still merge it into
  # its caller, which made the large dialog procedures larger.
  target_compile_options(${target} PRIVATE -Os -fno-inline-functions-called-once -ffunction-sections -fdata-sections)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  target_link_libraries(${target} PRIVATE user32 gdi32 advapi32 comctl32 ws2_32)
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ${MOVARA_SUFFIX})
endfunction()

file(GLOB MOVARA_PLUGIN_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/host/*.cpp
  ${PROJECT_SOURCE_DIR}/dialogs/*.cpp
  ${PROJECT_SOURCE_DIR}/windows/*.cpp
  ${PROJECT_SOURCE_DIR}/progress/*.cpp)
# Field reading, character conversion, line splitting and the list index
# run over every byte of texts up to 32,000 bytes: fast, where the rest of
# the plug-in is small. The form's reading and layout run once a call, as
# the dialog comes up: small, with the dialogs.
set(MOVARA_FAST_SOURCES ${MOVARA_CORE_SOURCES})
list(REMOVE_ITEM MOVARA_FAST_SOURCES dialogs/form_fields.cpp dialogs/form_layout.cpp)
set_source_files_properties(${MOVARA_FAST_SOURCES} PROPERTIES COMPILE_OPTIONS -O2)
add_library(Movara SHARED ${MOVARA_PLUGIN_SOURCES} resources/movara.rc)
movara_plugin(Movara)
set_target_properties(Movara PROPERTIES OUTPUT_NAME Movara)
set_source_files_properties(resources/movara.rc PROPERTIES
  OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/dialogs.rc;${PROJECT_SOURCE_DIR}/resources/resource.h;${PROJECT_SOURCE_DIR}/host/function_list.inc;${MOVARA_GENERATED_DIR}/version.h")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${PROJECT_SOURCE_DIR} -I${MOVARA_GENERATED_DIR}")

movara_strip(Movara)

# The same plug-in once more, for the suite only: built with the test hooks,
# it lets a test watch every block the plug-in wipes and releases. It is
# never shipped; the shipping DLL has no such export (scripts/parts/check-dll.sh).
add_library(MovaraHooks SHARED ${MOVARA_PLUGIN_SOURCES} tests/plugin/hooks.cpp resources/movara.rc)
movara_plugin(MovaraHooks)
target_compile_definitions(MovaraHooks PRIVATE MOVARA_TEST_HOOKS)
set_target_properties(MovaraHooks PROPERTIES OUTPUT_NAME Movara-hooks)

# What the stand-in host and the preview program MovaraTry.exe share: the
# plug-in loaded, initialised and called as the host does it, the host's
# handles and its frame. Built as what ships is (for XP, without
# exceptions), so that MovaraTry links it without libstdc++: its few
# library needs are met by try/runtime.cpp. With the library's checks on,
# std::string is made from its header rather than taken from libstdc++.
set(MOVARA_HOSTCORE_SOURCES plugin.cpp handles.cpp frame.cpp window_text.cpp system_message.cpp)
list(TRANSFORM MOVARA_HOSTCORE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/hostsim/)
add_library(hostcore STATIC ${MOVARA_HOSTCORE_SOURCES})
target_compile_definitions(hostcore PRIVATE _WIN32_WINNT=0x0501 WINVER=0x0501 _GLIBCXX_ASSERTIONS)
target_compile_options(hostcore PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics -g -Os
                                        -ffunction-sections -fdata-sections)
target_include_directories(hostcore PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(hostcore PUBLIC user32 comctl32)
target_compile_definitions(hostcore PUBLIC MOVARA_PLUGIN_NAME="Movara${MOVARA_SUFFIX}")

# The stand-in host, as a library for the end-to-end suite and as a program:
# the shared core, the scripted user and the pictures.
file(GLOB MOVARA_HOSTSIM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/hostsim/*.cpp)
list(FILTER MOVARA_HOSTSIM_SOURCES EXCLUDE REGEX "/main\\.cpp$")
list(REMOVE_ITEM MOVARA_HOSTSIM_SOURCES ${MOVARA_HOSTCORE_SOURCES})
add_library(hostsim STATIC ${MOVARA_HOSTSIM_SOURCES})
target_link_libraries(hostsim PUBLIC hostcore)
target_compile_definitions(hostsim PUBLIC _WIN32_WINNT=0x0601)
target_include_directories(hostsim PUBLIC ${PROJECT_SOURCE_DIR})
# Only the stb folder: the rest of the Linux headers must stay out of sight.
target_include_directories(hostsim PRIVATE /usr/include/stb)
set_source_files_properties(hostsim/png.cpp PROPERTIES COMPILE_OPTIONS "-Wno-missing-field-initializers")
target_link_libraries(hostsim PUBLIC user32 gdi32 advapi32 comctl32 ole32)
# The scripted user acts on a step by its kind: a kind its switch leaves
# out is an error, not a step that silently does nothing.
target_compile_options(hostsim PRIVATE -Werror=switch)
add_executable(movara-host hostsim/main.cpp)
target_link_libraries(movara-host PRIVATE hostsim)
set_target_properties(movara-host PROPERTIES WIN32_EXECUTABLE OFF)

# The preview program of the release (try/): calls of the plug-in from the
# command line, without the host. Built and stripped as the plug-in is: for
# XP, without libstdc++, nothing linked that it does not use. The 64-bit
# one, beside Movara.fmx64, carries most of its tests (tests/try/).
file(GLOB MOVARA_TRY_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/try/*.cpp)
add_executable(MovaraTry ${MOVARA_TRY_SOURCES} ${PROJECT_SOURCE_DIR}/host/charset.cpp try/movaratry.rc)
movara_for_xp(MovaraTry)
target_compile_definitions(MovaraTry PRIVATE _GLIBCXX_ASSERTIONS)
# Small rather than fast: it waits for a person most of its time.
target_compile_options(MovaraTry PRIVATE -Os -fno-threadsafe-statics -ffunction-sections -fdata-sections)
# wmain: the command line in Unicode, as the console gave it.
target_link_options(MovaraTry PRIVATE -municode -Wl,--gc-sections)
target_link_libraries(MovaraTry PRIVATE hostcore)
set_target_properties(MovaraTry PROPERTIES WIN32_EXECUTABLE OFF)
set_source_files_properties(try/movaratry.rc PROPERTIES
  OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/try/movaratry.manifest;${MOVARA_GENERATED_DIR}/version.h")
movara_strip(MovaraTry)

# GoogleTest from the machine's sources, built with the cross compiler.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -fexceptions)
target_compile_definitions(gtest PRIVATE _WIN32_WINNT=0x0601)

# ctest runs the Wine suite through the emulator setting: one process for
# the whole suite, since every 32-bit start costs about a minute.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${MOVARA_WINE_ARCH})
file(GLOB MOVARA_E2E_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/wine/*.cpp)
# The release holds the 32-bit plug-in alone, which a 64-bit program cannot
# load: the 64-bit suite has no such test, rather than one it would skip.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(FILTER MOVARA_E2E_TESTS EXCLUDE REGEX "/release_test\\.cpp$")
endif()
# With the character tables: what a title shows is checked against them.
# With the conversion of a chosen path, which a table runs per code page.
add_executable(movara-e2e ${MOVARA_E2E_TESTS} ${PROJECT_SOURCE_DIR}/host/charset.cpp
  ${PROJECT_SOURCE_DIR}/dialogs/ansi_path.cpp ${PROJECT_SOURCE_DIR}/dialogs/textbuffer.cpp
  ${PROJECT_SOURCE_DIR}/host/memory.cpp)
target_link_libraries(movara-e2e PRIVATE hostsim gtest version)
target_include_directories(movara-e2e PRIVATE ${MOVARA_GENERATED_DIR})
target_compile_options(movara-e2e PRIVATE -fexceptions)
add_dependencies(movara-e2e Movara MovaraHooks)
target_compile_definitions(movara-e2e PRIVATE MOVARA_HOOKS_PLUGIN_NAME="Movara-hooks${MOVARA_SUFFIX}")

# The same suite under another name, which the test command's Wine prefix
# reports Windows XP to (scripts/parts/setup.sh): the file dialog's cases run
# in it once more, meeting the dialogs of XP where the suite itself meets
# those of later Windows.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  add_custom_command(TARGET movara-e2e POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_NAME:movara-e2e> movara-e2e-xp.exe
    WORKING_DIRECTORY $<TARGET_FILE_DIR:movara-e2e>
    VERBATIM)
endif()

# MovaraTry.exe's tests: a 64-bit program that runs the 64-bit MovaraTry
# beside it, and the 32-bit one of the unpacked release, from outside.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  file(GLOB MOVARA_TRY_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/try/*.cpp)
  add_executable(movara-try-test ${MOVARA_TRY_TESTS} ${PROJECT_SOURCE_DIR}/host/charset.cpp)
  target_link_libraries(movara-try-test PRIVATE hostsim gtest)
  target_compile_options(movara-try-test PRIVATE -fexceptions)
  add_dependencies(movara-try-test MovaraTry Movara)
endif()

enable_testing()
# Its own report, which the test command counts from (scripts/test.sh).
add_test(NAME e2e COMMAND movara-e2e --gtest_output=xml:reports/e2e.xml WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# Benchmarks that need the plug-in inside the stand-in host: Windows
# programs, run under Wine by scripts/bench.sh. They print figures and
# never fail.
add_library(benchhost STATIC bench/benchhost.cpp)
target_link_libraries(benchhost PUBLIC hostsim)
foreach(name calls checklist listbox)
  add_executable(bench-${name} bench/${name}.cpp)
  target_link_libraries(bench-${name} PRIVATE benchhost)
  add_dependencies(bench-${name} Movara)
endforeach()

# The release, 32-bit only (the host is a 32-bit program; no 64-bit host
# speaks this interface): build/Movara-VERSION.zip holds the plug-in, the
# function reference rendered from docs/ as HTML pages, the installation
# text and the list of changes. `cmake --build --preset package` makes it.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  find_program(MOVARA_PYTHON python3 REQUIRED)
  find_program(MOVARA_CMARK_GFM cmark-gfm REQUIRED)
  file(GLOB MOVARA_REFERENCE_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/pictures/*)
  set(MOVARA_REFERENCE_DIR ${CMAKE_BINARY_DIR}/reference)
  # The character page shows the plug-in's own tables: a program of this
  # machine's, built from host/charset.cpp, prints them
  # (scripts/parts/character-table.cpp). The examples' round trip reads them too.
  find_program(MOVARA_NATIVE_CXX NAMES c++ g++ clang++ REQUIRED)
  set(MOVARA_CHARACTER_TABLE ${CMAKE_BINARY_DIR}/character-table.txt)
  add_custom_command(OUTPUT ${MOVARA_CHARACTER_TABLE}
    COMMAND ${MOVARA_NATIVE_CXX} -std=c++17 -I${PROJECT_SOURCE_DIR} -o ${CMAKE_BINARY_DIR}/character-table
            ${PROJECT_SOURCE_DIR}/scripts/parts/character-table.cpp ${PROJECT_SOURCE_DIR}/host/charset.cpp
    COMMAND ${CMAKE_BINARY_DIR}/character-table ${MOVARA_CHARACTER_TABLE}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/parts/character-table.cpp ${PROJECT_SOURCE_DIR}/host/charset.cpp
            ${PROJECT_SOURCE_DIR}/host/charset.h
    COMMENT "Printing the character tables for the reference"
    VERBATIM)
  add_custom_command(OUTPUT ${MOVARA_REFERENCE_DIR}/index.html
    COMMAND ${MOVARA_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/parts/render-reference.py
            ${PROJECT_SOURCE_DIR}/docs ${MOVARA_REFERENCE_DIR} ${MOVARA_CHARACTER_TABLE}
    DEPENDS ${MOVARA_REFERENCE_SOURCES} ${MOVARA_CHARACTER_TABLE} ${PROJECT_SOURCE_DIR}/scripts/parts/render-reference.py
            ${PROJECT_SOURCE_DIR}/scripts/parts/examples.py
    COMMENT "Rendering the function reference"
    VERBATIM)
  add_custom_target(reference ALL DEPENDS ${MOVARA_REFERENCE_DIR}/index.html)

  # With Windows line ends: XP's Notepad shows a file without them as one line.
  configure_file(resources/INSTALL.txt.in ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(resources/CHANGES.txt.in ${CMAKE_BINARY_DIR}/CHANGES.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES $<TARGET_FILE:Movara> $<TARGET_FILE:MovaraTry> ${CMAKE_BINARY_DIR}/INSTALL.txt
                ${CMAKE_BINARY_DIR}/CHANGES.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  install(DIRECTORY ${MOVARA_REFERENCE_DIR}/ DESTINATION reference)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Movara)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME Movara-${PROJECT_VERSION})
  set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/build)
  include(CPack)
endif()
