// What loading the library took is given back when it is unloaded: on Linux
// the key Boost.Thread makes for its per-thread records on the first thread
// it starts, and, in a library that carries its own copy of the C++ runtime
// (VELMORA_OWN_CXX_RUNTIME), that runtime's emergency buffer for exceptions,
// taken from the heap while the library loads. A library that shares the
// program's runtime leaves its buffer alone: the program still needs it.

#ifdef _WIN32
#include <cstdlib>
#endif

#ifdef VELMORA_OWN_CXX_RUNTIME
namespace __gnu_cxx
{
// The runtime's own release of its buffers; declared in no public header.
void __freeres();
} // namespace __gnu_cxx
#endif

#ifndef _WIN32
namespace boost
{
namespace detail
{
void deleteCurrentThreadKey();
} // namespace detail
} // namespace boost
#endif

namespace
{

// Runs once the library's static destructors have run, when it is unloaded
// and at process exit; nothing of the library runs afterwards.
void releaseLoadResources()
{
#ifndef _WIN32
    boost::detail::deleteCurrentThreadKey();
#endif
#ifdef VELMORA_OWN_CXX_RUNTIME
    __gnu_cxx::__freeres();
#endif
}

#ifdef _WIN32
// The library's exit table runs newest first when it is detached: registered
// before any static object is made, the release runs after every destructor.
__attribute__((constructor(101))) void registerLoadResourcesRelease()
{
    std::atexit(releaseLoadResources);
}
#else
// The lowest priority runs after the static destructors and the other
// finalizers; at process exit, after the host's own exit handlers too.
__attribute__((destructor(101))) void runLoadResourcesRelease()
{
    releaseLoadResources();
}
#endif

} // namespace
