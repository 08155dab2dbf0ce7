#ifndef PPERMANENT_H
#define PPERMANENT_H

#include <new>
#include <utility>

// An object in static storage that is never destroyed. A function-local
// `static PPermanent<T>` is made on first use and registers no exit-time
// destructor, so a host that calls in from its own exit-time destructors,
// after the library's destructible statics are gone, still finds it whole.
template <class T>
class PPermanent
{
public:
    template <class... Args>
    explicit PPermanent(Args&&... args)
    {
        new (storage) T(std::forward<Args>(args)...);
    }

    PPermanent(const PPermanent&) = delete;
    PPermanent& operator=(const PPermanent&) = delete;

    T& operator*() { return *object(); }
    T* operator->() { return object(); }

private:
    T* object() { return std::launder(reinterpret_cast<T*>(storage)); }

    alignas(T) unsigned char storage[sizeof(T)];
};

#endif // PPERMANENT_H
