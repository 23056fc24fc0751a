# Linux: the portable core with its unit tests, fuzz targets and benchmarks.
add_library(movara_core STATIC ${MOVARA_CORE_SOURCES})
target_include_directories(movara_core PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(movara_core PRIVATE -Wall -Wextra)

enable_testing()
find_package(GTest REQUIRED)
file(GLOB MOVARA_UNIT_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*.cpp)
# The unit tests build the core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and watch what it releases. The stand-in
# host's handles and texts need no Windows header either: the field readers
# are tested against the same callbacks a Wine run uses. Nor does the reading
# of MovaraTry's calls files.
set(MOVARA_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
add_executable(movara-unit ${MOVARA_UNIT_TESTS} ${MOVARA_CORE_SOURCES} hostsim/handles.cpp hostsim/watched_handles.cpp hostsim/text.cpp
               try/calls_file.cpp)
target_include_directories(movara-unit PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(movara-unit PRIVATE MOVARA_TEST_HOOKS)
target_compile_options(movara-unit PRIVATE -Wall -Wextra ${MOVARA_SANITIZERS})
target_link_options(movara-unit PRIVATE ${MOVARA_SANITIZERS})
target_link_libraries(movara-unit PRIVATE GTest::gtest_main)
add_test(NAME unit COMMAND movara-unit)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  file(GLOB MOVARA_FUZZERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(source ${MOVARA_FUZZERS})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz-${name} ${source} ${MOVARA_CORE_SOURCES})
    target_include_directories(fuzz-${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(fuzz-${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()
endif()

# Benchmarks of the portable core, built plain: they print figures and
# never fail.
add_executable(bench-fields bench/fields.cpp)
target_link_libraries(bench-fields PRIVATE movara_core)
