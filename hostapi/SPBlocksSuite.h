#ifndef HOSTAPI_SPBLOCKSSUITE_H
#define HOSTAPI_SPBLOCKSSUITE_H

#include "AITypes.h"

#define kSPBlocksSuite "SP Blocks Suite"
#define kSPBlocksSuiteVersion 2

/* Host memory blocks; every block handed out by a host call is freed here. */
typedef struct SPBlocksSuite {
    /* Gives a block of size bytes in *block; free it with FreeBlock. */
    AIErr(AIAPI* AllocateBlock)(size_t size, void** block);
    /* Frees a block of the host; a null block is accepted and ignored. */
    AIErr(AIAPI* FreeBlock)(void* block);
    /* Resizes a block, keeping its contents; *newBlock replaces block, which is no longer valid
       unless the call fails, when it stays the caller's. A null block allocates a new one. */
    AIErr(AIAPI* ReallocateBlock)(void* block, size_t newSize, void** newBlock);
} SPBlocksSuite;

#endif
