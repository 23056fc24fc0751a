# Windows (cross-compiled with MinGW-w64): the plug-in, the stand-in host
# and the end-to-end suite that runs under Wine.
enable_language(RC)

# Nothing beyond the DLLs every Windows has: no libgcc or libstdc++ DLL.
add_compile_options(-Wall -Wextra)
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(MOVARA_SUFFIX ".fmx64")
else()
  set(MOVARA_SUFFIX ".fmx")
endif()

file(GLOB MOVARA_PLUGIN_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/host/*.cpp
  ${PROJECT_SOURCE_DIR}/dialogs/*.cpp
  ${PROJECT_SOURCE_DIR}/windows/*.cpp
  ${PROJECT_SOURCE_DIR}/progress/*.cpp)
add_library(Movara SHARED ${MOVARA_PLUGIN_SOURCES} resources/movara.rc)
target_include_directories(Movara PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(Movara PROPERTIES PREFIX "" SUFFIX ${MOVARA_SUFFIX} OUTPUT_NAME Movara)
target_link_libraries(Movara PRIVATE user32 gdi32 advapi32 comctl32 ws2_32)
target_compile_options(Movara PRIVATE -fno-exceptions -fno-rtti)
set_source_files_properties(resources/movara.rc PROPERTIES
  OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/dialogs.rc;${PROJECT_SOURCE_DIR}/resources/resource.h")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${PROJECT_SOURCE_DIR}")

# The same plug-in once more, for the suite only: built with the test hooks,
# it lets a test watch every block the plug-in wipes and releases. It is
# never shipped; the shipping DLL has no such export (scripts/check-dll.sh).
add_library(MovaraHooks SHARED ${MOVARA_PLUGIN_SOURCES} tests/plugin/hooks.cpp resources/movara.rc)
target_include_directories(MovaraHooks PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(MovaraHooks PRIVATE MOVARA_TEST_HOOKS)
set_target_properties(MovaraHooks PROPERTIES PREFIX "" SUFFIX ${MOVARA_SUFFIX} OUTPUT_NAME Movara-hooks)
target_link_libraries(MovaraHooks PRIVATE user32 gdi32 advapi32 comctl32 ws2_32)
target_compile_options(MovaraHooks PRIVATE -fno-exceptions -fno-rtti)

# The stand-in host, as a library for the end-to-end suite and as a program.
file(GLOB MOVARA_HOSTSIM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/hostsim/*.cpp)
list(FILTER MOVARA_HOSTSIM_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(hostsim STATIC ${MOVARA_HOSTSIM_SOURCES})
target_include_directories(hostsim PUBLIC ${PROJECT_SOURCE_DIR})
# Only the stb folder: the rest of the Linux headers must stay out of sight.
target_include_directories(hostsim PRIVATE /usr/include/stb)
set_source_files_properties(hostsim/png.cpp PROPERTIES COMPILE_OPTIONS "-Wno-missing-field-initializers")
target_link_libraries(hostsim PUBLIC user32 gdi32 advapi32 comctl32)
add_executable(movara-host hostsim/main.cpp)
target_link_libraries(movara-host PRIVATE hostsim)
set_target_properties(movara-host PROPERTIES WIN32_EXECUTABLE OFF)

# GoogleTest from the machine's sources, built with the cross compiler.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -fexceptions)

# ctest runs the Wine suite through the emulator setting: one process for
# the whole suite, since every 32-bit start costs about a minute.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${MOVARA_WINE_ARCH})
file(GLOB MOVARA_E2E_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/wine/*.cpp)
add_executable(movara-e2e ${MOVARA_E2E_TESTS})
target_link_libraries(movara-e2e PRIVATE hostsim gtest)
target_compile_options(movara-e2e PRIVATE -fexceptions)
add_dependencies(movara-e2e Movara MovaraHooks)
target_compile_definitions(movara-e2e PRIVATE MOVARA_HOOKS_PLUGIN_NAME="Movara-hooks${MOVARA_SUFFIX}")
target_compile_definitions(hostsim PUBLIC MOVARA_PLUGIN_NAME="Movara${MOVARA_SUFFIX}")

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
