# Linux: the portable core with its unit tests and fuzz targets.
add_library(movara_core STATIC ${MOVARA_CORE_SOURCES})
target_include_directories(movara_core PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(movara_core PRIVATE -Wall -Wextra)
# The unit tests watch what the core releases.
target_compile_definitions(movara_core PUBLIC MOVARA_TEST_HOOKS)

enable_testing()
find_package(GTest REQUIRED)
file(GLOB MOVARA_UNIT_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*.cpp)
# The stand-in host's handles and texts need no Windows header either: the
# field readers are tested against the same callbacks a Wine run uses.
add_executable(movara-unit ${MOVARA_UNIT_TESTS} hostsim/handles.cpp hostsim/text.cpp)
target_link_libraries(movara-unit PRIVATE movara_core GTest::gtest_main)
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
