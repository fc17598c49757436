/* The basic suite: every other suite is acquired and released through it. */
#ifndef HOSTAPI_SPBASICSUITE_H
#define HOSTAPI_SPBASICSUITE_H

#include "AITypes.h"

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

typedef struct SPBasicSuite {
    /* Gives the suite's function table in *suite; the caller releases it with ReleaseSuite under
       the same name and version. Unknown name: kSuiteNotFoundErr; unknown version:
       kSuiteVersionErr. */
    AIErr(AIAPI* AcquireSuite)(const char* name, int32_t version, const void** suite);
    /* Gives back one acquisition of the suite. */
    AIErr(AIAPI* ReleaseSuite)(const char* name, int32_t version);
    /* Whether two zero-terminated strings are equal byte for byte; a null one equals only
       another null. */
    AIBoolean(AIAPI* IsEqual)(const char* token1, const char* token2);
    /* Host memory: the caller frees the block with FreeBlock. */
    AIErr(AIAPI* AllocateBlock)(size_t size, void** block);
    /* Frees a block from AllocateBlock or ReallocateBlock; the pointer must not be used
       afterwards. */
    AIErr(AIAPI* FreeBlock)(void* block);
    /* A block of newSize bytes holding the old one's bytes; the old pointer is invalid
       afterwards unless the call fails, when it stays the caller's. A null block allocates a new
       one. */
    AIErr(AIAPI* ReallocateBlock)(void* block, size_t newSize, void** newBlock);
    /* Stands in a slot the host does not implement; answers kCantHappenErr. */
    AIErr(AIAPI* Undefined)(void);
} SPBasicSuite;

#endif
