/*
 * Counts this process's threads as the entries of /proc/self/task, skipping "." and ".."; the
 * result is -1 if that directory cannot be opened.
 */
#include "support/ProcessThreads.h"

#include <dirent.h>

int processThreadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count;
}
