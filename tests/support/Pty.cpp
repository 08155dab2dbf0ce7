/*
 * Reads chunks of up to 4096 bytes until one gets nothing within quietMs.
 */
#include "support/Pty.h"

std::string Pty::readAll(int quietMs)
{
    std::string bytes;
    for (;;) {
        const std::string more = read(4096, quietMs);
        if (more.empty())
            return bytes;
        bytes += more;
    }
}
