# Sanitizer flags for everything a checking build compiles and links.
add_compile_options(-fsanitize=${VELMORA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_link_options(-fsanitize=${VELMORA_SANITIZE})
if(VELMORA_SANITIZE MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ warns in every file that uses Boost.Asio that the thread sanitizer
  # does not model its atomic fences; nothing of ours to act on.
  add_compile_options(-Wno-tsan)
endif()
if(NOT VELMORA_FUZZ)
  # Quicker to build: the optimisation the sanitizers advise, and line
  # tables, enough for the reports' stacks.
  add_compile_options(-O1 -g1)
endif()

# How the tests of a checking build run: stop at the first report, with its
# stack; any leak fails.
set(velmora_sanitize_asan
  "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1")
set(velmora_sanitize_ubsan "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
set(velmora_sanitize_tsan
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp")

# Runs once every target and test exists.
function(velmora_sanitize_finish)
  if(TARGET velmora AND NOT VELMORA_WINDOWS)
    # The checked library shares the C++ runtime of the program that loads
    # it, as it shares the sanitizer runtimes: a static runtime's buffers
    # would go with the unloaded library and show as leaks.
    get_target_property(options velmora LINK_OPTIONS)
    list(REMOVE_ITEM options -static-libstdc++ -static-libgcc)
    set_property(TARGET velmora PROPERTY LINK_OPTIONS ${options})
  endif()
  if(VELMORA_FUZZ)
    return()
  endif()
  if(VELMORA_SANITIZE MATCHES "thread")
    # The thread sanitizer checks where threads meet: only the programs and
    # tests labelled "threads" are built, and scripts/test.sh runs only those.
    get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(labels ${target} LABELS)
      if(type STREQUAL "EXECUTABLE" AND NOT "threads" IN_LIST labels)
        set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL TRUE)
      endif()
    endforeach()
  endif()
  get_property(tests DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY TESTS)
  foreach(test ${tests})
    set(environment)
    if(VELMORA_SANITIZE MATCHES "address")
      list(APPEND environment "${velmora_sanitize_asan}")
    endif()
    if(VELMORA_SANITIZE MATCHES "undefined")
      if(test MATCHES "_chost$")
        # The C hosts' records carry no C++ type information.
        list(APPEND environment "${velmora_sanitize_ubsan}:suppressions=${CMAKE_SOURCE_DIR}/cmake/chost-ubsan.supp")
      else()
        list(APPEND environment "${velmora_sanitize_ubsan}")
      endif()
    endif()
    if(VELMORA_SANITIZE MATCHES "thread")
      list(APPEND environment "${velmora_sanitize_tsan}")
    endif()
    if(environment)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL velmora_sanitize_finish)
