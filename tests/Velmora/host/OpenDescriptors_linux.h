#ifndef TESTS_VELMORA_HOST_OPENDESCRIPTORS_LINUX_H
#define TESTS_VELMORA_HOST_OPENDESCRIPTORS_LINUX_H

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <string>

// How many descriptors of this process are open on `path`; -1 when
// /proc/self/fd cannot be read.
inline int openDescriptors(const std::string& path)
{
    int count = 0;
    DIR* directory = opendir("/proc/self/fd");
    if (!directory)
        return -1;
    while (dirent* entry = readdir(directory)) {
        char target[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        if (length > 0 && path == std::string(target, static_cast<size_t>(length)))
            ++count;
    }
    closedir(directory);
    return count;
}

#endif // TESTS_VELMORA_HOST_OPENDESCRIPTORS_LINUX_H
