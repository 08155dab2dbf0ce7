# Benchmarks of the built library (lin64).

# Instructions (callgrind) and heap allocations of one output through the host
# interface, averaged after warm-up outputs; fails above 1.5 times the goal
# of 15,000 instructions and 20 allocations per output.
add_executable(velmora_output_count
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/OutputCount_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/DriverDisplay.cpp")
target_compile_options(velmora_output_count PRIVATE -Wall -Wextra)
target_compile_definitions(velmora_output_count PRIVATE VELMORA_LIBRARY_FILE="$<TARGET_FILE:velmora>")
target_link_libraries(velmora_output_count PRIVATE velmora_host)
add_dependencies(velmora_output_count velmora)
add_test(NAME Velmora_output_count
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/output-count.sh"
          "$<TARGET_FILE:velmora_output_count>" 22500 30)
set_tests_properties(Velmora_output_count PROPERTIES TIMEOUT 300)

find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(WARNING "Google Benchmark not found: no output benchmark")
  return()
endif()

# One text output through the host interface beside the same bytes written
# straight to a pseudo-terminal; prints the times, fails only on other bytes
# or another number of write calls.
add_executable(velmora_output_bench
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/OutputBenchmark_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/DriverDisplay.cpp")
target_compile_options(velmora_output_bench PRIVATE -Wall -Wextra)
target_compile_definitions(velmora_output_bench PRIVATE VELMORA_LIBRARY_FILE="$<TARGET_FILE:velmora>")
target_link_libraries(velmora_output_bench PRIVATE velmora_host benchmark::benchmark)
add_dependencies(velmora_output_bench velmora)
add_test(NAME Velmora_output_benchmark COMMAND velmora_output_bench)
set_tests_properties(Velmora_output_benchmark PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
