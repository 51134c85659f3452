#pragma once

#include <string>

namespace Engine {

// Error codes carried by failure callbacks. The simulated network uses these; a real client would
// map its own onto them.
enum class AdErrorCode {
    NoFill = 204,
    NetworkError = -1009,
    NotInitialized = -5601,
    NotReady = -24,
    AlreadyShowing = -23,
    DisplayFailed = -4205,
};

// What the client knows about an ad unit's current advertisement.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement; // set once shown
};

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
    int Code() const { return static_cast<int>(code); }
};

// The reward a rewarded advertisement grants; the game ignores its contents.
struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdSdkInfo {
    bool hasUserConsent = false;
};

} // namespace Engine
