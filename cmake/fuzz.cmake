# Fuzz targets (libFuzzer, clang) over the library's inputs.
