# A host written in C drives the add-in layer through explicit tables of
# function pointers, in the slot numbers of the host's compiler.
add_executable(layer_chost
  "${CMAKE_CURRENT_LIST_DIR}/chost/chost.c"
  "${CMAKE_SOURCE_DIR}/tests/support/CHost.c"
  "${CMAKE_CURRENT_LIST_DIR}/chost/CHostAddIn.cpp")
set_target_properties(layer_chost PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_include_directories(layer_chost PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_options(layer_chost PRIVATE -Wall -Wextra)
target_link_libraries(layer_chost PRIVATE velmora_static)
if(VELMORA_WINDOWS)
  target_link_options(layer_chost PRIVATE -static)
endif()
velmora_add_test(layer_chost layer_chost)
