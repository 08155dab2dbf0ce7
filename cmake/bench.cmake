# Benchmarks of the built library (lin64).

# Instructions (callgrind) and heap allocations of one output through the host
# interface, averaged after warm-up outputs; fails above 1.5 times the goal
# of 15,000 instructions and 20 allocations per output.
velmora_library_program(velmora_output_count
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/OutputCount_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/DriverDisplay.cpp")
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
velmora_library_program(velmora_output_bench
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/OutputBenchmark_linux.cpp"
  "${CMAKE_SOURCE_DIR}/tests/Velmora/bench/DriverDisplay.cpp")
target_link_libraries(velmora_output_bench PRIVATE benchmark::benchmark)
add_test(NAME Velmora_output_benchmark COMMAND velmora_output_bench)
set_tests_properties(Velmora_output_benchmark PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
