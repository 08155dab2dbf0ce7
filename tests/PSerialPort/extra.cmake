# Under wine, the serial-port and display test programs reach a serial line
# through two COM ports that wine-line.sh links to pseudo-terminals; each
# program gets a pair of its own so that they may run side by side.
if(VELMORA_WINDOWS)
  function(velmora_serial_line_wrappers)
    set(wrapper "${CMAKE_SOURCE_DIR}/tests/PSerialPort/wine-line.sh")
    set(prefix "${CMAKE_BINARY_DIR}/wineprefix")
    set(port 15)
    foreach(program PSerialPort_tests Velmora_tests Velmora_host_tests Velmora_chost Velmora_unload_cycles)
      if(TARGET ${program})
        math(EXPR peer "${port} + 1")
        set_property(TARGET ${program} PROPERTY
          CROSSCOMPILING_EMULATOR "${wrapper};${prefix};${port};${peer}")
      endif()
      math(EXPR port "${port} + 2")
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL velmora_serial_line_wrappers)
endif()
