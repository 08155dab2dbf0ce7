/*
 * Finds the lowest free pthread key by creating one and deleting it at once.
 */
#include "Velmora/host/ProcessResources.h"

#include <pthread.h>

unsigned long nextThreadKey()
{
    pthread_key_t key;
    if (pthread_key_create(&key, nullptr) != 0)
        return static_cast<unsigned long>(-1);
    pthread_key_delete(key);
    return key;
}
