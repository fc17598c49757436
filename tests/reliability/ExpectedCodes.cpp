/*
 * Judges one answered plug-in message against an ordered table of permitted codes and words the
 * failure when it does not fit. CheckAnswer walks the rows from the top, and the first row that
 * matches caller, selector and notification type decides alone, so a specific row has to stand
 * above a general one. Describe and CodeText turn a message and its code into the text that a
 * refusal begins with. The table is constant and no call leaves state behind, so messages can be
 * checked in any order.
 */
#include "ExpectedCodes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "SPCallers.h"

namespace zorlat_reliability {

namespace {

constexpr AIErr kMenuFailed = AI_FOURCC('E', 'S', 'H', 'D');
constexpr AIErr kMouseUpFailed = AI_FOURCC('E', 'D', 'T', 'M');
// The fourth character is a space, so CodeText prints this code as "EPN " with the space inside
// the quotes.
constexpr AIErr kNotifyFailed = AI_FOURCC('E', 'P', 'N', ' ');

// Both application notification rows must stay above the notifier row with a null type: that row
// matches every notification and passes no host code, so placed first it would refuse the codes
// they let through. Every row lists 0, so a handler that absorbs a host failure passes too.
const std::vector<HandlerCodes> kTable = {
    {kSPInterfaceCaller,
     kSPInterfaceStartupSelector,
     nullptr,
     {kNoErr},
     true,
     "start-up answers the failing step's host code"},
    {kSPInterfaceCaller,
     kSPInterfaceShutdownSelector,
     nullptr,
     {kNoErr},
     false,
     "shut-down always answers 0"},
    {kSPAccessCaller,
     kSPAccessReloadSelector,
     nullptr,
     {kNoErr},
     true,
     "reload answers the suite acquisition's code"},
    {kCallerAINotifier,
     nullptr,
     kAIApplicationStartedNotifier,
     {kNoErr, kNotifyFailed},
     true,
     "application started: the cursor resources' or late suites' code, else the notification "
     "handler's"},
    {kCallerAINotifier,
     nullptr,
     kAIApplicationShutdownNotifier,
     {kNoErr, kNotifyFailed},
     true,
     "application shutdown: the dispose call's code is the handler's result"},
    {kCallerAINotifier,
     nullptr,
     nullptr,
     {kNoErr, kNotifyFailed},
     false,
     "notifications answer 0 or \"EPN \""},
    {kCallerAIMenu,
     kSelectorAIGoMenuItem,
     nullptr,
     {kNoErr, kMenuFailed},
     false,
     "menu choice answers 0 or \"ESHD\""},
    {kCallerAIMenu,
     kSelectorAIUpdateMenuItem,
     nullptr,
     {kNoErr},
     false,
     "menu update always answers 0"},
    {kCallerAITool,
     kSelectorAITrackToolCursor,
     nullptr,
     {kNoErr},
     true,
     "cursor tracking answers the set-cursor or suite acquisition code"},
    {kCallerAITool,
     kSelectorAIToolMouseDown,
     nullptr,
     {kNoErr},
     true,
     "mouse down answers the suite acquisition code"},
    {kCallerAITool,
     kSelectorAIToolMouseDrag,
     nullptr,
     {kNoErr},
     true,
     "mouse drag answers the undo, acquisition or feedback code"},
    // A release that ends normally answers what its first step, undoing the drag feedback, did.
    {kCallerAITool,
     kSelectorAIToolMouseUp,
     nullptr,
     {kNoErr, kMouseUpFailed},
     true,
     "mouse up answers 0, \"EDTM\" or the undo call's code"},
    {kCallerAITool, kSelectorAISelectTool, nullptr, {kNoErr}, false, "tool select answers 0"},
    {kCallerAITool,
     kSelectorAIDeselectTool,
     nullptr,
     {kNoErr},
     false,
     "tool deselect answers 0 and retries on a timer"},
    {kCallerAITimer, kSelectorAIGoTimer, nullptr, {kNoErr}, false, "timer ticks answer 0"},
};

// Compares the characters, not the pointers, since `actual` is a std::string.
bool Matches(const char* wanted, const std::string& actual) {
    return wanted == nullptr || actual == wanted;
}

}  // namespace

const std::vector<HandlerCodes>& HandlerCodeTable() { return kTable; }

// Shows a code as its four characters, high byte first, when all of them are printable: 0x45534844
// gives "ESHD" in quotes. Otherwise it falls back to the signed decimal: 1 has the bytes 0, 0, 0,
// 1 and gives 1.
std::string CodeText(AIErr code) {
    if (code == kNoErr) return "0";
    char text[5];
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        text[i] = static_cast<char>((static_cast<uint32_t>(code) >> (24 - 8 * i)) & 0xFF);
        // The cast matters because isprint is undefined for a negative char other than EOF.
        if (!std::isprint(static_cast<unsigned char>(text[i]))) printable = false;
    }
    text[4] = 0;
    if (printable) return std::string("\"") + text + "\"";
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(code));
    return number;
}

std::string Describe(const AnsweredMessage& message) {
    std::string text = message.caller + "/" + message.selector;
    if (!message.notifierType.empty()) text += " (" + message.notifierType + ")";
    return text + " answered " + CodeText(message.result);
}

std::string CheckAnswer(const AnsweredMessage& message, AIErr hostCode) {
    for (const HandlerCodes& row : kTable) {
        if (!Matches(row.caller, message.caller) || !Matches(row.selector, message.selector))
            continue;
        if (row.notifierType && message.notifierType != row.notifierType) continue;
        if (std::find(row.fixed.begin(), row.fixed.end(), message.result) != row.fixed.end())
            return {};
        if (row.passesHostCode && hostCode != kNoErr && message.result == hostCode) return {};
        // Refuses at once instead of trying later rows, which keeps the first match final.
        return Describe(message) + ", but " + row.rule;
    }
    if (message.result == kNoErr) return {};
    return Describe(message) + ", but a message without a handler of its own answers 0";
}

}  // namespace zorlat_reliability
