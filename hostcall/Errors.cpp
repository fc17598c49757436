/*
 * Turns the exception being handled into a host code by rethrowing it and sorting it by type.
 */
#include "hostcall/Errors.h"

#include <new>

namespace zorlat {

AIErr CodeOfCurrentException(AIErr fallback) noexcept {
    try {
        // Call only inside a handler: with no current exception this ends the process.
        throw;
    } catch (const ai::Error& error) {
        return error.Code();
    } catch (const ATE::Exception& error) {
        return error.Code();
    } catch (AIErr code) {
        return code;
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryErr;
    } catch (...) {
        return fallback;
    }
}

}  // namespace zorlat
