#ifndef HOSTAPI_AITIMERSUITE_H
#define HOSTAPI_AITIMERSUITE_H

#include "AITypes.h"

#define kAITimerSuite "AI Timer Suite"
#define kAITimerSuiteVersion 5

/* Periods are in host timer units (ticks of 1/60 second). */
#define kTicksPerSecond 60

/* Timers live until the host quits; a timer that is not wanted any more is made inactive. */
typedef struct AITimerSuite {
    /* Adds an active repeating timer; every period it sends "AI Timer" / "AI Go" with the
       handle given in *timer (may be null). The name is copied. kBadParameterErr for a period
       below 1. */
    AIErr(AIAPI* AddTimer)(SPPluginRef plugin, const char* name, int32_t period,
                           AITimerHandle* timer);
    /* The timer's name, owned by the host. */
    AIErr(AIAPI* GetTimerName)(AITimerHandle timer, const char** name);
    AIErr(AIAPI* GetTimerActive)(AITimerHandle timer, AIBoolean* active);
    /* 0 stops the timer's messages, non-zero starts them again a whole period from now. */
    AIErr(AIAPI* SetTimerActive)(AITimerHandle timer, AIBoolean active);
    AIErr(AIAPI* GetTimerPeriod)(AITimerHandle timer, int32_t* period);
    /* Starts the count again: the next message comes a whole period from now. A period below 1
       answers kBadParameterErr. */
    AIErr(AIAPI* SetTimerPeriod)(AITimerHandle timer, int32_t period);
    /* The plug-in that added the timer; borrowed. */
    AIErr(AIAPI* GetTimerPlugin)(AITimerHandle timer, SPPluginRef* plugin);
    /* Every plug-in's timers, in order of addition. */
    AIErr(AIAPI* CountTimers)(int32_t* count);
    /* The index-th timer of every plug-in, owned by the host; kBadParameterErr past the last. */
    AIErr(AIAPI* GetNthTimer)(int32_t index, AITimerHandle* timer);
} AITimerSuite;

#endif
