#!/usr/bin/env bash
# Runs an i386 program of the lin32 build: directly where the kernel runs 32-bit
# programs, otherwise under qemu's user-mode emulation.
if /lib32/ld-linux.so.2 --help >/dev/null 2>&1; then
  exec "$@"
fi
# qemu takes its own small blocks from GLib's slice caches, whose locks fork
# does not take: when a program forks (popen) while another thread holds one
# (a thread of the program that is ending, say), the child waits for ever on
# it. With plain malloc, which fork keeps consistent, they are never taken.
exec env G_SLICE=always-malloc qemu-i386-static "$@"
