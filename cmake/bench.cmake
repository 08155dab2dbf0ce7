# Benchmarks of the built library (lin64).
