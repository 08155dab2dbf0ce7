# Host programs of the driver: the host side (memory manager, connection,
# calls by name) in demo/, shared by the in-process tests, the host test
# that loads the built library, and the demo.
set(velmora_host_sources
  "${CMAKE_SOURCE_DIR}/demo/HostText.cpp"
  "${CMAKE_SOURCE_DIR}/demo/HostMemory.cpp"
  "${CMAKE_SOURCE_DIR}/demo/HostReports.cpp"
  "${CMAKE_SOURCE_DIR}/demo/HostSession.cpp"
  "${CMAKE_SOURCE_DIR}/demo/DisplayScreen.cpp")

if(TARGET Velmora_tests)
  target_sources(Velmora_tests PRIVATE ${velmora_host_sources})
  if(VELMORA_WINDOWS)
    # The version resource is read from the built library.
    target_compile_definitions(Velmora_tests PRIVATE VELMORA_LIBRARY_FILE="$<TARGET_FILE:velmora>")
    target_link_libraries(Velmora_tests PRIVATE version)
    add_dependencies(Velmora_tests velmora)
  endif()
endif()

# The host side of a program that loads the built library, and a serial line.
velmora_platform_filter(velmora_host_platform_sources
  "${CMAKE_SOURCE_DIR}/demo/DriverLibrary_linux.cpp"
  "${CMAKE_SOURCE_DIR}/demo/DriverLibrary_win.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/Pty.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/SlowReader.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/Pty_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/Pty_win.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/SerialCommValues_win.cpp")
add_library(velmora_host STATIC ${velmora_host_sources} ${velmora_host_platform_sources})
target_include_directories(velmora_host PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
target_compile_options(velmora_host PRIVATE -Wall -Wextra)
target_link_libraries(velmora_host PUBLIC velmora_settings)

# A program that loads the built library as a host does: VELMORA_LIBRARY_FILE
# names the library, which is built first.
function(velmora_library_program name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(${name} PRIVATE VELMORA_LIBRARY_FILE="$<TARGET_FILE:velmora>")
  target_link_libraries(${name} PRIVATE velmora_host)
  add_dependencies(${name} velmora)
  if(VELMORA_WINDOWS)
    target_link_options(${name} PRIVATE -static)
  endif()
endfunction()

# The built library driven through its exports.
velmora_platform_filter(velmora_host_test_sources
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHost.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHostTest.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHostLineTest.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHostMemoryTest.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHostTest_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHostTest_win.cpp")
velmora_library_program(Velmora_host_tests ${velmora_host_test_sources})
target_link_libraries(Velmora_host_tests PRIVATE gtest_main_lib)
velmora_add_test(Velmora_host Velmora_host_tests)

# The built library in a host written in C, with explicit slot tables.
velmora_platform_filter(velmora_chost_sources
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverCHost.c"
  "${CMAKE_SOURCE_DIR}/tests/support/CHost.c"
  "${CMAKE_SOURCE_DIR}/tests/support/CHostPlatform_linux.c"
  "${CMAKE_SOURCE_DIR}/tests/support/CHostPlatform_win.c")
function(velmora_chost_program name)
  add_executable(${name} ${velmora_chost_sources})
  set_target_properties(${name} PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(VELMORA_WINDOWS)
    target_link_options(${name} PRIVATE -static)
  else()
    target_link_libraries(${name} PRIVATE dl)
  endif()
  add_dependencies(${name} velmora)
endfunction()
velmora_chost_program(Velmora_chost)
velmora_add_test(Velmora_chost Velmora_chost "$<TARGET_FILE:velmora>")

if(VELMORA_ROOT_RUN)
  # The shipped library on an older C library than this machine's: the same
  # C host, built by the build root's toolchain, runs inside the root on a
  # pty of this machine (the i386 one directly or under qemu).
  velmora_chost_program(Velmora_chost_old_libc)
  set_target_properties(Velmora_chost_old_libc PROPERTIES
    C_COMPILER_LAUNCHER "${velmora_root_compiler}" C_LINKER_LAUNCHER "${velmora_root_compiler}")
  set(old_libc_paths)
  set(old_libc_program "$<TARGET_FILE:Velmora_chost_old_libc>")
  if(VELMORA_TARGET STREQUAL "lin32")
    find_program(QEMU_I386 qemu-i386-static)
    if(QEMU_I386)
      list(APPEND old_libc_paths "${QEMU_I386}")
    endif()
    set(old_libc_program "${CMAKE_SOURCE_DIR}/scripts/i386-run.sh" "${old_libc_program}")
  endif()
  velmora_add_test(Velmora_old_libc ${VELMORA_ROOT_RUN} ${old_libc_paths} --
    bash -c "ldd --version | sed -n '1s/.* /C library /p' && exec \"$@\"" old-libc
    ${old_libc_program} "$<TARGET_FILE:velmora>")
endif()

# A host that loads, uses and unloads the built library over and over: the
# cycles give back every thread-local key and, on Windows, the C runtime's
# heap they took (lin64 checks the heap under memcheck below).
velmora_platform_filter(velmora_unload_sources
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/UnloadCyclesHost.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/ProcessResources_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/host/ProcessResources_win.cpp")
velmora_library_program(Velmora_unload_cycles ${velmora_unload_sources})
velmora_add_test(Velmora_unload_used Velmora_unload_cycles used 100)
velmora_add_test(Velmora_unload_bare Velmora_unload_cycles bare 100)
set_tests_properties(Velmora_unload_used PROPERTIES SKIP_RETURN_CODE 77)
if(VELMORA_WINDOWS)
  # Both run in the program's wrapper, which links the same two COM ports.
  set_tests_properties(Velmora_unload_used Velmora_unload_bare PROPERTIES RESOURCE_LOCK Velmora_unload_line)
endif()

if(VELMORA_WINDOWS)
  # Four plain exports, only Windows' own libraries, the version resource in
  # both languages: read with the mingw tools.
  add_test(NAME Velmora_library_file
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/Velmora/check-dll.sh" "$<TARGET_FILE:velmora>")
endif()

if(NOT VELMORA_WINDOWS)

  # The demo: a two-line text on a display on a pseudo-terminal.
  add_executable(velmora_demo "${CMAKE_SOURCE_DIR}/demo/VelmoraDemo_linux.cpp")
  target_compile_options(velmora_demo PRIVATE -Wall -Wextra)
  target_link_libraries(velmora_demo PRIVATE velmora_host)
  add_dependencies(velmora_demo velmora)
  velmora_add_test(Velmora_demo velmora_demo "$<TARGET_FILE:velmora>")

  # Only the four entry points exported, its own name, only the C runtime:
  # the deliverable, not a checking build.
  if(NOT VELMORA_SANITIZE)
    add_test(NAME Velmora_library_file
      COMMAND bash "${CMAKE_SOURCE_DIR}/tests/Velmora/check-library.sh" "$<TARGET_FILE:velmora>")
    # Loads on glibc 2.17 and newer: no symbol of a later C library.
    add_test(NAME Velmora_glibc_baseline
      COMMAND bash "${CMAKE_SOURCE_DIR}/tests/Velmora/check-glibc.sh" "$<TARGET_FILE:velmora>" 2.17)
  endif()

  # A program under memcheck (lin64 only), with the arguments after its
  # name: any invalid access or lost block fails it.
  find_program(VALGRIND valgrind)
  function(velmora_memcheck_test name program)
    if(NOT VALGRIND OR NOT VELMORA_TARGET STREQUAL "lin64" OR VELMORA_SANITIZE)
      return()
    endif()
    add_test(NAME ${name}
      COMMAND "${VALGRIND}" --quiet --error-exitcode=1 --leak-check=full --keep-debuginfo=yes
              "--extra-debuginfo-path=${VELMORA_DEBUGINFO_DIR}"
              --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible
              "--suppressions=${CMAKE_SOURCE_DIR}/tests/Velmora/valgrind.supp"
              "$<TARGET_FILE:${program}>" ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endfunction()

  # The whole host test under memcheck: no invalid access and no lost
  # block, also after shut-down and destruction with devices still open.
  velmora_memcheck_test(Velmora_host_memcheck Velmora_host_tests)

  # Load, use and unload cycles lose no block of the library's.
  velmora_memcheck_test(Velmora_unload_used_memcheck Velmora_unload_cycles used 12)
  velmora_memcheck_test(Velmora_unload_bare_memcheck Velmora_unload_cycles bare 12)
  if(TEST Velmora_unload_used_memcheck)
    set_tests_properties(Velmora_unload_used_memcheck PROPERTIES SKIP_RETURN_CODE 77)
  endif()

  # A host that closes, queries and destroys its object from a global's
  # destructor at exit, after the library's own exit handlers; under
  # memcheck too, where any access to freed memory fails it.
  velmora_library_program(Velmora_exit_host "${CMAKE_SOURCE_DIR}/tests/Velmora/host/ExitTimeHost_linux.cpp")
  velmora_add_test(Velmora_exit_host Velmora_exit_host)
  velmora_memcheck_test(Velmora_exit_host_memcheck Velmora_exit_host)

  # Every exit-time destructor the library registers while the host tests
  # use it, named from its debug file: none of the library's own.
  if(VELMORA_TARGET STREQUAL "lin64" AND velmora_debug_file)
    add_library(velmora_exit_log MODULE "${CMAKE_SOURCE_DIR}/tests/Velmora/host/ExitHandlerLog_linux.c")
    target_compile_options(velmora_exit_log PRIVATE -Wall -Wextra)
    target_link_libraries(velmora_exit_log PRIVATE dl)
    velmora_add_test(Velmora_exit_handlers bash "${CMAKE_SOURCE_DIR}/tests/Velmora/exit-handlers.sh"
      "$<TARGET_FILE:velmora>" "${velmora_debug_file}" "$<TARGET_FILE:velmora_exit_log>"
      "$<TARGET_FILE:Velmora_host_tests>")
  endif()

  # A system whose iconv has no CP866: the host test runs with a preloaded
  # iconv_open that refuses it (not in the sanitizer builds, which take no
  # preloaded library).
  if(VELMORA_TARGET STREQUAL "lin64" AND NOT VELMORA_SANITIZE)
    add_library(velmora_iconv_refusal MODULE "${CMAKE_SOURCE_DIR}/tests/Velmora/host/IconvRefusal_linux.c")
    target_compile_options(velmora_iconv_refusal PRIVATE -Wall -Wextra)
    target_link_libraries(velmora_iconv_refusal PRIVATE dl)
    velmora_library_program(Velmora_iconv_refusal_tests
      "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHost.cpp"
      "${CMAKE_SOURCE_DIR}/tests/Velmora/host/IconvRefusalTest_linux.cpp")
    target_link_libraries(Velmora_iconv_refusal_tests PRIVATE gtest_main_lib)
    velmora_add_test(Velmora_iconv_refusal Velmora_iconv_refusal_tests)
    set_tests_properties(Velmora_iconv_refusal PROPERTIES ENVIRONMENT
      "LD_PRELOAD=$<TARGET_FILE:velmora_iconv_refusal>;VELMORA_REFUSED_CHARSETS=CP866")
  endif()

  # Two objects made, started, used and destroyed on two threads at once.
  # A thread-sanitizer build builds and runs only the programs labelled "threads".
  velmora_library_program(Velmora_threads_tests
    "${CMAKE_SOURCE_DIR}/tests/Velmora/host/DriverHost.cpp"
    "${CMAKE_SOURCE_DIR}/tests/Velmora/host/TwoObjectsThreadTest_linux.cpp")
  target_link_libraries(Velmora_threads_tests PRIVATE gtest_main_lib)
  set_property(TARGET Velmora_threads_tests PROPERTY LABELS threads)
  velmora_add_test(Velmora_threads Velmora_threads_tests)
  set_tests_properties(Velmora_threads PROPERTIES LABELS threads)
endif()
