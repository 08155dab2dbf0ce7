# Fuzz targets (libFuzzer, clang) over the library's inputs.
#
# Every tests/<dir>/fuzz/<Name>.cpp (with the _linux / _win rule) is one fuzz
# program, built against the static library; beside it, tests/<dir>/fuzz/<Name>/
# holds `seeds/` (the starting inputs), `regressions/` (inputs of faults once
# found) and an optional libFuzzer `dictionary`. ctest runs each program for
# VELMORA_FUZZ_SECONDS from its seeds, and each regression input once.

# clang links the sanitizer runtime only into programs: the shared library
# (linked with --no-undefined) takes the runtime's shared form.
target_link_options(velmora PRIVATE -shared-libsan)

# Coverage feedback from the library and its third-party parts (tinyxml2).
target_compile_options(velmora_objects PRIVATE -fsanitize=fuzzer-no-link)
target_compile_options(velmora_thirdparty PRIVATE -fsanitize=fuzzer-no-link)

# ctest runs two programs at a time: the host boundary (some 300 inputs a
# second, the others thousands) gets twice the time, and starts first.
set(VELMORA_FUZZ_SECONDS 30 CACHE STRING "How long ctest runs each fuzz program")
math(EXPR fuzz_seconds_HostBoundaryFuzz "${VELMORA_FUZZ_SECONDS} * 2")

file(GLOB fuzz_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*/fuzz/*.cpp")
velmora_platform_filter(fuzz_sources ${fuzz_sources})
foreach(source ${fuzz_sources})
  get_filename_component(name "${source}" NAME_WE)
  get_filename_component(folder "${source}" DIRECTORY)
  string(REGEX REPLACE "_(linux|win)$" "" fuzzer "${name}")
  set(inputs "${folder}/${name}")
  if(NOT IS_DIRECTORY "${inputs}/seeds")
    message(FATAL_ERROR "${inputs}/seeds is missing: every fuzz program starts from seed inputs")
  endif()

  add_executable(${fuzzer} "${source}")
  target_include_directories(${fuzzer} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_options(${fuzzer} PRIVATE -Wall -Wextra -fsanitize=fuzzer)
  target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${fuzzer} PRIVATE velmora_static)

  # libFuzzer adds the inputs it finds to the first corpus folder only: that
  # one is in the build folder (made with the program), the seeds are only read.
  set(work "${CMAKE_BINARY_DIR}/fuzz/${fuzzer}")
  add_custom_command(TARGET ${fuzzer} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory "${work}/corpus")
  # An input that runs a minute is a hang, whatever the machine's load.
  set(options -timeout=60 -rss_limit_mb=2048 "-artifact_prefix=${work}/")
  if(EXISTS "${inputs}/dictionary")
    list(APPEND options "-dict=${inputs}/dictionary")
  endif()
  set(seconds ${VELMORA_FUZZ_SECONDS})
  if(DEFINED fuzz_seconds_${fuzzer})
    set(seconds ${fuzz_seconds_${fuzzer}})
  endif()
  add_test(NAME fuzz_${fuzzer}
    COMMAND ${fuzzer} ${options} -max_total_time=${seconds} -print_final_stats=1 "${work}/corpus" "${inputs}/seeds"
    WORKING_DIRECTORY "${work}")
  math(EXPR limit "${seconds} + 300")
  set_tests_properties(fuzz_${fuzzer} PROPERTIES TIMEOUT ${limit} COST ${seconds})

  file(GLOB regressions CONFIGURE_DEPENDS "${inputs}/regressions/*")
  foreach(regression ${regressions})
    get_filename_component(case "${regression}" NAME)
    add_test(NAME fuzz_${fuzzer}_${case} COMMAND ${fuzzer} ${options} "${regression}" WORKING_DIRECTORY "${work}")
    set_tests_properties(fuzz_${fuzzer}_${case} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()

# The host's side of the add-in object: text conversion, allocator and
# connection, the pseudo-terminal its Open reaches.
if(TARGET HostBoundaryFuzz)
  target_sources(HostBoundaryFuzz PRIVATE
    "${CMAKE_SOURCE_DIR}/demo/HostText.cpp"
    "${CMAKE_SOURCE_DIR}/tests/layer/TestHost.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/Pty.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/Pty_linux.cpp")
endif()
