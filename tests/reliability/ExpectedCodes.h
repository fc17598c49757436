// Which codes each of the plug-in's message handlers may answer when host calls fail: 0, the
// handler's own fixed code, or the host's code where the handler passes it through.
#pragma once

#include <string>
#include <vector>

#include "AITypes.h"

namespace zorlat_reliability {

// One message as the host sent it and the plug-in answered it.
struct AnsweredMessage {
    std::string caller;
    std::string selector;
    std::string notifierType;  // notifications only
    AIErr result = kNoErr;
};

struct HandlerCodes {
    const char* caller;
    const char* selector;      // null: any selector of the caller
    const char* notifierType;  // null: any type (notifications)
    std::vector<AIErr> fixed;  // codes the handler answers of its own, 0 included
    bool passesHostCode;       // the failing host call's code may come back unchanged
    const char* rule;          // who answers what, for failure messages
};

// The table, first match wins; a message that matches no row must answer 0.
const std::vector<HandlerCodes>& HandlerCodeTable();

// Empty when the answer is one the table allows, else why not. `hostCode` is the code the
// failing host call gave (0 when nothing failed).
std::string CheckAnswer(const AnsweredMessage& message, AIErr hostCode);

std::string CodeText(AIErr code);
std::string Describe(const AnsweredMessage& message);

}  // namespace zorlat_reliability
