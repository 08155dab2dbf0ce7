# Under wine, the serial-port and display test programs reach a serial line
# through two COM ports that wine-line.sh links to pseudo-terminals; each
# program gets a pair of its own so that they may run side by side.
if(VELMORA_WINDOWS)
  function(velmora_serial_line_wrappers)
    set(wrapper "${CMAKE_SOURCE_DIR}/tests/PSerialPort/wine-line.sh")
    set(prefix "${CMAKE_BINARY_DIR}/wineprefix")
    if(TARGET PSerialPort_tests)
      set_property(TARGET PSerialPort_tests PROPERTY
        CROSSCOMPILING_EMULATOR "${wrapper};${prefix};15;16")
    endif()
    if(TARGET Velmora_tests)
      set_property(TARGET Velmora_tests PROPERTY
        CROSSCOMPILING_EMULATOR "${wrapper};${prefix};17;18")
    endif()
    if(TARGET Velmora_host_tests)
      set_property(TARGET Velmora_host_tests PROPERTY
        CROSSCOMPILING_EMULATOR "${wrapper};${prefix};19;20")
    endif()
    if(TARGET Velmora_chost)
      set_property(TARGET Velmora_chost PROPERTY
        CROSSCOMPILING_EMULATOR "${wrapper};${prefix};21;22")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL velmora_serial_line_wrappers)
endif()
