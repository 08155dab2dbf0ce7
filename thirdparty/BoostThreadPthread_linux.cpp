// Boost.Thread's pthread sources, and a way to give back the key they make
// for their per-thread records: the key lives in those sources' anonymous
// namespace, so the function that deletes it is compiled with them.
#include "pthread/thread.cpp"

#include <cstring>

namespace boost
{
namespace detail
{

// Deletes the key once it was made, and lets a later call make a new one.
// The calling thread's record (a thread Boost did not start gets one on its
// first interruption point or thread-specific value) is released first, as
// that thread's exit would; other threads keep theirs, and none of them
// calls back into code that is gone when it ends.
void deleteCurrentThreadKey()
{
    const boost::once_flag uninitialized = BOOST_ONCE_INIT;
    if (std::memcmp(&current_thread_tls_init_flag, &uninitialized, sizeof uninitialized) == 0)
        return;
    if (void* data = pthread_getspecific(current_thread_tls_key))
        tls_destructor(data);
    pthread_key_delete(current_thread_tls_key);
    std::memcpy(static_cast<void*>(&current_thread_tls_init_flag), &uninitialized, sizeof uninitialized);
}

} // namespace detail
} // namespace boost
