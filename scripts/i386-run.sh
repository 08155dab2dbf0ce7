#!/usr/bin/env bash
# Runs an i386 program of the lin32 build: directly where the kernel runs 32-bit
# programs, otherwise under qemu's user-mode emulation.
if /lib32/ld-linux.so.2 --help >/dev/null 2>&1; then
  exec "$@"
fi
exec qemu-i386-static "$@"
