#ifndef HOSTAPI_AIMDMEMORYSUITE_H
#define HOSTAPI_AIMDMEMORYSUITE_H

#include "AITypes.h"

#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIMdMemorySuiteVersion 3

/* A relocatable host memory handle, as the host's queries return their results. */
typedef struct AIMdMemoryOpaque* AIMdMemoryHandle;

typedef struct AIMdMemorySuite {
    /* A new block of size bytes; the caller disposes it. */
    AIErr(AIAPI* MdMemoryNewHandle)(size_t size, AIMdMemoryHandle* handle);
    /* Frees a block from this suite or a matching-art query; the handle must not be used
       afterwards. */
    AIErr(AIAPI* MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
    AIErr(AIAPI* MdMemoryGetSize)(AIMdMemoryHandle handle, size_t* size);
    /* Gives the address of the handle's data; valid until the handle is disposed. */
    AIErr(AIAPI* MdMemoryLock)(AIMdMemoryHandle handle, void** data);
} AIMdMemorySuite;

#endif
