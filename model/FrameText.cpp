#include "model/FrameText.h"

#include "hostcall/Errors.h"
#include "hostcall/HostText.h"
#include "hostcall/InteractionCalls.h"

using namespace zorlat;

namespace {
// The host's precision argument for "as many decimals as the value needs".
constexpr int32_t kAllDecimals = -1;
}  // namespace

std::string FormatCoordinate(AIReal value) {
    std::string text;
    AppendCoordinate(text, value);
    return text;
}

void AppendCoordinate(std::string& out, AIReal value) {
    UnicodeText text;
    UserCalls::NumberToText(value, kAllDecimals, text.Out()).Check();
    text.AppendPlatform(out);
}
