# GoogleTest from Debian's sources, built once per target.
set(GTEST_ROOT "/usr/src/googletest/googletest")
add_library(gtest_lib STATIC "${GTEST_ROOT}/src/gtest-all.cc")
target_include_directories(gtest_lib SYSTEM PUBLIC "${GTEST_ROOT}/include" PRIVATE "${GTEST_ROOT}")
add_library(gtest_main_lib STATIC "${GTEST_ROOT}/src/gtest_main.cc")
target_link_libraries(gtest_main_lib PUBLIC gtest_lib)
if(NOT VELMORA_WINDOWS)
  target_link_libraries(gtest_lib PUBLIC pthread)
endif()

file(GLOB support_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
list(FILTER support_sources EXCLUDE REGEX "/[^/]*Test[^/]*\\.cpp$")
velmora_platform_filter(support_sources ${support_sources})

# Runs a test program of this target: directly, or under wine for Windows.
function(velmora_add_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# A test program of this target: its sources and the test helpers.
function(velmora_test_program name)
  add_executable(${name} ${ARGN} ${support_sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PRIVATE velmora_static gtest_main_lib)
  if(VELMORA_WINDOWS)
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()

foreach(dir ${VELMORA_DIRS})
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  velmora_platform_filter(test_sources ${test_sources})
  if(test_sources)
    velmora_test_program(${dir}_tests ${test_sources})
    velmora_add_test(${dir} ${dir}_tests)
  endif()
  if(EXISTS "${CMAKE_SOURCE_DIR}/tests/${dir}/extra.cmake")
    include("${CMAKE_SOURCE_DIR}/tests/${dir}/extra.cmake")
  endif()
endforeach()

# The test helpers' own tests.
file(GLOB support_test_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*Test*.cpp")
velmora_platform_filter(support_test_sources ${support_test_sources})
velmora_test_program(support_tests ${support_test_sources})
velmora_add_test(support support_tests)

if(VELMORA_TARGET STREQUAL "lin64" AND NOT VELMORA_SANITIZE)
  include(cmake/bench.cmake)
endif()

# The set-up script's package sources, made from made-up apt configurations,
# and its build root, which a failure never leaves half made.
if(VELMORA_TARGET STREQUAL "lin64" AND NOT VELMORA_SANITIZE)
  add_test(NAME scripts_deb_src COMMAND bash "${CMAKE_SOURCE_DIR}/tests/scripts/deb-src-test.sh")
  add_test(NAME scripts_build_root COMMAND bash "${CMAKE_SOURCE_DIR}/tests/scripts/build-root-test.sh")
endif()
