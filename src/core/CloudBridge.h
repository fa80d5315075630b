// The core's door to the cloud account: writes go out only while an
// account is signed in, without waiting; the cloud layer sets the sink.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace CloudBridge {
using Sink = std::function<void(const std::string& key, const nlohmann::json& value)>;
Sink& UserDataSink();
inline void SaveUserData(const std::string& key, const nlohmann::json& value) {
    if (UserDataSink()) UserDataSink()(key, value);
}
}  // namespace CloudBridge
