#ifndef TESTS_VELMORA_HOST_LIBRARYFILE_H
#define TESTS_VELMORA_HOST_LIBRARYFILE_H

#include <string>

// The library of this build (VELMORA_LIBRARY_FILE) as the program reaches it:
// the build names it by its Unix path; wine reaches it on drive Z.
inline std::string libraryFile()
{
#ifdef _WIN32
    std::string path = "Z:";
    for (const char* c = VELMORA_LIBRARY_FILE; *c; ++c)
        path.push_back(*c == '/' ? '\\' : *c);
    return path;
#else
    return VELMORA_LIBRARY_FILE;
#endif
}

#endif // TESTS_VELMORA_HOST_LIBRARYFILE_H
